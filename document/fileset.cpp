#include "document/safewrite.h"

#include "document/setjournal.h"
#include "document/setowner.h"
#include "document/writesteps.h"
#include "platform/diskstamp.h"
#include "platform/filelock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// How many further names a set takes, one after the other, where something
// other than a journal stands at its journal's name.
constexpr int maxOtherStems = 8;

// What shows the sets of `stem` at work: a journal under the set's name
// that is new, or longer (each set makes its own and adds to it as it
// goes). Its times say nothing: a sync or backup tool may touch it.
QByteArray setProgress(const QString &stem)
{
    struct stat status;
    if (::stat(QFile::encodeName(stem + SafeWrite::journalSuffix).constData(), &status) != 0)
        return QByteArray();
    return QByteArray::number(quint64(status.st_dev), 16) + ':' +
           QByteArray::number(quint64(status.st_ino), 16) + ':' +
           QByteArray::number(qint64(status.st_size));
}

// How long an export waits for the others of its base name in all, however
// they go on: VELMORA_SET_WAIT_BOUND_MS, in milliseconds, where set.
qint64 waitBound()
{
    bool isNumber = false;
    const qint64 bound = qEnvironmentVariable(SafeWrite::waitBoundVariable).toLongLong(&isNumber);
    return isNumber && bound >= 0 ? bound : SafeWrite::FileSet::waitBoundMilliseconds;
}

SafeWrite::WaitLookHook &waitLookHook()
{
    static SafeWrite::WaitLookHook hook;
    return hook;
}

} // namespace

