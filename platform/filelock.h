// Exclusive locks on the files the program keeps beside the user's (a page
// set's journal). Some file systems take no lock at all: an NFSv3 mount
// without its lock daemon, several FUSE file systems. There the lock is
// taken instead on a file in the user's runtime folder (XDG_RUNTIME_DIR,
// else the temporary folder) named by the locked file's device and inode:
// it holds between the processes of this machine that share that folder
// (not between users, sessions or sandboxes that keep folders of their
// own, nor between machines), and goes with its last holder.
//
// With the environment variable VELMORA_FAIL_FILE_LOCKS set to "ENOLCK" or
// "EOPNOTSUPP", every lock on the file itself fails with that error, as on
// such a file system: how tests reach the second way.
#pragma once

#include <QString>

namespace FileLock {

constexpr const char *failureVariable = "VELMORA_FAIL_FILE_LOCKS";

// A lock on one open file (the caller keeps and closes the file, after
// the lock is released). Released when dropped.
class Lock
{
public:
    enum class State
    {
        Held,
        Busy,     // another process holds it
        NoLocking // neither the file nor the runtime folder takes locks
    };
    Lock() = default;
    ~Lock();
    Lock(const Lock &) = delete;
    Lock &operator=(const Lock &) = delete;

    // Tries the lock on the open file `fd` once, without waiting.
    State take(int fd);
    void release();
    // Whether the lock held is on the file itself, which holds for every
    // process that reaches the file, not in the runtime folder.
    bool heldOnTheFile() const { return m_onFile; }

private:
    bool m_onFile = false;
    int m_side = -1; // the runtime folder's lock file, where the file takes none
    QString m_sidePath;
};

} // namespace FileLock
