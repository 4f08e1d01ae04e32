#include "layout/directionreach.h"

#include "drawing/bracketline.h"
#include "drawing/linetags.h"
#include "drawing/mypath.h"
#include "drawing/mytextitem.h"
#include "drawing/octshift.h"
#include "drawing/wedge.h"
#include "glyphs/staff_glyph_support.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/drawnitems.h"
#include "layout/hairpinends.h"
#include "layout/layouter.h"
#include "layout/notelines.h"
#include "layout/octavemarkplace.h"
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

#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace DirectionReach {

using namespace DirectionKind;

// The scene boxes of the signs at the head of a measure (clefs, key and
// time signatures), grown by a text's air.
QList<QRectF> signsAtHead(const Measure *measure)
{
    const double air = directionGap * measure->score->page->scaleFactor;
    QList<QRectF> boxes;
    for (const QRectF &box : measure->headSignBoxes)
        boxes.append(box.adjusted(-air, -air, air, air));
    return boxes;
}

// Where the stage that starts at displayed measure `first` ends along the
// reading direction, mm.
double stageEndOf(const QList<Measure *> &measures, int first, bool horizontal)
{
    const int stage = measures.at(first)->lineIndex;
    double end = 0.0;
    for (int i = first; i < measures.size() && measures.at(i)->lineIndex == stage; ++i) {
        const Measure *m = measures.at(i);
        end = horizontal ? m->originX + m->width : m->originY + m->height;
    }
    return end;
}

// The repeat signs and words drawn as one glyph item of their own.
bool isRepeatGlyph(int kind)
{
    return kind >= Coda && kind <= LastRepeatWord && kind != Metronome;
}

// The boxes of the lines drawn with a part's notes in a measure (duration
// lines, strokes, strings), scene units (`s` per mm), grown as a stem's
// are in noteGlyphBoxes.
QList<QRectF> noteLineBoxes(const Measure *measure, int part, double s)
{
    const double grow = (touchMm + directionGap) * s;
    QList<QRectF> boxes;
    for (const QRectF &line : measure->noteLineBoxes.value(part))
        boxes.append(line.adjusted(-grow, -grow, grow, grow));
    return boxes;
}

// Boxes of the visible ink of a part's notes in a measure, scene units
// (`s` per mm): the note glyphs, and in staff notation also their stems,
// flags, beams, ledger lines and accidentals. A stem or beam is ink to its
// box's edge, where a text's descenders reach: those boxes grow by the
// touching overlap and the air a text keeps, so that a text grazing them,
// or only touching, still moves clear.
QList<QRectF> noteGlyphBoxes(const Measure *measure, int part, double s)
{
    const double grow = (touchMm + directionGap) * s;
    QList<QRectF> boxes;
    for (const Voice *voice : measure->parts.at(part)->voices) {
        for (const AlignItem *aligned : voice->alignItems) {
            const QGraphicsItem *item = aligned->graphicsItem;
            if (!item || !item->isVisible() || !item->scene())
                continue;
            const int type = item->data(TagType).toInt();
            if (type == NoteItem)
                boxes.append(item->sceneBoundingRect());
            else if (type == NotePartItem)
                boxes.append(item->sceneBoundingRect().adjusted(-grow, -grow, grow, grow));
        }
    }
    for (const QRectF &beam : measure->looseInkBoxes.value(part))
        boxes.append(beam.adjusted(-grow, -grow, grow, grow));
    // The marks at the notes (accents, staccato dots, octave marks) are
    // ink of theirs; slurs, ties and wavy lines are paths, counted in
    // pieces above.
    for (const Voice *voice : measure->parts.at(part)->voices) {
        for (const Note *note : voice->notes) {
            const QGraphicsItem *octave = note->octaveInstItem;
            if (octave && octave->isVisible() && octave->scene())
                boxes.append(octave->sceneBoundingRect());
            for (const Notation *notation : note->notations) {
                const QGraphicsItem *mark = notation->item;
                if (mark && mark->isVisible() && mark->scene() &&
                    dynamic_cast<const GlyphItem *>(mark))
                    boxes.append(mark->sceneBoundingRect());
            }
        }
    }
    return boxes;
}

