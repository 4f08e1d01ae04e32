#include "document/safewrite.h"

#include "platform/filelock.h"
#include "platform/processowner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

SafeWrite::FaultHook &faultHook()
{
    static SafeWrite::FaultHook hook;
    return hook;
}

SafeWrite::FaultHook &replaceFaultHook()
{
    static SafeWrite::FaultHook hook;
    return hook;
}

// Writes every byte; false with the system's reason otherwise. A write cut
// short (a file-size limit, a disk filling up) reports how much it wrote
// but no reason; only the next write of the rest fails with one. The file
// is unbuffered for that: QSaveFile's own buffer would keep a failure until
// the last flush, and commit() renames the short file over the target even
// after a failed flush. The flush is checked all the same.
bool writeAll(QFileDevice &file, const QByteArray &bytes, QString &error)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            error = file.errorString();
            return false;
        }
        done += written;
    }
    if (!file.flush()) {
        error = file.errorString();
        return false;
    }
    return true;
}

// Has the written bytes reach the disk; false with the system's reason (a
// disk that fills up or fails may say so only here). A file system that
// keeps no such promise (EINVAL) is taken as it is, as QSaveFile does.
bool syncToDisk(QFileDevice &file, QString &error)
{
    while (::fsync(file.handle()) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINVAL || errno == ENOTSUP)
            return true;
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

} // namespace

