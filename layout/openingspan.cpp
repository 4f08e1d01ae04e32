#include "layout/openingspan.h"

#include "layout/directionreach.h"
#include "layout/notelines.h"
#include "layout/rhythmdotwalk.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <algorithm>
#include <array>
#include <optional>

using namespace DirectionReach;

namespace {

// The staff whose notes a line's opening texts stand over: in staff
// notation the first part's first, elsewhere its one line of notes.
int firstStaff(const Score *score)
{
    const Part *settings = score->parts.value(0);
    return settings && settings->notationStyle == NotationStyle::StaffNotation ? 0 : -1;
}

} // namespace

OpeningSpan::OpeningSpan(const Score *score, const LineFit &fit)
    : score(score), fit(fit), arcs(score, 0, firstStaff(score), fit)
{
    const int first = fit.first();
    const int last = fit.last();
    const Measure *opening = score->displayedMeasures.value(first);
    if (!opening || last < first || opening->multiRestCount >= 2 || score->parts.isEmpty() ||
        !opening->parts.value(0))
        return;
    staff = firstStaff(score);
    for (int i = first; i <= last; ++i) {
        const Measure *measure = score->displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(0);
        // A rest of many measures holds no notes to stand over, nor does
        // anything after it stand near the line's start.
        if (!cell || measure->multiRestCount >= 2)
            break;
        pieces.append({measure, cell, i, fit.in(i).start});
    }
    findWaves(fit.in(last).start + fit.in(last).length);
    // Per voice and slur level: whether a slur is open, carried from
    // measure to measure. A level whose first mark is a stop carries a
    // slur on from the line before, over the notes up to that stop.
    std::array<std::array<bool, Note::levelCount>, MePart::voiceCount> open{};
    std::array<std::array<bool, Note::levelCount>, MePart::voiceCount> seen{};
    for (const Piece &piece : std::as_const(pieces)) {
        for (int v = 0; v < piece.cell->voices.size() && v < MePart::voiceCount; ++v) {
            for (const Note *note : piece.cell->voices.at(v)->notes) {
                for (int level = 0; level < Note::levelCount; ++level) {
                    const int slur = note->slurs[level];
                    if (!seen[v][level] && slur != 0) {
                        seen[v][level] = true;
                        open[v][level] = slur == 2 || slur == 3;
                    }
                }
            }
        }
    }
    for (const Piece &piece : std::as_const(pieces)) {
        for (int v = 0; v < piece.cell->voices.size() && v < MePart::voiceCount; ++v) {
            for (const Note *note : piece.cell->voices.at(v)->notes) {
                bool under = false;
                for (int level = 0; level < Note::levelCount; ++level) {
                    const int slur = note->slurs[level];
                    under = under || (open[v][level] && slur == 0);
                    if (slur == 1 || slur == 3)
                        open[v][level] = true;
                    else if (slur == 2)
                        open[v][level] = false;
                }
                if (under)
                    underArcs.insert(note);
            }
        }
    }
}

void OpeningSpan::findWaves(double room)
{
    if (!score->page->horizontal)
        return;
    const double size = score->parts.at(0)->noteFontSize;
    std::array<std::optional<Wave>, MePart::voiceCount> open{};
    for (const Piece &piece : std::as_const(pieces)) {
        for (int v = 0; v < piece.cell->voices.size() && v < MePart::voiceCount; ++v) {
            const Voice *voice = piece.cell->voices.at(v);
            for (const Note *note : voice->notes) {
                const auto along = fit.noteAlong(piece.index, 0, voice, note);
                if (!along || !inkedOn(note, staff))
                    continue;
                if ((note->wavyLine == 1 || note->wavyLine == 3) && note->wavyLineNotation &&
                    !note->wavyLineNotation->moved)
                    open[v] = Wave{along->first, room,
                                   wavyLineMiddle(voice, note, size) + waveHalfHeight * size};
                if ((note->wavyLine == 2 || note->wavyLine == 3) && open[v]) {
                    open[v]->end = along->second;
                    waves.append(*open[v]);
                    open[v].reset();
                }
            }
        }
    }
    for (const std::optional<Wave> &wave : open) {
        if (wave)
            waves.append(*wave);
    }
}

