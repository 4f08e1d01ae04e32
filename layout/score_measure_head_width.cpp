// Score's measure head and tail widths: the room before a measure's first
// time tick (opening bar line or repeat, clef, key and time signature) and
// after its last (closing bar line or repeat, tail pad), and the room a
// rehearsal mark opening a column takes there. The part names stand in
// front of the stage, not in a measure's head.
#include "layout/aligner.h"
#include "layout/directionreach.h"
#include "layout/octavemarkplace.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Widths of the header symbols, in units of the largest note size.
constexpr double clefWidth = 0.75;
constexpr double timeWidthHorizontal = 0.9;
constexpr double timeWidthVerticalStaff = 0.8;
constexpr double timeWidthVerticalOther = 1.25;
constexpr double timeWidthPerCharacter = 0.43;
constexpr double forwardRepeatExtra = 0.2;
constexpr double tailExtra = 0.1;
// The Style's bar-line widths count in this fraction of the note size.
constexpr double barLineUnit = 0.06;

// A measure with no key yet (-99) or an illegal one draws no signature,
// so it reserves no room for one.
double keyWidth(int fifths)
{
    if (fifths < -7 || fifths > 7)
        return 0.0;
    return Score::keySignatureWidth(fifths);
}

double repeatWidth(const Style *style, double unit)
{
    return (style->measureThickLineWidth + style->measureDoubleLineSpacing +
            style->measureRepeatDotOffset + style->measureRepeatDotRadius) *
           unit;
}

// mm: how far the octave marks of the first part's notes at a measure's
// first beat begin before those notes down a column.
double octaveMarksBeforeFirstNotes(const Score *score, const Measure *measure)
{
    const MePart *cell = measure->parts.value(0);
    if (!cell)
        return 0.0;
    double before = 0.0;
    for (const Voice *voice : cell->voices) {
        const Note *note = voice->notes.value(0);
        if (note && note->startTime == 0 && !note->octaveInstMark.isEmpty() &&
            DirectionReach::inkedOn(note, -1))
            before = std::max(before, -octaveMarkPlace(score, 0, note->octaveInstMark).along);
    }
    return before;
}

} // namespace

double Score::columnLetterLead(const Measure *measure, double head) const
{
    // Down a column a rehearsal mark hangs over the first part from the
    // stage's edge. Opening a column whose line has room for it
    // (placeColumnLetter), it stands at the column's top, after the head's
    // signs, and the notes begin after it: beside them it would widen the
    // stage's row for the whole line.
    if (page->horizontal || parts.isEmpty() ||
        parts.at(0)->notationStyle == NotationStyle::StaffNotation)
        return 0.0;
    // Several marks there stand one after another, each a text's air
    // from the next.
    double length = 0.0;
    for (const MePart *cell : measure->parts) {
        for (const Voice *voice : cell->voices) {
            for (const Direction *direction : voice->shownDirections()) {
                // One the hand has not moved stands over the column.
                if (direction->kind == DirectionKind::Rehearsal && direction->moved &&
                    DirectionReach::directionTime(voice, direction) == 0)
                    length += rehearsalMarkLength(direction) + DirectionReach::directionGap;
            }
        }
    }
    if (length <= 0.0)
        return 0.0;
    // The mark keeps the air of the stage's start line, which the head's
    // own pad may not give; the first notes' octave marks begin before
    // their names, and stand after the mark too.
    return std::max(0.0, DirectionReach::stageStartAir - head) + length +
           octaveMarksBeforeFirstNotes(this, measure);
}

void Score::calcMeasureHeadWidth(Measure *measure)
{
    const int index = measure->indexInScore();
    const Measure *previous = index >= 1 ? measures.at(index - 1) : nullptr;
    const double size = largestNoteSize();
    const double unit = barLineUnit * size;
    if (!measure->aligner)
        measure->aligner = new Aligner(this);

    double opening = 0.0;
    if (measure->leftRepeat == 1) {
        opening = repeatWidth(style, unit) + forwardRepeatExtra * size;
    } else if (measure->leftBarline) {
        if (measure->leftBarStyle == 2)
            opening = style->measureDoubleLineSpacing * unit;
        else if (measure->leftBarStyle == 3)
            opening = (style->measureThickLineWidth + style->measureDoubleLineSpacing) * unit;
    }

    // Clef, key and time keep their widths from one part to the next: the
    // last part decides, but a staff part before it can leave its clef.
    const bool startsLine = index == 0 || (previous && (previous->stageEnd || previous->pageEnd));
    double clef = 0.0;
    double key = 0.0;
    double time = 0.0;
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        const bool staff = part->notationStyle == NotationStyle::StaffNotation;
        if (staff) {
            if (startsLine) {
                clef = clefWidth;
                key = keyWidth(measure->fifths);
            } else {
                const MePart *cell = measure->parts.value(p);
                const int staves = std::min(part->staffCount, MePart::maxStaves);
                for (int s = 0; cell && s < staves; ++s) {
                    if (cell->clefGiven.at(s))
                        clef = clefWidth;
                }
                if (staves >= 1 && measure->keyGiven)
                    key = keyWidth(measure->fifths);
            }
        }
        if (measure->timeGiven && page->measureDisplayTimeSignature) {
            if (page->horizontal || staff) {
                time = page->horizontal ? timeWidthHorizontal : timeWidthVerticalStaff;
                if (measure->beatsText.size() > 2)
                    time = measure->beatsText.size() * timeWidthPerCharacter;
            } else {
                time = timeWidthVerticalOther;
            }
        }
        measure->aligner->setHeadWidth((clef + key + time + style->measureLeadingPad) * size +
                                       opening);
    }

    // A glissando entering the line needs a stroke of its own before its
    // note, where notations without clef leave only the leading pad.
    if (startsLine) {
        const double entering = glissandoEntryHead(measure) + opening;
        if (entering > measure->aligner->headWidth())
            measure->aligner->setHeadWidth(entering);
    }
    measure->letterLead = startsLine && measure->letterAtTop
                              ? columnLetterLead(measure, measure->aligner->headWidth())
                              : 0.0;
    measure->aligner->setHeadWidth(measure->aligner->headWidth() + measure->letterLead);

    double tail = style->measureTailingPad;
    if (measure->rightRepeat == 2) {
        tail += repeatWidth(style, unit);
    } else if (measure->rightBarline) {
        if (measure->rightBarStyle == 2)
            tail += style->measureDoubleLineSpacing * unit;
        else if (measure->rightBarStyle == 1)
            tail += (style->measureThickLineWidth + style->measureDoubleLineSpacing) * unit;
    }
    tail += tailExtra * size;
    measure->aligner->setPadWidth(tail);
}
