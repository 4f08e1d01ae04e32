// pagecheck-run: the page check of the tests over any score file, for
// counting what it finds over many files (bench/page-check-count.py runs it).
// A developer tool, not a test: it passes or fails nothing.
//
//   pagecheck-run FILE [--styles LIST] [--directions h,v] [--name NAME]
//
// Loads the MusicXML or score file afresh for each render, draws it in each
// notation style of LIST ("0-13", "0,5,12"; all fourteen by default) and
// each writing direction (h horizontal, v vertical; both by default) as the
// page test draws its rows (read in the direction drawn, the style set on
// every part, the paper of the direction, stage lines, clean output), and
// runs the page check. Prints tab-separated lines on stdout, NAME (the
// file's path by default) in the second column:
//   finding  NAME  STYLE  h|v  KIND  SUBJECT  OBJECT  DESCRIPTION
//   render   NAME  STYLE  h|v  NOTES_DRAWN  NOTES_EXPECTED  FINDINGS  PAGES  MS
// one "render" line after each render's findings; a file the program
// refuses gives one "render" line with "refused" for the notes. Exit
// status 0 once every render ran, 1 when the file was refused, 2 for a bad
// command line.
#include "support/pagecheck.h"

#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "platform/startup.h"
#include "platform/toolmessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

using TestSupport::PageFinding;

constexpr int styleCount = 14;

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// "0-13", "0,5,12", "3": the styles named, or nothing for a bad list.
std::optional<QList<int>> parseStyles(const QString &text)
{
    QList<int> styles;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.first().toInt(&firstOk);
        const int last = ends.size() == 2 ? ends.last().toInt(&lastOk) : first;
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || first < 0 ||
            last >= styleCount || first > last)
            return std::nullopt;
        for (int style = first; style <= last; ++style)
            styles.append(style);
    }
    return styles;
}

// "h,v", "h", "v": the directions named, true for horizontal.
std::optional<QList<bool>> parseDirections(const QString &text)
{
    QList<bool> directions;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        if (piece != QLatin1String("h") && piece != QLatin1String("v"))
            return std::nullopt;
        directions.append(piece == QLatin1String("h"));
    }
    return directions;
}

// One field of a line: tabs and line breaks would split it.
QString field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void printLine(const QStringList &fields)
{
    out() << fields.join(QLatin1Char('\t')) << Qt::endl;
}

// Loads `path` into `score` read in the direction it is drawn in, as the
// page test does: an ending takes its place over the line of that direction.
bool load(Score &score, const QString &path, bool horizontal)
{
    if (!score.readMusicXmlFile(path))
        return false;
    score.page->horizontal = horizontal;
    return score.parseScoreXml(false).has_value();
}

// Draws the loaded score in `style` and `horizontal` as the page test's rows
// do (stage lines drawn, lines as the file has them, no page break added).
void draw(Score &score, int style, bool horizontal)
{
    for (Part *part : std::as_const(score.parts))
        part->changeNotationStyle(style);
    score.page->horizontal = horizontal;
    score.page->setPaperSize();
    score.page->drawStageLine = true;
    score.cleanOutput = true;
    score.generateScore();
}

// One render of `path`: its findings, then its "render" line. False when
// the file is refused.
bool checkRender(const QString &path, const QString &name, int style, bool horizontal)
{
    const QStringList where = {name, QString::number(style),
                               horizontal ? QStringLiteral("h") : QStringLiteral("v")};
    Score score(QStringLiteral("test"), 1, false);
    if (!load(score, path, horizontal)) {
        printLine(QStringList{QStringLiteral("render")} + where +
                  QStringList{QStringLiteral("refused")});
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    draw(score, style, horizontal);
    const TestSupport::PageReport report = TestSupport::checkPages(score);
    const qint64 milliseconds = timer.elapsed();
    for (const PageFinding &f : report.findings) {
        printLine(QStringList{QStringLiteral("finding")} + where +
                  QStringList{TestSupport::kindName(f.kind), TestSupport::categoryName(f.subject),
                              TestSupport::categoryName(f.object), field(f.toString())});
    }
    printLine(QStringList{QStringLiteral("render")} + where +
              QStringList{QString::number(report.notesDrawn), QString::number(report.notesExpected),
                          QString::number(report.findings.size()),
                          QString::number(score.page->pageCount), QString::number(milliseconds)});
    return true;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: pagecheck-run FILE [--styles LIST] [--directions h,v] [--name NAME]\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(ToolMessages::quietHandler);
    Startup::prepareProcess();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Startup::prepareFonts();

    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        return usage();
    const QString path = arguments.takeFirst();
    QString name = path;
    std::optional<QList<int>> styles = parseStyles(QStringLiteral("0-13"));
    std::optional<QList<bool>> directions = parseDirections(QStringLiteral("h,v"));
    while (arguments.size() >= 2) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--styles"))
            styles = parseStyles(value);
        else if (option == QLatin1String("--directions"))
            directions = parseDirections(value);
        else if (option == QLatin1String("--name"))
            name = value;
        else
            return usage();
    }
    if (!arguments.isEmpty() || !styles || !directions)
        return usage();

    for (bool horizontal : std::as_const(*directions)) {
        for (int style : std::as_const(*styles)) {
            if (!checkRender(path, field(name), style, horizontal))
                return 1;
        }
    }
    return 0;
}
