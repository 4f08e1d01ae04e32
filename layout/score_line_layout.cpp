// Score's line and page layout: the whole pass in either writing
// direction, breaking the displayed measures into stages and the stages
// into pages, and the quantities the placements share.
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "layout/octavemarkplace.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"

#include <algorithm>
#include <limits>

using namespace DirectionReach;

int Score::layoutHorizontalScore()
{
    measureLyricBands();
    collectLineRuns();
    collectEndingReach();
    if (page->autoNewline) {
        breakStagesAuto();
        breakPages();
        placeMeasuresAutoHorizontal();
    } else {
        breakStagesFixed();
        breakPages();
        if (page->measureEqualLength)
            placeMeasuresEqualHorizontal();
        else
            placeMeasuresFixedHorizontal();
    }
    placeStages();
    keepRoomOverFittedNumbers();
    return 1;
}

int Score::layoutVerticalScore()
{
    measureLyricBands();
    collectLineRuns();
    collectEndingReach();
    if (page->autoNewline) {
        breakStagesAuto();
        breakPages();
        placeMeasuresAutoVertical();
    } else {
        breakStagesFixed();
        breakPages();
        if (page->measureEqualLength)
            placeMeasuresEqualVertical();
        else
            placeMeasuresFixedVertical();
    }
    placeStages();
    keepRoomOverFittedNumbers();
    return 1;
}

void Score::layOutStagesAcrossAgain()
{
    settleLyricBands();
    // The stages keep their measures, lengths and direction bands; only
    // their extents follow the lyric bands.
    int stage = 0;
    int first = 0;
    for (int i = 0; i < displayedMeasures.size() && stage < lines.size(); ++i) {
        if (!displayedMeasures.at(i)->stageEnd && i + 1 < displayedMeasures.size())
            continue;
        QList<StageRow> &rows = stageRows[stage];
        for (int p = 0; p < rows.size(); ++p) {
            rows[p].lyricsStack = lyricsStackOn(first, i, p);
            markStageRow(first, i, p, rows.at(p));
        }
        lines[stage] = stageRowsExtent(rows);
        ++stage;
        first = i + 1;
    }
    placeStagesOnPagesAgain();
}

void Score::layOutStagesAndBandsAcrossAgain()
{
    settleLyricBands();
    // The stages keep their measures and lengths; the bands below their
    // rows that keep clear of the lyric line, and their extents, follow it.
    int stage = 0;
    int first = 0;
    for (int i = 0; i < displayedMeasures.size() && stage < lines.size(); ++i) {
        if (!displayedMeasures.at(i)->stageEnd && i + 1 < displayedMeasures.size())
            continue;
        QList<StageRow> &rows = stageRows[stage];
        for (int p = 0; p < rows.size(); ++p) {
            StageRow &row = rows[p];
            if (row.shown && row.bands.lyricSideNeed != -std::numeric_limits<double>::infinity())
                row.below = directionBandBelow(p, row.bands);
            row.lyricsStack = lyricsStackOn(first, i, p);
            markStageRow(first, i, p, row);
        }
        lines[stage] = stageRowsExtent(rows);
        ++stage;
        first = i + 1;
    }
    placeStagesOnPagesAgain();
}

