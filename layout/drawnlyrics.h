// The syllables a part draws: every lyric of its notes, measure by measure
// and voice by voice, less those deleted, empty or on a note whose lyrics
// are skipped.
#pragma once

#include "drawing/syllabics.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/voice.h"

#include <QList>

#include <algorithm>

namespace DrawnLyrics {

// The line a lyric's verse number names, within the lines the syllable
// lines know.
inline int verseNumber(const Lyrics *lyric)
{
    return std::clamp(lyric->number, 1, int(Syllabics::slotCount));
}

// Calls `visit(measure, note, voice, lyric)` for each syllable part `part`
// draws, measure by measure.
template <typename Visit>
void forEach(const QList<Measure *> &measures, int part, const Visit &visit)
{
    for (const Measure *measure : measures) {
        const MePart *cell = measure->parts.value(part);
        if (!cell)
            continue;
        for (int v = 0; v < cell->voices.size(); ++v) {
            for (const Note *note : cell->voices.at(v)->notes) {
                if (note->skipLyrics)
                    continue;
                for (const Lyrics *lyric : note->lyrics) {
                    if (!lyric->deleted && !lyric->text.isEmpty())
                        visit(measure, note, v, lyric);
                }
            }
        }
    }
}

} // namespace DrawnLyrics
