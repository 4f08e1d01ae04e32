// Score's room for direction texts: the bands a row keeps for its
// directions and endings, default-placed texts kept inside their part's
// row, and room along the line for texts at successive beats.
#include "drawing/bracketline.h"
#include "drawing/linetags.h"
#include "drawing/mypath.h"
#include "drawing/mytextitem.h"
#include "drawing/octshift.h"
#include "drawing/tuplet.h"
#include "drawing/wedge.h"
#include "glyphs/staff_glyph_support.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/columnink.h"
#include "layout/directionreach.h"
#include "layout/drawnitems.h"
#include "layout/hairpinends.h"
#include "layout/notelines.h"
#include "layout/octavemarkplace.h"
#include "layout/openingspan.h"
#include "layout/slurarcs.h"
#include "layout/textstack.h"
#include "layout/wordsblock.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "model/voiceslots.h"
#include "view/scene.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace {

using namespace DirectionKind;
using namespace DirectionReach;

// How many tuplets `note` starts and how many it stops: a chord's first
// note carries its tuplets' starts and stops.
std::pair<int, int> tupletStartsAndStops(const Note *note)
{
    int starts = 0;
    int stops = 0;
    for (int level = 0; level < Note::tupletCount && !note->chord; ++level) {
        starts += note->tupletState[size_t(level)] == 1;
        stops += note->tupletState[size_t(level)] == 2;
    }
    return {starts, stops};
}

// How far past the note line, mm, the number `count` of a traditional
// tuplet nesting no other (`notes` of voice `v`, its bracket from `start`
// to `stop` mm across from the note line) reaches where the marks of the
// `held` notes, those a text stands over, lift it farther than the notes
// alone do: the number set on its bracket as the drawing sets it and moved
// out by the drawing's own rule clear of the notes and their marks, which
// stand at their least places, a mark past its note's ink with its own
// height. 0 where nothing lifts it so.
double liftedTupletNumber(const Score *score, const Measure *measure, int part, int v,
                          const QList<const Note *> &notes, const QSet<const Note *> &held,
                          int count, double start, double stop)
{
    const bool horizontal = score->page->horizontal;
    const double k = score->page->scaleFactor;
    const double size = score->parts.at(part)->noteFontSize;
    const Voice *voice = measure->parts.at(part)->voices.at(v);
    // Outward from the note line: up (negative y) or right (positive x).
    const double out = horizontal ? -1.0 : 1.0;
    // Scene units: along from the measure's start, across from the note
    // line, outward `from` to `to` mm.
    const auto box = [&](double begin, double end, double from, double to) {
        const double a = out * from * k;
        const double b = out * to * k;
        const QRectF along(QPointF(begin * k, std::min(a, b)), QPointF(end * k, std::max(a, b)));
        return horizontal ? along
                          : QRectF(along.top(), along.left(), along.height(), along.width());
    };
    QList<QRectF> glyphs;
    QList<QRectF> marks;
    QHash<QString, OctaveMarkPlace> octave;
    std::optional<double> first;
    double last = 0.0;
    for (const Note *note : notes) {
        const auto place = leastGlyphPlace(measure, voice, note);
        if (!place)
            return 0.0;
        const double begin = place->start;
        const double end = begin + place->advance;
        if (!first)
            first = begin;
        last = end;
        if (!inkedOn(note, -1))
            continue;
        const double ink = noteInkBeyond(score, voice, note, size, true);
        glyphs.append(box(begin, end, 0.0, ink));
        if (!held.contains(note))
            continue;
        for (const Notation *notation : note->notations) {
            if (isMarkAtNote(notation->kind))
                marks.append(box(begin, end, ink, ink + noteMarkRise * size));
        }
        if (const double mark = octaveMarkBeyond(score, part, voice, note, octave); mark > 0.0)
            marks.append(box(begin, end, 0.0, mark));
    }
    if (marks.isEmpty() || !first)
        return 0.0;
    QRectF all;
    for (const QRectF &each : std::as_const(glyphs) + marks)
        all |= each;
    const auto point = [horizontal](double along, double across) {
        return horizontal ? QPointF(along, across) : QPointF(across, along);
    };
    const std::unique_ptr<GlyphItem> number(
        Tuplet::numberOnBracket(score, part, count, point(*first, start), point(last, stop), 0));
    const double air = Tuplet::numberAir * size * k;
    const double byNotes = Tuplet::shiftClearOfInk(number.get(), glyphs, all, horizontal, air);
    const double byMarks =
        Tuplet::shiftClearOfInk(number.get(), glyphs + marks, all, horizontal, air);
    if (std::abs(byMarks) <= std::abs(byNotes))
        return 0.0;
    const QRectF ink = number->mapRectToScene(number->inkRect());
    return horizontal ? -(ink.top() + byMarks) / k : (ink.right() + byMarks) / k;
}

// mm along the line from its first measure's start: where a text standing
// a word space after the line's number `number` begins, as the settling
// spaces them.
double besideNumber(const Score::LineStartNumber &number)
{
    return number.reach + textSpace + touchMm;
}

// mm along the line from its first measure's start: where a rehearsal mark
// at the line's first beat begins, a word space after its number and
// after the number of an ending opening there, as the settling spaces
// them.
double besideOpeningNumbers(const Score *score, int first,
                            const Score::LineStartNumber &number)
{
    const double ending = score->endingReach.value(first).labelEnd;
    return std::max(besideNumber(number), ending > 0.0 ? ending + textSpace + touchMm : 0.0);
}

// mm past the note line of part `part`'s staff `staff`: how far the notes
// of displayed measure `i` that begin in its first `past` mm in the line's
// fit `fit` reach over it, with their marks and the slurs they leave or
// reach. A note that only grazes the end of that stretch does not count.
double inkOverNotesBefore(const Score *score, const LineFit &fit, int i, int part, int staff,
                          double past)
{
    const double size = score->parts.at(part)->noteFontSize;
    double reach = 0.0;
    for (const Voice *voice : score->displayedMeasures.at(i)->parts.at(part)->voices) {
        for (const Note *note : voice->notes) {
            const auto along = fit.noteAlong(i, part, voice, note);
            if (!inkedOn(note, staff) || !along || along->first - fit.in(i).start >= past - touchMm)
                continue;
            const double ink = noteInkBeyond(score, voice, note, size, true);
            reach = std::max(reach, ink);
            for (const Notation *notation : note->notations) {
                if (isMarkAtNote(notation->kind))
                    reach = std::max(reach, ink + noteMarkRise * size);
            }
            if (std::any_of(note->slurs.cbegin(), note->slurs.cend(),
                            [](int slur) { return slur != 0; }))
                reach = std::max(reach, ink + slurRise * size);
        }
    }
    return reach;
}

// The item of `note` that its duration lines start from: its glyph.
int glyphItemOf(const Note *note)
{
    return note->noteAlignItem >= 0 ? note->noteAlignItem : note->firstAlignItem;
}

// mm along displayed measure `i` of the line `fit`: where the items of
// `note` of `voice` in part `part` end, its glyph and what follows it.
double endAlong(const LineFit &fit, int i, int part, const Voice *voice, const Note *note)
{
    const int glyph = glyphItemOf(note);
    double end = -std::numeric_limits<double>::infinity();
    for (int n = glyph; n == glyph || n < note->alignItemEnd; ++n) {
        if (const AlignItem *item = voice->alignItems.value(n))
            end = std::max(end, fit.itemAt(i, part, item) + item->width);
    }
    return end;
}

// mm out from the note line of `part` on one side: how far the note glyphs
// of displayed measure `i` of the line `fit` reach that a text from `from`
// to `to` mm along the measure meets, its edge toward the notes `near` mm
// out; 0 for none. `end` takes where the last of them ends along the
// measure.
double glyphsMetAlong(const Score *score, const LineFit &fit, int i, int part, bool above,
                      double near, double from, double to, double &end)
{
    const Measure *measure = fit.in(i).measure;
    const MePart *cell = measure->parts.value(part);
    const double s = score->page->scaleFactor;
    const bool horizontal = score->page->horizontal;
    const double out = above == horizontal ? -1.0 : 1.0;
    double reach = 0.0;
    if (!cell || !measure->aligner)
        return reach;
    for (const Voice *voice : cell->voices) {
        for (const AlignItem *item : voice->alignItems) {
            const QGraphicsItem *glyph = item->graphicsItem;
            if (!glyph)
                continue;
            const int type = glyph->data(TagType).toInt();
            if (type != NoteItem && type != NotePartItem)
                continue;
            // A part of a note's glyphs (a dot, a bar) is kept at a text's
            // air and touch, as the settling keeps it.
            const double grow = type == NotePartItem ? touchMm + directionGap : 0.0;
            const QRectF box = glyph->transform().mapRect(glyph->boundingRect());
            const double edge = horizontal ? (out < 0 ? box.top() : box.bottom())
                                           : (out > 0 ? box.right() : box.left());
            const double ink =
                out * ((horizontal ? item->refOffsetY : item->refOffsetX) + edge / s) + grow;
            // The drawing rounds: a glyph that grazes it by the touch may
            // stand in its way.
            if (ink - near <= touchMm - edgeTolerance)
                continue;
            const double start = fit.itemAt(i, part, item) - grow;
            const double stop = start + item->width + 2.0 * grow;
            if (std::min(to, stop) - std::max(from, start) <= touchMm)
                continue;
            reach = std::max(reach, ink);
            end = std::max(end, stop);
        }
    }
    return reach;
}

// mm out from the note line of `part` on one side: how far the lines
// drawn with its notes reach under a text from `from` to `to` mm along
// displayed measure `i` of the line `fit`, as the text meets them once
// they are drawn. A note's line runs from its glyph on to the next note
// of its voice, or over its own items to its end; a text running on past
// its bar line meets the next measure's lines too.
double linesMetAlong(const Score *score, const LineFit &fit, int i, int part, bool above,
                     double from, double to)
{
    double reach = 0.0;
    for (int k = i; fit.holds(k) && to > 0.0; ++k) {
        const Measure *measure = fit.in(k).measure;
        const MePart *cell = measure->parts.value(part);
        const double length = fit.in(k).length;
        if (cell && measure->aligner && from < length) {
            QList<const Note *> met;
            const auto meets = [&](const Note *note, double start, double end) {
                if (note && std::min(to, end) - std::max(from, start) > touchMm)
                    met.append(note);
            };
            for (const Voice *voice : cell->voices) {
                const Note *before = nullptr;
                double start = 0.0;
                for (const Note *note : voice->notes) {
                    const AlignItem *item = voice->alignItems.value(glyphItemOf(note));
                    if (!item || note->chord)
                        continue;
                    const double at = fit.itemAt(k, part, item);
                    meets(before, start, at);
                    before = note;
                    start = at;
                }
                if (before)
                    meets(before, start, endAlong(fit, k, part, voice, before));
            }
            if (!met.isEmpty())
                reach =
                    std::max(reach, NoteLines::reachBeyond(score, measure, part, above,
                                                           [&met](const Voice *, const Note *note) {
                                                               return met.contains(note);
                                                           }));
        }
        from -= length;
        to -= length;
    }
    return reach;
}

