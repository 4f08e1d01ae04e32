// Score's shortest length of a measure: what its lyric syllables, its
// tempo marks and words and, in staff notation, its note heads need along
// the reading direction, so that the line layout never fits the measure
// shorter than that.
#include "drawing/mytextitem.h"
#include "drawing/syllabics.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Only these kinds sit at their own place, which the fit moves apart.
bool atOwnPlace(const AlignItem *item)
{
    return item && (item->kind == AlignTime || item->kind == AlignFree);
}

// Room kept in a measure's list of needs for the texts of each part, so
// that the list is seldom grown after its glyphs' needs.
constexpr qsizetype spareNeedsPerPart = 8;

const AlignItem *itemOf(const Voice *voice, int index)
{
    return index >= 0 && index < voice->alignItems.size() ? voice->alignItems.at(index) : nullptr;
}

} // namespace

QFont Score::scaledLyricFont(QFont font, double scale)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    else
        font.setPointSizeF(font.pointSizeF() * scale);
    return font;
}

double Score::lyricSyllableLength(const Part *part, const QString &text, double scale) const
{
    if (page->scaleFactor <= 0.0)
        return 0.0;
    const QRectF box = lyricSyllableBox(part, text, scale);
    const bool across = page->horizontal || page->rotateLyrics;
    return (across ? box.width() : box.height()) / page->scaleFactor;
}

QRectF Score::lyricSyllableBox(const Part *part, const QString &text, double scale) const
{
    SyllableKey key{part, scale, text};
    const auto known = syllableBoxes.constFind(key);
    if (known != syllableBoxes.cend())
        return known.value();
    const QRectF box = measuredSyllableBox(part, text, scale);
    syllableBoxes.insert(std::move(key), box);
    return box;
}

QRectF Score::measuredSyllableBox(const Part *part, const QString &text, double scale) const
{
    const bool horizontal = page->horizontal;
    const bool rotated = !horizontal && page->rotateLyrics;
    QString shown = horizontal ? convertCharsForHorizontal(text) : convertCharsForVertical(text);
    if (!horizontal && !rotated)
        shown = toVerticalPunctuation(shown);
    if (shown.isEmpty())
        return QRectF();
    MyTextItem item(shown, !horizontal && !rotated);
    item.setFont(lyricFontAt(part, scale));
    return item.boundingRect();
}

const QFont &Score::lyricFontAt(const Part *part, double scale) const
{
    scale *= lyricPageScale;
    if (scale >= 1.0)
        return part->lyricsFont;
    const LyricFontKey key{part, scale};
    auto known = lyricFonts.find(key);
    if (known == lyricFonts.end())
        known = lyricFonts.insert(key, scaledLyricFont(part->lyricsFont, scale));
    return known.value();
}

void Score::appendSyllableNeeds(const Measure *measure, int partIndex, QList<RoomNeed> &needs,
                                QList<RoomNeed> &needsWithoutAir) const
{
    const Part *part = parts.at(partIndex);
    const MePart *cell = measure->parts.value(partIndex);
    if (!cell || !part->partOutput || !part->lyricsOutput)
        return;
    const Aligner *aligner = measure->aligner;
    const double end = aligner->width() - aligner->headWidth() - aligner->padWidth();
    const double s = page->scaleFactor;
    // A syllable may reach as far as the next one less this gap; the pad
    // after the last item counts towards the last syllable's room. A
    // syllable that a hyphen follows keeps room for the whole hyphen.
    const double gap = s > 0.0 ? 0.25 * lyricLineHeight(part) / s : 0.0;
    const double hyphenGap =
        style->lyricsLine ? gap : std::max(gap, Syllabics::hyphenGap(lyricLineBreadth(part)));
    for (const Voice *voice : cell->voices) {
        // Per verse: where its last syllable starts and how much it needs.
        std::map<int, std::pair<double, double>> open;
        for (const Note *note : voice->notes) {
            if (note->firstAlignItem < 0 || note->longRepeatMemberFlag || note->skipLyrics)
                continue;
            const AlignItem *first = itemOf(voice, note->firstAlignItem);
            if (!atOwnPlace(first))
                continue;
            for (const Lyrics *lyric : note->lyrics) {
                // A deleted or empty syllable asks for no room.
                if (lyric->deleted || lyric->text.isEmpty())
                    continue;
                const auto before = open.find(lyric->number);
                if (before != open.end()) {
                    const RoomNeed need{before->second.first, first->position,
                                        before->second.second};
                    needs.append(need);
                    needsWithoutAir.append(need);
                }
                const bool hyphenFollows = lyric->syllabic == 1 || lyric->syllabic == 2;
                open[lyric->number] = {first->position, lyricSyllableLength(part, lyric->text) +
                                                            (hyphenFollows ? hyphenGap : gap)};
            }
        }
        // The last syllable keeps its air from the lines that close the
        // measure, not from the bar's middle: down a column a heavy or
        // plain line would otherwise run just under it.
        const double closing = closingLinesReach(measure, partIndex);
        for (const auto &[number, last] : open) {
            needs.append({last.first, end, last.second + closing - aligner->padWidth()});
            needsWithoutAir.append({last.first, end, last.second - aligner->padWidth()});
        }
    }
}

void Score::setMeasureNeeds(Measure *measure)
{
    Aligner *aligner = measure->aligner;
    measure->minimumLength = 0.0;
    if (!aligner || measure->multiRestCount > 1)
        return;
    // The glyphs of every voice, then the syllables of every verse and the
    // texts over and under the notes: the measure is the sum of what its
    // stretches need. The needs without air share everything but the air,
    // so they are gathered in the same pass; the aligner fits them only
    // for a line that goes without the air.
    QList<RoomNeed> needs = aligner->glyphRoomNeeds(spareNeedsPerPart * parts.size());
    QList<RoomNeed> needsWithoutAir = needs;
    needsWithoutAir.reserve(needs.capacity());
    for (int p = 0; p < parts.size(); ++p) {
        appendSyllableNeeds(measure, p, needs, needsWithoutAir);
        appendDirectionNeeds(measure, p, needs, true);
        appendDirectionNeeds(measure, p, needsWithoutAir, false);
        const qsizetype glissandi = needs.size();
        appendGlissandoNeeds(measure, p, needs);
        for (qsizetype i = glissandi; i < needs.size(); ++i)
            needsWithoutAir.append(needs.at(i));
    }
    aligner->setRoomNeeds(needs, needsWithoutAir);
    measure->minimumLength = aligner->leastWidth();
}

void Score::leaveOutMeasureAir(Measure *measure)
{
    if (!measure->aligner || measure->multiRestCount > 1)
        return;
    measure->aligner->leaveOutAir();
    measure->minimumLength = measure->aligner->leastWidth();
}