namespace SafeWrite {

QByteArray fileStamp(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QByteArray();
    const auto ns = [](const timespec &time) {
        return QByteArray::number(qint64(time.tv_sec) * 1000000000 + time.tv_nsec);
    };
    return QByteArray::number(quint64(status.st_dev), 16) + ':' +
           QByteArray::number(quint64(status.st_ino), 16) + ':' +
           QByteArray::number(qint64(status.st_size)) + ':' + ns(status.st_mtim) + ':' +
           ns(status.st_ctim);
}

namespace {

// How long after a file's last change its times may still be those of a
// write made within the same tick of the file system's clock.
constexpr qint64 clockTickNs = 1000000000;

qint64 changedAgoNs(const QByteArray &identity)
{
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec - identity.split(':').last().toLongLong();
}

} // namespace

// The identity alone, where the kernel moves the file's change time on
// every write and that time lies a tick in the past: nothing written
// since can keep it. Elsewhere (FAT through FUSE, network shares) a
// program may put the times back, and the hash of the bytes decides.
QByteArray fileLook(const QString &path)
{
    const QByteArray identity = fileStamp(path);
    if (identity.isEmpty())
        return QByteArray();
    if (changedAgoNs(identity) > clockTickNs && DiskStamp::changeTimeMovesOnWrite(path))
        return identity;
    return identity + ' ' + fileHash(path);
}

QByteArray fileLookWithBytes(const QString &path)
{
    const QByteArray stamp = fileStamp(path);
    return stamp.isEmpty() ? QByteArray() : stamp + ' ' + fileHash(path);
}

bool stillAsLooked(const QString &path, const QByteArray &look)
{
    const qsizetype space = look.indexOf(' ');
    if (space < 0)
        return fileStamp(path) == look;
    return fileHash(path) == look.mid(space + 1);
}

FileSet::FileSet() = default;

// A set not committed takes its hidden files with it, the journal last;
// another program's file at one of their names stays.
FileSet::~FileSet()
{
    drop();
}

QString FileSet::drop()
{
    if (m_journal < 0)
        return QString();
    dropUnplacedPages();
    dropBackups();
    closeJournal();
    return othersFilesLeft(m_othersLeft);
}

QStringList FileSet::recover(const QString &folder)
{
    QStringList messages;
    const QDir dir(folder);
    // Anything at a journal's name is looked at: what is no plain file is named.
    const QStringList journals =
        dir.entryList({setPrefix + QStringLiteral("*") + journalSuffix},
                      QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System);
    for (const QString &name : journals) {
        const Settling settling = settleIfEnded(dir.filePath(name));
        if ((settling.state == SetState::Ended || settling.state == SetState::Foreign ||
             (settling.state == SetState::Elsewhere && !settling.toldBefore)) &&
            !settling.message.isEmpty())
            messages.append(settling.message);
    }
    messages += removeEndedClaims(folder);
    return messages;
}

bool FileSet::begin(const QString &folder, const QString &name, QString &error,
                    int waitMilliseconds)
{
    Q_ASSERT(m_journal < 0);
    m_notices = recover(folder);
    const QString firstStem = setStem(folder, name);
    QString stem = firstStem;
    int otherStems = 0;
    // Told once, as the reason the export fails.
    const auto refused = [&](const QString &message) {
        m_notices.removeAll(message);
        error = message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer waitedInAll;
    waitedInAll.start();
    std::optional<QByteArray> progress;
    for (;;) {
        auto lock = std::make_unique<FileLock::Lock>();
        const int fd = claimJournal(stem, *lock, error);
        if (fd >= 0) {
            m_journal = fd;
            m_lock = std::move(lock);
            m_folder = folder;
            m_stem = stem;
            return true;
        }
        if (!error.isEmpty())
            return false;
        // Another set of these targets: at work still, or ended part way
        // (its process gone since the folder was looked at).
        const Settling settling = settleIfEnded(stem + journalSuffix);
        switch (settling.state) {
        case SetState::Gone:
            continue;
        case SetState::Foreign:
            // Left as it is: the set keeps its files under a name of its
            // own, the same for every export of these targets.
            if (++otherStems > maxOtherStems)
                return refused(settling.message);
            if (!m_notices.contains(settling.message))
                m_notices.append(settling.message);
            stem = firstStem + QLatin1Char('.') + QString::number(otherStems + 1);
            progress.reset();
            continue;
        case SetState::Elsewhere:
            return refused(settling.message);
        case SetState::Ended:
            if (!settling.settled)
                return refused(settling.message);
            if (!settling.message.isEmpty() && !m_notices.contains(settling.message))
                m_notices.append(settling.message);
            continue;
        case SetState::Running:
            break;
        }
        if (!progress) {
            progress = setProgress(stem);
            if (waitMilliseconds > 0)
                tellWaiting(folder, name);
        }
        // Ten exports of one name at once take their turns for minutes on a
        // busy machine: the patience ends only when none of them has gone on
        // for its whole length, and the wait as a whole has its bound.
        const bool patient = waited.elapsed() < waitMilliseconds;
        if (!patient || waitedInAll.elapsed() >= waitBound()) {
            if (Q_UNLIKELY(waitLookHook()))
                waitLookHook()();
            const QByteArray now = setProgress(stem);
            if (waitMilliseconds <= 0 || now == *progress || patient) {
                error = QCoreApplication::translate(
                    "SafeWrite", "another export is writing files of this name in the folder");
                return false;
            }
            progress = now;
            waited.restart();
        }
        QThread::msleep(20);
    }
}

void setWaitLookHook(WaitLookHook hook)
{
    waitLookHook() = std::move(hook);
}

// One line on the standard error as an export begins to wait for another
// of the same base: the window never waits, a command does, and its user
// sees why it stands still.
void FileSet::tellWaiting(const QString &folder, const QString &name)
{
    const QString line = QCoreApplication::translate(
                             "SafeWrite", "Waiting for another export of %1 into %2 to finish its "
                                          "pages.")
                             .arg(name, folder);
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// The journal is made whole (its header and its owner) and locked under a
// name of its own, then given the set's name: no process ever finds it
// without its owner. Where the file system makes no second name for a
// file (FAT), the name is made new and the journal written at once. The
// open journal; -1 with `error` empty when another set has the name.
int FileSet::claimJournal(const QString &stem, FileLock::Lock &lock, QString &error)
{
    const QByteArray journal = QFile::encodeName(stem + journalSuffix);
    bool unnamedTaken = false;
    const int unnamed = claimUnnamed(stem, journal, lock, error, unnamedTaken);
    if (unnamedTaken)
        return unnamed;
    QByteArray made = QFile::encodeName(stem + QStringLiteral(".XXXXXX") + claimSuffix);
    int fd = ::mkstemps(made.data(), int(claimSuffix.size()));
    if (fd < 0) {
        error = systemReason(errno);
        return -1;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    // Readable to whoever may write the folder, to be judged and settled.
    ::fchmod(fd, 0644);
    const QByteArray header = ownedHeader();
    m_journal = fd;
    const bool written = writeJournal(header, error);
    m_journal = -1;
    if (written)
        lock.take(fd);
    const bool linked = written && ::link(made.constData(), journal.constData()) == 0;
    const int linkError = errno;
    ::unlink(made.constData());
    if (linked)
        return fd;
    lock.release();
    ::close(fd);
    if (!written)
        return -1;
    if (linkError == EEXIST)
        return -1;
    if (linkError != EPERM && linkError != ENOSYS && linkError != EOPNOTSUPP &&
        linkError != EMLINK) {
        error = systemReason(linkError);
        return -1;
    }
    fd = ::open(journal.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EEXIST)
            error = systemReason(errno);
        return -1;
    }
    lock.take(fd);
    m_journal = fd;
    const bool filled = writeJournal(header, error);
    m_journal = -1;
    if (filled)
        return fd;
    lock.release();
    ::close(fd);
    ::unlink(journal.constData());
    return -1;
}

// Where the file system makes a file without a name (O_TMPFILE) and the
// process reaches it through /proc, the journal is made whole that way and
// given the set's name at once: a process killed on the way leaves no
// file behind. `taken` says whether this way was taken; the open journal
// then, or -1 as claimJournal gives it.
int FileSet::claimUnnamed(const QString &stem, const QByteArray &journal, FileLock::Lock &lock,
                          QString &error, bool &taken)
{
    taken = false;
    // The test seam that has a folder refuse such files, as FAT and NFS do.
    if (Q_UNLIKELY(qEnvironmentVariableIsSet(unnamedFilesRefusedVariable)))
        return -1;
    const QByteArray folder = QFile::encodeName(QFileInfo(stem).absolutePath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // Readable to whoever may write the folder, to be judged and settled.
    ::fchmod(fd, 0644);
    m_journal = fd;
    const bool written = writeJournal(ownedHeader(), error);
    m_journal = -1;
    if (!written) {
        ::close(fd);
        taken = true;
        return -1;
    }
    lock.take(fd);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, journal.constData(), AT_SYMLINK_FOLLOW) ==
        0) {
        taken = true;
        return fd;
    }
    const int linkError = errno;
    lock.release();
    ::close(fd);
    // No /proc to reach it by, or a file system that links no such file:
    // the named way.
    if (linkError == ENOENT || linkError == EPERM || linkError == EACCES ||
        linkError == EOPNOTSUPP || linkError == ENOSYS || linkError == EXDEV)
        return -1;
    taken = true;
    if (linkError != EEXIST)
        error = systemReason(linkError);
    return -1;
}

bool FileSet::writeJournal(const QByteArray &text, QString &error)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(m_journal, text.constData() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = systemReason(written < 0 ? errno : ENOSPC);
            return false;
        }
        done += written;
    }
    return true;
}

