#include "document/setowner.h"

#include "document/setjournal.h"
#include "platform/filelock.h"
#include "platform/processowner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace SafeWrite {

namespace {

// How long a file the program makes whole at once may be seen without its
// content: a writer that has not got so far within this time has ended.
constexpr qint64 youngMilliseconds = 5000;

// Whether the file open as `fd` was changed last a moment ago.
bool youngFile(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (qint64(now.tv_sec) - qint64(status.st_mtim.tv_sec)) * 1000 +
                       (qint64(now.tv_nsec) - qint64(status.st_mtim.tv_nsec)) / 1000000;
    return age < youngMilliseconds;
}

} // namespace

bool sameFile(int fd, const QString &path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

namespace {

// Why a set that another process may still write is left alone, and how
// to go on: its journal, named, may go once no export runs there.
QString leftAloneMessage(const QString &journalPath, const QByteArray &owner,
                         ProcessOwner::State state)
{
    const QString folder = QFileInfo(journalPath).absolutePath();
    const QString machine = ProcessOwner::machineOf(owner);
    QString who;
    switch (state) {
    case ProcessOwner::State::OtherMachine:
        who = QCoreApplication::translate("SafeWrite",
                                          "An export on another computer (named %1) is writing "
                                          "pages into %2, or ended there before it settled them")
                  .arg(machine, folder);
        break;
    case ProcessOwner::State::UnknownMachine:
        who = QCoreApplication::translate("SafeWrite",
                                          "An export on the computer named %1, or on this one "
                                          "before it last started, is writing pages into %2, or "
                                          "ended there before it settled them")
                  .arg(machine, folder);
        break;
    case ProcessOwner::State::Unseen:
        who = QCoreApplication::translate("SafeWrite",
                                          "An export that this one can't see (in another "
                                          "container or sandbox) is writing pages into %1, or "
                                          "ended there before it settled them")
                  .arg(folder);
        break;
    default: // a record that can't be read, where no lock tells
        who = QCoreApplication::translate("SafeWrite",
                                          "An export whose record can't be read is writing pages "
                                          "into %1, or ended there before it settled them")
                  .arg(folder);
        break;
    }
    // The journal or the claim of a settling names the set.
    const QString stem = journalPath.left(journalPath.lastIndexOf(QLatin1Char('.')));
    return who + QCoreApplication::translate(
                     "SafeWrite",
                     ": its files are left as they are. Exporting into that folder again from "
                     "where that export ran settles them. Otherwise, once no export runs into "
                     "that folder, its hidden files there may be removed; a copy of a page as it "
                     "was before that export may first be renamed to the page's name to have "
                     "that page back:\n%1")
                     .arg(setFilesListed(stem).join(QLatin1Char('\n')));
}

// Whether the set of `journalPath`, left alone while `owner` holds it, was
// told of already in this run: the user hears of it once, not at every
// export into its folder.
bool toldBefore(const QString &journalPath, const QByteArray &owner)
{
    static QMutex mutex;
    static QSet<QByteArray> told;
    const QMutexLocker locked(&mutex);
    const QByteArray key = QFile::encodeName(journalPath) + '\n' + owner;
    if (told.contains(key))
        return true;
    told.insert(key);
    return false;
}

// Whether the set whose journal (or claim) at `path` is open as `fd` and
// holds `text` has a process at work still: the owner it names, where it
// names one (a lock says nothing where the file takes none and each user,
// session or sandbox keeps its locks in a folder of its own); else the
// lock on it, as earlier versions kept it. `lock` is taken on the file.
Settling judged(int fd, const QByteArray &text, FileLock::Lock &lock, const QString &path)
{
    const FileLock::Lock::State locked = lock.take(fd);
    if (locked == FileLock::Lock::State::Busy)
        return {SetState::Running, QString(), false};
    const QByteArray owner = ownerOf(text);
    if (owner.isEmpty()) {
        // Being made, on a file system that can't make it whole at once
        // (where it takes locks, its maker locks it first).
        if (text.isEmpty() && !lock.heldOnTheFile() && youngFile(fd))
            return {SetState::Running, QString(), false};
        return {locked == FileLock::Lock::State::Held ? SetState::Ended : SetState::Running,
                QString(), false};
    }
    const ProcessOwner::State state = ProcessOwner::stateOf(owner);
    switch (state) {
    case ProcessOwner::State::Running:
        return {SetState::Running, QString(), false};
    case ProcessOwner::State::Ended:
        return {SetState::Ended, QString(), false};
    case ProcessOwner::State::Unseen:
        // The lock on the file itself holds across every process space.
        if (lock.heldOnTheFile())
            return {SetState::Ended, QString(), false};
        break;
    case ProcessOwner::State::Unreadable:
        // No version writes such a record (the disk or a hand damaged it):
        // the lock tells, as for a journal without one.
        if (locked == FileLock::Lock::State::Held)
            return {SetState::Ended, QString(), false};
        break;
    case ProcessOwner::State::OtherMachine:
    case ProcessOwner::State::UnknownMachine:
        break;
    }
    Settling settling{SetState::Elsewhere, leftAloneMessage(path, owner, state), false};
    settling.toldBefore = toldBefore(path, owner);
    return settling;
}

// Makes `path` a new file holding `text`, written at once; -1 with errno
// when the name is taken or can't be made.
int newFileWith(const QString &path, const QByteArray &text)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::write(fd, text.constData(), text.size()) != text.size()) {
        const int error = errno ? errno : ENOSPC;
        ::close(fd);
        removePath(path);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether `text` is what this program writes at the claim's name `path`.
bool claimAt(const QString &path, const QByteArray &text)
{
    return claimAsWritten(text, path.endsWith(claimSuffix));
}

// What the claim at `path` holds, whole: a claim is judged by all of it.
QByteArray fileText(const QString &path)
{
    bool odd = false;
    const int fd = openSetFile(path, O_RDONLY, journalBytesBound, odd);
    if (fd < 0)
        return QByteArray();
    const QByteArray text = readAllFrom(fd);
    ::close(fd);
    return text;
}

// Whether the process of the claim file at `path` runs still: Ended when
// its owner has ended, or it names none that can be read and was not just
// made (its maker may not have written its owner yet); Running when it
// can't be read, and for a file that is no claim (another program's, put
// at the name), which stays; `odd` too where it is no plain file. `text`
// receives what it holds.
ProcessOwner::State claimOwnerState(const QString &path, QByteArray &text, bool &odd)
{
    // A claim may hold a whole journal, copied to be settled.
    const int fd = openSetFile(path, O_RDONLY, journalBytesBound, odd);
    if (fd < 0)
        return ProcessOwner::State::Running;
    text = readAllFrom(fd);
    if (!claimAt(path, text)) {
        ::close(fd);
        return ProcessOwner::State::Running;
    }
    const QByteArray owner = ownerOf(text);
    ProcessOwner::State state =
        owner.isEmpty() ? ProcessOwner::State::Unreadable : ProcessOwner::stateOf(owner);
    if (state == ProcessOwner::State::Unreadable)
        state = youngFile(fd) ? ProcessOwner::State::Running : ProcessOwner::State::Ended;
    ::close(fd);
    return state;
}

bool claimOfEndedOwner(const QString &path, QByteArray &text, bool &odd)
{
    return claimOwnerState(path, text, odd) == ProcessOwner::State::Ended;
}

// Takes the claim at `path`, which held `judged` (the claim of an ended
// process), away from its name. Two processes may both find it ended: the
// one that moves it away holds what it judged; a claim that came in
// meanwhile goes back under its name.
void breakClaim(const QString &path, const QByteArray &judged, const QString &stem)
{
    QByteArray aside = QFile::encodeName(stem + QStringLiteral(".XXXXXX") + brokenSuffix);
    const int fd = ::mkstemps(aside.data(), int(brokenSuffix.size()));
    if (fd < 0)
        return;
    ::close(fd);
    const QByteArray name = QFile::encodeName(path);
    if (::rename(name.constData(), aside.constData()) != 0) {
        ::unlink(aside.constData());
        return;
    }
    if (fileText(QFile::decodeName(aside)) == judged) {
        ::unlink(aside.constData());
        return;
    }
    // Kept under the aside name if even that fails; its owner's end removes it.
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
}

// Held while this process settles the set of `stem`, so that no other
// process settles it too: a file named after the set, made new, that
// names its owner. One of an ended process is taken away.
class SettleClaim
{
public:
    explicit SettleClaim(const QString &stem) : m_path(stem + settleSuffix)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_fd = newFileWith(m_path, ownedHeader());
            if (m_fd < 0 && errno != EEXIST)
                failure = errno;
            if (m_fd >= 0 || errno != EEXIST)
                return;
            QByteArray text;
            bool odd = false;
            holder = claimOwnerState(m_path, text, odd);
            if (odd) {
                holder = ProcessOwner::State::Running;
                foreignFile = m_path;
                return;
            }
            if (holder != ProcessOwner::State::Ended) {
                if (!pathExists(m_path))
                    continue;
                holderRecord = ownerOf(text);
                if (!claimAt(m_path, text))
                    foreignFile = m_path;
                return;
            }
            breakClaim(m_path, text, stem);
        }
    }
    ~SettleClaim()
    {
        if (m_fd < 0)
            return;
        if (sameFile(m_fd, m_path))
            removePath(m_path);
        ::close(m_fd);
    }
    SettleClaim(const SettleClaim &) = delete;
    SettleClaim &operator=(const SettleClaim &) = delete;

    bool held() const { return m_fd >= 0; }
    const QString &path() const { return m_path; }
    int failure = 0; // why the claim could not be made, where another process holds none
    // Of the process that holds it, where another does.
    ProcessOwner::State holder = ProcessOwner::State::Running;
    QByteArray holderRecord;
    QString foreignFile; // another program's file at the claim's name, which stays

private:
    QString m_path;
    int m_fd = -1;
};

