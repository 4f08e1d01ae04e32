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
#include "model/lyrics.h"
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

// The boxes of texts standing over the notes, grown across toward them
// (down, or left in vertical writing) without end: a text moved along past
// them stands beside them, not under them.
QList<QRectF> towardNotes(const QList<QRectF> &texts, bool horizontal)
{
    const double far = std::numeric_limits<double>::max() / 4.0;
    QList<QRectF> grown;
    grown.reserve(texts.size());
    for (const QRectF &box : texts)
        grown.append(horizontal ? box.adjusted(0.0, 0.0, 0.0, far)
                                : box.adjusted(-far, 0.0, 0.0, 0.0));
    return grown;
}

// Scene units: how far `box` must move across the line, `away` (1 down or
// left, -1 up or right), to clear every box of `others` it overlaps; 0
// where it overlaps none.
double pushAcross(const QRectF &box, const QList<QRectF> &others, bool horizontal, double away,
                  double s)
{
    double push = 0.0;
    for (const QRectF &other : others) {
        if (!overlapping(box, other, s))
            continue;
        if (horizontal)
            push = std::max(push, away > 0 ? other.bottom() - box.top() : box.bottom() - other.top());
        else
            push = std::max(push, away > 0 ? box.right() - other.left() : other.right() - box.left());
    }
    return push;
}

// Moves `item` across, away from the notes (up, or right in vertical
// writing), until it overlaps none of `ink`. Scene units, `s` per mm.
void raiseClearOf(QGraphicsItem *item, const QList<QRectF> &ink, bool horizontal, double s)
{
    const double gap = directionGap * s;
    for (int step = 0; step < settleSteps; ++step) {
        const double push = pushAcross(item->sceneBoundingRect(), ink, horizontal, -1.0, s);
        if (push <= 0.0)
            return;
        item->moveBy(horizontal ? 0.0 : push + gap, horizontal ? -(push + gap) : 0.0);
    }
}

// Scene units: of the hairpins' boxes `hairpins`, those a dynamic with box
// `dynamic` stands in the middle of along the line, as HairpinEnds tells
// them: their lines run on past it, where those nearer an end stop short
// of it. Grown as the lines drawn with the notes are.
QList<QRectF> hairpinsThrough(const QList<QRectF> &hairpins, const QRectF &dynamic,
                              bool horizontal, double s)
{
    const double grow = (touchMm + directionGap) * s;
    const double dFrom = horizontal ? dynamic.left() : dynamic.top();
    const double dTo = horizontal ? dynamic.right() : dynamic.bottom();
    QList<QRectF> through;
    for (const QRectF &hairpin : hairpins) {
        const double from = horizontal ? hairpin.left() : hairpin.top();
        const double to = horizontal ? hairpin.right() : hairpin.bottom();
        const double quarter = 0.25 * (to - from);
        const bool nearStart = dFrom - from < to - dTo && dFrom <= from + quarter;
        if (dTo <= from || dFrom >= to || nearStart || dTo >= to - quarter)
            continue;
        through.append(hairpin.adjusted(-grow, -grow, grow, grow));
    }
    return through;
}

