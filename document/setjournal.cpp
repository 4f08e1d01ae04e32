#include "document/setjournal.h"

#include "document/safewrite.h"
#include "platform/processowner.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

// A set's journal, in the folder of its targets and named after what the
// set writes there (an export's base name), so that one set of those
// targets runs at a time. Its lines:
// - "velmora file set 2" and "owner" with the record of its process
//   (ProcessOwner), when the set begins: the journal is made whole with
//   them before it takes its name (earlier versions wrote no owner);
// - "skip" and a number, for each number whose hidden names held files
//   that were not the set's when it wrote its pages (they stay);
// - for each hidden file the set makes (a page, "3", or an old target's
//   copy, "3.old"): "making" and its name just before it is made, "made",
//   its name and its device and inode once it is, "holds", its name and
//   the hash of its bytes once they are all written (earlier versions
//   gave a copy of an old target its stamp instead, as fileStamp gives
//   it). A file at one of the set's hidden names that these lines do not
//   describe was put there by someone else after the set began (an old
//   page an earlier settling kept, put back by a user or a sync tool) and
//   is never removed. Once a file holds its bytes, they alone tell it:
//   a disk mounted again (FAT, NFS, FUSE, a disk plugged in again) gives
//   its files other devices and inodes;
// - once every page is written, one per target: "replace" or "remove",
//   whether the target existed, the number of its hidden files, its name
//   and, for a page, the stamp and the hash of the page that replaces it;
// - "commit", once every old target has its backup (a copy, which a
//   program writing into the target cannot reach) and the pages, the
//   backups and the folder are on the disk: from here on the targets are
//   being replaced;
// - "placed", a page's number and its stamp, as each page takes its
//   target's name (earlier versions wrote none): a file changed since has
//   a later change time, which no copy can set back;
// - "abort" when a failed commit puts the old targets back, "done" once
//   every target is settled and only the set's own files are left.
// Anything else (a line cut short, a name outside the folder, lines out
// of order) makes the journal damaged: its set is settled by nothing but
// what the files themselves show, and every copy of an earlier page stays.
// A journal that lost whole lines at its end reads as whole: a copy is
// removed only where its page still holds the copy's bytes.
namespace {

const char journalHeader[] = "velmora file set 2\n";

} // namespace

namespace SafeWrite {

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
bool copiedToNewFile(const QString &from, const QString &to, QString &error, bool &readFailed,
                     const std::function<bool(int fd)> &made, QCryptographicHash *hash)
{
    readFailed = false;
    const int in = openPlainFile(from);
    if (in < 0) {
        error = errno == EINVAL ? notPlainFileReason() : systemReason(errno);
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
    int failure = made && !made(out) ? (errno ? errno : EIO) : 0;
    char buffer[64 * 1024];
    while (!failure) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            failure = got < 0 ? errno : 0;
            readFailed = got < 0;
            break;
        }
        if (hash)
            hash->addData(QByteArrayView(buffer, got));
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

// Looked at before it is opened, as the set's own files are: opening a
// device may be an act of its own (a tape rewinds, a modem dials).
// Anything but a plain file put there between the look and the open is
// closed again unread.
int openPlainFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return -1;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool specialFileAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
           !S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode);
}

QString notPlainFileReason()
{
    return QCoreApplication::translate("SafeWrite",
                                       "Filename refers to a pipe, a socket or a device, which "
                                       "an export leaves as it is");
}

QByteArray bytesHash(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
}

// The hash of the plain file at `path`; empty for a folder, a link, a
// device or nothing.
QByteArray fileHash(const QString &path)
{
    const int fd = openPlainFile(path);
    if (fd < 0)
        return QByteArray();
    QByteArray hash;
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly)) {
        QCryptographicHash reading(QCryptographicHash::Sha1);
        if (reading.addData(&file))
            hash = reading.result().toHex();
        file.close();
    }
    ::close(fd);
    return hash;
}

QByteArray inodeOf(int fd)
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return QByteArray();
    return QByteArray::number(quint64(status.st_dev), 16) + ':' +
           QByteArray::number(quint64(status.st_ino), 16);
}

namespace {

QByteArray inodeAt(const QString &path)
{
    const int fd = openPlainFile(path);
    if (fd < 0)
        return QByteArray();
    const QByteArray inode = inodeOf(fd);
    ::close(fd);
    return inode;
}

// Whether two plain files hold the same bytes.
bool sameBytes(const QString &first, const QString &second)
{
    const QByteArray hash = fileHash(first);
    return !hash.isEmpty() && hash == fileHash(second);
}

} // namespace

// Makes every file written in `folder`, and its names, durable: one flush
// of the folder's file system, where a flush of each file waits for the
// disk once per file (a fifth of a second more for fifty pages on a
// virtual disk).
bool fileSystemSynced(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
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
    return keptUnder(backup, base + backupSuffix, suffix);
}

