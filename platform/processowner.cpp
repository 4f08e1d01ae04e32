#include "platform/processowner.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QRegularExpression>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <climits>

namespace {

// The record's fields, in order, joined by commas. Earlier versions wrote
// the first five.
enum Field
{
    MachineField,
    BootField,
    SpaceField,
    ProcessField,
    StartField,
    MachineIdField,
    FieldCount
};
constexpr int earlierFieldCount = MachineIdField;

QByteArray firstLineOf(const char *path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readLine(4096).trimmed();
}

QByteArray machineName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return QByteArray();
    return QByteArray(name);
}

// The kernel's id for this boot, new at every start.
QByteArray bootId()
{
    static const QByteArray id = firstLineOf("/proc/sys/kernel/random/boot_id");
    return id;
}

// Whether `id` is a machine id: 32 hex digits. An image not yet booted
// holds "uninitialized", or nothing, which many machines share.
bool isMachineId(const QByteArray &id)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9a-fA-F]{32}$"));
    return digits.match(QLatin1String(id)).hasMatch();
}

// The id the system gave this machine when it was installed; empty where
// it has none (many containers).
QByteArray machineId()
{
    static const QByteArray id = [] {
        for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            const QByteArray own = firstLineOf(path);
            if (isMachineId(own))
                return own;
        }
        return QByteArray();
    }();
    return id;
}

// The space of process ids this process sees, as the kernel names it
// ("pid:[4026531836]").
QByteArray processSpace()
{
    char link[64] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", link, sizeof link - 1);
    return length > 0 ? QByteArray(link, length) : QByteArray();
}

// When process `pid` started, in clock ticks since the boot; empty when
// there is no such process, or it has ended and waits to be reaped.
QByteArray startOf(qint64 pid)
{
    const QByteArray stat = firstLineOf("/proc/" + QByteArray::number(pid) + "/stat");
    // The command name between the parentheses may hold anything.
    const qsizetype end = stat.lastIndexOf(')');
    if (end < 0)
        return QByteArray();
    const QList<QByteArray> fields = stat.mid(end + 2).split(' ');
    // From the state on: the start time is the 20th field.
    if (fields.size() < 20 || fields.at(0) == "Z" || fields.at(0) == "X")
        return QByteArray();
    return fields.at(19);
}

// Whether process `pid` exists though the process folder hides it (the
// processes of other users, where /proc is mounted with hidepid).
bool hiddenProcess(qint64 pid)
{
    if (QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// The fields of a record, decoded; empty when it is none. `earlier` says
// whether an earlier version wrote it, without the machine id.
QList<QByteArray> fieldsOf(const QByteArray &record, bool *earlier = nullptr)
{
    QList<QByteArray> fields = record.split(',');
    if (fields.size() < earlierFieldCount)
        return {};
    if (earlier)
        *earlier = fields.size() == earlierFieldCount;
    fields.resize(FieldCount);
    for (QByteArray &field : fields)
        field = QByteArray::fromPercentEncoding(field);
    return fields;
}

// The state of process `pid` of a record of this kernel.
ProcessOwner::State stateInThisKernel(const QList<QByteArray> &fields, qint64 pid)
{
    using ProcessOwner::State;
    if (fields.at(SpaceField) != processSpace())
        return State::Unseen;
    // Without the process folder (some sandboxes) only a free id tells.
    if (startOf(::getpid()).isEmpty())
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH ? State::Ended : State::Unseen;
    const QByteArray start = startOf(pid);
    if (start.isEmpty() && hiddenProcess(pid))
        return State::Unseen;
    if (fields.at(StartField).isEmpty())
        return start.isEmpty() ? State::Ended : State::Unseen;
    return !start.isEmpty() && start == fields.at(StartField) ? State::Running : State::Ended;
}

} // namespace

namespace ProcessOwner {

QByteArray thisProcess()
{
    const qint64 pid = ::getpid();
    QList<QByteArray> fields{machineName(),           bootId(),     processSpace(),
                             QByteArray::number(pid), startOf(pid), machineId()};
    for (QByteArray &field : fields)
        field = field.toPercentEncoding();
    return fields.join(',');
}

State stateOf(const QByteArray &record)
{
    bool earlier = false;
    const QList<QByteArray> fields = fieldsOf(record, &earlier);
    bool isNumber = false;
    const qint64 pid = fields.isEmpty() ? 0 : fields.at(ProcessField).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return State::Unreadable;
    const QByteArray &boot = fields.at(BootField);
    const bool bootsKnown = !boot.isEmpty() && !bootId().isEmpty();
    if (bootsKnown && boot == bootId())
        return stateInThisKernel(fields, pid);
    // Of another boot, judged as the version that wrote it judged it: by
    // the machine's name.
    if (earlier && fields.at(MachineField) != machineName())
        return State::OtherMachine;
    if (earlier)
        return bootsKnown ? State::Ended : stateInThisKernel(fields, pid);
    const QByteArray &machine = fields.at(MachineIdField);
    if (!isMachineId(machine) || machineId().isEmpty())
        return State::UnknownMachine;
    if (machine.toLower() != machineId().toLower())
        return State::OtherMachine;
    // This machine: started again since, or (without a boot id to tell by)
    // its processes as they are now.
    return bootsKnown ? State::Ended : stateInThisKernel(fields, pid);
}

QString machineOf(const QByteArray &record)
{
    const QList<QByteArray> fields = fieldsOf(record);
    return fields.isEmpty() ? QString() : QString::fromUtf8(fields.at(MachineField));
}

namespace {

// A brief's stand-in for an empty field.
const QByteArray noneInBrief = "x";

// A field of a record in brief: a short hash of it.
QByteArray briefOf(const QByteArray &field)
{
    if (field.isEmpty())
        return noneInBrief;
    return QCryptographicHash::hash(field, QCryptographicHash::Sha1).toHex().left(10);
}

// The field of this process's that `brief` stands for where it is this
// process's own, else a value that no record holds but is not empty.
QByteArray fieldOfBrief(const QByteArray &brief, const QByteArray &own)
{
    if (brief == noneInBrief)
        return QByteArray();
    return brief == briefOf(own) ? own : "brief:" + brief;
}

} // namespace

QByteArray thisProcessInBrief()
{
    const qint64 pid = ::getpid();
    const QByteArray start = startOf(pid);
    return QByteArray::number(pid) + '-' + (start.isEmpty() ? noneInBrief : start) + '-' +
           briefOf(bootId()) + '-' + briefOf(processSpace()) + '-' + briefOf(machineId());
}

State stateOfBrief(const QByteArray &brief)
{
    static const QRegularExpression form(QStringLiteral(
        "^[1-9][0-9]*-([0-9]+|x)-([0-9a-f]{10}|x)-([0-9a-f]{10}|x)-([0-9a-f]{10}|x)$"));
    if (!form.match(QString::fromLatin1(brief)).hasMatch())
        return State::Unreadable;
    const QList<QByteArray> parts = brief.split('-');
    QList<QByteArray> fields(FieldCount);
    fields[BootField] = fieldOfBrief(parts.at(2), bootId());
    fields[SpaceField] = fieldOfBrief(parts.at(3), processSpace());
    fields[ProcessField] = parts.at(0);
    fields[StartField] = parts.at(1) == noneInBrief ? QByteArray() : parts.at(1);
    fields[MachineIdField] = fieldOfBrief(parts.at(4), machineId());
    for (QByteArray &field : fields)
        field = field.toPercentEncoding();
    return stateOf(fields.join(','));
}

} // namespace ProcessOwner