// Scene units: the trills' wavy lines and the harmonics' circles at the
// notes of part `part` in `measure`.
QList<QRectF> wavesAndCirclesOf(const Measure *measure, int part)
{
    QList<QRectF> ink;
    for (const Voice *voice : measure->parts.at(part)->voices) {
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
    // Per part, the rehearsal marks among them.
    QList<QList<QRectF>> settledLetters(parts.size());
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
    double stageEnd = 0.0;
    // The stage's notes are read at its first text: a stage without texts
    // needs none of them.
    int notesFrom = -1;
    // Per part, a hairpin that starts at a dynamic and stops at the next
    // one: that one stands a hairpin's room past the first.
    QList<HairpinBetween> hairpins(parts.size());
    // The lines and dots of every repeat sign, which no text crosses.
    QList<QRectF> signs;
    // Down a column of the traditional notations a rehearsal mark hangs at
    // its measure's start from the stage's edge, over the first part.
    const bool column = !page->horizontal && !parts.isEmpty() &&
                        parts.at(0)->notationStyle != NotationStyle::StaffNotation;
    std::optional<DrawnItems> own;
    for (const QGraphicsItem *item : DrawnItems::of(*this, own).repeatSigns)
        signs.append(item->sceneBoundingRect());
    // The hairpins, which a dynamic in the middle of one stands clear of.
    QList<QRectF> hairpinBoxes;
    for (const QGraphicsItemGroup *group : DrawnItems::of(*this, own).hairpins) {
        if (!group->childItems().isEmpty())
            hairpinBoxes.append(group->sceneBoundingRect());
    }
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage || i == 0) {
            stage = measure->lineIndex;
            stageStart = i;
            stageEnd = stageEndOf(displayedMeasures, i, page->horizontal) * page->scaleFactor;
            endingNumbers = stageEndingNumbers(i);
            endingLines = stageEndingLines(i);
            numbered = openingNumber(i).has_value();
            for (QList<QRectF> &placed : settled)
                placed = endingNumbers;
            hairpins.fill(HairpinBetween());
            for (QList<QRectF> &lines : settledLines)
                lines.clear();
            for (QList<QRectF> &letters : settledLetters)
                letters.clear();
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
                    // A letter over its column stands outside the stage.
                    if (!item || !item->scene() || !item->isVisible() ||
                        (column && !direction->moved &&
                         letterOverColumn(measure, voice, direction)))
                        continue;
                    if (notesFrom != stageStart) {
                        collectStageNotes(stageStart, stageNotes, stageLines);
                        notesFrom = stageStart;
                    }
                    const bool opening = numbered && i == stageStart && !direction->moved &&
                                         directionTime(voice, direction) == 0;
                    // A text that dodges a note along the line stays within
                    // its measure; texts side by side may run on to the end
                    // of the stage, as a row of dynamics does. A tempo mark,
                    // words or a rehearsal mark begins in its own measure
                    // whatever it moves past: over a later one it would
                    // say that something changes there.
                    const double measureEnd =
                        (page->horizontal ? measure->originX + measure->width
                                          : measure->originY + measure->height) *
                        page->scaleFactor;
                    const double ownEnd = kind == Dynamics
                                              ? std::numeric_limits<double>::max()
                                              : measureEnd - barAir * page->scaleFactor;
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
                        // A trill's wavy line runs along the notes too.
                        // Across a page a dynamic of the traditional
                        // notations clears the lines drawn with the notes,
                        // and a hairpin running on past it, by its letters:
                        // its row holds it there.
                        const bool byLetters =
                            kind == Dynamics && page->horizontal &&
                            parts.at(p)->notationStyle != NotationStyle::StaffNotation;
                        // Each in turn: where its row can't hold it past
                        // the hairpin, it still stands past the lines.
                        const QList<QRectF> waves = wavesAndCirclesOf(measure, p);
                        const QList<QRectF> lines =
                            byLetters ? stageLines.at(p) : stageLines.at(p) + waves;
                        const TextClearing clearing =
                            byLetters ? TextClearing::Letters : TextClearing::Box;
                        const TextClearing inRowByLetters =
                            byLetters ? TextClearing::LettersInRow : TextClearing::Box;
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0, lines,
                                              measureEnd, clearing);
                        if (byLetters) {
                            clearDirectionOfNotes(
                                item, measure, p, direction->y > 0.0,
                                hairpinsThrough(hairpinBoxes, item->sceneBoundingRect(), true,
                                                page->scaleFactor),
                                measureEnd, clearing);
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0, waves,
                                                  measureEnd, inRowByLetters);
                        }
                        const QPointF beforeNotes = item->pos();
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0, notes,
                                              measureEnd, inRowByLetters);
                        // Moved across past a tuplet's bracket, it may meet
                        // a line drawn beyond the bracket: it moves on
                        // across past the line, where its row holds it, but
                        // not along, off the beat the notes left it at.
                        if (item->pos() != beforeNotes) {
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0, lines,
                                                  std::numeric_limits<double>::lowest(), clearing);
                            if (byLetters)
                                clearDirectionOfNotes(item, measure, p, direction->y > 0.0, waves,
                                                      std::numeric_limits<double>::lowest(),
                                                      inRowByLetters);
                        }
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
                        // number and mark, over the notes there, and run on
                        // over the next measures where they are longer
                        // than the first; where their row can't hold them
                        // there, they dodge the notes in their measure
                        // like any words, and failing that stand after the
                        // texts before them all the same, never on the
                        // number.
                        // Side by side with them on one line: under them
                        // it would read as a text of its own.
                        // Where the row can't hold them there, they rise
                        // past its edge rather than onto what is drawn.
                        const bool afterNumber = opening && p == 0 && direction->y < 0.0;
                        const bool raised = afterNumber && page->horizontal;
                        const QList<QRectF> openingInk =
                            notes + stageLines.at(p) + wavesAndCircles(measure);
                        const QList<QRectF> inRow =
                            raised ? towardNotes(spaced(placed), page->horizontal) : spaced(placed);
                        // Too long to stand beside the rehearsal mark of
                        // their bar line before the next ending's number,
                        // they stand under it at their beat, where their
                        // row holds both, raised over it only where it
                        // would cross them: moved along, they would leave
                        // their measure.
                        const bool underLetter =
                            page->horizontal && direction->y < 0.0 && kind != Dynamics && p == 0 &&
                            directionTime(voice, direction) == 0 &&
                            wordsUnderLetterOfBar(item, i, settledLetters.at(p));
                        if (underLetter)
                            raiseClearOf(item, settledLetters.at(p) + endingNumbers + endingLines,
                                         true, page->scaleFactor);
                        const bool beside =
                            !underLetter && afterNumber &&
                            (standBesideNumber(item, i, inRow, openingInk, ownEnd) ||
                             (raised && standRaisedAtStart(item, i, inRow, openingInk, ownEnd)));
                        if (beside && raised)
                            levelWithTextBefore(item, measure, placed);
                        // At its measure's first beat, under or after the
                        // rehearsal mark of that bar line, it stands a
                        // word space after the mark and level with it,
                        // where its row holds it there clear of the notes:
                        // the two open the measure together. Moved on past
                        // the notes too, it would leave the mark behind.
                        const bool besideLetter =
                            !beside && !underLetter && page->horizontal && direction->y < 0.0 &&
                            kind != Dynamics && !settledLetters.at(p).isEmpty() &&
                            directionTime(voice, direction) == 0 &&
                            levelBesideLetterOfBar(
                                item, measure, p, spaced(placed), spaced(settledLetters.at(p)),
                                notes + stageLines.at(p) + wavesAndCirclesOf(measure, p), stageEnd,
                                ownEnd);
                        const bool clear =
                            beside || besideLetter || underLetter ||
                            moveAlongPast(item,
                                          spaced(placed) + notes +
                                              hairpins[p].roomBefore(direction, page->horizontal,
                                                                     page->scaleFactor),
                                          stageEnd, ownEnd);
                        // Moved on past a rehearsal mark, a word space
                        // after it, it stands level with the mark on one
                        // line, where its row holds it there.
                        if (!beside && !besideLetter && !underLetter && page->horizontal &&
                            direction->y < 0.0 && kind != Dynamics) {
                            const QList<QRectF> letters = spaced(settledLetters.at(p));
                            levelWithTextBefore(item, measure, spaced(placed), &letters);
                        }
                        // Words that found no room clear of the notes in
                        // their measure stand past the texts before them
                        // there all the same. A mark that found room only
                        // further on in the measure leaves none after it:
                        // the words stand after the number then.
                        if (!clear && kind != Dynamics &&
                            !moveAlongPast(item, spaced(placed), stageEnd, ownEnd) && afterNumber)
                            moveAlongPast(item, endingNumbers, stageEnd, ownEnd);
                        // Moved along past those texts, it may now stand over
                        // ink it was clear of at its beat (an octave mark, a
                        // tuplet's number further on, a wider note's name):
                        // it clears that across, where its row holds it, but
                        // not along.
                        if (!clear && item->pos() != from)
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                                  notes + stageLines.at(p) +
                                                      wavesAndCirclesOf(measure, p),
                                                  std::numeric_limits<double>::lowest());
                        if (underBracket && p == 0)
                            moveAlongInRowOf(item, from, clear, placed, endingLines,
                                             endingNumbers + spaced(placed) + notes +
                                                 stageLines.at(p),
                                             stageEnd, ownEnd);
                        if (kind != Dynamics && !underLetter)
                            keepTextBeforeBar(item, measure, p, direction, signs, placed + notes);
                        // One that found no room after the texts before it
                        // in its own measure stands over them, stacked.
                        if (kind != Dynamics && !underLetter)
                            stackOver(item, measure, p, direction->y > 0.0, placed);
                    } else if (!direction->moved && kind == Rehearsal) {
                        // A rehearsal mark at an ending's start stands
                        // after its number, a word space from it; at the
                        // signs that open a measure, after them, and past
                        // the notes it then meets, in its measure. At a
                        // line's first beat it stands right after the
                        // line's number, over the notes there: its row
                        // holds it there.
                        const QList<QRectF> before = endingNumbers + placed + signsAtHead(measure);
                        // Down a column and beside a line's number it
                        // hangs over the first part.
                        const int over = column || opening ? 0 : p;
                        const QList<QRectF> ink = stageNotes.at(over) + stageLines.at(over) +
                                                  wavesAndCirclesOf(measure, over);
                        // It marks its bar line: at a line's first beat it
                        // stands right after the line's number, elsewhere
                        // past the texts and signs opening its measure,
                        // raised over the notes, slurs and lines it then
                        // meets. Moved on along its measure it would mark
                        // a later note.
                        if (column) {
                            // Down a column it hangs over the first part
                            // from the stage's edge, past the texts there,
                            // raised clear of the notes and lines at its
                            // measure's start: its row holds it there.
                            const double barEnd = measureEnd - barAir * page->scaleFactor;
                            moveAlongPast(item, before, barEnd, ownEnd);
                            raiseClearOf(item, ink, false, page->scaleFactor);
                        } else if (!(opening && standBesideNumber(item, i, before, ink, ownEnd)) &&
                                   !standRaisedAtStart(
                                       item, opening ? std::optional<int>(i) : std::nullopt, before,
                                       ink, ownEnd)) {
                            moveAlongPast(item, before, stageEnd, ownEnd);
                        }
                        stackOver(item, measure, p, direction->y > 0.0, placed);
                    } else if (!direction->moved && isRepeatGlyph(kind)) {
                        // Moved on past an ending's number or a text, it
                        // keeps clear of the notes it then stands over;
                        // where nothing moved it, it keeps its beat.
                        const QPointF at = item->pos();
                        moveAlongPast(item, endingNumbers + placed, stageEnd, ownEnd);
                        if (item->pos() != at)
                            moveAlongPast(item, endingNumbers + placed + notes, stageEnd, ownEnd);
                    }
                    // Dropped there, it moves on past the texts it then
                    // meets.
                    if (underBracket && dropUnderEndingLines(item, endingLines))
                        moveAlongPast(item, endingNumbers + spaced(placed), stageEnd, ownEnd);
                    // A line that carries on the words settled just before
                    // it ("cresc. - - -") starts after them; it crosses the
                    // lines drawn with the notes as it crosses a stem.
                    if (kind == LineStart)
                        parts.at(p)->bracketLine->followWords(direction, notes);
                    placed.append(item->sceneBoundingRect());
                    if (kind == Rehearsal)
                        settledLetters[p].append(item->sceneBoundingRect());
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
                             const QList<QRectF> &others, double limit, double startLimit) const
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
        if (moveAlongPast(item, others, limit, startLimit) &&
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

QList<QRectF> Score::drawnSyllableBoxes(const Measure *measure, int part) const
{
    QList<QRectF> boxes;
    const MePart *cell = measure->parts.value(part);
    if (!cell)
        return boxes;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            for (const Lyrics *lyric : note->lyrics) {
                if (lyric->item && lyric->item->scene() && lyric->item->isVisible())
                    boxes.append(lyric->item->sceneBoundingRect());
            }
        }
    }
    return boxes;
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

