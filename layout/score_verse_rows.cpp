// Score's verse rows: the side of its notes each verse of each staff and
// voice stands on, and the line of that side's lyric band it is drawn on,
// decided from the model before the lines are laid out.
#include "layout/drawnlyrics.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"

#include <algorithm>
#include <map>
#include <set>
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

// The band a verse sung over one part's measures stands in: the side of
// the row above the notes (aboveBand), or below the notes of a staff.
constexpr int aboveBand = -1;

// One staff's and voice's verses in one band of one measure: the highest
// verse it sings there and the numbers it sings.
struct Singer
{
    int highest = 0;
    std::set<int> numbers;
};

} // namespace

bool Score::verseAbove(int part, int staff, const Lyrics *lyric) const
{
    const Part *settings = parts.at(part);
    if (settings->notationStyle == NotationStyle::StaffNotation)
        // The room between two staves belongs to the verses of the one
        // above: a verse placed above a lower staff stands under it.
        return lyric->above && staff <= 0;
    // The other notations draw a part's staves as one row, its voices side
    // by side across it: the verses of every staff above the last stand
    // beyond the row on the side of those staves' notes.
    return lyric->above || staff < lastStaffOf(settings);
}

void Score::assignVerseRows()
{
    verseRowShifts.clear();
    versesUnderOwnStaff.clear();
    verseLinesAbove.clear();
    verseLinesBetweenStaves.clear();
    verseRoomsBetweenStaves.clear();
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        const int last = lastStaffOf(part);
        const bool staffNotation = part->notationStyle == NotationStyle::StaffNotation;
        // The band of a verse: staff notation draws a staff's verses under
        // that staff, the other notations under the row.
        auto bandOf = [&](const Note *note, const Lyrics *lyric) {
            if (verseAbove(p, note->staff, lyric))
                return aboveBand;
            return staffNotation ? note->staff : std::max(note->staff, last);
        };
        // Verse n stands on line n of its band. Where two staves or voices
        // sing the same verse in one band of one measure, each takes lines
        // of its own there, after those of the ones before it; the lines
        // they take are counted per band.
        auto place = [&]() {
            std::map<int, int> lines; // per band: the lines it takes
            const Measure *current = nullptr;
            std::map<int, std::map<std::pair<int, int>, Singer>> bands;
            auto settle = [&]() {
                for (const auto &[band, singers] : bands) {
                    std::map<int, int> sung; // per verse: how many sing it
                    for (const auto &[owner, singer] : singers) {
                        for (int number : singer.numbers)
                            ++sung[number];
                    }
                    const bool shared = std::any_of(
                        sung.cbegin(), sung.cend(),
                        [](const std::pair<const int, int> &verse) { return verse.second > 1; });
                    int next = 0;
                    int used = 0;
                    for (const auto &[owner, singer] : singers) {
                        if (shared && next > 0)
                            verseRowShifts[current].insert(
                                verseRowKey(p, owner.first, owner.second), next);
                        used = std::max(used, (shared ? next : 0) + singer.highest);
                        next += singer.highest;
                    }
                    lines[band] = std::max(lines[band], used);
                }
                bands.clear();
            };
            DrawnLyrics::forEach(
                measures, p,
                [&](const Measure *measure, const Note *note, int voice, const Lyrics *lyric) {
                    if (measure != current) {
                        settle();
                        current = measure;
                    }
                    const int number = DrawnLyrics::verseNumber(lyric);
                    Singer &singer = bands[bandOf(note, lyric)][{note->staff, voice}];
                    singer.highest = std::max(singer.highest, number);
                    singer.numbers.insert(number);
                });
            settle();
            return lines;
        };
        const std::map<int, int> lines = place();
        const auto above = lines.find(aboveBand);
        if (above != lines.cend() && above->second > 0)
            verseLinesAbove.insert(p, above->second);
        if (!staffNotation)
            continue;
        versesUnderOwnStaff.insert(p);
        // The staves move apart for the most lines a staff above the last
        // sings under it.
        int between = 0;
        for (const auto &[band, taken] : lines) {
            if (band != aboveBand && band < last)
                between = std::max(between, taken);
        }
        if (between > 1 && part->partOutput && part->lyricsOutput && page->scaleFactor > 0.0) {
            // The room between two staves holds one line of verses; the
            // others move the staves below apart.
            verseLinesBetweenStaves.insert(p, between);
            verseRoomsBetweenStaves.insert(p, (between - 1) * lyricLineHeight(part) /
                                                  page->scaleFactor);
        }
    }
}

int Score::verseRow(const Measure *measure, int part, int staff, int voice, int number) const
{
    const auto shifts = verseRowShifts.constFind(measure);
    const int shift =
        shifts == verseRowShifts.cend() ? 0 : shifts.value().value(verseRowKey(part, staff, voice));
    return shift + number - 1;
}

int Score::verseStaff(int part, int staff) const
{
    if (versesUnderOwnStaff.contains(part))
        return staff;
    return std::max(staff, lastStaffOf(parts.at(part)));
}

int Score::verseLinesAboveOf(int part) const
{
    return verseLinesAbove.value(part);
}
