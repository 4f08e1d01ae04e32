// The start of a line in horizontal writing, where its number stands in the
// corner and a rehearsal mark and words may stand beside it, running on
// over the line's next measures: what the notes under a stretch of it raise
// there, told before the notes are drawn, so that the row makes room for
// the texts over it.
#pragma once

#include "layout/slurarcs.h"

#include <QList>
#include <QSet>

class Measure;
class MePart;
class Note;
class Score;
class Voice;

class OpeningSpan
{
public:
    // The line that `fit` shares among its measures.
    OpeningSpan(const Score *score, const LineFit &fit);

    // Whether the line's first measure has notes to stand over.
    bool holdsNotes() const { return !pieces.isEmpty(); }
    // mm past the note line: the notes from `from` to `to` mm along the
    // line from its first measure's start, with their marks, tuplet
    // brackets, octave marks, lines and the ends of their slurs, and the
    // rhythm dots, which stand in one row over a measure, the trills' wavy
    // lines along their whole run and the arcs of the slurs leaving the
    // line's notes, as high as they rise there. 0 for none. For `words`,
    // which run on, each tuplet's bracket whole where any of its notes
    // stands there, as Score::tupletsOverBeyond tells it.
    double inkUnder(double from, double to, bool words = false) const;
    // Whether a slur's arc passes over a note of the first measure from
    // `from` to `to`.
    bool arched(double from, double to) const;
    // mm: how long the line's first measure is in the fit.
    double length() const;

private:
    // One measure of the line, displayed measure `index`, from `offset` mm
    // along it.
    struct Piece
    {
        const Measure *measure = nullptr;
        const MePart *cell = nullptr;
        int index = 0;
        double offset = 0.0;
    };
    // Whether `note` of `voice` in `piece` stands from `from` to `to` along
    // the line; where that can't be told, whether it opens the line.
    bool stands(const Piece &piece, const Voice *voice, const Note *note, double from,
                double to) const;
    // Whether a rhythm dot over the notes of `piece`, in a row that draws
    // them, may stand from `from` to `to` along the line: the dots run on
    // past a note's name, a step for each beat it lasts.
    bool dotsUnder(const Piece &piece, double from, double to) const;

    // A trill's wavy line, from its first note's start to its last note's
    // end (the line's end where it runs on), mm along the line, and how
    // high its waves reach past the note line, mm.
    struct Wave
    {
        double start = 0.0;
        double end = 0.0;
        double height = 0.0;
    };
    // Gathers the wavy lines of the trills starting in the line, `room` mm
    // long.
    void findWaves(double room);

    const Score *score;
    LineFit fit;
    QList<Piece> pieces;
    QList<Wave> waves;
    SlurArcs arcs;
    int staff = -1;
    // The notes under a slur's arc, not at its ends.
    QSet<const Note *> underArcs;
};