QList<QRectF> Score::hairpinBoxes() const
{
    QList<QRectF> boxes;
    std::optional<DrawnItems> own;
    for (const QGraphicsItemGroup *hairpin : DrawnItems::of(*this, own).hairpins)
        boxes.append(hairpin->sceneBoundingRect());
    return boxes;
}

void Score::clearDirectionOfNotes(QGraphicsItem *item, const Measure *measure, int part,
                                  bool downOrLeft, const QList<QRectF> &notes, double limit,
                                  TextClearing clearing) const
{
    if (notes.isEmpty())
        return;
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double gap = directionGap * s;
    const QPointF start = item->pos();
    const QRectF before = item->sceneBoundingRect();
    // A glyph's letters: across the line their ink, along it the box, whose
    // side bearings a line's end may not enter.
    const auto *glyph =
        clearing != TextClearing::Box ? dynamic_cast<const GlyphItem *>(item) : nullptr;
    const auto letters = [item, glyph, horizontal]() {
        QRectF box = item->sceneBoundingRect();
        if (!glyph)
            return box;
        const QRectF ink = glyph->mapRectToScene(glyph->inkRect());
        if (horizontal) {
            box.setTop(ink.top());
            box.setBottom(ink.bottom());
        } else {
            box.setLeft(ink.left());
            box.setRight(ink.right());
        }
        return box;
    };
    const bool byLetters = glyph && clearing == TextClearing::Letters;
    const QRectF lettersBefore = letters();
    // Away from the notes: down, or left in vertical writing.
    const double away = downOrLeft ? 1.0 : -1.0;
    // A syllable set larger than its verse reaches past its line toward the
    // notes, into the room the row's edge leaves the texts; and a row spread
    // over its page leaves them room past the syllables.
    const QList<QRectF> syllables =
        downOrLeft ? drawnSyllableBoxes(measure, part) : QList<QRectF>();
    const double clear = syllableAir * s;
    const auto onSyllable = [&](const QRectF &box) {
        return std::any_of(syllables.cbegin(), syllables.cend(), [&](const QRectF &syllable) {
            const QRectF both = box & syllable;
            return both.width() > clear && both.height() > clear;
        });
    };
    bool besideTried = onSyllable(before);
    for (int step = 0; step < settleSteps; ++step) {
        const double push =
            pushAcross(byLetters ? letters() : item->sceneBoundingRect(), notes, horizontal, away, s);
        if (push <= 0.0)
            return;
        // A box moves the air past what it clears. The boxes it clears are
        // grown by the touch and that air, and letters overlapping one by no
        // more than the touch stand clear of it: they move just so far.
        const double by = byLetters ? push - touchMm * s + edgeTolerance * s : push + gap;
        item->moveBy(horizontal ? 0.0 : -away * by, horizontal ? away * by : 0.0);
        // A text that would leave its row for it stands after the note
        // instead, on its own side of the line.
        // The row's band is measured to hold a text just clear of the
        // notes: one that lands on its edge is inside.
        const auto [lowMm, highMm] =
            rowEdges(measure, part, horizontal, textReachBelow(measure, part));
        const double low = (lowMm - edgeTolerance) * s;
        const double high = (highMm + edgeTolerance) * s;
        const QRectF moved = letters();
        const double first = horizontal ? moved.top() : moved.left();
        const double last = horizontal ? moved.bottom() : moved.right();
        const double wasFirst = horizontal ? lettersBefore.top() : lettersBefore.left();
        const double wasLast = horizontal ? lettersBefore.bottom() : lettersBefore.right();
        if ((first < low && wasFirst >= low) || (last > high && wasLast <= high)) {
            item->setPos(start);
            moveAlongPast(item, notes, limit);
            return;
        }
        // Onto a syllable it stands beside the note instead, if it finds
        // room there; failing that after the notes, as one that would leave
        // its row does, where its measure has room clear of the hairpins
        // along the line too: on the syllable it would strike it.
        if (!besideTried && onSyllable(item->sceneBoundingRect())) {
            besideTried = true;
            const QPointF pushed = item->pos();
            item->setPos(start);
            const double length = horizontal ? before.width() : before.height();
            const double along = horizontal ? before.right() + length : before.bottom() + length;
            if (moveAlongPast(item, notes, std::min(limit, along)) ||
                moveAlongPast(item, notes + hairpinBoxes(), limit))
                return;
            item->setPos(pushed);
        }
    }
}