void Score::keepRoomOverFittedNumbers()
{
    // The rows were sized before the fit, from the least places the notes
    // may take; a squeezed line brings more of them, with their marks and
    // slurs, under its number, and a tuplet's number moves out over the
    // marks the fit sets beside it. An ending stands over the slurs' arcs
    // under it where the fit sets them. A spread line may bring fewer under
    // the words beside a traditional line's number: there the row keeps
    // only what they need over the fitted notes, and what the rest of the
    // line needs.
    bool moved = false;
    int stage = 0;
    int first = 0;
    // Per part: where its octave marks stand, the same on every stage.
    QList<QHash<QString, OctaveMarkPlace>> octavePlaces(parts.size());
    for (int i = 0; i < displayedMeasures.size() && stage < stageRows.size(); ++i) {
        if (!displayedMeasures.at(i)->stageEnd && i + 1 < displayedMeasures.size())
            continue;
        QList<StageRow> &rows = stageRows[stage];
        // A traditional tuplet's number moved out over its notes' marks
        // stands inside the boundary line its row draws over its band.
        // Where it stands under an octave mark below the notes of the row
        // before, the two rows keep apart.
        int upper = !rows.isEmpty() && rows.first().shown ? 0 : -1;
        for (int p = 1; p < rows.size(); ++p) {
            StageRow &row = rows[p];
            if (!row.shown)
                continue;
            const double tuplets = fittedTupletsPastRow(p, first, i);
            const double apart =
                upper >= 0
                    ? fittedMarksOverTuplets(first, i, upper, p, rows, octavePlaces[upper])
                    : 0.0;
            upper = p;
            const double need = std::max(tuplets, row.above + apart);
            if (need > row.above + DirectionReach::edgeTolerance) {
                row.above = need;
                markStageRow(first, i, p, row);
                lines[stage] = stageRowsExtent(rows);
                moved = true;
            }
        }
        if (!rows.isEmpty() && rows.first().shown) {
            StageRow &row = rows.first();
            const double under = row.bands.linesAtStart;
            double need = std::max({lineStartNumberBand(first, under, true),
                                    fittedOpeningMarkBand(first, i, under),
                                    endingBandOf(first, i, true) -
                                        staffNoteReachOf(0, first, i).first,
                                    fittedTupletsPastRow(0, first, i)});
            // Words too long to stand beside their measure's rehearsal mark
            // stand under it, at their beat.
            for (const DirectionBands::WordsUnderLetter &words : row.bands.wordsUnderLetters) {
                if (wordsUnderLetterOf(words.measure, words.letter, words.words))
                    need = std::max(need, words.band);
            }
            bool givesBack = openingNumber(first).has_value();
            if (givesBack && row.bands.wordsEnd > 0.0) {
                const std::optional<double> words =
                    fittedOpeningWordsBand(first, i, under, row.bands);
                givesBack = words.has_value();
                need = std::max(need, words.value_or(0.0));
            }
            if (givesBack)
                need = std::max(need, row.bands.aboveApart);
            const bool grows = need > row.above + DirectionReach::edgeTolerance;
            if (grows || (givesBack && need < row.above - DirectionReach::edgeTolerance)) {
                row.above = need;
                markStageRow(first, i, 0, row);
                lines[stage] = stageRowsExtent(rows);
                moved = true;
            }
        }
        ++stage;
        first = i + 1;
    }
    if (moved)
        placeStagesOnPagesAgain();
}

namespace {

// Whether a voice of `cell` opens a tuplet.
bool holdsTuplet(const MePart *cell)
{
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (!note->chord && std::find(note->tupletState.cbegin(), note->tupletState.cend(),
                                          1) != note->tupletState.cend())
                return true;
        }
    }
    return false;
}

// An octave mark under a note: along its measure, mm from its start, and
// how far under the note line it reaches.
struct MarkUnder
{
    double from = 0.0;
    double to = 0.0;
    double depth = 0.0;
};

// The octave marks under the notes of `part`'s staff `staff` in `measure`
// where the fit set them, each centred under its note's glyph as the
// voice's items draw it.
QList<MarkUnder> fittedMarksUnder(const Score *score, const Measure *measure, int part, int staff,
                                  QHash<QString, OctaveMarkPlace> &places)
{
    QList<MarkUnder> marks;
    const double s = score->page->scaleFactor;
    const double leadIn = fittedLeadIn(score, measure, part);
    for (const Voice *voice : measure->parts.at(part)->voices) {
        for (const Note *note : voice->notes) {
            const AlignItem *glyph = voice->alignItems.value(note->firstAlignItem);
            if (!glyph || note->octaveInstMark.isEmpty() || note->octaveInstMoved ||
                !inkedOn(note, staff))
                continue;
            auto place = places.find(note->octaveInstMark);
            if (place == places.end())
                place = places.insert(note->octaveInstMark,
                                      octaveMarkPlace(score, part, note->octaveInstMark));
            const double depth = octaveMarkExtent(glyph, *place, true, s).second;
            if (place->box.isNull() || depth <= 0.0)
                continue;
            const double middle =
                glyph->fittedPosition + leadIn + 0.5 * glyph->width * glyph->glyphScale;
            const double half = 0.5 * place->box.width() / s;
            marks.append({middle - half, middle + half, depth});
        }
    }
    return marks;
}

} // namespace

