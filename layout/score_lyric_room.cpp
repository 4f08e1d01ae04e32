// Score's room for lyrics: the band beside each part's note row that holds
// the part's lyric lines, so that they stay clear of the next part and the
// next stage.
#include "drawing/mytextitem.h"
#include "drawing/syllabics.h"
#include "layout/alignitem.h"
#include "layout/drawnitems.h"
#include "layout/drawnlyrics.h"
#include "layout/noteink.h"
#include "layout/octavemarkplace.h"
#include "model/glyphitem.h"
#include "model/itemtags.h"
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
#include "platform/allocationfailure.h"
#include "view/scene.h"

#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QHash>
#include <QScopedValueRollback>
#include <QSet>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace {

// Between lyrics and what they must stay clear of, in note sizes.
constexpr double lyricClearance = 0.2;
// How far a syllable's box may reach over an octave mark, in note sizes:
// the box holds the font's ascent above its letters, which stand clear of
// the mark as they do under a note's own mark.
constexpr double markOverlap = 0.06;

// The highest lyric line a part draws in one band, 0 when it draws none
// there. Lines past the last one the syllable lines know are drawn over it,
// so they add nothing. A text shown across the reading direction
// (`across`) keeps its line breaks, so its later lines take the lines after
// its own. `row` gives a syllable's line, or -1 for one of another band.
template <typename Row>
int drawnLyricLines(const QList<Measure *> &measures, int part, bool across, const Row &row)
{
    int lines = 0;
    DrawnLyrics::forEach(
        measures, part,
        [&](const Measure *measure, const Note *note, int voice, const Lyrics *lyric) {
            const int at = row(measure, note, voice, lyric);
            if (at < 0)
                return;
            const int breaks = across ? int(lyric->text.count(QLatin1Char('\n'))) : 0;
            lines = std::max(lines, at + 1 + breaks);
        });
    return lines;
}

// How far a part's note glyphs reach across the reading direction, in mm
// from the note line, counted towards the lyrics' side (down in horizontal
// writing, left in vertical writing).
struct GlyphReach
{
    double lyricSide = 0.0; // the farthest any glyph reaches towards the lyrics
    double backEdge = 0.0;  // the lyric-side edge of the glyph farthest from them
    double otherSide = 0.0; // the farthest any glyph reaches away from them
    // The same of what the glyphs ink, which a reader sees when he takes a
    // lyric for the row it stands nearest to.
    double inkOtherSide = 0.0;
    bool any = false;
    bool octaveMarks = false; // a note carries an octave mark where it is drawn by default
    // The farthest an octave mark reaches towards the lyrics.
    double markSide = 0.0;

    void add(double from, double to) { add(from, to, from); }

    void add(double from, double to, double inkFrom)
    {
        if (!any) {
            lyricSide = to;
            backEdge = to;
            otherSide = from;
            inkOtherSide = inkFrom;
            any = true;
            return;
        }
        lyricSide = std::max(lyricSide, to);
        backEdge = std::min(backEdge, to);
        otherSide = std::min(otherSide, from);
        inkOtherSide = std::min(inkOtherSide, inkFrom);
    }

    void addMark(double to) { markSide = std::max(markSide, to); }
};

// The glyph's extent across, relative to its note line (the line its
// offset is taken from), towards the lyrics positive.
std::pair<double, double> acrossExtent(const AlignItem *item, const QRectF &itemRect,
                                       bool horizontal, double s)
{
    const QRectF box = item->graphicsItem->transform().mapRect(itemRect);
    if (horizontal)
        return {item->refOffsetY + box.top() / s, item->refOffsetY + box.bottom() / s};
    return {-(item->refOffsetX + box.right() / s), -(item->refOffsetX + box.left() / s)};
}

std::pair<double, double> acrossExtent(const AlignItem *item, bool horizontal, double s)
{
    return acrossExtent(item, item->graphicsItem->boundingRect(), horizontal, s);
}

// The same of what the glyph inks; its box where the ink is not known.
std::pair<double, double> acrossInk(const AlignItem *item, bool horizontal, double s)
{
    const auto *glyph = qgraphicsitem_cast<const GlyphItem *>(item->graphicsItem);
    const QRectF ink = glyph ? glyph->inkRect() : QRectF();
    return ink.isEmpty() ? acrossExtent(item, horizontal, s)
                         : acrossExtent(item, ink, horizontal, s);
}

// Whether `item` is one of its note's own glyphs, not a mark aligned with
// it.
bool isNoteGlyph(const AlignItem *item)
{
    return item->graphicsItem && item->graphicsItem->data(TagType).toInt() == NoteItem;
}

