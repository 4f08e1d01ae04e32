#include "platform/filelock.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The error of a file system that takes no locks, as the tests ask for it.
int injectedFailure()
{
    if (Q_LIKELY(!qEnvironmentVariableIsSet(FileLock::failureVariable)))
        return 0;
    const QByteArray name = qgetenv(FileLock::failureVariable);
    if (name == "ENOLCK")
        return ENOLCK;
    if (name == "EOPNOTSUPP")
        return EOPNOTSUPP;
    return 0;
}

bool takesNoLocks(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS || error == EINVAL;
}

// Where the locks of files that take none are kept: private to the user,
// and on a local file system.
QString sideFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QDir(runtime).exists() ? runtime : QDir::tempPath();
}

} // namespace

namespace FileLock {

Lock::~Lock()
{
    release();
}

Lock::State Lock::take(int fd)
{
    release();
    const int injected = injectedFailure();
    int failure = injected;
    if (!injected) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_onFile = true;
            return State::Held;
        }
        failure = errno;
    }
    if (failure == EWOULDBLOCK)
        return State::Busy;
    if (!takesNoLocks(failure))
        return State::NoLocking;
    // The same file, by whatever path it is reached, gives the same lock.
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return State::NoLocking;
    const QByteArray key = QByteArray::number(quint64(status.st_dev)) + ':' +
                           QByteArray::number(quint64(status.st_ino));
    const QString side =
        sideFolder() + QStringLiteral("/velmora-lock-") +
        QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24)) +
        QStringLiteral(".lock");
    // The lock file goes with its last holder: one taken on a file already
    // gone is taken again on a new one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QByteArray name = QFile::encodeName(side);
        const int sideFd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (sideFd < 0)
            return State::NoLocking;
        if (::flock(sideFd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(sideFd);
            return error == EWOULDBLOCK ? State::Busy : State::NoLocking;
        }
        struct stat sideStatus;
        if (::fstat(sideFd, &sideStatus) == 0 && sideStatus.st_nlink > 0) {
            m_side = sideFd;
            m_sidePath = side;
            return State::Held;
        }
        ::close(sideFd);
    }
    return State::Busy;
}

void Lock::release()
{
    m_onFile = false;
    if (m_side < 0)
        return;
    ::unlink(QFile::encodeName(m_sidePath).constData());
    ::close(m_side);
    m_side = -1;
}

} // namespace FileLock