bool Score::standBesideNumber(QGraphicsItem *item, int first, const QList<QRectF> &texts,
                              const QList<QRectF> &ink, double startLimit) const
{
    const Measure *measure = displayedMeasures.at(first);
    const double s = page->scaleFactor;
    const QPointF at = item->pos();
    const auto meets = [s](const QRectF &box, const QList<QRectF> &boxes) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&box, s](const QRectF &other) { return overlapping(box, other, s); });
    };
    // It rises no higher than its row's band (the stage's frame is over
    // it), or than it stood where it stood over the band's edge already.
    const double rowTop =
        std::min((rowEdges(measure, 0, true, textReachBelow(measure, 0)).first - edgeTolerance) * s,
                 item->sceneBoundingRect().top());
    // From its beat first, then from the line's start.
    for (const bool fromStart : {false, true}) {
        item->setPos(at);
        if (fromStart)
            toLineStart(item, first);
        if (!moveAlongPast(item, texts, std::numeric_limits<double>::max(), startLimit))
            continue;
        // Over the notes, slurs and lines there, where its row holds it; not
        // along, off its beat.
        clearDirectionOfNotes(item, measure, 0, false, ink, std::numeric_limits<double>::lowest());
        const QRectF box = item->sceneBoundingRect();
        if (box.top() >= rowTop && !meets(box, texts) && !meets(box, ink))
            return true;
    }
    item->setPos(at);
    return false;
}

