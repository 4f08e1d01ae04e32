/*
 * Turns a parsed score into counts, the counts into a byte estimate, and an estimate that is too
 * large into the message shown for it. `of` walks the document tree and every measure to fill an
 * Estimate. `Estimate::bytes` weighs those counts with one Weights table per stage, and its Run
 * overload adds the SVG, second-render and font terms on top of the chosen path's peak. The read
 * check works earlier, on a plain weighted element count: elementLimit turns a budget into the
 * most elements allowed, and readRefusal turns a count back into bytes. Every refusal ends with
 * limitText, which asks MemoryBudget for the limit's source each time.
 */
#include "document/layoutcost.h"

#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"
#include "platform/memorybudget.h"

#include <QCoreApplication>
#include <QDomDocument>

#include <algorithm>

namespace {

// Elements and the characters of their texts, walked without recursion.
void countDocument(const QDomDocument &document, LayoutCost::Estimate &estimate)
{
    // The walk is pre-order and needs no stack. It goes down to the first child, or else to the
    // next sibling, or else climbs until an ancestor has a sibling. The climb ends with a null
    // node once it passes the top, and that stops the outer loop.
    QDomNode node = document.documentElement();
    while (!node.isNull()) {
        if (node.isElement()) {
            ++estimate.elements;
            estimate.attributes += node.attributes().size();
        } else if (node.isText())
            estimate.textCharacters += node.nodeValue().size();
        if (node.hasChildNodes()) {
            node = node.firstChild();
            continue;
        }
        while (!node.isNull() && node.nextSibling().isNull())
            node = node.parentNode();
        if (!node.isNull())
            node = node.nextSibling();
    }
}

void countMeasure(const Measure *measure, LayoutCost::Estimate &estimate)
{
    // Only made voices are counted. A lyric goes into both `marks` and `lyrics`, so `bytes` weighs
    // marks less lyrics at `mark` and the lyrics at `lyric`.
    for (const MePart *cell : measure->parts) {
        for (const Voice *voice : cell->voices.madeVoices()) {
            estimate.notes += voice->notes.size();
            estimate.marks += voice->directions.size();
            for (const Note *note : voice->notes) {
                estimate.lyrics += note->lyrics.size();
                estimate.marks += note->lyrics.size() + note->notations.size() +
                                  note->fingerings.size() + note->directives.size();
            }
        }
    }
}

} // namespace

namespace LayoutCost {

qint64 timeTicks(const Measure *measure)
{
    // A measure without positive divisions is divided by 1 rather than by zero or a negative
    // count.
    const qint64 divisions = measure->divisions > 0 ? measure->divisions : 1;
    // The tick count is 16 × length / divisions, rounded up. With 4 divisions and a length of 16,
    // that is 256 / 4 = 64. A length of 1 with 3 divisions gives (16 + 2) / 3 = 6, and a length of
    // zero or less gives 0.
    const qint64 limit = 16LL * measure->voiceOneLength;
    return limit > 0 ? (limit + divisions - 1) / divisions : 0;
}

qint64 fontsBeyondFit()
{
    // Only the font cost above the fitted amount counts, so a machine with fewer fonts adds
    // nothing, never a negative amount.
    return std::max<qint64>(0, MemoryBudget::installedFontBytes() - fittedInstalledFontBytes);
}

qsizetype elementLimit(qint64 budget)
{
    // The budget, less the read base and any extra font cost, is divided by the per-element cost
    // and floored at zero. A 1 GiB budget with no extra fonts gives (1073741824 − 38797312) / 543
    // = 1,905,975 elements.
    return qsizetype(std::max<qint64>(0, budget - readBaseBytes - fontsBeyondFit()) /
                     bytesPerElementRead);
}

QList<DomFromText::ElementWeight> readWeights()
{
    return {{QStringLiteral("measure"), extraPerMeasureRead},
            {QStringLiteral("note"), extraPerNoteRead},
            {DomFromText::everyAttribute, extraPerAttributeRead}};
}

qint64 Estimate::bytes(const Weights &weights) const
{
    // The result is a linear sum of each count times its weight. `measures * parts` uses the
    // widest measure's part count, so every measure is charged with that many cells. With editing
    // weights, 1,000 measures of 4 parts cost 1,000 × 4 × 751 = 3,004,000 bytes for cells alone.
    return weights.base + elements * weights.element + attributes * weights.attribute +
           textCharacters * weights.textCharacter + measures * weights.measure +
           measures * parts * weights.cell + notes * weights.note +
           (marks - lyrics) * weights.mark + lyrics * weights.lyric + ticks * weights.tick;
}

namespace {

// The peak of what `path` holds at once, in one render.
qint64 pathBytes(const Estimate &estimate, Path path)
{
    // Editing, and any value the switch does not name, falls through to the editing weights.
    switch (path) {
    case Path::Saving:
        return estimate.bytes(saving);
    case Path::Pages:
        // The load's peak, with the document, or the drawing's, without it.
        return std::max(estimate.bytes(loaded), estimate.bytes(drawn));
    case Path::Editing:
        break;
    }
    return estimate.bytes(editing);
}

} // namespace

qint64 Estimate::bytes(const Run &run) const
{
    // Each later step finds the heap as the earlier ones left it: what it
    // adds comes on top of the whole peak before it.
    return pathBytes(*this, run.path) + (run.svg ? bytes(svgPages) : 0) +
           (run.again ? bytes(renderedAgain) : 0) + fontsBeyondFit();
}

Estimate of(const QDomDocument &document, const QList<Measure *> &measures)
{
    Estimate estimate;
    countDocument(document, estimate);
    estimate.measures = measures.size();
    for (const Measure *measure : measures) {
        // `parts` is the most parts of any one measure, while `ticks` is the sum over every
        // measure. The document counts are filled first and are left alone by this loop.
        estimate.parts = std::max(estimate.parts, measure->parts.size());
        estimate.ticks += timeTicks(measure);
        countMeasure(measure, estimate);
    }
    return estimate;
}

} // namespace LayoutCost

