// Score's settling of direction texts once every item is drawn: clear of
// the notes, of the bar lines and of each other, along the line within
// their row.
#include "drawing/bracketline.h"
#include "drawing/linetags.h"
#include "drawing/mypath.h"
#include "drawing/mytextitem.h"
#include "drawing/octshift.h"
#include "drawing/slurs.h"
#include "drawing/wedge.h"
#include "glyphs/staff_glyph_support.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "layout/drawnitems.h"
#include "layout/hairpinends.h"
#include "layout/notelines.h"
#include "layout/octavemarkplace.h"
#include "layout/wordsblock.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/harmonic.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "model/voiceslots.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QGraphicsPathItem>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace DirectionKind;
using namespace DirectionReach;

} // namespace

namespace {

// The boxes of texts already placed, grown along the line (`horizontal`:
// along x) so that a text moved past them keeps a space from them.
QList<QRectF> spacedAlong(const QList<QRectF> &texts, bool horizontal, double space)
{
    QList<QRectF> spaced;
    spaced.reserve(texts.size());
    for (const QRectF &box : texts)
        spaced.append(horizontal ? box.adjusted(-space, 0.0, space, 0.0)
                                 : box.adjusted(0.0, -space, 0.0, space));
    return spaced;
}

// A hairpin between two dynamics of a part that starts and stops at one
// beat, as "f > p" over grace notes does, followed along the part's
// directions in order: the second dynamic makes it room.
class HairpinBetween
{
public:
    // Takes the next direction of the part, of `voice`, placed or not.
    void follow(const Direction *direction, const Voice *voice)
    {
        switch (direction->kind) {
        case Crescendo:
        case Diminuendo:
            startsAtDynamic = lastDynamic && lastDynamic->noteIndex == direction->noteIndex;
            from = {voice, beatOf(voice, direction)};
            stop = -1;
            break;
        case WedgeStop:
            if (startsAtDynamic && from == std::pair{voice, beatOf(voice, direction)})
                stop = direction->noteIndex;
            break;
        default:
            break;
        }
    }

    void placedDynamic(const Direction *direction, const QRectF &box)
    {
        lastDynamic = direction;
        lastBox = box;
        startsAtDynamic = false;
        stop = -1;
    }

    // The room the dynamic `direction` keeps clear of: past the dynamic
    // the hairpin starts at, when the hairpin stops at this one.
    QList<QRectF> roomBefore(const Direction *direction, bool horizontal, double s) const
    {
        if (direction->kind != Dynamics || !startsAtDynamic || stop != direction->noteIndex)
            return {};
        const double room = HairpinEnds::roomBetweenDynamics * s;
        return {horizontal ? lastBox.adjusted(0.0, 0.0, room, 0.0)
                           : lastBox.adjusted(0.0, 0.0, 0.0, room)};
    }

private:
    // The start time of the note a direction stands at, -1 for none.
    static int beatOf(const Voice *voice, const Direction *direction)
    {
        const Note *note = voice->notes.value(direction->noteIndex);
        return note ? note->startTime : -1;
    }

    const Direction *lastDynamic = nullptr;
    QRectF lastBox;
    std::pair<const Voice *, int> from{nullptr, -1};
    bool startsAtDynamic = false;
    int stop = -1;
};

} // namespace