bool Score::standRaisedAtStart(QGraphicsItem *item, std::optional<int> lineStart,
                               const QList<QRectF> &texts, const QList<QRectF> &ink,
                               double startLimit) const
{
    const QPointF at = item->pos();
    if (lineStart)
        toLineStart(item, *lineStart);
    if (!moveAlongPast(item, texts, std::numeric_limits<double>::max(), startLimit)) {
        item->setPos(at);
        return false;
    }
    const QPointF beside = item->pos();
    const QRectF hung = item->sceneBoundingRect();
    raiseClearOf(item, ink, page->horizontal, page->scaleFactor);
    if (lineStart && pastRowEdge(item, hung, displayedMeasures.at(*lineStart)))
        standPastGrazingInk(item, beside, hung, displayedMeasures.at(*lineStart), ink);
    return true;
}

bool Score::pastRowEdge(const QGraphicsItem *item, const QRectF &hung,
                        const Measure *measure) const
{
    const double s = page->scaleFactor;
    const QRectF box = item->sceneBoundingRect();
    const auto [lowMm, highMm] =
        rowEdges(measure, 0, page->horizontal, textReachBelow(measure, 0));
    return page->horizontal
               ? box.top() < std::min((lowMm - edgeTolerance) * s, hung.top()) - touchMm * s
               : box.right() > std::max((highMm + edgeTolerance) * s, hung.right()) + touchMm * s;
}

