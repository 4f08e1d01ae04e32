#include "layout/barlinestops.h"

#include "drawing/linetags.h"
#include "layout/drawnitems.h"
#include "model/direction.h"
#include "model/page.h"
#include "model/score.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Air between a bar line's end and the text it stops under, mm.
constexpr double stopAir = 0.5;

// The scene boxes of the tempo marks, words and rehearsal marks drawn.
QList<QRectF> textsOverBars(const Score &score)
{
    QList<QRectF> boxes;
    for (const Direction *direction : DrawnItems::shownDirections(score)) {
        const int kind = direction->kind;
        if (kind != DirectionKind::Words && kind != DirectionKind::Metronome &&
            kind != DirectionKind::Rehearsal)
            continue;
        // A rehearsal mark's letters and frame are children of the item
        // that carries them.
        const QGraphicsItem *item = direction->item;
        boxes.append(item->sceneBoundingRect() |
                     item->mapRectToScene(item->childrenBoundingRect()));
    }
    return boxes;
}

// A bar line as a stretch along its own direction (scene units), upright
// or lying, at one place across.
struct Bar
{
    bool upright = true;
    double at = 0.0;
    double from = 0.0;
    double to = 0.0;
    double half = 0.0;

    explicit Bar(const QGraphicsLineItem *item)
    {
        // Bar lines stand in the scene as drawn, unmoved.
        const QLineF line = item->line();
        upright = std::abs(line.dx()) < std::abs(line.dy());
        at = upright ? line.x1() : line.y1();
        from = upright ? std::min(line.y1(), line.y2()) : std::min(line.x1(), line.x2());
        to = upright ? std::max(line.y1(), line.y2()) : std::max(line.x1(), line.x2());
        half = 0.5 * item->pen().widthF();
    }

    QLineF line(double start, double end) const
    {
        return upright ? QLineF(at, start, at, end) : QLineF(start, at, end, at);
    }

    // Where `text` lies along the line, if it stands across it there.
    std::optional<QPointF> under(const QRectF &text) const
    {
        const double low = upright ? text.left() : text.top();
        const double high = upright ? text.right() : text.bottom();
        const double nearEdge = upright ? text.top() : text.left();
        const double farEdge = upright ? text.bottom() : text.right();
        if (at + half <= low || at - half >= high || farEdge <= from || nearEdge >= to)
            return std::nullopt;
        return QPointF(nearEdge, farEdge);
    }
};

// Where a text opens the line between two neighbouring staves: its
// stretch with air, kept within the gap, so never over a staff's lines;
// none where the text stands in no part of the gap.
std::optional<QPointF> holeBetween(const QPointF &one, const QPointF &next, const QPointF &text,
                                   double air)
{
    // Vertical writing counts staves leftwards.
    const double gapFrom = std::min(one.y(), next.y());
    const double gapTo = std::max(one.x(), next.x());
    const double start = std::max(gapFrom, text.x() - air);
    const double end = std::min(gapTo, text.y() + air);
    if (start >= end)
        return std::nullopt;
    return QPointF(start, end);
}

// Cuts one bar line where texts stand across it. A text over either end
// (over the notes) stops the line short of it on its side, as does any
// text on a line without staves (a band of traditional notation): a text
// nearer the line's start cuts it from there. A text within a line across
// staves opens it only in the gaps between the staves it stands in; the
// first piece is the line itself, the others are new items, added to the
// scene and to the score's bar lines.
void giveWay(Score &score, QGraphicsLineItem *item, const QList<QRectF> &texts, double air)
{
    const QList<QPointF> staves = item->data(LineTags::TagStaffSpans).value<QList<QPointF>>();
    const Bar bar(item);
    double from = bar.from;
    double to = bar.to;
    QList<QPointF> holes;
    bool changed = false;
    for (const QRectF &text : texts) {
        const std::optional<QPointF> along = bar.under(text);
        if (!along)
            continue;
        changed = true;
        const bool overEnd = along->x() <= bar.from || along->y() >= bar.to;
        if (overEnd || staves.size() < 2) {
            if (along->x() + along->y() < bar.from + bar.to)
                from = std::max(from, along->y() + air);
            else
                to = std::min(to, along->x() - air);
            continue;
        }
        for (qsizetype k = 1; k < staves.size(); ++k) {
            if (const auto hole = holeBetween(staves.at(k - 1), staves.at(k), *along, air))
                holes.append(*hole);
        }
    }
    if (!changed)
        return;
    std::sort(holes.begin(), holes.end(),
              [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
    QList<QLineF> pieces;
    for (const QPointF &hole : std::as_const(holes)) {
        if (hole.x() >= to)
            break;
        if (hole.x() > from)
            pieces.append(bar.line(from, hole.x()));
        from = std::max(from, hole.y());
    }
    if (from < to)
        pieces.append(bar.line(from, to));
    if (pieces.isEmpty()) {
        // Hidden rather than deleted: the scene owns it.
        item->setVisible(false);
        return;
    }
    item->setLine(pieces.first());
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        auto *piece = new QGraphicsLineItem(pieces.at(k));
        piece->setPen(item->pen());
        piece->setZValue(item->zValue());
        piece->setData(LineTags::TagStaffSpans, item->data(LineTags::TagStaffSpans));
        item->scene()->addItem(piece);
        score.barLineItems.append(piece);
    }
}

} // namespace

void BarLineStops::underTexts(Score &score)
{
    if (score.barLineItems.isEmpty())
        return;
    const QList<QRectF> texts = textsOverBars(score);
    if (texts.isEmpty())
        return;
    const double air = stopAir * score.page->scaleFactor;
    // The pieces a line splits into join the list behind the lines drawn.
    const qsizetype drawn = score.barLineItems.size();
    for (qsizetype k = 0; k < drawn; ++k)
        giveWay(score, score.barLineItems.at(k), texts, air);
}
