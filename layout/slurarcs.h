// The arcs of the slurs over one part's notes in a line, told before
// anything is drawn: from the least places of their notes along the line
// and the height of those notes, with the arc the drawing gives a slur of
// that chord (SlurArc). The rows read it to make room for a text where a
// slur's arc rises under it, as high as the arc stands there, not as high
// as its crown.
#pragma once

#include <QList>

class Score;

class SlurArcs
{
public:
    // The slurs over part `part`'s notes on staff `staff` (-1 any) in the
    // line that displayed measures `first` to `last` make up, `room` mm
    // long: those above the notes, leaving a note of the line.
    SlurArcs(const Score *score, int part, int staff, int first, int last, double room);

    // mm past the note line: how high the arcs stand from `from` to `to`
    // mm along the line from its first measure's start. 0 for none.
    double over(double from, double to) const;
    // mm along the line from its first measure's start where displayed
    // measure `i` of it starts, at the least; -1 past a rest of many
    // measures or outside the line.
    double offsetOf(int i) const;
    // How the line fits its measures' least lengths: under 1 where it is too
    // short for them, which squeezes them all alike.
    double squeeze() const { return squeezed; }

private:
    // A slur, by the least places of its ends along the line (mm from its
    // first measure's start; the middle of its first and last note's glyph,
    // or the line's end where it stops in a later line) and its chord's
    // height past the note line at either end, mm.
    struct Arc
    {
        double start = 0.0;
        double end = 0.0;
        bool runsOn = false;
        double startHeight = 0.0;
        double endHeight = 0.0;
    };

    const Score *score;
    int first = 0;
    bool staffNotation = false;
    QList<double> offsets;
    QList<Arc> arcs;
    double squeezed = 1.0;
    // The line spreads its measures past their least lengths over its
    // whole length: their notes stand up to this much farther along.
    double stretch = 1.0;
};
