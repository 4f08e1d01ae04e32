// What a part's notes, and the marks, slurs, tuplets and lines with them,
// reach past their note line, in mm: the measures a direction's room is
// worked out from, while rows are sized and once every item is drawn.
#pragma once

#include "layout/octavemarkplace.h"
#include "model/harmonic.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

class AlignItem;
class Direction;
class Measure;

namespace DirectionReach {

// The frame line's half pen and a hair of air, mm.
inline constexpr double edgeMargin = 0.4;

// Between the line that starts a stage and a sign or text brought inside
// it, mm: one hung before a line's first measure would otherwise stand on
// the frame's corner.
inline constexpr double stageStartAir = 1.0;

// Rounding along a sum of lengths: a box this near a row's edge (mm) is
// on it.
inline constexpr double edgeTolerance = 0.01;

// Air between a direction and a note or another direction, mm.
inline constexpr double directionGap = 0.3;

// Bounded nudging: a text that is still in the way after this many steps
// stays where it is.
inline constexpr int settleSteps = 8;

// Between a text and a bar line or repeat sign it keeps clear of, mm.
inline constexpr double barAir = 0.5;

// Between two texts side by side along the line, mm, besides the air of a
// text: less reads as one text.
inline constexpr double textSpace = 0.5;

// Text boxes hold the font's full ascent and descent, glyph boxes their
// advance: boxes that overlap by less than this (mm) are not ink on ink.
inline constexpr double touchMm = 0.3;
// A syllable's box holds the air beside and over its letters: a text that
// overlaps it by less than this (mm) stands clear of them.
inline constexpr double syllableAir = 0.4;
// mm: how far past a text's start ink may reach and still only graze it,
// where the room told before the notes were fitted left that ink out.
inline constexpr double grazingReach = 1.5;

// How far a slur may rise past the notes it joins, in note sizes: a text
// over slurred notes settles beyond the slur's arc. Beside the names of
// the traditional notations the arc stands farther off than over staff
// note heads.
inline constexpr double slurRise = 0.6;
inline constexpr double nameSlurRise = 0.9;

// How far a slur stands past the ink of the notes it leaves, and of the
// note past them, in note sizes, within a few millimetres of its start:
// short of its crown.
inline constexpr double slurLeavingRise = 0.5;

// How far a mark at a note (an accent, a fermata) stands past the notes'
// ink with its own height, in note sizes.
inline constexpr double noteMarkRise = 0.8;

// How far a wavy line's middle stands over the glyph of the chord it
// starts at in horizontal writing, in note sizes (over a mark at the
// note), and how far its waves reach to either side of its middle
// (MyPath::setWavePath).
inline constexpr double wavyLineRise = 0.8;
inline constexpr double waveHalfHeight = 0.3;

// How far a slur stands past the ink of a note it leaves or reaches, in
// note sizes: its rise is between its notes.
inline constexpr double slurEndLift = 0.3;

// How high a tuplet's bracket and number stand over the ink of its notes,
// in note sizes: about as high as a fermata.
inline constexpr double tupletRise = 0.8;

// How far a tuplet's number reaches past what it stands over, in note
// sizes: a staff tuplet's over beamed notes past the end of their stems
// and beam as inkBeyond estimates it, which leaves a beam line to spare;
// over notes of their own stems past those stems, a fifth of a note size
// off them and its own height farther; a traditional one past the place
// of its bracket by the notes, or past the duration lines it moves
// beyond, with its lift off the bracket's place.
inline constexpr double beamedTupletNumberRise = 0.2;
inline constexpr double stemmedTupletNumberRise = 0.7;
inline constexpr double tupletNumberRise = 0.5;

// How far past the note line the first part's notes reach that `under`
// picks, each with the end of a slur that leaves or reaches it, a mark at
// it and a tuplet's bracket over it (`ink`), and how far their octave
// marks reach (`octaveMarks`): what stands under one stretch of an
// ending's bracket. 0 for none. Without `tuplets`, their brackets are left
// to whoever counts them; without `slurEnds`, the slurs.
struct InkUnder
{
    double ink = 0.0;
    double octaveMarks = 0.0;
};

// Air along the line between an ending's number or closing hook and the
// glyph of a note beside it, mm: a note farther off leaves them clear.
inline constexpr double besideEndingAir = 0.5;

// Where a note's glyph starts along its measure at the least, mm from the
// measure's start, its advance, and the least room from its start to the
// measure's end, in every fit that keeps the measure's room needs; none
// where the measure has no needs to go by.
struct LeastPlace
{
    double start = 0.0;
    double advance = 0.0;
    double toEnd = 0.0;
};

// How far a drawn octave-shift, hairpin or bracket piece reaches from its
// origin across the reading direction, mm: toward the notes (`near`) and
// away from them (`far`), glyph, hooks and all, as its box holds them.
struct Reach
{
    double near = 0.0;
    double far = 0.0;
};

QList<QRectF> signsAtHead(const Measure *measure);
double stageEndOf(const QList<Measure *> &measures, int first, bool horizontal);
bool isRepeatGlyph(int kind);
QList<QRectF> noteLineBoxes(const Measure *measure, int part, double s);
QList<QRectF> noteGlyphBoxes(const Measure *measure, int part, double s);
std::pair<double, double> rowEdges(const Measure *measure, int part, bool horizontal,
                                   double reachBelow);
bool overlapping(const QRectF &a, const QRectF &b, double scale);
double noteInkBeyond(const Score *score, const Voice *voice, const Note *note, double size,
                     bool above);
bool inkedOn(const Note *note, int staff);
// Per slur number: whether a slur runs on into `voice`'s measure from
// before it, its first mark there being its stop.
std::array<bool, Note::levelCount> slursRunningOn(const Voice *voice);
double inkBeyond(const Score *score, const Measure *measure, int part, int staff, bool above);
double inkWithLinesBeyond(const Score *score, const Measure *measure, int part, int staff,
                          bool above);
double inkWithStringsBeyond(const Score *score, const Measure *measure, int part, int staff,
                            bool above);
double slursAndMarksBeyond(const Score *score, const Measure *measure, int part, int staff,
                           bool above, double slurRise, double markRise);
// How far over the note line the middle of the wavy line that `note`
// starts stands by default in horizontal writing, mm: `wavyLineRise` over
// the glyph of the chord it opens, as WaveLine draws it; `size` is its
// part's note size. Its waves reach `waveHalfHeight` to either side.
double wavyLineMiddle(const Voice *voice, const Note *note, double size);
bool isMarkAtNote(int kind);
bool holdsNoteMark(const MePart *cell, std::optional<int> time = std::nullopt);
double markRiseOf(int kind);
bool tupletAboveNotes(const Score *score, int part, const Note *first);
int directionTime(const Voice *voice, const Direction *direction);
double octaveMarkBeyond(const Score *score, int part, const Voice *voice, const Note *note,
                        QHash<QString, OctaveMarkPlace> &marks);
double octaveMarksBeyond(const Score *score, const Measure *measure, int part);
std::optional<LeastPlace> leastGlyphPlace(const Measure *measure, const Voice *voice,
                                          const Note *note);
// mm: the signs set right-aligned before `note`'s glyph (accidentals and
// the like), at their natural widths.
double leadingSignsWidth(const Voice *voice, const Note *note);
// mm before every glyph of `part` in `measure` once the line is fitted, as
// the voices are placed.
double fittedLeadIn(const Score *score, const Measure *measure, int part);
// mm from the measure's start: where an aligned item's glyph stands once
// the line is fitted, `leadIn` its part's lead-in there.
double fittedAlong(const AlignItem *item, double leadIn);
// How far (scene units) a glyph made smaller by `scale` on both axes moves
// across the line so that its middle stays where it was at its size.
double squeezedAcrossShift(const QGraphicsItem *glyph, double scale, bool horizontal);
// Where a note's glyph stands along its measure in the fit the line was
// given (its leading signs before it), its advance at its drawn scale, and
// the room from its start to the measure's end: once the lines are fitted.
std::optional<LeastPlace> fittedGlyphPlace(const Score *score, const Measure *measure, int part,
                                           const Voice *voice, const Note *note);
double roomBeside(const Score *score, int part, int staff, bool above, double row);
void drawSampleLine(const Score *score, int part, const Direction *start, const Direction *stop,
                    bool above, QGraphicsItemGroup *sample);
Reach lineReach(const Score *score, int part, const Direction *start, const Direction *stop,
                bool above);
double wordsAcross(const Score *score, const Direction *direction, const QString &text);
double rhythmDotReach(const Score *score, int part, bool above);
double rhythmDotLength(const Score *score, int part);
double rhythmDotsBeyond(const Score *score, const Measure *measure, int part, bool above);
double markBaseBeyond(const Score *score, const Voice *voice, const Note *note);
bool isDirectionText(int kind);
bool isBlockOfLines(const QList<Direction *> &shown, int index);
bool lineAbove(const Direction *start);
int inkStaff(const Score *score, int part, const Direction *direction);
double lineDistance(const Score *score, int part, const Direction *start, const Direction *stop,
                    double ink);
int lineFamily(int kind);
bool isLineStop(int kind);

template <typename Under>
InkUnder inkWithMarksUnder(const Score *score, const MePart *cell, int staff, Under under,
                           bool tuplets = true, bool slurEnds = true)
{
    const Part *settings = score->parts.at(0);
    const double size = settings->noteFontSize;
    const double arc = slurEnds ? slurEndLift * size : 0.0;
    QHash<QString, OctaveMarkPlace> marks;
    InkUnder reach;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, staff) || !under(voice, note))
                continue;
            bool slur = false;
            double mark = 0.0;
            for (const Notation *notation : note->notations) {
                const int kind = notation->kind;
                slur = slur || kind == NotationKind::Slur;
                if (isMarkAtNote(kind))
                    mark = std::max(mark, markRiseOf(kind));
            }
            // A harmonic's circle stands over its note as a mark does.
            if (note->harmonic && !note->harmonic->moved)
                mark = std::max(mark, noteMarkRise);
            const double tuplet = note->timeModification && tuplets ? tupletRise : 0.0;
            const double rise = std::max(tuplet, mark);
            const double ink = noteInkBeyond(score, voice, note, size, true);
            reach.ink = std::max(reach.ink, ink + (slur ? arc : 0.0) + rise * size);
            // The marks stand over the note's cell, past its name's ink.
            if (mark > 0.0)
                reach.ink = std::max(reach.ink, markBaseBeyond(score, voice, note) + mark * size);
            if ((note->wavyLine == 1 || note->wavyLine == 3) && note->wavyLineNotation &&
                !note->wavyLineNotation->moved && score->page->horizontal)
                reach.ink =
                    std::max(reach.ink, wavyLineMiddle(voice, note, size) + waveHalfHeight * size);
            reach.octaveMarks =
                std::max(reach.octaveMarks, octaveMarkBeyond(score, 0, voice, note, marks));
        }
    }
    return reach;
}