double Score::fittedMarksOverTuplets(int first, int last, int upper, int lower,
                                     const QList<StageRow> &rows,
                                     QHash<QString, OctaveMarkPlace> &places) const
{
    if (!page->horizontal || page->scaleFactor <= 0.0)
        return 0.0;
    const int lastStaff = std::max(parts.at(upper)->staffCount, 1) - 1;
    // From the upper row's note line to the lower row's, as the stage
    // places them.
    const StageRow &over = rows.at(upper);
    const StageRow &under = rows.at(lower);
    const double between =
        roomBeside(this, upper, lastStaff, false, partRowExtent(upper)) + over.below +
        rowLyricBand(upper, over) + lyricNearness(upper, over.below) + lyricBandAbove(lower) +
        under.above + roomBeside(this, lower, 0, true, partRowExtent(lower));
    double shortfall = 0.0;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(upper);
        const MePart *below = measure->parts.value(lower);
        if (!cell || !below || measure->multiRestCount >= 2 || !holdsTuplet(below))
            continue;
        const QList<MarkUnder> marks = fittedMarksUnder(this, measure, upper, lastStaff, places);
        if (marks.isEmpty())
            continue;
        // Most rows stand too far apart for any of them to meet: the
        // deepest mark over the highest number of the measure tells.
        double deepest = 0.0;
        for (const MarkUnder &mark : marks)
            deepest = std::max(deepest, mark.depth);
        constexpr double whole = std::numeric_limits<double>::infinity();
        if (deepest + fittedTupletsUnder(measure, lower, -whole, whole) <= between + shortfall)
            continue;
        for (const MarkUnder &mark : marks) {
            const double tuplets = fittedTupletsUnder(measure, lower, mark.from, mark.to);
            if (tuplets > 0.0)
                shortfall = std::max(shortfall, mark.depth + tuplets - between);
        }
    }
    return shortfall;
}

void Score::placeStagesOnPagesAgain()
{
    for (Measure *measure : std::as_const(measures)) {
        measure->pageEnd = false;
        measure->pageStart = false;
    }
    breakPages();
    placeMeasuresOnPages();
    placeStages();
}

double Score::stageLength(bool horizontal) const
{
    return horizontal ? page->stageRect.width() : page->stageRect.height();
}

double Score::pageRoomForStages(bool horizontal) const
{
    return horizontal ? page->stageRect.height() : page->stageRect.width();
}

double Score::stageStartOffset(int firstDisplayed) const
{
    // The part labels stand in front of the stage's first measure, so the
    // measures share only what is left of the stage.
    double offset = partLabelRoom(firstDisplayed);
    if (page->titleFirstStageTop && firstDisplayed == 0)
        offset += page->headerAreaSize;
    return offset;
}

double Score::largestNoteSize() const
{
    double largest = 0.0;
    for (const Part *part : parts)
        largest = std::max(largest, part->noteFontSize);
    return largest;
}

double Score::partRowExtent(int part) const
{
    const Part *p = parts.at(part);
    const double row = p->noteFontSize * p->partWidthScale * p->staffCount * page->lineWidthScale;
    // Notes spread over strings across the row keep, beyond the outer
    // strings, the room other styles keep beyond their note line.
    const double staves = row + 2.0 * noteSpread(part) * p->partWidthScale * p->staffCount;
    const double between = verseRoomBetweenStaves(part);
    return between > 0.0 ? staves + (std::max(p->staffCount, 1) - 1) * between : staves;
}

double Score::verseRoomBetweenStaves(int part) const
{
    return verseRoomsBetweenStaves.value(part);
}