void Score::settleDirectionTexts()
{
    const double space = (textSpace + touchMm) * page->scaleFactor;
    const auto spaced = [this, space](const QList<QRectF> &texts) {
        return spacedAlong(texts, page->horizontal, space);
    };
    // Per part, the texts settled so far on the stage, from the ending
    // numbers ("1.") over it on, and the stage's note glyphs: a text may
    // reach into the next measure.
    QList<QList<QRectF>> settled(parts.size());
    // Per part, the octave-shift lines settled so far on the stage: they
    // run along the notes, and words clear them across.
    QList<QList<QRectF>> settledLines(parts.size());
    // The ending numbers over the stage, a word space wider along it.
    QList<QRectF> endingNumbers;
    // The bracket lines of those endings, which the texts stand under.
    QList<QRectF> endingLines;
    QList<QList<QRectF>> stageNotes(parts.size());
    QList<QList<QRectF>> stageLines(parts.size());
    int stage = -1;
    int stageStart = 0;
    // Whether the stage's number stands in its corner: the texts at its
    // first beat stand after it.
    bool numbered = false;
    int stageLast = 0;
    double stageEnd = 0.0;
    // The stage's notes are read at its first text: a stage without texts
    // needs none of them.
    int notesFrom = -1;
    // Per part, a hairpin that starts at a dynamic and stops at the next
    // one: that one stands a hairpin's room past the first.
    QList<HairpinBetween> hairpins(parts.size());
    // The lines and dots of every repeat sign, which no text crosses.
    QList<QRectF> signs;
    std::optional<DrawnItems> own;
    for (const QGraphicsItem *item : DrawnItems::of(*this, own).repeatSigns)
        signs.append(item->sceneBoundingRect());
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage || i == 0) {
            stage = measure->lineIndex;
            stageStart = i;
            stageEnd = stageEndOf(displayedMeasures, i, page->horizontal) * page->scaleFactor;
            endingNumbers = stageEndingNumbers(i);
            endingLines = stageEndingLines(i);
            numbered = !lineStartNumberRoom(i).isNull() &&
                       parts.at(0)->notationStyle != NotationStyle::StaffNotation;
            stageLast = i;
            while (stageLast + 1 < displayedMeasures.size() &&
                   displayedMeasures.at(stageLast + 1)->lineIndex == stage)
                ++stageLast;
            for (QList<QRectF> &placed : settled)
                placed = endingNumbers;
            hairpins.fill(HairpinBetween());
            for (QList<QRectF> &lines : settledLines)
                lines.clear();
            endingNumbers = spaced(endingNumbers);
        }
        for (int p = 0; p < parts.size() && p < measure->parts.size(); ++p) {
            const MePart *cell = measure->parts.at(p);
            if (cell->collapsed || cell->partExtent <= 0.0)
                continue;
            const QList<QRectF> &notes = stageNotes.at(p);
            QList<QRectF> &placed = settled[p];
            for (const Voice *voice : cell->voices) {
                for (Direction *direction : voice->shownDirections()) {
                    QGraphicsItem *item = direction->item;
                    const int kind = direction->kind;
                    hairpins[p].follow(direction, voice);
                    if (!item || !item->scene() || !item->isVisible())
                        continue;
                    if (notesFrom != stageStart) {
                        collectStageNotes(stageStart, stageNotes, stageLines);
                        notesFrom = stageStart;
                    }
                    const bool opening = numbered && i == stageStart && !direction->moved &&
                                         directionTime(voice, direction) == 0;
                    // A text that dodges a note along the line stays within
                    // its measure; texts side by side may run on to the end
                    // of the stage, as a row of dynamics does.
                    const double measureEnd =
                        (page->horizontal ? measure->originX + measure->width
                                          : measure->originY + measure->height) *
                        page->scaleFactor;
                    // Under an ending's bracket first, so that the notes and
                    // texts it then moves clear of are those there; and
                    // again where it moved along under a bracket.
                    const bool underBracket =
                        !direction->moved &&
                        (kind == Rehearsal || (isDirectionText(kind) && direction->y < 0.0));
                    if (underBracket)
                        dropUnderEndingLines(item, endingLines);
                    if (!direction->moved && isDirectionText(kind) && direction->y != 0.0) {
                        // A line along the notes, a string through the
                        // whole measure, has no end to pass: a text on one
                        // stands clear of it across the line, where its row
                        // holds it, before it clears the notes across or
                        // along. Moved along, it would leave its beat for a
                        // gap between two lines; texts side by side keep
                        // their row along the line whether or not they
                        // found room past the lines.
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                              stageLines.at(p), measureEnd);
                        const QPointF beforeNotes = item->pos();
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0, notes,
                                              measureEnd);
                        // Moved across past a tuplet's bracket, it may meet
                        // a line drawn beyond the bracket: it moves on
                        // across past the line, where its row holds it, but
                        // not along, off the beat the notes left it at.
                        if (item->pos() != beforeNotes)
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                                  stageLines.at(p),
                                                  std::numeric_limits<double>::lowest());
                        if (kind != Dynamics)
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                                  settledLines.at(p), measureEnd);
                        // Texts side by side along the line: a later one
                        // moves on past the one before it, and past the
                        // notes it then meets. Words at an ending's start,
                        // over the first row, may stand in the row of its
                        // number or rehearsal mark instead, nearer their
                        // beat.
                        const QPointF from = item->pos();
                        // Words at a line's first beat stand after its
                        // number where they find room there; where they
                        // find none, there or along the line, they stand
                        // after it all the same, which they must not
                        // cover. Moved along, they do not stand across the
                        // bar line.
                        const bool afterNumber = opening && p == 0 && direction->y < 0.0;
                        const bool beside =
                            afterNumber &&
                            standAfterNumber(item, i, spaced(placed), stageLines.at(p), measureEnd);
                        const bool clear =
                            beside ||
                            moveAlongPast(item,
                                          spaced(placed) + notes +
                                              hairpins[p].roomBefore(direction, page->horizontal,
                                                                     page->scaleFactor),
                                          stageEnd);
                        if (!clear && afterNumber)
                            moveAlongPast(item, spaced(placed), stageEnd);
                        if (underBracket && p == 0)
                            moveAlongInRowOf(item, from, clear, placed, endingLines,
                                             endingNumbers + spaced(placed) + notes +
                                                 stageLines.at(p),
                                             stageEnd);
                        if (kind != Dynamics)
                            keepTextBeforeBar(item, measure, p, direction, signs, placed + notes);
                        // A tempo mark alone keeps to its measure.
                        if (afterNumber && !beside && kind != Metronome)
                            keepOffBarLines(item, i, spaced(placed) + notes, stageEnd);
                    } else if (!direction->moved && kind == Rehearsal) {
                        // A rehearsal mark at an ending's start stands
                        // after its number, a word space from it; at the
                        // signs that open a measure, after them, and past
                        // the notes it then meets. At a line's first beat
                        // it stands right after the line's number, where
                        // its row holds it over the notes, and a slur
                        // rising there passes under it where it can.
                        const QList<QRectF> before = endingNumbers + placed + signsAtHead(measure);
                        if (opening) {
                            // Where its row holds it beside the number, it
                            // stands there; else past the notes that rise
                            // there, in its measure, where it finds room.
                            const std::optional<OpeningMark> place =
                                openingMarkPlace(i, stageLast, direction);
                            const double end = measureEnd - barAir * page->scaleFactor;
                            // From its beat first, then from the line's
                            // start.
                            const QPointF home = item->pos();
                            const QList<QRectF> lines = before + stageLines.at(0);
                            bool beside = moveAlongPast(item, before, stageEnd) &&
                                          clearBeside(item, i, lines, end);
                            if (!beside) {
                                item->setPos(home);
                                if (!moveAlongPast(toLineStart(item, i), before, stageEnd))
                                    item->setPos(home);
                                beside = clearBeside(item, i, lines, end);
                            }
                            if (!beside && place && place->over) {
                                const QPointF there = item->pos();
                                item->setPos(home);
                                if (!moveAlongPast(item, before + notes + stageLines.at(0), end))
                                    item->setPos(there);
                            }
                            lowerSlursUnder(i, item->sceneBoundingRect());
                        } else {
                            moveAlongPast(item, before + notes, stageEnd);
                        }
                    } else if (!direction->moved && isRepeatGlyph(kind)) {
                        // Moved on past an ending's number or a text, it
                        // keeps clear of the notes it then stands over;
                        // where nothing moved it, it keeps its beat.
                        const QPointF at = item->pos();
                        moveAlongPast(item, endingNumbers + placed, stageEnd);
                        if (item->pos() != at)
                            moveAlongPast(item, endingNumbers + placed + notes, stageEnd);
                    }
                    // Dropped there, it moves on past the texts it then
                    // meets.
                    if (underBracket && dropUnderEndingLines(item, endingLines))
                        moveAlongPast(item, endingNumbers + spaced(placed), stageEnd);
                    // A line that carries on the words settled just before
                    // it ("cresc. - - -") starts after them; it crosses the
                    // lines drawn with the notes as it crosses a stem.
                    if (kind == LineStart)
                        parts.at(p)->bracketLine->followWords(direction, notes);
                    placed.append(item->sceneBoundingRect());
                    if (kind == Dynamics)
                        hairpins[p].placedDynamic(direction, item->sceneBoundingRect());
                    if (lineFamily(kind) == 0)
                        settledLines[p].append(item->sceneBoundingRect());
                }
            }
        }
    }
}