// mm out from the note line of `part` on the side of a default-placed
// dynamic across a page: how far the lines drawn with the notes reach that
// it stands on where the settling sets it, its glyph's box `box` about its
// offset point, `origin` mm out; those of the whole measure, reaching
// `all` mm, where the fit can't tell. At its beat it meets its note's
// lines and those of the notes whose lines run on under it. Where note
// glyphs stand in its box's way there, it moves along past them within its
// measure; landing on lines there by its letters `letters`, or finding no
// room along, it is lowered past the glyphs at its beat instead.
double linesUnderDynamic(const Score *score, const LineFit &fit, int i, int part,
                         const Voice *voice, const Direction *direction, const QRectF &box,
                         const QRectF &letters, double origin, double all)
{
    const double s = score->page->scaleFactor;
    const bool above = direction->y < 0.0;
    const double near = origin + (above ? -letters.bottom() : letters.top()) / s;
    const double boxNear = origin + (above ? -box.bottom() : box.top()) / s;
    // Clear of every line of its measure, it stands on none wherever it
    // moves.
    if (near >= all + directionGap)
        return all;
    const Note *note = voice->notes.value(direction->noteIndex);
    const AlignItem *item = note ? voice->alignItems.value(note->firstAlignItem) : nullptr;
    if (!item || !fit.holds(i))
        return all;
    const double at = fit.itemAt(i, part, item) + score->pastOctaveMark(part, voice, direction) +
                      direction->x * score->parts.at(part)->noteFontSize;
    double from = at + box.left() / s;
    double to = at + box.right() / s;
    const double lines = linesMetAlong(score, fit, i, part, above, from, to);
    double end = -std::numeric_limits<double>::infinity();
    const double glyphs = glyphsMetAlong(score, fit, i, part, above, boxNear, from, to, end);
    if (glyphs <= 0.0)
        return lines;
    for (int step = 0; step < settleSteps; ++step) {
        const double by = end + directionGap - from;
        from += by;
        to += by;
        if (to > fit.in(i).length)
            break;
        end = -std::numeric_limits<double>::infinity();
        if (glyphsMetAlong(score, fit, i, part, above, boxNear, from, to, end) > 0.0)
            continue;
        if (linesMetAlong(score, fit, i, part, above, from, to) + directionGap <= near)
            return lines;
        break;
    }
    // Lowered by its box past them, its letters stand that much farther.
    return std::max(lines, glyphs + near - boxNear);
}

} // namespace

double Score::lineAcross(int part, const Direction *start, int first, int last,
                         const Direction *stop) const
{
    const bool above = lineAbove(start);
    const int staff = inkStaff(this, part, start);
    double ink = 0.0;
    for (int i = std::max(0, first); i <= last && i < measures.size(); ++i)
        ink = std::max(ink, inkWithStringsBeyond(this, measures.at(i), part, staff, above));
    return lineDistance(this, part, start, stop, ink + rhythmDotReach(this, part, above));
}

double Score::lyricNearness(int part, double below) const
{
    return lyricBand(part) > 0.0 ? below : 0.0;
}

void Score::collectLineRuns()
{
    lineRuns.clear();
    for (int p = 0; p < parts.size(); ++p) {
        QList<LineRun> runs;
        // The open line of each family and number, where it started and
        // at what time of that measure.
        std::map<std::pair<int, int>, std::tuple<Direction *, int, int>> open;
        auto follow = [&](Direction *direction, int i, int time) {
            const int family = lineFamily(direction->kind);
            if (family < 0)
                return;
            const std::pair<int, int> slot{family, direction->number};
            if (!isLineStop(direction->kind)) {
                // A hairpin's or bracket line's side is that of its default
                // offset.
                if (family != 0)
                    setDefaultItemOffset(direction);
                open[slot] = {direction, i, time};
                return;
            }
            const auto started = open.find(slot);
            if (started == open.end())
                return;
            const auto [start, from, fromTime] = started->second;
            runs.append({start, direction, from, i, fromTime, time});
            open.erase(started);
        };
        for (int i = 0; i < displayedMeasures.size(); ++i) {
            const MePart *cell = displayedMeasures.at(i)->parts.value(p);
            if (!cell)
                continue;
            for (const Voice *voice : cell->voices) {
                for (Direction *direction : voice->shownDirections())
                    follow(direction, i, directionTime(voice, direction));
            }
        }
        // An octave-shift line that never stops runs to the end; the others
        // draw nothing.
        for (const auto &[slot, started] : open) {
            const auto [start, from, fromTime] = started;
            if (slot.first == 0)
                runs.append({start, nullptr, from, int(displayedMeasures.size()) - 1, fromTime});
        }
        runs.erase(std::remove_if(runs.begin(), runs.end(),
                                  [](const LineRun &run) {
                                      return run.start->moved || run.start->visibility == 2;
                                  }),
                   runs.end());
        lineRuns.append(runs);
    }
}

void Score::collectEndingReach()
{
    endingReach.fill({}, displayedMeasures.size());
    // As the measure phase draws them: a stop or discontinue closes the
    // ending last opened, which stays open for the next.
    const auto cover = [this](int from, int to, bool closingHook) {
        const Measure *first = displayedMeasures.at(from);
        // An ending the user or the file placed stands where it was put,
        // as a moved text does: its stage makes no room for it.
        if (!first->endingAtReaderOffset())
            return;
        const double inset = endingInset(first);
        // The line over every measure, the number and the opening hook
        // over the first one's start, the closing hook over the last one's
        // end.
        for (int i = from; i <= to; ++i) {
            EndingReach &reach = endingReach[i];
            reach.line = std::max(reach.line, inset + endingDepth(false));
            if (i == from) {
                const EndingLabelReach label = endingLabelReach(first);
                reach.label = std::max(reach.label, inset + label.ink);
                reach.letters = std::max(reach.letters, inset + label.letters);
                reach.openingHook = std::max(reach.openingHook, inset + endingDepth(true));
                reach.start = std::max({reach.start, reach.label, reach.openingHook});
                reach.labelEnd = std::max(reach.labelEnd, label.end);
            }
            if (i == to && closingHook)
                reach.end = std::max(reach.end, inset + endingDepth(true));
        }
    };
    int open = -1;
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        const int type = displayedMeasures.at(i)->shownEndingType;
        if (type == 1)
            open = i;
        else if ((type == 2 || type == 3) && open >= 0)
            cover(open, i, type == 2);
        else if (type == 4 || type == 5)
            cover(i, i, type == 4);
    }
}

double Score::endingBandOf(int first, int last, bool fitted) const
{
    if (parts.isEmpty() || page->scaleFactor <= 0.0)
        return 0.0;
    const bool staffNotation = parts.at(0)->notationStyle == NotationStyle::StaffNotation;
    const int staff = staffNotation ? 0 : -1;
    const double room = roomBeside(this, 0, 0, true, partRowExtent(0));
    const double dots = rhythmDotReach(this, 0, true);
    // Once the line is fitted, its slurs' arcs count where they stand. Down
    // a column the traditional notations set them left of the names, away
    // from the endings on the right.
    const bool slursUnder = fitted && (staffNotation || page->horizontal);
    std::optional<SlurArcs> arcs;
    const auto lineArcs = [&]() -> const SlurArcs & {
        if (!arcs)
            arcs = SlurArcs::ofFittedLine(this, 0, staff, first, last);
        return *arcs;
    };
    double band = 0.0;
    for (int i = std::max(0, first); i <= last && i < endingReach.size(); ++i) {
        const EndingReach &reach = endingReach.at(i);
        if (reach.line <= 0.0)
            continue;
        const Measure *measure = displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(0);
        double need = reach.line;
        if (cell && measure->multiRestCount < 2) {
            // The line passes over the notes' ink. The number and the hooks
            // reach deeper, over the notes at the measure's start and end
            // only: there the end of a slur or a mark at a note counts too.
            // Between them a slur's arc and the marks stay under the line.
            need += inkBeyond(this, measure, 0, staff, true) + dots;
            int span = 0;
            int lastStart = 0;
            for (const Voice *voice : cell->voices) {
                for (const Note *note : voice->notes) {
                    span = std::max(span, note->startTime + note->duration);
                    lastStart = std::max(lastStart, note->startTime);
                }
            }
            // A note counts where its glyph may stand beside the number or
            // the hook in the narrowest fit its measure allows. Where that
            // can't be told, the notes of the measure's first and last
            // quarter count; so too at a line's start in horizontal writing,
            // where a measure number may move the ending's number on.
            const bool numberMayMove = page->horizontal && i == first;
            const auto underNumber = [&](const Voice *voice, const Note *note) {
                const auto place = leastGlyphPlace(measure, voice, note);
                if (!place || numberMayMove)
                    return note->startTime <= span / 4;
                return place->start < reach.labelEnd + besideEndingAir;
            };
            const auto underClosingHook = [&](const Voice *voice, const Note *note) {
                const auto place = leastGlyphPlace(measure, voice, note);
                if (!place)
                    return note->startTime >= std::min(lastStart, span * 3 / 4);
                return place->toEnd < place->advance + endingEndInset + besideEndingAir;
            };
            // An octave mark stands beside its note's name, as far out as
            // the rhythm dots or farther, and so do the duration lines drawn
            // beside the names (over them in Seiha koto): both are measured
            // from the note line. A line runs on from its note's glyph, so
            // it stands under the number or the hook where its note does.
            const auto past = [&](const auto &under) {
                const InkUnder ink = inkWithMarksUnder(this, cell, staff, under);
                return std::max({ink.ink + dots, ink.octaveMarks,
                                 NoteLines::reachBeyond(this, measure, 0, true, under)});
            };
            if (reach.start > 0.0)
                need = std::max(need, reach.start + past(underNumber));
            if (reach.end > 0.0)
                need = std::max(need, reach.end + past(underClosingHook));
            if (slursUnder)
                need = std::max(need, endingOverArcs(lineArcs(), i, reach, numberMayMove));
            // The fit may set more notes under the number than their least
            // places foretold, or a tuplet's bracket moved out over them.
            if (fitted && reach.label > 0.0 && page->horizontal && !staffNotation)
                need = std::max(need, fittedEndingNumberOverInk(i, reach, numberMayMove));
        } else {
            need = std::max({need, reach.start, reach.end});
        }
        band = std::max(band, need + touchMm + directionGap - room);
    }
    return band;
}

