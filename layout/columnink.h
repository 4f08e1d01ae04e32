// What stands under a rehearsal mark hanging over the first part's notes
// down a column of the traditional notations, told before the notes are
// drawn: each note's glyphs and the line drawn with it, where the line's
// fit puts them. The row's room and the mark's place read it alike.
#pragma once

#include <QList>

class Measure;
class Note;
class Score;

// How a line shares its length among its measures (down a column, and a
// staff's line either way), as far as it can be told before they are
// fitted: every measure at least as long as its least length allows,
// `squeeze` times that where the line is too short; the `spare` mm of a
// longer line shared among the measures, and within each, in proportion
// to their natural lengths (`widths` mm in all).
struct ColumnFit
{
    double squeeze = 1.0;
    double spare = 0.0;
    double widths = 0.0;

    // The fit of the line that displayed measures `first` to `last` make
    // up, `line` mm long.
    static ColumnFit of(const Score *score, int first, int last, double line);

    // One measure of the line in the fit.
    struct Measured
    {
        // mm: how long it is.
        double length = 0.0;
        double head = 0.0;
        double shrink = 1.0;
        double extra = 0.0;
        double natural = 0.0;

        // mm from its start: where an item at natural `position`, at the
        // least `least` mm from its start, stands. A squeezed measure
        // keeps its head and tail whole (its signs, a rehearsal mark
        // opening the column): what lies between them takes the squeeze.
        double along(double least, double position) const;
    };
    Measured in(const Measure *measure) const;
};

// The first part's notes of a measure in a column of the traditional
// notations, as a rehearsal mark hanging over them meets them: each
// note's glyphs and the line drawn with it, mm along the measure where the
// line's fit puts them.
class ColumnInk
{
public:
    ColumnInk(const Score *score, const Measure *measure, const ColumnFit &fit);

    // mm: where `note` starts in the fit; 0 where it can't be told.
    double startOf(const Note *note) const;
    // mm: how long the measure is in the fit.
    double fitted() const { return length; }

    // mm right of the note line: how far what stands from `from` to `to`
    // mm down the measure reaches towards the mark: the notes with their
    // octave marks and harmonics' circles, the lines drawn with them and
    // the strings, and the rhythm dots; minus infinity for nothing. Their
    // slurs and marks stand left of the names there.
    double under(double from, double to) const;

private:
    // A note's glyphs from `start` to `end` mm, its ink with its octave
    // mark from `inkStart`, and its line to `lineEnd`; how far its glyphs
    // and marks (`glyph`) and its line (`line`) reach past the note line,
    // mm.
    struct Placed
    {
        const Note *note = nullptr;
        double start = 0.0;
        double inkStart = 0.0;
        double end = 0.0;
        double lineEnd = 0.0;
        double glyph = 0.0;
        double line = 0.0;
    };
    // mm: how long the measure is in the fit.
    double length = 0.0;
    // mm past the note line: the strings, and the rhythm dots.
    double strings = 0.0;
    double dots = 0.0;
    QList<Placed> notes;
};
