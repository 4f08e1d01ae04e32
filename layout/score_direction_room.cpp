// Score's room for direction texts: default-placed texts kept inside their
// part's row, room along the line for texts at successive beats, and, once
// every item is drawn, clear of the notes and of each other.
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

namespace {

using namespace DirectionKind;

// The frame line's half pen and a hair of air, mm.
constexpr double edgeMargin = 0.4;
// Rounding along a sum of lengths: a box this near a row's edge (mm) is
// on it.
constexpr double edgeTolerance = 0.01;
// Air between a direction and a note or another direction, mm.
constexpr double directionGap = 0.3;
// Bounded nudging: a text that is still in the way after this many steps
// stays where it is.
constexpr int settleSteps = 8;
// Between a text and a bar line or repeat sign it keeps clear of, mm.
constexpr double barAir = 0.5;
// Between two texts side by side along the line, mm, besides the air of a
// text: less reads as one text.
constexpr double textSpace = 0.5;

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

// Text boxes hold the font's full ascent and descent, glyph boxes their
// advance: boxes that overlap by less than this (mm) are not ink on ink.
constexpr double touchMm = 0.3;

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

// How far a slur may rise past the notes it joins, in note sizes: a text
// over slurred notes settles beyond the slur's arc. Beside the names of
// the traditional notations the arc stands farther off than over staff
// note heads.
constexpr double slurRise = 0.6;
constexpr double nameSlurRise = 0.9;

// Whether a note of the cell starts or ends a slur.
bool holdsSlur(const MePart *cell)
{
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            for (const Notation *notation : note->notations) {
                if (notation->kind == NotationKind::Slur)
                    return true;
            }
        }
    }
    return false;
}

// How far a mark at a note (an accent, a fermata) stands past the notes'
// ink with its own height, in note sizes.
constexpr double noteMarkRise = 0.8;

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
bool holdsNoteMark(const MePart *cell, std::optional<int> time = std::nullopt)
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

// How far a mark of `kind` stands past the ink of its note, in note sizes,
// under an ending's number and hooks. The row is sized before any mark is
// drawn, so these are the heights of the marks' glyphs with a little air: a
// staccato dot's top stands about 0.26 over its note and an accent lower,
// a tenuto's line or a wedge about as high; a fermata, a trill, a mordent
// or a rarer mark keeps the full rise.
double markRiseOf(int kind)
{
    switch (kind) {
    case NotationKind::Staccato:
    case NotationKind::Staccatissimo:
    case NotationKind::Tenuto:
    case NotationKind::Accent:
        return 0.35;
    default:
        return noteMarkRise;
    }
}

// How far a slur stands past the ink of a note it leaves or reaches, in
// note sizes: its rise is between its notes.
constexpr double slurEndLift = 0.3;

// How high a tuplet's bracket and number stand over the ink of its notes,
// in note sizes: about as high as a fermata.
constexpr double tupletRise = 0.8;

// How far a tuplet's number reaches past what it stands over, in note
// sizes: a staff tuplet's over beamed notes past the end of their stems
// and beam as inkBeyond estimates it, which leaves a beam line to spare;
// over notes of their own stems past those stems, a fifth of a note size
// off them and its own height farther; a traditional one past the place
// of its bracket by the notes, or past the duration lines it moves
// beyond, with its lift off the bracket's place.
constexpr double beamedTupletNumberRise = 0.2;
constexpr double stemmedTupletNumberRise = 0.7;
constexpr double tupletNumberRise = 0.5;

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

// How far past the note line the first part's notes reach that `under`
// picks, each with the end of a slur that leaves or reaches it, a mark at
// it and a tuplet's bracket over it (`ink`), and how far their octave
// marks reach (`octaveMarks`): what stands under one stretch of an
// ending's bracket. 0 for none.
struct InkUnder
{
    double ink = 0.0;
    double octaveMarks = 0.0;
};

template <typename Under>
InkUnder inkWithMarksUnder(const Score *score, const MePart *cell, int staff, Under under)
{
    const Part *settings = score->parts.at(0);
    const double size = settings->noteFontSize;
    const double arc = slurEndLift * size;
    QHash<QString, OctaveMarkPlace> marks;
    InkUnder reach;
    for (const Voice *voice : cell->voices) {
        for (const Note *note : voice->notes) {
            if (!inkedOn(note, staff) || !under(voice, note))
                continue;
            bool slur = false;
            double rise = note->timeModification ? tupletRise : 0.0;
            for (const Notation *notation : note->notations) {
                const int kind = notation->kind;
                slur = slur || kind == NotationKind::Slur;
                if (isMarkAtNote(kind))
                    rise = std::max(rise, markRiseOf(kind));
            }
            reach.ink = std::max(reach.ink, noteInkBeyond(score, voice, note, size, true) +
                                                (slur ? arc : 0.0) + rise * size);
            reach.octaveMarks =
                std::max(reach.octaveMarks, octaveMarkBeyond(score, 0, voice, note, marks));
        }
    }
    return reach;
}