// The reach of the part's glyphs, and in `byStaff` that of each staff's
// (from its own note line). The octave marks drawn beside the glyphs of
// every voice reach towards the lyrics too: where voices share a verse's
// line, the mark under the lower voice's note may stand farthest out.
// `byMeasure` gets the reach of each measure's glyphs, in turn; their ink
// is read only `withInk`, their boxes standing for it otherwise.
template <typename MarkPlace>
GlyphReach noteGlyphReach(const QList<Measure *> &measures, int part, bool horizontal, double s,
                          QList<GlyphReach> &byStaff, const MarkPlace &markPlace,
                          QList<GlyphReach> &byMeasure, bool withInk)
{
    GlyphReach reach;
    for (const Measure *measure : measures) {
        byMeasure.append(GlyphReach());
        GlyphReach &own = byMeasure.last();
        const MePart *cell = measure->parts.value(part);
        if (!cell || measure->multiRestCount >= 2)
            continue;
        for (const Voice *voice : cell->voices) {
            // A voice that only repeats a long repeat draws no marks.
            const bool covered = !voice->notes.isEmpty() &&
                                 voice->notes.first()->longRepeatCount == int(voice->notes.size());
            for (const Note *note : voice->notes) {
                if (!note->visible || note->firstAlignItem < 0)
                    continue;
                if (!note->octaveInstMark.isEmpty() && !note->octaveInstMoved)
                    reach.octaveMarks = true;
                for (int i = std::max(0, note->alignItemBegin);
                     i <= note->alignItemEnd && i < voice->alignItems.size(); ++i) {
                    const AlignItem *item = voice->alignItems.at(i);
                    if (!isNoteGlyph(item))
                        continue;
                    const auto [from, to] = acrossExtent(item, horizontal, s);
                    const double inkFrom = withInk ? acrossInk(item, horizontal, s).first : from;
                    reach.add(from, to, inkFrom);
                    own.add(from, to, inkFrom);
                    if (note->staff >= 0 && note->staff < MePart::maxStaves) {
                        if (byStaff.size() <= note->staff)
                            byStaff.resize(note->staff + 1);
                        byStaff[note->staff].add(from, to);
                    }
                }
                if (!note->octaveInstMark.isEmpty() && !note->octaveInstMoved && !covered &&
                    !note->longRepeatMemberFlag && note->firstAlignItem < voice->alignItems.size()) {
                    const OctaveMarkPlace mark = markPlace(note->octaveInstMark);
                    if (mark.box.isEmpty())
                        continue;
                    const double to = octaveMarkExtent(voice->alignItems.at(note->firstAlignItem),
                                                       mark, horizontal, s)
                                          .second;
                    reach.addMark(to);
                    if (note->staff >= 0 && note->staff < byStaff.size())
                        byStaff[note->staff].addMark(to);
                }
            }
        }
    }
    return reach;
}

// Per measure, what the syllables of a part's band ask of the distance of
// the next row (see Score::lyricBandOf): a syllable from line `first` to
// line `last` of the band, `lineHeight` mm each, stands nearer the ink of
// its own note than that of the next row where the next row keeps its
// distance from the note line as far past the band's lines as `first +
// last + 1` lines less the note's ink edge towards them; the most any
// syllable of the measure asks, minus infinity for none. `lines` gives a
// syllable's first line and whether it counts, as lines(measure, note,
// voice, lyric), -1 for one that does not.
template <typename Lines>
QList<double> syllableReaches(const QList<Measure *> &measures, int part, bool horizontal,
                              double s, double lineHeight, bool across, const Lines &lines)
{
    constexpr double none = -std::numeric_limits<double>::infinity();
    QList<double> reaches;
    reaches.reserve(measures.size());
    for (const Measure *measure : measures) {
        double most = none;
        const MePart *cell = measure->parts.value(part);
        for (int v = 0; cell && measure->multiRestCount < 2 && v < cell->voices.size(); ++v) {
            const Voice *voice = cell->voices.at(v);
            for (const Note *note : voice->notes) {
                if (note->skipLyrics || !note->visible || note->firstAlignItem < 0)
                    continue;
                // The note's glyph nearest the lyrics, as a reader measures.
                double edge = none;
                for (int i = std::max(0, note->alignItemBegin);
                     i <= note->alignItemEnd && i < voice->alignItems.size(); ++i) {
                    const AlignItem *item = voice->alignItems.at(i);
                    if (isNoteGlyph(item))
                        edge = std::max(edge, acrossInk(item, horizontal, s).second);
                }
                if (edge == none)
                    continue;
                for (const Lyrics *lyric : note->lyrics) {
                    const int first = lyric->deleted || lyric->text.isEmpty()
                                          ? -1
                                          : lines(measure, note, v, lyric);
                    if (first < 0)
                        continue;
                    const int breaks = across ? int(lyric->text.count(QLatin1Char('\n'))) : 0;
                    most = std::max(most, (2 * first + breaks + 1) * lineHeight - edge);
                }
            }
        }
        reaches.append(most);
    }
    return reaches;
}

