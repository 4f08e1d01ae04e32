/*
 * Draws crescendo and diminuendo hairpins for one part. wedgeStart records, in the slot of a
 * direction's number, where and in which voice a hairpin begins. wedgeStop reads that slot and
 * walks the measures up to the stop. It adds one QGraphicsItemGroup per line the hairpin crosses,
 * each holding the two diverging lines from wedgePen, and then frees the slot. The opening at each
 * end of a segment comes from the fractions below, so a broken hairpin partly reopens on each new
 * line. Only the segment the start stands in gets a MovableItem handle tied to the starting
 * direction.
 */
#include "drawing/wedge.h"

#include "drawing/linetags.h"
#include "drawing/movableitem.h"
#include "drawing/spanmarks.h"
#include "layout/aligner.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QPen>

namespace {

bool inWedgeSlots(int number)
{
    // Valid wedge numbers run from 0 to slotCount - 1, that is 0..4; any other number never
    // indexes startSlots.
    return number >= 0 && number < Wedge::slotCount;
}

// Opening of a segment as fractions of the full opening, at its start and
// its end. A hairpin broken by line ends reopens a little on each line.
struct Opening
{
    double start = 0.0;
    double end = 0.0;
};

// Example for a crescendo broken over three lines: the first segment opens from 0 to 0.6, the
// middle one from 0.4 to 0.6, and the last (lastOpening) from 0.4 to 1.0. A diminuendo's first
// segment closes to 0.6 in horizontal writing but to 0.4 in vertical writing.
Opening brokenOpening(bool crescendo, bool first, bool horizontal)
{
    if (crescendo)
        return first ? Opening{0.0, 0.6} : Opening{0.4, 0.6};
    if (first)
        return Opening{1.0, horizontal ? 0.6 : 0.4};
    return Opening{0.6, 0.4};
}

Opening lastOpening(bool crescendo, bool broken)
{
    if (crescendo)
        return broken ? Opening{0.4, 1.0} : Opening{0.0, 1.0};
    // An unbroken hairpin runs from nothing to the full opening, or from the full opening to
    // nothing.
    return broken ? Opening{0.6, 0.0} : Opening{1.0, 0.0};
}

} // namespace

Wedge::Wedge(Score *score, Part *part, QObject *parent) : QObject(parent), score(score), part(part)
{
}

void Wedge::reset()
{
    startSlots.fill(Slot());
}

void Wedge::wedgeStart(Measure *measure, int voice, Direction *direction, double startPosition,
                       bool crescendo)
{
    if (!direction || !inWedgeSlots(direction->number))
        return;
    // A start whose number is already open overwrites that earlier, unfinished hairpin.
    startSlots[direction->number] = Slot{measure, voice, direction, startPosition, crescendo};
}

void Wedge::wedgePen(QGraphicsItemGroup *group, bool place, double x, double y,
                     const QPointF &start, const QPointF &end, double openStart, double openEnd)
{
    const double k = score->page->scaleFactor;
    // The pen width is 0.03 of the note size, in scene units.
    QPen pen(QBrush(Qt::black), 0.03 * part->noteFontSize * k, Qt::SolidLine, Qt::FlatCap,
             Qt::BevelJoin);
    QList<QGraphicsLineItem *> lines;
    // The lines are laid out from the group's origin. At 0 they stand openStart on either side of
    // the middle line, and at the far end openEnd on either side, so the gap between them is twice
    // the given value. Vertical writing swaps the axes.
    if (score->page->horizontal) {
        const double length = (end.x() - start.x()) * k;
        lines << new QGraphicsLineItem(0.0, -openStart * k, length, -openEnd * k)
              << new QGraphicsLineItem(0.0, openStart * k, length, openEnd * k);
    } else {
        const double length = (end.y() - start.y()) * k;
        lines << new QGraphicsLineItem(-openStart * k, 0.0, -openEnd * k, length)
              << new QGraphicsLineItem(openStart * k, 0.0, openEnd * k, length);
    }
    for (QGraphicsLineItem *line : std::as_const(lines)) {
        line->setPen(pen);
        // wedgeStop passes false here, so the lines stay at the origin and the group's own
        // position places them.
        if (place)
            line->setPos(x * k, y * k);
        group->addToGroup(line);
    }
}