namespace SafeWrite {

bool canReplace(const QString &path, QString &error)
{
    const QFileInfo target(path);
    if (target.isDir()) {
        error = QCoreApplication::translate("SafeWrite", "Filename refers to a directory");
        return false;
    }
    // A rename replaces a read-only file as readily as any other, and the
    // administrator may write any file: a file whose owner took its own
    // right to write away is kept all the same.
    if (target.exists() &&
        (!target.isWritable() || !(target.permissions() & QFileDevice::WriteOwner))) {
        error =
            QCoreApplication::translate("SafeWrite", "Existing file %1 is not writable").arg(path);
        return false;
    }
    return true;
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString &error)
{
    return replaceFile(path, bytes, error, ReplaceCheck());
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString &error,
                 const ReplaceCheck &check)
{
    if (!canReplace(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    // Synced before the check below, so that only the rename follows it.
    if (!writeAll(file, bytes, error) || !syncToDisk(file, error)) {
        file.cancelWriting();
        return false;
    }
    if (faultHook()) {
        error = faultHook()(path);
        if (!error.isEmpty()) {
            file.cancelWriting();
            return false;
        }
    }
    if (check) {
        error = check();
        if (!error.isEmpty()) {
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace SafeWrite

// A set's journal, in the folder of its targets and named after what the
// set writes there (an export's base name), so that one set of those
// targets runs at a time. Its lines:
// - "velmora file set 2" and "owner" with the record of its process
//   (ProcessOwner), when the set begins: the journal is made whole with
//   them before it takes its name (earlier versions wrote no owner);
// - "skip" and a number, for each number whose hidden names held files
//   that were not the set's when it wrote its pages (they stay);
// - once every page is written, one per target: "replace" or "remove",
//   whether the target existed, the number of its hidden files, its name
//   and, for a page, the identity and the hash of the page that replaces
//   it;
// - "commit", once every old target has its backup (a copy, which a
//   program writing into the target cannot reach) and the pages, the
//   backups and the folder are on the disk: from here on the targets are
//   being replaced;
// - "abort" when a failed commit puts the old targets back, "done" once
//   every target is settled and only the set's own files are left.
// Anything else (a line cut short, a name outside the folder, lines out
// of order) makes the journal damaged: its set is settled by nothing but
// what the files themselves show.
namespace {

const char journalHeader[] = "velmora file set 2\n";
const QLatin1String setPrefix(".velmora-set-");
const QLatin1String journalSuffix(".journal");
const QLatin1String backupSuffix(".old");
// A journal being made beside its name, before it takes it; the claim of
// the process that settles a set; a claim of an ended process on its way
// out.
const QLatin1String claimSuffix(".claim");
const QLatin1String settleSuffix(".settle");
const QLatin1String brokenSuffix(".broken");
// How long a file the program makes whole at once may be seen without its
// content: a writer that has not got so far within this time has ended.
constexpr qint64 youngMilliseconds = 5000;

QString stagedName(const QString &stem, int number)
{
    return stem + QLatin1Char('-') + QString::number(number);
}

QString backupName(const QString &stem, int number)
{
    return stagedName(stem, number) + backupSuffix;
}

bool pathExists(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Copies the bytes of the plain file `from` to `to`, a name that must be
// new: a file already there is someone's (a page an earlier settling kept
// there) and is never replaced or removed. Only the bytes are copied: a
// file system that keeps no modes (FAT through FUSE) refuses to set them
// after, so the copy is made with the page's permissions instead.
// The system's reason in `error` otherwise, `readFailed` set when it was
// `from` that failed, and no copy left.
bool copiedToNewFile(const QString &from, const QString &to, QString &error, bool &readFailed)
{
    readFailed = false;
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        readFailed = true;
        return false;
    }
    // Made with the page's permissions, so that a page put back keeps them.
    struct stat status;
    const mode_t mode = ::fstat(in, &status) == 0 ? (status.st_mode & 0777) : 0600;
    const QByteArray name = QFile::encodeName(to);
    const int out = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (out < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(in);
        return false;
    }
    int failure = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failure = got < 0 ? errno : 0;
            readFailed = got < 0;
            break;
        }
        for (ssize_t done = 0; done < got && !failure;) {
            const ssize_t written = ::write(out, buffer + done, std::size_t(got - done));
            if (written < 0 && errno == EINTR)
                continue;
            // A write cut short tells its reason only when the rest is tried.
            if (written < 0)
                failure = errno;
            else
                done += written;
        }
        if (failure)
            break;
    }
    ::close(in);
    if (::close(out) != 0 && !failure)
        failure = errno;
    if (!failure)
        return true;
    error = QString::fromLocal8Bit(std::strerror(failure));
    ::unlink(name.constData());
    return false;
}

bool renamedTo(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removePath(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray bytesHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// The hash of the plain file at `path`; empty for a folder, a link, a
// device or nothing.
QByteArray fileHash(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    struct stat status;
    QByteArray hash;
    QFile file;
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
        file.open(fd, QIODevice::ReadOnly)) {
        QCryptographicHash reading(QCryptographicHash::Sha1);
        if (reading.addData(&file))
            hash = reading.result().toHex();
        file.close();
    }
    ::close(fd);
    return hash;
}

// Whether two plain files hold the same bytes.
bool sameBytes(const QString &first, const QString &second)
{
    const QByteArray hash = fileHash(first);
    return !hash.isEmpty() && hash == fileHash(second);
}

// Makes every file written in `folder`, and its names, durable: one flush
// of the folder's file system, where a flush of each file waits for the
// disk once per file (a fifth of a second more for fifty pages on a
// virtual disk).
bool fileSystemSynced(const QString &folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::syncfs(fd) == 0;
    ::close(fd);
    return done;
}

// The name a set's files start with in `folder`, for the targets named by
// `name`: one set of them at a time, whatever the case of the name.
QString setStem(const QString &folder, const QString &name)
{
    const QByteArray key =
        QCryptographicHash::hash(name.toCaseFolded().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return folder + QLatin1Char('/') + setPrefix + QLatin1String(key);
}

// Moves an old target's backup out of hiding, beside its target: the
// target's name with ".old" before its extension, the first such name that
// is free. The backup's path when it cannot move.
QString keptBeside(const QString &backup, const QString &target)
{
    const QFileInfo page(target);
    const QString suffix = page.suffix().isEmpty() ? QString() : QLatin1Char('.') + page.suffix();
    const QString base = page.absolutePath() + QLatin1Char('/') + page.completeBaseName();
    const QByteArray from = QFile::encodeName(backup);
    for (int k = 1; k < 100; ++k) {
        const QString kept = base + backupSuffix +
                             (k > 1 ? QLatin1Char('-') + QString::number(k) : QString()) + suffix;
        const QByteArray to = QFile::encodeName(kept);
        // A new name only: a file there is someone's.
        if (::link(from.constData(), to.constData()) == 0) {
            ::unlink(from.constData());
            return kept;
        }
        if (errno == EEXIST)
            continue;
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) ==
            0)
            return kept;
        if (errno == EEXIST)
            continue;
        if ((errno == EINVAL || errno == ENOSYS) && !pathExists(kept) && renamedTo(backup, kept))
            return kept;
        break;
    }
    return backup;
}

// One line of a message listing kept backups.
QString keptLine(const QString &kept, const QString &target)
{
    const QString name = QFileInfo(kept).fileName();
    if (target.isEmpty())
        return QCoreApplication::translate("SafeWrite",
                                           "  %1 (of a page whose name the record lost)")
            .arg(name);
    return QCoreApplication::translate("SafeWrite", "  %1 (the earlier %2)")
        .arg(name, QFileInfo(target).fileName());
}

// The end of a message that tells where the old pages that could not go
// back are kept; nothing when every page went back.
QString keptBesideThem(const QStringList &keptLines)
{
    if (keptLines.isEmpty())
        return QString();
    return QLatin1Char('\n') +
           QCoreApplication::translate("SafeWrite",
                                       "The earlier pages that could not be put back are kept "
                                       "beside them:\n%1")
               .arg(keptLines.join(QLatin1Char('\n')));
}

// One line of a journal's target list.
struct JournalTarget
{
    bool replace = true;
    bool hadOld = false;
    int number = 0;
    QString target;
    QByteArray page; // the identity of the page that replaces it
    QByteArray hash; // and the hash of its bytes
};

struct Journal
{
    bool damaged = false;
    bool committed = false;
    bool aborted = false;
    bool done = false;
    QList<JournalTarget> targets; // every well-formed line, even of a damaged journal
    QSet<int> skipped;            // numbers whose names held another's files
};

// The record of the process a journal (or a claim) names as its owner;
// empty for one written without it, as earlier versions did.
QByteArray ownerOf(const QByteArray &text)
{
    const qsizetype start = qsizetype(sizeof journalHeader) - 1;
    if (!text.startsWith(journalHeader) || !QByteArrayView(text).sliced(start).startsWith("owner "))
        return QByteArray();
    const qsizetype end = text.indexOf('\n', start);
    return end < 0 ? QByteArray() : text.mid(start + 6, end - start - 6);
}

QByteArray ownedHeader()
{
    return journalHeader + QByteArray("owner ") + ProcessOwner::thisProcess() + '\n';
}

QByteArray readAllFrom(int fd)
{
    QByteArray text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    return text;
}

// A name of the journal's folder, never one outside it.
bool ownName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
           !name.contains(QChar(QChar::Null)) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

std::optional<JournalTarget> targetLine(const QByteArray &line, const QString &folder)
{
    const QList<QByteArray> fields = line.split(' ');
    const bool replace = fields.first() == "replace";
    if (!(replace ? fields.size() == 6 : fields.first() == "remove" && fields.size() == 4))
        return std::nullopt;
    if (fields[1] != "0" && fields[1] != "1")
        return std::nullopt;
    bool isNumber = false;
    const int number = fields[2].toInt(&isNumber);
    // A set names files of its own folder only.
    const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(fields[3]));
    if (!isNumber || number < 0 || !ownName(name))
        return std::nullopt;
    JournalTarget target{replace,      fields[1] == "1", number, QDir(folder).filePath(name),
                         QByteArray(), QByteArray()};
    if (replace) {
        target.page = fields[4];
        target.hash = fields[5];
        if (target.page.isEmpty() || target.hash.size() != 40)
            return std::nullopt;
    }
    return target;
}

std::optional<int> skipLine(const QByteArray &line)
{
    if (!line.startsWith("skip "))
        return std::nullopt;
    bool isNumber = false;
    const int number = line.mid(5).toInt(&isNumber);
    if (!isNumber || number < 0)
        return std::nullopt;
    return number;
}

Journal readJournal(const QByteArray &text, const QString &folder)
{
    Journal journal;
    // A journal just made is empty: its set wrote nothing yet.
    if (text.isEmpty())
        return journal;
    if (!text.startsWith(journalHeader) || !text.endsWith('\n')) {
        journal.damaged = true;
        // What can still be read names the pages of kept backups.
        if (!text.startsWith(journalHeader))
            return journal;
    }
    const qsizetype end = text.endsWith('\n') ? text.size() - 1 : text.lastIndexOf('\n');
    const qsizetype start = qsizetype(sizeof journalHeader) - 1;
    const QList<QByteArray> lines =
        end > start ? text.mid(start, end - start).split('\n') : QList<QByteArray>();
    QSet<int> numbers;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        if (i == 0 && line.startsWith("owner ")) {
            continue;
        } else if (line == "commit" && !journal.committed) {
            journal.committed = true;
        } else if (line == "abort" && journal.committed && !journal.aborted && !journal.done) {
            journal.aborted = true;
        } else if (line == "done" && journal.committed && !journal.done) {
            journal.done = true;
        } else if (const std::optional<int> number = skipLine(line); number && !journal.committed) {
            journal.skipped.insert(*number);
        } else if (const std::optional<JournalTarget> target = targetLine(line, folder);
                   target && !journal.committed && !numbers.contains(target->number)) {
            numbers.insert(target->number);
            journal.targets.append(*target);
        } else {
            journal.damaged = true;
        }
    }
    return journal;
}

// Whether `target` holds the page the set wrote for it.
bool holdsSetsPage(const JournalTarget &entry)
{
    return SafeWrite::fileIdentity(entry.target) == entry.page &&
           fileHash(entry.target) == entry.hash;
}

// Whether `target` is still what the set found there before it began: the
// bytes its backup keeps, or no file when it had none. Another program may
// have written the name since the set was cut short; what it wrote is the
// user's and is never replaced or removed.
bool unchangedSinceSet(const JournalTarget &entry, const QString &backup)
{
    if (!entry.hadOld)
        return !pathExists(entry.target);
    return sameBytes(entry.target, backup);
}

// Replaces what the set had not replaced yet, and leaves a target another
// program wrote since; false when a target refuses.
bool rollForward(const QString &stem, const QList<JournalTarget> &targets)
{
    for (const JournalTarget &entry : targets) {
        const QString staged = stagedName(stem, entry.number);
        const QString backup = backupName(stem, entry.number);
        if (entry.replace && pathExists(staged) && unchangedSinceSet(entry, backup) &&
            !renamedTo(staged, entry.target))
            return false;
        if (!entry.replace && entry.hadOld && pathExists(entry.target) &&
            unchangedSinceSet(entry, backup) &&
            ::unlink(QFile::encodeName(entry.target).constData()) != 0)
            return false;
    }
    return true;
}

// Puts every target back as it was before the set: a target replaced
// already gets its backup again, or goes when it is new; a removed one
// comes back. A target whose hidden page is still there was never
// touched; one that no longer holds the set's page was written by another
// program since, and is the user's to keep. A backup that does not go back
// is kept by the clean-up that follows.
void rollBack(const QString &stem, const QList<JournalTarget> &targets)
{
    for (const JournalTarget &entry : targets) {
        const QString backup = backupName(stem, entry.number);
        if (entry.replace) {
            if (pathExists(stagedName(stem, entry.number)))
                continue;
            const bool gone = !pathExists(entry.target);
            if (!gone && !holdsSetsPage(entry))
                continue;
            if (!entry.hadOld)
                removePath(entry.target);
            else if (pathExists(backup))
                renamedTo(backup, entry.target);
        } else if (entry.hadOld && !pathExists(entry.target) && pathExists(backup)) {
            renamedTo(backup, entry.target);
        }
    }
}

// Settles the set of one journal, which this process holds locked, and
// removes the set's files, the journal last. A backup is removed only when
// its old target is meant to go (a set finished) or its bytes stand at the
// target; any other is the only copy of an old page, and is kept beside
// it. The message for the user when one is kept, or when the set can't be
// settled now.
QString cannotSettleNow(const QString &folder, int error)
{
    return QCoreApplication::translate("SafeWrite",
                                       "An earlier export into %1 ended before its pages were "
                                       "settled, and they can't be settled now: %2.")
        .arg(folder, systemReason(error));
}

QString recoverJournal(const QString &journalPath, int fd)
{
    const QByteArray text = readAllFrom(fd);
    const QString stem = journalPath.chopped(journalSuffix.size());
    const QString folder = QFileInfo(journalPath).absolutePath();
    // In a folder that takes no change the set waits, as it is, for one
    // that does.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return cannotSettleNow(folder, errno);
    const Journal journal = readJournal(text, folder);
    bool finished = false;
    if (!journal.damaged && journal.committed) {
        if (journal.done) {
            finished = !journal.aborted;
        } else if (!journal.aborted && rollForward(stem, journal.targets)) {
            finished = true;
        } else {
            ::lseek(fd, 0, SEEK_END);
            const char abort[] = "abort\n";
            if (!journal.aborted && ::write(fd, abort, sizeof abort - 1) < 0)
                return cannotSettleNow(folder, errno);
            rollBack(stem, journal.targets);
        }
    }
    const QString stemName = QFileInfo(stem).fileName();
    const QDir dir(folder);
    const QStringList own =
        dir.entryList({stemName + QStringLiteral("-*")}, QDir::Files | QDir::Hidden | QDir::System);
    // The number a file of the set is named with; -1 for a name no set
    // gives.
    const auto numberOf = [&](const QString &name) {
        const QString staged =
            name.endsWith(backupSuffix) ? name.chopped(backupSuffix.size()) : name;
        bool isNumber = false;
        const int number = QStringView(staged).mid(stemName.size() + 1).toInt(&isNumber);
        return isNumber && number >= 0 ? number : -1;
    };
    // Files the set found at its names, and names it did not give, are
    // someone else's (a page an earlier settling kept there): left alone.
    const auto setsOwn = [&](const QString &name) {
        const int number = numberOf(name);
        return number >= 0 && !journal.skipped.contains(number);
    };
    // A target whose page is still hidden was never replaced by the set:
    // whatever stands there now, its backup is not the only copy of it.
    QSet<QString> unreplaced;
    for (const QString &name : own) {
        if (!name.endsWith(backupSuffix) && setsOwn(name))
            unreplaced.insert(name);
    }
    QStringList kept;
    for (const QString &name : own) {
        if (!setsOwn(name))
            continue;
        const QString path = dir.filePath(name);
        if (!name.endsWith(backupSuffix)) {
            removePath(path);
            continue;
        }
        const QString staged = name.chopped(backupSuffix.size());
        const int number = numberOf(name);
        const JournalTarget *entry = nullptr;
        for (const JournalTarget &target : journal.targets) {
            if (target.number == number)
                entry = &target;
        }
        // A set makes backups only once its journal lists their pages, all
        // before "commit": one that such a journal does not list is not
        // the set's.
        if (!entry && journal.committed && !journal.damaged)
            continue;
        if (finished || unreplaced.contains(staged) || (entry && sameBytes(path, entry->target))) {
            removePath(path);
            continue;
        }
        const QString target = entry ? entry->target : QString();
        const QString keptPath =
            entry ? keptBeside(path, target)
                  : keptBeside(path, folder + QLatin1Char('/') + stemName.mid(1) +
                                         QLatin1Char('-') + QString::number(number));
        kept.append(keptLine(keptPath, target));
    }
    removePath(journalPath);
    QString message;
    if (journal.damaged)
        message = QCoreApplication::translate("SafeWrite",
                                              "An earlier export into %1 ended before its pages "
                                              "were settled, and the record it kept of them is "
                                              "damaged: its pages are left as they stand.")
                      .arg(folder);
    else if (!kept.isEmpty())
        message = QCoreApplication::translate("SafeWrite",
                                              "An earlier export into %1 ended before its pages "
                                              "were settled.")
                      .arg(folder);
    return message + keptBesideThem(kept);
}

// Whether the file open as `fd` was changed last a moment ago.
bool youngFile(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 age = (qint64(now.tv_sec) - qint64(status.st_mtim.tv_sec)) * 1000 +
                       (qint64(now.tv_nsec) - qint64(status.st_mtim.tv_nsec)) / 1000000;
    return age < youngMilliseconds;
}

bool sameFile(int fd, const QString &path)
{
    struct stat open;
    struct stat named;
    return ::fstat(fd, &open) == 0 && ::lstat(QFile::encodeName(path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

enum class SetState
{
    Ended,
    Running,
    Elsewhere,  // of a process this one can't judge: left alone, with a message
    Gone,       // its journal went meanwhile
    Unopenable, // its journal can't be read
};

struct Settling
{
    SetState state = SetState::Running;
    QString message; // for the user: what was kept, or why the set is left alone
    bool settled = false;
};

// Why a set that another process may still write is left alone.
QString leftAloneMessage(const QString &folder, const QByteArray &owner, ProcessOwner::State state)
{
    if (state == ProcessOwner::State::OtherMachine)
        return QCoreApplication::translate("SafeWrite",
                                           "An export on the computer %2 is writing pages into "
                                           "%1, or ended there before it settled them: its files "
                                           "are left as they are.")
            .arg(folder, ProcessOwner::machineOf(owner));
    return QCoreApplication::translate("SafeWrite",
                                       "An export that this one can't see (of another sandbox or "
                                       "program version) is writing pages into %1, or ended "
                                       "there before it settled them: its files are left as they "
                                       "are.")
        .arg(folder);
}

// Whether the set whose journal (or claim) is open as `fd` and holds `text`
// has a process at work still: the owner it names, where it names one (a
// lock says nothing where the file takes none and each user, session or
// sandbox keeps its locks in a folder of its own); else the lock on it, as
// earlier versions kept it. `lock` is taken on the file.
Settling judged(int fd, const QByteArray &text, FileLock::Lock &lock, const QString &folder)
{
    const FileLock::Lock::State locked = lock.take(fd);
    if (locked == FileLock::Lock::State::Busy)
        return {SetState::Running, QString(), false};
    const QByteArray owner = ownerOf(text);
    if (owner.isEmpty()) {
        // Being made, on a file system that can't make it whole at once
        // (where it takes locks, its maker locks it first).
        if (text.isEmpty() && !lock.heldOnTheFile() && youngFile(fd))
            return {SetState::Running, QString(), false};
        return {locked == FileLock::Lock::State::Held ? SetState::Ended : SetState::Running,
                QString(), false};
    }
    const ProcessOwner::State state = ProcessOwner::stateOf(owner);
    switch (state) {
    case ProcessOwner::State::Running:
        return {SetState::Running, QString(), false};
    case ProcessOwner::State::Ended:
        return {SetState::Ended, QString(), false};
    case ProcessOwner::State::Unseen:
        // The lock on the file itself holds across every process space.
        if (lock.heldOnTheFile())
            return {SetState::Ended, QString(), false};
        break;
    case ProcessOwner::State::OtherMachine:
    case ProcessOwner::State::Unreadable:
        break;
    }
    return {SetState::Elsewhere, leftAloneMessage(folder, owner, state), false};
}

// Makes `path` a new file holding `text`, written at once; -1 with errno
// when the name is taken or can't be made.
int newFileWith(const QString &path, const QByteArray &text)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::write(fd, text.constData(), text.size()) != text.size()) {
        const int error = errno ? errno : ENOSPC;
        ::close(fd);
        removePath(path);
        errno = error;
        return -1;
    }
    return fd;
}

QByteArray fileText(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QByteArray();
    const QByteArray text = readAllFrom(fd);
    ::close(fd);
    return text;
}

// Whether the claim file at `path` is one of an ended process: its owner
// has ended, or it names none and was not just made (its maker may not have
// written its owner yet). `text` receives what it holds. False when it
// can't be read.
bool claimOfEndedOwner(const QString &path, QByteArray &text)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    text = readAllFrom(fd);
    const QByteArray owner = ownerOf(text);
    const bool ended = owner.isEmpty()
                           ? !youngFile(fd)
                           : ProcessOwner::stateOf(owner) == ProcessOwner::State::Ended;
    ::close(fd);
    return ended;
}

// Takes the claim at `path`, which held `judged` (the claim of an ended
// process), away from its name. Two processes may both find it ended: the
// one that moves it away holds what it judged; a claim that came in
// meanwhile goes back under its name.
void breakClaim(const QString &path, const QByteArray &judged, const QString &stem)
{
    QByteArray aside = QFile::encodeName(stem + QStringLiteral(".XXXXXX") + brokenSuffix);
    const int fd = ::mkstemps(aside.data(), int(brokenSuffix.size()));
    if (fd < 0)
        return;
    ::close(fd);
    const QByteArray name = QFile::encodeName(path);
    if (::rename(name.constData(), aside.constData()) != 0) {
        ::unlink(aside.constData());
        return;
    }
    if (fileText(QFile::decodeName(aside)) == judged) {
        ::unlink(aside.constData());
        return;
    }
    // Kept under the aside name if even that fails; its owner's end removes it.
    ::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE);
}

// Held while this process settles the set of `stem`, so that no other
// process settles it too: a file named after the set, made new, that
// names its owner. One of an ended process is taken away.
class SettleClaim
{
public:
    explicit SettleClaim(const QString &stem) : m_path(stem + settleSuffix)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            m_fd = newFileWith(m_path, ownedHeader());
            if (m_fd < 0 && errno != EEXIST)
                failure = errno;
            if (m_fd >= 0 || errno != EEXIST)
                return;
            QByteArray text;
            if (!claimOfEndedOwner(m_path, text)) {
                if (!pathExists(m_path))
                    continue;
                return;
            }
            breakClaim(m_path, text, stem);
        }
    }
    ~SettleClaim()
    {
        if (m_fd < 0)
            return;
        if (sameFile(m_fd, m_path))
            removePath(m_path);
        ::close(m_fd);
    }
    SettleClaim(const SettleClaim &) = delete;
    SettleClaim &operator=(const SettleClaim &) = delete;