void Score::keepTextBeforeBar(QGraphicsItem *item, const Measure *measure, int part,
                              const Direction *direction, const QList<QRectF> &signs,
                              const QList<QRectF> &others) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double air = barAir * s;
    const QRectF box = item->sceneBoundingRect();
    const double from = horizontal ? box.left() : box.top();
    const double to = horizontal ? box.right() : box.bottom();
    const double start = (horizontal ? measure->originX : measure->originY) * s + air;
    double limit = to;
    if (direction->kind == Metronome)
        limit =
            (horizontal ? measure->originX + measure->width : measure->originY + measure->height) *
                s -
            air;
    // A sign ahead of the text's start; one the text starts on it cannot
    // stand back from.
    for (const QRectF &sign : signs) {
        const double signStart = horizontal ? sign.left() : sign.top();
        if (signStart > from && overlapping(box, sign, s))
            limit = std::min(limit, signStart - air);
    }
    const double back = std::min(to - limit, from - start);
    if (back <= 0.0)
        return;
    item->moveBy(horizontal ? -back : 0.0, horizontal ? 0.0 : -back);
    // Back inside its measure it may cover the text or a note before it:
    // it stacks past them, away from the notes, and stays inside its
    // measure.
    clearDirectionOfNotes(item, measure, part, direction->y > 0.0, others, limit + air);
}

