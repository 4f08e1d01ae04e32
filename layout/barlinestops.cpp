#include "layout/barlinestops.h"

#include "layout/drawnitems.h"
#include "model/direction.h"
#include "model/page.h"
#include "model/score.h"

#include <QGraphicsLineItem>

#include <algorithm>
#include <cmath>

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

} // namespace

void BarLineStops::underTexts(Score &score)
{
    if (score.barLineItems.isEmpty())
        return;
    const QList<QRectF> texts = textsOverBars(score);
    if (texts.isEmpty())
        return;
    const double air = stopAir * score.page->scaleFactor;
    for (QGraphicsLineItem *bar : std::as_const(score.barLineItems)) {
        // Bar lines stand in the scene as drawn, unmoved.
        const QLineF line = bar->line();
        const bool upright = std::abs(line.dx()) < std::abs(line.dy());
        const double at = upright ? line.x1() : line.y1();
        double from = upright ? std::min(line.y1(), line.y2()) : std::min(line.x1(), line.x2());
        double to = upright ? std::max(line.y1(), line.y2()) : std::max(line.x1(), line.x2());
        const double half = 0.5 * bar->pen().widthF();
        bool changed = false;
        for (const QRectF &text : texts) {
            const double low = upright ? text.left() : text.top();
            const double high = upright ? text.right() : text.bottom();
            const double nearEdge = upright ? text.top() : text.left();
            const double farEdge = upright ? text.bottom() : text.right();
            if (at + half <= low || at - half >= high || farEdge <= from || nearEdge >= to)
                continue;
            // The line stops on the notes' side of the text: a text nearer
            // the line's start (over the notes) cuts it from there.
            if (nearEdge + farEdge < from + to)
                from = std::max(from, farEdge + air);
            else
                to = std::min(to, nearEdge - air);
            changed = true;
        }
        if (!changed)
            continue;
        if (to <= from) {
            // Hidden rather than deleted: the scene owns it.
            bar->setVisible(false);
            continue;
        }
        bar->setLine(upright ? QLineF(at, from, at, to) : QLineF(from, at, to, at));
    }
}
