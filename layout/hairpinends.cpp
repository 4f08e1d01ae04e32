#include "layout/hairpinends.h"

#include "layout/drawnitems.h"
#include "model/direction.h"
#include "model/page.h"
#include "model/score.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>

#include <algorithm>
#include <optional>

namespace {

using HairpinEnds::endGap;
using HairpinEnds::shortestHairpin;
// Boxes that overlap across by less than this (mm) stand side by side.
constexpr double acrossTolerance = 0.3;

// How far along the reading direction the box starts and ends.
std::pair<double, double> alongOf(const QRectF &box, bool horizontal)
{
    return horizontal ? std::pair{box.left(), box.right()} : std::pair{box.top(), box.bottom()};
}

std::pair<double, double> acrossOf(const QRectF &box, bool horizontal)
{
    return horizontal ? std::pair{box.top(), box.bottom()} : std::pair{box.left(), box.right()};
}

// A drawn dynamic or words, scene units.
struct TextBox
{
    QRectF box;
    bool dynamic = false;
};

// The boxes of the drawn dynamics and words.
QList<TextBox> textBoxes(const Score &score)
{
    QList<TextBox> boxes;
    for (const Direction *direction : DrawnItems::shownDirections(score)) {
        const int kind = direction->kind;
        if (kind == DirectionKind::Dynamics || kind == DirectionKind::Words)
            boxes.append({direction->item->sceneBoundingRect(), kind == DirectionKind::Dynamics});
    }
    return boxes;
}

} // namespace

void HairpinEnds::clearOfDynamics(Score &score)
{
    const bool horizontal = score.page->horizontal;
    const double s = score.page->scaleFactor;
    QList<TextBox> texts = textBoxes(score);
    if (texts.isEmpty())
        return;
    // Sorted by where they start across the line, so that each hairpin
    // reads only the texts beside its own line, not all of the score's.
    std::sort(texts.begin(), texts.end(), [horizontal](const TextBox &a, const TextBox &b) {
        return acrossOf(a.box, horizontal).first < acrossOf(b.box, horizontal).first;
    });
    double deepest = 0.0;
    for (const TextBox &text : texts) {
        const auto [dLow, dHigh] = acrossOf(text.box, horizontal);
        deepest = std::max(deepest, dHigh - dLow);
    }
    std::optional<DrawnItems> own;
    for (QGraphicsItemGroup *group : DrawnItems::of(score, own).hairpins) {
        if (group->childItems().isEmpty())
            continue;
        const QRectF box = group->sceneBoundingRect();
        const auto [from, to] = alongOf(box, horizontal);
        const auto [low, high] = acrossOf(box, horizontal);
        double start = from;
        double end = to;
        // A dynamic that covers most of the hairpin, and where the
        // dynamics after its start begin along its line.
        std::optional<std::pair<double, double>> covering;
        QList<double> ahead;
        // A text starting more than the deepest one's depth before the
        // hairpin cannot reach across to it.
        auto it = std::lower_bound(texts.cbegin(), texts.cend(), low - deepest,
                                   [horizontal](const TextBox &text, double at) {
                                       return acrossOf(text.box, horizontal).first < at;
                                   });
        for (; it != texts.cend(); ++it) {
            const auto [dFrom, dTo] = alongOf(it->box, horizontal);
            const auto [dLow, dHigh] = acrossOf(it->box, horizontal);
            if (dLow >= high)
                break;
            const double across = std::min(high, dHigh) - std::max(low, dLow);
            if (across <= acrossTolerance * s || dTo <= from)
                continue;
            if (it->dynamic && dFrom > from)
                ahead.append(dFrom);
            if (dFrom >= to)
                continue;
            if (it->dynamic && std::min(to, dTo) - std::max(from, dFrom) > 0.5 * (to - from))
                covering = std::pair{dFrom, dTo};
            // A text nearer the start holds the start back, one nearer
            // the end the end; one in the middle is the hairpin's own
            // business.
            if (dFrom - from < to - dTo && dFrom <= from + 0.25 * (to - from))
                start = std::max(start, dTo + endGap * s);
            else if (dTo >= to - 0.25 * (to - from))
                end = std::min(end, dFrom - endGap * s);
        }
        // A hairpin hidden under a dynamic, as one over grace notes alone
        // is, too short to keep once clear of it, runs from that dynamic on
        // to the next one, which settling left a hairpin's room past it;
        // without one near it stays.
        if (covering && end - start < shortestHairpin * s) {
            const double past = covering->second;
            std::optional<double> next;
            for (double at : std::as_const(ahead)) {
                if (at >= past && (!next || at < *next))
                    next = at;
            }
            if (!next || *next - past > 2.0 * roomBetweenDynamics * s)
                continue;
            start = std::max(start, past + endGap * s);
            end = *next - endGap * s;
        }
        if ((start == from && end == to) || end - start < shortestHairpin * s)
            continue;
        const double trimStart = start - from;
        const double trimEnd = to - end;
        for (QGraphicsItem *child : group->childItems()) {
            auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(child);
            if (!line)
                continue;
            QLineF l = line->line();
            // The lines run from the hairpin's start to its end.
            if (horizontal) {
                l.setP1(QPointF(l.x1() + trimStart, l.y1()));
                l.setP2(QPointF(l.x2() - trimEnd, l.y2()));
            } else {
                l.setP1(QPointF(l.x1(), l.y1() + trimStart));
                l.setP2(QPointF(l.x2(), l.y2() - trimEnd));
            }
            line->setLine(l);
            // A group keeps the box its children had when they joined it.
            group->removeFromGroup(line);
            group->addToGroup(line);
        }
    }
}
