/*
 * Tells whether a file name fits the file system's limit on name length and, if not, says why in a
 * translatable sentence. tooLong measures the name in UTF-8 bytes against longestIn, which asks
 * pathconf about the folder or the nearest existing folder above it, and falls back to 255 bytes.
 */
#include "platform/filenamelength.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace FileNameLength {

namespace {

constexpr long usualLimit = 255;

// The file system's limit for a name in `folder`, or in the nearest
// folder above it that is there.
long systemLimit(const QString &folder)
{
#ifdef Q_OS_UNIX
    QString at = QFileInfo(folder).absoluteFilePath();
    // pathconf needs a path that exists, so this climbs to the nearest folder that is there,
    // stopping at the root or an empty path.
    while (!at.isEmpty() && !QFileInfo(at).isDir() && at != QDir::rootPath())
        at = QFileInfo(at).absolutePath();
    const long limit = ::pathconf(QFile::encodeName(at).constData(), _PC_NAME_MAX);
    // An answer of zero or below, meaning no known limit or an error, gives the usual 255.
    return limit > 0 ? limit : usualLimit;
#else
    Q_UNUSED(folder);
    return usualLimit;
#endif
}

} // namespace

int longestIn(const QString &folder)
{
    return int(systemLimit(folder));
}

QString tooLong(const QString &path)
{
    const QFileInfo info(path);
    // Counted in bytes, not characters: "é" counts two, so a 300-byte name in a 255-byte folder is
    // 45 over.
    const qsizetype length = info.fileName().toUtf8().size();
    const int longest = longestIn(info.absolutePath());
    if (length <= longest)
        return QString();
    // The singular wording is chosen only when the name is exactly one byte over.
    const char *reason =
        length - longest == 1
            ? QT_TRANSLATE_NOOP("FileNameLength", "the name %1 is too long: a file Velmora writes "
                                                  "in this folder can have a name of at most %2 "
                                                  "bytes, and this one has %3; choose a name %4 "
                                                  "byte shorter")
            : QT_TRANSLATE_NOOP("FileNameLength", "the name %1 is too long: a file Velmora writes "
                                                  "in this folder can have a name of at most %2 "
                                                  "bytes, and this one has %3; choose a name %4 "
                                                  "bytes shorter");
    return QCoreApplication::translate("FileNameLength", reason)
        .arg(info.fileName())
        .arg(longest)
        .arg(length)
        .arg(length - longest);
}

} // namespace FileNameLength
