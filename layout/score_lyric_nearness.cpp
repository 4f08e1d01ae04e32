// Score's lyric bands once the lines are fitted: each syllable stands
// nearer the glyphs of its own note than those of the next row that stand
// under it, measured by their boxes as a reader takes them.
#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "model/itemtags.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <QGraphicsItem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

using namespace DirectionReach;

namespace {

// Rounds of measuring and placing the stages again: each widens only what
// the last left short.
constexpr int nearnessRounds = 3;

// mm: a syllable nearer the next row's glyph than its own note's by less
// than this still reads as its own note's; distances of a line's pitch and
// more differ by so much unnoticed.
constexpr double nearnessMargin = 0.25;

// A box where the fit and the stage's placement set it, mm: along the
// stage, and across the page (down positive).
struct PlacedBox
{
    double from = 0.0;
    double to = 0.0;
    double top = 0.0;
    double bottom = 0.0;
};

// The distance between two boxes, as a reader measures it: nothing where
// they overlap.
double distanceBetween(const PlacedBox &a, const PlacedBox &b)
{
    const double along = std::max({0.0, b.from - a.to, a.from - b.to});
    const double across = std::max({0.0, b.top - a.bottom, a.top - b.bottom});
    return std::hypot(along, across);
}

bool isNoteGlyph(const AlignItem *item)
{
    return item->graphicsItem && item->graphicsItem->data(TagType).toInt() == NoteItem;
}

// The box of a note glyph of `part` in `measure`, as the voice's placement
// draws it.
PlacedBox glyphBox(const Score *score, const Measure *measure, int part, const AlignItem *item)
{
    const double s = score->page->scaleFactor;
    const QRectF box = item->graphicsItem->transform().mapRect(item->graphicsItem->boundingRect());
    const double along =
        measure->stageAlong + fittedAlong(item, fittedLeadIn(score, measure, part));
    const bool staff = score->parts.at(part)->notationStyle == NotationStyle::StaffNotation;
    const double line = staff ? measure->getPartNoteLine(item->staff, part)
                              : measure->getPartRefLine(part);
    const double across =
        line + item->refOffsetY +
        squeezedAcrossShift(item->graphicsItem, item->glyphScale, true) / s;
    return {along + box.left() / s, along + box.right() / s, across + box.top() / s,
            across + box.bottom() / s};
}

// The boxes of the note glyphs of `part`'s row over displayed measures
// `first` to `last`.
QList<PlacedBox> rowGlyphBoxes(const Score *score, int first, int last, int part)
{
    QList<PlacedBox> boxes;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = score->displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(part);
        if (!cell || measure->multiRestCount >= 2)
            continue;
        for (const Voice *voice : cell->voices) {
            for (const Note *note : voice->notes) {
                if (!note->visible || note->firstAlignItem < 0)
                    continue;
                for (int k = std::max(0, note->alignItemBegin);
                     k <= note->alignItemEnd && k < voice->alignItems.size(); ++k) {
                    const AlignItem *item = voice->alignItems.at(k);
                    if (isNoteGlyph(item))
                        boxes.append(glyphBox(score, measure, part, item));
                }
            }
        }
    }
    return boxes;
}

// The boxes of a note's own glyphs.
QList<PlacedBox> noteGlyphBoxes(const Score *score, const Measure *measure, int part,
                                const Voice *voice, const Note *note)
{
    QList<PlacedBox> boxes;
    for (int k = std::max(0, note->alignItemBegin);
         k <= note->alignItemEnd && k < voice->alignItems.size(); ++k) {
        if (isNoteGlyph(voice->alignItems.at(k)))
            boxes.append(glyphBox(score, measure, part, voice->alignItems.at(k)));
    }
    return boxes;
}

// The glyphs of a row in the order they start along the stage, and the
// widest of them.
struct RowGlyphs
{
    QList<PlacedBox> boxes;
    double widest = 0.0;
};

RowGlyphs sortedRowGlyphs(const Score *score, int first, int last, int part)
{
    RowGlyphs row{rowGlyphBoxes(score, first, last, part), 0.0};
    std::sort(row.boxes.begin(), row.boxes.end(),
              [](const PlacedBox &a, const PlacedBox &b) { return a.from < b.from; });
    for (const PlacedBox &glyph : std::as_const(row.boxes))
        row.widest = std::max(row.widest, glyph.to - glyph.from);
    return row;
}

// How much farther down the glyphs of the next row must stand for none to
// be nearer `syllable` than `own`, the boxes of its note's glyphs, by more
// than the margin: only those that start less than that far from it along
// can be.
double syllableShortfall(const PlacedBox &syllable, const QList<PlacedBox> &own,
                         const RowGlyphs &next)
{
    double ownDistance = std::numeric_limits<double>::infinity();
    for (const PlacedBox &glyph : own)
        ownDistance = std::min(ownDistance, distanceBetween(syllable, glyph));
    const auto firstNear = std::lower_bound(
        next.boxes.cbegin(), next.boxes.cend(), syllable.from - ownDistance - next.widest,
        [](const PlacedBox &glyph, double from) { return glyph.from < from; });
    double shortfall = 0.0;
    for (auto glyph = firstNear;
         glyph != next.boxes.cend() && glyph->from < syllable.to + ownDistance; ++glyph) {
        const double apart =
            std::max({0.0, glyph->from - syllable.to, syllable.from - glyph->to});
        if (apart >= ownDistance || glyph->top < syllable.bottom)
            continue;
        const double across = std::sqrt(ownDistance * ownDistance - apart * apart);
        shortfall =
            std::max(shortfall, across - (glyph->top - syllable.bottom) - nearnessMargin);
    }
    return shortfall;
}

} // namespace