QString keptUnder(const QString &path, const QString &base, const QString &suffix)
{
    const QByteArray from = QFile::encodeName(path);
    for (int k = 1; k < 100; ++k) {
        const QString kept =
            base + (k > 1 ? QLatin1Char('-') + QString::number(k) : QString()) + suffix;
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
        if ((errno == EINVAL || errno == ENOSYS) && !pathExists(kept) && renamedTo(path, kept))
            return kept;
        break;
    }
    return path;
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

namespace {

// The end of a message: a line of `text`, whose %1 takes `lines`, one per
// line; nothing where there are none.
QString linesAfter(const QString &text, const QStringList &lines)
{
    return lines.isEmpty() ? QString()
                           : QLatin1Char('\n') + text.arg(lines.join(QLatin1Char('\n')));
}

// The hidden files a set began but never wrote whole, which the disk
// numbers otherwise since: nothing tells them from files someone else put
// at their names, and they stay.
QString leftUnsure(const QStringList &names)
{
    return linesAfter(QCoreApplication::translate(
                          "SafeWrite", "These files it had begun, which the disk has "
                                       "numbered anew since, are left as they stand:\n%1"),
                      names);
}

// The pages a set had made new and placed that can't be told from a copy
// another program made of them since (the record of the placing missing,
// or the copy made within the same tick of the disk's clock): they stay.
QString newPagesUnsure(const QStringList &pageLines)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "These pages, which the export had made new, "
                                                  "can't be told from a copy of them made since, "
                                                  "and are left as they stand:\n%1"),
                      pageLines);
}

// Files at a set's hidden names that its record does not show as its own
// (it may have lost its end): they stay, and the user hears of them.
QString leftAtHiddenNames(const QStringList &names)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "These files at its hidden names, which its "
                                                  "record does not show as its own, are left as "
                                                  "they stand:\n%1"),
                      names);
}

} // namespace

// The end of a message that tells where the old pages that could not go
// back are kept; nothing when every page went back.
QString keptBesideThem(const QStringList &keptLines)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "The earlier pages that could not be put back "
                                                  "are kept beside them:\n%1"),
                      keptLines);
}

QString putBackThem(const QStringList &pageLines)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "The pages the export had replaced already are "
                                                  "put back as they were before it:\n%1"),
                      pageLines);
}

QString newPagesLeft(const QStringList &pageLines)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "These pages, which the export had made new, "
                                                  "were written by another program since, and "
                                                  "are left as it wrote them:\n%1"),
                      pageLines);
}

QString othersFileLine(const QString &hidden, const QString &target, bool copy, PageHolds holds)
{
    const QString page = QFileInfo(target).fileName();
    QString now;
    switch (holds) {
    case PageHolds::AsItWas:
        now = QCoreApplication::translate("SafeWrite", "%1 stays as it was").arg(page);
        break;
    case PageHolds::NotWritten:
        now = QCoreApplication::translate("SafeWrite", "%1 is not written").arg(page);
        break;
    case PageHolds::NewPage:
        now = QCoreApplication::translate("SafeWrite", "%1 holds the new page").arg(page);
        break;
    case PageHolds::Removed:
        now = QCoreApplication::translate("SafeWrite", "%1 is removed").arg(page);
        break;
    case PageHolds::Others:
        now = QCoreApplication::translate("SafeWrite", "%1 holds what another program wrote")
                  .arg(page);
        break;
    }
    const QString name = QFileInfo(hidden).fileName();
    return copy
               ? QCoreApplication::translate("SafeWrite",
                                             "  %1 (where the earlier %2 was kept; %3)")
                     .arg(name, page, now)
               : QCoreApplication::translate("SafeWrite", "  %1 (where the new %2 was written; %3)")
                     .arg(name, page, now);
}

QString othersFilesLeft(const QStringList &lines)
{
    return linesAfter(QCoreApplication::translate("SafeWrite",
                                                  "These files, which another program put at the "
                                                  "names the export kept its own files under, are "
                                                  "left as they stand:\n%1"),
                      lines);
}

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

bool writtenAsClaim(const QByteArray &text)
{
    const QByteArrayView header(journalHeader, qsizetype(sizeof journalHeader) - 1);
    return header.startsWith(text) || text.startsWith(header);
}

QByteArray ownedHeader()
{
    return journalHeader + QByteArray("owner ") + ProcessOwner::thisProcess() + '\n';
}

