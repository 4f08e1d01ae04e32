// What a file on disk was when a window last read or wrote it: its size,
// its modification time and a hash of its bytes. A save compares the file
// with it, so that a file another window or program saved since is never
// replaced without a question.
//
// The bytes decide. A file system that keeps times to two seconds (FAT,
// some network shares) shows a file rewritten at the same size within
// those two seconds with the same size and time; a network file system
// answers a status query from attributes it cached, and shows another
// machine's save only to a reader that opens the file. So a file whose
// size is unchanged is always opened and read, and judged by its hash.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct DiskStamp
{
    enum class State
    {
        Unchanged, // as read or written, or never known and still absent
        Changed,   // other bytes (or a file this window never read or wrote)
        Missing,   // deleted or moved away
        NotAFile,  // a folder or a device took its place
    };

    bool known = false;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;

    // The stamp of the file at `path` that holds `bytes`, just read from it
    // or written to it: the size and hash are those of `bytes` themselves,
    // not of a second look at the file. Not known when the file is not a
    // regular file.
    static DiskStamp of(const QString &path, const QByteArray &bytes);
    // The stamp of the file at `path` as it is now, read from disk.
    static DiskStamp read(const QString &path);

    // How the file at `path` stands against this stamp. A file of another
    // size has changed; one of the same size is read and its hash compared,
    // whatever its time says: a file touched without a change is still the
    // one this window knows, and one rewritten within the time's resolution
    // is not.
    State stateOf(const QString &path) const;

    bool operator==(const DiskStamp &other) const;
    bool operator!=(const DiskStamp &other) const { return !(*this == other); }
};
