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

// The band of a verse of `staff`: staff notation draws a staff's verses
// under that staff, the other notations under the row.
int verseBandOf(const Part *part, int staff, bool above)
{
    if (above)
        return aboveBand;
    return part->notationStyle == NotationStyle::StaffNotation
               ? staff
               : std::max(staff, lastStaffOf(part));
}

quint64 verseBandKey(int part, int band)
{
    return (quint64(quint32(part)) << 32) | quint32(band - aboveBand);
}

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
    // beyond the row on the side of those staves' notes, and those of the
    // last under it, with its notes, wherever the file places them. Only
    // a part of one staff sings over the row where it is told to.
    const int last = lastStaffOf(settings);
    return staff < last || (lyric->above && last == 0);
}

void Score::assignVerseRows()
{
    verseRowShifts.clear();
    versesUnderOwnStaff.clear();
    verseLinesAbove.clear();
    verseLinesBetweenStaves.clear();
    verseRoomsBetweenStaves.clear();
    verseLinesSkipped.clear();
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        const int last = lastStaffOf(part);
        const bool staffNotation = part->notationStyle == NotationStyle::StaffNotation;
        auto bandOf = [&](const Note *note, const Lyrics *lyric) {
            return verseBandOf(part, note->staff, verseAbove(p, note->staff, lyric));
        };
        // Verse n stands on line n of its band, less the lines of the
        // verses its singers sing only in another band: a staff with verses
        // over and under its notes leaves no empty lines beside them.
        skipVersesSungElsewhere(p, bandOf);
        auto line = [&](int band, int number) { return verseLineInBand(p, band, number); };
        // Where two staves or voices sing the same verse in one band of one
        // measure, each takes lines of its own there, after those of the
        // ones before it; the lines they take are counted per band.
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
                        const int taken = line(band, singer.highest) + 1;
                        used = std::max(used, (shared ? next : 0) + taken);
                        next += taken;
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

template <typename BandOf>
void Score::skipVersesSungElsewhere(int part, const BandOf &bandOf)
{
    std::map<int, std::set<int>> sung;                  // per band: its verses
    std::map<int, std::map<int, std::set<int>>> staves; // per staff and band: its verses
    DrawnLyrics::forEach(measures, part,
                         [&](const Measure *, const Note *note, int, const Lyrics *lyric) {
                             const int band = bandOf(note, lyric);
                             const int number = DrawnLyrics::verseNumber(lyric);
                             sung[band].insert(number);
                             staves[note->staff][band].insert(number);
                         });
    for (const auto &[band, numbers] : sung) {
        std::set<int> elsewhere;
        for (const auto &[staff, bands] : staves) {
            if (bands.count(band) == 0)
                continue;
            for (const auto &[other, verses] : bands) {
                if (other != band)
                    elsewhere.insert(verses.cbegin(), verses.cend());
            }
        }
        QList<int> skipped;
        for (int number : elsewhere) {
            if (numbers.count(number) == 0)
                skipped.append(number);
        }
        if (!skipped.isEmpty())
            verseLinesSkipped.insert(verseBandKey(part, band), skipped);
    }
}

int Score::verseLineInBand(int part, int band, int number) const
{
    const QList<int> skipped = verseLinesSkipped.value(verseBandKey(part, band));
    const auto before = std::lower_bound(skipped.cbegin(), skipped.cend(), number);
    return number - 1 - int(before - skipped.cbegin());
}

int Score::verseRow(const Measure *measure, int part, int staff, int voice, int number,
                    bool above) const
{
    const auto shifts = verseRowShifts.constFind(measure);
    const int shift =
        shifts == verseRowShifts.cend() ? 0 : shifts.value().value(verseRowKey(part, staff, voice));
    return shift + verseLineInBand(part, verseBandOf(parts.at(part), staff, above), number);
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