int Wedge::wedgeStop(Measure *measure, Direction *direction, double stopPosition)
{
    if (!direction || !inWedgeSlots(direction->number))
        return 0;
    Slot &slot = startSlots[direction->number];
    if (!slot.startMeasure || !slot.direction)
        return 0;
    const int first = slot.startMeasure->indexInScore();
    const int last = measure->indexInScore();
    // These early returns leave the slot filled, so a later stop with the same number can still
    // draw it.
    if (first < 0 || last < first)
        return 0;
    const int partIndex = score->parts.indexOf(part);
    if (partIndex < 0)
        return 0;

    Direction *start = slot.direction;
    const bool horizontal = score->page->horizontal;
    const double k = score->page->scaleFactor;
    const double n = part->noteFontSize;
    // w is the opening in mm for the fraction 1.0. With a note size of 5 it is 0.7, so at full
    // opening each line stands 0.7 mm off the middle.
    const double w = fullOpening * n;
    const int voice = slot.voice;
    const int index = score->shownDirectionIndex(slot.startMeasure, partIndex, voice, start);
    start->shown = start->visibility != 2;

    const Voice *startVoice = slot.startMeasure->parts.at(partIndex)->voices.at(voice);
    const Note *anchor =
        start->noteIndex >= 0 ? startVoice->notes.value(start->noteIndex) : nullptr;
    // The staff selects which note line of the part the hairpin follows; a direction not tied to a
    // note uses staff 0.
    const int staff = anchor ? anchor->staff : 0;

    // The side of the notes the hairpin stands on at its default place:
    // above them (right of the column) for an offset up to 0.
    const bool above = start->y <= 0.0;
    // One segment over the measures segmentFirst..m: its group placed at
    // the start of the line, plus the handle for the segment the start
    // stands in.
    int segmentFirst = first;
    auto addSegment = [&](const Measure *m, double from, double to, Opening opening,
                          bool withHandle, bool withLines) {
        const double line = m->getPartNoteLine(staff, partIndex);
        // At its default place a segment stands clear of the notes under it.
        double across = start->y * n;
        if (!start->moved) {
            // lineAcross covers the measures from just after the previous segment up to this one,
            // so each segment clears only the notes it spans.
            const double out = score->lineAcross(partIndex, start, segmentFirst, m->indexInScore());
            across = above ? -out : out;
        }
        segmentFirst = m->indexInScore() + 1;
        auto *group = new QGraphicsItemGroup;
        group->setData(LineTags::TagLine, LineTags::Hairpin);
        if (withLines) {
            const QPointF a = horizontal ? QPointF(from, line) : QPointF(line, from);
            const QPointF b = horizontal ? QPointF(to, line) : QPointF(line, to);
            wedgePen(group, false, 0.0, 0.0, a, b, opening.start * w, opening.end * w);
        }
        group->setPos(horizontal ? QPointF((from + start->x * n) * k, (line + across) * k)
                                 : QPointF((line - across) * k, (from + start->x * n) * k));
        showUnlessHidden(group, start->shown, score->cleanOutput);
        score->scene->addItem(group);
        if (!withHandle)
            return;
        const QRectF box = group->boundingRect();
        // The handle receives the box's along size and half its across size, cut to whole numbers.
        auto *handle = horizontal ? new MovableItem(score, int(box.width()), int(box.height() / 2))
                                  : new MovableItem(score, int(box.width() / 2), int(box.height()));
        handle->setPos(group->pos());
        score->makeMovableDirectionItem(handle, first, partIndex, voice, index, start);
    };

    double from = slot.startPosition;
    double total = 0.0;
    int segments = 0;
    for (int i = first; i < last; ++i) {
        const Measure *m = score->measures.at(i);
        // Only measures with stageEnd close a segment; measures.at(i + 1) exists because i stays
        // below last.
        if (!m->stageEnd)
            continue;
        const double edge = horizontal ? m->originX + m->width : m->originY + m->height;
        ++segments;
        addSegment(m, from, edge, brokenOpening(slot.crescendo, segments == 1, horizontal),
                   segments == 1, true);
        total += edge - from;
        const Measure *next = score->measures.at(i + 1);
        // The next line's segment begins after that system's head.
        from = (horizontal ? next->originX : next->originY) + next->aligner->headWidth();
    }

    const bool broken = segments > 0;
    // scale stretches the whole hairpin, but the whole stretch falls on the last segment. Example:
    // with scale 1.2, earlier segments totalling 40 mm and a last stretch of 10 mm, end moves 0.2
    // * 50 = 10 mm past stopPosition.
    double end = stopPosition + (start->scale - 1.0) * ((stopPosition - from) + total);
    // A hairpin over grace notes alone stops at the beat it starts at: it
    // runs on from its start, never back, so that a diminuendo still
    // closes; the dynamics beside it make it room.
    if (!broken && end <= from)
        end = from + shortestLength * n;
    // A broken hairpin got its handle with its first segment. If its last segment has no length,
    // that group is still added, but with no lines in it.
    addSegment(measure, from, end, lastOpening(slot.crescendo, broken), !broken,
               !broken || end > from);
    // Freeing the slot lets the next hairpin with this number start fresh.
    slot = Slot();
    return 1;
}