namespace {

// The boxes `box` of the measures of the stage that displayed measure
// `first` starts, where they are set.
QList<QRectF> stageBoxes(const QList<Measure *> &measures, int first, QRectF Measure::*box)
{
    const int stage = measures.at(first)->lineIndex;
    QList<QRectF> boxes;
    for (int i = first; i < measures.size(); ++i) {
        const Measure *measure = measures.at(i);
        if (measure->lineIndex != stage)
            break;
        if (!(measure->*box).isNull())
            boxes.append(measure->*box);
    }
    return boxes;
}

// Whether `box` stands wholly before or after `line` along the reading
// direction, beside it rather than under or over it.
bool besideAlong(const QRectF &box, const QRectF &line, bool horizontal)
{
    return horizontal ? box.right() <= line.left() || box.left() >= line.right()
                      : box.bottom() <= line.top() || box.top() >= line.bottom();
}

} // namespace

QList<QRectF> Score::stageEndingNumbers(int first) const
{
    QList<QRectF> boxes = stageBoxes(displayedMeasures, first, &Measure::endingNumberBox);
    if (const QRectF number = lineStartNumberRoom(first); !number.isNull())
        boxes.append(number);
    return boxes;
}

QList<QRectF> Score::stageEndingLines(int first) const
{
    return stageBoxes(displayedMeasures, first, &Measure::endingLineBox);
}

bool Score::dropUnderEndingLines(QGraphicsItem *item, const QList<QRectF> &lines) const
{
    const bool horizontal = page->horizontal;
    const double air = directionGap * page->scaleFactor;
    const QRectF box = item->sceneBoundingRect();
    double drop = 0.0;
    for (const QRectF &line : lines) {
        // Beside the line, not under it; wholly beyond it, outside the
        // stage, where no text of the reader's offset stands.
        const bool beside = horizontal ? box.right() <= line.left() || box.left() >= line.right()
                                       : box.bottom() <= line.top() || box.top() >= line.bottom();
        const bool beyond = horizontal ? box.bottom() < line.top() : box.left() > line.right();
        if (beside || beyond)
            continue;
        drop = std::max(drop, horizontal ? line.bottom() + air - box.top()
                                         : box.right() - (line.left() - air));
    }
    if (drop <= 0.0)
        return false;
    item->moveBy(horizontal ? 0.0 : -drop, horizontal ? drop : 0.0);
    return true;
}