double Score::staffMiddleInRow(int part, int staff, double row) const
{
    const Part *settings = parts.at(part);
    if (settings->notationStyle != NotationStyle::StaffNotation)
        return 0.5 * row;
    const int staves = std::max(1, settings->staffCount);
    const double between = verseRoomBetweenStaves(part);
    if (between <= 0.0)
        return (staff + 0.5) * row / staves;
    // A row drawn smaller than it was laid out keeps the proportions of
    // its staves and of the room between them.
    const double natural = partRowExtent(part);
    const double scale = natural > 0.0 ? row / natural : 1.0;
    const double band = (natural - (staves - 1) * between) / staves;
    return scale * ((staff + 0.5) * band + staff * between);
}

double Score::stageExtent(int first, int last)
{
    lineFits.append(foretoldLineFit(first, last));
    QList<StageRow> rows;
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        bool hidden = false;
        if (part->partOutput && !part->partWholeRestLine) {
            hidden = true;
            for (int i = first; i <= last && hidden; ++i)
                hidden = displayedMeasures.at(i)->parts.at(p)->restOnly;
        }
        const DirectionBands bands =
            part->partOutput && !hidden ? directionBandsOf(p, first, last) : DirectionBands();
        double above = bands.above;
        double below = bands.below;
        if (part->partOutput && !hidden) {
            // Staff notes far above or below the staff widen the row's
            // bands; the lyric band already keeps clear of the notes.
            const auto [away, toward] = staffNoteReachOf(p, first, last);
            above += away;
            if (lyricBand(p) <= 0.0)
                below += toward;
        }
        rows.append({part->partOutput && !hidden, above, below, bands});
        measureRowLyricReach(first, last, p, rows.last());
        rows.last().lyricsStack = lyricsStackOn(first, last, p);
        markStageRow(first, last, p, rows.last());
    }
    stageRows.append(rows);
    return stageRowsExtent(rows);
}

void Score::markStageRow(int first, int last, int part, const StageRow &row)
{
    const bool hidden = parts.at(part)->partOutput && !row.shown;
    for (int i = first; i <= last; ++i) {
        displayedMeasures.at(i)->parts.at(part)->collapsed = hidden;
        displayedMeasures.at(i)->parts.at(part)->directionBand = row.above;
        displayedMeasures.at(i)->parts.at(part)->directionBandBelow = row.below;
    }
}

double Score::stageRowsExtent(const QList<StageRow> &rows) const
{
    double extent = 0.0;
    for (int p = 0; p < rows.size(); ++p) {
        const StageRow &row = rows.at(p);
        if (row.shown)
            extent += lyricBandAbove(p) + row.above + partRowExtent(p) + row.below +
                      rowLyricBand(p, row) + lyricNearness(p, row.below);
    }
    return extent;
}

double Score::stageSpan(int stage) const
{
    const double extent = lines.value(stage);
    // Down a column a syllable set in a larger font than its verse's
    // stands wider than the line pitch, into the blank: the columns keep
    // it whole.
    if (!page->horizontal || stage + 1 >= stageRows.size() || stage + 1 >= lines.size())
        return extent;
    const auto shownRow = [](const QList<StageRow> &rows, bool last) {
        for (int i = 0; i < rows.size(); ++i) {
            const int p = last ? int(rows.size()) - 1 - i : i;
            if (rows.at(p).shown)
                return p;
        }
        return -1;
    };
    const int last = shownRow(stageRows.at(stage), true);
    const int next = shownRow(stageRows.at(stage + 1), false);
    // Verses over the next row's notes stand in its band's outer edge.
    if (last < 0 || next < 0 || last >= lyricBandInputs.size() || lyricBandAbove(next) > 0.0)
        return extent;
    if (lyricBandInputs.at(last).lines <= 0)
        return extent;
    const double blank = rowLyricBlank(last, stageRows.at(stage).at(last));
    const double band = stageRows.at(stage + 1).at(next).bands.above;
    return extent - std::max(0.0, std::min(blank, band));
}