void FileSet::closeJournal()
{
    if (m_journal < 0)
        return;
    // The name is the set's unless a process that judged it ended wrongly
    // took it meanwhile.
    if (sameFile(m_journal, m_stem + journalSuffix))
        removePath(m_stem + journalSuffix);
    m_lock.reset();
    ::close(m_journal);
    m_journal = -1;
}

bool FileSet::add(const QString &path, const QByteArray &bytes, QString &error)
{
    if (specialFileAt(path)) {
        error = notPlainFileReason();
        return false;
    }
    if (!canReplace(path, error))
        return false;
    const QFileInfo target(path);
    // A rename would put the page in the link's place, not in the file it
    // names.
    if (target.isSymLink()) {
        error = QCoreApplication::translate("SafeWrite", "Filename refers to a symbolic link");
        return false;
    }
    const QString folder = target.absolutePath();
    if (m_journal < 0 && !begin(folder, target.fileName(), error))
        return false;
    const int number = nextFreeNumber();
    const QString stagedPath = stagedName(m_stem, number);
    if (!noteHiddenFile("making", stagedPath, QByteArray(), error))
        return false;
    // Unbuffered, as in replaceFile: a buffered tail that reaches the disk
    // only part way fails at the flush without any reason.
    QFile file(stagedPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    const QByteArray hash = bytesHash(bytes);
    const bool written = noteHiddenFile("made", stagedPath, inodeOf(file.handle()), error) &&
                         writeAll(file, bytes, error) &&
                         noteHiddenFile("holds", stagedPath, hash, error) &&
                         (!faultHook() || (error = faultHook()(path)).isEmpty());
    // The page starts on its way to the disk while the next is drawn;
    // commit() waits for it.
    if (written)
        ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!written) {
        // Only the file written here goes: another program's put at its
        // name meanwhile stays, named.
        if (sameFile(file.handle(), stagedPath))
            removePath(stagedPath);
        else if (pathExists(stagedPath))
            m_othersLeft.append(
                othersFileLine(stagedPath, path, false,
                               target.exists() ? PageHolds::AsItWas : PageHolds::NotWritten));
        file.close();
        return false;
    }
    // The page takes the rights of the file it replaces; a new one keeps
    // those it was made with, as the user's umask gives them.
    if (target.exists())
        file.setPermissions(target.permissions());
    file.close();
    Staged staged;
    staged.target = path;
    staged.number = number;
    staged.hash = hash;
    m_staged.push_back(staged);
    return true;
}