void Score::standPastGrazingInk(QGraphicsItem *item, QPointF beside, const QRectF &hung,
                                const Measure *measure, const QList<QRectF> &ink) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const QPointF raised = item->pos();
    item->setPos(beside);
    const QRectF box = item->sceneBoundingRect();
    const double start = horizontal ? box.left() : box.top();
    // The ink it overlaps that ends within a grazing reach past its start:
    // the row's room, told before the notes were fitted, left that out.
    double past = 0.0;
    for (const QRectF &other : ink) {
        const double end = horizontal ? other.right() : other.bottom();
        if (overlapping(box, other, s) && end - start <= grazingReach * s)
            past = std::max(past, end + directionGap * s - start);
    }
    if (past > 0.0) {
        item->moveBy(horizontal ? past : 0.0, horizontal ? 0.0 : past);
        raiseClearOf(item, ink, horizontal, s);
        if (!pastRowEdge(item, hung, measure))
            return;
    }
    item->setPos(raised);
}

void Score::levelWithTextBefore(QGraphicsItem *item, const Measure *measure,
                                const QList<QRectF> &texts, const QList<QRectF> *leaders) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const QRectF box = item->sceneBoundingRect();
    const double start = horizontal ? box.left() : box.top();
    // The text it follows: the nearest one ending before it along the
    // line, within a word space and a touch.
    const double reach = (textSpace + 2.0 * touchMm + directionGap) * s;
    const QRectF *before = nullptr;
    for (const QRectF &text : leaders ? *leaders : texts) {
        const double end = horizontal ? text.right() : text.bottom();
        if (end <= start + touchMm * s && end > start - reach &&
            (!before || end > (horizontal ? before->right() : before->bottom())))
            before = &text;
    }
    if (!before)
        return;
    // Its edge toward the notes level with that one's, where that is
    // farther from them: only away from the notes, within its row.
    const double by = horizontal ? box.bottom() - before->bottom() : before->left() - box.left();
    if (by <= 0.0)
        return;
    const QRectF moved = box.translated(horizontal ? 0.0 : by, horizontal ? -by : 0.0);
    const auto [lowMm, highMm] = rowEdges(measure, 0, horizontal, textReachBelow(measure, 0));
    if (horizontal ? moved.top() < (lowMm - edgeTolerance) * s
                   : moved.right() > (highMm + edgeTolerance) * s)
        return;
    if (std::any_of(texts.begin(), texts.end(),
                    [&](const QRectF &text) { return overlapping(moved, text, s); }))
        return;
    item->moveBy(horizontal ? 0.0 : by, horizontal ? -by : 0.0);
}

