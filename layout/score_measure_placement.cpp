// Score's placement of measures along their stages: each stage's measures
// are fitted to their share of the stage length and set one after another
// along the reading direction, page by page.
#include "layout/aligner.h"
#include "layout/linefit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/pickupmeasure.h"
#include "model/score.h"

#include <QScopeGuard>

#include <algorithm>

namespace {

// Breaks 4 to 6 keep their stage unfitted.
bool notFittedBreak(int userBreakType)
{
    return userBreakType >= 4 && userBreakType <= 6;
}

// One ratio for every length of a stage. An unfitted stage keeps its
// lengths unless they are too long for the stage, then it is narrowed like
// any other: a measure must never run off the page. A stage of zero-length
// measures stays as it is.
double stageRatio(bool fitted, double summedLength, double room)
{
    if (summedLength <= 0.0)
        return 1.0;
    const double ratio = room / summedLength;
    return fitted ? ratio : std::min(1.0, ratio);
}

} // namespace

void Score::placeMeasuresAutoHorizontal()
{
    placeMeasuresScaled(true, true);
}

void Score::placeMeasuresAutoVertical()
{
    placeMeasuresScaled(false, true);
}

void Score::placeMeasuresFixedHorizontal()
{
    placeMeasuresScaled(true, false);
}

void Score::placeMeasuresFixedVertical()
{
    placeMeasuresScaled(false, false);
}

void Score::placeMeasuresEqualHorizontal()
{
    placeMeasuresEqual(true);
}

void Score::placeMeasuresEqualVertical()
{
    placeMeasuresEqual(false);
}

void Score::placeMeasuresScaled(bool horizontal, bool automatic)
{
    page->resetPages();
    if (displayedMeasures.isEmpty())
        return;
    displayedMeasures.last()->stageEnd = true;
    const int lastIndex = int(displayedMeasures.size()) - 1;
    QList<double> lengths;
    double summed = 0.0;
    int stageStart = 0;
    for (int i = 0; i <= lastIndex; ++i) {
        Measure *measure = displayedMeasures.at(i);
        if (automatic)
            alignMeasure(measure); // the head may change now that stage starts are known
        lengths.append(automatic ? naturalLength(measure) : fixedLength(measure));
        summed += lengths.last();
        if (measure->stageEnd) {
            const double room =
                std::max(0.0, stageLength(horizontal) - stageStartOffset(stageStart));
            const bool fitted =
                !notFittedBreak(measure->userBreakType) && (i != lastIndex || page->lastLineFit);
            const double ratio = stageRatio(fitted, summed, room);
            for (double &length : lengths)
                length *= ratio;
            keepMinimumLengths(stageStart, lengths, fitted, room);
            placeStageMeasures(stageStart, i, lengths, horizontal);
            lengths.clear();
            summed = 0.0;
            stageStart = i + 1;
        }
        advancePageAfter(measure);
    }
}

void Score::placeMeasuresEqual(bool horizontal)
{
    page->resetPages();
    if (displayedMeasures.isEmpty())
        return;
    displayedMeasures.last()->stageEnd = true;
    const int lastIndex = int(displayedMeasures.size()) - 1;
    double scaleSum = 0.0;
    int stageStart = 0;
    for (int i = 0; i <= lastIndex; ++i) {
        Measure *measure = displayedMeasures.at(i);
        scaleSum += equalShare(measure);
        if (measure->stageEnd) {
            const int count = i - stageStart + 1;
            const double room =
                std::max(0.0, stageLength(horizontal) - stageStartOffset(stageStart));
            // An unfitted stage, and a short last one without last-line-fit,
            // keep the unit of a full stage; the rest of it stays empty. With
            // measure-per-line 0 or below there is no full stage to match.
            const bool unfitted =
                notFittedBreak(measure->userBreakType) ||
                (i == lastIndex && !page->lastLineFit && count < page->measurePerLine);
            const int missing = unfitted ? std::max(0, page->measurePerLine - count) : 0;
            const double units = scaleSum + missing;
            const double unit = units > 0.0 ? room / units : 0.0;
            QList<double> lengths;
            for (int k = stageStart; k <= i; ++k)
                lengths.append(equalShare(displayedMeasures.at(k)) * unit);
            keepMinimumLengths(stageStart, lengths, !unfitted, room);
            placeStageMeasures(stageStart, i, lengths, horizontal);
            scaleSum = 0.0;
            stageStart = i + 1;
        }
        advancePageAfter(measure);
    }
}

