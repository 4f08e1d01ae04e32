#include "platform/diskstamp.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#if defined(Q_OS_LINUX)
#include <linux/magic.h>
#include <sys/vfs.h>
#endif
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

constexpr qint64 nanoseconds = 1000000000;
// The coarsest times a file system keeps (FAT's two seconds): a write this
// long after a file's last change shows in its times.
constexpr qint64 timeResolutionNs = 2 * nanoseconds;

qint64 nsOf(const struct timespec &time)
{
    return qint64(time.tv_sec) * nanoseconds + time.tv_nsec;
}

qint64 nowNs()
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return nsOf(now);
}

bool &changeTimeFollowsModification()
{
    static bool follows = false;
    return follows;
}

qint64 changedNsOf(const struct stat &status)
{
    return changeTimeFollowsModification() ? nsOf(status.st_mtim) : nsOf(status.st_ctim);
}

void takeIdentity(DiskStamp &stamp, const struct stat &status)
{
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.modifiedNs = nsOf(status.st_mtim);
    stamp.changedNs = changedNsOf(status);
}

bool sameIdentity(const DiskStamp &stamp, const struct stat &status)
{
    return stamp.device == quint64(status.st_dev) && stamp.inode == quint64(status.st_ino) &&
           stamp.modifiedNs == nsOf(status.st_mtim) && stamp.changedNs == changedNsOf(status);
}

// Whether the file system holding the open file `fd` is one whose change
// time the kernel itself moves on every write. Any other may report a
// time a program can put back (the modification time, on FAT and exFAT
// through FUSE) or one another machine keeps, and is not trusted.
#if defined(Q_OS_LINUX)
// What statfs names the file systems by that the kernel headers of older
// systems leave out.
constexpr quint32 zfsMagic = 0x2fc12fc1;
constexpr quint32 bcachefsMagic = 0xca451a4e;
constexpr quint32 jfsMagic = 0x3153464a;
constexpr quint32 nilfsMagic = 0x3434;
constexpr quint32 reiserfsMagic = 0x52654973;
#endif

bool kernelMovesChangeTime(int fd)
{
    if (changeTimeFollowsModification())
        return false;
#if defined(Q_OS_LINUX)
    struct statfs fileSystem;
    if (::fstatfs(fd, &fileSystem) != 0)
        return false;
    switch (quint32(fileSystem.f_type)) {
    case EXT4_SUPER_MAGIC: // and ext2, ext3
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case zfsMagic:
    case bcachefsMagic:
    case jfsMagic:
    case nilfsMagic:
    case reiserfsMagic:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: // the times of the file on the layer below
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(fd);
    return false;
#endif
}

// The stamp's hash, taken piece by piece: a file is hashed as it is read,
// through one small buffer (a buffer of the whole file would cost more to
// fill with fresh memory than the reading itself), and bytes in memory in
// the same pieces.
class Hasher
{
public:
    static constexpr qsizetype piece = 1024 * 1024;

    void add(const char *data, qsizetype length)
    {
        for (size_t &part : m_parts)
            part = qHashBits(data, size_t(length), part);
    }
    QByteArray result() const
    {
        return QByteArray(reinterpret_cast<const char *>(m_parts), sizeof m_parts);
    }

private:
    // Two independent 64-bit hashes make the stamp's 128 bits.
    size_t m_parts[2] = {size_t(0x9e3779b97f4a7c15ULL), size_t(0xc2b2ae3d27d4eb4fULL)};
};

// A plain file opened for reading, closed on every way out. What stands
// at the name is looked at first: a device or a pipe put in the file's
// place is never opened (opening a device may be an act of its own); one
// put there between the look and the open is opened without waiting for
// a writer, and its status tells it is no plain file.
class OpenedFile
{
public:
    explicit OpenedFile(const QString &path)
    {
        const QByteArray name = QFile::encodeName(path);
        struct stat looked;
        if (::stat(name.constData(), &looked) == 0 && S_ISREG(looked.st_mode))
            m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~OpenedFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenedFile(const OpenedFile &) = delete;
    OpenedFile &operator=(const OpenedFile &) = delete;

    // The status of the open file: on a network file system, as fresh as
    // the opening made it.
    bool status(struct stat &status) const { return m_fd >= 0 && ::fstat(m_fd, &status) == 0; }
    // Whether its identity tells a rewrite (see kernelMovesChangeTime).
    bool changeTimeMoves() const { return m_fd >= 0 && kernelMovesChangeTime(m_fd); }

    // The hash of every byte to the end, and in `length` their number;
    // nothing on a read error.
    std::optional<QByteArray> hashToEnd(qint64 &length) const
    {
        Hasher hasher;
        QByteArray buffer(Hasher::piece, Qt::Uninitialized);
        qsizetype held = 0;
        length = 0;
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer.data() + held, size_t(buffer.size() - held));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return std::nullopt;
            held += got;
            length += got;
            if (got == 0 || held == buffer.size()) {
                if (held > 0)
                    hasher.add(buffer.constData(), held);
                held = 0;
            }
            if (got == 0)
                return hasher.result();
        }
    }

private:
    int m_fd = -1;
};

} // namespace