double Score::endingOverArcs(const SlurArcs &arcs, int i, const EndingReach &reach,
                             bool numberMayMove) const
{
    const double offset = arcs.offsetOf(i);
    if (offset < 0.0)
        return 0.0;
    const Measure *measure = displayedMeasures.at(i);
    const double length = page->horizontal ? measure->width : measure->height;
    // A slur's arc that runs on across a bar line, or leaves a note there,
    // rises under the number or a hook: they stand over it. Between them
    // the line stands over the notes' ink, which keeps an arc under it.
    double need = 0.0;
    if (reach.start > 0.0) {
        const auto [from, to] = fittedEndingNumberSpan(i, reach, numberMayMove);
        need = std::max({need, reach.label + arcs.over(offset + from, offset + to, false),
                         reach.openingHook + arcs.over(offset + from - touchMm,
                                                       offset + from + touchMm, false)});
    }
    if (reach.end > 0.0) {
        const double hook = offset + length - endingEndInset;
        need = std::max(need, reach.end + arcs.over(hook - touchMm, hook, false));
    }
    return need;
}

std::pair<double, double> Score::fittedEndingNumberSpan(int i, const EndingReach &reach,
                                                        bool numberMayMove) const
{
    // The number begins past a line's measure number, and moves on past
    // the signs at its measure's head.
    const Measure *measure = displayedMeasures.at(i);
    const double start =
        maxNoteSize * (page->horizontal ? measure->endingOffsetX : measure->endingOffsetY);
    const std::optional<LineStartNumber> number = numberMayMove ? lineStartNumber(i) : std::nullopt;
    const double from = std::max(start, number ? number->reach : 0.0);
    const double head = measure->aligner ? measure->aligner->headWidth() : 0.0;
    return {from, std::max(from, head) + reach.labelEnd - start};
}

double Score::fittedEndingNumberOverInk(int i, const EndingReach &reach, bool numberMayMove) const
{
    const Measure *measure = displayedMeasures.at(i);
    const MePart *cell = measure->parts.value(0);
    if (!cell || measure->multiRestCount >= 2)
        return 0.0;
    const double size = parts.at(0)->noteFontSize;
    const double k = page->scaleFactor;
    const double leadIn = fittedLeadIn(this, measure, 0);
    const auto [from, to] = fittedEndingNumberSpan(i, reach, numberMayMove);
    // Only ink reaching under the number's box, a text's air beside it,
    // counts: a glyph where the fit set it, a mark where it stands over its
    // glyph. The slurs' arcs count where they stand (endingOverArcs).
    const auto under = [&](double begin, double end) {
        return begin < to + touchMm && end > from - touchMm;
    };
    double reachOf = 0.0;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, -1))
                continue;
            const auto place = fittedGlyphPlace(this, measure, 0, voice, note);
            if (!place)
                continue;
            const double ink = noteInkBeyond(this, voice, note, size, true);
            if (under(place->start, place->start + place->advance))
                reachOf = std::max(reachOf, ink);
            const AlignItem *first = voice->alignItems.value(note->firstAlignItem);
            const QGraphicsItem *glyph = first ? first->graphicsItem : nullptr;
            if (!glyph)
                continue;
            // A mark stands over its name's cell, past the name's ink.
            const double along = fittedAlong(first, leadIn);
            const double base = std::max(ink, markBaseBeyond(this, voice, note));
            for (const Notation *notation : note->notations) {
                if (!isMarkAtNote(notation->kind) || notation->moved)
                    continue;
                const auto span = markSpanAlong(0, note, notation, glyph, size);
                if (span && under(along + span->first / k, along + span->second / k))
                    reachOf = std::max(reachOf, base + markRiseOf(notation->kind) * size);
            }
        }
    }
    // A tuplet's number and bracket stand where the drawing moves them out
    // over the notes and their marks. They are glyphs, drawn in boxes of
    // their own: the box of the number's letters, the descent under its
    // digits, meets theirs at most, where the ink keeps the band's air.
    const double tuplets = fittedTupletsUnder(measure, 0, from, to);
    const double letters = reach.letters - touchMm - directionGap;
    return std::max(reach.label + reachOf,
                    tuplets > 0.0 ? std::max(reach.label, letters) + tuplets : 0.0);
}

double Score::lineStartNumberBand(int first, double lines, bool fitted) const
{
    const std::optional<LineStartNumber> number = lineStartNumber(first);
    if (!number || number->depth <= 0.0)
        return 0.0;
    return numberNeed(first, *number, lines, fitted);
}

double Score::numberNeed(int first, const LineStartNumber &number, double lines, bool fitted,
                         std::optional<double> arcs, bool wholeGlyphs) const
{
    const Part *settings = parts.at(0);
    const bool staffNotation = settings->notationStyle == NotationStyle::StaffNotation;
    const int staff = staffNotation ? 0 : -1;
    const Measure *measure = displayedMeasures.at(first);
    const MePart *cell = measure->parts.value(0);
    // In staff notation it stands over the staff's top line and the clef's
    // top.
    double under = std::max(lines, staffNotation ? 0.5 * settings->noteFontSize : 0.0);
    if (staffNotation)
        under = std::max(under, lineStartClefReach(measure));
    // A time signature at the head, its upper figure over the note line,
    // which the number stands over before the head's end.
    if (measure->timeGiven && page->measureDisplayTimeSignature && measure->aligner &&
        number.along < measure->aligner->headWidth())
        under = std::max(under, 0.5 * settings->noteFontSize);
    if (cell && measure->multiRestCount < 2) {
        // A note counts where its glyph may start under the number, or a
        // word space after it, in the narrowest fit its measure allows;
        // where that can't be told, a note at the measure's start. Once
        // the line is fitted, where its glyph starts under the figures.
        bool notesUnder = false;
        const double underTo = fitted ? number.inkEnd - touchMm : number.reach + besideEndingAir;
        // Under a text beside the number, once the line is fitted (`arcs`
        // given), a note counts where its glyph's middle stands under the
        // text: so do the marks at it.
        const auto standsUnder = [&](const LeastPlace &place) {
            const double middle = place.start + 0.5 * place.advance;
            if (wholeGlyphs)
                return place.start < underTo && place.start + place.advance > number.along;
            return arcs ? middle > number.along && middle < underTo : place.start < underTo;
        };
        const auto underNumber = [&](const Voice *voice, const Note *note) {
            const auto place = fitted ? fittedGlyphPlace(this, measure, 0, voice, note)
                                      : leastGlyphPlace(measure, voice, note);
            const bool beneath = place ? standsUnder(*place) : note->startTime == 0;
            notesUnder = notesUnder || beneath;
            return beneath;
        };
        // With the end of a slur, a mark and a tuplet's bracket at it, its
        // octave mark and the lines drawn beside the names.
        // Once the line is fitted, the traditional tuplets' brackets and
        // numbers stand where their drawing sets them (below).
        const bool tupletsFitted = fitted && !staffNotation && (!arcs || wholeGlyphs);
        // Where the slurs' arcs are given, they count where they stand, not
        // as a rise at the notes they leave or reach.
        const InkUnder ink =
            inkWithMarksUnder(this, cell, staff, underNumber, !tupletsFitted, !arcs);
        // A slur leaving a note under it rises toward its arc there, and so
        // does one running on into the line, which starts under it; on a
        // staff that piece starts past the clef, key and time opening the
        // line, beyond a number that ends over them.
        const bool runningOnUnder = !staffNotation || !measure->aligner ||
                                    number.reach > measure->aligner->headWidth();
        under =
            std::max({under, ink.ink, ink.octaveMarks,
                      arcs ? *arcs : slursLeaving(this, cell, staff, underNumber, runningOnUnder),
                      NoteLines::reachBeyond(this, measure, 0, true, underNumber)});
        // Their rhythm dots stand in one row over the measure, past the
        // names that reach farthest.
        if (notesUnder)
            under = std::max(under, rhythmDotsBeyond(this, measure, 0, true));
        if (tupletsFitted)
            under = std::max(under, fittedTupletsUnder(measure, 0, number.along, number.inkEnd));
    }
    return number.depth + under - roomBeside(this, 0, 0, true, partRowExtent(0));
}

double Score::fittedOpeningMarkBand(int first, int last, double lines) const
{
    const Direction *mark = openingMark(first);
    const std::optional<LineStartNumber> number = mark ? openingNumber(first) : std::nullopt;
    if (!number)
        return 0.0;
    // A word space after the number, over what the fit set there, as
    // openingMarkUnder foresaw it before the fit.
    LineStartNumber place;
    place.along = besideOpeningNumbers(this, first, *number);
    place.inkEnd = place.along + rehearsalMarkLength(mark) + touchMm;
    place.reach = place.inkEnd;
    place.depth = touchMm + directionGap + rehearsalMarkDepth(mark, parts.at(0)->noteFontSize) +
                  endingLineClearance(first);
    // The slurs as the fit spread them, each as high as its arc under the
    // mark: past the number a slur may have ended or not yet risen.
    const double arcs =
        SlurArcs::ofFittedLine(this, 0, -1, first, last).over(place.along, place.inkEnd - touchMm);
    return numberNeed(first, place, lines, true, arcs);
}

std::optional<double> Score::fittedOpeningWordsBand(int first, int last, double lines,
                                                    const DirectionBands &bands) const
{
    const std::optional<LineStartNumber> number = openingNumber(first);
    if (!number || bands.wordsEnd <= 0.0 ||
        bands.wordsEnd > displayedMeasures.at(first)->width - touchMm)
        return std::nullopt;
    LineStartNumber place;
    place.along = bands.wordsAlong;
    place.inkEnd = bands.wordsEnd;
    place.reach = place.inkEnd;
    place.depth = bands.wordsDepth;
    const double arcs =
        SlurArcs::ofFittedLine(this, 0, -1, first, last).over(place.along, place.inkEnd - touchMm);
    return numberNeed(first, place, lines, true, arcs, true);
}

