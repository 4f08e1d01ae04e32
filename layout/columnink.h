// What stands under a rehearsal mark hanging over the first part's notes
// down a column of the traditional notations, told before the notes are
// drawn: each note's glyphs and the line drawn with it, where the line's
// fit puts them. The row's room and the mark's place read it alike.
#pragma once

#include "layout/linefit.h"

#include <QList>

class Measure;
class Note;
class Score;

// The first part's notes of a measure in a column of the traditional
// notations, as a rehearsal mark hanging over them meets them: each
// note's glyphs and the line drawn with it, mm along the measure where the
// line's fit puts them.
class ColumnInk
{
public:
    ColumnInk(const Score *score, const Measure *measure, const LineFit &fit);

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
