// runon-slurs-run: where the slurs running on into a line start against the
// line's first note of their voice, over any score file, for counting over
// many files. A developer tool, not a test: it passes or fails nothing.
//
//   runon-slurs-run FILE [--styles LIST] [--directions h,v] [--name NAME]
//
// Loads the file afresh for each render and draws it in each style of LIST
// ("0-13", "0,5,12"; 0,1,5,9,12 by default) and each writing direction (h,
// v; both by default), as the page check's tool does. Prints tab-separated
// lines on stdout:
//   late  NAME  STYLE  h|v  MEASURE  PART  MM_PAST_NOTE_START  NOTE_MM  NOTE_FROM_BAR_MM
//   render  NAME  STYLE  h|v  RUNNING_ON  PAST_START  PAST_MIDDLE  PAST_END  PAGES
// one "late" line per piece that starts past its first note's start (mm
// along the line, the note glyph's length and where its box starts past the
// measure's start), then the render's counts.
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "platform/startup.h"
#include "platform/toolmessages.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

QList<int> parseStyles(const QString &text)
{
    QList<int> styles;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        const int first = ends.first().toInt();
        const int last = ends.size() == 2 ? ends.last().toInt() : first;
        for (int style = first; style <= last; ++style)
            styles.append(style);
    }
    return styles;
}

struct Counts
{
    int runningOn = 0;
    int pastStart = 0;
    int pastMiddle = 0;
    int pastEnd = 0;
};

// The glyph of the first note or rest of `voice` drawn in the scene.
const QGraphicsItem *firstGlyph(const Voice *voice)
{
    for (const Note *note : voice->notes) {
        const AlignItem *item = voice->alignItems.value(note->firstAlignItem);
        if (item && item->graphicsItem && item->graphicsItem->isVisible())
            return item->graphicsItem;
    }
    return nullptr;
}

void countLine(const Score &score, const Measure *measure, const QStringList &where, Counts &counts)
{
    const bool horizontal = score.page->horizontal;
    const double s = score.page->scaleFactor;
    for (int p = 0; p < measure->parts.size(); ++p) {
        for (const Voice *voice : measure->parts.at(p)->voices) {
            const QGraphicsItem *glyph = firstGlyph(voice);
            if (!glyph)
                continue;
            const QRectF note = glyph->sceneBoundingRect();
            const double from = horizontal ? note.left() : note.top();
            const double length = horizontal ? note.width() : note.height();
            const double origin = horizontal ? measure->originX : measure->originY;
            for (int level = 0; level < Note::levelCount; ++level) {
                for (const Note *n : voice->notes) {
                    if (n->slurs[level] == 0)
                        continue;
                    const Notation *stop = n->slurStopNotations[level];
                    if (n->slurs[level] != 1 && stop && stop->item && stop->item->isVisible()) {
                        const QRectF arc = stop->item->sceneBoundingRect();
                        const double past = (horizontal ? arc.left() : arc.top()) - from;
                        ++counts.runningOn;
                        if (past > 0.0) {
                            ++counts.pastStart;
                            out() << (QStringList{QStringLiteral("late")} + where +
                                      QStringList{QString::number(measure->indexInScore() + 1),
                                                  QString::number(p),
                                                  QString::number(past / s, 'f', 2),
                                                  QString::number(length / s, 'f', 2),
                                                  QString::number(from / s - origin, 'f', 2)})
                                         .join(QLatin1Char('\t'))
                                  << Qt::endl;
                        }
                        if (past > length / 2)
                            ++counts.pastMiddle;
                        if (past > length)
                            ++counts.pastEnd;
                    }
                    break;
                }
            }
        }
    }
}

void render(const QString &path, const QString &name, int style, bool horizontal)
{
    const QStringList where = {name, QString::number(style),
                               horizontal ? QStringLiteral("h") : QStringLiteral("v")};
    Score score(QStringLiteral("test"), 1, false);
    if (!score.readMusicXmlFile(path))
        return;
    score.page->horizontal = horizontal;
    if (!score.parseScoreXml(false).has_value())
        return;
    for (Part *part : std::as_const(score.parts))
        part->changeNotationStyle(style);
    score.page->setPaperSize();
    score.cleanOutput = true;
    score.generateScore();
    Counts counts;
    for (const Measure *measure : std::as_const(score.displayedMeasures)) {
        if (measure->indexInScore() > 0 && score.measureStartsLine(measure))
            countLine(score, measure, where, counts);
    }
    out() << (QStringList{QStringLiteral("render")} + where +
              QStringList{QString::number(counts.runningOn), QString::number(counts.pastStart),
                          QString::number(counts.pastMiddle), QString::number(counts.pastEnd),
                          QString::number(score.page->pageCount)})
                 .join(QLatin1Char('\t'))
          << Qt::endl;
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
    if (arguments.isEmpty() || arguments.first().startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: runon-slurs-run FILE [--styles LIST] [--directions h,v] "
                             "[--name NAME]\n");
        return 2;
    }
    const QString path = arguments.takeFirst();
    QString name = path;
    QList<int> styles = parseStyles(QStringLiteral("0,1,5,9,12"));
    QList<bool> directions = {true, false};
    while (arguments.size() >= 2) {
        const QString option = arguments.takeFirst();
        const QString value = arguments.takeFirst();
        if (option == QLatin1String("--styles"))
            styles = parseStyles(value);
        else if (option == QLatin1String("--directions")) {
            directions.clear();
            for (const QString &direction : value.split(QLatin1Char(',')))
                directions.append(direction == QLatin1String("h"));
        } else if (option == QLatin1String("--name"))
            name = value;
    }
    for (bool horizontal : std::as_const(directions)) {
        for (int style : std::as_const(styles))
            render(path, name, style, horizontal);
    }
    return 0;
}