// The settling of a set that another process claims: at work (a
// settling takes a moment), or left alone where nothing tells whether it
// still runs (another machine's settling, cut short most likely: this
// machine's sets are its own to settle), with the claim named.
Settling claimedElsewhere(const SettleClaim &claim)
{
    switch (claim.holder) {
    case ProcessOwner::State::OtherMachine:
    case ProcessOwner::State::UnknownMachine: {
        Settling settling{SetState::Elsewhere,
                          leftAloneMessage(claim.path(), claim.holderRecord, claim.holder), false};
        settling.toldBefore = toldBefore(claim.path(), claim.holderRecord);
        return settling;
    }
    default:
        return {SetState::Running, QString(), false};
    }
}

// The text of a journal with this process named as its owner: the
// settling's own from here on.
QByteArray ownedCopyOf(const QByteArray &text)
{
    const QByteArray header = ownedHeader();
    const QByteArray plain = header.left(header.indexOf('\n') + 1);
    if (!text.startsWith(plain))
        return text;
    qsizetype rest = plain.size();
    if (QByteArrayView(text).sliced(rest).startsWith("owner ")) {
        const qsizetype end = text.indexOf('\n', rest);
        if (end < 0)
            return text;
        rest = end + 1;
    }
    return header + text.mid(rest);
}

