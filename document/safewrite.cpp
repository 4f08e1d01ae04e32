#include "document/safewrite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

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

std::filesystem::path nativePath(const QString &path)
{
    return QFileInfo(path).filesystemAbsoluteFilePath();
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

// A set's journal: a first line, written when the set starts; then, once
// every page is written and every old target has its backup, one line per
// target ("replace" or "remove", whether the target existed, the number of
// its hidden files, its name and, for a page, the identity of the file
// that replaces it) and "commit": from here on the targets are
// being replaced. "abort" tells that a failed commit is putting the old
// targets back, "done" that every target is settled and only the set's own
// files are left to remove.
namespace {

const char journalHeader[] = "velmora file set 1\n";
const QLatin1String setPrefix(".velmora-set-");
const QLatin1String journalSuffix(".journal");

QString stagedName(const QString &stem, int number)
{
    return stem + QLatin1Char('-') + QString::number(number);
}

QString backupName(const QString &stem, int number)
{
    return stagedName(stem, number) + QStringLiteral(".old");
}

bool pathExists(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool renamedTo(const QString &from, const QString &to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void removePath(const QString &path)
{
    ::unlink(QFile::encodeName(path).constData());
}

// One line of a journal's target list.
struct JournalTarget
{
    bool replace = true;
    bool hadOld = false;
    int number = 0;
    QString target;
    QByteArray page; // the identity of the page that replaces it
};

// Puts every target back as it was before the set: a target replaced
// already gets its backup again, or goes when it is new; a removed one
// comes back. A target whose hidden file is still there was never touched;
// one that no longer holds the set's page was written by another program
// since, and is the user's to keep.
void rollBack(const QString &stem, const QList<JournalTarget> &targets)
{
    for (const JournalTarget &entry : targets) {
        const QString backup = backupName(stem, entry.number);
        if (entry.replace) {
            if (pathExists(stagedName(stem, entry.number)))
                continue;
            if (entry.page.isEmpty() || SafeWrite::fileIdentity(entry.target) != entry.page)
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

// Whether `target` is still what the set found there before it began: the
// file its backup keeps (a link to it, or a copy of it), or no file when
// it had none. Another program may have written the name since the set was
// cut short; what it wrote is the user's and is never replaced or removed.
bool unchangedSinceSet(const JournalTarget &entry, const QString &backup)
{
    if (!entry.hadOld)
        return !pathExists(entry.target);
    std::error_code failure;
    if (std::filesystem::equivalent(nativePath(entry.target), nativePath(backup), failure))
        return true;
    QFile kept(backup);
    QFile now(entry.target);
    return kept.open(QIODevice::ReadOnly) && now.open(QIODevice::ReadOnly) &&
           kept.size() == now.size() && kept.readAll() == now.readAll();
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

// Settles the set of one journal, which this process holds locked, and
// removes the set's files, the journal last.
void recoverJournal(const QString &journalPath, int fd)
{
    QByteArray text;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, got);
    const QString stem = journalPath.chopped(journalSuffix.size());
    const QString folder = QFileInfo(journalPath).absolutePath();
    QList<JournalTarget> targets;
    bool committed = false;
    bool aborted = false;
    bool done = false;
    for (const QByteArray &line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (line == "commit")
            committed = true;
        else if (line == "abort")
            aborted = true;
        else if (line == "done")
            done = true;
        else if ((fields.size() == 4 || fields.size() == 5) &&
                 (fields[0] == "replace" || fields[0] == "remove")) {
            // A set names files of its own folder only.
            const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(fields[3]));
            if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") ||
                name == QLatin1String(".."))
                continue;
            targets.append({fields[0] == "replace", fields[1] == "1", fields[2].toInt(),
                            folder + QLatin1Char('/') + name, fields.value(4)});
        }
    }
    if (committed && !done) {
        if (aborted || !rollForward(stem, targets))
            rollBack(stem, targets);
    }
    const QString stemName = QFileInfo(stem).fileName();
    const QDir dir(folder);
    const QStringList own =
        dir.entryList({stemName + QStringLiteral("-*")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : own)
        removePath(dir.filePath(name));
    removePath(journalPath);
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
    closeJournal();
}

void FileSet::recover(const QString &folder)
{
    const QDir dir(folder);
    const QStringList journals = dir.entryList({setPrefix + QStringLiteral("*") + journalSuffix},
                                               QDir::Files | QDir::Hidden);
    for (const QString &name : journals) {
        const QString path = dir.filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A set whose process runs holds its journal locked; a journal
        // with no name left was settled by another process meanwhile.
        struct stat status;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0)
            recoverJournal(path, fd);
        ::close(fd);
    }
}

bool FileSet::openJournal(const QString &folder, QString &error)
{
    // Another process recovering the folder may take a journal in the
    // moment between its making and its locking, and remove it: the
    // journal must still have its name once locked.
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray name = QFile::encodeName(folder + QLatin1Char('/') + setPrefix +
                                            QStringLiteral("XXXXXX") + journalSuffix);
        const int fd = ::mkstemps(name.data(), int(journalSuffix.size()));
        if (fd < 0) {
            error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        struct stat status;
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &status) != 0 || status.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        m_journal = fd;
        m_folder = folder;
        m_stem = QFile::decodeName(name).chopped(journalSuffix.size());
        if (writeJournal(journalHeader, error))
            return true;
        closeJournal();
        return false;
    }
    error = QString::fromLocal8Bit(std::strerror(EBUSY));
    return false;
}

bool FileSet::writeJournal(const QByteArray &text, QString &error)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(m_journal, text.constData() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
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
    removePath(m_stem + journalSuffix);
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
    if (m_journal < 0) {
        recover(folder);
        if (!openJournal(folder, error))
            return false;
    }
    Q_ASSERT(folder == m_folder);
    const int number = m_written++;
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
    m_staged.push_back({path, number, true, QString()});
    return true;
}

void FileSet::remove(const QString &path)
{
    m_staged.push_back({path, m_written++, false, QString()});
}

bool FileSet::commit(QString &error, QString &failedPath)
{
    if (m_journal < 0)
        return true; // nothing was written; nothing is removed without pages
    if (!keepOldTargets(error, failedPath))
        return false;
    // From the journal's "commit" on, a process ended in the middle leaves
    // a set that recover() finishes.
    QByteArray journal;
    for (const Staged &staged : m_staged) {
        journal += (staged.replace ? "replace " : "remove ") +
                   QByteArray(staged.backup.isEmpty() ? "0 " : "1 ") +
                   QByteArray::number(staged.number) + ' ' +
                   QFile::encodeName(QFileInfo(staged.target).fileName()).toPercentEncoding() +
                   (staged.replace ? ' ' + fileIdentity(stagedName(m_stem, staged.number))
                                   : QByteArray()) +
                   '\n';
    }
    if (!writeJournal(journal + "commit\n", error) || ::fdatasync(m_journal) != 0) {
        if (error.isEmpty())
            error = QString::fromLocal8Bit(std::strerror(errno));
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
                error = QString::fromLocal8Bit(std::strerror(errno));
        }
        if (!error.isEmpty()) {
            failedPath = staged.target;
            QString ignored;
            writeJournal("abort\n", ignored);
            putBackOldTargets(i);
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
// while the others were written), then a second name for every target that
// exists, beside it: a hard link where the file system has them, else a
// copy. Nothing is replaced yet, so a failure here only drops the backups.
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
    for (Staged &staged : m_staged) {
        const QFileInfo target(staged.target);
        // Only a plain file is removed; anything else that took its place
        // since stays.
        if (!target.exists() || (!staged.replace && (!target.isFile() || target.isSymLink())))
            continue;
        const QString backup = backupName(m_stem, staged.number);
        std::error_code failure;
        std::filesystem::create_hard_link(nativePath(staged.target), nativePath(backup), failure);
        if (failure) {
            failure.clear();
            std::filesystem::copy_file(nativePath(staged.target), nativePath(backup), failure);
        }
        if (failure) {
            error = QString::fromStdString(failure.message());
            failedPath = staged.target;
            removePath(backup);
            dropBackups();
            return false;
        }
        staged.backup = backup;
    }
    return true;
}

// The first `replaced` targets get their old files back, or go when they
// are new; the rest were never touched. The set is then settled.
void FileSet::putBackOldTargets(std::size_t replaced)
{
    for (std::size_t i = 0; i < replaced; ++i) {
        Staged &staged = m_staged[i];
        if (staged.backup.isEmpty()) {
            if (staged.replace)
                removePath(staged.target);
            continue;
        }
        // A backup that cannot go back stays beside the target: it holds
        // the only copy of the old file.
        if (renamedTo(staged.backup, staged.target))
            staged.backup.clear();
    }
    QString ignored;
    writeJournal("done\n", ignored);
    dropBackups();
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