void FileSet::remove(const QString &path)
{
    Staged staged;
    staged.target = path;
    staged.number = nextFreeNumber();
    staged.replace = false;
    m_staged.push_back(staged);
}

void FileSet::expect(const QString &path, const QByteArray &hash)
{
    m_expected.insert(path, hash);
}

// One line of the journal about the hidden file at `path` that the set
// makes: what a settling needs to tell it from a file someone else puts
// at its name after a kill.
bool FileSet::noteHiddenFile(const char *step, const QString &path, const QByteArray &value,
                             QString &error)
{
    QByteArray line = step + (' ' + QFile::encodeName(path.mid(m_stem.size() + 1)));
    if (!value.isEmpty())
        line += ' ' + value;
    return writeJournal(line + '\n', error);
}

// Whether a target is other than the caller's `look` (fileLook) found it:
// by the hash of the bytes copied aside where the look holds one, else by
// its identity before and after the copy.
bool FileSet::changedSinceLooked(const QByteArray &look, const QByteArray &before,
                                 const QByteArray &after, const QByteArray &copiedHash)
{
    const qsizetype space = look.indexOf(' ');
    if (space >= 0)
        return copiedHash != look.mid(space + 1);
    return before != look || after != look;
}

// The next number whose hidden names are free: a file at one of them is not
// this set's (an old page an earlier settling kept there), and stays.
// The journal says so, so that no settling of the set touches them.
int FileSet::nextFreeNumber()
{
    while (m_journal >= 0 && (pathExists(stagedName(m_stem, m_written)) ||
                              pathExists(backupName(m_stem, m_written)))) {
        QString ignored;
        writeJournal("skip " + QByteArray::number(m_written) + '\n', ignored);
        ++m_written;
    }
    return m_written++;
}

