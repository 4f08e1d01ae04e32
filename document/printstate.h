// The print state of a score: drawn as its exports draw it, with the items
// the user made invisible left out (Score::cleanOutput) instead of drawn
// faint, and for the exports also without the screen's decorations and with
// no measure selected. On the screen that state is only for a moment: an
// invisible item left out can't be selected, so the user could never show
// it again.
//
// PrintState holds a score in that state for its own lifetime and puts the
// screen state back on every way out, an exception (memory running out
// during an export) too. Left by an exception, it also asks for the screen
// picture to be drawn again once the event loop runs, after the failure is
// told: the scene may hold the print picture or half of one.
#pragma once

class Score;

class PrintState
{
public:
    enum class Reach
    {
        Picture, // the clean refresh: invisible items left out
        Sheets,  // an export: also no screen decorations, no selected measure
    };

    // Puts `score` in the print state; the caller then regenerates it.
    PrintState(Score &score, Reach reach);
    // Puts the screen state back (see above); regenerates nothing itself.
    ~PrintState();
    PrintState(const PrintState &) = delete;
    PrintState &operator=(const PrintState &) = delete;

    // The state alone, set and put back, for a caller that regenerates the
    // score itself (Score::beginExportState, endExportState).
    static void enter(Score &score, Reach reach);
    static void leave(Score &score, Reach reach);

private:
    Score &m_score;
    Reach m_reach;
    int m_exceptions; // in flight when the guard was made
};
