// Score: the files an export must never replace.
#include "model/score.h"

#include "platform/prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <filesystem>
#include <system_error>

namespace {

// Larger than any score the program reads; a file beyond it holds none.
constexpr qint64 largestScoreBytes = 256 * 1024 * 1024;

// Whether `text` holds something before its first '<' other than a
// byte-order mark and XML blanks: then it is no XML document.
bool textBeforeFirstTag(QStringView text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('<'))
            return false;
        if (c != QChar(0xFEFF) && c != QLatin1Char(' ') && c != QLatin1Char('\t') &&
            c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            return true;
    }
    return false;
}

// True for a file that holds a score of this program, whatever its name
// and its encoding: every score file carries its creation property. A save
// writes it first among the elements, but a file edited since may have it
// anywhere (after a long comment, after the parts), and in UTF-16 or
// UTF-32: the whole text is searched, a piece at a time. A file whose text
// does not begin with '<' (after a byte-order mark and blanks) is no XML
// and no score, and is not read further: an old PDF costs one piece.
bool holdsScoreDocument(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 pieceBytes = 1024 * 1024;
    QByteArray piece = file.read(pieceBytes);
    const std::optional<QStringConverter::Encoding> marked =
        QStringConverter::encodingForData(piece, u'<');
    // Every 8-bit encoding an XML file may declare writes the name as ASCII
    // bytes: only UTF-16 and UTF-32 are decoded.
    const bool wide = marked && *marked != QStringConverter::Utf8;
    QStringDecoder decoder(marked.value_or(QStringConverter::Utf8));
    const QLatin1String property("<tarn-property");
    QString text = decoder.decode(wide ? piece : piece.left(4096));
    if (textBeforeFirstTag(text))
        return false;
    qint64 read = piece.size();
    for (;;) {
        if (wide ? text.contains(property) : piece.contains(QByteArrayView(property)))
            return true;
        const QByteArray next = read > largestScoreBytes ? QByteArray() : file.read(pieceBytes);
        if (next.isEmpty())
            return false;
        read += next.size();
        // The end of the last piece may hold the start of the name.
        if (wide)
            text = text.right(property.size() - 1) + decoder.decode(next);
        else
            piece = piece.right(property.size() - 1) + next;
    }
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
    else if (namesSameFile(path, importedSourcePath()))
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
    if (!namesSameFile(path, importedSourcePath()))
        return false;
    warnOfExportTarget(this, path, sourceReason());
    return true;
}
