#include "drawing/slurarc.h"

#include "layout/aligner.h"
#include "model/measure.h"
#include "model/score.h"

#include <algorithm>

namespace SlurArc {

namespace {

constexpr double pieceMm = 2.0;

} // namespace

double pieceLength(double length)
{
    return std::max(pieceMm, length / mostPieces);
}

double bulge(double length, double height)
{
    return 0.4 * (length > 100.0 ? height : height * length / 100.0);
}

namespace {

// Along a cubic with control points at firstControl and 1 - firstControl
// of the chord, as a part of the chord's length at parameter t.
double alongAt(double t)
{
    const double u = 1.0 - t;
    return 3.0 * u * u * t * firstControl + 3.0 * u * t * t * (1.0 - firstControl) + t * t * t;
}

// The parameter at which the cubic stands `part` of the chord along; the
// cubic runs along without turning back, so halving finds it.
double parameterAt(double part)
{
    double low = 0.0;
    double high = 1.0;
    for (int step = 0; step < 24; ++step) {
        const double mid = 0.5 * (low + high);
        (alongAt(mid) < part ? low : high) = mid;
    }
    return 0.5 * (low + high);
}

} // namespace

double riseOver(double length, double height, double from, double to)
{
    if (length <= 0.0 || to < 0.0 || from > length || to < from)
        return 0.0;
    // Both control points stand as far off the chord, so the outer edge
    // rises 3 t (1 - t) times that: highest at the chord's middle, lower
    // toward either end. Over a stretch it is highest at the point of the
    // stretch nearest the middle.
    const double nearest = std::clamp(0.5 * length, std::max(from, 0.0), std::min(to, length));
    const double t = parameterAt(nearest / length);
    return 3.0 * t * (1.0 - t) * (bulge(length, height) + thickness);
}

double runningOnStart(const Score *score, const Measure *following)
{
    const double head = following->aligner ? following->aligner->headWidth() : 0.0;
    return std::max(head, score->openingBarLinesReach(following));
}

} // namespace SlurArc