    bool held() const { return m_fd >= 0; }
    int failure = 0; // why the claim could not be made, where another process holds none

private:
    QString m_path;
    int m_fd = -1;
};

// Settles the set of the journal at `journalPath` if its process has
// ended; leaves it alone otherwise.
Settling settleIfEnded(const QString &journalPath)
{
    const QByteArray path = QFile::encodeName(journalPath);
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? SetState::Gone : SetState::Unopenable, systemReason(errno),
                false};
    const QString folder = QFileInfo(journalPath).absolutePath();
    FileLock::Lock lock;
    Settling settling = judged(fd, readAllFrom(fd), lock, folder);
    struct stat status;
    if (settling.state == SetState::Ended && (::fstat(fd, &status) != 0 || status.st_nlink == 0))
        settling.state = SetState::Gone;
    if (settling.state == SetState::Ended) {
        const SettleClaim claim(journalPath.chopped(journalSuffix.size()));
        if (claim.failure) {
            settling.message = cannotSettleNow(folder, claim.failure);
        } else if (!claim.held()) {
            settling.state = SetState::Running; // another process settles it now
        } else if (!sameFile(fd, journalPath)) {
            settling.state = SetState::Gone; // settled meanwhile
        } else {
            settling.message = recoverJournal(journalPath, fd);
            settling.settled = !pathExists(journalPath);
        }
    }
    lock.release();
    ::close(fd);
    return settling;
}

