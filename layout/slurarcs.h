// The arcs of the slurs over one part's notes in a line, told before
// anything is drawn: from where the line's fit puts their notes and the
// height of those notes, with the arc the drawing gives a slur of
// that chord (SlurArc). The rows read it to make room for a text where a
// slur's arc rises under it, as high as the arc stands there, not as high
// as its crown.
#pragma once

#include "layout/linefit.h"
#include "model/note.h"

#include <QList>

#include <optional>

class Score;

class SlurArcs
{
public:
    // The slurs over part `part`'s notes on staff `staff` (-1 any) in the
    // line `fit` shares: those above the notes, leaving a note of the line
    // or running on into it from the line before, from the places the fit
    // gives their notes.
    SlurArcs(const Score *score, int part, int staff, const LineFit &fit);
    // The same of the placed line of displayed measures `first` to `last`.
    static SlurArcs ofFittedLine(const Score *score, int part, int staff, int first, int last);

    // mm past the note line: how high the arcs stand from `from` to `to`
    // mm along the line from its first measure's start. 0 for none.
    // `inPieces` false: the arcs themselves, for what does not settle
    // clear of a slur by pieces of its ink but stands where it is drawn.
    double over(double from, double to, bool inPieces = true) const;
    // mm along the line from its first measure's start where displayed
    // measure `i` of it starts; -1 past a rest of many measures or outside
    // the line.
    double offsetOf(int i) const;

private:
    // A slur, by the places of its ends along the line (mm from its first
    // measure's start; the middle of its first and last note's glyph,
    // the line's head where it comes from the line before, or the line's
    // end where it stops in a later line) and its chord's height past the
    // note line at either end, mm.
    struct Arc
    {
        double start = 0.0;
        double end = 0.0;
        bool runsIn = false;
        bool runsOn = false;
        double startHeight = 0.0;
        double endHeight = 0.0;
    };
    // mm past the note line: the chord's height at the note of voice `v`
    // that opens the chord at `index` in displayed measure `i`.
    double chordHeight(int i, int v, int index) const;
    // Slur number `level` of voice `v`, whose first mark in the line is
    // its stop: the piece of it running on into the line from the line
    // before, when it stands above the notes, its chord's height told by
    // the note it leaves (in staff notation, by its stop, once met).
    std::optional<Arc> runningIn(int v, int level) const;

    const Score *score;
    int part = 0;
    int staff = -1;
    int first = 0;
    // Whether the line is placed, not only foretold: then the arcs' ends
    // are where they are drawn.
    bool fitted = false;
    bool staffNotation = false;
    double size = 0.0;
    double lift = 0.0;
    QList<double> offsets;
    QList<Arc> arcs;
};