double Score::equalShare(const Measure *measure) const
{
    // A pickup fills only part of a measure, and takes only that part.
    return measure->userScale * PickupMeasure::lengthShare(measures, measure);
}

void Score::keepMinimumLengths(int first, QList<double> &lengths, bool fitted, double room)
{
    const int count = int(lengths.size());
    // On every way out the line has made its choice: the needs its
    // measures' aligners hold without air are let go.
    const auto chosen = qScopeGuard([&] {
        for (int k = 0; k < count; ++k) {
            if (Aligner *aligner = displayedMeasures.at(first + k)->aligner)
                aligner->forgetNeedsWithoutAir();
        }
    });
    // The line's first measure holds its number and the texts at its first
    // beat side by side, where the line has room for that and every
    // measure's least length, if need be without the texts' air.
    double opening = lineStartLength(first);
    QList<double> minima;
    double minimaSum = 0.0;
    double total = 0.0;
    for (bool withAir : {true, false}) {
        bool short_ = false;
        const auto collect = [&] {
            minima.clear();
            minimaSum = 0.0;
            short_ = false;
            for (int k = 0; k < count; ++k) {
                const double least = displayedMeasures.at(first + k)->minimumLength;
                minima.append(k == 0 ? std::max(least, opening) : least);
                minimaSum += minima.last();
                short_ = short_ || lengths.at(k) < minima.last();
            }
            double wanted = 0.0;
            for (int k = 0; k < count; ++k)
                wanted += std::max(lengths.at(k), minima.at(k));
            // A fitted stage fills its room; an unfitted one keeps its
            // lengths, grown where a measure needs more, but never past the
            // room.
            total = fitted ? room : std::min(wanted, room);
        };
        collect();
        // Too little room even without the air: the first measure gives
        // up the texts' room before any measure is narrowed.
        if (minimaSum > total && !withAir && opening > 0.0) {
            opening = 0.0;
            collect();
        }
        // Nothing below its minimum: the placement's lengths stand as they
        // are.
        if (!short_)
            return;
        if (minimaSum <= total || !withAir)
            break;
        // Too little room for the air some texts keep besides what they
        // need: the line goes without it before any measure is narrowed.
        for (int k = 0; k < count; ++k)
            leaveOutMeasureAir(displayedMeasures.at(first + k));
    }
    if (minimaSum > total) {
        // Too little room even for the minima: every measure gives up the
        // same share of what it needs, one that needs nothing (a
        // multi-measure rest) of the length it was given. The shares add up
        // to the room, so that the line ends at its stage's end.
        double weightSum = 0.0;
        for (int k = 0; k < count; ++k)
            weightSum += minima.at(k) > 0.0 ? minima.at(k) : lengths.at(k);
        for (int k = 0; k < count; ++k) {
            Measure *measure = displayedMeasures.at(first + k);
            const double weight = minima.at(k) > 0.0 ? minima.at(k) : lengths.at(k);
            lengths[k] = weight * total / weightSum;
            measure->belowMinimum = minima.at(k) > lengths.at(k);
            if (measure->belowMinimum)
                reportNarrowedMeasure(measure, count == 1);
        }
        return;
    }
    // The measures held at their minima take their room first; the others
    // share the rest in proportion to their lengths.
    LineFit::shareOverMinima(lengths, minima, total);
}

void Score::reportNarrowedMeasure(const Measure *measure, bool alone)
{
    // Once per measure and score: every regeneration narrows it again.
    const int index = measure->indexInScore();
    if (narrowedMeasuresReported.contains(index))
        return;
    narrowedMeasuresReported.insert(index);
    const int number = PickupMeasure::shownNumber(measures, index);
    if (alone)
        appendLog(tr("Measure %1 needs more room than a whole line has: narrowed to fit "
                     "it.\n")
                      .arg(number));
    else
        appendLog(tr("Measure %1 needs more room than its line has: narrowed with the others of "
                     "its line.\n")
                      .arg(number));
}

void Score::placeStageMeasures(int first, int last, const QList<double> &lengths, bool horizontal)
{
    double along = stageStartOffset(first);
    for (int i = first; i <= last; ++i) {
        Measure *measure = displayedMeasures.at(i);
        const double length = lengths.at(i - first);
        fitMeasure(measure, length);
        measure->stageAlong = along;
        if (horizontal) {
            measure->originX = page->pageOriginX + page->stageRect.left() + along;
            measure->width = length;
        } else {
            measure->originY = page->pageOriginY + page->stageRect.top() + along;
            measure->height = length;
        }
        along += length;
    }
    const int line = displayedMeasures.at(first)->lineIndex;
    if (line >= 0 && line < lineFits.size())
        lineFits[line] = LineFit::of(this, first, lengths, true);
}