double Score::naturalLength(const Measure *measure) const
{
    const double width = measure->aligner ? measure->aligner->width() : 0.0;
    const double head = measure->aligner ? measure->aligner->headWidth() : 0.0;
    const double scale = measure->userScale * page->measureScale;
    if (!page->measureTimeProportional)
        return width * scale;
    // 8 mm per quarter note, each measure by its own divisions: a score may
    // change them, and a measure that gave none counts as 1.
    const int divisions = measure->divisions > 0 ? measure->divisions : 1;
    return head * 0.8 + measure->voiceOneLength * (8.0 / divisions) * scale;
}

double Score::fixedLength(const Measure *measure) const
{
    const double width = measure->aligner ? measure->aligner->width() : 0.0;
    return width * measure->userScale;
}

void Score::clearStageFlags()
{
    for (Measure *measure : std::as_const(measures)) {
        measure->stageEnd = false;
        measure->pageEnd = false;
        measure->lineStart = false;
        measure->pageStart = false;
        measure->lineIndex = 0;
    }
    lines.clear();
    lineFits.clear();
    stageRows.clear();
}

void Score::breakStagesAuto()
{
    clearStageFlags();
    page->resetPages();
    const double room = stageLength(page->horizontal);
    int stage = 0;
    int stageStart = 0;
    double used = 0.0;
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        Measure *measure = displayedMeasures.at(i);
        alignMeasure(measure);
        // A measure takes at least the room its syllables and heads need,
        // so that a stage that would squeeze it breaks earlier.
        const double length = std::max(naturalLength(measure), measure->minimumLength);
        const double wanted = used + length + stageStartOffset(stageStart);
        // The first measure opens the first stage even when it alone is too
        // long; it is squeezed later.
        const bool joins =
            i == 0 || (wanted <= room && displayedMeasures.at(i - 1)->userBreakType == 0);
        if (joins) {
            used += length;
        } else {
            lines.append(stageExtent(stageStart, i - 1));
            displayedMeasures.at(i - 1)->stageEnd = true;
            ++stage;
            stageStart = i;
            used = length;
        }
        measure->lineIndex = stage;
        measure->lineStart = i == stageStart;
    }
    if (!displayedMeasures.isEmpty())
        lines.append(stageExtent(stageStart, int(displayedMeasures.size()) - 1));
    measureLyricReachIntoNextLines();
}

void Score::breakStagesFixed()
{
    clearStageFlags();
    page->resetPages();
    int stage = 0;
    int stageStart = 0;
    int count = 0;
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        Measure *measure = displayedMeasures.at(i);
        alignMeasure(measure);
        measure->lineIndex = stage;
        measure->lineStart = count == 0;
        // measure-per-line 0 never matches: then only user breaks end stages.
        const bool closes =
            count + 1 == page->measurePerLine || (i > 0 && measure->userBreakType != 0);
        if (!closes) {
            ++count;
            continue;
        }
        lines.append(stageExtent(stageStart, i));
        measure->stageEnd = true;
        ++stage;
        stageStart = i + 1;
        count = 0;
    }
    if (stageStart < displayedMeasures.size())
        lines.append(stageExtent(stageStart, int(displayedMeasures.size()) - 1));
    measureLyricReachIntoNextLines();
}

void Score::breakPages()
{
    page->resetPages();
    const bool horizontal = page->horizontal;
    double room = pageRoomForStages(horizontal);
    int stage = 0;
    double used = 0.0;
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        Measure *measure = displayedMeasures.at(i);
        const int type = measure->userBreakType;
        if (!measure->stageEnd && (i == 0 || type == 0))
            continue;
        used += stageSpan(stage) + page->lineWidthPad;
        const bool nextExists = stage + 1 < lines.size();
        const bool nextOverflows = nextExists && stageSpan(stage + 1) + used > room;
        if (i == 0) {
            if (nextOverflows)
                used = 0.0;
        } else if (nextOverflows || type == 2 || type == 3 || type == 5 || type == 6) {
            measure->pageEnd = true;
            page->addPage(true);
            used = 0.0;
            room = pageRoomForStages(horizontal);
        }
        ++stage;
    }
}
