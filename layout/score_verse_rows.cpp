// Score's verse rows: the line across a part's lyric band on which each
// verse of each staff and voice is drawn, decided from the model before the
// lines are laid out.
#include "layout/drawnlyrics.h"
#include "model/notefonts.h"
#include "model/part.h"
#include "model/score.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// The index of a part's last staff; a part read with no staves, or a
// count beyond reason, has its notes on the first.
int lastStaffOf(const Part *part)
{
    return std::max(part->staffCount, 1) - 1;
}

quint32 verseRowKey(int part, int staff, int voice)
{
    return (quint32(part) << 16) | (quint32(std::clamp(staff, 0, 255)) << 8) |
           quint32(std::clamp(voice, 0, 255));
}

} // namespace

void Score::assignVerseRows()
{
    verseRowBases.clear();
    versesUnderOwnStaff.clear();
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        // Per staff and voice, the highest verse it sings; a number past
        // the lines the syllable lines know adds no row of its own.
        std::map<std::pair<int, int>, int> verses;
        DrawnLyrics::forEach(measures, p, [&](const Note *note, int voice, const Lyrics *lyric) {
            int &highest = verses[{note->staff, voice}];
            highest = std::max(highest, DrawnLyrics::verseNumber(lyric));
        });
        // Staff notation draws a staff's verse under that staff, where the
        // room up to the next staff holds one line; the other notations
        // draw one row for the whole part, and so do the staves of a part
        // that sings more there, all under its last staff.
        std::map<int, int> upperLines; // per staff above the last: its lines
        for (const auto &[owner, highest] : verses) {
            if (owner.first < lastStaffOf(part))
                upperLines[owner.first] += highest;
        }
        const bool perStaff =
            part->notationStyle == NotationStyle::StaffNotation &&
            std::all_of(upperLines.cbegin(), upperLines.cend(),
                        [](const std::pair<const int, int> &staff) { return staff.second <= 1; });
        if (perStaff)
            versesUnderOwnStaff.insert(p);
        // Each staff's and voice's verses follow those of the ones before
        // it in the same band: a second voice's first verse takes the line
        // after the first voice's last, as a second verse does.
        std::map<int, int> next; // per band: its first free line
        for (const auto &[owner, highest] : verses) {
            int &line = next[perStaff ? owner.first : 0];
            verseRowBases.insert(verseRowKey(p, owner.first, owner.second), line);
            line += highest;
        }
    }
}

int Score::verseRow(int part, int staff, int voice, int number) const
{
    return verseRowBases.value(verseRowKey(part, staff, voice)) + number - 1;
}

int Score::verseStaff(int part, int staff) const
{
    if (versesUnderOwnStaff.contains(part))
        return staff;
    return std::max(staff, lastStaffOf(parts.at(part)));
}
