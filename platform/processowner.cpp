#include "platform/processowner.h"

#include <QFile>
#include <QList>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <climits>

namespace {

// The record's fields, in order, joined by commas.
enum Field
{
    MachineField,
    BootField,
    SpaceField,
    ProcessField,
    StartField,
    FieldCount
};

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

QList<QByteArray> fieldsOf(const QByteArray &record)
{
    QList<QByteArray> fields = record.split(',');
    if (fields.size() != FieldCount)
        return {};
    for (QByteArray &field : fields)
        field = QByteArray::fromPercentEncoding(field);
    return fields;
}

} // namespace

namespace ProcessOwner {

QByteArray thisProcess()
{
    const qint64 pid = ::getpid();
    QList<QByteArray> fields{machineName(), firstLineOf("/proc/sys/kernel/random/boot_id"),
                             processSpace(), QByteArray::number(pid), startOf(pid)};
    for (QByteArray &field : fields)
        field = field.toPercentEncoding();
    return fields.join(',');
}

State stateOf(const QByteArray &record)
{
    const QList<QByteArray> fields = fieldsOf(record);
    bool isNumber = false;
    const qint64 pid = fields.isEmpty() ? 0 : fields.at(ProcessField).toLongLong(&isNumber);
    if (!isNumber || pid <= 0)
        return State::Unreadable;
    if (fields.at(MachineField) != machineName())
        return State::OtherMachine;
    const QByteArray boot = firstLineOf("/proc/sys/kernel/random/boot_id");
    if (!boot.isEmpty() && !fields.at(BootField).isEmpty() && fields.at(BootField) != boot)
        return State::Ended;
    if (fields.at(SpaceField) != processSpace())
        return State::Unseen;
    // Without the process folder (some sandboxes) only a free id tells.
    if (startOf(::getpid()).isEmpty())
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH ? State::Ended : State::Unseen;
    const QByteArray start = startOf(pid);
    if (fields.at(StartField).isEmpty())
        return start.isEmpty() ? State::Ended : State::Unseen;
    return !start.isEmpty() && start == fields.at(StartField) ? State::Running : State::Ended;
}

QString machineOf(const QByteArray &record)
{
    const QList<QByteArray> fields = fieldsOf(record);
    return fields.isEmpty() ? QString() : QString::fromUtf8(fields.at(MachineField));
}

} // namespace ProcessOwner