// Air along the line between an ending's number or closing hook and the
// glyph of a note beside it, mm: a note farther off leaves them clear.
constexpr double besideEndingAir = 0.5;

// Where a note's glyph starts along its measure at the least, mm from the
// measure's start, its advance, and the least room from its start to the
// measure's end, in every fit that keeps the measure's room needs; none
// where the measure has no needs to go by.
struct LeastPlace
{
    double start = 0.0;
    double advance = 0.0;
    double toEnd = 0.0;
};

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
    double leading = 0.0;
    for (int k = std::max(0, note->alignItemBegin); k < note->firstAlignItem; ++k) {
        const AlignItem *before = voice->alignItems.value(k);
        if (before && before->kind == AlignLeading)
            leading += before->width;
    }
    return LeastPlace{least->first - leading, item->width, least->second};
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

// How far a drawn octave-shift, hairpin or bracket piece reaches from its
// origin across the reading direction, mm: toward the notes (`near`) and
// away from them (`far`), glyph, hooks and all, as its box holds them.
struct Reach
{
    double near = 0.0;
    double far = 0.0;
};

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

// True when the words at `index` of `shown` begin a text of more than one
// line.
bool isBlockOfLines(const QList<Direction *> &shown, int index)
{
    const QString text =
        WordsBlock::text(shown, index, [](const Direction *words) { return words->text; });
    return text.contains(QLatin1Char('\n'));
}

} // namespace

namespace {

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
            reach.line = std::max(reach.line, inset + endingDepth(first, false, false));
            if (i == from) {
                reach.start = std::max(reach.start, inset + endingDepth(first, true, true));
                reach.labelEnd = std::max(reach.labelEnd, endingLabelEnd(first));
            }
            if (i == to && closingHook)
                reach.end = std::max(reach.end, inset + endingDepth(first, false, true));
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

double Score::endingBandOf(int first, int last) const
{
    if (parts.isEmpty() || page->scaleFactor <= 0.0)
        return 0.0;
    const bool staffNotation = parts.at(0)->notationStyle == NotationStyle::StaffNotation;
    const int staff = staffNotation ? 0 : -1;
    const double room = roomBeside(this, 0, 0, true, partRowExtent(0));
    const double dots = rhythmDotReach(this, 0, true);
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
        } else {
            need = std::max({need, reach.start, reach.end});
        }
        band = std::max(band, need + touchMm + directionGap - room);
    }
    return band;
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

bool Score::wordsOnStackedNotes(const Measure *measure, int part, const Direction *direction) const
{
    if (direction->y >= 0.0)
        return false;
    const double s = page->scaleFactor;
    double lift = 0.0;
    const QRectF box = wordsBoxAtOffset(direction, lift);
    // The text's edge toward the notes, mm out from their line.
    const double offset = -direction->y * parts.at(part)->noteFontSize;
    const double near =
        page->horizontal ? offset - box.bottom() / s : offset + (lift + box.left()) / s;
    const double ink =
        std::max(inkBeyond(this, measure, part, -1, true) + rhythmDotReach(this, part, true),
                 octaveMarksBeyond(this, measure, part));
    // Ink on ink past the graze that the settling of texts lets pass.
    return ink - near > touchMm;
}

double Score::tupletOverBeatBeyond(const Measure *measure, int part, int staff, int time) const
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
        bool holdsTime = false;
        bool above = false;
        int from = 0;
        double rise = tupletNumberRise;
        for (const Note *note : voice->notes) {
            // A chord's first note carries its tuplet's start and stop.
            int starts = 0;
            int stops = 0;
            for (int level = 0; level < Note::tupletCount && !note->chord; ++level) {
                starts += note->tupletState[size_t(level)] == 1;
                stops += note->tupletState[size_t(level)] == 2;
            }
            if (starts > 0 && depth == 0) {
                ink = 0.0;
                holdsTime = false;
                above = tupletAboveNotes(this, part, note);
                from = note->startTime;
                if (staffNotation)
                    rise = StaffGlyphs::isBeamed(note) ? beamedTupletNumberRise
                                                       : stemmedTupletNumberRise;
            }
            depth += starts;
            if (depth > 0 && inkedOn(note, staff)) {
                ink = std::max(ink, noteInkBeyond(this, voice, note, size, true));
                // The bracket of the traditional notations stands where the
                // lanes put it, beyond the strings of a Bunka row.
                if (!staffNotation && !note->chord)
                    ink = std::max(ink, out * tupletAcross(measure, part, v, note));
                holdsTime = holdsTime || (note->startTime <= time &&
                                          time < note->startTime + std::max(1, note->duration));
            }
            depth -= stops;
            if (stops > 0 && depth <= 0) {
                depth = 0;
                if (!holdsTime || !above)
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
            }
        }
    }
    return reach;
}

