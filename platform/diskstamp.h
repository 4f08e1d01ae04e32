// What a file on disk was when a window last read or wrote it: its size,
// its identity (device, inode, modification and change times) and a hash
// of its bytes. A save compares the file with it, so that a file another
// window or program saved since is never replaced without a question.
//
// The identity is looked at first, through an open file: a network file
// system answers a status query from attributes it cached, and shows
// another machine's save only to a reader that opens the file. A file of
// another size has changed. One of the same size whose identity is the
// stamp's is the same file only once the stamp is settled: a write within
// the time's resolution after the stamp was taken (two seconds on FAT and
// some network shares, one on older file systems) keeps every time as it
// was. A stamp is settled by a look at the bytes made when that moment
// has passed; until then, and whenever the identity differs (a file
// touched, or written again with the same bytes), the bytes are read and
// their hash decides. The times are weighed against this machine's clock.
//
// Only the change time shows a file written again with its modification
// time put back, and only a file system the kernel keeps that time for
// (ext4, xfs, btrfs, ZFS, tmpfs ...) moves it on every write. FAT and exFAT
// through FUSE give the modification time for both, NTFS and network
// file systems what a driver or a server keeps: a stamp of a file there is
// never settled, and every look reads the bytes.
#pragma once

#include <QByteArray>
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
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modifiedNs = 0; // since the epoch
    qint64 changedNs = 0;
    QByteArray hash;
    // The identity alone tells the file unchanged (see above).
    bool settled = false;

    // The stamp of the file at `path` that holds `bytes`, just read from it
    // or written to it: the size and hash are those of `bytes` themselves,
    // not of a second look at the file; not yet settled. Not known when the
    // file is not a regular file.
    static DiskStamp of(const QString &path, const QByteArray &bytes);
    // The stamp of the file at `path` as it is now, read from disk.
    static DiskStamp read(const QString &path);
    // The hash a stamp keeps of `bytes`: 128 bits, fast enough to take of a
    // large score at every save. Within one run of the program only: it is
    // never stored.
    static QByteArray hashOf(const QByteArray &bytes);

    // How the file at `path` stands against this stamp. The bytes are read
    // only where the identity cannot tell (see above): a file touched
    // without a change is still the one this window knows, and one
    // rewritten within the time's resolution is not.
    State stateOf(const QString &path) const;
    // As stateOf; where the bytes were read and found unchanged, the stamp
    // takes the file's identity as it is now, and is settled when the
    // file's times lie far enough in the past: a later look at an unchanged
    // file then reads nothing.
    State check(const QString &path);

    // Whether the file system holding `path` moves a file's change time
    // on every write (see above): a stamp of a file elsewhere is never
    // settled.
    static bool changeTimeMovesOnWrite(const QString &path);

    bool operator==(const DiskStamp &other) const;

    // Test seam: while true, every file is looked at as on FAT through
    // FUSE, whose change time is its modification time: the status shows
    // the modification time for both, and no stamp is settled.
    static void setChangeTimeFollowsModification(bool follows);
    bool operator!=(const DiskStamp &other) const { return !(*this == other); }
};
