#include "layout/openingspan.h"

#include "layout/directionreach.h"
#include "layout/notelines.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <algorithm>
#include <array>

using namespace DirectionReach;

OpeningSpan::OpeningSpan(const Score *score, int first, int last, double room) : score(score)
{
    const Measure *opening = score->displayedMeasures.value(first);
    if (!opening || opening->multiRestCount >= 2 || score->parts.isEmpty() ||
        !opening->parts.value(0))
        return;
    const Part *settings = score->parts.at(0);
    staff = settings->notationStyle == NotationStyle::StaffNotation ? 0 : -1;
    double least = 0.0;
    for (int i = first; i <= last && i < score->displayedMeasures.size(); ++i)
        least += score->displayedMeasures.at(i)->minimumLength;
    if (least > room && least > 0.0)
        squeeze = room / least;
    double offset = 0.0;
    for (int i = first; i <= last && i < score->displayedMeasures.size(); ++i) {
        const Measure *measure = score->displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(0);
        // A rest of many measures holds no notes to stand over, nor does
        // anything after it stand near the line's start.
        if (!cell || measure->multiRestCount >= 2)
            break;
        pieces.append({measure, cell, offset});
        offset += measure->minimumLength * squeeze;
    }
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

bool OpeningSpan::stands(const Piece &piece, const Voice *voice, const Note *note, double from,
                         double to) const
{
    const auto place = leastGlyphPlace(piece.measure, voice, note);
    if (!place)
        return piece.offset == 0.0 && note->startTime == 0;
    const double start = piece.offset + place->start * squeeze;
    const double end = piece.offset + (place->start + place->advance) * squeeze;
    return start < to && end > from;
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
        // The room for words counts the brackets at their beat, in the
        // first measure only.
        const bool tuplets = !words || piece.offset > 0.0;
        const InkUnder ink = inkWithMarksUnder(score, piece.cell, staff, under, tuplets);
        reach = std::max({reach, ink.ink, ink.octaveMarks,
                          slursLeaving(score, piece.cell, staff, under),
                          NoteLines::reachBeyond(score, piece.measure, 0, true, under),
                          notesUnder ? rhythmDotsBeyond(score, piece.measure, 0, true) : 0.0});
    }
    return reach;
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

std::set<double> OpeningSpan::noteStarts(double from) const
{
    std::set<double> starts;
    if (pieces.isEmpty())
        return starts;
    const Piece &piece = pieces.first();
    for (const Voice *voice : piece.cell->voices) {
        for (const Note *note : voice->notes) {
            const auto place = leastGlyphPlace(piece.measure, voice, note);
            if (place && inkedOn(note, staff) && place->start * squeeze >= from)
                starts.insert(place->start * squeeze);
        }
    }
    return starts;
}

double OpeningSpan::length() const
{
    return pieces.isEmpty() ? 0.0 : pieces.first().measure->minimumLength * squeeze;
}