// The distance of the first line of the verses over a part's notes from
// its note line (see Score::lyricAboveOffset), at least `base`.
double offsetAboveNotes(const Score *score, int part, const GlyphReach &reach, double base)
{
    // Past the glyphs and, on their side of the notes, the octave marks:
    // those stand beside the glyph, a note size from its start across.
    const Part *settings = score->parts.at(part);
    const double size = settings->noteFontSize;
    const bool marksRight = score->style->octaveInstructionRightOrBottom;
    double marks = 0.0;
    if (reach.octaveMarks) {
        if (score->page->horizontal && !marksRight)
            marks = std::max(0.0, (0.5 - score->style->octaveInstructionOffsetW) * size);
        else if (!score->page->horizontal && marksRight)
            marks = std::max(0.0, (0.3 + score->style->octaveInstructionOffsetW +
                                   score->style->octaveInstructionScale) *
                                      size);
    }
    return std::max(base, -reach.otherSide + marks + lyricClearance * size);
}

// Whether a note of `part` holds a syllable that the lyric ink pass would
// measure: one not deleted nor placed by hand, of a note whose lyrics are
// drawn. A part without one has no syllable for its stems to reach.
bool holdsInkSyllable(const QList<Measure *> &measures, int part)
{
    for (const Measure *measure : measures) {
        const MePart *cell = measure->parts.value(part);
        if (!cell)
            continue;
        for (const Voice *voice : cell->voices) {
            for (const Note *note : voice->notes) {
                if (note->skipLyrics)
                    continue;
                for (const Lyrics *lyric : note->lyrics) {
                    if (!lyric->deleted && !lyric->moved)
                        return true;
                }
            }
        }
    }
    return false;
}

// The shown part whose row follows `part`'s lyric band: the next shown
// part of the stage, or the first one of the next stage.
int followingRow(const QList<Part *> &parts, int part)
{
    for (int i = 1; i <= parts.size(); ++i) {
        const int next = (part + i) % int(parts.size());
        if (parts.at(next)->partOutput)
            return next;
    }
    return part;
}

} // namespace