// The edges (mm) across the reading direction between which a part's
// direction texts stand: its row and the direction band above its notes,
// less the frame line's half pen, and below them as far as `reachBelow`
// (mm from the row's centre) and the band there.
std::pair<double, double> rowEdges(const Measure *measure, int part, bool horizontal,
                                   double reachBelow)
{
    const MePart *cell = measure->parts.at(part);
    const double centre = measure->getPartCenter(part);
    double low = centre - 0.5 * cell->partExtent + edgeMargin;
    double high = centre + 0.5 * cell->partExtent - edgeMargin;
    // Above the notes: up in horizontal writing, right in vertical writing;
    // below them the other way.
    if (horizontal) {
        low -= cell->directionBand;
        high = centre + reachBelow + cell->directionBandBelow;
    } else {
        high += cell->directionBand;
        low = centre - reachBelow - cell->directionBandBelow;
    }
    return {low, high};
}

bool overlapping(const QRectF &a, const QRectF &b, double scale)
{
    const double touch = touchMm * scale;
    return std::min(a.right(), b.right()) - std::max(a.left(), b.left()) > touch &&
           std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) > touch;
}

// How far one note's ink reaches to one side of its note line, mm, as
// inkBeyond reads it; `size` is its part's note size.
double noteInkBeyond(const Score *score, const Voice *voice, const Note *note, double size,
                     bool above)
{
    const double s = score->page->scaleFactor;
    const bool horizontal = score->page->horizontal;
    // Outward from the note line: up (negative y) or right (positive x)
    // above it.
    const double out = above == horizontal ? -1.0 : 1.0;
    double head = 0.0;
    for (int i = std::max(0, note->alignItemBegin);
         i <= note->alignItemEnd && i < voice->alignItems.size(); ++i) {
        const AlignItem *aligned = voice->alignItems.at(i);
        const QGraphicsItem *glyph = aligned->graphicsItem;
        if (!glyph)
            continue;
        const int type = glyph->data(TagType).toInt();
        if (type != NoteItem && type != NotePartItem)
            continue;
        const QRectF box = glyph->transform().mapRect(glyph->boundingRect());
        const double offset = horizontal ? aligned->refOffsetY : aligned->refOffsetX;
        const double edge = horizontal ? (out < 0 ? box.top() : box.bottom())
                                       : (out > 0 ? box.right() : box.left());
        head = std::max(head, out * (offset + edge / s));
    }
    const int stemOnSide = above ? 1 : 2;
    if (!note->rest && note->stemShown == stemOnSide && StaffGlyphs::isBeamed(note))
        head += (Score::getStemBaseLength(note->noteType) * 0.125 + 0.12) * size;
    return head;
}

// Whether a note is drawn and stands on the staff `staff` (-1 any).
bool inkedOn(const Note *note, int staff)
{
    return note->visible && (staff < 0 || note->staff == staff) && note->firstAlignItem >= 0;
}

// How far, in mm from the note line of the part's staff `staff`, the ink
// of the measure's notes on that staff reaches to one side of it (above:
// up in horizontal writing, right in vertical writing; else the other
// side): their glyphs (heads, stems, flags, ledger lines, accidentals) as
// they are aligned, and the stems and beam of a beamed note with its stem
// on that side, which are drawn only once the notes stand in place: a stem
// of the usual length and one beam line past the head. A staff of -1
// reads the notes of every staff. 0 for none.
double inkBeyond(const Score *score, const Measure *measure, int part, int staff, bool above)
{
    const double size = score->parts.at(part)->noteFontSize;
    double reach = 0.0;
    for (const Voice *voice : measure->parts.at(part)->voices) {
        for (const Note *note : voice->notes) {
            if (inkedOn(note, staff))
                reach = std::max(reach, noteInkBeyond(score, voice, note, size, above));
        }
    }
    return reach;
}

// As inkBeyond, and past the notes' glyphs also the lines the traditional
// notations draw with them (duration lines, strokes, the strings of a
// Bunka row), which the texts over the notes cannot move along past.
double inkWithLinesBeyond(const Score *score, const Measure *measure, int part, int staff,
                          bool above)
{
    return std::max(inkBeyond(score, measure, part, staff, above),
                    NoteLines::reachBeyond(score, measure, part, above));
}

