#include "document/safewrite.h"

#include "document/writesteps.h"
#include "document/writtenfile.h"
#include "platform/processowner.h"
#include "platform/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace SafeWrite {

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

SafeWrite::FaultHook &syncFaultHook()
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
    if (Q_UNLIKELY(syncFaultHook())) {
        error = syncFaultHook()(file.fileName());
        if (!error.isEmpty())
            return false;
    }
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

namespace {

// The start of the hidden name a long-named target is written under.
const QString savePrefix = QStringLiteral(".velmora-save-");

// QSaveFile writes beside its target under the target's name and a
// suffix of seven characters, which a name within seven bytes of the
// longest the folder takes has no room for: such a target is written under
// a short hidden name of its own, which then takes the target's place.
QString writingNameFor(const QString &path)
{
    constexpr qsizetype suffixBytes = 7; // ".XXXXXX"
    const QFileInfo target(path);
    const qsizetype nameBytes = QFile::encodeName(target.fileName()).size();
    if (nameBytes + suffixBytes <= NAME_MAX)
        return path;
    const long longest =
        ::pathconf(QFile::encodeName(target.absolutePath()).constData(), _PC_NAME_MAX);
    if (longest > 0 && nameBytes + suffixBytes <= longest)
        return path;
    // A link is replaced in the file it names, as QSaveFile does.
    const QFileInfo written(target.isSymLink() ? target.symLinkTarget() : path);
    return written.absolutePath() + QLatin1Char('/') + savePrefix +
           QString::fromLatin1(ProcessOwner::thisProcessInBrief()) + QLatin1Char('-') +
           QString::number(QRandomGenerator::global()->generate64(), 36);
}

// Removes from `folder` the files that saves under a name of
// writingNameFor() left when their process ended between the writing and
// the rename (killed, or the machine stopped): the user's plain files of
// one name, under exactly such a name, of a process that its name shows
// ended. A live process's, another user's, or one of a process that
// nothing here judges (another machine's) stays, as does anything else: a
// copy of such a file under a name with more after it, a second name of a
// file (the other keeps the bytes), a link, a folder. Returns the paths
// removed, for the user to be told.
QStringList removeEndedSaves(const QString &folder)
{
    // The process's part is then read as a brief, of exactly its form.
    static const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(savePrefix) +
                                            QStringLiteral("(.+)-(?:0|[1-9a-z][0-9a-z]{0,12})")));
    // Every save reads the folder: its names alone, which in a folder of
    // thousands of files takes a quarter of the time QDir's listing takes.
    const QByteArray path = QFile::encodeName(folder);
    QStringList removed;
    DIR *entries = ::opendir(path.constData());
    if (!entries)
        return removed;
    const QByteArray prefix = savePrefix.toLatin1();
    while (const dirent *entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.constData(), std::size_t(prefix.size())) != 0)
            continue;
        const QRegularExpressionMatch match = leftover.match(QFile::decodeName(entry->d_name));
        if (!match.hasMatch() ||
            ProcessOwner::stateOfBrief(match.captured(1).toLatin1()) != ProcessOwner::State::Ended)
            continue;
        struct stat status;
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_nlink == 1 && status.st_uid == ::geteuid() &&
            ::unlinkat(::dirfd(entries), entry->d_name, 0) == 0)
            removed.append(folder + QLatin1Char('/') + QFile::decodeName(entry->d_name));
    }
    ::closedir(entries);
    return removed;
}

// Tells the user, once the write is over, of each file removeEndedSaves()
// took away: a whole copy of a score may be among them.
void tellRemovedSaves(const QStringList &removed)
{
    if (removed.isEmpty())
        return;
    QStringList lines;
    for (const QString &path : removed)
        lines.append(QCoreApplication::translate("SafeWrite",
                                                 "Removed %1, the hidden file of a save that "
                                                 "ended before it was finished.")
                         .arg(QDir::toNativeSeparators(path)));
    Prompter::instance().information(nullptr, QCoreApplication::translate("SafeWrite", "Velmora"),
                                     lines.join(QLatin1Char('\n')));
}

// Moves the file written under `written` (a name of writingNameFor()) onto
// `path` with the permissions of the file it replaces; true at once where
// the target was written under its own name.
bool tookTargetsPlace(const QString &written, const QString &path, QString &error)
{
    if (written == path)
        return true;
    const QFileInfo target(path);
    const QString replaced = target.isSymLink() ? target.symLinkTarget() : path;
    if (QFileInfo::exists(replaced))
        QFile::setPermissions(written, QFileInfo(replaced).permissions());
    error = replaceFaultHook() ? replaceFaultHook()(path) : QString();
    if (!error.isEmpty()) {
        QFile::remove(written);
        return false;
    }
    if (std::rename(QFile::encodeName(written).constData(),
                    QFile::encodeName(replaced).constData()) == 0)
        return true;
    error = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(written);
    return false;
}

} // namespace

bool canReplace(const QString &path, QString &error)
{
    const QFileInfo target(path);
    if (target.isDir()) {
        error = QCoreApplication::translate("SafeWrite", "Filename refers to a directory");
        return false;
    }
    // A rename would put a plain file in the place of a pipe, a socket or a
    // device (the system's own, for the administrator): such a name is kept.
    if (target.exists() && !target.isFile()) {
        error = QCoreApplication::translate(
            "SafeWrite", "Filename refers to a pipe, a socket or a device, which is never replaced");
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
    const QString writing = writingNameFor(path);
    const QStringList removed = removeEndedSaves(QFileInfo(writing).absolutePath());
    const auto told = qScopeGuard([&removed] { tellRemovedSaves(removed); });
    WrittenFile file(writing, path);
    if (!file.open(error))
        return false;
    // Synced before the check below, so that only the rename follows it.
    if (!writeAll(file.device(), bytes, error) || !syncToDisk(file.device(), error)) {
        file.cancel();
        return false;
    }
    if (faultHook()) {
        error = faultHook()(path);
        if (!error.isEmpty()) {
            file.cancel();
            return false;
        }
    }
    if (check) {
        error = check();
        if (!error.isEmpty()) {
            file.cancel();
            return false;
        }
    }
    return file.commit(error) && tookTargetsPlace(writing, path, error);
}

StreamedFile::StreamedFile(const QString &path) : m_path(path) {}

StreamedFile::~StreamedFile() = default;

bool StreamedFile::open(QString &error)
{
    if (!canReplace(m_path, error)) {
        m_failure = error;
        return false;
    }
    m_writing = writingNameFor(m_path);
    // Told before the streaming begins: nothing of the write is at stake yet.
    tellRemovedSaves(removeEndedSaves(QFileInfo(m_writing).absolutePath()));
    m_file = std::make_unique<WrittenFile>(m_writing, m_path);
    if (!m_file->open(error)) {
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
    if (!writeAll(m_file->device(), m_buffer, error)) {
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
    const bool committed = m_file->commit(error);
    m_file.reset();
    return committed && tookTargetsPlace(m_writing, m_path, error);
}

void setFaultHook(FaultHook hook)
{
    faultHook() = std::move(hook);
}

void setReplaceFaultHook(FaultHook hook)
{
    replaceFaultHook() = std::move(hook);
}

void setSyncFaultHook(FaultHook hook)
{
    syncFaultHook() = std::move(hook);
}

} // namespace SafeWrite
