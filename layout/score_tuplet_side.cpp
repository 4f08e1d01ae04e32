// Score's side of a staff tuplet's number: the side of its stems, unless
// the part's verse stands there and not on the other side, as in vocal
// music, where numbers keep clear of the syllables.
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <algorithm>

namespace {

// Whether a voice of the cell other than `voice` has a note on `staff`: a
// number moved off its stems' side would stand on that voice's notes.
bool staffSharedWithVoice(const MePart *cell, int voice, int staff)
{
    for (int v = 0; v < cell->voices.size(); ++v) {
        if (v == voice)
            continue;
        const QList<Note *> &notes = cell->voices.at(v)->notes;
        if (std::any_of(notes.cbegin(), notes.cend(), [staff](const Note *note) {
                return !note->rest && note->visible && note->staff == staff;
            }))
            return true;
    }
    return false;
}

} // namespace

bool Score::tupletNumberTowardLyrics(const Measure *m, int part, int voice, const Note *first) const
{
    // A stem down points towards the lyrics in either writing direction.
    const bool stemSide = first->stemShown == 2;
    if (part < 0 || part >= m->parts.size())
        return stemSide;
    const Part *settings = parts.at(part);
    if (!settings->lyricsOutput)
        return stemSide;
    const int last = std::max(settings->staffCount, 1) - 1;
    const bool versesToward = part < lyricBandInputs.size() && lyricBandInputs.at(part).lines > 0 &&
                              (first->staff == last || versesUnderOwnStaff.contains(part));
    const bool versesAway = lyricLinesAbove.value(part) > 0 && first->staff == 0;
    if (versesToward == versesAway || stemSide != versesToward)
        return stemSide;
    if (staffSharedWithVoice(m->parts.at(part), voice, first->staff))
        return stemSide;
    return !stemSide;
}