// As inkBeyond, and past the notes' glyphs also the strings of a Bunka
// row, which run along the whole measure: a line over the notes, drawn on
// a string, would be lost in it. The short lines at the notes (duration
// lines, strokes) it crosses, as it crosses a stem.
double inkWithStringsBeyond(const Score *score, const Measure *measure, int part, int staff,
                            bool above)
{
    return std::max(inkBeyond(score, measure, part, staff, above),
                    NoteLines::stringsBeyond(score, measure, part, above));
}

std::array<bool, Note::levelCount> slursRunningOn(const Voice *voice)
{
    std::array<bool, Note::levelCount> runningOn{};
    for (int level = 0; level < Note::levelCount; ++level) {
        for (const Note *note : voice->notes) {
            if (note->slurs[level] == 0)
                continue;
            runningOn[level] = note->slurs[level] != 1;
            break;
        }
    }
    return runningOn;
}

// How far past the note line, to one side of it, the slurs and the marks
// at the notes of a measure's staff `staff` (-1 every staff) may reach,
// mm: a slur `slurRise` note sizes past the highest ink of the notes it
// joins there (from the measure's start or to its end where it runs on
// from or into another), a mark `markRise` past its own note's ink; 0 for
// none.
double slursAndMarksBeyond(const Score *score, const Measure *measure, int part, int staff,
                           bool above, double slurRise, double markRise)
{
    const double size = score->parts.at(part)->noteFontSize;
    double reach = 0.0;
    for (const Voice *voice : measure->parts.at(part)->voices) {
        // Per slur number: the highest ink of its notes so far, while open.
        std::array<std::optional<double>, Note::levelCount> open{};
        const std::array<bool, Note::levelCount> runningOn = slursRunningOn(voice);
        for (int level = 0; level < Note::levelCount; ++level) {
            if (runningOn[level])
                open[level] = 0.0;
        }
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, staff))
                continue;
            const double ink = noteInkBeyond(score, voice, note, size, above);
            for (const Notation *notation : note->notations) {
                if (isMarkAtNote(notation->kind))
                    reach = std::max(reach, ink + markRise * size);
            }
            for (int level = 0; level < Note::levelCount; ++level) {
                if (open[level])
                    open[level] = std::max(*open[level], ink);
                const int slur = note->slurs[level];
                if ((slur == 2 || slur == 3) && open[level]) {
                    reach = std::max(reach, *open[level] + slurRise * size);
                    open[level].reset();
                }
                if (slur == 1 || slur == 3)
                    open[level] = ink;
            }
        }
        for (const std::optional<double> &top : open) {
            if (top)
                reach = std::max(reach, *top + slurRise * size);
        }
    }
    return reach;
}

double wavyLineMiddle(const Voice *voice, const Note *note, double size)
{
    // It stands over the glyph of the last note of the chord it opens,
    // where it begins.
    const AlignItem *glyph = voice->alignItems.value(
        voice->findNextUnflaggedNote(const_cast<Note *>(note))->firstAlignItem);
    if (!glyph)
        glyph = voice->alignItems.value(note->firstAlignItem);
    const double offset = note->wavyLineNotation ? note->wavyLineNotation->y : 0.0;
    return (glyph ? -glyph->baseOffset : 0.0) + (wavyLineRise - offset) * size;
}

// Whether a notation of `kind` is a mark drawn at its note (an accent,
// staccato, tenuto, fermata, trill or mordent), not a line between notes.
bool isMarkAtNote(int kind)
{
    return kind != NotationKind::None && kind != NotationKind::Slur &&
           kind != NotationKind::Tremolo && kind != NotationKind::WavyLineStart &&
           kind != NotationKind::WavyLineStop;
}

// Whether a note of the cell carries a mark drawn at it: an accent,
// staccato, tenuto, fermata, trill or mordent. With a `time` (divisions
// from the measure's start), only a note that starts then counts.
bool holdsNoteMark(const MePart *cell, std::optional<int> time)
{
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (time && note->startTime != *time)
                continue;
            for (const Notation *notation : note->notations) {
                if (isMarkAtNote(notation->kind))
                    return true;
            }
        }
    }
    return false;
}

