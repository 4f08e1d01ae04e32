#include "layout/textstack.h"

#include <algorithm>

TextStack::TextStack(double space, double gap) : space(space), gap(gap) {}

std::optional<double> TextStack::add(double at, double length, double near, double across,
                                     double lastStart, double lastEnd)
{
    // Along the nearest row, past every text there it would run into.
    double start = at;
    for (bool moved = true; moved;) {
        moved = false;
        for (const Placed &text : std::as_const(placed)) {
            if (!text.stacked && start < text.to + space && start + length > text.from - space) {
                start = text.to + space;
                moved = true;
            }
        }
    }
    // Past its measure's end it stays at its beat; one that must end in
    // its measure stands back from the end, no farther than the start.
    const bool fits = start <= lastStart;
    const double from = fits ? start : at;
    const double back = std::clamp(from + length - lastEnd, 0.0, std::max(0.0, from));
    const double to = from - back + length;
    // Over the texts it then meets, the farthest of them first: each one
    // pushes it on across.
    double over = near;
    bool meets = false;
    if (!fits || back > 0.0) {
        for (const Placed &text : std::as_const(placed)) {
            if (to - length < text.to && to > text.from) {
                over = std::max(over, text.far + gap);
                meets = true;
            }
        }
    }
    placed.append({to - length, to, over + across, meets});
    if (!meets)
        return std::nullopt;
    return over;
}
