#include "document/writtenfile.h"

#include "document/writesteps.h"

#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace SafeWrite {

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The name through which the process reaches the file open as `fd`.
QByteArray reachedThrough(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

} // namespace

WrittenFile::WrittenFile(const QString &writing, const QString &target)
    : m_hidden(writing), m_writing(writing)
{
    if (writing == target)
        m_saveFile = std::make_unique<QSaveFile>(writing);
}

WrittenFile::~WrittenFile()
{
    if (!m_done)
        cancel();
}

bool WrittenFile::open(QString &error)
{
    QFileDevice &file = device();
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (m_saveFile) {
        if (file.open(mode))
            return true;
    } else {
        bool refused = false;
        if (openUnnamed(error, refused))
            return true;
        if (!refused) {
            m_done = true;
            return false;
        }
        if (file.open(mode | QIODevice::NewOnly))
            return true;
    }
    error = file.errorString();
    m_done = true;
    return false;
}

// Opens a file without a name in the hidden name's folder. `refused` where
// the file system makes no such file, or the process can't reach it to
// give it a name (no /proc): the named way then.
bool WrittenFile::openUnnamed(QString &error, bool &refused)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(m_writing).absolutePath());
    int fd = -1;
    // The test seam that has a folder refuse such files, as FAT through
    // FUSE does.
    if (Q_UNLIKELY(qEnvironmentVariableIsSet(unnamedFilesRefusedVariable)))
        errno = EOPNOTSUPP;
    else
        fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        refused = errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL;
        if (!refused)
            error = reasonOf(errno);
        return false;
    }
    struct stat reached;
    if (::stat(reachedThrough(fd).constData(), &reached) != 0 ||
        !m_hidden.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                       QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        refused = true;
        return false;
    }
    m_unnamed = true;
    return true;
}

// Gives the unnamed file its hidden name, just before the rename.
bool WrittenFile::linkedAtName(QString &error)
{
    if (::linkat(AT_FDCWD, reachedThrough(m_hidden.handle()).constData(), AT_FDCWD,
                 QFile::encodeName(m_writing).constData(), AT_SYMLINK_FOLLOW) == 0) {
        m_unnamed = false;
        return true;
    }
    error = reasonOf(errno);
    return false;
}

QFileDevice &WrittenFile::device()
{
    if (m_saveFile)
        return *m_saveFile;
    return m_hidden;
}

void WrittenFile::cancel()
{
    m_done = true;
    if (m_saveFile) {
        m_saveFile->cancelWriting();
        return;
    }
    if (!m_hidden.isOpen())
        return;
    m_hidden.close();
    if (!m_unnamed)
        QFile::remove(m_writing);
}

bool WrittenFile::commit(QString &error)
{
    if (m_saveFile) {
        m_done = true;
        if (m_saveFile->commit())
            return true;
        error = m_saveFile->errorString();
        return false;
    }
    if (!syncToDisk(m_hidden, error) || (m_unnamed && !linkedAtName(error))) {
        cancel();
        return false;
    }
    m_hidden.close();
    m_done = true;
    if (m_hidden.error() != QFileDevice::NoError) {
        error = m_hidden.errorString();
        QFile::remove(m_writing);
        return false;
    }
    return true;
}

} // namespace SafeWrite
