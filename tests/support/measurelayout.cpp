/*
 * Builds a score for layout tests: parts with a notation style's first note font, then 3/8
 * measures, then places the displayed measures on lines by hand with fixed sizes, and generates
 * their items. Measures must exist before layOut, which indexes the displayed measures in order.
 */
#include "support/measurelayout.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "support/modelbuilder.h"

#include <algorithm>

namespace TestSupport {

MeasureLayout::MeasureLayout(bool horizontal)
{
    score.page->horizontal = horizontal;
    // Part labels are the voice step's; the measure items are read alone.
    score.page->displayPartFullName = false;
    score.page->displayPartAbbrName = false;
    // Nor the frame: no line's measure number stands in its corner, where
    // an ending's bracket would begin after it.
    score.page->displayMeasureNumber = false;
    score.page->resetPages();
}

// Parts are named P1, P2… from the current count. The font is set only when the style's folder
// yields one. maxNoteSize keeps the largest size given: parts of 18 and then 12 leave it at 18.
Part *MeasureLayout::addPart(int notationStyle, int staves, double noteSize)
{
    ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P%1").arg(score.parts.size() + 1), notationStyle);
    const QString font = NoteFonts::firstFontName(NoteFontFolder::path(notationStyle));
    if (!font.isEmpty()) {
        part->noteFontName = font;
        part->loadNoteFont();
    }
    part->staffCount = staves;
    part->noteFontSize = noteSize;
    score.maxNoteSize = std::max(score.maxNoteSize, noteSize);
    return part;
}

// Every measure gets a G clef on its first staff and an F clef on its second, but only the first
// shows its time, its key and its clefs.
void MeasureLayout::addMeasures(int count, int fifths)
{
    ModelBuilder builder(&score);
    for (int i = 0; i < count; ++i) {
        Measure *m = builder.addMeasure(3, 8);
        m->fifths = fifths;
        if (i == 0) {
            m->timeGiven = true;
            m->beatsText = QStringLiteral("3");
            m->keyGiven = true;
        }
        for (MePart *cell : std::as_const(m->parts)) {
            cell->clefSigns[0] = QStringLiteral("G");
            cell->clefSigns[1] = QStringLiteral("F");
            if (i == 0)
                cell->clefGiven[0] = cell->clefGiven[1] = true;
        }
    }
}

// Each entry is how many measures one line holds: {3, 2} puts five displayed measures on two
// lines. The entries must not add up to more measures than are displayed.
void MeasureLayout::layOut(const QList<int> &lineLengths)
{
    score.buildDisplayedMeasures();
    Page *page = score.page;
    const bool horizontal = page->horizontal;
    double lineExtent = 0.0;
    for (const Part *part : std::as_const(score.parts))
        lineExtent += rowPerStaff * std::max(1, part->staffCount);

    int d = 0;
    for (int line = 0; line < lineLengths.size(); ++line) {
        for (int j = 0; j < lineLengths.at(line); ++j, ++d) {
            Measure *m = score.displayedMeasures.at(d);
            if (horizontal) {
                m->originX = page->pageOriginX + page->stageRect.left() + j * measureLength;
                m->originY = page->pageOriginY + page->stageRect.top() + line * lineExtent;
                m->width = measureLength;
                m->height = lineExtent;
            } else {
                m->originX = page->pageOriginX + page->stageRect.right() - (line + 1) * lineExtent;
                m->originY = page->pageOriginY + page->stageRect.top() + j * measureLength;
                m->width = lineExtent;
                m->height = measureLength;
            }
            // Marks the last measure of each line.
            m->stageEnd = j == lineLengths.at(line) - 1;
            m->aligner->setHeadWidth(4.0);
            double rowStart = 0.0;
            for (int p = 0; p < score.parts.size(); ++p) {
                MePart *cell = m->parts.at(p);
                // A collapsed part takes no room, and the parts after it move up by its row.
                const double row = cell->collapsed
                                       ? 0.0
                                       : rowPerStaff * std::max(1, score.parts.at(p)->staffCount);
                // With rows of 10 and 20, horizontal offsets are 0 and 10, vertical ones -10 and
                // -30: parts are stacked from the line's right side.
                cell->partOffset = horizontal ? rowStart : -(rowStart + row);
                cell->partExtent = row;
                rowStart += row;
            }
        }
    }
}

// The scene is cleared and the pages reset before items are made again, so nothing from an earlier
// generation remains.
void MeasureLayout::generate()
{
    score.scene->clear();
    score.page->resetPages();
    for (int i = 0; i < score.measures.size();) {
        const Measure *m = score.measures.at(i);
        score.genMeasureItems(i);
        // A multi-measure rest is generated from its first measure alone: a count of 4 at index 2
        // goes on at index 6.
        i += m->multiRestCount >= 2 ? m->multiRestCount : 1;
    }
}

} // namespace TestSupport
