#include "document/setowner.h"

#include "document/setjournal.h"
#include "platform/filelock.h"
#include "platform/processowner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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

// Why a set that another process may still write is left alone.
QString leftAloneMessage(const QString &folder, const QByteArray &owner, ProcessOwner::State state)
{
    if (state == ProcessOwner::State::OtherMachine)
        return QCoreApplication::translate("SafeWrite",
                                           "An export on the computer %2 is writing pages into "
                                           "%1, or ended there before it settled them: its files "
                                           "are left as they are.")
            .arg(folder, ProcessOwner::machineOf(owner));
    return QCoreApplication::translate("SafeWrite",
                                       "An export that this one can't see (of another sandbox or "
                                       "program version) is writing pages into %1, or ended "
                                       "there before it settled them: its files are left as they "
                                       "are.")
        .arg(folder);
}

// Whether the set whose journal (or claim) is open as `fd` and holds `text`
// has a process at work still: the owner it names, where it names one (a
// lock says nothing where the file takes none and each user, session or
// sandbox keeps its locks in a folder of its own); else the lock on it, as
// earlier versions kept it. `lock` is taken on the file.
Settling judged(int fd, const QByteArray &text, FileLock::Lock &lock, const QString &folder)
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
    case ProcessOwner::State::OtherMachine:
    case ProcessOwner::State::Unreadable:
        break;
    }
    return {SetState::Elsewhere, leftAloneMessage(folder, owner, state), false};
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

QByteArray fileText(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const QByteArray text = readAllFrom(fd);
    ::close(fd);
    return text;
}

// Whether the claim file at `path` is one of an ended process: its owner
// has ended, or it names none and was not just made (its maker may not have
// written its owner yet). `text` receives what it holds. False when it
// can't be read, and for a file that is no claim (another program's, put
// at the name), which stays.
bool claimOfEndedOwner(const QString &path, QByteArray &text)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    text = readAllFrom(fd);
    if (!writtenAsClaim(text)) {
        ::close(fd);
        return false;
    }
    const QByteArray owner = ownerOf(text);
    const bool ended = owner.isEmpty() ? !youngFile(fd)
                                       : ProcessOwner::stateOf(owner) == ProcessOwner::State::Ended;
    ::close(fd);
    return ended;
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
            if (!claimOfEndedOwner(m_path, text)) {
                if (!pathExists(m_path))
                    continue;
                if (!writtenAsClaim(text))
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
    int failure = 0;     // why the claim could not be made, where another process holds none
    QString foreignFile; // another program's file at the claim's name, which stays

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace

// Settles the set of the journal at `journalPath` if its process has
// ended; leaves it alone otherwise.
Settling settleIfEnded(const QString &journalPath)
{
    const QByteArray path = QFile::encodeName(journalPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? SetState::Gone : SetState::Unopenable, systemReason(errno),
                false};
    const QString folder = QFileInfo(journalPath).absolutePath();
    FileLock::Lock lock;
    Settling settling = judged(fd, readAllFrom(fd), lock, folder);
    struct stat status;
    if (settling.state == SetState::Ended && (::fstat(fd, &status) != 0 || status.st_nlink == 0))
        settling.state = SetState::Gone;
    if (settling.state == SetState::Ended) {
        const SettleClaim claim(journalPath.chopped(journalSuffix.size()));
        if (claim.failure) {
            settling.message = cannotSettleNow(folder, claim.failure);
        } else if (!claim.foreignFile.isEmpty()) {
            settling.message = cannotSettleBeside(folder, claim.foreignFile);
        } else if (!claim.held()) {
            settling.state = SetState::Running; // another process settles it now
        } else if (!sameFile(fd, journalPath)) {
            settling.state = SetState::Gone; // settled meanwhile
        } else {
            settling.message = recoverJournal(journalPath, fd);
            settling.settled = !pathExists(journalPath);
        }
    }
    lock.release();
    ::close(fd);
    return settling;
}

// Removes the claims of ended processes that no set uses any more: a
// journal that never took its name, a settling's claim left after its
// set was settled, a claim taken away.
void removeEndedClaims(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({setPrefix + QStringLiteral("*") + claimSuffix,
                                             setPrefix + QStringLiteral("*") + settleSuffix,
                                             setPrefix + QStringLiteral("*") + brokenSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QByteArray text;
        if (!claimOfEndedOwner(path, text))
            continue;
        // Each of the other names is one process's own.
        if (name.endsWith(settleSuffix))
            breakClaim(path, text, path.chopped(settleSuffix.size()));
        else
            removePath(path);
    }
}

} // namespace SafeWrite