bool Score::moveAlongInRowOf(QGraphicsItem *item, QPointF from, bool clear,
                             const QList<QRectF> &texts, const QList<QRectF> &lines,
                             const QList<QRectF> &others, double limit) const
{
    if (lines.isEmpty())
        return false;
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const QPointF now = item->pos();
    item->setPos(from);
    const QRectF box = item->sceneBoundingRect();
    // The edge toward the notes (down, or left in vertical writing) of the
    // deepest text the item stands on.
    std::optional<double> near;
    for (const QRectF &text : texts) {
        if (!overlapping(box, text, s))
            continue;
        const double edge = horizontal ? text.bottom() : text.left();
        near = !near ? edge : horizontal ? std::max(*near, edge) : std::min(*near, edge);
    }
    double lift = !near ? 0.0 : horizontal ? box.bottom() - *near : *near - box.left();
    // Only under a bracket line, and no nearer it than a text's air.
    const double air = directionGap * s;
    bool underLine = false;
    for (const QRectF &line : lines) {
        if (besideAlong(box, line, horizontal))
            continue;
        underLine = true;
        lift = std::min(lift, horizontal ? box.top() - (line.bottom() + air)
                                         : line.left() - air - box.right());
    }
    if (underLine && lift > 0.0) {
        item->moveBy(horizontal ? 0.0 : lift, horizontal ? -lift : 0.0);
        const auto along = [horizontal](QPointF a, QPointF b) {
            return horizontal ? b.x() - a.x() : b.y() - a.y();
        };
        // In that row it may find a place nearer its beat than in its own.
        if (moveAlongPast(item, others, limit) &&
            (!clear || along(from, item->pos()) < along(from, now) - air))
            return true;
    }
    item->setPos(now);
    return false;
}

double Score::endingLineClearance(int i) const
{
    const double line = endingReach.value(i).line;
    return line > 0.0 ? line + directionGap : 0.0;
}

void Score::collectStageNotes(int first, QList<QList<QRectF>> &notes,
                              QList<QList<QRectF>> &lines) const
{
    const int stage = displayedMeasures.at(first)->lineIndex;
    for (QList<QRectF> &boxes : notes)
        boxes.clear();
    for (QList<QRectF> &boxes : lines)
        boxes.clear();
    for (int i = first; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage)
            break;
        for (int p = 0; p < notes.size() && p < measure->parts.size(); ++p) {
            notes[p] += noteGlyphBoxes(measure, p, page->scaleFactor);
            lines[p] += noteLineBoxes(measure, p, page->scaleFactor);
        }
    }
}

void Score::clearDirectionOfNotes(QGraphicsItem *item, const Measure *measure, int part,
                                  bool downOrLeft, const QList<QRectF> &notes, double limit) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double gap = directionGap * s;
    const QPointF start = item->pos();
    const QRectF before = item->sceneBoundingRect();
    // Away from the notes: down, or left in vertical writing.
    const double away = downOrLeft ? 1.0 : -1.0;
    for (int step = 0; step < settleSteps; ++step) {
        const QRectF box = item->sceneBoundingRect();
        double push = 0.0;
        for (const QRectF &note : notes) {
            if (!overlapping(box, note, s))
                continue;
            if (horizontal)
                push = std::max(push,
                                away > 0 ? note.bottom() - box.top() : box.bottom() - note.top());
            else
                push = std::max(push,
                                away > 0 ? box.right() - note.left() : note.right() - box.left());
        }
        if (push <= 0.0)
            return;
        const double by = push + gap;
        item->moveBy(horizontal ? 0.0 : -away * by, horizontal ? away * by : 0.0);
        // A text that would leave its row for it stands after the note
        // instead, on its own side of the line.
        // The row's band is measured to hold a text just clear of the
        // notes: one that lands on its edge is inside.
        const auto [lowMm, highMm] =
            rowEdges(measure, part, horizontal, textReachBelow(measure, part));
        const double low = (lowMm - edgeTolerance) * s;
        const double high = (highMm + edgeTolerance) * s;
        const QRectF moved = item->sceneBoundingRect();
        const double first = horizontal ? moved.top() : moved.left();
        const double last = horizontal ? moved.bottom() : moved.right();
        const double wasFirst = horizontal ? before.top() : before.left();
        const double wasLast = horizontal ? before.bottom() : before.right();
        if ((first < low && wasFirst >= low) || (last > high && wasLast <= high)) {
            item->setPos(start);
            moveAlongPast(item, notes, limit);
            return;
        }
    }
}