bool FileSet::commit(QString &error, QString &failedPath)
{
    if (m_journal < 0)
        return true; // nothing was written; nothing is removed without pages
    if (!keepOldTargets(error, failedPath))
        return stopped(error);
    // From the journal's "commit" on, a process ended in the middle leaves
    // a set that recover() finishes.
    if (!writeJournal("commit\n", error) || ::fdatasync(m_journal) != 0) {
        if (error.isEmpty())
            error = systemReason(errno);
        failedPath = m_staged.front().target;
        dropBackups();
        return stopped(error);
    }
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        Staged &staged = m_staged[i];
        error = replaceFaultHook() ? replaceFaultHook()(staged.target) : QString();
        // The last look, just before the target goes: another program may
        // have written it since its copy was made.
        if (error.isEmpty() && changedSinceCopied(staged)) {
            QString ignored;
            writeJournal("abort\n", ignored);
            m_putBack = putBackOldTargets(i);
            changedOnDiskAt(staged.target, error, failedPath);
            return stopped(error);
        }
        // A file another program put at the page's hidden name since it
        // was written is not the page: it is neither placed nor removed.
        if (error.isEmpty() && staged.replace && !stagedPageIsOwn(staged)) {
            staged.replacedAside = true;
            error = notTheSetsPage(stagedName(m_stem, staged.number));
        }
        if (error.isEmpty()) {
            const QByteArray target = QFile::encodeName(staged.target);
            bool stepped = true;
            if (staged.replace)
                stepped = renamedTo(stagedName(m_stem, staged.number), staged.target);
            else if (!staged.backup.isEmpty())
                stepped = ::unlink(target.constData()) == 0;
            staged.stepped = stepped;
            if (!stepped)
                error = systemReason(errno);
            // What the page is known by in its place, should it go back:
            // the journal keeps it too, for a settling after a kill, which
            // tells by it a copy another program made of the page since.
            else if (staged.replace) {
                staged.placed = fileStamp(staged.target);
                QString ignored;
                writeJournal("placed " + QByteArray::number(staged.number) + ' ' + staged.placed +
                                 '\n',
                             ignored);
            }
        }
        if (!error.isEmpty()) {
            failedPath = staged.target;
            QString ignored;
            writeJournal("abort\n", ignored);
            m_putBack = putBackOldTargets(i);
            return stopped(error);
        }
    }
    QString ignored;
    writeJournal("done\n", ignored);
    dropBackups();
    m_staged.clear();
    closeJournal();
    return true;
}

// A set stopped before it finished: the pages it did not place go too (a
// file another program put at such a name stays), and `error`, or the
// put-back note where a target changed on disk, names what was kept.
bool FileSet::stopped(QString &error)
{
    dropUnplacedPages();
    if (!m_changedOnDisk)
        error += keptBesideThem(m_putBack.kept) + newPagesLeft(m_putBack.leftNew) +
                 othersFilesLeft(m_othersLeft);
    return false;
}

