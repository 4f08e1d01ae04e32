// rowroom-run: how much of the room each row keeps over its notes (right
// of them down a column) the drawn page uses, over any score file. A
// developer tool, not a test: it passes or fails nothing.
//
//   rowroom-run FILE [--styles LIST] [--directions h,v] [--name NAME]
//
// Draws the file as the page check's tool does, but without frame lines,
// whose pages spread the rows apart. For every line and shown part row it
// finds, on each side of the notes, the drawn ink farthest from them
// within the room the row kept there (up to the next row's room, or 1 mm
// past the line's edge), and prints tab-separated lines on stdout:
//   above|below  NAME  STYLE  h|v  MEASURE  PART  KEPT_MM  USED_MM  SLACK_MM  WHAT
//   render  NAME  STYLE  h|v  ROW_SIDES  KEPT  SLACK_SUM_MM  OVER  PAGES
// "above" is the side away from the lyrics (right down a column), "below"
// the lyrics' side with their band.
// MEASURE is the line's first measure as numbered, WHAT the item farthest
// out and the measure it stands in. Exit status as pagecheck-run's.
#include "model/glyphitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/pickupmeasure.h"
#include "model/score.h"
#include "tools/toolruns.h"
#include "view/scene.h"

#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>

#include <algorithm>


namespace {

// The drawn box of `item`: a path by its curve, not its control points.
QRectF inkBox(const QGraphicsItem *item)
{
    if (const auto *path = dynamic_cast<const QGraphicsPathItem *>(item))
        return path->sceneTransform().map(path->path()).boundingRect();
    if (item->type() == GlyphItem::Type)
        return item->sceneTransform().mapRect(static_cast<const GlyphItem *>(item)->inkRect());
    return item->sceneBoundingRect();
}

QString describe(const QGraphicsItem *item)
{
    if (const auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
        return QStringLiteral("text '%1'").arg(text->text());
    if (const auto *text = dynamic_cast<const QGraphicsTextItem *>(item))
        return QStringLiteral("text '%1'").arg(text->toPlainText());
    if (dynamic_cast<const QGraphicsPathItem *>(item))
        return QStringLiteral("path");
    if (item->type() == GlyphItem::Type)
        return QStringLiteral("glyph %1").arg(static_cast<const GlyphItem *>(item)->elementId());
    return QStringLiteral("item type %1").arg(item->type());
}

struct RowRoom
{
    double kept = 0.0;
    double used = 0.0;
    QString what;
};

// mm across, positive outward (up, or right down a column).
double outward(const Score &score, double across)
{
    return score.page->horizontal ? -across : across;
}

// Where the notes of row `p` of measure `m` end on side `side` (1 outward,
// -1 inward), in outward mm.
double notesEdge(const Score &score, const Measure *m, int p, int side)
{
    const bool horizontal = score.page->horizontal;
    const MePart *cell = m->parts.at(p);
    const double edge = horizontal ? m->originY : m->originX + m->width;
    const double start = edge + cell->partOffset; // top, or left down a column
    if (horizontal)
        return side > 0 ? -start : -(start + cell->partExtent);
    return side > 0 ? start + cell->partExtent : start;
}

// The room row `p` keeps on `side` of its notes.
double keptRoom(const MePart *cell, int side)
{
    return side > 0 ? cell->directionBand + cell->lyricBandAbove
                    : cell->directionBandBelow + cell->lyricBand;
}

// The room row `p` of the line from `first` to `last` keeps on `side` of
// its notes, and how far the drawn ink reaches in it: ink whose middle
// stands between the notes' own middle and `limit` (outward mm).
RowRoom roomOf(const Score &score, int first, int last, int p, int side, double limit)
{
    const double s = score.page->scaleFactor;
    const bool horizontal = score.page->horizontal;
    RowRoom room;
    double farthest = 0.0;
    for (int i = first; i <= last; ++i) {
        const Measure *m = score.displayedMeasures.at(i);
        const MePart *cell = m->parts.at(p);
        room.kept = keptRoom(cell, side);
        const double notes = notesEdge(score, m, p, side);
        const QRectF along = horizontal ? QRectF(m->originX * s, -1e9, m->width * s, 2e9)
                                        : QRectF(-1e9, m->originY * s, 2e9, m->height * s);
        for (const QGraphicsItem *item : score.scene->items(along, Qt::IntersectsItemBoundingRect)) {
            if (!item->isVisible() || !item->childItems().isEmpty() || item->zValue() <= -20.0)
                continue;
            // The stage's bracket stands before the line, in no row.
            if (item->type() == GlyphItem::Type &&
                static_cast<const GlyphItem *>(item)->elementId().startsWith(QLatin1String("Bracket")))
                continue;
            const QRectF box = inkBox(item);
            if (box.isNull())
                continue;
            // Lines across the whole stage (bar lines) belong to no row.
            if ((horizontal ? box.height() : box.width()) / s > 15.0)
                continue;
            const QPointF centre = box.center() / s;
            const double centreAlong = horizontal ? centre.x() : centre.y();
            const double alongStart = horizontal ? m->originX : m->originY;
            const double alongEnd = alongStart + (horizontal ? m->width : m->height);
            if (centreAlong < alongStart || centreAlong >= alongEnd)
                continue;
            // Distances from the notes' edge, positive away from the notes.
            const double centreAway = side * (outward(score, horizontal ? centre.y() : centre.x()) - notes);
            if (centreAway < -0.5 * cell->partExtent || centreAway > side * (limit - notes))
                continue;
            const double farEdge = side > 0 ? (horizontal ? -box.top() : box.right()) / s
                                            : (horizontal ? -box.bottom() : box.left()) / s;
            const double away = side * (farEdge - notes);
            if (away > farthest) {
                farthest = away;
                room.what = QStringLiteral("%1 at %2")
                                .arg(describe(item))
                                .arg(PickupMeasure::shownNumber(score.measures, m->indexInScore()));
            }
        }
    }
    room.used = farthest;
    return room;
}

struct Totals
{
    int rows = 0;
    int keptRows = 0;
    int overRows = 0;
    double slackSum = 0.0;
};

void report(const Score &score, const QStringList &where, int first, int p, int side,
            const RowRoom &room, Totals &totals)
{
    ++totals.rows;
    const double slack = room.kept - room.used;
    if (room.kept > 0.0) {
        ++totals.keptRows;
        totals.slackSum += std::max(0.0, slack);
    }
    if (slack < -0.3)
        ++totals.overRows;
    const Measure *start = score.displayedMeasures.at(first);
    ToolRuns::printLine(
        QStringList{side > 0 ? QStringLiteral("above") : QStringLiteral("below")} + where +
        QStringList{QString::number(PickupMeasure::shownNumber(score.measures, start->indexInScore())),
                    QString::number(p), QString::number(room.kept, 'f', 2),
                    QString::number(room.used, 'f', 2), QString::number(slack, 'f', 2),
                    ToolRuns::field(room.what)});
}

// The rows of the line from `first` to `last`, both sides of each.
void measureLine(const Score &score, const QStringList &where, int first, int last, Totals &totals)
{
    const Measure *start = score.displayedMeasures.at(first);
    QList<int> shown;
    for (int p = 0; p < score.parts.size(); ++p) {
        if (score.parts.at(p)->partOutput && !start->parts.at(p)->collapsed)
            shown.append(p);
    }
    const bool horizontal = score.page->horizontal;
    // Each row's room ends where the next row's begins; the outer rows'
    // a millimetre past the line's edge, short of the next line.
    const double outerEdge = outward(score, horizontal ? start->originY : start->originX + start->width) + 1.0;
    const double innerEdge =
        outward(score, horizontal ? start->originY + start->height : start->originX) - 1.0;
    for (int k = 0; k < shown.size(); ++k) {
        const int p = shown.at(k);
        double above = outerEdge;
        if (k > 0) {
            const int before = shown.at(k - 1);
            above = notesEdge(score, start, before, -1) - keptRoom(start->parts.at(before), -1);
        }
        double below = innerEdge;
        if (k + 1 < shown.size()) {
            const int after = shown.at(k + 1);
            below = notesEdge(score, start, after, 1) + keptRoom(start->parts.at(after), 1);
        }
        report(score, where, first, p, 1, roomOf(score, first, last, p, 1, above), totals);
        report(score, where, first, p, -1, roomOf(score, first, last, p, -1, below), totals);
    }
}

bool measureRender(const QString &path, const QString &name, int style, bool horizontal)
{
    const QStringList where = ToolRuns::where(name, style, horizontal);
    Score score(QStringLiteral("test"), 1, false);
    if (!ToolRuns::loadAndDraw(score, path, style, horizontal)) {
        ToolRuns::printLine(QStringList{QStringLiteral("render")} + where +
                            QStringList{QStringLiteral("refused")});
        return false;
    }
    score.page->drawStageLine = false;
    score.generateScore();
    Totals totals;
    int first = 0;
    const int count = int(score.displayedMeasures.size());
    for (int i = 0; i < count; ++i) {
        const Measure *m = score.displayedMeasures.at(i);
        if (!m->stageEnd && !m->pageEnd && i + 1 < count)
            continue;
        measureLine(score, where, first, i, totals);
        first = i + 1;
    }
    ToolRuns::printLine(QStringList{QStringLiteral("render")} + where +
                        QStringList{QString::number(totals.rows), QString::number(totals.keptRows),
                                    QString::number(totals.slackSum, 'f', 1),
                                    QString::number(totals.overRows),
                                    QString::number(score.page->pageCount)});
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    return ToolRuns::run(argc, argv, "rowroom-run", QStringLiteral("0,1,5,9,12"), measureRender);
}