namespace {

// Whole mebibytes, rounded up: a need is never shown below what it is.
qint64 mebibytes(qint64 bytes)
{
    // For example, 1 byte gives 1, exactly 1,048,576 gives 1, one byte more gives 2, and 0 stays
    // 0.
    return (bytes + MemoryBudget::mebibyte - 1) / MemoryBudget::mebibyte;
}

} // namespace

namespace LayoutCost {

QString refusal(const Estimate &estimate, const Run &run, qint64 budget)
{
    // The marks figure includes the lyrics, as counted. The byte figure is the same `bytes(run)`
    // the score is checked against, rounded up.
    return QCoreApplication::translate("Score",
                                       "It is too large to lay out. Measures: %L1, parts: %L2, "
                                       "notes: %L3, lyrics and marks: %L4, time steps: %L5 (one "
                                       "per sixty-fourth note of each measure). Laying it out "
                                       "would need about %L6 MB of memory.")
               .arg(estimate.measures)
               .arg(estimate.parts)
               .arg(estimate.notes)
               .arg(estimate.marks)
               .arg(estimate.ticks)
               .arg(mebibytes(estimate.bytes(run))) +
           QLatin1Char(' ') + limitText(budget);
}

QString readRefusal(qsizetype counted, qint64 budget)
{
    // The need is rebuilt from `counted` alone, which already holds the extras from readWeights.
    // For example, 100,000 weighted elements give 38,797,312 + 54,300,000 bytes, shown as 89 MB.
    return QCoreApplication::translate("Score",
                                       "It is too large to read: it counts as %L1 XML elements "
                                       "(a measure or a note as several, a long text by its "
                                       "length), and reading it would need about %L2 MB of "
                                       "memory.")
               .arg(counted)
               .arg(mebibytes(readBaseBytes + qint64(counted) * bytesPerElementRead)) +
           QLatin1Char(' ') + limitText(budget);
}

QString limitText(qint64 budget)
{
    QString limit;
    // Both switches read MemoryBudget::source: this first one says where the limit came from, and
    // the second one says how to raise it.
    switch (MemoryBudget::source()) {
    case MemoryBudget::Source::Variable:
        limit = QCoreApplication::translate("Score", "The limit is %L1 MB, set by the environment "
                                                     "variable %2.")
                    .arg(mebibytes(budget))
                    .arg(QLatin1String(MemoryBudget::variable));
        break;
    case MemoryBudget::Source::Machine:
        limit = QCoreApplication::translate("Score", "The limit is %L1 MB, half of this "
                                                     "computer's memory.")
                    .arg(mebibytes(budget));
        break;
    case MemoryBudget::Source::Floor:
        limit = QCoreApplication::translate("Score", "The limit is %L1 MB, the least Velmora "
                                                     "allows.")
                    .arg(mebibytes(budget));
        break;
    // The container and address-space sizes are divided down with truncation, while the budget
    // itself is rounded up by mebibytes.
    case MemoryBudget::Source::Container:
        limit = QCoreApplication::translate("Score", "The limit is %L1 MB, what the memory this "
                                                     "computer's container allows (%L2 MB) "
                                                     "leaves.")
                    .arg(mebibytes(budget))
                    .arg(MemoryBudget::containerBytes() / MemoryBudget::mebibyte);
        break;
    case MemoryBudget::Source::AddressSpace:
        limit = QCoreApplication::translate("Score", "The limit is %L1 MB, what the process's "
                                                     "address-space limit (ulimit -v, %L2 MB) "
                                                     "leaves.")
                    .arg(mebibytes(budget))
                    .arg(MemoryBudget::addressSpaceLimitBytes() / MemoryBudget::mebibyte);
        break;
    }
    // A problem that MemoryBudget reports with the variable's value follows whichever limit
    // sentence was chosen.
    const QString fault = MemoryBudget::variableFault();
    if (!fault.isEmpty())
        limit += QLatin1Char(' ') + fault;
    switch (MemoryBudget::source()) {
    // For these two sources the advice names no environment variable; every other source points at
    // it.
    case MemoryBudget::Source::Container:
    case MemoryBudget::Source::AddressSpace:
        return limit + QLatin1Char(' ') +
               QCoreApplication::translate("Score", "To raise it, run Velmora with a larger "
                                                    "limit, or split the score into shorter "
                                                    "scores.");
    default:
        return limit + QLatin1Char(' ') +
               QCoreApplication::translate("Score",
                                           "To raise it, set %1 to a larger number of megabytes "
                                           "and start Velmora again, or split the score into "
                                           "shorter scores.")
                   .arg(QLatin1String(MemoryBudget::variable));
    }
}

} // namespace LayoutCost
