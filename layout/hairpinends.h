// Hairpin ends: once every direction stands in place, a hairpin that starts
// or ends where a dynamic or words stand on its side of the notes is
// shortened to stop clear of them ("pp < ff" reads as three signs, not as a
// wedge through two); one left too short between two dynamics runs on to
// the second. Changes only the hairpins' line items in the score's scene.
#pragma once

class Score;

namespace HairpinEnds {

// Air between a hairpin's end and a dynamic, mm.
constexpr double endGap = 0.6;
// A hairpin kept shorter than this (mm) would read as a stroke.
constexpr double shortestHairpin = 2.0;
// The room along the line, mm, between two dynamics for a hairpin from one
// to the other.
constexpr double roomBetweenDynamics = shortestHairpin + 2.0 * endGap;

void clearOfDynamics(Score &score);

} // namespace HairpinEnds