bool Score::standAfterNumber(QGraphicsItem *item, int first, const QList<QRectF> &texts,
                             const QList<QRectF> &lines, double measureEnd) const
{
    // A number stands in a line's corner in horizontal writing only.
    const Measure *measure = displayedMeasures.at(first);
    const double s = page->scaleFactor;
    const double end = measureEnd - barAir * s;
    const QPointF at = item->pos();
    // The slurs lower under it, where they can.
    const QList<QRectF> glyphs = openingInk(measure);
    // From its beat first, then from the line's start.
    for (const bool fromStart : {false, true}) {
        item->setPos(at);
        if (fromStart)
            toLineStart(item, first);
        if (!moveAlongPast(item, texts, end))
            continue;
        for (const QList<QRectF> &ink : {lines, glyphs})
            clearDirectionOfNotes(item, measure, 0, false, ink, end);
        const QRectF box = item->sceneBoundingRect();
        const auto meets = [&box, s](const QList<QRectF> &boxes) {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&box, s](const QRectF &other) { return overlapping(box, other, s); });
        };
        // A slur passes under its letters' ink.
        const auto *words = dynamic_cast<const MyTextItem *>(item);
        const QRectF ink = words ? words->mapRectToScene(words->inkRect()) : box;
        if (box.right() <= end && !meets(texts) && !meets(lines) && !meets(glyphs) &&
            lowerSlursUnder(first, ink))
            return true;
        // Where a slur can't pass under it, it stands over the slur, where
        // its row holds it.
        const QList<QRectF> slurred = noteGlyphBoxes(measure, 0, s, true);
        clearDirectionOfNotes(item, measure, 0, false, slurred, end);
        const QRectF over = item->sceneBoundingRect();
        const auto meetsOver = [&over, s](const QList<QRectF> &boxes) {
            return std::any_of(boxes.begin(), boxes.end(),
                               [&over, s](const QRectF &other) { return overlapping(over, other, s); });
        };
        if (over.right() <= end && !meetsOver(texts) && !meetsOver(lines) && !meetsOver(slurred))
            return true;
    }
    item->setPos(at);
    return false;
}

void Score::keepOffBarLines(QGraphicsItem *item, int first, const QList<QRectF> &others,
                            double limit) const
{
    const double s = page->scaleFactor;
    const double air = barAir * s;
    const QRectF box = item->sceneBoundingRect();
    QList<QRectF> bars;
    bool across = false;
    const int stage = displayedMeasures.at(first)->lineIndex;
    for (int i = first; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage)
            break;
        const double bar = (measure->originX + measure->width) * s;
        across = across || (box.left() < bar && box.right() > bar);
        bars.append(QRectF(QPointF(bar - air, box.top()), QPointF(bar + air, box.bottom())));
    }
    if (!across)
        return;
    // Where it finds no place clear of them all, it stays.
    const QPointF at = item->pos();
    if (!moveAlongPast(item, others + bars, limit))
        item->setPos(at);
}

