// Where the octave mark beside a note's name stands, as the voice items
// draw it, told before it is drawn: the lyric rows and the endings over a
// row make room for it.
#pragma once

#include <QRectF>
#include <QString>

#include <utility>

class AlignItem;
class Score;

// A note's octave mark as Score::genOctaveInstItem puts it: its box in
// scene units at its scale (`box`), its offset across from the note's
// first glyph, mm, and down a column where it begins along the line from
// that glyph's start, mm (below 0 where it begins before the glyph; its
// nudge counted whole, as in a measure not squeezed).
struct OctaveMarkPlace
{
    QRectF box;
    double across = 0.0;
    double along = 0.0;
};

// Where `part`'s octave mark `mark` stands beside its note; an empty box
// where the part draws no marks.
OctaveMarkPlace octaveMarkPlace(const Score *score, int part, const QString &mark);

// The extent across of a note's octave mark, relative to its note line and
// towards the lyrics positive (down in horizontal writing, left in
// vertical writing): `first` is the note's first glyph.
std::pair<double, double> octaveMarkExtent(const AlignItem *first, const OctaveMarkPlace &mark,
                                           bool horizontal, double s);
