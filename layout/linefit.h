// How a line shares its length among its measures: where each displayed
// measure of it starts and how long it is, and where its fit sets their
// notes. Foretold once per line when the lines are broken, from the
// measures' natural and least lengths as the placement shares them and
// the places each measure's fit to its length would give; made again from
// the lengths the placement gives them, its notes where the fit set them.
// Every rule that must know where the line puts its notes reads this one
// picture.
#pragma once

#include "layout/aligner.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AlignItem;
class Measure;
class Note;
class Score;
class Voice;

class LineFit
{
public:
    // One measure of the line.
    struct Measured
    {
        const Measure *measure = nullptr;
        // mm along the line from its first measure's start.
        double start = 0.0;
        // mm: how long it is.
        double length = 0.0;
    };

    LineFit() = default;
    // The line of displayed measures `first` on, `lengths` mm long each;
    // `placed` once the placement gave it those.
    static LineFit of(const Score *score, int first, const QList<double> &lengths, bool placed);

    int first() const { return firstIndex; }
    int last() const { return firstIndex + int(measures.size()) - 1; }
    bool placed() const { return isPlaced; }
    // Whether displayed measure `i` is one of the line's.
    bool holds(int i) const { return i >= firstIndex && i <= last(); }
    // Displayed measure `i` of the line, which must hold it.
    const Measured &in(int i) const { return measures.at(i - firstIndex); }
    // The displayed index of `measure` on the line; -1 off it.
    int indexOf(const Measure *measure) const;
    // mm from its measure's start: where `item` of part `part` in displayed
    // measure `i` stands in the fit.
    double itemAt(int i, int part, const AlignItem *item) const;
    // mm along the line: where the glyph of `note` of `voice` of part
    // `part` in displayed measure `i` starts in the fit, its leading signs
    // before it, and where it ends, its advance on.
    std::optional<std::pair<double, double>> noteAlong(int i, int part, const Voice *voice,
                                                       const Note *note) const;

    // Shares `total` mm among measures `lengths` long that may not be
    // shorter than `minima`, whose sum is no more than `total`: those held
    // at their minima take their room first, the others share the rest in
    // proportion to their lengths.
    static void shareOverMinima(QList<double> &lengths, const QList<double> &minima,
                                double total);

private:
    // Before the line is placed: how the fit of displayed measure `i` to
    // its length sets its notes, told the first time a rule asks.
    const Aligner::Foretold &foretoldFit(int i) const;

    const Score *score = nullptr;
    int firstIndex = 0;
    bool isPlaced = false;
    QList<Measured> measures;
    // Per measure, shared by the copies of one fit.
    std::shared_ptr<std::vector<std::optional<Aligner::Foretold>>> foretold;
};
