/*
 * Test helpers for whether the program opens a file. One places a character device, or a pipe
 * where no device can be made, and one tells whether such a file stands at a path. OpenWatch
 * watches a folder through a non-blocking inotify queue for open events. When the queue or the
 * watch cannot be made, watching() is false.
 */
#include "support/openwatch.h"

#include <QFile>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstring>

namespace TestSupport {

bool makeDeviceOrPipe(const QString &path, bool &device)
{
    const QByteArray name = QFile::encodeName(path);
    device = ::mknod(name.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    // The pipe is tried only when the device cannot be made, and `device` says which of them
    // stands there.
    return device || ::mkfifo(name.constData(), 0666) == 0;
}

bool deviceOrPipeAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
           (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

OpenWatch::OpenWatch(const QString &folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (m_fd >= 0)
        m_watch = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_OPEN);
}

OpenWatch::~OpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QStringList OpenWatch::opened()
{
    QStringList names;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
        // An empty non-blocking queue makes read fail instead of waiting, which ends the loop with
        // the names gathered so far.
        if (got <= 0)
            return names;
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            // Each event is a header followed by `len` bytes of a name padded with zeros. An event
            // with no name concerns the folder itself and is skipped.
            std::memcpy(&event, buffer + at, sizeof event);
            if ((event.mask & IN_OPEN) && event.len > 0)
                names.append(QFile::decodeName(buffer + at + sizeof event));
            at += ssize_t(sizeof event + event.len);
        }
    }
}

} // namespace TestSupport
