/*
 * Builds scores for tests from files on disk. loadScoreFile parses a file's UTF-8 text; the other
 * builders import MusicXML into a new score, parse it, then set each part's style, the writing
 * direction and its paper, and generate the score. Each returns false or null as soon as reading
 * or parsing fails.
 */
#include "scorefile.h"

#include "app/version.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "support/testenvironment.h"

#include <QFile>

bool TestSupport::loadScoreFile(Score &score, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Parsing works from documentText, so the text must be stored first.
    score.documentText = QString::fromUtf8(file.readAll());
    return score.parseScoreXml(false).has_value();
}

void TestSupport::generateInStyle(Score &score, int style, bool horizontal)
{
    for (Part *part : std::as_const(score.parts)) {
        part->notationStyle = style;
        part->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(style));
    }
    score.page->horizontal = horizontal;
    score.page->setPaperSize();
    score.generateScore();
}

std::unique_ptr<Score> TestSupport::generatedScore(const QString &path, int style, bool horizontal)
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    // A file that reads but fails to parse is also refused.
    if (!score->readMusicXmlFile(path) || !score->parseScoreXml(false).has_value())
        return nullptr;
    generateInStyle(*score, style, horizontal);
    return score;
}

std::unique_ptr<Score> TestSupport::drawnInDirection(const QString &path, int style,
                                                     bool horizontal, bool clean)
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!score->readMusicXmlFile(path))
        return nullptr;
    // Set before parsing, so the file is read in the direction it is drawn in.
    score->page->horizontal = horizontal;
    if (!score->parseScoreXml(false).has_value())
        return nullptr;
    for (Part *part : std::as_const(score->parts))
        part->changeNotationStyle(style);
    // Set again just before setPaperSize, which sizes the paper from this direction.
    score->page->horizontal = horizontal;
    score->page->setPaperSize();
    score->cleanOutput = clean;
    score->generateScore();
    return score;
}

std::unique_ptr<Score> TestSupport::threePageScore()
{
    auto score = std::make_unique<Score>(QString::fromLatin1(Velmora::programVersion), 1, false);
    if (!loadScoreFile(
            *score, TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml"))))
        return nullptr;
    score->page->paperSize = PaperB5;
    score->page->setPaperSize();
    // The page count is read inside the export state.
    score->beginExportState();
    const int pages = score->page->pageCount;
    score->endExportState();
    // Two pages, for instance, gives null and frees the score.
    return pages >= 3 ? std::move(score) : nullptr;
}
