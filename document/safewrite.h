// The one way the program replaces a file. The new content goes to a
// temporary file beside the target, and the target is replaced only once
// every byte has reached that file: a full disk, a file-size limit or a
// lost device never leaves a truncated or empty target behind, and the
// caller learns the system's own reason.
//
// A write that cannot be finished leaves the target as it was (or absent,
// if it was) and no temporary file. A process that ends before the rename
// may leave its temporary file: the next write into the folder removes it.
// Writers that stream into a device (PDF, SVG) render into memory first
// and hand the bytes over here.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace FileLock {
class Lock;
}

namespace SafeWrite {

class WrittenFile;
enum class PageHolds;

// A file that a save of a long name left at its hidden name when its
// process ended before the rename (on a file system that makes no file
// without a name) is removed by the next write into the folder, which
// names it to the user through the Prompter once it is over.
//
// Replaces the file at `path` by `bytes`. True only after the whole
// content was written and the temporary file took the target's place.
// False otherwise, with the system's reason in `error` (for instance "No
// space left on device" or "File too large").
bool replaceFile(const QString &path, const QByteArray &bytes, QString &error);
// As above, asking `check` once every byte is written and synced to the
// disk, so that nothing but the rename follows the answer: a non-empty answer keeps the target as
// it is and fails the write with that reason. A save asks there whether the file is still the one
// the score last read or wrote.
using ReplaceCheck = std::function<QString()>;
bool replaceFile(const QString &path, const QByteArray &bytes, QString &error,
                 const ReplaceCheck &check);

// Whether the file at `path` may be replaced as replaceFile would: not a
// folder, and not a file that is read-only to the user; false with the
// reason in `error` otherwise (as saving words it).
bool canReplace(const QString &path, QString &error);

// A file as seen, the one notion the page sets' looks share (the journal,
// the set's last look before it replaces a page, the window's question
// about pages): its stamp (device, inode, size, both times) and, where the
// stamp can't tell a write from none (a file system whose change time a
// program may put back, or a file changed a moment ago), the hash of its
// bytes after a space; empty for no file.
QByteArray fileLook(const QString &path);
// The same, with the hash of the bytes whatever the file system: what a
// question about the file's content was answered for.
QByteArray fileLookWithBytes(const QString &path);
// Whether the file at `path` is still the one `look` saw: by its bytes
// where the look holds their hash, else by its stamp.
bool stillAsLooked(const QString &path, const QByteArray &look);
// The stamp of a look: empty when the path names nothing. A renamed file
// keeps it, and one written anew or in place differs in one field at
// least where the kernel keeps the change time.
QByteArray fileStamp(const QString &path);

// Several files replaced together, as the pages of one export, all in one
// folder: each is written to a hidden file beside its target as it comes,
// and the targets are replaced (and the files named by remove() removed)
// only by commit(), once every one of them was written. A set that is not
// committed (a page failed, or the set is dropped) leaves every target as
// it was and no file of its own behind; so does a commit that fails part
// way, which puts back the targets it had replaced already. An old target
// that cannot go back (a folder took its place meanwhile) is kept beside
// it, under its name with ".old" before the extension, and commit() says
// so: the only copy of an old file is never removed.
//
// The set keeps a journal in the folder while it lives, named after its
// targets, locked by its process and naming it (its boot, machine, process
// and start): one set of those targets runs at a time, and a second waits
// for the first. Whether a set's process still runs is told by the journal's
// owner, whatever user, session or sandbox looks (the lock, where files
// take none, holds only within one runtime folder: see FileLock), and by
// the lock for journals written without one or with one damaged; a set of
// another machine, or of a process space this one can't see into, is left
// alone with one message, once in a run, that names its journal. Another
// user's journal, which this process may read only, is settled as its
// own wherever this process may change the folder. A process ended in the
// middle of the set (killed, or the machine stopped: where a set replaces
// files, the pages, the copies of the old files and the folder reach the
// disk before the replacing begins; a set that only adds files may leave
// some of them short after a stop, and no old file is at stake) leaves the
// journal, and recover() on that folder later finishes a set whose
// replacing had begun, or drops one that had not, and removes the set's
// hidden files. A target another program wrote since is neither replaced
// nor removed. An old target's copy that is still needed (its set was
// being put back, or the journal is damaged) is kept beside the target,
// and recover() says where. Every set recovers its folder before it writes
// there. A file the set finds at one of its hidden names (an old page an
// earlier settling kept there), or that someone puts there after a kill,
// is not the set's: it takes free names and leaves the file alone (the
// journal names each hidden file the set makes, by its inode and the hash
// of its bytes), and copies old files byte for byte only, without their
// modes. So is a file another program puts at one of them while the set
// runs: each hidden file is checked against the bytes the set wrote there
// before it is placed, put back or removed, and one that does not hold
// them stays where it is, named with what became of its page.
class FileSet
{
public:
    FileSet();
    ~FileSet();
    FileSet(const FileSet &) = delete;
    FileSet &operator=(const FileSet &) = delete;