QByteArray DiskStamp::hashOf(const QByteArray &bytes)
{
    Hasher hasher;
    for (qsizetype at = 0; at < bytes.size(); at += Hasher::piece)
        hasher.add(bytes.constData() + at, std::min(Hasher::piece, bytes.size() - at));
    return hasher.result();
}

DiskStamp DiskStamp::of(const QString &path, const QByteArray &bytes)
{
    DiskStamp stamp;
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return stamp;
    stamp.known = true;
    stamp.size = bytes.size();
    takeIdentity(stamp, status);
    stamp.hash = hashOf(bytes);
    return stamp;
}

DiskStamp DiskStamp::read(const QString &path)
{
    const OpenedFile file(path);
    struct stat status;
    if (!file.status(status) || !S_ISREG(status.st_mode))
        return DiskStamp();
    qint64 length = 0;
    const std::optional<QByteArray> hash = file.hashToEnd(length);
    if (!hash)
        return DiskStamp();
    DiskStamp stamp;
    stamp.known = true;
    stamp.size = length;
    takeIdentity(stamp, status);
    stamp.hash = *hash;
    return stamp;
}

DiskStamp::State DiskStamp::stateOf(const QString &path) const
{
    DiskStamp looked = *this;
    return looked.check(path);
}

DiskStamp::State DiskStamp::check(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return known ? State::Missing : State::Unchanged;
    if (!info.isFile())
        return State::NotAFile;
    if (!known)
        return State::Changed;
    // Taken before the file's status: a write after this moment has later
    // times than any the status shows.
    const qint64 lookedAt = nowNs();
    const OpenedFile file(path);
    struct stat status;
    if (!file.status(status))
        return State::Changed;
    if (!S_ISREG(status.st_mode))
        return State::NotAFile;
    if (status.st_size != size)
        return State::Changed;
    if (settled && sameIdentity(*this, status))
        return State::Unchanged;
    qint64 length = 0;
    const std::optional<QByteArray> read = file.hashToEnd(length);
    if (!read || length != size || *read != hash)
        return State::Changed;
    takeIdentity(*this, status);
    settled =
        lookedAt >= std::max(modifiedNs, changedNs) + timeResolutionNs && file.changeTimeMoves();
    return State::Unchanged;
}

bool DiskStamp::operator==(const DiskStamp &other) const
{
    return known == other.known && size == other.size && device == other.device &&
           inode == other.inode && modifiedNs == other.modifiedNs && changedNs == other.changedNs &&
           hash == other.hash;
}

bool DiskStamp::changeTimeMovesOnWrite(const QString &path)
{
    return OpenedFile(path).changeTimeMoves();
}

void DiskStamp::setChangeTimeFollowsModification(bool follows)
{
    changeTimeFollowsModification() = follows;
}