QList<QRectF> Score::openingInk(const Measure *measure) const
{
    QList<QRectF> ink = noteGlyphBoxes(measure, 0, page->scaleFactor, false);
    // The trills' wavy lines and the harmonics' circles at the notes too.
    for (const Voice *voice : measure->parts.at(0)->voices) {
        for (const Note *note : voice->notes) {
            for (const QGraphicsItem *mark :
                 {note->harmonic ? note->harmonic->item : nullptr,
                  note->wavyLineNotation ? note->wavyLineNotation->item : nullptr}) {
                const auto *wave = dynamic_cast<const MyPath *>(mark);
                if (mark && mark->isVisible() && mark->scene())
                    ink.append(mark->mapRectToScene(wave ? wave->linePath().boundingRect()
                                                         : mark->boundingRect()));
            }
        }
    }
    return ink;
}

QGraphicsItem *Score::toLineStart(QGraphicsItem *item, int first) const
{
    // Level with the number's start, past the bar lines opening the line.
    const double along = openingNumber(first).value_or(LineStartNumber()).along;
    item->moveBy((displayedMeasures.at(first)->originX + along) * page->scaleFactor -
                     item->sceneBoundingRect().left(),
                 0.0);
    return item;
}

bool Score::clearBeside(const QGraphicsItem *item, int first, const QList<QRectF> &others,
                        double end) const
{
    const double s = page->scaleFactor;
    const double air = directionGap * s;
    const QRectF box = item->sceneBoundingRect();
    const QRectF kept = box.adjusted(-air, -air, air, air);
    const QList<QRectF> ink = others + openingInk(displayedMeasures.at(first));
    return box.right() <= end &&
           std::none_of(ink.begin(), ink.end(),
                        [&kept](const QRectF &other) { return kept.intersects(other); }) &&
           lowerSlursUnder(first, box);
}

bool Score::lowerSlursUnder(int first, const QRectF &text) const
{
    const double s = page->scaleFactor;
    const int stage = displayedMeasures.at(first)->lineIndex;
    // The slurs lowered so far, with their paths and pieces before.
    struct Lowered
    {
        Measure::SlurInk *slur;
        QPainterPath path;
        QList<QRectF> pieces;
    };
    QList<Lowered> lowered;
    for (int i = first; i < displayedMeasures.size(); ++i) {
        Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage)
            break;
        if (measure->slurInk.isEmpty())
            continue;
        const QList<QRectF> glyphs = noteGlyphBoxes(measure, 0, s, false);
        for (Measure::SlurInk &slur : measure->slurInk[0]) {
            const Lowered before{&slur, slur.item->path(), slur.pieces};
            if (Slurs::lowerUnder(slur, text, glyphs, this)) {
                if (slur.item->path() != before.path)
                    lowered.append(before);
                continue;
            }
            // All or none: where one slur can't pass under the text, the
            // text moves on instead.
            for (const Lowered &back : std::as_const(lowered)) {
                back.slur->item->setPath(back.path);
                back.slur->pieces = back.pieces;
            }
            return false;
        }
    }
    return true;
}

bool Score::moveAlongPast(QGraphicsItem *item, const QList<QRectF> &others, double limit) const
{
    const bool horizontal = page->horizontal;
    const double gap = directionGap * page->scaleFactor;
    const QPointF start = item->pos();
    for (int step = 0;; ++step) {
        const QRectF box = item->sceneBoundingRect();
        double push = 0.0;
        for (const QRectF &other : others) {
            if (overlapping(box, other, page->scaleFactor))
                push = std::max(push, horizontal ? other.right() - box.left()
                                                 : other.bottom() - box.top());
        }
        if (push <= 0.0)
            return true;
        if (step == settleSteps)
            break;
        item->moveBy(horizontal ? push + gap : 0.0, horizontal ? 0.0 : push + gap);
        // Past `limit` the text would leave its own notes.
        const QRectF moved = item->sceneBoundingRect();
        if ((horizontal ? moved.right() : moved.bottom()) > limit)
            break;
    }
    // Still in the way, or gone too far: moving it gained nothing, and it
    // stays where it was.
    item->setPos(start);
    return false;
}