void Score::measureLyricBands()
{
    lyricBands.clear();
    lyricOffsets.clear();
    lyricBandInputs.clear();
    lyricStaffOffsets.clear();
    lyricLinesAbove.clear();
    lyricAboveOffsets.clear();
    const double s = page->scaleFactor;
    const bool horizontal = page->horizontal;
    QList<GlyphReach> reaches;
    QList<QList<GlyphReach>> staffReaches;
    measureLyricReaches.clear();
    // The rows that verses measured syllable by syllable keep their
    // distance from, by their ink.
    QSet<int> inkRows;
    for (int q = 0; q < parts.size(); ++q) {
        if (parts.at(q)->partOutput && parts.at(q)->lyricsOutput && !bandOfWholePart(q))
            inkRows.insert(followingRow(parts, q));
    }
    for (int p = 0; p < parts.size(); ++p) {
        GlyphReach reach;
        QList<GlyphReach> byStaff;
        QList<GlyphReach> byMeasure;
        // Each kind of mark is measured once, as drawn for the part.
        QHash<QString, OctaveMarkPlace> marks;
        const auto markPlace = [&](const QString &mark) {
            auto known = marks.constFind(mark);
            if (known == marks.cend())
                known = marks.insert(mark, octaveMarkPlace(this, p, mark));
            return known.value();
        };
        if (s > 0.0)
            reach = noteGlyphReach(displayedMeasures, p, horizontal, s, byStaff, markPlace,
                                   byMeasure, inkRows.contains(p));
        QList<MeasureLyricReach> byLine;
        byLine.reserve(byMeasure.size());
        for (const GlyphReach &own : std::as_const(byMeasure))
            byLine.append({own.inkOtherSide, own.any});
        measureLyricReaches.append(byLine);
        if (!reach.any) {
            // A glyph of one note size centred on the note line.
            const double half = 0.5 * parts.at(p)->noteFontSize;
            reach.add(-half, half);
        }
        reaches.append(reach);
        staffReaches.append(byStaff);
    }
    const bool across = horizontal || page->rotateLyrics;
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        const bool shown = part->partOutput && part->lyricsOutput;
        const int lines =
            shown ? drawnLyricLines(displayedMeasures, p, across,
                                    [this, p](const Measure *measure, const Note *note, int voice,
                                              const Lyrics *lyric) {
                                        return verseAbove(p, note->staff, lyric)
                                                   ? -1
                                                   : verseRow(measure, p, note->staff, voice,
                                                              DrawnLyrics::verseNumber(lyric),
                                                              false);
                                    })
                  : 0;
        const int linesAbove =
            shown && verseLinesAboveOf(p) > 0
                ? drawnLyricLines(displayedMeasures, p, across,
                                  [this, p](const Measure *measure, const Note *note, int voice,
                                            const Lyrics *lyric) {
                                      return verseAbove(p, note->staff, lyric)
                                                 ? verseRow(measure, p, note->staff, voice,
                                                            DrawnLyrics::verseNumber(lyric), true)
                                                 : -1;
                                  })
                : 0;
        lyricLinesAbove.append(s > 0.0 ? linesAbove : 0);
        // Over a part's first staff in staff notation, whose notes those are.
        const bool firstStaff = part->notationStyle == NotationStyle::StaffNotation &&
                                !staffReaches.at(p).isEmpty() && staffReaches.at(p).first().any;
        lyricAboveOffsets.append(
            linesAbove > 0
                ? offsetAboveNotes(this, p, firstStaff ? staffReaches.at(p).first() : reaches.at(p),
                                   lyricBaseOffset(p))
                : 0.0);
        lyricOffsets.append(lyricBaseOffset(p));
        if (lines == 0 || s <= 0.0) {
            lyricBands.append(0.0);
            lyricBandInputs.append(LyricBandInput());
            continue;
        }
        // Lyrics begin `lyrics-offset` note sizes from the note line, and
        // never over a note glyph (staff notation writes notes far below
        // its middle line) nor over the dynamics, hairpins and lines that
        // stand on their side of the notes. Where each staff keeps its
        // verses, each clears the notes of its own staff: those of another
        // are measured from another line.
        const double clearance = lyricClearance * part->noteFontSize;
        const QList<GlyphReach> &byStaff = staffReaches.at(p);
        const int last = std::max(part->staffCount, 1) - 1;
        const bool ownStaves = versesUnderOwnStaff.contains(p) && last > 0;
        GlyphReach reach = reaches.at(p);
        if (ownStaves && last < byStaff.size() && byStaff.at(last).any)
            reach = byStaff.at(last);
        if (ownStaves) {
            for (int staff = 0; staff < last && staff < byStaff.size(); ++staff) {
                if (byStaff.at(staff).any)
                    lyricStaffOffsets.insert(
                        (quint32(p) << 8) | quint32(staff),
                        std::max({lyricBaseOffset(p), byStaff.at(staff).lyricSide + clearance,
                                  byStaff.at(staff).markSide - markOverlap * part->noteFontSize}));
            }
            const int between = verseLinesBetweenStaves.value(p);
            if (between > 1) {
                // The verses under a staff reach from its notes' lyric
                // offset; the notes of the staff below reach back towards
                // them, their stems up a stem's length (three and a half
                // spaces) farther, over the pitch of the staves' note lines.
                const double lineHeight = lyricLineHeight(part) / s;
                const double pitch =
                    (partRowExtent(p) - last * verseRoomBetweenStaves(p)) / (last + 1);
                const double half = 0.5 * part->noteFontSize;
                const double stem = 0.875 * part->noteFontSize;
                double need = 0.0;
                for (int staff = 0; staff < last; ++staff) {
                    const double heads = staff + 1 < byStaff.size() && byStaff.at(staff + 1).any
                                             ? -byStaff.at(staff + 1).otherSide
                                             : half;
                    const double back = std::max(half, heads) + stem;
                    need = std::max(need, lyricStaffOffset(p, staff) + between * lineHeight +
                                              clearance + back - pitch);
                }
                verseRoomsBetweenStaves[p] = std::max(0.0, need);
            }
        }
        lyricOffsets.last() = std::max({lyricOffsets.last(), reach.lyricSide + clearance,
                                        reach.markSide - markOverlap * part->noteFontSize,
                                        lyricSideDirectionsReach(p) + clearance});
        const int next = followingRow(parts, p);
        if (bandOfWholePart(p)) {
            // The last line measured from the boxes of the whole part's
            // glyphs, the one farthest from the lyrics.
            const double lineHeight = lyricLineHeight(part) / s;
            lyricBandInputs.append({lines, (2 * lines - 1) * lineHeight - reach.backEdge, next,
                                    reaches.at(next).otherSide});
        } else {
            lyricBandInputs.append(
                {lines, measureSyllableReaches(p), next, reaches.at(next).inkOtherSide});
        }
        const LyricBandInput &input = lyricBandInputs.last();
        lyricBands.append(lyricBandOf(p, input.lines, input.ownReach, input.next, input.nextReach,
                                      lyricStackRoomParts.contains(p)));
    }
}