    // Begins the set in `folder` for the targets named after `name` (an
    // export's base name): recovers the folder, then waits while another
    // process's set of the same name runs. False with the reason in `error`
    // when the folder takes no journal, the other set is left alone, or the
    // sets of that name stand still for `waitMilliseconds` (no set begins
    // or adds to its journal, whatever touches its times; 0: refused at
    // once, for a caller that must not wait): sets that go on, however
    // slowly on a busy machine, are waited for, up to
    // waitBoundMilliseconds in all (or what waitBoundVariable says). One
    // line on the standard error says what the wait is for as it begins.
    // add() begins the set after its first target's name otherwise.
    static constexpr int defaultWaitMilliseconds = 60000;
    static constexpr qint64 waitBoundMilliseconds = 5 * 60000;
    bool begin(const QString &folder, const QString &name, QString &error,
               int waitMilliseconds = defaultWaitMilliseconds);
    // What begin() settled of earlier sets and must tell the user: one
    // message per set that kept an old file beside its target, or could
    // not be settled.
    const QStringList &notices() const { return m_notices; }
    // Writes `bytes` for `path`; false with the system's reason in `error`.
    bool add(const QString &path, const QByteArray &bytes, QString &error);
    // Has commit() remove the file at `path` (not a folder or a link) with
    // the replacing, and put it back if the set fails.
    void remove(const QString &path);
    // Says what the caller found at `path` (a target or a file to remove)
    // when it last looked: its fileLook() or fileLookWithBytes(), empty
    // for no file. commit() compares each target with it as it copies the
    // target aside, and again just before the target is replaced or
    // removed, and fails with changedOnDisk() set where another program
    // wrote there since: the targets replaced already are put back (or
    // stay, where another program wrote them since), as putBackNote()
    // tells, and nothing else is replaced or removed. A target that went
    // since is no one's loss, and is written.
    void expect(const QString &path, const QByteArray &look);
    bool changedOnDisk() const { return m_changedOnDisk; }
    // Where changedOnDisk(): the lines for the user that say which of the
    // targets replaced before it went back as they were, and which stay as
    // another program wrote them since (the earlier page kept beside it,
    // named); empty where none was replaced yet.
    QString putBackNote() const;
    // Whether that note names a file the folder did not hold before, or
    // another program's file at one of the set's hidden names.
    bool keptFiles() const
    {
        return !m_putBack.kept.isEmpty() || !m_putBack.leftNew.isEmpty() || !m_othersLeft.isEmpty();
    }
    // After a commit that went through: the message for the user naming
    // the files another program put at the set's hidden names meanwhile,
    // which stay; empty where none.
    QString finishedNote() const;
    // Drops a set not committed, as its end does, and gives the end of a
    // message that names another program's files at the set's hidden
    // names, which stay; nothing where none.
    QString drop();
    // Moves every written file to its target; false with the reason and the
    // target in `error` and `failedPath` when a target cannot be replaced,
    // every target then as it was before (or its old file kept beside it,
    // or a new page another program wrote since left there, which `error`
    // names).
    bool commit(QString &error, QString &failedPath);