// How far past the note line the slurs over the first part's notes reach
// that leave a note `under` picks: slurLeavingRise past the highest ink of
// those notes and of the slur's first note past them, which its arc is
// drawn by. 0 for none. Where `cell` opens a line, a slur running on into
// it from the line before leaves the line's start as it would a note there,
// over its first note in the line and the notes after it that `under` picks.
template <typename Under>
double slursLeaving(const Score *score, const MePart *cell, int staff, Under under,
                    bool opensLine = false)
{
    const double size = score->parts.at(0)->noteFontSize;
    double reach = 0.0;
    for (const Voice *voice : cell->voices) {
        // Per slur number: the highest ink of its notes so far, while open.
        std::array<std::optional<double>, Note::levelCount> open{};
        const auto close = [&](std::optional<double> &top) {
            if (top)
                reach = std::max(reach, *top + slurLeavingRise * size);
            top.reset();
        };
        // Per slur number: whether a slur runs on into the line, its first
        // mark here being its stop.
        std::array<bool, Note::levelCount> runningOn{};
        if (opensLine)
            runningOn = slursRunningOn(voice);
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, staff))
                continue;
            const double ink = noteInkBeyond(score, voice, note, size, true);
            const bool beneath = under(voice, note);
            for (int level = 0; level < Note::levelCount; ++level) {
                const int slur = note->slurs[level];
                if (runningOn[level]) {
                    open[level] = ink;
                    runningOn[level] = false;
                }
                if (open[level])
                    open[level] = std::max(*open[level], ink);
                if (slur == 2 || slur == 3 || !beneath)
                    close(open[level]);
                if ((slur == 1 || slur == 3) && beneath)
                    open[level] = ink;
            }
        }
        for (std::optional<double> &top : open)
            close(top);
    }
    return reach;
}

} // namespace DirectionReach
