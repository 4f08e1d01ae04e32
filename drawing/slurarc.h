// The arc a slur is drawn along, told from its chord alone: the crescent's
// bulge and how far its outer edge stands off the chord at any point along
// it. The drawing shapes its paths by it, and the layout reads it before
// anything is drawn to give the texts over a slur the room its arc takes
// where they stand, not the room of its crown.
#pragma once

class Measure;
class Score;

namespace SlurArc {

// The full height (scene units) of a slur over a long chord in the
// traditional notations and in staff notation.
inline constexpr double nameHeight = 30.0;
inline constexpr double staffHeight = 55.0;

// How far the crescent's outer edge stands past its inner one at the
// middle of the control polygon, scene units.
inline constexpr double thickness = 1.2;

// Where the control points stand along a chord, as parts of its length.
inline constexpr double firstControl = 0.2;

// mm: the length along the line of each piece of a slur's ink that texts
// settle clear of, for a slur `length` mm long: a text beside the slur's
// low end need not rise over its crown, and a long slur keeps to a bounded
// number of pieces.
double pieceLength(double length);
inline constexpr int mostPieces = 64;

// The bulge of a curve over a chord of `length` scene units: full height
// from 100 scene units on, less below.
double bulge(double length, double height);

// Scene units: how far the outer edge of the crescent over a chord of
// `length` stands off the chord, the most over the stretch from `from` to
// `to` along it (both clamped to the chord); 0 where the stretch misses
// the chord.
double riseOver(double length, double height, double from, double to);

// mm past the start of the line that `following` opens: where the piece of
// a slur running on into that line begins, past its opening bar lines and
// its head (clef, key, time), before its first note, so that it reads as
// the slur carried on over that note. It passes under the line's number
// where that stands in the corner: the row raises the number over it as
// over a slur leaving a note.
double runningOnStart(const Score *score, const Measure *following);

} // namespace SlurArc