    // Finishes or drops every set that a process left in `folder` when it
    // ended in the middle of it; the sets of running processes are left
    // alone. Nothing happens in a folder without such a set. Returns the
    // messages for the user, as notices() does.
    static QStringList recover(const QString &folder);

private:
    struct Staged
    {
        QString target;
        int number = 0;             // names the hidden files of this target
        bool replace = true;        // false: the target is removed
        QString backup;             // a copy of the target's old content while the set commits
        QByteArray hash;            // of the page's bytes
        QByteArray look;            // of the target as it was copied aside (fileLook)
        QByteArray backupHash;      // of the bytes copied to `backup`, as the journal has it
        QByteArray placed;          // the stamp of the page once it took the target's place
        bool stepped = false;       // placed, or removed
        bool replacedAside = false; // its hidden name is no longer the set's to remove
    };
    // What putBackOldTargets() did: targets put back as they were, backups
    // kept beside targets another program wrote (one line each), and new
    // pages another program wrote, which stay (one line each).
    struct PutBack
    {
        QStringList restored;
        QStringList kept;
        QStringList leftNew;
    };
    static void tellWaiting(const QString &folder, const QString &name);
    int claimJournal(const QString &stem, FileLock::Lock &lock, QString &error);
    int claimUnnamed(const QString &stem, const QByteArray &journal, FileLock::Lock &lock,
                     QString &error, bool &taken);
    bool writeJournal(const QByteArray &text, QString &error);
    bool noteHiddenFile(const char *step, const QString &path, const QByteArray &value,
                        QString &error);
    static bool changedSinceLooked(const QByteArray &look, const QByteArray &before,
                                   const QByteArray &after, const QByteArray &copiedHash);
    static bool changedSinceCopied(const Staged &staged);
    bool stagedPageIsOwn(const Staged &staged) const;
    static bool backupIsOwn(const Staged &staged);
    static PageHolds targetHolds(const Staged &staged);
    bool stopped(QString &error);
    void dropUnplacedPages();
    bool changedOnDiskAt(const QString &target, QString &error, QString &failedPath);
    bool keepOldTargets(QString &error, QString &failedPath);
    PutBack putBackOldTargets(std::size_t replaced);
    void dropBackups();
    void closeJournal();
    int nextFreeNumber();
    std::vector<Staged> m_staged;
    QString m_folder;
    QString m_stem; // the folder's path and the start of every name the set makes there
    int m_journal = -1;
    std::unique_ptr<FileLock::Lock> m_lock;
    QStringList m_notices;
    int m_written = 0;
    QHash<QString, QByteArray> m_expected; // by target: the hash of what the caller found
    bool m_changedOnDisk = false;
    PutBack m_putBack; // by a commit stopped by a changed target
    // Another program's files at the set's hidden names, which stay: one
    // line each.
    QStringList m_othersLeft;
};

// One file written piece by piece, for a text too long to hold whole: the
// pieces go to a temporary file beside the target (through a buffer of
// bufferSize bytes), and the target is replaced only by commit(), once every
// piece has reached the disk. A file that is not committed (a piece failed,
// or the object is dropped) leaves the target as it was and no temporary
// file behind.
class StreamedFile
{
public:
    static constexpr qsizetype bufferSize = 256 * 1024;

    explicit StreamedFile(const QString &path);
    ~StreamedFile();
    StreamedFile(const StreamedFile &) = delete;
    StreamedFile &operator=(const StreamedFile &) = delete;

    // Opens the temporary file; false with the system's reason in `error`.
    bool open(QString &error);
    // Adds `text` as UTF-8; false with the system's reason once a write
    // failed (every later call fails too).
    bool append(QStringView text, QString &error);
    // Writes what is left and replaces the target; false with the reason.
    bool commit(QString &error);

private:
    bool flushBuffer(QString &error);

    QString m_path;
    QString m_writing; // the name the file is written under until commit()
    std::unique_ptr<WrittenFile> m_file;
    QByteArray m_buffer;
    QString m_failure;
};

// Test seams, for the processes a test starts: the bound of FileSet's wait
// for another export of the same base, in milliseconds; and, set to
// anything, a folder that refuses a file without a name (as FAT and NFS
// do), so that a set's journal, and a long-named target's file, are made
// under names of their own.
constexpr const char *waitBoundVariable = "VELMORA_SET_WAIT_BOUND_MS";
constexpr const char *unnamedFilesRefusedVariable = "VELMORA_REFUSE_UNNAMED_FILES";

// Test seam. While a hook is set, it is asked after the content has been
// written and before the target is replaced; a non-empty answer fails the
// write with that reason, as a disk that fills up at the last flush would.
// An empty hook removes it. GUI thread only, like every writer.
using FaultHook = std::function<QString(const QString &path)>;
void setFaultHook(FaultHook hook);
// Test seam of FileSet::commit: asked just before each file takes its
// target's place (or a file to remove goes), after the journal says the
// replacing has begun; a non-empty answer fails that step with that
// reason, as a rename the system refuses would. Asked too just before a
// file written under a hidden name of its own (a long target's) takes its
// target's place.
void setReplaceFaultHook(FaultHook hook);
// Test seam: asked just before each file a writer wrote is synced to the
// disk (with the name it is written under, or will be); a non-empty answer
// fails the write with that reason, as a disk that fails would.
void setSyncFaultHook(FaultHook hook);
// Test seam of FileSet::begin: asked each time the wait for another set of
// the same base has to tell whether that set went on (its patience ran
// out, or its bound), just before it looks. An empty hook removes it.
using WaitLookHook = std::function<void()>;
void setWaitLookHook(WaitLookHook hook);

} // namespace SafeWrite
