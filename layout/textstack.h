// The texts of one side of a part's measure, told before they are drawn,
// in the order they settle: each stands at its beat, or after the texts
// before it in the row nearest the notes; one that would start past its
// measure's end there (or a tempo mark that would end past it) stands over
// the texts it then meets instead, stacked away from the notes. The row's
// room reads where each one stands.
#pragma once

#include <QList>

#include <limits>
#include <optional>

class TextStack
{
public:
    // `space`: mm along the line from one text's end to the next one's
    // start in a row; `gap`: mm across between a text and one stacked
    // over it.
    TextStack(double space, double gap);

    // Adds a text `length` mm long along the line whose beat puts its
    // start `at` mm from the measure's start, `across` mm deep, whose edge
    // toward the notes stands `near` mm out from their line in the row
    // nearest them, where the last start its measure allows is `lastStart`
    // and, for a text that ends in its measure, the last end `lastEnd`.
    // Returns mm out from the note line: where its edge toward the notes
    // stands stacked over the texts before it; none where it stands in
    // the row.
    std::optional<double> add(double at, double length, double near, double across,
                              double lastStart,
                              double lastEnd = std::numeric_limits<double>::max());

private:
    struct Placed
    {
        double from = 0.0;
        double to = 0.0;
        double far = 0.0; // mm out from the note line
        bool stacked = false;
    };
    double space;
    double gap;
    QList<Placed> placed;
};
