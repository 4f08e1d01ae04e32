/*
 * Lays out one line's measures end to end and says where their notes stand. `of` sets each
 * measure's start by summing the given lengths, and before placement it makes a per-measure cache
 * of foretold fits, shared by copies, that `foretoldFit` fills the first time it is asked.
 * `itemAt` and `noteAlong` read positions from the placed fit, or before placement from the
 * aligner's foretold fit. `shareOverMinima` splits a total length among measures, holding at its
 * minimum any measure that would fall below it.
 */
#include "layout/linefit.h"

#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <algorithm>

LineFit LineFit::of(const Score *score, int first, const QList<double> &lengths, bool placed)
{
    LineFit fit;
    fit.score = score;
    fit.firstIndex = first;
    fit.isPlaced = placed;
    double start = 0.0;
    // Stops when either the lengths or the displayed measures run out, so the line may hold fewer
    // measures than lengths given.
    for (int k = 0; k < lengths.size() && first + k < score->displayedMeasures.size(); ++k) {
        fit.measures.append({score->displayedMeasures.at(first + k), start, lengths.at(k)});
        start += lengths.at(k);
    }
    if (!placed)
        fit.foretold = std::make_shared<std::vector<std::optional<Aligner::Foretold>>>(
            fit.measures.size());
    return fit;
}

const Aligner::Foretold &LineFit::foretoldFit(int i) const
{
    // The cache is written through the shared vector, so every copy of this fit sees the foretold
    // result, even though the method is const.
    std::optional<Aligner::Foretold> &told = foretold->at(size_t(i - firstIndex));
    if (!told)
        told = in(i).measure->aligner->foretell(in(i).length);
    return *told;
}

int LineFit::indexOf(const Measure *measure) const
{
    for (qsizetype k = 0; k < measures.size(); ++k) {
        if (measures.at(k).measure == measure)
            return firstIndex + int(k);
    }
    return -1;
}

double LineFit::itemAt(int i, int part, const AlignItem *item) const
{
    const Measured &fitted = in(i);
    const Aligner *aligner = fitted.measure->aligner;
    // A placed line, or a measure with no aligner, takes the position the placement fitted plus
    // the lead-in the direction reach gives.
    if (isPlaced || !aligner)
        return item->fittedPosition + DirectionReach::fittedLeadIn(score, fitted.measure, part);
    // As the voices are placed: a stretched measure keeps the lead-in of
    // its natural width.
    const Aligner::Foretold &told = foretoldFit(i);
    // The scale is capped at 1: a measure stretched to scale 1.4 keeps the lead-in of scale 1.0,
    // while one squeezed to 0.8 gets 0.8 of it.
    const double leadIn =
        score->parts.at(part)->noteFontSize * std::min(told.scale, 1.0) * score->style->noteOffset;
    return aligner->placeIn(told, item) + leadIn;
}

std::optional<std::pair<double, double>> LineFit::noteAlong(int i, int part, const Voice *voice,
                                                            const Note *note) const
{
    if (!holds(i))
        return std::nullopt;
    if (isPlaced) {
        const auto place =
            DirectionReach::fittedGlyphPlace(score, in(i).measure, part, voice, note);
        if (!place)
            return std::nullopt;
        // The placed glyph's place counts from its measure's start, so the measure's start along
        // the line is added to both ends.
        return std::pair{in(i).start + place->start, in(i).start + place->start + place->advance};
    }
    const AlignItem *item = voice->alignItems.value(note->firstAlignItem);
    if (!item || !in(i).measure->aligner)
        return std::nullopt;
    // The leading signs stand right-aligned before the glyph.
    const double leading = DirectionReach::leadingSignsWidth(voice, note);
    // A squeezed measure draws its glyphs smaller, as far as its room is
    // short of their needs.
    const double start = in(i).start + itemAt(i, part, item) - leading;
    return std::pair{start, start + item->width * std::min(foretoldFit(i).scale, 1.0)};
}

void LineFit::shareOverMinima(QList<double> &lengths, const QList<double> &minima, double total)
{
    // Each round holds at least one more measure, so this ends after at
    // most as many rounds as there are measures.
    const qsizetype count = lengths.size();
    QList<bool> held(count, false);
    double scale = 1.0;
    double freeSum = 0.0;
    double minimaSum = 0.0;
    for (double minimum : minima)
        minimaSum += minimum;
    // The loop runs count + 1 rounds at most, one more than the measures that can be held.
    for (qsizetype round = 0; round <= count; ++round) {
        double heldSum = 0.0;
        freeSum = 0.0;
        for (qsizetype k = 0; k < count; ++k) {
            if (held.at(k))
                heldSum += minima.at(k);
            else
                freeSum += lengths.at(k);
        }
        // Example: lengths 10 and 10, minima 8 and 2, total 15. In round 0 the scale is 15/20 =
        // 0.75, and 7.5 < 8 holds the first measure. In round 1 the scale is (15 − 8)/10 = 0.7,
        // and 7 ≥ 2, so the lengths end as 8 and 7.
        scale = freeSum > 0.0 ? (total - heldSum) / freeSum : 0.0;
        bool more = false;
        for (qsizetype k = 0; k < count; ++k) {
            if (!held.at(k) && lengths.at(k) * scale < minima.at(k)) {
                held[k] = true;
                more = true;
            }
        }
        if (!more)
            break;
    }
    // Every measure held and room to spare: the minima share it.
    const double spread = freeSum > 0.0 || minimaSum <= 0.0 ? 1.0 : total / minimaSum;
    for (qsizetype k = 0; k < count; ++k)
        lengths[k] = held.at(k) ? minima.at(k) * spread : lengths.at(k) * scale;
}
