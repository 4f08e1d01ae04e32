// Which rhythm dots of Kinko notation a voice's notes get: white and black
// dots beside a note for the beats and eighths it lasts, and a linking mark
// where the dots have fallen behind the notes' time. Their drawer and the
// room kept over a line's opening both walk them here.
#pragma once

#include <QList>

#include <functional>

class Note;

namespace RhythmDotWalk {

// Along the line, in note sizes: a note's first dot stands this far before
// its name's middle, each next one a step on, the step in the note's width.
inline constexpr double firstBeforeMiddle = 0.2;
inline constexpr double step = 0.35;

// The dots of one note: `white` then `black` dots on the side `side` (over
// the notes across a page when true).
struct Run
{
    Note *note = nullptr;
    bool side = true;
    int white = 0;
    int black = 0;
};

// A "DotCircle" (`circle`, on the side over the notes) or "DotTri" between
// notes `from` and `to`.
struct Link
{
    Note *from = nullptr;
    Note *to = nullptr;
    bool circle = true;
};

// Walks `notes`, `eighth` half-divisions to an eighth, in order, calling
// `run` and `link` as the dots are set.
void walk(const QList<Note *> &notes, int eighth, const std::function<void(const Run &)> &run,
          const std::function<void(const Link &)> &link);

} // namespace RhythmDotWalk