// The whole set looked at again (a page may have turned into a folder
// while the others were written), the journal's target lines written, and
// a copy of every target that exists made beside it; the copies and the
// folder then reach the disk. Nothing is replaced yet, so a failure here
// only drops the copies.
bool FileSet::keepOldTargets(QString &error, QString &failedPath)
{
    for (const Staged &staged : m_staged) {
        if (!staged.replace)
            continue;
        if (specialFileAt(staged.target)) {
            error = notPlainFileReason();
            failedPath = staged.target;
            return false;
        }
        if (!canReplace(staged.target, error)) {
            failedPath = staged.target;
            return false;
        }
        if (QFileInfo(staged.target).isSymLink()) {
            error = QCoreApplication::translate("SafeWrite", "Filename refers to a symbolic link");
            failedPath = staged.target;
            return false;
        }
    }
    QByteArray journal;
    std::vector<bool> hadOld;
    for (const Staged &staged : m_staged) {
        const QFileInfo target(staged.target);
        // Only a plain file is removed; anything else that took its place
        // since stays.
        hadOld.push_back(target.exists() &&
                         (staged.replace || (target.isFile() && !target.isSymLink())));
        journal += (staged.replace ? "replace " : "remove ") +
                   QByteArray(hadOld.back() ? "1 " : "0 ") + QByteArray::number(staged.number) +
                   ' ' + QFile::encodeName(target.fileName()).toPercentEncoding();
        if (staged.replace)
            journal += ' ' + fileStamp(stagedName(m_stem, staged.number)) + ' ' + staged.hash;
        journal += '\n';
    }
    if (!writeJournal(journal, error)) {
        failedPath = m_staged.front().target;
        return false;
    }
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        Staged &staged = m_staged[i];
        if (!hadOld[i])
            continue;
        // The last look before anything is replaced: a file where the
        // caller found none is another program's.
        const auto expected = m_expected.constFind(staged.target);
        if (expected != m_expected.cend() && expected->isEmpty()) {
            dropBackups();
            return changedOnDiskAt(staged.target, error, failedPath);
        }
        // A copy, not a second name: a program that writes into the target
        // must not write into its backup too. Its bytes are compared with
        // what the caller found as they are copied, and their hash names
        // the copy in the journal: the one thing of it a disk mounted again
        // keeps.
        const QString backup = backupName(m_stem, staged.number);
        if (!noteHiddenFile("making", backup, QByteArray(), error)) {
            failedPath = m_staged.front().target;
            dropBackups();
            return false;
        }
        bool readFailed = false;
        const QByteArray look = m_expected.value(staged.target);
        const QByteArray before = look.isEmpty() ? QByteArray() : fileStamp(staged.target);
        QCryptographicHash copied(QCryptographicHash::Sha1);
        const auto made = [&](int fd) {
            QString ignored;
            return noteHiddenFile("made", backup, inodeOf(fd), ignored);
        };
        if (!copiedToNewFile(staged.target, backup, error, readFailed, made, &copied)) {
            // Where the folder failed (a full disk) rather than the page, the
            // message names the set's first page, which the export was to
            // write, not an old page it may only remove.
            failedPath = readFailed ? staged.target : m_staged.front().target;
            dropBackups();
            return false;
        }
        staged.backup = backup;
        const QByteArray hash = copied.result().toHex();
        staged.backupHash = hash;
        const QByteArray after = fileStamp(staged.target);
        if (!look.isEmpty() && changedSinceLooked(look, before, after, hash)) {
            dropBackups();
            return changedOnDiskAt(staged.target, error, failedPath);
        }
        // What the target is looked at by once more just before it goes.
        staged.look = look.isEmpty() ? after + ' ' + hash : look;
        if (!noteHiddenFile("holds", backup, hash, error)) {
            failedPath = m_staged.front().target;
            dropBackups();
            return false;
        }
    }
    // The pages, the copies and their names reach the disk before the
    // journal says the replacing begins. A set that replaces no file has
    // nothing of the user's to lose if the machine stops: it does not wait.
    const bool replacesFiles =
        std::any_of(m_staged.begin(), m_staged.end(),
                    [](const Staged &staged) { return !staged.backup.isEmpty(); });
    if (replacesFiles && !fileSystemSynced(m_folder)) {
        error = systemReason(errno);
        failedPath = m_staged.front().target;
        dropBackups();
        return false;
    }
    return true;
}

// Whether the target of `staged` is no longer what the set found there
// as it copied it aside (a file where there was none, or one another
// program wrote in place, with its times put back, or renamed over it). A
// target that went since is no one's loss.
bool FileSet::changedSinceCopied(const Staged &staged)
{
    if (staged.backup.isEmpty())
        return staged.replace && pathExists(staged.target);
    return pathExists(staged.target) && !stillAsLooked(staged.target, staged.look);
}

// Whether the file at the hidden name of `staged`'s page still holds the
// bytes the set wrote there, as the journal records their hash.
bool FileSet::stagedPageIsOwn(const Staged &staged) const
{
    return fileHash(stagedName(m_stem, staged.number)) == staged.hash;
}

// Whether the file at the name `staged`'s old target was copied to still
// holds the bytes copied there, as the journal records their hash: a file
// another program put there since is not the earlier page.
bool FileSet::backupIsOwn(const Staged &staged)
{
    return fileHash(staged.backup) == staged.backupHash;
}

// What the target of `staged` holds once the set is over, for the line
// that names another program's file at one of its hidden names.
PageHolds FileSet::targetHolds(const Staged &staged)
{
    const bool there = pathExists(staged.target);
    if (!staged.stepped)
        return there || !staged.replace ? PageHolds::AsItWas : PageHolds::NotWritten;
    if (!there)
        return PageHolds::Removed;
    const bool ours = staged.replace && fileStamp(staged.target) == staged.placed &&
                      fileHash(staged.target) == staged.hash;
    return ours ? PageHolds::NewPage : PageHolds::Others;
}