// Puts a copy of the journal open as `fd`, which this process may read but
// not write (another user's), in its place, owned by this process, so that
// the settling can write to it; the settling changes the folder, which is
// what a user who may write there may change. The copy, open and taken by
// `lock`; -1 with errno when it can't be made.
int journalMadeOwn(const QString &journalPath, int fd, FileLock::Lock &lock)
{
    const QString stem = journalPath.chopped(journalSuffix.size());
    QByteArray made = QFile::encodeName(stem + QStringLiteral(".XXXXXX") + claimSuffix);
    const int copy = ::mkstemps(made.data(), int(claimSuffix.size()));
    if (copy < 0)
        return -1;
    ::fcntl(copy, F_SETFD, FD_CLOEXEC);
    ::fchmod(copy, 0644);
    const QByteArray text = ownedCopyOf(readAllFrom(fd));
    if (::write(copy, text.constData(), text.size()) != text.size() ||
        ::rename(made.constData(), QFile::encodeName(journalPath).constData()) != 0) {
        const int error = errno ? errno : ENOSPC;
        ::close(copy);
        ::unlink(made.constData());
        errno = error;
        return -1;
    }
    lock.take(copy);
    return copy;
}

} // namespace

// Settles the set of the journal at `journalPath` if its process has
// ended; leaves it alone otherwise.
Settling settleIfEnded(const QString &journalPath)
{
    bool odd = false;
    int fd = openSetFile(journalPath, O_RDWR, journalBytesBound, odd);
    // Another user's journal is judged, and settled, all the same.
    const bool readOnly = fd < 0 && !odd && (errno == EACCES || errno == EPERM || errno == EROFS);
    if (readOnly)
        fd = openSetFile(journalPath, O_RDONLY, journalBytesBound, odd);
    if (odd)
        return {SetState::Foreign, leftAsItIs(journalPath), false};
    // A file this process can't open (another user's, kept from all others)
    // is not one to judge or settle: it stays, and the set takes another name.
    if (fd < 0 && errno == ENOENT)
        return {SetState::Gone, QString(), false};
    if (fd < 0)
        return {SetState::Foreign, unopenedSetFile(journalPath, errno), false};
    // Nor is a file that does not begin as a journal does (a note of the
    // user's at the name): it is no set's record, however it ends.
    const QByteArray text = readAllFrom(fd);
    if (!writtenAsClaim(text)) {
        ::close(fd);
        return {SetState::Foreign, notWrittenBySet(journalPath), false};
    }
    const QString folder = QFileInfo(journalPath).absolutePath();
    FileLock::Lock lock;
    Settling settling = judged(fd, text, lock, journalPath);
    struct stat status;
    if (settling.state == SetState::Ended && (::fstat(fd, &status) != 0 || status.st_nlink == 0))
        settling.state = SetState::Gone;
    int journal = -1;
    if (settling.state == SetState::Ended) {
        const SettleClaim claim(journalPath.chopped(journalSuffix.size()));
        if (claim.failure) {
            settling.message = cannotSettleNow(folder, claim.failure);
        } else if (!claim.foreignFile.isEmpty()) {
            settling.message = cannotSettleBeside(folder, claim.foreignFile);
        } else if (!claim.held()) {
            settling = claimedElsewhere(claim); // another process settles it now
        } else if (!sameFile(fd, journalPath)) {
            settling.state = SetState::Gone; // settled meanwhile
        } else {
            journal = readOnly ? journalMadeOwn(journalPath, fd, lock) : fd;
            if (journal < 0) {
                settling.message = cannotSettleNow(folder, errno);
            } else {
                settling.message = recoverJournal(journalPath, journal);
                settling.settled = !pathExists(journalPath);
            }
        }
    }
    lock.release();
    if (journal >= 0 && journal != fd)
        ::close(journal);
    ::close(fd);
    return settling;
}

// Removes the claims of ended processes that no set uses any more: a
// journal that never took its name, a settling's claim left after its
// set was settled, a claim taken away. Returns a line for each odd file
// at such a name, which stays.
QStringList removeEndedClaims(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({setPrefix + QStringLiteral("*") + claimSuffix,
                                             setPrefix + QStringLiteral("*") + settleSuffix,
                                             setPrefix + QStringLiteral("*") + brokenSuffix},
                                            QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
    QStringList odd;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QByteArray text;
        bool oddFile = false;
        const bool ended = claimOfEndedOwner(path, text, oddFile);
        if (oddFile)
            odd.append(leftAsItIs(path));
        // Beside a journal still there, the settling named it already.
        else if (!claimAt(path, text) &&
                 !(name.endsWith(settleSuffix) &&
                   pathExists(path.chopped(settleSuffix.size()) + journalSuffix)))
            odd.append(notWrittenBySet(path));
        if (!ended)
            continue;
        // Each of the other names is one process's own.
        if (name.endsWith(settleSuffix))
            breakClaim(path, text, path.chopped(settleSuffix.size()));
        else
            removePath(path);
    }
    return odd;
}

} // namespace SafeWrite
