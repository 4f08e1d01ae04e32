// Score: the files an export must never replace.
#include "model/score.h"

#include "platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

// True for a file that holds a score of this program, whatever its name:
// every score file carries its creation property among the first elements.
bool holdsScoreDocument(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.read(64 * 1024).contains("<tarn-property");
}

// Whether `a` and `b` name one file. Two files that exist are compared by
// their identity (device and inode), which sees through symbolic links,
// "..", hard links and the other letter case of a file system that ignores
// case; a name that names nothing is compared by its cleaned absolute path.
bool namesSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists()) {
        std::error_code failure;
        const bool same = std::filesystem::equivalent(first.filesystemFilePath(),
                                                      second.filesystemFilePath(), failure);
        return failure ? first.canonicalFilePath() == second.canonicalFilePath() : same;
    }
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

QString sourceReason()
{
    return Score::tr("it is the MusicXML file this score was imported from");
}

void warnOfExportTarget(Score *score, const QString &path, const QString &reason)
{
    Prompter::instance().warning(
        score, Score::tr("Velmora"),
        Score::tr("Can't export to (%1)!:\n%2, and an export never replaces a score. Choose "
                  "another name.")
            .arg(path, reason));
}

} // namespace

QString Score::exportTargetRefusal(const QString &path) const
{
    QString reason;
    if (namesSameFile(path, filePath))
        reason = tr("it is this score's own file");
    else if (namesSameFile(path, musicXmlFilePath))
        reason = sourceReason();
    else if (QFileInfo(path).suffix().compare(QLatin1String("tnsx"), Qt::CaseInsensitive) == 0)
        reason = tr("the name is that of a score file (.tnsx)");
    else if (holdsScoreDocument(path))
        reason = tr("it holds a score");
    return reason;
}

bool Score::refuseExportTarget(const QString &path)
{
    const QString reason = exportTargetRefusal(path);
    if (reason.isEmpty())
        return false;
    warnOfExportTarget(this, path, reason);
    return true;
}

bool Score::refuseScoreFileOverSource(const QString &path)
{
    if (!namesSameFile(path, musicXmlFilePath))
        return false;
    warnOfExportTarget(this, path, sourceReason());
    return true;
}