// Removes the claims of ended processes that no set uses any more: a
// journal that never took its name, a settling's claim left after its
// set was settled, a claim taken away.
void removeEndedClaims(const QString &folder)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({setPrefix + QStringLiteral("*") + claimSuffix,
                                             setPrefix + QStringLiteral("*") + settleSuffix,
                                             setPrefix + QStringLiteral("*") + brokenSuffix},
                                            QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        QByteArray text;
        if (!claimOfEndedOwner(path, text))
            continue;
        // Each of the other names is one process's own.
        if (name.endsWith(settleSuffix))
            breakClaim(path, text, path.chopped(settleSuffix.size()));
        else
            removePath(path);
    }
}

} // namespace

namespace SafeWrite {

QByteArray fileIdentity(const QString &path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QByteArray();
    return QByteArray::number(quint64(status.st_dev), 16) + ':' +
           QByteArray::number(quint64(status.st_ino), 16) + ':' +
           QByteArray::number(qint64(status.st_size)) + ':' +
           QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(status.st_mtim.tv_nsec));
}

FileSet::FileSet() = default;

// A set not committed takes its hidden files with it, the journal last.
FileSet::~FileSet()
{
    if (m_journal < 0)
        return;
    for (const Staged &staged : m_staged) {
        if (staged.replace)
            removePath(stagedName(m_stem, staged.number));
    }
    dropBackups();
    closeJournal();
}

