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

ColumnFit ColumnFit::of(const Score *score, int first, int last, double line)
{
    ColumnFit fit;
    double least = 0.0;
    for (int k = first; k <= last && k < score->displayedMeasures.size(); ++k) {
        const Measure *measure = score->displayedMeasures.at(k);
        least += measure->minimumLength;
        fit.widths += measure->aligner ? measure->aligner->width() : 0.0;
    }
    if (least > line && least > 0.0)
        fit.squeeze = line / least;
    else
        fit.spare = line - least;
    return fit;
}

ColumnFit::Measured ColumnFit::in(const Measure *measure) const
{
    Measured fitted;
    const Aligner *aligner = measure->aligner;
    fitted.natural = aligner ? aligner->width() : 0.0;
    fitted.extra = widths > 0.0 ? spare * fitted.natural / widths : 0.0;
    fitted.length = measure->minimumLength * squeeze + fitted.extra;
    if (!aligner)
        return fitted;
    fitted.head = aligner->headWidth();
    const double fixed = fitted.head + aligner->padWidth();
    const double inner = measure->minimumLength - fixed;
    if (inner > 0.0)
        fitted.shrink = std::max(0.0, measure->minimumLength * squeeze - fixed) / inner;
    return fitted;
}

double ColumnFit::Measured::along(double least, double position) const
{
    return head + (least - head) * shrink +
           (natural > 0.0 ? extra * std::clamp(position / natural, 0.0, 1.0) : 0.0);
}

ColumnInk::ColumnInk(const Score *score, const Measure *measure, const ColumnFit &fit)
{
    const Aligner *aligner = measure->aligner;
    const MePart *cell = measure->parts.value(0);
    if (!cell || !aligner)
        return;
    const double size = score->parts.at(0)->noteFontSize;
    QHash<QString, OctaveMarkPlace> marks;
    strings = NoteLines::stringsBeyond(score, measure, 0, true);
    dots = rhythmDotsBeyond(score, measure, 0, true);
    const ColumnFit::Measured fitted = fit.in(measure);
    length = fitted.length;
    const auto along = [&fitted](double least, double position) {
        return fitted.along(least, position);
    };
    for (const Voice *voice : cell->voices) {
        const qsizetype from = notes.size();
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, -1))
                continue;
            const AlignItem *first = voice->alignItems.value(note->firstAlignItem);
            const auto place = leastGlyphPlace(measure, voice, note);
            if (!place || !first)
                continue;
            // A note drawn in several glyphs (a long one's extension
            // marks) reaches to its last; its line runs on to the next
            // note of its voice.
            double end = along(place->start + place->advance, first->position);
            for (int k = note->firstAlignItem + 1; k < note->alignItemEnd; ++k) {
                const AlignItem *item = voice->alignItems.value(k);
                const auto least = item ? aligner->leastPlaceOf(item->position) : std::nullopt;
                if (least)
                    end = std::max(end, along(least->first + item->width, item->position));
            }
            const double start = along(place->start, first->position);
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
    return 0.0;
}

double ColumnInk::under(double from, double to) const
{
    double reach = 0.0;
    double drawn = strings;
    bool glyphs = false;
    for (const Placed &placed : notes) {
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