void Score::placeMeasuresOnPages()
{
    page->resetPages();
    const bool horizontal = page->horizontal;
    for (Measure *measure : std::as_const(displayedMeasures)) {
        // As placeStageMeasures sets it, on the page the measure now takes.
        if (horizontal)
            measure->originX = page->pageOriginX + page->stageRect.left() + measure->stageAlong;
        else
            measure->originY = page->pageOriginY + page->stageRect.top() + measure->stageAlong;
        advancePageAfter(measure);
    }
}

void Score::advancePageAfter(const Measure *measure)
{
    const int type = measure->userBreakType;
    if (type == 3 || type == 6)
        page->addPage(true);
    else if (measure->pageEnd)
        page->addPage(false);
}

QList<double> Score::placementShares(int first, int last, double room, bool &fitted) const
{
    const int count = last - first + 1;
    const Measure *closing = displayedMeasures.at(last);
    const bool lastLine = last == int(displayedMeasures.size()) - 1;
    QList<double> lengths;
    if (page->autoNewline || !page->measureEqualLength) {
        fitted = !notFittedBreak(closing->userBreakType) && (!lastLine || page->lastLineFit);
        double summed = 0.0;
        for (int i = first; i <= last; ++i) {
            const Measure *measure = displayedMeasures.at(i);
            lengths.append(page->autoNewline ? naturalLength(measure) : fixedLength(measure));
            summed += lengths.last();
        }
        const double ratio = stageRatio(fitted, summed, room);
        for (double &length : lengths)
            length *= ratio;
        return lengths;
    }
    fitted = !notFittedBreak(closing->userBreakType) &&
             !(lastLine && !page->lastLineFit && count < page->measurePerLine);
    double units = fitted ? 0.0 : std::max(0, page->measurePerLine - count);
    for (int i = first; i <= last; ++i)
        units += equalShare(displayedMeasures.at(i));
    const double unit = units > 0.0 ? room / units : 0.0;
    for (int i = first; i <= last; ++i)
        lengths.append(equalShare(displayedMeasures.at(i)) * unit);
    return lengths;
}

LineFit Score::foretoldLineFit(int first, int last) const
{
    const double room = std::max(0.0, stageLength(page->horizontal) - stageStartOffset(first));
    const int count = last - first + 1;
    bool fitted = true;
    QList<double> lengths = placementShares(first, last, room, fitted);
    // Then no measure shorter than its least length, the first keeping
    // room for the texts beside the line's number where the line has it.
    QList<double> minima;
    double minimaSum = 0.0;
    double wanted = 0.0;
    bool short_ = false;
    const double opening = lineStartLength(first);
    for (bool withOpening : {true, false}) {
        minima.clear();
        minimaSum = 0.0;
        wanted = 0.0;
        short_ = false;
        for (int k = 0; k < count; ++k) {
            const double least = displayedMeasures.at(first + k)->minimumLength;
            minima.append(k == 0 && withOpening ? std::max(least, opening) : least);
            minimaSum += minima.last();
            wanted += std::max(lengths.at(k), minima.last());
            short_ = short_ || lengths.at(k) < minima.last();
        }
        if (minimaSum <= (fitted ? room : std::min(wanted, room)) || opening <= 0.0)
            break;
    }
    const double total = fitted ? room : std::min(wanted, room);
    if (short_ && minimaSum > total) {
        // Too little room even for the minima: each measure gives up the
        // same share of what it needs.
        double weightSum = 0.0;
        for (int k = 0; k < count; ++k)
            weightSum += minima.at(k) > 0.0 ? minima.at(k) : lengths.at(k);
        for (int k = 0; k < count && weightSum > 0.0; ++k)
            lengths[k] = (minima.at(k) > 0.0 ? minima.at(k) : lengths.at(k)) * total / weightSum;
    } else if (short_) {
        LineFit::shareOverMinima(lengths, minima, total);
    }
    return LineFit::of(this, first, lengths, false);
}

LineFit Score::lineFitOf(int first, int last) const
{
    const Measure *opening = displayedMeasures.value(first);
    const int line = opening ? opening->lineIndex : -1;
    if (line >= 0 && line < lineFits.size() && lineFits.at(line).first() == first &&
        lineFits.at(line).last() == last)
        return lineFits.at(line);
    return foretoldLineFit(first, last);
}
