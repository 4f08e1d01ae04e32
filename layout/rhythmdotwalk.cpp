#include "layout/rhythmdotwalk.h"

#include "model/note.h"

namespace {

// The next note after `index` that is not a chord member, or null.
Note *nextMainNote(const QList<Note *> &notes, int index)
{
    for (int i = index + 1; i < notes.size(); ++i) {
        if (!notes.at(i)->chord)
            return notes.at(i);
    }
    return nullptr;
}

// Divisions of the notes from `index` up to the one that stops its tuplet.
int tupletDuration(const QList<Note *> &notes, int index)
{
    int sum = 0;
    for (int i = index; i < notes.size(); ++i) {
        const Note *note = notes.at(i);
        if (note->chord)
            continue;
        sum += note->duration;
        if (i > index && note->tupletState[0] == 2)
            break;
    }
    return sum;
}

} // namespace

namespace RhythmDotWalk {

void walk(const QList<Note *> &notes, int eighth, const std::function<void(const Run &)> &run,
          const std::function<void(const Link &)> &link)
{
    // Without divisions there is no beat to count.
    if (eighth <= 0)
        return;
    int pos = 0; // half-divisions reached by the notes
    int c = 0;   // eighth steps already marked
    Note *prev = nullptr;
    for (int i = 0; i < notes.size(); ++i) {
        Note *note = notes.at(i);
        if (note->chord)
            continue;
        if (note->tremoloType == 2) {
            if (!note->grace)
                prev = note;
            continue;
        }
        const int d = note->tremoloType == 1 ? 2 * note->duration : note->duration;
        const int next = pos + 2 * d;
        if (note->grace) {
            pos = next;
            continue;
        }
        if (c * eighth < pos) {
            // The marks catch up by one step; with no note before (only
            // grace notes took the time) there is nothing to link, but the
            // step is counted all the same, so the dots keep the beat.
            Note *after = prev ? nextMainNote(notes, int(notes.indexOf(prev))) : nullptr;
            if (after)
                link({prev, after, c % 2 == 0});
            ++c;
        }
        if (pos % eighth != 0) {
            pos = next;
            prev = note;
            continue;
        }
        const bool side = c % 2 == 0;
        int k = (2 * d) / eighth;
        if (note->tupletState[0] == 1) {
            k = 2 * tupletDuration(notes, i) / eighth;
            run({note, side, k / 2, k % 2});
            c += k;
        } else if (k < 1) {
            run({note, side, 0, 1});
        } else {
            run({note, side, k / 2, k % 2});
            c += (c % 2 == 0 || k % 2 == 1) ? k : k - 1;
        }
        pos = next;
        prev = note;
    }
}

} // namespace RhythmDotWalk