QStringList FileSet::recover(const QString &folder)
{
    QStringList messages;
    const QDir dir(folder);
    const QStringList journals = dir.entryList({setPrefix + QStringLiteral("*") + journalSuffix},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : journals) {
        const Settling settling = settleIfEnded(dir.filePath(name));
        if ((settling.state == SetState::Ended || settling.state == SetState::Elsewhere) &&
            !settling.message.isEmpty())
            messages.append(settling.message);
    }
    removeEndedClaims(folder);
    return messages;
}

bool FileSet::begin(const QString &folder, const QString &name, QString &error,
                    int waitMilliseconds)
{
    Q_ASSERT(m_journal < 0);
    m_notices = recover(folder);
    const QString stem = setStem(folder, name);
    // Told once, as the reason the export fails.
    const auto refused = [&](const QString &message) {
        m_notices.removeAll(message);
        error = message.endsWith(QLatin1Char('.')) ? message.chopped(1) : message;
        return false;
    };
    QElapsedTimer waited;
    waited.start();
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
        case SetState::Unopenable:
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
        if (waited.elapsed() >= waitMilliseconds) {
            error = QCoreApplication::translate(
                "SafeWrite", "another export is writing files of this name in the folder");
            return false;
        }
        QThread::msleep(20);
    }
}