void Score::keepLyricsNearerOwnRows()
{
    if (!page->horizontal || page->scaleFactor <= 0.0)
        return;
    const QList<std::pair<int, int>> spans = lineSpans();
    // A page spreads its stages over its room, their rows with them: a
    // stage that the wider bands carry onto a page spread less is measured
    // again there.
    for (int round = 0; round < nearnessRounds && widenLyricBandsNearerOwnRows(spans); ++round) {
        // Placing the stages scales their cells' bands to their pages:
        // every row takes its own again before they are placed anew.
        for (int stage = 0; stage < spans.size() && stage < stageRows.size(); ++stage) {
            for (int p = 0; p < stageRows.at(stage).size(); ++p)
                markStageRow(spans.at(stage).first, spans.at(stage).second, p,
                             stageRows.at(stage).at(p));
        }
        placeStagesOnPagesAgain();
    }
}

bool Score::widenLyricBandsNearerOwnRows(const QList<std::pair<int, int>> &spans)
{
    bool widened = false;
    for (int stage = 0; stage < spans.size() && stage < stageRows.size(); ++stage) {
        QList<StageRow> &rows = stageRows[stage];
        bool grown = false;
        for (int p = 0; p < rows.size() && p < lyricBandInputs.size(); ++p) {
            const int next = lyricBandInputs.at(p).next;
            // The next row of the same line: that of the next line stands
            // under other measures.
            if (next <= p || next >= rows.size() || !rows.at(p).shown || !rows.at(next).shown)
                continue;
            StageRow &row = rows[p];
            const double shortfall =
                lyricNearnessShortfall(spans.at(stage).first, spans.at(stage).second, p);
            if (shortfall > DirectionReach::edgeTolerance) {
                row.lyricNearBand = rowLyricBand(p, row) + shortfall;
                grown = true;
            }
        }
        if (grown) {
            lines[stage] = stageRowsExtent(rows);
            widened = true;
        }
    }
    return widened;
}

double Score::lyricNearnessShortfall(int first, int last, int part) const
{
    const LyricBandInput &input = lyricBandInputs.at(part);
    if (input.lines <= 0 || bandOfWholePart(part))
        return 0.0;
    const Part *settings = parts.at(part);
    const int lastStaff = std::max(settings->staffCount, 1) - 1;
    const RowGlyphs next = sortedRowGlyphs(this, first, last, input.next);
    double shortfall = 0.0;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(part);
        if (!cell || measure->multiRestCount >= 2)
            continue;
        for (int v = 0; v < cell->voices.size(); ++v) {
            const Voice *voice = cell->voices.at(v);
            for (const Note *note : voice->notes) {
                // Only the verses of the band under the row's last staff
                // stand over the next row.
                if (note->skipLyrics || !note->visible || note->lyrics.isEmpty() ||
                    verseStaff(part, note->staff) < lastStaff)
                    continue;
                const QList<PlacedBox> own = noteGlyphBoxes(this, measure, part, voice, note);
                if (own.isEmpty())
                    continue;
                for (const Lyrics *lyric : note->lyrics) {
                    if (const std::optional<QRectF> box = placedSyllableBox(measure, part, v, note,
                                                                            lyric))
                        shortfall = std::max(
                            shortfall, syllableShortfall({box->left(), box->right(), box->top(),
                                                          box->bottom()},
                                                         own, next));
                }
            }
        }
    }
    return shortfall;
}

std::optional<QRectF> Score::placedSyllableBox(const Measure *measure, int part, int voice,
                                               const Note *note, const Lyrics *lyric) const
{
    const AlignItem *start = measure->parts.at(part)->voices.at(voice)->alignItems.value(
        note->firstAlignItem);
    if (!start || lyric->deleted || lyric->moved || lyric->text.isEmpty() ||
        verseAbove(part, note->staff, lyric))
        return std::nullopt;
    const LyricFit fit = lyricFit(lyric);
    if (fit.omitted)
        return std::nullopt;
    // Where genLyricItem sets it: past the row's lyric offset and the band
    // under the notes, on its verse's line, from its note's start along.
    const Part *settings = parts.at(part);
    const MePart *cell = measure->parts.at(part);
    const double s = page->scaleFactor;
    const double h = lyricLineHeight(settings);
    const int under = verseStaff(part, note->staff);
    const bool bunka = settings->notationStyle == NotationStyle::ShamisenBunka;
    const double line =
        bunka ? measure->getPartRefLine(part) : measure->getPartNoteLine(under, part);
    const double offset = lyricOffsetInRow(part, cell->partExtent) + cell->directionBandBelow;
    const int row = verseRow(measure, part, note->staff, voice, lyric->number, false);
    const QPointF at = placedForFit(fit, settings, QPointF(0.0, (line + offset) * s + row * h), h);
    const double along = measure->stageAlong + start->fittedPosition +
                         fittedLeadIn(this, measure, part) +
                         style->lyricsOffsetTimeDirection * settings->noteFontSize;
    const QRectF box = lyricSyllableBox(settings, lyric->text, fit.scale);
    return QRectF(QPointF(along + box.left() / s, (at.y() + box.top()) / s),
                  QPointF(along + box.right() / s, (at.y() + box.bottom()) / s));
}