double Score::fittedTupletsUnder(const Measure *measure, int part, double from, double to) const
{
    const MePart *cell = measure->parts.value(part);
    if (!cell || !page->horizontal)
        return 0.0;
    const double k = page->scaleFactor;
    const double size = parts.at(part)->noteFontSize;
    const double leadIn = fittedLeadIn(this, measure, part);
    // Scene units, the note line at 0, up negative: along from `begin` to
    // `end`, outward `low` to `high` mm.
    const auto box = [k](double begin, double end, double low, double high) {
        return QRectF(QPointF(begin, -high * k), QPointF(end, -low * k));
    };
    // Ink beside the figures leaves them clear.
    const auto along = [from, to, k](double begin, double end) {
        return begin < (to - touchMm) * k && end > (from + touchMm) * k;
    };
    double reach = 0.0;
    for (int v = 0; v < cell->voices.size(); ++v) {
        const Voice *voice = cell->voices.at(v);
        const auto itemOf = [voice](int index) { return voice->alignItems.value(index); };
        int depth = 0;
        bool nests = false;
        bool above = false;
        int count = 0;
        double opening = 0.0;
        double start = 0.0;
        // The ink its number moves out past, as the drawing gathers it: the
        // whole box of each glyph of its notes, and their marks.
        QList<QRectF> ink;
        QHash<QString, OctaveMarkPlace> octave;
        for (const Note *note : voice->notes) {
            const auto [starts, stops] = tupletStartsAndStops(note);
            const AlignItem *main = itemOf(note->noteAlignItem);
            if (!main)
                main = itemOf(note->firstAlignItem);
            if (starts > 0 && depth == 0) {
                nests = starts > 1;
                above = tupletAboveNotes(this, part, note);
                count = note->tupletActual[0] >= 1 ? note->tupletActual[0] : note->actualNotes;
                opening = tupletAcross(measure, part, v, note);
                start = main ? fittedAlong(main, leadIn) : 0.0;
                ink.clear();
            }
            nests = nests || (depth > 0 && starts > 0);
            depth += starts;
            if (depth > 0 && inkedOn(note, -1)) {
                const double noteInk = noteInkBeyond(this, voice, note, size, true);
                for (int i = std::max(0, note->alignItemBegin); i <= note->alignItemEnd; ++i) {
                    const AlignItem *item = itemOf(i);
                    const QGraphicsItem *glyph = item ? item->graphicsItem : nullptr;
                    if (!glyph)
                        continue;
                    const QRectF drawn = glyph->transform().mapRect(glyph->boundingRect());
                    const double x = fittedAlong(item, leadIn) * k;
                    ink.append(box(x + drawn.left(), x + drawn.right(), 0.0, noteInk));
                }
                // The marks and the octave mark stand by the note's glyph.
                const AlignItem *first = itemOf(note->firstAlignItem);
                const QGraphicsItem *glyph = first ? first->graphicsItem : nullptr;
                const double x = glyph ? fittedAlong(first, leadIn) * k : 0.0;
                // A mark stands over its name's cell, past the name's ink.
                const double base = std::max(noteInk, markBaseBeyond(this, voice, note));
                for (const Notation *notation : note->notations) {
                    if (!isMarkAtNote(notation->kind) || notation->moved)
                        continue;
                    if (const auto span = markSpanAlong(part, note, notation, glyph, size))
                        ink.append(box(x + span->first, x + span->second, base,
                                       base + markRiseOf(notation->kind) * size));
                }
                if (const double mark = octaveMarkBeyond(this, part, voice, note, octave);
                    mark > 0.0 && glyph) {
                    const QRectF drawn = glyph->transform().mapRect(glyph->boundingRect());
                    ink.append(box(x + drawn.left(), x + drawn.right(), 0.0, mark));
                }
            }
            depth -= stops;
            if (stops <= 0 || depth > 0)
                continue;
            depth = 0;
            if (!above || !main)
                continue;
            const double end = fittedAlong(main, leadIn) + main->length;
            const double closing = tupletAcross(measure, part, v, note);
            QRectF notes;
            for (const QRectF &each : std::as_const(ink))
                notes |= each;
            const std::unique_ptr<GlyphItem> number(Tuplet::numberOnBracket(
                this, part, count, QPointF(start, opening), QPointF(end, closing), 0));
            // Only a tuplet of its own moves off its notes' ink.
            const double shift =
                nests ? 0.0
                      : Tuplet::shiftClearOfInk(number.get(), ink, notes, true,
                                                Tuplet::numberAir * size * k);
            const QRectF figures = number->mapRectToScene(number->inkRect()).translated(0.0, shift);
            if (along(figures.left(), figures.right()))
                reach = std::max(reach, -figures.top() / k);
            // Its bracket moves out with it, over all its notes, and its
            // edge stands where the drawing sets it.
            else if (along(start * k, end * k))
                reach = std::max(reach,
                                 -(shift + Tuplet::bracketAcross(this, 0, QPointF(start, opening),
                                                                 QPointF(end, closing), 0)) /
                                     k);
        }
    }
    return reach;
}

double Score::fittedTupletsPastRow(int part, int first, int last) const
{
    // Only a row that draws its boundary line over its band has a line for
    // the numbers to stand on.
    const Part *settings = parts.at(part);
    if (!page->horizontal || !settings->boundaryRightTop ||
        settings->notationStyle == NotationStyle::StaffNotation)
        return 0.0;
    constexpr double whole = std::numeric_limits<double>::infinity();
    double reach = 0.0;
    for (int i = first; i <= last; ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->multiRestCount < 2)
            reach = std::max(reach, fittedTupletsUnder(measure, part, -whole, whole));
    }
    return reach > 0.0 ? std::max(0.0, reach - roomBeside(this, part, 0, true, partRowExtent(part)))
                       : 0.0;
}

bool Score::wordsUnderLetterOf(int i, double letter, double words) const
{
    // Beside the mark they may run on over the next measure, but not
    // across the number of an ending opening it on the same line.
    const Measure *measure = displayedMeasures.at(i);
    if (measure->stageEnd || i + 1 >= endingReach.size() || endingReach.at(i + 1).labelEnd <= 0.0)
        return false;
    // After the ending's number, where one opens the measure, a word space
    // after the mark.
    const double number = endingReach.at(i).labelEnd;
    const double lead = number > 0.0 ? number + textSpace : 0.0;
    return lead + letter + textSpace + words > measure->width - barAir;
}

std::optional<Score::LineStartNumber> Score::openingNumber(int first) const
{
    const std::optional<LineStartNumber> number = lineStartNumber(first);
    if (!number || number->depth <= 0.0 || parts.isEmpty() ||
        parts.at(0)->notationStyle == NotationStyle::StaffNotation)
        return std::nullopt;
    return number;
}

double Score::openingMarkLength(int first) const
{
    const Direction *mark = openingMark(first);
    return mark ? rehearsalMarkLength(mark) : 0.0;
}

const Direction *Score::openingMark(int first) const
{
    const Measure *measure = displayedMeasures.at(first);
    const Direction *mark = nullptr;
    double longest = 0.0;
    for (int h = 0; h < measure->parts.size() && h < parts.size(); ++h) {
        for (const Voice *voice : measure->parts.at(h)->voices) {
            for (const Direction *direction : voice->shownDirections()) {
                if (direction->kind != Rehearsal || direction->moved ||
                    directionTime(voice, direction) != 0)
                    continue;
                const double length = rehearsalMarkLength(direction);
                if (length > longest) {
                    longest = length;
                    mark = direction;
                }
            }
        }
    }
    return mark;
}

double Score::openingMarkEnd(int first, double air) const
{
    const double mark = openingMarkLength(first);
    // Most lines open with no mark: those need no number measured.
    const std::optional<LineStartNumber> number =
        mark > 0.0 ? openingNumber(first) : lineStartNumber(first);
    if (!number || number->depth <= 0.0)
        return 0.0;
    return mark > 0.0 ? besideNumber(*number) + air + mark : number->reach;
}

OpeningSpan Score::openingSpan(int first, int last) const
{
    return OpeningSpan(this, lineFitOf(first, last));
}

std::optional<double> Score::openingMarkUnder(int first, int last, const Direction *mark) const
{
    const std::optional<LineStartNumber> number = openingNumber(first);
    if (!number)
        return std::nullopt;
    const OpeningSpan span = openingSpan(first, last);
    if (!span.holdsNotes())
        return std::nullopt;
    // A word space after the number, as the settling spaces them, raised
    // over whatever rises there: further on in its measure it would mark a
    // later note, not its bar line.
    const double beside = besideOpeningNumbers(this, first, *number);
    return span.inkUnder(beside, beside + rehearsalMarkLength(mark));
}

double Score::openingWordsLength(int first) const
{
    const MePart *cell = displayedMeasures.at(first)->parts.value(0);
    if (!cell)
        return 0.0;
    // A word space and a text's air before each, as the settling spaces
    // them.
    const double step = textSpace + touchMm + directionGap;
    double length = 0.0;
    for (const Voice *voice : cell->voices) {
        const QList<Direction *> shown = voice->shownDirections();
        for (int index = 0; index < shown.size(); ++index) {
            Direction *direction = shown.at(index);
            if ((direction->kind != Words && direction->kind != Metronome) || direction->moved ||
                direction->visibility == 2 || WordsBlock::isFollower(shown, index) ||
                directionTime(voice, direction) != 0)
                continue;
            setDefaultItemOffset(direction);
            if (direction->y >= 0.0)
                continue;
            double lift = 0.0;
            const QString block = WordsBlock::text(
                shown, index, [this](const Direction *words) { return wordsTextAsDrawn(words); });
            length += step + wordsBoxAtOffset(direction, block, lift).width() / page->scaleFactor;
        }
    }
    return length;
}

double Score::openingWordsUnder(int first, int last, const QList<Direction *> &shown,
                                int index) const
{
    // After the number and its rehearsal mark, a word space after each.
    const OpeningSpan span = openingSpan(first, last);
    double lift = 0.0;
    const QString block = WordsBlock::text(
        shown, index, [this](const Direction *words) { return wordsTextAsDrawn(words); });
    const double length =
        wordsBoxAtOffset(shown.at(index), block, lift).width() / page->scaleFactor;
    const double from = openingMarkEnd(first, 0.0) + textSpace + touchMm;
    return span.inkUnder(from, from + length, true);
}

double Score::wordsOverArcs(std::optional<SlurArcs> &arcs, int part, int staff, int first, int last,
                            int i, const Voice *voice, const Direction *direction,
                            const QString &block) const
{
    const Note *note = voice->notes.value(direction->noteIndex);
    if (!note)
        return 0.0;
    const LineFit fit = lineFitOf(first, last);
    if (!arcs)
        arcs.emplace(this, part, staff, fit);
    const auto along = fit.noteAlong(i, part, voice, note);
    if (arcs->offsetOf(i) < 0.0 || !along)
        return 0.0;
    // Down a page the words run along the line as high as their box is.
    double lift = 0.0;
    const QRectF box = wordsBoxAtOffset(direction, block, lift);
    const double length = (page->horizontal ? box.width() : box.height()) / page->scaleFactor;
    return arcs->over(along->first, along->first + length);
}