// How far past the note line, over it across a page, the marks of a note of
// the traditional notations begin: at the edge of its name's cell, where
// their drawer sets them, however far inside it the name's ink ends (a
// dash's); 0 where that can't be told. Elsewhere the marks start at the ink.
double markBaseBeyond(const Score *score, const Voice *voice, const Note *note)
{
    const Part *settings = score->parts.at(0);
    const AlignItem *item = voice->alignItems.value(note->firstAlignItem);
    if (!score->page->horizontal || !item ||
        settings->notationStyle == NotationStyle::StaffNotation)
        return 0.0;
    return -item->baseOffset - score->style->notationOffset * settings->noteFontSize;
}

// How far a mark of `kind` stands past the ink of its note (or the edge of
// its name's cell, markBaseBeyond), in note sizes, under an ending's number
// and hooks. The row is sized before any mark is
// drawn, so these are the heights of the marks' glyphs as the texts settle
// clear of them, by their boxes, with a little air: a staccato dot's box
// stands about 0.24 over its note, a tenuto's line or a wedge about as
// high, an accent's 0.6 over a name (less on a staff, whose marks are
// smaller); a fermata, a trill, a mordent or a rarer mark keeps the full
// rise.
double markRiseOf(int kind)
{
    switch (kind) {
    case NotationKind::Staccato:
    case NotationKind::Staccatissimo:
    case NotationKind::Tenuto:
        return 0.35;
    case NotationKind::Accent:
        return 0.65;
    default:
        return noteMarkRise;
    }
}

// Whether the number and bracket of a tuplet that `first` opens stand on
// the side above the notes (up, or right in vertical writing), where the
// words stand: in staff notation on the side of its stems, so above
// unless they point down; in the other notations on the side the style
// puts every tuplet.
bool tupletAboveNotes(const Score *score, int part, const Note *first)
{
    if (score->parts.at(part)->notationStyle == NotationStyle::StaffNotation)
        return first->stemShown != 2;
    return score->page->horizontal != score->style->tupletRightBottom;
}

// When a direction of `voice` stands, in divisions from the measure's
// start: at its note's start, 0 at the measure's start, past every note
// at its end.
int directionTime(const Voice *voice, const Direction *direction)
{
    const int at = direction->noteIndex;
    if (at == -1)
        return 0;
    if (at < 0 || at >= voice->notes.size())
        return std::numeric_limits<int>::max();
    return voice->notes.at(at)->startTime;
}

// How far past the note line a note of `part` has its octave mark reach
// on the side above the notes (up, or right in vertical writing), mm; 0
// for a note without one or with its mark on the other side. A mark the
// hand moved counts at its default place, so that the row does not move
// under it. `marks` keeps the place of each mark once made.
double octaveMarkBeyond(const Score *score, int part, const Voice *voice, const Note *note,
                        QHash<QString, OctaveMarkPlace> &marks)
{
    const AlignItem *first = voice->alignItems.value(note->firstAlignItem);
    if (note->octaveInstMark.isEmpty() || !first)
        return 0.0;
    auto known = marks.find(note->octaveInstMark);
    if (known == marks.end())
        known =
            marks.insert(note->octaveInstMark, octaveMarkPlace(score, part, note->octaveInstMark));
    if (known->box.isNull())
        return 0.0;
    // Its extent runs toward the side below the notes.
    const double s = score->page->scaleFactor;
    return std::max(0.0, -octaveMarkExtent(first, *known, score->page->horizontal, s).first);
}

// How far past the note line the octave marks of a part's notes in a
// measure reach on the side above the notes, mm: in vertical writing they
// stand right of their notes, where words over the notes stand.
double octaveMarksBeyond(const Score *score, const Measure *measure, int part)
{
    QHash<QString, OctaveMarkPlace> marks;
    double reach = 0.0;
    for (const Voice *voice : measure->parts.at(part)->voices) {
        for (const Note *note : voice->notes) {
            if (inkedOn(note, -1))
                reach = std::max(reach, octaveMarkBeyond(score, part, voice, note, marks));
        }
    }
    return reach;
}

