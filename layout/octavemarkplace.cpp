/*
 * Measures the octave mark by building a scaled glyph of it that is never added to the scene, then
 * sets its offsets in mm from the style. `octaveMarkExtent` adds those offsets to the note's first
 * glyph to give the span the mark covers across the line.
 */
#include "layout/octavemarkplace.h"

#include "layout/alignitem.h"
#include "model/glyphitem.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"

#include <memory>

OctaveMarkPlace octaveMarkPlace(const Score *score, int part, const QString &mark)
{
    const Part *settings = score->parts.at(part);
    // A part that prints no notes gets a default place: an empty box and zero offsets.
    if (!settings->partOutput || !settings->noteOutput)
        return {};
    const Style *style = score->style;
    const bool horizontal = score->page->horizontal;
    const double ois = style->octaveInstructionScale;
    const double size = settings->noteFontSize;
    const std::unique_ptr<GlyphItem> item(
        score->createSvgItem(part, true, mark, false, horizontal, ois, ois));
    OctaveMarkPlace place;
    place.box = item->transform().mapRect(item->boundingRect());
    const bool doubleQuote = mark == QLatin1String("DoubleQuote");
    if (doubleQuote)
        place.across = horizontal ? -0.2 * size : 0.7 * size;
    else
        place.across = (style->octaveInstructionOffsetW +
                        (style->octaveInstructionRightOrBottom ? 1.3 : -0.5)) *
                       size;
    // `along` is only needed in vertical writing, so it stays 0 in horizontal writing.
    if (!horizontal)
        place.along = (doubleQuote ? -0.2 : style->octaveInstructionOffsetL - 0.1) * ois * size +
                      place.box.top() / score->page->scaleFactor;
    return place;
}

std::pair<double, double> octaveMarkExtent(const AlignItem *first, const OctaveMarkPlace &mark,
                                           bool horizontal, double s)
{
    const double at = first->baseOffset + mark.across;
    if (horizontal)
        return {at + mark.box.top() / s, at + mark.box.bottom() / s};
    // The values are negated and swapped so that leftward counts as positive and the smaller end
    // still comes first.
    return {-(at + mark.box.right() / s), -(at + mark.box.left() / s)};
}