double Score::wordsRunOnInk(int i, int last, int part, const Voice *voice,
                            const Direction *direction, const QString &block,
                            const LineFit &fit) const
{
    const Measure *measure = displayedMeasures.at(i);
    const Note *note = voice->notes.value(direction->noteIndex);
    const AlignItem *item = note ? voice->alignItems.value(note->firstAlignItem) : nullptr;
    if (!measure->aligner || (direction->noteIndex >= 0 && !item))
        return 0.0;
    // Where the fit sets its note, or the measure's first beat.
    const double start = item ? fit.itemAt(i, part, item) : measure->aligner->headWidth();
    double lift = 0.0;
    const QRectF box = wordsBoxAtOffset(direction, block, lift);
    const double length = (page->horizontal ? box.width() : box.height()) / page->scaleFactor;
    const double end = start + length;
    const int staff = parts.at(part)->notationStyle == NotationStyle::StaffNotation ? 0 : -1;
    double reach = 0.0;
    double barLine = fit.in(i).length;
    for (int k = i + 1; k <= last && end > barLine; ++k) {
        reach = std::max(reach, inkOverNotesBefore(this, fit, k, part, staff, end - barLine));
        barLine += fit.in(k).length;
    }
    return reach;
}

double Score::lineStartLength(int first) const
{
    // The rehearsal mark first, of whichever part, then the words over the
    // first part's notes. Most lines open with neither: those need no
    // number measured.
    const double mark = openingMarkLength(first);
    const double words = openingWordsLength(first);
    if (mark <= 0.0 && words <= 0.0)
        return 0.0;
    const std::optional<LineStartNumber> number = openingNumber(first);
    if (!number)
        return 0.0;
    const double step = textSpace + touchMm + directionGap;
    return number->reach + (mark > 0.0 ? step + mark : 0.0) + words + barAir;
}

Direction *Score::defaultPlaceOf(const Direction *direction, Direction *probe) const
{
    probe->kind = direction->kind;
    probe->text = direction->text;
    probe->fontGiven = direction->fontGiven;
    probe->font = direction->font;
    probe->rotation = direction->rotation;
    probe->staff = direction->staff;
    probe->noteIndex = direction->noteIndex;
    probe->scale = direction->scale;
    probe->placement = direction->placement;
    probe->moved = false;
    setDefaultItemOffset(probe);
    return probe;
}

double Score::nearAtOffset(int part, const Direction *direction) const
{
    const double s = page->scaleFactor;
    double lift = 0.0;
    const QRectF box = wordsBoxAtOffset(direction, lift);
    const double offset = -direction->y * parts.at(part)->noteFontSize;
    return page->horizontal ? offset - box.bottom() / s : offset + (lift + box.left()) / s;
}

std::optional<double> Score::stackedNear(TextStack &stack, const Measure *measure,
                                         const Voice *voice, const Direction *direction,
                                         const QString &text, double near) const
{
    const Aligner *aligner = measure->aligner;
    const Note *note = voice->notes.value(direction->noteIndex);
    const AlignItem *item = note ? voice->alignItems.value(note->firstAlignItem) : nullptr;
    if (!aligner || (direction->noteIndex >= 0 && !item) || direction->noteIndex < -1)
        return std::nullopt;
    // In the narrowest fit its measure allows: a wider one leaves it more
    // room along the line, never less.
    const double position = item ? item->position : aligner->headWidth();
    const auto least = aligner->leastPlaceOf(position);
    const double at = least ? least->first : position;
    const double end = least ? least->first + least->second : aligner->width();
    double lift = 0.0;
    const QRectF box = wordsBoxAtOffset(direction, text, lift);
    const double s = page->scaleFactor;
    // The whole box, which the settling stacks by.
    const double length = (page->horizontal ? box.width() : box.height()) / s;
    const double across = (page->horizontal ? box.height() : box.width()) / s;
    // A tempo mark ends in its measure, clear of the bar line.
    const double lastEnd =
        direction->kind == Metronome ? end - barAir : std::numeric_limits<double>::max();
    return stack.add(at, length, near, across, end - barAir, lastEnd);
}

bool Score::wordsOnStackedNotes(const Measure *measure, int part, const Direction *direction) const
{
    if (direction->y >= 0.0)
        return false;
    // The text's edge toward the notes, mm out from their line.
    const double near = nearAtOffset(part, direction);
    const double ink =
        std::max(inkBeyond(this, measure, part, -1, true) + rhythmDotReach(this, part, true),
                 octaveMarksBeyond(this, measure, part));
    // Ink on ink past the graze that the settling of texts lets pass.
    return ink - near > touchMm;
}

double Score::tupletOverBeatBeyond(const Measure *measure, int part, int staff, int time) const
{
    return tupletsOverBeyond(measure, part, staff, [time](const Voice *, const Note *note) {
        return note->startTime <= time && time < note->startTime + std::max(1, note->duration);
    });
}

double Score::tupletsOverBeyond(const Measure *measure, int part, int staff,
                                const std::function<bool(const Voice *, const Note *)> &holds) const
{
    const MePart *cell = measure->parts.at(part);
    const Part *settings = parts.at(part);
    const double size = settings->noteFontSize;
    const bool staffNotation = settings->notationStyle == NotationStyle::StaffNotation;
    // Outward from the note line: up (negative y) or right (positive x).
    const double out = page->horizontal ? -1.0 : 1.0;
    double reach = 0.0;
    for (int v = 0; v < cell->voices.size(); ++v) {
        const Voice *voice = cell->voices.at(v);
        int depth = 0;
        double ink = 0.0;
        bool held = false;
        bool above = false;
        int from = 0;
        double rise = tupletNumberRise;
        // A traditional tuplet nesting no other: its notes and the number
        // it shows, whose drawing moves it clear of their marks.
        QList<const Note *> notes;
        QSet<const Note *> heldNotes;
        bool nests = false;
        int count = 0;
        double opening = 0.0;
        for (const Note *note : voice->notes) {
            const auto [starts, stops] = tupletStartsAndStops(note);
            if (starts > 0 && depth == 0) {
                ink = 0.0;
                held = false;
                above = tupletAboveNotes(this, part, note);
                from = note->startTime;
                notes.clear();
                heldNotes.clear();
                nests = starts > 1;
                count = note->tupletActual[0] >= 1 ? note->tupletActual[0] : note->actualNotes;
                opening = tupletAcross(measure, part, v, note);
                if (staffNotation)
                    rise = StaffGlyphs::isBeamed(note) ? beamedTupletNumberRise
                                                       : stemmedTupletNumberRise;
            }
            nests = nests || (depth > 0 && starts > 0);
            depth += starts;
            if (depth > 0)
                notes.append(note);
            if (depth > 0 && inkedOn(note, staff)) {
                ink = std::max(ink, noteInkBeyond(this, voice, note, size, true));
                // The bracket of the traditional notations stands where the
                // lanes put it, beyond the strings of a Bunka row.
                if (!staffNotation && !note->chord)
                    ink = std::max(ink, out * tupletAcross(measure, part, v, note));
                if (holds(voice, note)) {
                    held = true;
                    heldNotes.insert(note);
                }
            }
            depth -= stops;
            if (stops > 0 && depth <= 0) {
                depth = 0;
                if (!held || !above)
                    continue;
                // A traditional number moves on past the duration lines
                // drawn over its notes (Seiha koto's, over the names).
                if (!staffNotation) {
                    const int to = note->startTime + note->duration;
                    ink = std::max(ink, NoteLines::reachBeyond(
                                            this, measure, part, true,
                                            [voice, from, to](const Voice *in, const Note *at) {
                                                return in == voice && at->startTime >= from &&
                                                       at->startTime < to;
                                            }));
                }
                reach = std::max(reach, ink + rise * size);
                // A traditional number moves out past the marks beside it.
                if (!staffNotation && !nests)
                    reach = std::max(
                        reach, liftedTupletNumber(this, measure, part, v, notes, heldNotes, count,
                                                  opening, tupletAcross(measure, part, v, note)));
            }
        }
    }
    return reach;
}

double Score::dynamicPastStrings(const LineFit &fit, int i, int part, const Voice *voice,
                                 const Direction *direction, double noteInk, double hairpin) const
{
    const bool below = direction->y > 0.0;
    // Across a page the lines drawn with the measure's notes, down a column
    // the strings of a Bunka row: with none, nothing stands in its way.
    const Measure *measure = displayedMeasures.at(i);
    const double drawn = page->horizontal ? NoteLines::reachBeyond(this, measure, part, !below)
                                          : NoteLines::stringsBeyond(this, measure, part, !below);
    if (std::max(drawn, noteInk) <= 0.0)
        return 0.0;
    const double s = page->scaleFactor;
    QRectF letters;
    const QRectF box = dynamicsBoxAtOffset(part, direction, &letters);
    // The glyph's near and far edge from its origin, outward from the note
    // line: down or up in horizontal writing, left or right in vertical
    // writing.
    double near = 0.0;
    double far = 0.0;
    const double origin = noteSpread(part) + std::abs(direction->y) * parts.at(part)->noteFontSize;
    if (page->horizontal) {
        // Across a page it clears the lines by its letters, a text's air
        // past them, and the row holds its box beyond them.
        near = (below ? letters.top() : -letters.bottom()) / s;
        far = (below ? box.bottom() : -box.top()) / s;
        const double lines =
            std::max(drawn > 0.0 ? linesUnderDynamic(this, fit, i, part, voice, direction, box,
                                                     letters, origin, drawn)
                                 : 0.0,
                     noteInk);
        if (lines <= 0.0 || origin + near >= lines + directionGap)
            return 0.0;
        return std::max(lines, hairpin) + directionGap + edgeTolerance + (far - near) + edgeMargin;
    }
    const double lines = std::max(drawn, noteInk);
    near = (below ? -box.right() : box.left()) / s;
    far = (below ? -box.left() : box.right()) / s;
    if (origin + near >= lines + touchMm)
        return 0.0;
    // Settled past them, as a text of one line moved clear of the lines.
    return lines + touchMm + 2.0 * directionGap + (far - near) + edgeMargin;
}