double Score::lyricStaffOffset(int part, int staff) const
{
    const auto known = lyricStaffOffsets.constFind((quint32(part) << 8) | quint32(staff));
    return known != lyricStaffOffsets.cend() ? known.value() : lyricBaseOffset(part);
}

double Score::lyricAboveOffset(int part) const
{
    return lyricAboveOffsets.value(part, lyricBaseOffset(part));
}

double Score::lyricBandAbove(int part) const
{
    const int lines = lyricLinesAbove.value(part);
    if (lines <= 0)
        return 0.0;
    const Part *settings = parts.at(part);
    const double lineHeight = lyricLineHeight(settings) / page->scaleFactor;
    // Syllables stacked on two lines put the second half a line farther.
    const double stacked = lyricStackRoomParts.contains(part) ? 0.5 * lineHeight : 0.0;
    // Past the row's edge, where the offset from the notes reaches beyond
    // it.
    const double edge = staffMiddleInRow(part, 0, partRowExtent(part)) -
                        settings->partShift * settings->noteFontSize;
    const double beyond =
        std::max(lyricClearance * settings->noteFontSize, lyricAboveOffset(part) - edge);
    return lines * lineHeight + stacked + beyond;
}

double Score::measureSyllableReaches(int part)
{
    const Part *settings = parts.at(part);
    const int last = std::max(settings->staffCount, 1) - 1;
    const bool ownStaves = versesUnderOwnStaff.contains(part) && last > 0;
    const double s = page->scaleFactor;
    const QList<double> asks = syllableReaches(
        displayedMeasures, part, page->horizontal, s, lyricLineHeight(settings) / s,
        page->horizontal || page->rotateLyrics,
        [&](const Measure *measure, const Note *note, int voice, const Lyrics *lyric) {
            // The syllables of the band: under the last staff where each
            // staff keeps its verses.
            if ((ownStaves && note->staff != last) || verseAbove(part, note->staff, lyric))
                return -1;
            return verseRow(measure, part, note->staff, voice, DrawnLyrics::verseNumber(lyric),
                            false);
        });
    double most = -std::numeric_limits<double>::infinity();
    QList<MeasureLyricReach> &byMeasure = measureLyricReaches[part];
    for (int i = 0; i < asks.size() && i < byMeasure.size(); ++i) {
        byMeasure[i].syllables = asks.at(i);
        most = std::max(most, asks.at(i));
    }
    return most;
}

void Score::settleLyricBands()
{
    for (int p = 0; p < lyricBands.size() && p < lyricBandInputs.size(); ++p) {
        const LyricBandInput &input = lyricBandInputs.at(p);
        if (input.lines > 0)
            lyricBands[p] =
                lyricBandOf(p, input.lines, input.ownReach, input.next, input.nextReach,
                            lyricStackRoomParts.contains(p));
    }
}

bool Score::bandOfWholePart(int part) const
{
    // Upright syllables down a column may stand wider than their line, into
    // the blank the glyph farthest from them keeps. A staff's stems and
    // beams, drawn after the bands are measured, reach towards the lyrics
    // where its note heads do not.
    return (!page->horizontal && !page->rotateLyrics) ||
           parts.at(part)->notationStyle == NotationStyle::StaffNotation;
}

QList<std::pair<int, int>> Score::lineSpans() const
{
    QList<std::pair<int, int>> spans;
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        const int stage = displayedMeasures.at(i)->lineIndex;
        if (stage >= spans.size())
            spans.resize(stage + 1, {i, i});
        spans[stage].second = i;
    }
    return spans;
}

double Score::lyricBandOf(int part, int lines, double ownReach, int next, double nextReach,
                          bool stacked, bool nearer) const
{
    const Part *settings = parts.at(part);
    // The lyrics under the last staff and the notes of the next row's first
    // keep their distance from the row's edge, past the room between
    // staves.
    const auto halfRowOf = [this](int p) {
        return 0.5 * (partRowExtent(p) -
                      (std::max(parts.at(p)->staffCount, 1) - 1) * verseRoomBetweenStaves(p));
    };
    const double halfRow = halfRowOf(part);
    // Positive when the note line lies off the row's centre towards the
    // lyrics.
    const double lineShift = -settings->partShift * settings->noteFontSize;
    const double offset = lyricOffsetInRow(part, partRowExtent(part));
    // What reaches past the row's edge, line after line, is the band.
    const double lineHeight = lyricLineHeight(settings) / page->scaleFactor;
    // Syllables stacked on two lines put the second half a line farther.
    const double stack = stacked ? 0.5 * lineHeight : 0.0;
    const double band = std::max(0.0, offset + std::max(0.0, lineShift) - halfRow) +
                        lines * lineHeight + stack;
    if (!nearer)
        return band;
    // A reader takes a lyric for the row it is nearest to: each syllable
    // must stand nearer the ink of its own note than that of the following
    // row. A syllable on lines `first` to `last` starts `first` lines past
    // the offset and ends `last + 1` lines past it: the next row's ink
    // stands past its end by at least its distance from its own note's ink,
    // which ownReach sums up. The second half of stacked syllables stands
    // farther; upright vertical text is narrower than the line pitch and
    // keeps to the far side of it.
    const double inset = std::max(0.0, lineHeight - lyricLineBreadth(settings));
    const Part *nextPart = parts.at(next);
    const double nextGlyph =
        halfRowOf(next) - nextPart->partShift * nextPart->noteFontSize + nextReach;
    return std::max(band,
                    2.0 * offset + lineShift + stack + inset + ownReach - halfRow - nextGlyph);
}