bool Score::wordsUnderLetterOfBar(const QGraphicsItem *item, int i,
                                  const QList<QRectF> &letters) const
{
    const double s = page->scaleFactor;
    const Measure *measure = displayedMeasures.at(i);
    const double barLine = measure->originX * s;
    const double end = (measure->originX + measure->width) * s;
    // The longest mark standing in the measure, at its start, as the row's
    // room was told.
    double letter = 0.0;
    for (const QRectF &mark : letters) {
        if (mark.center().x() > barLine && mark.center().x() < end)
            letter = std::max(letter, mark.width() / s);
    }
    const QRectF box = item->sceneBoundingRect();
    return letter > 0.0 && wordsUnderLetterOf(i, letter, box.width() / s);
}

bool Score::levelBesideLetterOfBar(QGraphicsItem *item, const Measure *measure, int part,
                                   const QList<QRectF> &texts, const QList<QRectF> &letters,
                                   const QList<QRectF> &ink, double limit, double startLimit) const
{
    const double s = page->scaleFactor;
    const QRectF box = item->sceneBoundingRect();
    const double barLine = measure->originX * s;
    // The mark standing at the measure's bar line ahead of the text's
    // start, over it or before it: the last one there.
    const QRectF *letter = nullptr;
    for (const QRectF &mark : letters) {
        if (mark.center().x() > barLine && mark.left() < box.left() &&
            (!letter || mark.right() > letter->right()))
            letter = &mark;
    }
    if (!letter)
        return false;
    // A word space after it, as a text moved on past it stands, and level
    // with it: never back toward the bar line, off the text's beat.
    const double along = std::max(0.0, letter->right() + directionGap * s - box.left());
    const double by = std::max(0.0, box.bottom() - letter->bottom());
    if (along <= 0.0 && by <= 0.0)
        return false;
    const QRectF moved = box.translated(along, -by);
    const double low = rowEdges(measure, part, true, textReachBelow(measure, part)).first;
    const auto meets = [&moved, s](const QList<QRectF> &boxes) {
        return std::any_of(boxes.begin(), boxes.end(),
                           [&](const QRectF &other) { return overlapping(moved, other, s); });
    };
    if (moved.top() < (low - edgeTolerance) * s || moved.right() > limit ||
        moved.left() > startLimit || meets(texts) || meets(ink))
        return false;
    item->moveBy(along, -by);
    return true;
}

QList<QRectF> Score::wavesAndCircles(const Measure *measure) const
{
    return wavesAndCirclesOf(measure, 0);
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

void Score::stackOver(QGraphicsItem *item, const Measure *measure, int part, bool downOrLeft,
                      const QList<QRectF> &texts) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double gap = directionGap * s;
    const QPointF start = item->pos();
    // Within its row's band, as texts moved across keep to it: past it the
    // text would stand in the row of another part or line.
    const auto [lowMm, highMm] = rowEdges(measure, part, horizontal, textReachBelow(measure, part));
    const double low = (lowMm - edgeTolerance) * s;
    const double high = (highMm + edgeTolerance) * s;
    // Away from the notes: down, or left in vertical writing.
    const double away = downOrLeft ? 1.0 : -1.0;
    for (int step = 0; step < settleSteps; ++step) {
        const QRectF box = item->sceneBoundingRect();
        const double push = pushAcross(box, texts, horizontal, away, s);
        if (push <= 0.0)
            return;
        const double by = push + gap;
        item->moveBy(horizontal ? 0.0 : -away * by, horizontal ? away * by : 0.0);
        const QRectF moved = item->sceneBoundingRect();
        if ((horizontal ? moved.top() : moved.left()) < low ||
            (horizontal ? moved.bottom() : moved.right()) > high) {
            item->setPos(start);
            return;
        }
    }
}

bool Score::moveAlongPast(QGraphicsItem *item, const QList<QRectF> &others, double limit,
                          double startLimit) const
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
        // Past `limit` the text would leave its own notes, and past
        // `startLimit` its own measure.
        const QRectF moved = item->sceneBoundingRect();
        if ((horizontal ? moved.right() : moved.bottom()) > limit ||
            (horizontal ? moved.left() : moved.top()) > startLimit)
            break;
    }
    // Still in the way, or gone too far: moving it gained nothing, and it
    // stays where it was.
    item->setPos(start);
    return false;
}