double Score::directionBandBelow(int part, const DirectionBands &bands) const
{
    if (bands.lyricSideNeed == -std::numeric_limits<double>::infinity())
        return bands.belowApart;
    return std::max(bands.belowApart,
                    bands.lyricSideNeed -
                        (lyricOffsetInRow(part, partRowExtent(part)) - directionGap));
}

Score::DirectionBands Score::directionBandsOf(int part, int first, int last)
{
    DirectionBands bands;
    if (page->scaleFactor <= 0.0)
        return bands;
    const Part *settings = parts.at(part);
    const bool staffNotation = settings->notationStyle == NotationStyle::StaffNotation;
    double above = 0.0;
    double below = 0.0;
    // Of `above`, what the words beside a line's opening number leave to the
    // rest.
    double apart = 0.0;
    const auto takeRoomAbove = [&above, &apart](double need, bool opening) {
        above = std::max(above, need);
        if (!opening)
            apart = std::max(apart, need);
    };
    // Words above and below the notes: the row grows for a text that its
    // own room does not hold. In staff notation the first staff's words
    // count. Elsewhere the notes of every staff share one line, and a text
    // of one line that finds no room across moves along past the notes
    // instead, which only the drawn page shows; a block of several lines
    // cannot, and the row grows for it. Nor can a tempo mark, which keeps
    // to its measure, clear of the bar line, nor a text before a repeat
    // sign. Nor can a text get past the lines drawn with the notes (duration
    // lines, the strings of a Bunka row), which run along the measure: the
    // row grows for a text of one line as far as they reach.
    const int staff = staffNotation ? 0 : -1;
    // Nor can a text over the rhythm dots of Kinko notes, which spread over
    // the whole measure.
    const bool rhythmDots = settings->notationStyle == NotationStyle::KinkoTrad;
    // Down a column the traditional notations set the slurs and the marks
    // at the notes left of the names, away from the words over them.
    const bool marksOver = staffNotation || page->horizontal;
    const double room = roomBeside(this, part, 0, true, partRowExtent(part));
    // Octave-shift, hairpin and bracket lines, on their own side, beyond
    // the notes and the strings, which they run along: how far each
    // reaches from the note line.
    struct LineNeed
    {
        LineRun run;
        bool up;
        double need;
    };
    QList<LineNeed> lineNeeds;
    for (const LineRun &run : lineRuns.value(part)) {
        if (run.to < first || run.from > last)
            continue;
        const bool up = lineAbove(run.start);
        const int staff = inkStaff(this, part, run.start);
        double ink = 0.0;
        for (int i = std::max(run.from, first); i <= std::min(run.to, last); ++i)
            ink =
                std::max(ink, inkWithStringsBeyond(this, displayedMeasures.at(i), part, staff, up));
        ink += rhythmDotReach(this, part, up);
        lineNeeds.append({run, up,
                          lineDistance(this, part, run.start, run.stop, ink) +
                              lineReach(this, part, run.start, run.stop, up).far});
    }
    // Words at `time` of measure `i` on the side `up` stand beyond the
    // octave-shift lines running over them there, which run on past the
    // words' measure or end at the next text: how far those reach, 0 for
    // none. Words at a line's own start stand beside it; a hairpin or a
    // bracket line they pass along, as they pass the notes.
    const auto linesOver = [&lineNeeds](int i, int time, bool up, int family = 0) {
        double reach = 0.0;
        for (const LineNeed &line : lineNeeds) {
            const LineRun &run = line.run;
            if (line.up == up && lineFamily(run.start->kind) == family &&
                (i > run.from || (i == run.from && time > run.fromTime)) &&
                (i < run.to || (i == run.to && time < run.toTime)))
                reach = std::max(reach, line.need);
        }
        return reach;
    };
    // How the line shares its length among its measures, read where the
    // texts over it need it.
    std::optional<LineFit> fit;
    const auto lineFit = [&]() -> const LineFit & {
        if (!fit)
            fit = lineFitOf(first, last);
        return *fit;
    };
    // The slurs' arcs over the line, read where words over them need it.
    std::optional<SlurArcs> arcs;
    // mm past the note line: how high the slurs' arcs stand under a
    // rehearsal mark `length` mm long at the start of displayed measure `i`
    // across a page.
    const auto letterOverArcs = [&](int i, double length) {
        if (!arcs)
            arcs.emplace(this, part, staff, lineFit());
        const double offset = arcs->offsetOf(i);
        return offset < 0.0 ? 0.0 : arcs->over(offset, offset + length);
    };
    // Down a column of the traditional notations.
    const bool column = !page->horizontal && !staffNotation;
    // mm out on one side: the ink of the last note of `voice`, in a line's
    // last measure, where a dynamic at or past its beat can move along
    // past it no more; 0 for a dynamic before it.
    const auto lastNoteInkAt = [this, part](const Voice *voice, const Direction *direction,
                                            bool above) {
        for (auto note = voice->notes.crbegin(); note != voice->notes.crend(); ++note) {
            if (!inkedOn(*note, -1))
                continue;
            return (*note)->startTime <= directionTime(voice, direction)
                       ? noteInkBeyond(this, voice, *note, parts.at(part)->noteFontSize, above)
                       : 0.0;
        }
        return 0.0;
    };
    // mm past the note line: what the first notes of the measure after
    // measure `i` raise under words at `direction` that stand past a
    // rehearsal mark `mark` mm long and run on past their bar line; 0
    // where they end before it.
    const auto runOnInk = [this](int i, const Voice *voice, const Direction *direction,
                                 const QString &block, double mark, const LineFit &fit) {
        const ColumnInk own(this, displayedMeasures.at(i), fit);
        double lift = 0.0;
        const double length = wordsBoxAtOffset(direction, block, lift).height() / page->scaleFactor;
        const double end = own.startOf(voice->notes.value(direction->noteIndex)) + mark +
                           textSpace + touchMm + directionGap + length;
        const double past = end - own.fitted();
        return past > 0.0 ? ColumnInk(this, displayedMeasures.at(i + 1), fit).under(0.0, past)
                          : 0.0;
    };
    for (int i = first; i <= last && i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(part);
        if (!cell || measure->multiRestCount >= 2)
            continue;
        double ink = -1.0;
        // A rehearsal mark, of whichever part, hangs from the stage's top
        // edge over the first row in horizontal writing: between that edge
        // and the row's notes there is room for all of it and the air of
        // a text. Slurs pass under it, as under any text, as high as their
        // arcs stand at its bar line; an accent or a staccato dot counts at
        // the notes of its beat, which it stands over. Down a column it
        // hangs from the stage's right edge at its measure's start: the
        // row makes room beyond the notes, their octave marks and the
        // lines drawn with them there. In staff
        // notation it stands over a staff's notes after a line's first
        // beat, whose stems, beams and ledger lines may reach out towards
        // that edge all along a crowded measure: there the row makes room
        // beyond them, as across a page. At a line's first beat it stands
        // beside the number across a page, and beside the clef down a
        // column. A mark the user moved stands where it was put.
        // mm: the longest rehearsal mark down a column at the measure's
        // start, which words there move on past.
        double markLength = 0.0;
        // Across a page: the longest rehearsal mark at the measure's start
        // and the deepest, which words there may stand under.
        double letterLength = 0.0;
        double letterDepth = 0.0;
        for (int h = 0; part == 0 && h < measure->parts.size() && h < parts.size(); ++h) {
            const MePart *holder = measure->parts.at(h);
            for (int slot = 0; slot < VoiceSlots::count; ++slot) {
                const Voice *voice = holder->voices.made(slot);
                if (!voice)
                    continue; // an unmade voice holds no direction
                for (const Direction *direction : voice->shownDirections()) {
                    if (direction->kind != Rehearsal || direction->moved ||
                        letterOverColumn(measure, voice, direction))
                        continue;
                    const int at = direction->noteIndex;
                    const int time =
                        at >= 0 && at < voice->notes.size() ? voice->notes.at(at)->startTime : 0;
                    const bool overNotes =
                        page->horizontal || (staffNotation && (i != first || time != 0));
                    double under = 0.0;
                    if (!overNotes && staffNotation) {
                        // At a column's first beat it hangs beside the clef,
                        // which reaches past the staff there.
                        under = std::max(0.5 * settings->noteFontSize,
                                         lineStartClefReach(measure));
                    } else if (overNotes) {
                        under = inkWithLinesBeyond(this, measure, part, staff, true) +
                                rhythmDotReach(this, part, true) +
                                (holdsNoteMark(cell, time) ? noteMarkRise * settings->noteFontSize
                                                           : 0.0);
                    } else {
                        // Over the first part, from its own beat there.
                        const ColumnInk ink(this, measure, lineFit());
                        const Note *note = voice->notes.value(at);
                        const double from = h == 0 && time != 0 ? ink.startOf(note) : 0.0;
                        under = ink.under(from, from + rehearsalMarkLength(direction));
                        if (time == 0)
                            markLength = std::max(markLength, rehearsalMarkLength(direction));
                    }
                    // Beside a number in the line's corner it stands over
                    // the line's first notes only, and over what rises from
                    // them, level with the number.
                    const std::optional<double> opening =
                        page->horizontal && i == first && time == 0
                            ? openingMarkUnder(first, last, direction)
                            : std::nullopt;
                    if (opening)
                        under = *opening;
                    else if (page->horizontal && overNotes)
                        under = std::max(under, letterOverArcs(i, rehearsalMarkLength(direction)));
                    const double depth = rehearsalMarkDepth(direction, parts.at(h)->noteFontSize);
                    if (page->horizontal && time == 0) {
                        letterLength = std::max(letterLength, rehearsalMarkLength(direction));
                        letterDepth = std::max(letterDepth, depth);
                    }
                    const double need =
                        under + touchMm + directionGap + depth + endingLineClearance(i);
                    takeRoomAbove(need - room, false);
                }
            }
        }
        // Below the notes, before the lyrics if any: the row grows for
        // what reaches `need` mm past the note line.
        const auto takeRoomBelow = [&](double need) {
            const bool lyricSide = lyricBand(part) > 0.0;
            const double sideRoom =
                !lyricSide ? roomBeside(this, part, 0, false, partRowExtent(part))
                           : lyricOffsetInRow(part, partRowExtent(part)) - directionGap;
            below = std::max(below, need - sideRoom);
            if (lyricSide)
                bands.lyricSideNeed = std::max(bands.lyricSideNeed, need);
            else
                bands.belowApart = std::max(bands.belowApart, need - sideRoom);
        };
        // The words of each side as they settle: one that finds no room
        // after the texts before it in its measure stacks over them, and the
        // row holds the stack.
        const double along = textSpace + touchMm + directionGap;
        std::array<TextStack, 2> stacks{TextStack(along, directionGap),
                                        TextStack(along, directionGap)};
        for (const Voice *voice : cell->voices) {
            const QList<Direction *> shown = voice->shownDirections();
            for (int index = 0; index < shown.size(); ++index) {
                Direction *direction = shown.at(index);
                // A dynamic moves along past the notes, but not past the
                // lines drawn with them: down a column the strings of a
                // Bunka row, left of the notes; across a page the duration
                // lines under the names too, which its offset may reach.
                // It stands beyond them, at its beat.
                if (direction->kind == Dynamics && !direction->moved &&
                    direction->visibility != 2 && !staffNotation) {
                    setDefaultItemOffset(direction);
                    // Across a page a hairpin running on past it stands at
                    // its level under the lines: it stands past that too.
                    const double hairpin =
                        page->horizontal
                            ? linesOver(i, directionTime(voice, direction), direction->y < 0.0, 1)
                            : 0.0;
                    // Down a column the strings run through the whole
                    // measure: no fit tells more.
                    const double need = dynamicPastStrings(
                        page->horizontal ? lineFit() : LineFit(), i, part, voice, direction,
                        i == last && !page->horizontal
                            ? lastNoteInkAt(voice, direction, direction->y < 0.0)
                            : 0.0,
                        hairpin);
                    if (need > 0.0 && direction->y > 0.0)
                        takeRoomBelow(need);
                    else if (need > 0.0)
                        takeRoomAbove(need - room, false);
                    continue;
                }
                // Where the notes of every staff share one line, the words of
                // every staff stand over them.
                if ((direction->kind != Words && direction->kind != Metronome) ||
                    (staffNotation && direction->staff != 0) || direction->visibility == 2 ||
                    WordsBlock::isFollower(shown, index))
                    continue;
                // A text the hand moved keeps the room of its default place,
                // so that the row does not move under it, and stacks on
                // nothing: it stands where it was put.
                const bool moved = direction->moved;
                std::optional<Direction> atDefault;
                if (moved)
                    direction = defaultPlaceOf(direction, &atDefault.emplace());
                // The offset drawing gives it: above the notes when negative.
                setDefaultItemOffset(direction);
                // As drawn: a tempo mark's note character may come from a
                // font of a taller line than the letters.
                const QString block =
                    WordsBlock::text(shown, index, [this](const Direction *words) {
                        return wordsTextAsDrawn(words);
                    });
                const double across = wordsAcross(this, direction, block);
                // Nor can a text under an ending's bracket line, which runs
                // over the whole measure.
                const double underEnding = part == 0 ? endingLineClearance(i) : 0.0;
                // Nor can a text over a tuplet at its beat get past the
                // tuplet's number and bracket without leaving its beat.
                const double tuplet = direction->y < 0.0
                                          ? tupletOverBeatBeyond(measure, part, staff,
                                                                 directionTime(voice, direction))
                                          : 0.0;
                // Nor can a text past an octave-shift line that runs over
                // its beat: it stands beyond the line, below the notes
                // where no boundary line keeps it in.
                const double overLines =
                    direction->y > 0.0 && settings->boundaryLeftBottom
                        ? 0.0
                        : linesOver(i, directionTime(voice, direction), direction->y < 0.0);
                // The reach of the lines drawn with the notes, for a text
                // that moves along past the notes but not past the lines;
                // none for a text the row makes room for past all the ink.
                std::optional<double> linesOnly;
                bool opensBesideNumber = false;
                if (!staffNotation && !rhythmDots && direction->kind != Metronome &&
                    !isBlockOfLines(shown, index) && !repeatSignAtEnd(measure) &&
                    !wordsOnStackedNotes(measure, part, direction) && underEnding <= 0.0) {
                    linesOnly = std::max(
                        NoteLines::reachBeyond(this, measure, part, direction->y < 0.0), tuplet);
                    // Nor can words at a line's first beat, which stand
                    // beside its number in the corner, over the notes there
                    // and those they run on over.
                    opensBesideNumber = part == 0 && i == first && direction->y < 0.0 &&
                                        directionTime(voice, direction) == 0 &&
                                        openingNumber(first);
                    if (opensBesideNumber)
                        linesOnly =
                            std::max(*linesOnly, openingWordsUnder(first, last, shown, index));
                }
                // Down a column words moved on past a rehearsal mark may
                // run on past their bar line, where they can move along no
                // more: they stand over the next measure's notes there.
                const double runOn =
                    column && direction->y < 0.0 && markLength > 0.0 && i < last &&
                            directionTime(voice, direction) == 0
                        ? runOnInk(i, voice, direction, block, markLength, lineFit())
                        : 0.0;
                if (linesOnly)
                    linesOnly = std::max(*linesOnly, runOn);
                // Across a page a slur's arc under them runs along the
                // measure like those lines: moved along, they would still
                // stand on it.
                if (linesOnly && page->horizontal && direction->y < 0.0)
                    linesOnly = std::max(*linesOnly, wordsOverArcs(arcs, part, staff, first, last,
                                                                   i, voice, direction, block));
                // A slur rises over the notes it joins, a mark over its own
                // note, not over the measure's highest.
                const auto inkAbove = [&] {
                    if (ink < 0.0) {
                        const double slursAndMarks =
                            marksOver ? slursAndMarksBeyond(this, measure, part, staff, true,
                                                            staffNotation ? slurRise : nameSlurRise,
                                                            noteMarkRise)
                                      : 0.0;
                        const double notes = std::max(
                            inkWithLinesBeyond(this, measure, part, staff, true), slursAndMarks);
                        ink = std::max(notes + rhythmDotReach(this, part, true),
                                       octaveMarksBeyond(this, measure, part));
                    }
                    return ink;
                };
                // Words of a staff keep their beat, and stand over the notes
                // of the measures they run on over.
                const double staffRunOn =
                    staffNotation && direction->y < 0.0
                        ? wordsRunOnInk(i, last, part, voice, direction, block, lineFit())
                        : 0.0;
                const auto inkBelow = [&] {
                    return inkWithLinesBeyond(this, measure, part, staff, false) +
                           rhythmDotReach(this, part, false);
                };
                // Stacked over the texts before it, it stands beyond them:
                // each stands at its offset, past the lines or past the ink
                // the row makes room past, or moved past the notes.
                std::optional<double> stacked;
                if (!moved && direction->y != 0.0) {
                    const bool up = direction->y < 0.0;
                    const double ownInk =
                        up ? std::max({inkAbove(), tuplet, staffRunOn}) : inkBelow();
                    const double nearest = std::max(
                        {up ? nearAtOffset(part, direction) + noteSpread(part) : 0.0,
                         std::max(linesOnly.value_or(0.0), ownInk) + directionGap, overLines});
                    stacked = stackedNear(stacks[!up], measure, voice, direction, block, nearest);
                }
                const double stackNeed = stacked ? *stacked + touchMm + directionGap + across : 0.0;
                if (linesOnly && *linesOnly <= 0.0 && overLines <= 0.0 && !stacked)
                    continue;
                if (direction->y > 0.0) {
                    // Below the notes, before the lyrics if any.
                    const double reach = linesOnly ? *linesOnly : inkBelow();
                    takeRoomBelow(std::max(std::max(reach + directionGap, overLines) + touchMm +
                                               directionGap + across,
                                           stackNeed) +
                                  edgeMargin);
                    continue;
                }
                // Where a slur's arc rises under the words, anywhere along
                // them, they stand over it. Down a column of names the
                // slurs curve on the names' other side, away from the words.
                const double arcsUnder =
                    linesOnly || (!page->horizontal && !staffNotation)
                        ? 0.0
                        : wordsOverArcs(arcs, part, staff, first, last, i, voice, direction, block);
                // Past the ink, the air of a grazed stem or beam and the
                // text's own.
                const double need =
                    std::max(std::max((linesOnly ? *linesOnly
                                                 : std::max({inkAbove(), tuplet, arcsUnder, runOn,
                                                             staffRunOn})) +
                                          directionGap,
                                      overLines) +
                                 touchMm + directionGap + across,
                             stackNeed) +
                    std::max(edgeMargin, underEnding);
                // Words beside an opening number, where nothing else raises
                // them, are measured again once the line is fitted.
                const bool opening = opensBesideNumber && bands.wordsEnd <= 0.0 &&
                                     overLines <= 0.0 && !stacked && underEnding <= 0.0;
                if (opening) {
                    double lift = 0.0;
                    bands.wordsAlong = openingMarkEnd(first, 0.0) + textSpace + touchMm;
                    bands.wordsEnd = bands.wordsAlong +
                                     wordsBoxAtOffset(direction, block, lift).width() /
                                         page->scaleFactor;
                    bands.wordsDepth = 2.0 * directionGap + touchMm + across + edgeMargin;
                }
                takeRoomAbove(need - room, opening);
                if (letterLength > 0.0 && !moved && directionTime(voice, direction) == 0) {
                    double lift = 0.0;
                    bands.wordsUnderLetters.append(
                        {i, letterLength,
                         wordsBoxAtOffset(direction, block, lift).width() / page->scaleFactor,
                         need + touchMm + directionGap + letterDepth - room});
                }
            }
        }
    }
    // The lines: on the lyrics' side they keep clear of the lyrics, which
    // start past the band.
    for (const LineNeed &line : std::as_const(lineNeeds)) {
        const bool up = line.up;
        const int staff = inkStaff(this, part, line.run.start);
        const double need = line.need + edgeMargin;
        const bool lyricSide = !up && lyricBand(part) > 0.0;
        const double sideRoom =
            !lyricSide ? roomBeside(this, part, std::max(0, staff), up, partRowExtent(part))
                       : lyricOffsetInRow(part, partRowExtent(part)) - directionGap;
        if (up)
            takeRoomAbove(need - sideRoom, false);
        else
            below = std::max(below, need - sideRoom);
        if (lyricSide)
            bands.lyricSideNeed = std::max(bands.lyricSideNeed, need);
        else if (!up)
            bands.belowApart = std::max(bands.belowApart, need - sideRoom);
    }
    // The endings hang from the stage's top (right) edge over the first
    // row, beside the texts there, and the line's measure number stands in
    // its corner, beyond the lines above the notes that run there from the
    // line's start.
    if (part == 0) {
        double linesAtStart = 0.0;
        for (const LineNeed &line : std::as_const(lineNeeds)) {
            const LineRun &run = line.run;
            if (line.up && (run.from < first || (run.from == first && run.fromTime == 0)))
                linesAtStart = std::max(linesAtStart, line.need);
        }
        // Staff notes far above the staff widen the row by themselves
        // (stageExtent): the endings and the number need only the rest.
        const double away = staffNoteReachOf(0, first, last).first;
        const double endings = endingBandOf(first, last);
        bands.linesAtStart = linesAtStart;
        const double need = std::max(endings, lineStartNumberBand(first, linesAtStart));
        if (need > above)
            above = std::max(above, need - away);
        if (need > apart)
            apart = std::max(apart, need - away);
    }
    bands.above = above;
    bands.aboveApart = apart;
    bands.below = below;
    return bands;
}