double Score::lyricLineBreadth(const Part *part) const
{
    const auto known = lyricBreadths.constFind(part);
    if (known != lyricBreadths.cend())
        return known.value();
    // Horizontal and rotated text is one line high; upright vertical text
    // is as wide as a full-width character.
    const bool upright = !page->horizontal && !page->rotateLyrics;
    MyTextItem sample(QStringLiteral("\u3042"), upright);
    sample.setFont(lyricFontAt(part, 1.0));
    const QRectF box = sample.boundingRect();
    const double breadth = (upright ? box.width() : box.height()) / page->scaleFactor;
    lyricBreadths.insert(part, breadth);
    return breadth;
}

double Score::lyricLineHeight(const Part *part) const
{
    auto known = lyricHeights.constFind(part);
    if (known == lyricHeights.cend())
        known = lyricHeights.insert(part, QFontMetricsF(lyricFontAt(part, 1.0)).height());
    return known.value();
}

double Score::lyricBaseOffset(int part) const
{
    // Lyrics keep their offset from the outermost note on their side.
    return style->lyricsOffset * parts.at(part)->noteFontSize + noteSpread(part);
}

double Score::lyricLineOffset(int part) const
{
    return part < lyricOffsets.size() ? lyricOffsets.at(part) : lyricBaseOffset(part);
}

double Score::lyricOffsetInRow(int part, double rowExtent) const
{
    const Part *settings = parts.at(part);
    const double offset = lyricLineOffset(part);
    // Past what the stems and beams drew into the line the last time.
    const double ink = lyricInkRoom.value(part);
    if (!settings->boundaryLeftBottom)
        return offset + ink;
    // The boundary line runs along the row's edge on the lyrics' side, and
    // moves with the row when a stage is scaled: the lyrics start past it.
    const double lineShift = -settings->partShift * settings->noteFontSize;
    return std::max(offset, 0.5 * rowExtent - lineShift + lyricClearance * settings->noteFontSize) +
           ink;
}