std::optional<LeastPlace> leastGlyphPlace(const Measure *measure, const Voice *voice,
                                          const Note *note)
{
    const AlignItem *item = voice->alignItems.value(note->firstAlignItem);
    if (!item || !measure->aligner)
        return std::nullopt;
    const auto least = measure->aligner->leastPlaceOf(item->position);
    if (!least)
        return std::nullopt;
    // Accidentals and other signs set before the glyph stand that much
    // nearer the start.
    return LeastPlace{least->first - leadingSignsWidth(voice, note), item->width, least->second};
}

double leadingSignsWidth(const Voice *voice, const Note *note)
{
    double leading = 0.0;
    for (int k = std::max(0, note->alignItemBegin); k < note->firstAlignItem; ++k) {
        const AlignItem *before = voice->alignItems.value(k);
        if (before && before->kind == AlignLeading)
            leading += before->width;
    }
    return leading;
}

double fittedLeadIn(const Score *score, const Measure *measure, int part)
{
    // As the voices are placed: a stretched measure keeps the lead-in of
    // its natural width.
    const double q = measure->aligner ? measure->aligner->scaleRatio() : 1.0;
    return score->parts.at(part)->noteFontSize * std::min(q, 1.0) * score->style->noteOffset;
}

double fittedAlong(const AlignItem *item, double leadIn)
{
    const double scale = item->graphicsItem ? item->graphicsItem->transform().m11() : 1.0;
    return item->fittedPosition + leadIn + item->refOffsetX * scale;
}

double squeezedAcrossShift(const QGraphicsItem *glyph, double scale, bool horizontal)
{
    if (scale >= 1.0 || scale <= 0.0)
        return 0.0;
    QTransform full = glyph->transform();
    full.scale(1.0 / scale, 1.0 / scale);
    const QPointF before = full.mapRect(glyph->boundingRect()).center();
    const QPointF after = glyph->transform().mapRect(glyph->boundingRect()).center();
    return horizontal ? before.y() - after.y() : before.x() - after.x();
}

std::optional<LeastPlace> fittedGlyphPlace(const Score *score, const Measure *measure, int part,
                                           const Voice *voice, const Note *note)
{
    const AlignItem *item = voice->alignItems.value(note->firstAlignItem);
    if (!item)
        return std::nullopt;
    // The leading signs stand right-aligned before the glyph, the first
    // of them where the fit set it.
    double start = item->fittedPosition;
    for (int k = std::max(0, note->alignItemBegin); k < note->firstAlignItem; ++k) {
        const AlignItem *before = voice->alignItems.value(k);
        if (before && before->kind == AlignLeading)
            start = std::min(start, before->fittedPosition);
    }
    const double leadIn = fittedLeadIn(score, measure, part);
    const double length = score->page->horizontal ? measure->width : measure->height;
    return LeastPlace{start + leadIn, item->width * item->glyphScale,
                      std::max(0.0, length - item->fittedPosition - leadIn)};
}

// The room, mm, between the note line of a part's staff and the edge of
// its row on one side, the row at its natural extent `row`.
double roomBeside(const Score *score, int part, int staff, bool above, double row)
{
    const Part *settings = score->parts.at(part);
    const bool staffNotation = settings->notationStyle == NotationStyle::StaffNotation;
    const int staves = staffNotation ? std::max(1, settings->staffCount) : 1;
    const int band = staffNotation ? std::clamp(staff, 0, staves - 1) : 0;
    const double toTop =
        score->staffMiddleInRow(part, band, row) - settings->partShift * settings->noteFontSize;
    return above ? toTop : row - toTop;
}

// A piece 10 mm long of the line that `start` begins, as its drawer makes
// it: an octave-shift line with its hook back toward the notes, a hairpin
// at its full opening, a bracket line with the hooks of its start and
// `stop`, or a wavy line.
void drawSampleLine(const Score *score, int part, const Direction *start, const Direction *stop,
                    bool above, QGraphicsItemGroup *sample)
{
    const bool horizontal = score->page->horizontal;
    const Part *settings = score->parts.at(part);
    const double n = settings->noteFontSize;
    const double length = 10.0;
    switch (start->kind) {
    case Crescendo:
    case Diminuendo: {
        const double opening = Wedge::fullOpening * n;
        const QPointF end = horizontal ? QPointF(length, 0.0) : QPointF(0.0, length);
        settings->wedge->wedgePen(sample, false, 0.0, 0.0, QPointF(), end, opening, opening);
        return;
    }
    case LineStart: {
        const int waveKind = BracketLine::waveKindOf(start->text);
        if (waveKind < 0) {
            settings->bracketLine->drawLine(sample, start->lineType, length, start->lineEnd,
                                            stop ? stop->lineEnd : 0);
            return;
        }
        auto *path = new MyPath;
        path->setWavePath(waveKind, length * score->page->scaleFactor, horizontal,
                          0.3 * n * score->page->scaleFactor);
        sample->addToGroup(path);
        return;
    }
    default:
        settings->octShift->octShiftGlyphs(sample, length, horizontal ? above : !above, true);
        return;
    }
}