namespace {

// A text that stands at a note of its own, where its default offset puts
// it: side by side with the next such text on its side it needs room along
// the line.
bool standsAtItsBeat(const QList<Direction *> &shown, int index, const Voice *voice)
{
    const Direction *direction = shown.at(index);
    if (!isDirectionText(direction->kind) || direction->moved || direction->visibility == 2 ||
        WordsBlock::isFollower(shown, index))
        return false;
    const Note *note = voice->notes.value(direction->noteIndex);
    if (!note || note->firstAlignItem < 0 || note->firstAlignItem >= voice->alignItems.size())
        return false;
    const int kind = voice->alignItems.at(note->firstAlignItem)->kind;
    return kind == AlignTime || kind == AlignFree;
}

// Which side of the notes a default-placed text stands on: -1 above
// (right of the column in vertical writing), 1 below, 0 on the note line.
int sideOf(const Direction *direction)
{
    return direction->y < 0.0 ? -1 : direction->y > 0.0 ? 1 : 0;
}

// How far along the line dashes stand after the words they carry on
// ("cresc. - - -") at the least, in note sizes: three dashes, so that the
// reader sees how long the words last.
constexpr double dashesAfterWords = 1.0;
// A direction's note index at the end of its measure.
constexpr int atMeasureEnd = -2;
// How far a line's stop stands before its note, in note sizes, as the
// line drawer ends it.
constexpr double lineStopPullBack = 0.3;

// The stop in `shown` of the line that carries on the words block at
// `index` (a line started right after the block, at its note, side and
// staff): where its dashes must end. Null where no such line stops in the
// same voice of the measure.
const Direction *carriedLineStop(const QList<Direction *> &shown, int index)
{
    int last = index;
    while (WordsBlock::isFollower(shown, last + 1))
        ++last;
    const Direction *words = shown.at(last);
    const Direction *start = shown.value(last + 1);
    if (!start || start->kind != LineStart || start->moved || start->visibility == 2 ||
        WordsBlock::isRepeatWords(words) || start->noteIndex != words->noteIndex ||
        start->placement != words->placement || start->staff != words->staff)
        return nullptr;
    for (int k = last + 2; k < shown.size(); ++k) {
        const Direction *stop = shown.at(k);
        if (stop->kind == LineStop && stop->number == start->number)
            return stop;
    }
    return nullptr;
}

} // namespace