double Score::dynamicPastStrings(const Measure *measure, int part, const Direction *direction) const
{
    const bool below = direction->y > 0.0;
    const double lines = NoteLines::stringsBeyond(this, measure, part, !below);
    if (lines <= 0.0)
        return 0.0;
    const double s = page->scaleFactor;
    const QRectF box = dynamicsBoxAtOffset(part, direction);
    // The glyph's near and far edge from its origin, outward from the note
    // line: down or up in horizontal writing, left or right in vertical
    // writing.
    double near = 0.0;
    double far = 0.0;
    if (page->horizontal) {
        near = (below ? box.top() : -box.bottom()) / s;
        far = (below ? box.bottom() : -box.top()) / s;
    } else {
        near = (below ? -box.right() : box.left()) / s;
        far = (below ? -box.left() : box.right()) / s;
    }
    const double origin = noteSpread(part) + std::abs(direction->y) * parts.at(part)->noteFontSize;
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
    const auto linesOver = [&lineNeeds](int i, int time, bool up) {
        double reach = 0.0;
        for (const LineNeed &line : lineNeeds) {
            const LineRun &run = line.run;
            if (line.up == up && lineFamily(run.start->kind) == 0 &&
                (i > run.from || (i == run.from && time > run.fromTime)) &&
                (i < run.to || (i == run.to && time < run.toTime)))
                reach = std::max(reach, line.need);
        }
        return reach;
    };
    for (int i = first; i <= last && i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        const MePart *cell = measure->parts.value(part);
        if (!cell || measure->multiRestCount >= 2)
            continue;
        double ink = -1.0;
        // The measure number set into the corner of a line stands over the
        // first row's first notes: lines drawn with them over their names
        // (the duration lines of Seiha koto) leave it room under the stage's
        // edge, and it moves along past the names themselves and past lines
        // that start later.
        if (part == 0 && i == first) {
            const double lines = NoteLines::reachBeyond(this, measure, part, true, 1);
            const double number = lines > 0.0 ? lineStartNumberDepth(first) : 0.0;
            if (number > 0.0)
                above = std::max(above, lines + number - room);
        }
        // A rehearsal mark, of whichever part, hangs from the stage's top
        // edge over the first row in horizontal writing: between that edge
        // and the row's notes there is room for all of it and the air of
        // a text. Slurs pass under it, as under any text; an accent or a
        // staccato dot counts at the notes of its beat, which it stands
        // over. Down a column it hangs from the stage's right edge and
        // moves on down past the notes, but not past the strings of a Bunka
        // row, which run the whole measure: there the row makes room beyond
        // those only. A mark the user moved stands where it was put.
        const double stringsOnly = part == 0 && !page->horizontal
                                       ? NoteLines::stringsBeyond(this, measure, part, true)
                                       : 0.0;
        const bool marksNeedRoom = part == 0 && (page->horizontal || stringsOnly > 0.0);
        for (int h = 0; marksNeedRoom && h < measure->parts.size() && h < parts.size(); ++h) {
            const MePart *holder = measure->parts.at(h);
            for (int slot = 0; slot < VoiceSlots::count; ++slot) {
                const Voice *voice = holder->voices.made(slot);
                if (!voice)
                    continue; // an unmade voice holds no direction
                for (const Direction *direction : voice->shownDirections()) {
                    if (direction->kind != Rehearsal || direction->moved)
                        continue;
                    const int at = direction->noteIndex;
                    const int time =
                        at >= 0 && at < voice->notes.size() ? voice->notes.at(at)->startTime : 0;
                    const double under =
                        page->horizontal
                            ? inkWithLinesBeyond(this, measure, part, staff, true) +
                                  rhythmDotReach(this, part, true) +
                                  (holdsNoteMark(cell, time) ? noteMarkRise * settings->noteFontSize
                                                             : 0.0)
                            : stringsOnly;
                    const double need = under + touchMm + directionGap +
                                        rehearsalMarkDepth(direction, parts.at(h)->noteFontSize) +
                                        endingLineClearance(i);
                    above = std::max(above, need - room);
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
        for (const Voice *voice : cell->voices) {
            const QList<Direction *> shown = voice->shownDirections();
            for (int index = 0; index < shown.size(); ++index) {
                Direction *direction = shown.at(index);
                // Down a column a dynamic stands left of the notes, as far
                // out as the strings of a Bunka row: it moves on down past
                // the notes, but not past the strings. Across a page its
                // offset sets it past them.
                if (direction->kind == Dynamics && !page->horizontal && !direction->moved &&
                    direction->visibility != 2 && !staffNotation) {
                    setDefaultItemOffset(direction);
                    const double need = dynamicPastStrings(measure, part, direction);
                    if (need > 0.0 && direction->y > 0.0)
                        takeRoomBelow(need);
                    else if (need > 0.0)
                        above = std::max(above, need - room);
                    continue;
                }
                // Where the notes of every staff share one line, the words of
                // every staff stand over them.
                if ((direction->kind != Words && direction->kind != Metronome) ||
                    (staffNotation && direction->staff != 0) || direction->visibility == 2 ||
                    WordsBlock::isFollower(shown, index))
                    continue;
                // A text the hand moved keeps the room of its default place,
                // so that the row does not move under it.
                std::optional<Direction> atDefault;
                if (direction->moved)
                    direction = defaultPlaceOf(direction, &atDefault.emplace());
                // The offset drawing gives it: above the notes when negative.
                setDefaultItemOffset(direction);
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
                if (!staffNotation && !rhythmDots && direction->kind != Metronome &&
                    !isBlockOfLines(shown, index) && !repeatSignAtEnd(measure) &&
                    !wordsOnStackedNotes(measure, part, direction) && underEnding <= 0.0) {
                    linesOnly = std::max(
                        NoteLines::reachBeyond(this, measure, part, direction->y < 0.0), tuplet);
                    if (*linesOnly <= 0.0 && overLines <= 0.0)
                        continue;
                }
                // As drawn: a tempo mark's note character may come from a
                // font of a taller line than the letters.
                const double across = wordsAcross(
                    this, direction, WordsBlock::text(shown, index, [this](const Direction *words) {
                        return wordsTextAsDrawn(words);
                    }));
                if (direction->y > 0.0) {
                    // Below the notes, before the lyrics if any.
                    const double reach =
                        linesOnly ? *linesOnly
                                  : inkWithLinesBeyond(this, measure, part, staff, false) +
                                        rhythmDotReach(this, part, false);
                    takeRoomBelow(std::max(reach + directionGap, overLines) + touchMm +
                                  directionGap + across + edgeMargin);
                    continue;
                }
                if (ink < 0.0 && !linesOnly)
                    ink = std::max(
                        inkWithLinesBeyond(this, measure, part, staff, true) +
                            rhythmDotReach(this, part, true) +
                            (holdsSlur(cell) ? (staffNotation ? slurRise : nameSlurRise) *
                                                   settings->noteFontSize
                                             : 0.0) +
                            (holdsNoteMark(cell) ? noteMarkRise * settings->noteFontSize : 0.0),
                        octaveMarksBeyond(this, measure, part));
                // Past the ink, the air of a grazed stem or beam and the
                // text's own.
                const double need =
                    std::max((linesOnly ? *linesOnly : std::max(ink, tuplet)) + directionGap,
                             overLines) +
                    touchMm + directionGap + across + std::max(edgeMargin, underEnding);
                above = std::max(above, need - room);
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
        double &band = up ? above : below;
        band = std::max(band, need - sideRoom);
        if (lyricSide)
            bands.lyricSideNeed = std::max(bands.lyricSideNeed, need);
        else if (!up)
            bands.belowApart = std::max(bands.belowApart, need - sideRoom);
    }
    // The endings hang from the stage's top (right) edge over the first
    // row, beside the texts there.
    if (part == 0) {
        // Staff notes far above the staff widen the row by themselves
        // (stageExtent): the endings need only the rest.
        const double endings = endingBandOf(first, last);
        if (endings > above)
            above = std::max(above, endings - staffNoteReachOf(0, first, last).first);
    }
    bands.above = above;
    bands.below = below;
    return bands;
}

namespace {

// A text (words, a tempo mark or a dynamic) of a direction.
bool isDirectionText(int kind)
{
    return kind == Words || kind == Metronome || kind == Dynamics;
}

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

} // namespace

void Score::appendDirectionNeeds(const Measure *measure, int partIndex,
                                 QList<RoomNeed> &needs) const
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

QPointF Score::measureLevelShiftIntoStage(const QGraphicsItem *item, int measureIndex,
                                          int part) const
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

namespace {

// The boxes of texts already placed, grown along the line (`horizontal`:
// along x) so that a text moved past them keeps a space from them.
QList<QRectF> spacedAlong(const QList<QRectF> &texts, bool horizontal, double space)
{
    QList<QRectF> spaced;
    spaced.reserve(texts.size());
    for (const QRectF &box : texts)
        spaced.append(horizontal ? box.adjusted(-space, 0.0, space, 0.0)
                                 : box.adjusted(0.0, -space, 0.0, space));
    return spaced;
}

// A hairpin between two dynamics of a part that starts and stops at one
// beat, as "f > p" over grace notes does, followed along the part's
// directions in order: the second dynamic makes it room.
class HairpinBetween
{
public:
    // Takes the next direction of the part, of `voice`, placed or not.
    void follow(const Direction *direction, const Voice *voice)
    {
        switch (direction->kind) {
        case Crescendo:
        case Diminuendo:
            startsAtDynamic = lastDynamic && lastDynamic->noteIndex == direction->noteIndex;
            from = {voice, beatOf(voice, direction)};
            stop = -1;
            break;
        case WedgeStop:
            if (startsAtDynamic && from == std::pair{voice, beatOf(voice, direction)})
                stop = direction->noteIndex;
            break;
        default:
            break;
        }
    }

    void placedDynamic(const Direction *direction, const QRectF &box)
    {
        lastDynamic = direction;
        lastBox = box;
        startsAtDynamic = false;
        stop = -1;
    }

    // The room the dynamic `direction` keeps clear of: past the dynamic
    // the hairpin starts at, when the hairpin stops at this one.
    QList<QRectF> roomBefore(const Direction *direction, bool horizontal, double s) const
    {
        if (direction->kind != Dynamics || !startsAtDynamic || stop != direction->noteIndex)
            return {};
        const double room = HairpinEnds::roomBetweenDynamics * s;
        return {horizontal ? lastBox.adjusted(0.0, 0.0, room, 0.0)
                           : lastBox.adjusted(0.0, 0.0, 0.0, room)};
    }

private:
    // The start time of the note a direction stands at, -1 for none.
    static int beatOf(const Voice *voice, const Direction *direction)
    {
        const Note *note = voice->notes.value(direction->noteIndex);
        return note ? note->startTime : -1;
    }

    const Direction *lastDynamic = nullptr;
    QRectF lastBox;
    std::pair<const Voice *, int> from{nullptr, -1};
    bool startsAtDynamic = false;
    int stop = -1;
};

} // namespace

void Score::settleDirectionTexts()
{
    const double space = (textSpace + touchMm) * page->scaleFactor;
    const auto spaced = [this, space](const QList<QRectF> &texts) {
        return spacedAlong(texts, page->horizontal, space);
    };
    // Per part, the texts settled so far on the stage, from the ending
    // numbers ("1.") over it on, and the stage's note glyphs: a text may
    // reach into the next measure.
    QList<QList<QRectF>> settled(parts.size());
    // Per part, the octave-shift lines settled so far on the stage: they
    // run along the notes, and words clear them across.
    QList<QList<QRectF>> settledLines(parts.size());
    // The ending numbers over the stage, a word space wider along it.
    QList<QRectF> endingNumbers;
    // The bracket lines of those endings, which the texts stand under.
    QList<QRectF> endingLines;
    QList<QList<QRectF>> stageNotes(parts.size());
    QList<QList<QRectF>> stageLines(parts.size());
    int stage = -1;
    int stageStart = 0;
    double stageEnd = 0.0;
    // The stage's notes are read at its first text: a stage without texts
    // needs none of them.
    int notesFrom = -1;
    // Per part, a hairpin that starts at a dynamic and stops at the next
    // one: that one stands a hairpin's room past the first.
    QList<HairpinBetween> hairpins(parts.size());
    // The lines and dots of every repeat sign, which no text crosses.
    QList<QRectF> signs;
    std::optional<DrawnItems> own;
    for (const QGraphicsItem *item : DrawnItems::of(*this, own).repeatSigns)
        signs.append(item->sceneBoundingRect());
    for (int i = 0; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage || i == 0) {
            stage = measure->lineIndex;
            stageStart = i;
            stageEnd = stageEndOf(displayedMeasures, i, page->horizontal) * page->scaleFactor;
            endingNumbers = stageEndingNumbers(i);
            endingLines = stageEndingLines(i);
            for (QList<QRectF> &placed : settled)
                placed = endingNumbers;
            hairpins.fill(HairpinBetween());
            for (QList<QRectF> &lines : settledLines)
                lines.clear();
            endingNumbers = spaced(endingNumbers);
        }
        for (int p = 0; p < parts.size() && p < measure->parts.size(); ++p) {
            const MePart *cell = measure->parts.at(p);
            if (cell->collapsed || cell->partExtent <= 0.0)
                continue;
            const QList<QRectF> &notes = stageNotes.at(p);
            QList<QRectF> &placed = settled[p];
            for (const Voice *voice : cell->voices) {
                for (Direction *direction : voice->shownDirections()) {
                    QGraphicsItem *item = direction->item;
                    const int kind = direction->kind;
                    hairpins[p].follow(direction, voice);
                    if (!item || !item->scene() || !item->isVisible())
                        continue;
                    if (notesFrom != stageStart) {
                        collectStageNotes(stageStart, stageNotes, stageLines);
                        notesFrom = stageStart;
                    }
                    // A text that dodges a note along the line stays within
                    // its measure; texts side by side may run on to the end
                    // of the stage, as a row of dynamics does.
                    const double measureEnd =
                        (page->horizontal ? measure->originX + measure->width
                                          : measure->originY + measure->height) *
                        page->scaleFactor;
                    // Under an ending's bracket first, so that the notes and
                    // texts it then moves clear of are those there; and
                    // again where it moved along under a bracket.
                    const bool underBracket =
                        !direction->moved &&
                        (kind == Rehearsal || (isDirectionText(kind) && direction->y < 0.0));
                    if (underBracket)
                        dropUnderEndingLines(item, endingLines);
                    if (!direction->moved && isDirectionText(kind) && direction->y != 0.0) {
                        // A line along the notes, a string through the
                        // whole measure, has no end to pass: a text on one
                        // stands clear of it across the line, where its row
                        // holds it, before it clears the notes across or
                        // along. Moved along, it would leave its beat for a
                        // gap between two lines; texts side by side keep
                        // their row along the line whether or not they
                        // found room past the lines.
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                              stageLines.at(p), measureEnd);
                        const QPointF beforeNotes = item->pos();
                        clearDirectionOfNotes(item, measure, p, direction->y > 0.0, notes,
                                              measureEnd);
                        // Moved across past a tuplet's bracket, it may meet
                        // a line drawn beyond the bracket: it moves on
                        // across past the line, where its row holds it, but
                        // not along, off the beat the notes left it at.
                        if (item->pos() != beforeNotes)
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                                  stageLines.at(p),
                                                  std::numeric_limits<double>::lowest());
                        if (kind != Dynamics)
                            clearDirectionOfNotes(item, measure, p, direction->y > 0.0,
                                                  settledLines.at(p), measureEnd);
                        // Texts side by side along the line: a later one
                        // moves on past the one before it, and past the
                        // notes it then meets. Words at an ending's start,
                        // over the first row, may stand in the row of its
                        // number or rehearsal mark instead, nearer their
                        // beat.
                        const QPointF from = item->pos();
                        const bool clear =
                            moveAlongPast(item,
                                          spaced(placed) + notes +
                                              hairpins[p].roomBefore(direction, page->horizontal,
                                                                     page->scaleFactor),
                                          stageEnd);
                        if (underBracket && p == 0)
                            moveAlongInRowOf(item, from, clear, placed, endingLines,
                                             endingNumbers + spaced(placed) + notes +
                                                 stageLines.at(p),
                                             stageEnd);
                        if (kind != Dynamics)
                            keepTextBeforeBar(item, measure, p, direction, signs, placed + notes);
                    } else if (!direction->moved && kind == Rehearsal) {
                        // A rehearsal mark at an ending's start stands
                        // after its number, a word space from it; at the
                        // signs that open a measure, after them, and past
                        // the notes it then meets.
                        moveAlongPast(item, endingNumbers + placed + signsAtHead(measure) + notes,
                                      stageEnd);
                    } else if (!direction->moved && isRepeatGlyph(kind)) {
                        moveAlongPast(item, endingNumbers + placed, stageEnd);
                    }
                    // Dropped there, it moves on past the texts it then
                    // meets.
                    if (underBracket && dropUnderEndingLines(item, endingLines))
                        moveAlongPast(item, endingNumbers + spaced(placed), stageEnd);
                    // A line that carries on the words settled just before
                    // it ("cresc. - - -") starts after them; it crosses the
                    // lines drawn with the notes as it crosses a stem.
                    if (kind == LineStart)
                        parts.at(p)->bracketLine->followWords(direction, notes);
                    placed.append(item->sceneBoundingRect());
                    if (kind == Dynamics)
                        hairpins[p].placedDynamic(direction, item->sceneBoundingRect());
                    if (lineFamily(kind) == 0)
                        settledLines[p].append(item->sceneBoundingRect());
                }
            }
        }
    }
}

void Score::keepTextBeforeBar(QGraphicsItem *item, const Measure *measure, int part,
                              const Direction *direction, const QList<QRectF> &signs,
                              const QList<QRectF> &others) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double air = barAir * s;
    const QRectF box = item->sceneBoundingRect();
    const double from = horizontal ? box.left() : box.top();
    const double to = horizontal ? box.right() : box.bottom();
    const double start = (horizontal ? measure->originX : measure->originY) * s + air;
    double limit = to;
    if (direction->kind == Metronome)
        limit =
            (horizontal ? measure->originX + measure->width : measure->originY + measure->height) *
                s -
            air;
    // A sign ahead of the text's start; one the text starts on it cannot
    // stand back from.
    for (const QRectF &sign : signs) {
        const double signStart = horizontal ? sign.left() : sign.top();
        if (signStart > from && overlapping(box, sign, s))
            limit = std::min(limit, signStart - air);
    }
    const double back = std::min(to - limit, from - start);
    if (back <= 0.0)
        return;
    item->moveBy(horizontal ? -back : 0.0, horizontal ? 0.0 : -back);
    // Back inside its measure it may cover the text or a note before it:
    // it stacks past them, away from the notes, and stays inside its
    // measure.
    clearDirectionOfNotes(item, measure, part, direction->y > 0.0, others, limit + air);
}

namespace {

// The boxes `box` of the measures of the stage that displayed measure
// `first` starts, where they are set.
QList<QRectF> stageBoxes(const QList<Measure *> &measures, int first, QRectF Measure::*box)
{
    const int stage = measures.at(first)->lineIndex;
    QList<QRectF> boxes;
    for (int i = first; i < measures.size(); ++i) {
        const Measure *measure = measures.at(i);
        if (measure->lineIndex != stage)
            break;
        if (!(measure->*box).isNull())
            boxes.append(measure->*box);
    }
    return boxes;
}

// Whether `box` stands wholly before or after `line` along the reading
// direction, beside it rather than under or over it.
bool besideAlong(const QRectF &box, const QRectF &line, bool horizontal)
{
    return horizontal ? box.right() <= line.left() || box.left() >= line.right()
                      : box.bottom() <= line.top() || box.top() >= line.bottom();
}

} // namespace

QList<QRectF> Score::stageEndingNumbers(int first) const
{
    return stageBoxes(displayedMeasures, first, &Measure::endingNumberBox);
}

QList<QRectF> Score::stageEndingLines(int first) const
{
    return stageBoxes(displayedMeasures, first, &Measure::endingLineBox);
}

bool Score::dropUnderEndingLines(QGraphicsItem *item, const QList<QRectF> &lines) const
{
    const bool horizontal = page->horizontal;
    const double air = directionGap * page->scaleFactor;
    const QRectF box = item->sceneBoundingRect();
    double drop = 0.0;
    for (const QRectF &line : lines) {
        // Beside the line, not under it; wholly beyond it, outside the
        // stage, where no text of the reader's offset stands.
        const bool beside = horizontal ? box.right() <= line.left() || box.left() >= line.right()
                                       : box.bottom() <= line.top() || box.top() >= line.bottom();
        const bool beyond = horizontal ? box.bottom() < line.top() : box.left() > line.right();
        if (beside || beyond)
            continue;
        drop = std::max(drop, horizontal ? line.bottom() + air - box.top()
                                         : box.right() - (line.left() - air));
    }
    if (drop <= 0.0)
        return false;
    item->moveBy(horizontal ? 0.0 : -drop, horizontal ? drop : 0.0);
    return true;
}

bool Score::moveAlongInRowOf(QGraphicsItem *item, QPointF from, bool clear,
                             const QList<QRectF> &texts, const QList<QRectF> &lines,
                             const QList<QRectF> &others, double limit) const
{
    if (lines.isEmpty())
        return false;
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const QPointF now = item->pos();
    item->setPos(from);
    const QRectF box = item->sceneBoundingRect();
    // The edge toward the notes (down, or left in vertical writing) of the
    // deepest text the item stands on.
    std::optional<double> near;
    for (const QRectF &text : texts) {
        if (!overlapping(box, text, s))
            continue;
        const double edge = horizontal ? text.bottom() : text.left();
        near = !near ? edge : horizontal ? std::max(*near, edge) : std::min(*near, edge);
    }
    double lift = !near ? 0.0 : horizontal ? box.bottom() - *near : *near - box.left();
    // Only under a bracket line, and no nearer it than a text's air.
    const double air = directionGap * s;
    bool underLine = false;
    for (const QRectF &line : lines) {
        if (besideAlong(box, line, horizontal))
            continue;
        underLine = true;
        lift = std::min(lift, horizontal ? box.top() - (line.bottom() + air)
                                         : line.left() - air - box.right());
    }
    if (underLine && lift > 0.0) {
        item->moveBy(horizontal ? 0.0 : lift, horizontal ? -lift : 0.0);
        const auto along = [horizontal](QPointF a, QPointF b) {
            return horizontal ? b.x() - a.x() : b.y() - a.y();
        };
        // In that row it may find a place nearer its beat than in its own.
        if (moveAlongPast(item, others, limit) &&
            (!clear || along(from, item->pos()) < along(from, now) - air))
            return true;
    }
    item->setPos(now);
    return false;
}

double Score::endingLineClearance(int i) const
{
    const double line = endingReach.value(i).line;
    return line > 0.0 ? line + directionGap : 0.0;
}

void Score::collectStageNotes(int first, QList<QList<QRectF>> &notes,
                              QList<QList<QRectF>> &lines) const
{
    const int stage = displayedMeasures.at(first)->lineIndex;
    for (QList<QRectF> &boxes : notes)
        boxes.clear();
    for (QList<QRectF> &boxes : lines)
        boxes.clear();
    for (int i = first; i < displayedMeasures.size(); ++i) {
        const Measure *measure = displayedMeasures.at(i);
        if (measure->lineIndex != stage)
            break;
        for (int p = 0; p < notes.size() && p < measure->parts.size(); ++p) {
            notes[p] += noteGlyphBoxes(measure, p, page->scaleFactor);
            lines[p] += noteLineBoxes(measure, p, page->scaleFactor);
        }
    }
}

void Score::clearDirectionOfNotes(QGraphicsItem *item, const Measure *measure, int part,
                                  bool downOrLeft, const QList<QRectF> &notes, double limit) const
{
    const bool horizontal = page->horizontal;
    const double s = page->scaleFactor;
    const double gap = directionGap * s;
    const QPointF start = item->pos();
    const QRectF before = item->sceneBoundingRect();
    // Away from the notes: down, or left in vertical writing.
    const double away = downOrLeft ? 1.0 : -1.0;
    for (int step = 0; step < settleSteps; ++step) {
        const QRectF box = item->sceneBoundingRect();
        double push = 0.0;
        for (const QRectF &note : notes) {
            if (!overlapping(box, note, s))
                continue;
            if (horizontal)
                push = std::max(push,
                                away > 0 ? note.bottom() - box.top() : box.bottom() - note.top());
            else
                push = std::max(push,
                                away > 0 ? box.right() - note.left() : note.right() - box.left());
        }
        if (push <= 0.0)
            return;
        const double by = push + gap;
        item->moveBy(horizontal ? 0.0 : -away * by, horizontal ? away * by : 0.0);
        // A text that would leave its row for it stands after the note
        // instead, on its own side of the line.
        // The row's band is measured to hold a text just clear of the
        // notes: one that lands on its edge is inside.
        const auto [lowMm, highMm] =
            rowEdges(measure, part, horizontal, textReachBelow(measure, part));
        const double low = (lowMm - edgeTolerance) * s;
        const double high = (highMm + edgeTolerance) * s;
        const QRectF moved = item->sceneBoundingRect();
        const double first = horizontal ? moved.top() : moved.left();
        const double last = horizontal ? moved.bottom() : moved.right();
        const double wasFirst = horizontal ? before.top() : before.left();
        const double wasLast = horizontal ? before.bottom() : before.right();
        if ((first < low && wasFirst >= low) || (last > high && wasLast <= high)) {
            item->setPos(start);
            moveAlongPast(item, notes, limit);
            return;
        }
    }
}

bool Score::moveAlongPast(QGraphicsItem *item, const QList<QRectF> &others, double limit) const
{
    const bool horizontal = page->horizontal;
    const double gap = directionGap * page->scaleFactor;
    const QPointF start = item->pos();
    for (int step = 0;; ++step) {
        const QRectF box = item->sceneBoundingRect();
        double push = 0.0;
        for (const QRectF &other : others) {
            if (overlapping(box, other, page->scaleFactor))
                push = std::max(push, horizontal ? other.right() - box.left()
                                                 : other.bottom() - box.top());
        }
        if (push <= 0.0)
            return true;
        if (step == settleSteps)
            break;
        item->moveBy(horizontal ? push + gap : 0.0, horizontal ? 0.0 : push + gap);
        // Past `limit` the text would leave its own notes.
        const QRectF moved = item->sceneBoundingRect();
        if ((horizontal ? moved.right() : moved.bottom()) > limit)
            break;
    }
    // Still in the way, or gone too far: moving it gained nothing, and it
    // stays where it was.
    item->setPos(start);
    return false;
}
