// Bar lines give way to the texts over them: once every text stands in
// place, a plain bar line that a tempo mark, words or a rehearsal mark runs
// on across stops short of the text on the text's side of the notes, as a
// time tick stops under a measure number, so that "Moderato ♩ = 96" over
// two measures reads whole. A bar line of staff notation stays whole across
// each staff and opens only in the gap between two staves where a text
// stands there; its pieces join the scene and the score's bar lines. The
// lines of a repeat sign, which no text crosses, stay as they are. Changes
// only the bar lines in the score's scene.
#pragma once

class Score;

namespace BarLineStops {

void underTexts(Score &score);

} // namespace BarLineStops
