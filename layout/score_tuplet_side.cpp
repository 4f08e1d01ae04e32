// Score's side of a staff tuplet's number: the side of its stems, unless
// the verse under the staff would meet it there and stands on that side
// alone, as in vocal music, where numbers keep clear of the syllables.
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"

#include <algorithm>

namespace {

// Note sizes a number keeps from a syllable of the verse under it.
constexpr double verseAir = 0.2;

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

bool Score::tupletNumberTowardLyrics(const Measure *m, int part, int voice, const Note *first,
                                     double reach) const
{
    // A stem down points towards the lyrics in either writing direction.
    const bool stemSide = first->stemShown == 2;
    if (!stemSide || part < 0 || part >= m->parts.size())
        return stemSide;
    const Part *settings = parts.at(part);
    const int last = std::max(settings->staffCount, 1) - 1;
    const bool versesUnder = settings->lyricsOutput && part < lyricBandInputs.size() &&
                             lyricBandInputs.at(part).lines > 0 &&
                             (first->staff == last || versesUnderOwnStaff.contains(part));
    const bool versesOver = lyricLinesAbove.value(part) > 0 && first->staff == 0;
    if (!versesUnder || versesOver)
        return true;
    // Where the verse's first line starts, as the lyrics are placed.
    const MePart *cell = m->parts.at(part);
    const int under = verseStaff(part, first->staff);
    const double offset = under < last
                              ? lyricStaffOffset(part, under)
                              : lyricOffsetInRow(part, cell->partExtent) + cell->directionBandBelow;
    const double line = m->getPartNoteLine(under, part);
    const double verse = page->horizontal ? line + offset : -(line - offset);
    if (reach + verseAir * settings->noteFontSize <= verse)
        return true;
    return staffSharedWithVoice(cell, voice, first->staff);
}
