// The start of a line's first measure in horizontal writing, where its
// number stands in the corner and a rehearsal mark and words may stand
// beside it: what the notes under a stretch of it raise there, told before
// the notes are drawn, so that the row makes room for the texts over it.
#pragma once

#include <QSet>

#include <map>
#include <optional>
#include <utility>

class Measure;
class MePart;
class Note;
class Score;
class Voice;

class OpeningSpan
{
public:
    // The line that displayed measures `first` to `last` make up, `room` mm
    // long.
    OpeningSpan(const Score *score, int first, int last, double room);

    // Whether the measure has notes to stand over.
    bool holdsNotes() const { return cell != nullptr; }
    // mm past the note line: the notes from `from` to `to` mm along the
    // measure with their marks, tuplet brackets, octave marks, lines and
    // the ends of their slurs, and the rhythm dots, which stand in one row
    // over the measure. 0 for none. For `words`, the slurs' ends lowered as
    // near their notes as a slur lowers under a text, and no tuplet
    // brackets, which the room for words counts at their beat.
    double inkUnder(double from, double to, bool words = false) const;
    // Whether a slur's arc passes over a note from `from` to `to`.
    bool arched(double from, double to) const;
    // The notes by where they start along the measure, from `from` on.
    std::map<double, const Note *> notesFrom(double from) const;
    // mm: how long the measure is at least.
    double length() const;

private:
    // Where `note` of `voice` stands along the measure, mm, from and to;
    // none where that can't be told.
    std::optional<std::pair<double, double>> placeOf(const Voice *voice, const Note *note) const;
    // Whether `note` of `voice` stands from `from` to `to`, or within a
    // text's air of it; where that can't be told, whether it opens the
    // measure.
    bool stands(const Voice *voice, const Note *note, double from, double to) const;

    const Score *score;
    const Measure *measure = nullptr;
    const MePart *cell = nullptr;
    int staff = -1;
    // A line too short for its measures' least lengths squeezes them all
    // alike, and their notes nearer its start.
    double squeeze = 1.0;
    // The notes under a slur's arc, not at its ends.
    QSet<const Note *> underArcs;
};