Reach lineReach(const Score *score, int part, const Direction *start, const Direction *stop,
                bool above)
{
    const bool horizontal = score->page->horizontal;
    const double s = score->page->scaleFactor;
    QGraphicsItemGroup sample;
    drawSampleLine(score, part, start, stop, above, &sample);
    const QRectF box = sample.childrenBoundingRect();
    if (horizontal)
        return above ? Reach{box.bottom() / s, -box.top() / s}
                     : Reach{-box.top() / s, box.bottom() / s};
    return above ? Reach{-box.left() / s, box.right() / s}
                 : Reach{box.right() / s, -box.left() / s};
}

// The extent across the reading direction of a words direction's text as
// drawn (`text`, its whole block as drawn), mm.
double wordsAcross(const Score *score, const Direction *direction, const QString &text)
{
    const bool horizontal = score->page->horizontal;
    const bool dotted = direction->text.startsWith(QLatin1Char('.'));
    MyTextItem sample(text, dotted && !horizontal);
    sample.setFont(direction->fontGiven ? direction->font : score->style->textFont);
    const QRectF box = sample.boundingRect();
    // Across a horizontal page, and turned on a vertical one, the text's
    // height lies across; upright or unturned on a vertical page its width.
    const int r = direction->rotation;
    const bool upright = !horizontal && (r == 3 || r == 1 || (r == 0 && dotted));
    return (upright ? box.width() : box.height()) / score->page->scaleFactor;
}

// How far past the glyph of a Kinko note its rhythm dots reach across, mm,
// on the side above the notes (up, or right in vertical writing) or below
// them: they stand a little off the note name's edge, the dot's box beyond
// it. 0 in the notations that draw none.
double rhythmDotReach(const Score *score, int part, bool above)
{
    const Part *settings = score->parts.at(part);
    if (settings->notationStyle != NotationStyle::KinkoTrad || !settings->noteFontRenderer)
        return 0.0;
    const std::unique_ptr<GlyphItem> dot(
        GlyphItems::create(settings->noteFontRenderer, QStringLiteral("DotWhite")));
    const double size = settings->noteFontSize;
    const QRectF box = dot->boundingRect();
    const double glyph = size * score->page->glyphScale;
    // The dots' drawer puts the dot's corner 0.3 note sizes outside the
    // edge above and 0.1 inside below in horizontal writing, the dot
    // reaching on past its corner (its extent on the page, mm); the other
    // way round in vertical writing.
    if (score->page->horizontal)
        return above ? 0.3 * size + box.height() * glyph / score->page->scaleFactor
                     : 0.1 * size + box.height() * glyph;
    return above ? 0.1 * size + box.width() * glyph : 0.3 * size;
}

// How long a rhythm dot of a Kinko part stands along the line across a
// page, mm, from the corner its drawer sets; 0 in the notations that draw
// none.
double rhythmDotLength(const Score *score, int part)
{
    const Part *settings = score->parts.at(part);
    if (settings->notationStyle != NotationStyle::KinkoTrad || !settings->noteFontRenderer)
        return 0.0;
    const double toMm = settings->noteFontSize * score->page->glyphScale / score->page->scaleFactor;
    double length = 0.0;
    for (const char *id : {"DotWhite", "DotBlack", "DotCircle", "DotTri"}) {
        const std::unique_ptr<GlyphItem> glyph(
            GlyphItems::create(settings->noteFontRenderer, QString::fromLatin1(id)));
        length = std::max(length, glyph->boundingRect().right() * toMm);
    }
    return length;
}