void Score::appendDirectionNeeds(const Measure *measure, int partIndex, QList<RoomNeed> &needs,
                                 bool withAir) const
{
    const Part *part = parts.at(partIndex);
    const MePart *cell = measure->parts.value(partIndex);
    const Aligner *aligner = measure->aligner;
    const double s = page->scaleFactor;
    if (!cell || !aligner || !part->partOutput || s <= 0.0)
        return;
    const bool horizontal = page->horizontal;
    const double end = aligner->width() - aligner->headWidth() - aligner->padWidth();
    // Half a line of the text font between one text and the next: less
    // reads as one text.
    const double gap = 0.5 * style->textFontHeight / s;
    // Per side and staff, where each text starts and how long it is.
    std::map<std::pair<int, int>, std::map<double, double>> texts;
    for (const Voice *voice : cell->voices) {
        const QList<Direction *> shown = voice->shownDirections();
        for (int index = 0; index < shown.size(); ++index) {
            if (!standsAtItsBeat(shown, index, voice))
                continue;
            Direction *direction = shown.at(index);
            setDefaultItemOffset(direction);
            const int side = sideOf(direction);
            if (side == 0)
                continue;
            const QString text =
                direction->kind == Dynamics
                    ? QString()
                    : WordsBlock::text(shown, index, [this](const Direction *words) {
                          return wordsTextAsDrawn(words);
                      });
            double lift = 0.0;
            const QRectF box = direction->kind == Dynamics
                                   ? dynamicsBoxAtOffset(partIndex, direction)
                                   : wordsBoxAtOffset(direction, text, lift);
            const double length = (horizontal ? box.width() : box.height()) / s;
            const double at =
                voice->alignItems.at(voice->notes.at(direction->noteIndex)->firstAlignItem)
                    ->position;
            double &longest = texts[{side, direction->staff}][at];
            longest = std::max(longest, length);
            // Words a line carries on keep room for some of its dashes
            // after them, before the line stops.
            if (const Direction *stop = withAir ? carriedLineStop(shown, index) : nullptr) {
                const QFont font = direction->fontGiven ? direction->font : style->textFont;
                const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) / s;
                const double dashes =
                    length + space + (dashesAfterWords + lineStopPullBack) * part->noteFontSize;
                const Note *stopNote = voice->notes.value(stop->noteIndex);
                const AlignItem *stopItem =
                    stopNote ? voice->alignItems.value(stopNote->firstAlignItem) : nullptr;
                if (stopItem && stopItem->position > at)
                    needs.append({at, stopItem->position, dashes});
                else if (stop->noteIndex == atMeasureEnd || stop->noteIndex >= voice->notes.size())
                    needs.append({at, end, dashes - aligner->padWidth()});
            }
            // A block of several lines ends inside its measure: a bar line
            // through it would cut every line. So does a tempo mark, whose
            // note and figures a bar line would run into.
            if (text.contains(QLatin1Char('\n')) || direction->kind == Metronome)
                needs.append({at, end, length + gap - aligner->padWidth()});
        }
    }
    for (const auto &[where, row] : texts) {
        // Texts at one beat stack; a text reaches at most to the next.
        for (auto it = row.begin(); std::next(it) != row.end(); ++it)
            needs.append({it->first, std::next(it)->first, it->second + gap});
        // The last one runs on into the next measure, unless a text stands
        // at that measure's start on its side or a repeat sign stands
        // between them.
        if (repeatSignAtEnd(measure) ||
            textAtMeasureStart(measure, partIndex, where.first, where.second)) {
            const auto &[at, length] = *row.rbegin();
            needs.append({at, end, length + gap - aligner->padWidth()});
        }
    }
}

bool Score::repeatSignAtEnd(const Measure *measure) const
{
    if (measure->shownRightRepeat != 0)
        return true;
    const int at = measure->indexInScore();
    const Measure *next = at < 0 ? nullptr : measures.value(at + 1);
    return next && next->leftRepeat != 0;
}

bool Score::textAtMeasureStart(const Measure *before, int part, int side, int staff) const
{
    const int at = before->indexInScore();
    const Measure *next = measures.value(at + 1);
    const MePart *cell = next ? next->parts.value(part) : nullptr;
    if (at < 0 || !cell)
        return false;
    for (const Voice *voice : cell->voices) {
        for (Direction *direction : voice->shownDirections()) {
            if (!isDirectionText(direction->kind) || direction->moved ||
                direction->visibility == 2 || direction->staff != staff ||
                direction->noteIndex > 0 || direction->noteIndex == -2) // -2: at its end
                continue;
            setDefaultItemOffset(direction);
            if (sideOf(direction) == side)
                return true;
        }
    }
    return false;
}

double Score::textReachBelow(const Measure *measure, int part) const
{
    const double edge = 0.5 * measure->parts.at(part)->partExtent - edgeMargin;
    // A boundary line along the row's edge keeps the texts inside it; the
    // lyrics of a staff system stand under its lowest staff.
    const Part *settings = parts.at(part);
    if (settings->staffCount > 1 || settings->boundaryLeftBottom || lyricBand(part) <= 0.0)
        return edge;
    return std::max(edge, measure->getPartNoteLine(0, part) - measure->getPartCenter(part) +
                              lyricOffsetInRow(part, partRowExtent(part)) - directionGap);
}

void Score::keepDirectionInRow(QGraphicsItem *item, int measureIndex, int part,
                               const Direction *direction) const
{
    const Measure *m = measures.value(measureIndex);
    const MePart *cell = m ? m->parts.value(part) : nullptr;
    if (!item || !cell || !direction || direction->moved ||
        isMeasureLevelDirection(direction->kind) || cell->partExtent <= 0.0)
        return;
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const auto [lowMm, highMm] = rowEdges(m, part, horizontal, textReachBelow(m, part));
    const double low = lowMm * s;
    const double high = highMm * s;
    const QRectF box = item->sceneBoundingRect();
    const double first = horizontal ? box.top() : box.left();
    const double last = horizontal ? box.bottom() : box.right();
    // Only an item across an edge moves; one wider than the row, or one
    // wholly outside it, stays where its offset put it.
    double shift = 0.0;
    if (last - first > high - low)
        return;
    if (first < low && last > low)
        shift = low - first;
    else if (last > high && first < high)
        shift = high - last;
    if (shift != 0.0)
        item->moveBy(horizontal ? 0.0 : shift, horizontal ? shift : 0.0);
}

QPointF Score::measureLevelShiftIntoStage(const QGraphicsItem *item, int measureIndex, int part,
                                          bool pastNotes) const
{
    const Measure *m = measures.value(measureIndex);
    const MePart *cell = m ? m->parts.value(part) : nullptr;
    // In horizontal writing these marks hang from the stage's top edge;
    // in vertical writing they start at its right edge and would run over
    // the frame line into the next column.
    if (!item || !cell || page->horizontal)
        return QPointF();
    const double s = page->scaleFactor;
    const double high = (m->originX + m->width - edgeMargin) * s;
    QRectF box = item->sceneBoundingRect();
    if (box.right() <= high || box.left() >= high)
        return QPointF();
    QPointF shift(high - box.right(), 0.0);
    if (!pastNotes)
        return shift;
    // Brought inside, a wide mark may land on the notes beside the edge:
    // it moves on down the column past them.
    const QList<QRectF> notes = noteGlyphBoxes(m, part, s);
    box.translate(shift);
    for (int step = 0; step < settleSteps; ++step) {
        double push = 0.0;
        for (const QRectF &note : notes) {
            if (overlapping(box, note, s))
                push = std::max(push, note.bottom() - box.top());
        }
        if (push <= 0.0)
            break;
        const double by = push + directionGap * s;
        box.translate(0.0, by);
        shift.ry() += by;
    }
    return shift;
}
