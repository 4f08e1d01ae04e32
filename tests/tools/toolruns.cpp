/*
 * Shares the command line, score loading and output lines of the score-file tools. run sets up the
 * application, reads FILE and its option pairs, then calls the tool's render once per direction
 * and style, horizontals first under the default "h,v". A render usually loads a fresh Score with
 * loadAndDraw and prints through where, field and printLine. A bad command line ends with status 2
 * before any render; a render that returns false stops the run at once with status 1.
 */
#include "tools/toolruns.h"

#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "platform/startup.h"
#include "platform/toolmessages.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace ToolRuns {

namespace {

// Valid styles are 0 to 13; any number outside that range makes the whole list bad.
constexpr int styleCount = 14;

// "0-13", "0,5,12", "3": the styles named, or nothing for a bad list.
std::optional<QList<int>> parseStyles(const QString &text)
{
    QList<int> styles;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        // A piece with more than one '-' ("1-2-3"), a piece that is not a number, a reversed range
        // ("5-3"), a leading minus ("-3" splits into an empty first end) or an empty piece
        // ("0,,5", or an empty list) makes the result nullopt.
        const QStringList ends = piece.split(QLatin1Char('-'));
        bool firstOk = false;
        bool lastOk = false;
        const int first = ends.first().toInt(&firstOk);
        const int last = ends.size() == 2 ? ends.last().toInt(&lastOk) : first;
        if (!firstOk || (ends.size() == 2 && !lastOk) || ends.size() > 2 || first < 0 ||
            last >= styleCount || first > last)
            return std::nullopt;
        // Duplicates are kept, so "0,0" renders style 0 twice.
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
        // Empty pieces are refused too ("h,,v" or ""); "h,h" renders horizontal twice.
        if (piece != QLatin1String("h") && piece != QLatin1String("v"))
            return std::nullopt;
        directions.append(piece == QLatin1String("h"));
    }
    return directions;
}

int usage(const char *tool)
{
    std::fprintf(stderr, "usage: %s FILE [--styles LIST] [--directions h,v] [--name NAME]\n", tool);
    return 2;
}

} // namespace

int run(int argc, char *argv[], const char *tool, const QString &defaultStyles,
        const Render &render)
{
    qInstallMessageHandler(ToolMessages::quietHandler);
    Startup::prepareProcess();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Startup::prepareFonts();

    // mid(1) drops the program name, leaving FILE first.
    QStringList arguments = app.arguments().mid(1);
    // A first argument starting with "--" is taken as a missing FILE.
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--")))
        return usage(tool);
    const QString path = arguments.takeFirst();
    QString name = path;
    // The default goes through the same parser as --styles, so a bad defaultStyles refuses every
    // command line with status 2.
    std::optional<QList<int>> styles = parseStyles(defaultStyles);
    std::optional<QList<bool>> directions = parseDirections(QStringLiteral("h,v"));
    // Options are consumed in option/value pairs; an odd trailing argument stays in the list and
    // is refused by the check after the loop.
    while (arguments.size() >= 2) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        // A repeated option replaces the earlier value, so a bad list followed by a good one is
        // accepted.
        if (option == QLatin1String("--styles"))
            styles = parseStyles(value);
        else if (option == QLatin1String("--directions"))
            directions = parseDirections(value);
        else if (option == QLatin1String("--name"))
            name = value;
        else
            return usage(tool);
    }
    if (!arguments.isEmpty() || !styles || !directions)
        return usage(tool);

    for (bool horizontal : std::as_const(*directions)) {
        for (int style : std::as_const(*styles)) {
            // The name is made fit for a tab-separated column once, before any render sees it.
            if (!render(path, field(name), style, horizontal))
                return 1;
        }
    }
    return 0;
}

bool loadAndDraw(Score &score, const QString &path, int style, bool horizontal)
{
    if (!score.readMusicXmlFile(path))
        return false;
    // Read in the direction drawn: an ending takes its place over the
    // line of that direction.
    score.page->horizontal = horizontal;
    if (!score.parseScoreXml(false).has_value())
        return false;
    for (Part *part : std::as_const(score.parts))
        part->changeNotationStyle(style);
    score.page->horizontal = horizontal;
    score.page->setPaperSize();
    score.page->drawStageLine = true;
    score.cleanOutput = true;
    score.generateScore();
    return true;
}

QStringList where(const QString &name, int style, bool horizontal)
{
    return {name, QString::number(style), horizontal ? QStringLiteral("h") : QStringLiteral("v")};
}

void printLine(const QStringList &fields)
{
    // One stream for the whole process; Qt::endl flushes after each line, so lines reach stdout as
    // they are printed.
    static QTextStream out(stdout);
    out << fields.join(QLatin1Char('\t')) << Qt::endl;
}

QString field(QString text)
{
    // Only tab and newline are replaced; a carriage return passes through unchanged.
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace ToolRuns