void Score::measureLyricInk()
{
    lyricInkDepths.clear();
    const double s = page->scaleFactor;
    if (s <= 0.0 || std::none_of(lyricBands.cbegin(), lyricBands.cend(),
                                 [](double band) { return band > 0.0; }))
        return;
    // The lyric line's offset already clears the aligned note glyphs, the
    // only ink of most notations. Staff notation draws stems, flags, beams
    // and ledger lines besides them, and KinkoTrad its rhythm dots. Only a
    // part's own ink reaches its syllables: a part that sings none is not
    // drawn.
    QList<int> lyricParts;
    for (int p = 0; p < parts.size(); ++p) {
        const Part *part = parts.at(p);
        if (part->partOutput && part->lyricsOutput &&
            (part->notationStyle == NotationStyle::StaffNotation ||
             part->notationStyle == NotationStyle::KinkoTrad) &&
            holdsInkSyllable(measures, p))
            lyricParts.append(p);
    }
    if (lyricParts.isEmpty())
        return;

    // What drawing the ink changes of the glyphs the alignment made, put
    // back once it is measured: the drawing proper reads them unplaced.
    struct KeptGlyph
    {
        AlignItem *item;
        double finalX;
        double finalY;
        bool visible;
    };
    QList<KeptGlyph> kept;
    for (const Measure *measure : std::as_const(measures)) {
        for (int p : std::as_const(lyricParts)) {
            if (p >= measure->parts.size())
                continue;
            for (const Voice *voice : std::as_const(measure->parts.at(p)->voices)) {
                for (AlignItem *item : voice->alignItems)
                    kept.append({item, item->finalX, item->finalY,
                                 item->graphicsItem && item->graphicsItem->isVisible()});
            }
        }
    }
    // The glyphs stay out of any scene, and the stems and beams are made
    // into no item; the rhythm dots go to a scene of their own. The score's
    // scene and its grey parentheses are lent to the pass and come back on
    // every way out.
    Scene drawn(page, this);
    drawn.setItemIndexMethod(QGraphicsScene::NoIndex);
    const QScopedValueRollback<Scene *> lentScene(scene, &drawn);
    const QScopedValueRollback<bool> lentGhosts(ghostNotes);
    AllocationFailure::injectAt("lyric ink");

    const bool horizontal = page->horizontal;
    QList<QGraphicsItem *> glyphs;
    QList<NoteInk::Shape> shapes;
    QList<QList<SyllableInk>> syllables(parts.size());
    for (int i = 0; i < measures.size();) {
        const Measure *measure = measures.at(i);
        const int index = i;
        i += measure->multiRestCount >= 2 ? measure->multiRestCount : 1;
        for (int p : std::as_const(lyricParts)) {
            if (p >= measure->parts.size())
                continue;
            const double ref = measure->getPartRefLine(p);
            for (int v = 0; v < MePart::voiceCount; ++v) {
                if (measure->parts.at(p)->voices.at(v)->hasNotes)
                    placeVoiceInk(index, p, v, horizontal ? measure->originX : ref,
                                  horizontal ? ref : measure->originY, glyphs, shapes,
                                  syllables[p]);
            }
        }
    }
    for (int p : std::as_const(lyricParts))
        hideTiedNoteGlyphsOf(p);

    // Ink meets a syllable only within the box that holds every syllable
    // of its part and stage: what lies beyond it is not filed.
    QHash<quint64, QRectF> syllableHulls;
    auto hullKey = [](int part, int stage) { return (quint64(quint32(part)) << 32) | quint32(stage); };
    for (int p : std::as_const(lyricParts)) {
        for (const SyllableInk &syllable : std::as_const(syllables.at(p))) {
            QRectF &hull = syllableHulls[hullKey(p, syllable.stage)];
            hull = hull.united(syllable.box);
        }
    }
    auto nearSyllables = [&](int part, int measure, const QRectF &box) {
        const Measure *at = measures.value(measure);
        const auto hull = syllableHulls.constFind(hullKey(part, at ? at->lineIndex : -1));
        return hull != syllableHulls.cend() && hull->intersects(box);
    };

    QList<DrawnItems::NoteInk> noteInk;
    for (const DrawnItems::NoteInk &dots : DrawnItems(drawn).noteInk) {
        if (nearSyllables(dots.part, dots.measure, dots.item->sceneBoundingRect()))
            noteInk.append(dots);
    }
    QSet<const QGraphicsItem *> listed;
    for (const QGraphicsItem *glyph : std::as_const(glyphs)) {
        if (!glyph->isVisible())
            continue;
        const int type = glyph->data(TagType).toInt();
        if ((type != NoteItem && type != NotePartItem) || listed.contains(glyph))
            continue;
        listed.insert(glyph);
        const ItemTags tags = itemIndices(glyph);
        if (nearSyllables(tags.part, tags.measure, glyph->sceneBoundingRect()))
            noteInk.append({glyph, tags.part, tags.measure});
    }
    shapes.removeIf([&](const NoteInk::Shape &shape) {
        return !nearSyllables(shape.part, shape.measure, shape.box);
    });

    // Towards the lyrics: down in horizontal writing, left in vertical
    // writing.
    const double away = horizontal ? 1.0 : -1.0;
    const NoteInk::Map ink(*this, noteInk, shapes);
    for (int p : std::as_const(lyricParts)) {
        for (const SyllableInk &syllable : std::as_const(syllables.at(p))) {
            const double depth = ink.depth(p, syllable.stage, syllable.box, away) / s;
            if (depth > 0.0)
                lyricInkDepths[p] = std::max(lyricInkDepths.value(p),
                                             depth + lyricClearance * parts.at(p)->noteFontSize);
        }
    }

    for (const KeptGlyph &glyph : std::as_const(kept)) {
        glyph.item->finalX = glyph.finalX;
        glyph.item->finalY = glyph.finalY;
        if (glyph.item->graphicsItem)
            glyph.item->graphicsItem->setVisible(glyph.visible);
    }
    for (Measure *measure : std::as_const(measures)) {
        measure->looseInkBoxes.clear();
        measure->noteLineBoxes.clear();
    }
    // The rhythm dots drawn go with their scene; the notes' stem ends are
    // written again by the drawing.
}

QRectF Score::drawnLyricBox(const Lyrics *lyric, int part) const
{
    // The box the syllable was measured with, where its item stands: its
    // scene box, without shaping the text again.
    return lyric->item->sceneTransform().mapRect(
        lyricSyllableBox(parts.at(part), lyric->text, lyricFit(lyric).scale));
}

