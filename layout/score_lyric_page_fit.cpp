// Score's lyric lines fitted to the page: a stage whose verses make it
// wider across than its page holds has its lyric lines drawn smaller.
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"

#include <algorithm>

namespace {

// Smaller than this a syllable is no longer read at a glance; a stage that
// does not fit even so runs as it did before.
constexpr double leastLyricPageScale = 0.5;

} // namespace

double Score::stageLyricExtent(int stage) const
{
    const double s = page->scaleFactor;
    if (stage >= stageRows.size() || s <= 0.0)
        return 0.0;
    const QList<StageRow> &rows = stageRows.at(stage);
    double extent = 0.0;
    for (int p = 0; p < rows.size() && p < parts.size(); ++p) {
        if (!rows.at(p).shown)
            continue;
        const Part *part = parts.at(p);
        const double lineHeight = lyricLineHeight(part) / s;
        const int under = p < lyricBandInputs.size() ? lyricBandInputs.at(p).lines : 0;
        const int above = lyricLinesAbove.value(p);
        const int between = verseLinesBetweenStaves.value(p);
        extent += (under + above) * lineHeight +
                  (std::max(part->staffCount, 1) - 1) * std::max(0, between - 1) * lineHeight;
    }
    return extent;
}

double Score::stageLyricSlack(int stage) const
{
    if (stage >= stageRows.size())
        return 0.0;
    // The distance that keeps a band's last line nearer its own row than
    // the next one's is room left blank: a stage may overrun its page by it.
    const QList<StageRow> &rows = stageRows.at(stage);
    double slack = 0.0;
    for (int p = 0; p < rows.size() && p < lyricBandInputs.size(); ++p) {
        if (rows.at(p).shown && lyricBandInputs.at(p).lines > 0)
            slack += rowLyricBlank(p, rows.at(p));
    }
    return slack;
}

void Score::fitLyricLinesToPage()
{
    const double room = pageRoomForStages(page->horizontal);
    if (room <= 0.0 || page->scaleFactor <= 0.0)
        return;
    // Each round draws the lines smaller by what the widest stage is over,
    // as if the lines alone took it up; the bands' clearances and stacked
    // halves make that a little short, which the next round mends.
    for (int round = 0; round < 3 && lyricPageScale > leastLyricPageScale; ++round) {
        double scale = 1.0;
        for (int stage = 0; stage < lines.size(); ++stage) {
            // A stage that overruns its page only by the blank of its bands
            // stays as it is; one that overruns it by its lines is fitted
            // whole, blank and all.
            // Only a stage past its page can need it: most are read no further.
            const double over = lines.at(stage) - room;
            if (over <= 0.0)
                continue;
            const double lyrics = stageLyricExtent(stage);
            if (over > stageLyricSlack(stage) && lyrics > 0.0)
                scale = std::min(scale, std::max(0.0, lyrics - over) / lyrics);
        }
        if (scale >= 1.0)
            return;
        lyricPageScale = std::max(leastLyricPageScale, lyricPageScale * scale * 0.98);
        syllableBoxes.clear();
        lyricFonts.clear();
        lyricBreadths.clear();
        lyricHeights.clear();
        // The bands and the room between staves from the smaller lines;
        // the stages keep their measures and lengths along.
        measureLyricBands();
        stackedLyricParts.clear();
        lyricStackRoomParts.clear();
        layOutStagesAndBandsAcrossAgain();
        fitLyricsInTheirBands();
    }
}