int openSetFile(const QString &path, int flags, qint64 bound, bool &odd)
{
    odd = false;
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened: a device is never opened at all.
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return -1;
    if (!S_ISREG(status.st_mode)) {
        odd = true;
        errno = S_ISDIR(status.st_mode) ? EISDIR : S_ISLNK(status.st_mode) ? ELOOP : EINVAL;
        return -1;
    }
    // Anything put there since is caught by the open or by its look.
    const int fd = ::open(name.constData(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        odd = errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == EWOULDBLOCK;
        return -1;
    }
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size > bound) {
        ::close(fd);
        odd = true;
        errno = EINVAL;
        return -1;
    }
    return fd;
}

QByteArray readAllFrom(int fd, qint64 bound)
{
    QByteArray text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got;
         text.size() < bound &&
         (got = ::read(fd, buffer, size_t(qMin<qint64>(sizeof buffer, bound - text.size())))) > 0;)
        text.append(buffer, got);
    return text;
}

QString leftAsItIs(const QString &path)
{
    return QCoreApplication::translate("SafeWrite",
                                       "%1 stands at a name this program's exports keep their "
                                       "own files under, and is not a file one of them wrote "
                                       "(it is a folder, a link, a pipe or a device, or too "
                                       "long): it is left as it is.")
        .arg(QDir::toNativeSeparators(path));
}

QString notWrittenBySet(const QString &path)
{
    return QCoreApplication::translate("SafeWrite",
                                       "%1 stands at a name this program's exports keep their "
                                       "own files under, and does not hold what they write "
                                       "there: it is left as it is.")
        .arg(QDir::toNativeSeparators(path));
}

QString unopenedSetFile(const QString &path, int error)
{
    return QCoreApplication::translate("SafeWrite",
                                       "%1 stands at a name this program's exports keep their "
                                       "own files under, and can't be opened (%2): it is left "
                                       "as it is.")
        .arg(QDir::toNativeSeparators(path), systemReason(error));
}

QString notTheSetsPage(const QString &staged)
{
    return QCoreApplication::translate("SafeWrite",
                                       "another program put a file of its own at %1, the name "
                                       "the page was written under, before the page took its "
                                       "place: the earlier page stays, and that file is left as "
                                       "it is")
        .arg(QDir::toNativeSeparators(staged));
}

namespace {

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

// What the journal says of one hidden file the set made.
struct MadeFile
{
    QByteArray inode; // empty: made, maybe, but no byte written yet
    QByteArray hash;  // empty: its bytes not all written yet
};

struct Journal
{
    bool damaged = false;
    bool committed = false;
    bool aborted = false;
    bool done = false;
    QList<JournalTarget> targets;     // every well-formed line, even of a damaged journal
    QSet<int> skipped;                // numbers whose names held another's files
    QHash<QByteArray, MadeFile> made; // by the name after the set's stem and "-"
    QHash<int, QByteArray> placed;    // by number: a page's stamp once it took its place
    bool namesItsFiles = false;       // written by a version that names its hidden files
};

// A name the set gives a hidden file, after its stem and "-": a number,
// or a number and ".old".
bool hiddenFileName(const QByteArray &name)
{
    const QByteArray number = name.endsWith(".old") ? name.chopped(4) : name;
    bool isNumber = false;
    return !number.isEmpty() && number.toInt(&isNumber) >= 0 && isNumber &&
           QByteArray::number(number.toInt()) == number;
}

bool hexNumber(const QByteArray &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
    });
}

// A stamp as fileStamp gives it: device and inode in hex, size and times
// in decimal.
bool wellFormedStamp(const QByteArray &stamp)
{
    const QList<QByteArray> fields = stamp.split(':');
    if (fields.size() != 5 || !hexNumber(fields[0]) || !hexNumber(fields[1]))
        return false;
    for (qsizetype field = 2; field < 5; ++field) {
        bool isNumber = false;
        if (fields[field].toLongLong(&isNumber) < 0 || !isNumber)
            return false;
    }
    return true;
}

// The value of a "made" line (device and inode) or of a "holds" line (a
// hash, or the stamp earlier versions gave a copy): a line damaged inside
// it, even one that still ends, is no record of the file.
bool wellFormedValue(const QByteArray &kind, const QByteArray &value)
{
    if (kind == "made") {
        const QList<QByteArray> numbers = value.split(':');
        return numbers.size() == 2 && hexNumber(numbers[0]) && hexNumber(numbers[1]);
    }
    return (value.size() == 40 && hexNumber(value)) || wellFormedStamp(value);
}

// Reads a "making", "made" or "holds" line into `journal`; false when
// `line` is none of them, or a damaged one.
bool madeFileLine(const QByteArray &line, Journal &journal)
{
    const QList<QByteArray> fields = line.split(' ');
    const QByteArray &kind = fields.first();
    const qsizetype size = kind == "making" ? 2 : (kind == "made" || kind == "holds") ? 3 : 0;
    if (size == 0 || fields.size() != size || !hiddenFileName(fields[1]))
        return false;
    if (size == 3 && !wellFormedValue(kind, fields[2]))
        return false;
    journal.namesItsFiles = true;
    MadeFile &file = journal.made[fields[1]];
    if (kind == "made")
        file.inode = fields[2];
    else if (kind == "holds")
        file.hash = fields[2];
    return true;
}