// The journal is made whole (its header and its owner) and locked under a
// name of its own, then given the set's name: no process ever finds it
// without its owner. Where the file system makes no second name for a
// file (FAT), the name is made new and the journal written at once. The
// open journal; -1 with `error` empty when another set has the name.
int FileSet::claimJournal(const QString &stem, FileLock::Lock &lock, QString &error)
{
    const QByteArray journal = QFile::encodeName(stem + journalSuffix);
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
    // Unbuffered, as in replaceFile: a buffered tail that reaches the disk
    // only part way fails at the flush without any reason.
    QFile file(stagedPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return false;
    }
    const bool written =
        writeAll(file, bytes, error) && (!faultHook() || (error = faultHook()(path)).isEmpty());
    // The page starts on its way to the disk while the next is drawn;
    // commit() waits for it.
    if (written)
        ::sync_file_range(file.handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!written) {
        file.close();
        removePath(stagedPath);
        return false;
    }
    // The page takes the rights of the file it replaces, or those of a new
    // file.
    file.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
    file.close();
    m_staged.push_back({path, number, true, QString(), bytesHash(bytes)});
    return true;
}

void FileSet::remove(const QString &path)
{
    m_staged.push_back({path, nextFreeNumber(), false, QString(), QByteArray()});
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
        return false;
    // From the journal's "commit" on, a process ended in the middle leaves
    // a set that recover() finishes.
    if (!writeJournal("commit\n", error) || ::fdatasync(m_journal) != 0) {
        if (error.isEmpty())
            error = systemReason(errno);
        failedPath = m_staged.front().target;
        dropBackups();
        return false;
    }
    for (std::size_t i = 0; i < m_staged.size(); ++i) {
        const Staged &staged = m_staged[i];
        error = replaceFaultHook() ? replaceFaultHook()(staged.target) : QString();
        if (error.isEmpty()) {
            const QByteArray target = QFile::encodeName(staged.target);
            bool stepped = true;
            if (staged.replace)
                stepped = renamedTo(stagedName(m_stem, staged.number), staged.target);
            else if (!staged.backup.isEmpty())
                stepped = ::unlink(target.constData()) == 0;
            if (!stepped)
                error = systemReason(errno);
        }
        if (!error.isEmpty()) {
            failedPath = staged.target;
            QString ignored;
            writeJournal("abort\n", ignored);
            const QStringList kept = putBackOldTargets(i);
            error += keptBesideThem(kept);
            return false;
        }
    }
    QString ignored;
    writeJournal("done\n", ignored);
    dropBackups();
    m_staged.clear();
    closeJournal();
    return true;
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
            journal += ' ' + fileIdentity(stagedName(m_stem, staged.number)) + ' ' + staged.hash;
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
        // A copy, not a second name: a program that writes into the target
        // must not write into its backup too.
        const QString backup = backupName(m_stem, staged.number);
        bool readFailed = false;
        if (!copiedToNewFile(staged.target, backup, error, readFailed)) {
            // Where the folder failed (a full disk) rather than the page, the
            // message names the set's first page, which the export was to
            // write, not an old page it may only remove.
            failedPath = readFailed ? staged.target : m_staged.front().target;
            dropBackups();
            return false;
        }
        staged.backup = backup;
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

// The first `replaced` targets get their old files back, or go when they
// are new; the rest were never touched. A target that no longer holds the
// set's page (a folder or another program's file took its place) and a
// backup that does not go back keep the old file beside the target: its
// only copy. The set is then settled; the kept files are returned as lines
// for the user.
QStringList FileSet::putBackOldTargets(std::size_t replaced)
{
    QStringList kept;
    for (std::size_t i = 0; i < replaced; ++i) {
        Staged &staged = m_staged[i];
        const bool ours = staged.replace && fileHash(staged.target) == staged.hash;
        if (staged.backup.isEmpty()) {
            if (ours)
                removePath(staged.target);
            continue;
        }
        const bool free = staged.replace ? ours : !pathExists(staged.target);
        if (free && renamedTo(staged.backup, staged.target)) {
            staged.backup.clear();
            continue;
        }
        kept.append(keptLine(keptBeside(staged.backup, staged.target), staged.target));
        staged.backup.clear();
    }
    QString ignored;
    writeJournal("done\n", ignored);
    dropBackups();
    return kept;
}

void FileSet::dropBackups()
{
    for (Staged &staged : m_staged) {
        if (!staged.backup.isEmpty())
            removePath(staged.backup);
        staged.backup.clear();
    }
}

StreamedFile::StreamedFile(const QString &path) : m_path(path) {}

StreamedFile::~StreamedFile()
{
    if (m_file)
        m_file->cancelWriting();
}

bool StreamedFile::open(QString &error)
{
    if (!canReplace(m_path, error)) {
        m_failure = error;
        return false;
    }
    m_file = std::make_unique<QSaveFile>(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = m_file->errorString();
        m_failure = error;
        return false;
    }
    m_buffer.reserve(bufferSize + bufferSize / 4);
    return true;
}

bool StreamedFile::append(QStringView text, QString &error)
{
    if (!m_failure.isEmpty() || !m_file) {
        error = m_failure.isEmpty() ? QStringLiteral("not open") : m_failure;
        return false;
    }
    m_buffer += text.toUtf8();
    return m_buffer.size() < bufferSize || flushBuffer(error);
}

bool StreamedFile::flushBuffer(QString &error)
{
    if (!writeAll(*m_file, m_buffer, error)) {
        m_failure = error;
        return false;
    }
    m_buffer.clear();
    return true;
}

bool StreamedFile::commit(QString &error)
{
    if (!m_failure.isEmpty() || !m_file) {
        error = m_failure.isEmpty() ? QStringLiteral("not open") : m_failure;
        return false;
    }
    if (!flushBuffer(error))
        return false;
    if (faultHook()) {
        error = faultHook()(m_path);
        if (!error.isEmpty()) {
            m_failure = error;
            return false;
        }
    }
    const bool committed = m_file->commit();
    if (!committed)
        error = m_file->errorString();
    m_file.reset();
    return committed;
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void setReplaceFaultHook(FaultHook hook)
{
    replaceFaultHook() = std::move(hook);
}

} // namespace SafeWrite
