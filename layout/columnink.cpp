/*
 * Measures, for the first part of one measure, where each drawn note stands along the line's fit
 * and how far its glyphs, marks and drawn line reach past the note line, so that under() can
 * answer for any span of the measure. The constructor fills the list once, voice by voice, in note
 * order; startOf and under only read it. Spans are mm from the measure's start in the fit.
 */
#include "layout/columnink.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "layout/notelines.h"
#include "layout/octavemarkplace.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <QHash>

#include <algorithm>
#include <limits>

using namespace DirectionReach;

ColumnInk::ColumnInk(const Score *score, const Measure *measure, const LineFit &fit)
{
    const Aligner *aligner = measure->aligner;
    const MePart *cell = measure->parts.value(0);
    // Without a first part or an aligner nothing is filled, and under then gives minus infinity
    // for every span.
    if (!cell || !aligner)
        return;
    const double size = score->parts.at(0)->noteFontSize;
    QHash<QString, OctaveMarkPlace> marks;
    strings = NoteLines::stringsBeyond(score, measure, 0, true);
    dots = rhythmDotsBeyond(score, measure, 0, true);
    // A measure missing from the fit keeps the strings and dots but no notes.
    const int i = fit.indexOf(measure);
    if (i < 0)
        return;
    length = fit.in(i).length;
    for (const Voice *voice : cell->voices) {
        const qsizetype from = notes.size();
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, -1))
                continue;
            const auto along = fit.noteAlong(i, 0, voice, note);
            if (!along)
                continue;
            // A note drawn in several glyphs (a long one's extension
            // marks) reaches to its last; its line runs on to the next
            // note of its voice.
            const double start = along->first - fit.in(i).start;
            double end = along->second - fit.in(i).start;
            for (int k = note->firstAlignItem + 1; k < note->alignItemEnd; ++k) {
                if (const AlignItem *item = voice->alignItems.value(k))
                    end = std::max(end, fit.itemAt(i, 0, item) + item->width);
            }
            // `from` marks where this voice's notes begin, so only the previous note of the same
            // voice has its line cut short at this note's start. A voice's last note keeps its
            // line to the measure's end (`length`).
            if (notes.size() > from)
                notes.last().lineEnd = start;
            const double circle =
                note->harmonic && !note->harmonic->moved ? noteMarkRise * size : 0.0;
            const double octave = octaveMarkBeyond(score, 0, voice, note, marks);
            const double glyph =
                std::max(noteInkBeyond(score, voice, note, size, true) + circle, octave);
            // An octave mark may begin before its note's glyph.
            const double inkStart =
                octave > 0.0 ? start + std::min(0.0, marks.value(note->octaveInstMark).along)
                             : start;
            // The predicate limits the line reach to this note alone.
            const double line = NoteLines::reachBeyond(
                score, measure, 0, true,
                [note](const Voice *, const Note *other) { return other == note; });
            notes.append({note, start, inkStart, end, length, glyph, line});
        }
    }
}

double ColumnInk::startOf(const Note *note) const
{
    for (const Placed &placed : notes) {
        if (placed.note == note)
            return placed.start;
    }
    // Also given for a note that was skipped: hidden, off the fit or on no align item.
    return 0.0;
}

double ColumnInk::under(double from, double to) const
{
    double reach = 0.0;
    double drawn = strings;
    bool glyphs = false;
    for (const Placed &placed : notes) {
        // A note's line counts over start..lineEnd, its glyphs only over inkStart..end. For a note
        // at 4–6 mm with its line to 10 mm, the span 7–9 meets the line but no glyph, so the dots
        // are left out.
        if (placed.start < to && placed.lineEnd > from)
            drawn = std::max(drawn, placed.line);
        if (placed.inkStart >= to || placed.end <= from)
            continue;
        glyphs = true;
        reach = std::max(reach, placed.glyph);
    }
    // Nothing at all there: the mark may reach over the note line.
    if (!glyphs && drawn <= 0.0)
        return -std::numeric_limits<double>::infinity();
    return std::max({reach, drawn, glyphs ? dots : 0.0});
}