// Reads a "placed" line, written once a page took its target's name: its
// number and the stamp it had there. False for any other line, and for
// one that names no page the set replaces.
bool placedLine(const QByteArray &line, Journal &journal)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 3 || fields[0] != "placed" || !wellFormedStamp(fields[2]))
        return false;
    bool isNumber = false;
    const int number = fields[1].toInt(&isNumber);
    const bool replaced = std::any_of(
        journal.targets.cbegin(), journal.targets.cend(),
        [&](const JournalTarget &entry) { return entry.replace && entry.number == number; });
    if (!isNumber || !replaced || journal.placed.contains(number))
        return false;
    journal.placed.insert(number, fields[2]);
    return true;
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
        } else if (journal.committed && !journal.aborted && !journal.done &&
                   placedLine(line, journal)) {
            continue;
        } else if (!journal.committed && madeFileLine(line, journal)) {
            continue;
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

// The stamp of an earlier version's journal without the device and inode,
// which a disk mounted again hands out anew.
QByteArray stampBarNumbers(const QByteArray &stamp)
{
    return stamp.split(':').mid(2).join(':');
}

// What the journal says of the file at the set's hidden name `name` (what
// follows its stem and "-"), as it stands now.
enum class Made
{
    BySet,      // the set's, as nobody changed it since
    Renumbered, // made by the set, never written whole, and the disk numbers it otherwise
    NotBySet
};

// A file the set wrote whole is the set's while it holds the bytes whose
// hash the journal names, whatever device and inode the disk gives it now;
// one made a moment before the set ended is known by its device and inode
// (and holds no byte yet where the journal names none). A journal of an
// earlier version names none of its files: a number it used is the set's
// (and a damaged journal's are kept beside their pages, as before).
Made madeBy(const Journal &journal, const QString &stem, const QString &name)
{
    const QString path = stem + QLatin1Char('-') + name;
    if (!journal.namesItsFiles)
        return journal.damaged || !journal.targets.isEmpty() ? Made::BySet : Made::NotBySet;
    const auto found = journal.made.constFind(QFile::encodeName(name));
    if (found == journal.made.cend())
        return Made::NotBySet;
    if (!found->hash.isEmpty()) {
        const bool same = found->hash.contains(':')
                              ? stampBarNumbers(fileStamp(path)) == stampBarNumbers(found->hash)
                              : fileHash(path) == found->hash;
        return same ? Made::BySet : Made::NotBySet;
    }
    if (found->inode.isEmpty()) {
        struct stat status;
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 &&
                       S_ISREG(status.st_mode) && status.st_size == 0
                   ? Made::BySet
                   : Made::NotBySet;
    }
    const QByteArray inode = inodeAt(path);
    if (inode == found->inode)
        return Made::BySet;
    return inode.isEmpty() ? Made::NotBySet : Made::Renumbered;
}

bool madeBySet(const Journal &journal, const QString &stem, const QString &name)
{
    return madeBy(journal, stem, name) == Made::BySet;
}

// Whether the journal says the set's hidden file `name` (what follows its
// stem and "-") holds all its bytes; a journal of an earlier version, which
// names none of its files, is taken at its word.
bool recordedWhole(const Journal &journal, const QString &name)
{
    return !journal.namesItsFiles || !journal.made.value(QFile::encodeName(name)).hash.isEmpty();
}

QString numberName(int number, bool backup)
{
    return QString::number(number) + (backup ? QString(backupSuffix) : QString());
}

// What the file at a replaced target is, as the settling of its set finds
// it.
enum class PageNow
{
    SetsOwn, // the page the set placed there, as it placed it
    Others,  // another program's since
    Unsure   // the set's page, or a copy of it made since: nothing tells
};

qint64 changeTimeOf(const QList<QByteArray> &stamp)
{
    return stamp.size() < 5 ? -1 : stamp.at(4).toLongLong();
}

// Whether `target` holds the page the set put there. Its size, its
// modification time and its bytes must be the page's; its device and inode
// are decided for this file alone, as a disk mounted again (FAT, NFS, FUSE)
// may hand one file its old numbers and the others new ones. A file changed
// after the set placed the page (its change time later than the placing the
// journal records; no copy can set that time back) is another program's. A
// file of other numbers whose change time is that of the placing may be
// the page on a disk mounted again, or a copy made within the same tick of
// the disk's clock; so may one whose placing the journal does not record
// (it ended first, or an earlier version wrote it): it is not the set's to
// remove.
PageNow pageNow(const JournalTarget &entry, const QByteArray &placed)
{
    const QList<QByteArray> page = entry.page.split(':');
    const QList<QByteArray> now = fileStamp(entry.target).split(':');
    if (page.size() < 4 || now.size() < 5)
        return PageNow::Others;
    if (page.at(2) != now.at(2) || page.at(3) != now.at(3) || fileHash(entry.target) != entry.hash)
        return PageNow::Others;
    const QList<QByteArray> at = placed.split(':');
    if (placed.isEmpty())
        return now.mid(0, 2) == page.mid(0, 2) ? PageNow::SetsOwn : PageNow::Unsure;
    if (changeTimeOf(now) > changeTimeOf(at))
        return PageNow::Others;
    if (now.mid(0, 2) == at.mid(0, 2) || changeTimeOf(now) < changeTimeOf(at))
        return PageNow::SetsOwn;
    return PageNow::Unsure;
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

// Adds `line` to the end of the journal open as `fd`.
bool journalLineAdded(int fd, const QByteArray &line)
{
    ::lseek(fd, 0, SEEK_END);
    return ::write(fd, line.constData(), std::size_t(line.size())) == line.size();
}

// Replaces what the set had not replaced yet, and leaves a target another
// program wrote since; false when a target refuses. Each page placed is
// recorded, in `journal` and in its file open as `fd`, as the set does.
// A page at its hidden name that is not the set's (someone put a file
// there since) can't be put in place: the set is put back instead.
bool rollForward(const QString &stem, Journal &journal, int fd)
{
    for (const JournalTarget &entry : journal.targets) {
        const QString staged = stagedName(stem, entry.number);
        const QString backup = backupName(stem, entry.number);
        if (entry.replace && pathExists(staged) &&
            !madeBySet(journal, stem, numberName(entry.number, false)))
            return false;
        if (entry.replace && pathExists(staged) && unchangedSinceSet(entry, backup)) {
            if (!renamedTo(staged, entry.target))
                return false;
            const QByteArray stamp = fileStamp(entry.target);
            if (journalLineAdded(fd,
                                 "placed " + QByteArray::number(entry.number) + ' ' + stamp + '\n'))
                journal.placed.insert(entry.number, stamp);
        }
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
// is kept by the clean-up that follows; a file at a backup's name that is
// not the set's stays where it is. Gives the pages the set made new that
// another program wrote since, and those that can't be told from a copy
// of them, which stay, one line each.
void rollBack(const QString &stem, const Journal &journal, QStringList &leftNew,
              QStringList &unsure)
{
    for (const JournalTarget &entry : journal.targets) {
        const QString backup = backupName(stem, entry.number);
        const bool ownBackup =
            pathExists(backup) && madeBySet(journal, stem, numberName(entry.number, true));
        if (entry.replace) {
            if (pathExists(stagedName(stem, entry.number)))
                continue;
            const bool gone = !pathExists(entry.target);
            const PageNow now =
                gone ? PageNow::SetsOwn : pageNow(entry, journal.placed.value(entry.number));
            if (now != PageNow::SetsOwn) {
                if (!entry.hadOld)
                    (now == PageNow::Others ? leftNew : unsure)
                        .append(QStringLiteral("  ") + QFileInfo(entry.target).fileName());
                continue;
            }
            if (!entry.hadOld)
                removePath(entry.target);
            else if (ownBackup)
                renamedTo(backup, entry.target);
        } else if (entry.hadOld && !pathExists(entry.target) && ownBackup) {
            renamedTo(backup, entry.target);
        }
    }
}

// Whether the plain file at `path` begins with every byte of the plain
// file at `start`.
bool beginsWithBytesOf(const QString &path, const QString &start)
{
    const auto openPlain = [](const QString &name, struct stat &status) {
        const int fd = openPlainFile(name);
        if (fd >= 0 && ::fstat(fd, &status) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    };
    struct stat whole;
    struct stat part;
    const int wholeFd = openPlain(path, whole);
    const int partFd = wholeFd < 0 ? -1 : openPlain(start, part);
    bool same = partFd >= 0 && part.st_size <= whole.st_size;
    QFile wholeFile;
    QFile partFile;
    if (same && wholeFile.open(wholeFd, QIODevice::ReadOnly) &&
        partFile.open(partFd, QIODevice::ReadOnly)) {
        for (qint64 left = part.st_size; same && left > 0;) {
            const QByteArray bytes = partFile.read(qMin<qint64>(left, 64 * 1024));
            same = !bytes.isEmpty() && wholeFile.read(bytes.size()) == bytes;
            left -= bytes.size();
        }
    } else {
        same = false;
    }
    wholeFile.close();
    partFile.close();
    if (partFd >= 0)
        ::close(partFd);
    if (wholeFd >= 0)
        ::close(wholeFd);
    return same;
}

// Whether the set's copy aside at `path`, of the target of `entry`, is a
// spare the set may remove: the target holds the very bytes of the copy
// (whatever the journal, damaged too, says: nothing is lost with it), or
// the set shows that it never replaced that target, by a journal read
// whole and the target beginning with the bytes of a copy it never
// finished. A journal cut after its commit reads as one
// that never got there, so the target is what tells: where the set's copy
// holds another page's bytes, or bytes another program wrote into it, it
// is the only copy of an earlier page. A copy the journal never says is
// `whole` holds the start of those bytes; the set's own page at the
// target may begin with it too, and tells nothing.
bool spareCopy(const Journal &journal, const QString &path, const JournalTarget *entry, bool whole)
{
    if (!entry)
        return false;
    if (sameBytes(path, entry->target))
        return true;
    return !journal.damaged && !whole && beginsWithBytesOf(entry->target, path) &&
           !(entry->replace && fileHash(entry->target) == entry->hash);
}

// Whether the journal may tell less than its set did: damaged, naming
// none of the set's files, or without its commit while a page it began is
// gone from its hidden name (only the commit moves a page away; a kill
// just before the page is made leaves none, and nothing to name either).
// A journal cut after its commit reads as one that never got there.
bool journalToldLess(const Journal &journal, const QString &stem)
{
    if (journal.damaged || (!journal.namesItsFiles && journal.targets.isEmpty()))
        return true;
    if (journal.committed)
        return false;
    for (auto made = journal.made.cbegin(); made != journal.made.cend(); ++made) {
        if (!made.key().endsWith(".old") &&
            !pathExists(stem + QLatin1Char('-') + QFile::decodeName(made.key())))
            return true;
    }
    return false;
}

// One line of a message listing a kept copy that the journal never says
// was written whole.
QString keptStartLine(const QString &kept, const QString &target)
{
    if (target.isEmpty())
        return QCoreApplication::translate(
                   "SafeWrite", "  %1 (of a page whose name the record lost, maybe only its start)")
            .arg(QFileInfo(kept).fileName());
    return QCoreApplication::translate("SafeWrite", "  %1 (the earlier %2, maybe only its start)")
        .arg(QFileInfo(kept).fileName(), QFileInfo(target).fileName());
}

// Whether a plain file stands at `path` (not followed through a link).
bool plainFileAt(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// Moves the copy at `path`, numbered `number` among the set's files, beside
// the page of `entry`; beside a name made of the set's own where the
// journal lost the page's. Where it is now.
QString keptBesideItsPage(const QString &path, const JournalTarget *entry, const QString &folder,
                          const QString &stemName, int number)
{
    if (entry)
        return keptBeside(path, entry->target);
    return keptBeside(path, folder + QLatin1Char('/') + stemName.mid(1) + QLatin1Char('-') +
                                QString::number(number));
}

// One line of a message listing a kept copy that a journal which may have
// lost lines can't show to be the earlier page: it may be, or (`start`)
// only the start of it.
QString maybeEarlierLine(const QString &kept, const QString &target, bool start)
{
    const QString name = QFileInfo(kept).fileName();
    if (target.isEmpty())
        return start ? QCoreApplication::translate("SafeWrite",
                                                   "  %1 (maybe an earlier page, or only its "
                                                   "start, whose name the record lost)")
                           .arg(name)
                     : QCoreApplication::translate(
                           "SafeWrite", "  %1 (maybe an earlier page, whose name the record lost)")
                           .arg(name);
    return start ? QCoreApplication::translate("SafeWrite",
                                               "  %1 (maybe the earlier %2, or only its start)")
                       .arg(name, QFileInfo(target).fileName())
                 : QCoreApplication::translate("SafeWrite", "  %1 (maybe the earlier %2)")
                       .arg(name, QFileInfo(target).fileName());
}

} // namespace

bool claimAsWritten(const QByteArray &text, bool journalCopy)
{
    const QByteArray owned = journalHeader + QByteArray("owner ");
    if (text.size() <= owned.size())
        return owned.startsWith(text);
    if (!text.startsWith(owned))
        return false;
    const qsizetype lineEnd = text.indexOf('\n', owned.size());
    const QByteArray record = text.mid(owned.size(), lineEnd < 0 ? -1 : lineEnd - owned.size());
    // A record is one word of printable ASCII (one damaged, or cut short
    // as its line is written, is judged as the claim's lock and age tell).
    const bool word =
        std::all_of(record.cbegin(), record.cend(), [](char c) { return c > ' ' && c < 0x7f; });
    if (!word)
        return false;
    if (lineEnd < 0 || lineEnd + 1 == text.size())
        return true;
    return journalCopy && text.endsWith('\n') && !readJournal(text, QString()).damaged;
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

QString cannotSettleBeside(const QString &folder, const QString &path)
{
    return QCoreApplication::translate("SafeWrite",
                                       "An earlier export into %1 ended before its pages were "
                                       "settled, and they can't be settled while %2, a file "
                                       "this program did not write, stands at the name the "
                                       "settling takes. Move that file elsewhere and export "
                                       "again.")
        .arg(folder, QFileInfo(path).fileName());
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
    Journal journal = readJournal(text, folder);
    bool finished = false;
    QStringList leftNew;
    QStringList newUnsure;
    if (!journal.damaged && journal.committed) {
        if (journal.done) {
            finished = !journal.aborted;
        } else if (!journal.aborted && rollForward(stem, journal, fd)) {
            finished = true;
        } else {
            ::lseek(fd, 0, SEEK_END);
            const char abort[] = "abort\n";
            if (!journal.aborted && ::write(fd, abort, sizeof abort - 1) < 0)
                return cannotSettleNow(folder, errno);
            rollBack(stem, journal, leftNew, newUnsure);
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
    // Files the set found at its names, names it did not give, and files
    // put at its names since are someone else's (a page an earlier settling
    // kept there): left alone. Where the journal may tell less than the
    // set did (it lost its end), any of them may be an earlier page's only
    // copy: they are named.
    const bool toldLess = journalToldLess(journal, stem);
    // A journal that may have lost lines its set wrote (damaged, or cut
    // after its commit) may have lost the very lines that name a copy
    // aside: every plain file at a copy's name may be the only copy of an
    // earlier page, whatever the journal still says of it.
    const bool copiesUnsure = toldLess;
    QSet<QString> setsOwn;
    QSet<QString> unsureCopies;
    QStringList renumbered;
    QStringList notShownOwn;
    for (const QString &name : own) {
        const int number = numberOf(name);
        if (number < 0 || journal.skipped.contains(number))
            continue;
        const QString rest = name.mid(stemName.size() + 1);
        const Made made = madeBy(journal, stem, rest);
        if (copiesUnsure && name.endsWith(backupSuffix) && plainFileAt(dir.filePath(name)))
            unsureCopies.insert(name);
        if (made == Made::BySet)
            setsOwn.insert(name);
        else if (unsureCopies.contains(name))
            continue;
        else if (made == Made::Renumbered)
            renumbered.append(QStringLiteral("  ") + name);
        else if (toldLess)
            notShownOwn.append(QStringLiteral("  ") + name);
    }
    QStringList kept;
    for (const QString &name : own) {
        if (!setsOwn.contains(name) && !unsureCopies.contains(name))
            continue;
        const QString path = dir.filePath(name);
        if (!name.endsWith(backupSuffix)) {
            removePath(path);
            continue;
        }
        const int number = numberOf(name);
        const JournalTarget *entry = nullptr;
        for (const JournalTarget &target : journal.targets) {
            if (target.number == number)
                entry = &target;
        }
        const bool whole = recordedWhole(journal, name.mid(stemName.size() + 1));
        if (unsureCopies.contains(name)) {
            // A copy that holds what its page holds now loses nothing: the
            // set's own goes, another's stays where it is, named.
            const bool own = setsOwn.contains(name);
            if (own ? spareCopy(journal, path, entry, whole)
                    : entry && sameBytes(path, entry->target)) {
                if (own)
                    removePath(path);
                else
                    notShownOwn.append(QStringLiteral("  ") + name);
                continue;
            }
            const QString keptPath = keptBesideItsPage(path, entry, folder, stemName, number);
            if (pathExists(keptPath))
                kept.append(
                    maybeEarlierLine(keptPath, entry ? entry->target : QString(), own && !whole));
            continue;
        }
        // A set makes backups only once its journal lists their pages, all
        // before "commit": one that such a journal does not list is not
        // the set's.
        if (!entry && journal.committed && !journal.damaged) {
            notShownOwn.append(QStringLiteral("  ") + name);
            continue;
        }
        if (finished || spareCopy(journal, path, entry, whole)) {
            removePath(path);
            continue;
        }
        const QString target = entry ? entry->target : QString();
        const QString keptPath = keptBesideItsPage(path, entry, folder, stemName, number);
        if (pathExists(keptPath))
            kept.append(whole ? keptLine(keptPath, target) : keptStartLine(keptPath, target));
    }
    // A damaged record may be all that tells what became of the pages: it
    // is kept where the user sees it.
    QString keptRecord;
    if (journal.damaged) {
        keptRecord =
            keptUnder(journalPath, folder + QLatin1Char('/') + stemName.mid(1), journalSuffix);
    } else {
        removePath(journalPath);
    }
    QString message;
    if (journal.damaged)
        message =
            QCoreApplication::translate("SafeWrite",
                                        "An earlier export into %1 ended before its pages "
                                        "were settled, and the record it kept of them is "
                                        "damaged: its pages are left as they stand.")
                .arg(folder) +
            linesAfter(QCoreApplication::translate("SafeWrite", "That record is kept as:\n%1"),
                       {QStringLiteral("  ") + QFileInfo(keptRecord).fileName()});
    else if (!kept.isEmpty() || !leftNew.isEmpty() || !newUnsure.isEmpty() ||
             !renumbered.isEmpty() || !notShownOwn.isEmpty())
        message = QCoreApplication::translate("SafeWrite",
                                              "An earlier export into %1 ended before its pages "
                                              "were settled.")
                      .arg(folder);
    return message + keptBesideThem(kept) + newPagesLeft(leftNew) + newPagesUnsure(newUnsure) +
           leftUnsure(renumbered) + leftAtHiddenNames(notShownOwn);
}

namespace {

// What the set's hidden file `name` (what follows its stem and "-") holds,
// by the journal's line of its target; a file the set was making when the
// journal said nothing of its target yet holds a page, or a copy of one.
QString hiddenFileRole(const Journal &journal, const QString &stem, const QString &name)
{
    const bool backup = name.endsWith(backupSuffix);
    const int number = (backup ? name.chopped(backupSuffix.size()) : name).toInt();
    for (const JournalTarget &entry : journal.targets) {
        if (entry.number != number)
            continue;
        const QString page = QFileInfo(entry.target).fileName();
        if (!backup)
            return QCoreApplication::translate("SafeWrite", "its new %1").arg(page);
        // Before "commit" the page itself is as it was, and begins with the
        // bytes of its copy; a page that does not may have been replaced
        // by a set whose journal lost its end.
        if (!journal.committed && !recordedWhole(journal, name)) {
            if (beginsWithBytesOf(entry.target, stem + QLatin1Char('-') + name))
                return QCoreApplication::translate("SafeWrite",
                                                   "a copy of %1 begun and not finished: not a "
                                                   "page to have back")
                    .arg(page);
            return QCoreApplication::translate(
                       "SafeWrite", "%1 as it was before that export, maybe only its start")
                .arg(page);
        }
        return entry.replace
                   ? QCoreApplication::translate("SafeWrite", "%1 as it was before that export")
                         .arg(page)
                   : QCoreApplication::translate(
                         "SafeWrite", "%1 as it was before that export, which removes it")
                         .arg(page);
    }
    return backup ? QCoreApplication::translate("SafeWrite", "a page as it was before that export")
                  : QCoreApplication::translate("SafeWrite", "a new page of that export");
}

} // namespace

QStringList setFilesListed(const QString &stem)
{
    const QString journalPath = stem + journalSuffix;
    bool odd = false;
    const int fd = openSetFile(journalPath, O_RDONLY, journalBytesBound, odd);
    const QByteArray text = fd >= 0 ? readAllFrom(fd) : QByteArray();
    if (fd >= 0)
        ::close(fd);
    const QFileInfo stemInfo(stem);
    const Journal journal = readJournal(text, stemInfo.absolutePath());
    const auto line = [](const QString &path, const QString &role) {
        return QCoreApplication::translate("SafeWrite", "  %1 (%2)")
            .arg(QFileInfo(path).fileName(), role);
    };
    QStringList lines;
    if (pathExists(journalPath))
        lines.append(line(journalPath, QCoreApplication::translate("SafeWrite", "its record")));
    if (pathExists(stem + settleSuffix))
        lines.append(line(stem + settleSuffix,
                          QCoreApplication::translate("SafeWrite", "the claim of its settling")));
    // By number, each page before its copy; a number the journal skipped
    // names another's file, which stays.
    const QString prefix = stemInfo.fileName() + QLatin1Char('-');
    QList<std::pair<int, QString>> numbered;
    for (const QString &name : stemInfo.dir().entryList(
             {prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString rest = name.mid(prefix.size());
        if (!hiddenFileName(QFile::encodeName(rest)))
            continue;
        const int number =
            (rest.endsWith(backupSuffix) ? rest.chopped(backupSuffix.size()) : rest).toInt();
        if (!journal.skipped.contains(number))
            numbered.append({number * 2 + (rest.endsWith(backupSuffix) ? 1 : 0), rest});
    }
    std::sort(numbered.begin(), numbered.end());
    for (const auto &[order, rest] : std::as_const(numbered))
        lines.append(line(prefix + rest, hiddenFileRole(journal, stem, rest)));
    return lines;
}

} // namespace SafeWrite
