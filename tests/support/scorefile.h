// Loading a score from a file on disk, as the program's open does.
#pragma once

#include <QString>

#include <memory>

class Score;

namespace TestSupport {

// Reads the MusicXML or score file at `path` into the score's document text
// and loads it; false when the file can't be read or the loader refuses it.
bool loadScoreFile(Score &score, const QString &path);

// Gives every part the notation style `style` and its first note font, sets
// the writing direction with its paper, and regenerates the score.
void generateInStyle(Score &score, int style, bool horizontal);

// A new score imported from the MusicXML file at `path` and generated as
// generateInStyle does; null when the file can't be read or is refused.
std::unique_ptr<Score> generatedScore(const QString &path, int style, bool horizontal);

// A new score imported from the MusicXML file at `path` in the writing
// direction it is drawn in, as a score saved in it is (an ending takes its
// place over the line of that direction), set in `style` as the program
// sets it, note size and all, and generated, for print when `clean`; null
// when the file can't be read or is refused.
std::unique_ptr<Score> drawnInDirection(const QString &path, int style, bool horizontal,
                                        bool clean = true);

// A new score of at least three pages of B5 paper, the Japanese corpus
// piece, ready to export; null where it can't be read or is shorter.
std::unique_ptr<Score> threePageScore();

} // namespace TestSupport