// How far past the note line the rhythm dots of a measure's Kinko notes
// reach, mm, where their drawer puts them: for each voice one row a fixed
// step outside the edge of its chords' block, however far the names' ink
// reaches; 0 for a part that draws none.
double rhythmDotsBeyond(const Score *score, const Measure *measure, int part, bool above)
{
    const Part *settings = score->parts.at(part);
    if (settings->notationStyle != NotationStyle::KinkoTrad || !settings->noteFontRenderer ||
        !measure->layouter || part >= measure->parts.size())
        return 0.0;
    const double size = settings->noteFontSize;
    const double toMm = size * score->page->glyphScale / score->page->scaleFactor;
    QRectF dot;
    for (const char *id : {"DotWhite", "DotBlack", "DotCircle", "DotTri"}) {
        const std::unique_ptr<GlyphItem> glyph(
            GlyphItems::create(settings->noteFontRenderer, QString::fromLatin1(id)));
        dot = dot.united(glyph->boundingRect());
    }
    // The drawer's corner of a dot: 0.3 note sizes outside the block's
    // upper (left) edge, 0.1 past its lower (right) edge.
    const bool horizontal = score->page->horizontal;
    const Layouter *lanes = measure->layouter;
    double reach = 0.0;
    const VoiceSlots &voices = measure->parts.at(part)->voices;
    for (int v = 0; v < MePart::voiceCount; ++v) {
        if (!voices.at(v)->hasNotes)
            continue;
        const double nearEdge = lanes->chordEdgePos(part, v, false);
        const double farEdge = lanes->chordEdgePos(part, v, true);
        double beyond = 0.0;
        if (horizontal)
            beyond = above ? 0.3 * size - nearEdge - dot.top() * toMm
                           : farEdge + 0.1 * size + dot.bottom() * toMm;
        else
            beyond = above ? farEdge + 0.1 * size + dot.right() * toMm
                           : 0.3 * size - nearEdge - dot.left() * toMm;
        reach = std::max(reach, beyond);
    }
    return reach;
}

// True when the words at `index` of `shown` begin a text of more than one
// line.
bool isBlockOfLines(const QList<Direction *> &shown, int index)
{
    const QString text =
        WordsBlock::text(shown, index, [](const Direction *words) { return words->text; });
    return text.contains(QLatin1Char('\n'));
}

// Which side of the notes a line stands on: above for an "8va" (right of
// the column in vertical writing), below for an "8vb", unless its offset
// puts it across; a hairpin or bracket line on the side of its offset.
bool lineAbove(const Direction *start)
{
    return start->y < 0.0 || (start->y == 0.0 && start->kind != OctaveUp);
}

// The staff whose notes a direction's ink test reads: its own in staff
// notation, any (-1) where a part's notes share one line.
int inkStaff(const Score *score, int part, const Direction *direction)
{
    return score->parts.at(part)->notationStyle == NotationStyle::StaffNotation ? direction->staff
                                                                                : -1;
}

// mm outward from the note line: where the origin of a default-placed
// line's piece stands over notes whose ink reaches `ink` mm to its side:
// at its offset, or farther, so that its box stays clear of them.
double lineDistance(const Score *score, int part, const Direction *start, const Direction *stop,
                    double ink)
{
    const bool above = lineAbove(start);
    const double offset = std::abs(start->y) * score->parts.at(part)->noteFontSize;
    return std::max(offset,
                    ink + touchMm + directionGap + lineReach(score, part, start, stop, above).near);
}

// The lines a run is made of, by their start records: each family numbers
// its lines apart.
int lineFamily(int kind)
{
    switch (kind) {
    case OctaveDown:
    case OctaveUp:
    case OctaveStop:
        return 0;
    case Crescendo:
    case Diminuendo:
    case WedgeStop:
        return 1;
    case LineStart:
    case LineStop:
        return 2;
    default:
        return -1;
    }
}

bool isLineStop(int kind)
{
    return kind == OctaveStop || kind == WedgeStop || kind == LineStop;
}

// A text (words, a tempo mark or a dynamic) of a direction.
bool isDirectionText(int kind)
{
    return kind == Words || kind == Metronome || kind == Dynamics;
}

} // namespace DirectionReach