bool FileSet::changedOnDiskAt(const QString &target, QString &error, QString &failedPath)
{
    m_changedOnDisk = true;
    error = QCoreApplication::translate("SafeWrite", "changed on disk");
    failedPath = target;
    return false;
}

// The first `replaced` targets get their old files back, or go when they
// are new; the rest were never touched. A target that no longer holds the
// set's page (a folder or another program's file took its place, or one
// of the same bytes: it is known by the identity the page had in its
// place) stays, and a backup that does not go back keeps the old file
// beside the target: its only copy. The set is then settled; what went
// back and what stays are returned for the user.
FileSet::PutBack FileSet::putBackOldTargets(std::size_t replaced)
{
    PutBack putBack;
    for (std::size_t i = 0; i < replaced; ++i) {
        Staged &staged = m_staged[i];
        const bool ours = staged.replace && fileStamp(staged.target) == staged.placed &&
                          fileHash(staged.target) == staged.hash;
        if (staged.backup.isEmpty()) {
            if (ours) {
                removePath(staged.target);
                putBack.restored.append(staged.target);
            } else if (staged.replace && pathExists(staged.target)) {
                putBack.leftNew.append(QStringLiteral("  ") + QFileInfo(staged.target).fileName());
            }
            continue;
        }
        // Another program's file at the copy's name is not the earlier
        // page: it stays where it is, and the target keeps what it holds.
        if (!backupIsOwn(staged)) {
            if (pathExists(staged.backup))
                m_othersLeft.append(
                    othersFileLine(staged.backup, staged.target, true, targetHolds(staged)));
            staged.backup.clear();
            continue;
        }
        const bool free = staged.replace ? ours : !pathExists(staged.target);
        if (free && renamedTo(staged.backup, staged.target)) {
            staged.backup.clear();
            putBack.restored.append(staged.target);
            continue;
        }
        // Named only where it is: a settling elsewhere may have taken it.
        const QString kept = keptBeside(staged.backup, staged.target);
        if (pathExists(kept))
            putBack.kept.append(keptLine(kept, staged.target));
        staged.backup.clear();
    }
    QString ignored;
    writeJournal("done\n", ignored);
    dropBackups();
    return putBack;
}

QString FileSet::putBackNote() const
{
    QStringList restored;
    for (const QString &path : m_putBack.restored)
        restored.append(QStringLiteral("  ") + QFileInfo(path).fileName());
    return putBackThem(restored) + keptBesideThem(m_putBack.kept) +
           newPagesLeft(m_putBack.leftNew) + othersFilesLeft(m_othersLeft);
}

QString FileSet::finishedNote() const
{
    if (m_othersLeft.isEmpty())
        return QString();
    return QCoreApplication::translate("SafeWrite", "The export replaced its pages in %1.")
               .arg(QDir::toNativeSeparators(m_folder)) +
           othersFilesLeft(m_othersLeft);
}

// The copies aside go; a file another program put at a copy's name stays,
// named.
void FileSet::dropBackups()
{
    for (Staged &staged : m_staged) {
        if (staged.backup.isEmpty())
            continue;
        if (backupIsOwn(staged))
            removePath(staged.backup);
        else if (pathExists(staged.backup))
            m_othersLeft.append(
                othersFileLine(staged.backup, staged.target, true, targetHolds(staged)));
        staged.backup.clear();
    }
}

// The pages the set wrote and did not place go; a file another program
// put at such a name since stays, named.
void FileSet::dropUnplacedPages()
{
    for (Staged &staged : m_staged) {
        if (!staged.replace || staged.replacedAside || staged.stepped)
            continue;
        staged.replacedAside = true;
        const QString path = stagedName(m_stem, staged.number);
        if (stagedPageIsOwn(staged))
            removePath(path);
        else if (pathExists(path))
            m_othersLeft.append(othersFileLine(path, staged.target, false, targetHolds(staged)));
    }
}

} // namespace SafeWrite