QHash<const QGraphicsItem *, QRectF> Score::drawnLyricBoxes() const
{
    QHash<const QGraphicsItem *, QRectF> boxes;
    for (const Measure *measure : std::as_const(measures)) {
        for (int p = 0; p < parts.size() && p < measure->parts.size(); ++p) {
            for (const Voice *voice : measure->parts.at(p)->voices) {
                for (const Note *note : voice->notes) {
                    for (const Lyrics *lyric : note->lyrics) {
                        if (lyric->item && lyric->item->scene())
                            boxes.insert(lyric->item, drawnLyricBox(lyric, p));
                    }
                }
            }
        }
    }
    return boxes;
}

double Score::lyricBand(int part) const
{
    return lyricBands.value(part, 0.0);
}

double Score::rowLyricBand(int part, const StageRow &row) const
{
    if (part >= lyricBandInputs.size() || lyricBandInputs.at(part).lines <= 0 ||
        bandOfWholePart(part))
        return lyricBand(part);
    const LyricBandInput &input = lyricBandInputs.at(part);
    return std::min(lyricBand(part), lyricBandOf(part, input.lines, row.lyricOwnReach, input.next,
                                                 row.lyricNextReach, row.lyricsStack));
}

double Score::rowLyricBlank(int part, const StageRow &row) const
{
    const LyricBandInput &input = lyricBandInputs.at(part);
    return rowLyricBand(part, row) - lyricBandOf(part, input.lines, input.ownReach, input.next,
                                                 input.nextReach, row.lyricsStack, false);
}

bool Score::lyricsStackOn(int first, int last, int part) const
{
    if (!lyricStackRoomParts.contains(part))
        return false;
    // A band of several verse lines keeps the room on every row: the
    // nearness of its later lines to the next row is read from the glyphs'
    // ink, and the half line is the margin that keeps them nearer their own
    // row where a glyph's box reaches well past its ink (note names).
    if (part < lyricBandInputs.size() && lyricBandInputs.at(part).lines > 1)
        return true;
    for (int i = std::max(0, first); i <= last && i < displayedMeasures.size(); ++i) {
        const MePart *cell = displayedMeasures.at(i)->parts.value(part);
        if (!cell)
            continue;
        for (const Voice *voice : cell->voices) {
            for (const Note *note : voice->notes) {
                for (const Lyrics *lyric : note->lyrics) {
                    const LyricFit fit = lyricFit(lyric);
                    if (fit.subLine > 0 && !fit.omitted)
                        return true;
                }
            }
        }
    }
    return false;
}

double Score::stageLyricBand(int stage, int part) const
{
    if (stage < 0 || stage >= stageRows.size() || part >= stageRows.at(stage).size())
        return lyricBand(part);
    return rowLyricBand(part, stageRows.at(stage).at(part));
}

Score::MeasureLyricReach Score::lineLyricReach(int first, int last, int part) const
{
    MeasureLyricReach line;
    const QList<MeasureLyricReach> &reaches = measureLyricReaches.value(part);
    for (int i = first; i <= last && i < reaches.size(); ++i) {
        const MeasureLyricReach &own = reaches.at(i);
        line.syllables = std::max(line.syllables, own.syllables);
        if (!own.any)
            continue;
        line.otherSide = line.any ? std::min(line.otherSide, own.otherSide) : own.otherSide;
        line.any = true;
    }
    return line;
}

void Score::measureRowLyricReach(int first, int last, int part, StageRow &row) const
{
    if (part >= lyricBandInputs.size())
        return;
    const LyricBandInput &input = lyricBandInputs.at(part);
    row.lyricOwnReach = input.ownReach;
    row.lyricNextReach = input.nextReach;
    if (input.lines <= 0)
        return;
    row.lyricOwnReach = lineLyricReach(first, last, part).syllables;
    // The next row of the same line; that of the next line is measured
    // once the lines are known.
    if (input.next > part) {
        const MeasureLyricReach next = lineLyricReach(first, last, input.next);
        if (next.any)
            row.lyricNextReach = next.otherSide;
    }
}

void Score::measureLyricReachIntoNextLines()
{
    const QList<std::pair<int, int>> spans = lineSpans();
    for (int stage = 0; stage + 1 < spans.size() && stage + 1 < stageRows.size(); ++stage) {
        QList<StageRow> &rows = stageRows[stage];
        bool changed = false;
        for (int p = 0; p < rows.size() && p < lyricBandInputs.size(); ++p) {
            const LyricBandInput &input = lyricBandInputs.at(p);
            if (input.lines <= 0 || input.next > p)
                continue;
            const MeasureLyricReach next =
                lineLyricReach(spans.at(stage + 1).first, spans.at(stage + 1).second, input.next);
            if (next.any) {
                rows[p].lyricNextReach = next.otherSide;
                changed = true;
            }
        }
        if (changed && stage < lines.size())
            lines[stage] = stageRowsExtent(rows);
    }
}
