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
// measure's start), then the render's counts. Exit status as pagecheck-run's.
#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "tools/toolruns.h"

#include <QGraphicsItem>

namespace {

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
                            ToolRuns::printLine(
                                QStringList{QStringLiteral("late")} + where +
                                QStringList{QString::number(measure->indexInScore() + 1),
                                            QString::number(p), QString::number(past / s, 'f', 2),
                                            QString::number(length / s, 'f', 2),
                                            QString::number(from / s - origin, 'f', 2)});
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

bool render(const QString &path, const QString &name, int style, bool horizontal)
{
    const QStringList where = ToolRuns::where(name, style, horizontal);
    Score score(QStringLiteral("test"), 1, false);
    if (!ToolRuns::loadAndDraw(score, path, style, horizontal))
        return false;
    Counts counts;
    for (const Measure *measure : std::as_const(score.displayedMeasures)) {
        if (measure->indexInScore() > 0 && score.measureStartsLine(measure))
            countLine(score, measure, where, counts);
    }
    ToolRuns::printLine(
        QStringList{QStringLiteral("render")} + where +
        QStringList{QString::number(counts.runningOn), QString::number(counts.pastStart),
                    QString::number(counts.pastMiddle), QString::number(counts.pastEnd),
                    QString::number(score.page->pageCount)});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return ToolRuns::run(argc, argv, "runon-slurs-run", QStringLiteral("0,1,5,9,12"), render);
}