bool OpeningSpan::stands(const Piece &piece, const Voice *voice, const Note *note, double from,
                         double to) const
{
    const auto along = fit.noteAlong(piece.index, 0, voice, note);
    if (!along)
        return piece.offset == 0.0 && note->startTime == 0;
    return along->first < to && along->second > from;
}

bool OpeningSpan::dotsUnder(const Piece &piece, double from, double to) const
{
    const double dot = rhythmDotLength(score, 0);
    if (dot <= 0.0)
        return false;
    const double size = score->parts.at(0)->noteFontSize;
    bool under = false;
    for (const Voice *voice : piece.cell->voices) {
        // mm along the line: where the fit puts the glyph of `note`, `share`
        // of the way through it.
        const auto at = [&](const Note *note, double share) -> std::optional<double> {
            const auto along = fit.noteAlong(piece.index, 0, voice, note);
            if (!along)
                return std::nullopt;
            return along->first + share * (along->second - along->first);
        };
        // A text meets what it overlaps by more than a touch.
        const auto covers = [&](double start, double end) {
            under = under || (start < to - touchMm && end > from + touchMm);
        };
        // The dots run from a little before a note's name's middle on, a
        // step apart, however the line fits the notes.
        RhythmDotWalk::walk(
            voice->notes, piece.measure->divisions,
            [&](const RhythmDotWalk::Run &run) {
                const auto middle = at(run.note, 0.5);
                if (!run.side || !middle)
                    return;
                const double width = run.note->tremoloType == 1
                                         ? score->getNoteWidthByLevel(0, run.note->tremoloMarks)
                                         : score->getNoteWidth(0, run.note->noteType);
                const double lead = RhythmDotWalk::firstBeforeMiddle * size;
                const double row =
                    (run.white + run.black - 1) * RhythmDotWalk::step * width * size + dot;
                covers(*middle - lead, *middle - lead + row);
            },
            [&](const RhythmDotWalk::Link &link) {
                // Halfway between the two notes.
                const auto a = at(link.from, 0.7);
                const auto b = at(link.to, 0.0);
                if (link.circle && a && b)
                    covers(*a, *b);
            });
    }
    return under;
}

double OpeningSpan::inkUnder(double from, double to, bool words) const
{
    double reach = 0.0;
    for (const Piece &piece : pieces) {
        if (piece.offset >= to)
            break;
        bool notesUnder = false;
        const auto under = [&](const Voice *voice, const Note *note) {
            const bool beneath = stands(piece, voice, note, from, to);
            notesUnder = notesUnder || beneath;
            return beneath;
        };
        // Words that run on stand over the whole bracket of a tuplet they
        // reach, which stands as high over all its notes as over its
        // highest, as the room at their beat counts it.
        const InkUnder ink = inkWithMarksUnder(score, piece.cell, staff, under, !words);
        const double tuplets =
            words ? score->tupletsOverBeyond(piece.measure, 0, staff,
                                             [&](const Voice *voice, const Note *note) {
                                                 return stands(piece, voice, note, from, to);
                                             })
                  : 0.0;
        reach = std::max({reach, ink.ink, ink.octaveMarks, tuplets,
                          NoteLines::reachBeyond(score, piece.measure, 0, true, under),
                          notesUnder || dotsUnder(piece, from, to)
                              ? rhythmDotsBeyond(score, piece.measure, 0, true)
                              : 0.0});
    }
    for (const Wave &wave : waves) {
        if (wave.start < to && wave.end > from)
            reach = std::max(reach, wave.height);
    }
    return std::max(reach, arcs.over(from, to));
}

bool OpeningSpan::arched(double from, double to) const
{
    if (pieces.isEmpty())
        return false;
    const Piece &piece = pieces.first();
    for (const Voice *voice : piece.cell->voices) {
        for (const Note *note : voice->notes) {
            if (underArcs.contains(note) && inkedOn(note, staff) &&
                stands(piece, voice, note, from, to))
                return true;
        }
    }
    return false;
}

double OpeningSpan::length() const
{
    return pieces.isEmpty() ? 0.0 : fit.in(pieces.first().index).length;
}
