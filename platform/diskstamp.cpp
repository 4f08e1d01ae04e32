#include "platform/diskstamp.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The bytes of a regular file, read through an open file (whose size is
// then the file's own, not a cached one); nothing for anything else or a
// file that can't be read. With `skipUnlessSize` set, a file of another
// size is not read: its size alone is returned.
std::optional<QByteArray> openedBytes(const QString &path, qint64 &size, qint64 skipUnlessSize = -1)
{
    size = -1;
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    size = file.size();
    if (skipUnlessSize >= 0 && size != skipUnlessSize)
        return QByteArray();
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    size = bytes.size();
    return bytes;
}

} // namespace

DiskStamp DiskStamp::of(const QString &path, const QByteArray &bytes)
{
    DiskStamp stamp;
    const QFileInfo info(path);
    if (!info.isFile())
        return stamp;
    stamp.known = true;
    stamp.size = bytes.size();
    stamp.modified = info.lastModified();
    stamp.hash = hashOf(bytes);
    return stamp;
}

DiskStamp DiskStamp::read(const QString &path)
{
    qint64 size = -1;
    const std::optional<QByteArray> bytes = openedBytes(path, size);
    return bytes ? of(path, *bytes) : DiskStamp();
}

DiskStamp::State DiskStamp::stateOf(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.exists())
        return known ? State::Missing : State::Unchanged;
    if (!info.isFile())
        return State::NotAFile;
    if (!known)
        return State::Changed;
    qint64 now = -1;
    const std::optional<QByteArray> bytes = openedBytes(path, now, size);
    if (!bytes || now != size)
        return State::Changed;
    return hashOf(*bytes) == hash ? State::Unchanged : State::Changed;
}

bool DiskStamp::operator==(const DiskStamp &other) const
{
    return known == other.known && size == other.size && modified == other.modified &&
           hash == other.hash;
}
