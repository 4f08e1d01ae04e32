/*
 * Turns slur notations into filled crescent path items on the scene, one item for each system line
 * a slur crosses. A Slurs object serves one part and voice: slurStart stores a start in a numbered
 * slot, and a later slurStop or slurStop2 takes that slot. The stop splits the run at every
 * measure that ends a line and draws each piece with slurPath on horizontal pages or slurPathV on
 * vertical ones. slurStop draws flat pieces at a fixed height with SlurArc::nameHeight; slurStop2
 * fits the ends to the note glyphs with SlurArc::staffHeight. finishSegment adds each piece to the
 * scene, records its ink boxes on the measure, and makes the first and stop pieces selectable
 * items tied to their notations.
 */
#include "drawing/slurs.h"

#include "drawing/linesplit.h"
#include "drawing/slurarc.h"
#include "drawing/spanmarks.h"
#include "drawing/watcheritem.h"
#include "layout/aligner.h"
#include "layout/directionreach.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QBrush>
#include <QCursor>
#include <QDebug>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// The slur's ink as boxes (scene units) of pieces along the line, each
// from the outline's points that fall into it.
QList<QRectF> slurInkPieces(const QGraphicsPathItem *item, bool horizontal, double scale)
{
    // Measured in scene coordinates after the item's position and rotation, so the boxes match
    // where the piece is drawn; the item must already have its path and position.
    const QPainterPath ink = item->sceneTransform().map(item->path());
    const QRectF whole = ink.boundingRect();
    const double length = horizontal ? whole.width() : whole.height();
    if (whole.isEmpty() || scale <= 0.0)
        return {};
    // SlurArc::pieceLength works in mm, hence the division and multiplication by scale. E.g. a
    // 300-unit slur at scale 10 is 30 mm, pieces are max(2, 30/64) = 2 mm = 20 units, giving 15
    // pieces; the clamp keeps 1 to 64.
    const int pieces =
        std::clamp(int(std::ceil(length / (SlurArc::pieceLength(length / scale) * scale))), 1,
                   SlurArc::mostPieces);
    const double from = horizontal ? whole.left() : whole.top();
    const double step = length / pieces;
    // Per piece the least and greatest x and y of its points.
    std::vector<std::array<double, 4>> spans(pieces, {1e300, 1e300, -1e300, -1e300});
    // Each span starts inverted (least 1e300, greatest -1e300) so the first point sets it; a point
    // on the far edge (along == from + length) would index one past the end, hence the clamp into
    // 0..pieces-1.
    const auto addPoint = [&](const QPointF &point) {
        const double along = horizontal ? point.x() : point.y();
        std::array<double, 4> &span = spans[std::clamp(int((along - from) / step), 0, pieces - 1)];
        span = {std::min(span[0], point.x()), std::min(span[1], point.y()),
                std::max(span[2], point.x()), std::max(span[3], point.y())};
    };
    // The outline flattened once (asking the path for points along its
    // length measures every curve again for each point), each edge cut so
    // that no piece it crosses is left without a point.
    for (const QPolygonF &polygon : ink.toSubpathPolygons()) {
        for (int i = 0; i < polygon.size(); ++i) {
            addPoint(polygon[i]);
            if (i + 1 == polygon.size())
                break;
            const QPointF edge = polygon[i + 1] - polygon[i];
            // cuts is floor(|edge along| / half a step), which splits the edge into cuts + 1 parts
            // each shorter than half a step; e.g. an edge 25 units along with step 20 gets 2 cuts,
            // parts of about 8.3.
            const int cuts = int(std::abs(horizontal ? edge.x() : edge.y()) / (step / 2));
            for (int cut = 1; cut <= cuts; ++cut)
                addPoint(polygon[i] + edge * (double(cut) / (cuts + 1)));
        }
    }
    QList<QRectF> boxes;
    for (const std::array<double, 4> &span : spans) {
        // A piece no point reached keeps its inverted span and gives no box, so the list can hold
        // fewer than `pieces` boxes.
        if (span[0] <= span[2])
            boxes.append(QRectF(QPointF(span[0], span[1]), QPointF(span[2], span[3])));
    }
    return boxes;
}

constexpr double degreesPerRadian = 57.2958;
constexpr int staccatoKind = 1;

// The angle (degrees) of a chord of length `length` whose component along
// the curve's own axis is `along`; a chord of no length lies flat.
double chordAngle(double along, double length)
{
    // Example: along 3, length 5 gives acos(0.6), about 53.13 degrees; the clamp keeps rounding
    // from pushing the ratio past ±1, where acos gives NaN.
    if (length <= 0.0)
        return 0.0;
    return std::acos(std::clamp(along / length, -1.0, 1.0)) * degreesPerRadian;
}

void paintCrescent(QGraphicsPathItem *item, const QPainterPath &path)
{
    item->setPath(path);
    // A zero-width pen is cosmetic; the solid brush fills the area between the two edges, which is
    // what shows the crescent.
    item->setPen(QPen(Qt::black, 0));
    item->setBrush(QBrush(Qt::black, Qt::SolidPattern));
}

// From visibility code: 1 shown, 2 hidden; by default hidden when either
// end lies inside a chain whose notes are hidden.
void deriveShown(Notation *slur, const Note *start, const Note *stop)
{
    // A code outside 0..2 leaves slur->shown as it was.
    switch (slur->visibility) {
    case 0:
        // Code 0: shown unless either end note has longRepeatMemberFlag set.
        slur->shown = !(start->longRepeatMemberFlag || stop->longRepeatMemberFlag);
        break;
    case 1:
        slur->shown = true;
        break;
    case 2:
        slur->shown = false;
        break;
    default:
        break;
    }
}

bool isBeamed(const Note *note)
{
    // Only the first beam level counts; codes 1 to 5 mean beamed, anything else (0 included) not.
    const int code = note->beamTypes[0];
    return code >= 1 && code <= 5;
}

// A staccato as the note's second notation moves the slur's end away.
bool hasStaccatoSecond(const Note *note)
{
    return note->notations.size() >= 2 && note->notations.at(1)->kind == staccatoKind;
}

bool isOdd(int step)
{
    // Tests != 0 rather than == 1, so negative steps such as -3, where % gives -1, also count as
    // odd.
    return step % 2 != 0;
}

// Where a piece running on into the line that `following` starts, drawn
// as `item`, would still strike the line's number in its corner (the
// row's room for the number counts the rise of a slur leaving a note,
// which a short piece's arc may pass), it begins a word space after the
// number instead, mm; else at `along`.
double pastStruckNumber(const Score *score, const Measure *following, const QGraphicsPathItem *item,
                        double along)
{
    // The line's first measure, found among the displayed measures, selects the number's room.
    const int first = int(score->displayedMeasures.indexOf(const_cast<Measure *>(following)));
    const QRectF room = score->lineStartNumberRoom(first);
    // No number room in this line's corner: the piece keeps its start.
    if (room.isNull())
        return along;
    // The figures with half a millimetre of air, less reads as touching
    // them; not the whole air the row keeps under them.
    const double s = score->page->scaleFactor;
    QRectF figures = room;
    // The box is cut from below in scene units (mm times s).
    figures.setBottom(room.bottom() -
                      (DirectionReach::directionGap + DirectionReach::touchMm - 0.5) * s);
    // Tested on the piece's path in scene coordinates, so the caller must have set its path and
    // position first.
    if (!item->sceneTransform().map(item->path()).intersects(figures))
        return along;
    // room.right() is in scene units; dividing by s brings it to the mm of `along`, and max keeps
    // a start that is already past the number.
    return std::max(along, room.right() / s);
}

} // namespace

Slurs::Slurs(Score *score, Part *part, int voice, QObject *parent)
    : QObject(parent), score(score), part(part), voice(voice)
{
}

void Slurs::reset()
{
    // Drops every open start, so slurs not stopped before a reset are never drawn.
    startSlots.fill(Slot());
}

void Slurs::slurStart(Measure *measure, Note *note, Notation *slur, int number, double refOffset)
{
    // Numbers outside 0..slotCount-1 are ignored; a second start on an open number overwrites it,
    // and the first is never drawn.
    if (number < 0 || number >= slotCount)
        return;
    Slot &slot = startSlots[number];
    slot.startMeasure = measure;
    slot.startNote = note;
    slot.slur = slur;
    slot.refOffset = refOffset;
    // The start keeps this object's voice, so after takeOver it is still measured in the voice it
    // began in.
    slot.voice = voice;
}

bool Slurs::isOpen(int number) const
{
    return number >= 0 && number < slotCount && startSlots[number].startMeasure;
}

void Slurs::takeOver(Slurs *other, int number)
{
    // Null, this object itself or an out-of-range number does nothing; otherwise this slot is
    // overwritten and other's slot emptied.
    if (!other || other == this || number < 0 || number >= slotCount)
        return;
    startSlots[number] = other->startSlots[number];
    other->startSlots[number] = Slot();
}

void Slurs::slurPath(QGraphicsPathItem *item, bool flag, double dx, double dy, double c1, double c2,
                     double height)
{
    // The path is built along the x axis from (0,0) to (length,0) and then turned onto the chord
    // by setRotation, so callers pass only the chord's components.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double a = SlurArc::firstControl * length;
    const double b = length - a;
    // E.g. length 200 with height 55 gives a bulge of 0.4*55 = 22; length 50 gives 0.4*55*50/100 =
    // 11.
    const double h = SlurArc::bulge(length, height);
    const double t = SlurArc::thickness;
    QPainterPath path;
    path.moveTo(0, 0);
    // flag true bulges toward negative y, up in scene coordinates, and the way back lies t farther
    // out; false bulges toward positive y. The tips stay 0.1 apart, and c1 and c2 move the control
    // points across the chord.
    if (flag) {
        path.cubicTo(a, c1 - h, b, c2 - h, length, 0);
        path.lineTo(length, -0.1);
        path.cubicTo(b, c2 - h - t, a, c1 - h - t, 0, -0.1);
    } else {
        path.cubicTo(a, h - c1, b, h - c2, length, 0);
        path.lineTo(length, 0.1);
        path.cubicTo(b, h - c2 + t, a, h - c1 + t, 0, 0.1);
    }
    // Closing back to the origin gives the brush a closed area.
    path.lineTo(0, 0);
    paintCrescent(item, path);
    const double angle = chordAngle(dx, length);
    // In y-down coordinates a positive rotation turns clockwise, so a chord rising to its end (dy
    // < 0) takes the negative angle.
    item->setRotation(dy < 0 ? -angle : angle);
}

void Slurs::slurPathV(QGraphicsPathItem *item, bool flag, double dx, double dy, double c1,
                      double c2, double height)
{
    // Same build as slurPath with the chord laid down the y axis from (0,0) to (0,length); flag
    // true bulges toward positive x.
    const double length = std::sqrt(dx * dx + dy * dy);
    const double a = SlurArc::firstControl * length;
    const double b = length - a;
    const double h = SlurArc::bulge(length, height);
    const double t = SlurArc::thickness;
    QPainterPath path;
    path.moveTo(0, 0);
    if (flag) {
        path.cubicTo(h + c1, a, h + c2, b, 0, length);
        path.lineTo(0.1, length);
        // Here the way back stands t less far out than the first curve.
        path.cubicTo(h - t + c2, b, h - t + c1, a, 0.1, 0);
    } else {
        path.cubicTo(c1 - h, a, c2 - h, b, 0, length);
        path.lineTo(-0.1, length);
        path.cubicTo(c2 - h - t, b, c1 - h - t, a, -0.1, 0);
    }
    path.lineTo(0, 0);
    paintCrescent(item, path);
    const double angle = chordAngle(dy, length);
    // A positive rotation turns the downward chord toward negative x, so an end to the right (dx >
    // 0) takes the negative angle.
    item->setRotation(dx > 0 ? -angle : angle);
}

int Slurs::partIndex() const
{
    // -1 when the part is not in the score's part list.
    return int(score->parts.indexOf(part));
}

bool Slurs::hasItem(const Measure *measure, const Note *note, int noteVoice) const
{
    // False for a null note, a note without alignment item (firstAlignItem < 0) or an item the
    // measure does not hold; callers check this before finalPos.
    return note && note->firstAlignItem >= 0 &&
           measure->itemExists(partIndex(), noteVoice, note->firstAlignItem);
}

QPointF Slurs::finalPos(const Measure *measure, const Note *note, int noteVoice) const
{
    // Precondition: hasItem holds for the same arguments.
    return measure->getItemFinalPosFrame(partIndex(), noteVoice, note->firstAlignItem);
}

Slurs::EndFrame Slurs::endFrame(Measure *measure, Note *note, int noteVoice) const
{
    const int p = partIndex();
    EndFrame frame;
    frame.pos = finalPos(measure, note, noteVoice);
    frame.size = measure->getItemSize(p, noteVoice, note->firstAlignItem);
    frame.step = score->getStaffStep(measure, p, note);
    // The across position of the stem's far end: the staff's note line plus the note's stemEnd.
    frame.line = measure->getPartNoteLine(note->staff, p) + note->stemEnd;
    // The chord's last note carries the far end of a stem-down chord.
    const QList<Note *> &notes = measure->parts.at(p)->voices.at(noteVoice)->notes;
    // The chord's notes follow `note` in the voice list; chordSize 0 or 1 picks `note` itself.
    // value() gives null past the end, and then hasItem fails and topPos falls back to pos.
    const Note *top = notes.value(notes.indexOf(note) + std::max(note->chordSize, 1) - 1);
    frame.topPos = hasItem(measure, top, noteVoice) ? finalPos(measure, top, noteVoice) : frame.pos;
    frame.staccato = hasStaccatoSecond(note);
    frame.beamed = isBeamed(note);
    frame.stem = note->stemShown;
    return frame;
}

void Slurs::slurEndPoints(Measure *startMeasure, Note *start, int startVoice, Measure *stopMeasure,
                          Note *stop, bool above, QPointF &p, QPointF &q) const
{
    // The stop end is always measured in this object's voice, the start in the voice its slot
    // recorded.
    const EndFrame s = endFrame(startMeasure, start, startVoice);
    const EndFrame e = endFrame(stopMeasure, stop, voice);
    const double w = s.size.width();
    const double h = s.size.height();
    double x = s.pos.x();
    double y = s.pos.y();
    // Clear of a staccato: lower on a line or in a low space, higher near the top.
    const double belowDot = (s.step < -2 || isOdd(s.step)) ? 0.52 : 0.63;
    const double aboveDot = (s.step > 2 || isOdd(s.step)) ? 0.25 : 0.35;
    // Start point: stem code 1 uses the note when below and the stem's far end (line) when above;
    // code 2 the other way round, with topPos when above; other codes use fixed fractions of the
    // note box.
    if (!above) {
        if (s.stem == 1) {
            x += 0.3 * w;
            y += s.staccato ? h * belowDot : 0.33 * h;
        } else if (s.stem == 2) {
            y = s.line;
            if (s.beamed)
                y += 0.1 * h;
            else
                x += 0.3 * w;
        } else {
            x += 0.2 * w;
            y += 0.3 * h;
        }
    } else if (s.stem == 1) {
        x += 0.8 * w;
        y = s.line;
        if (s.beamed)
            y -= 0.1 * h;
    } else if (s.stem == 2) {
        x += 0.3 * w;
        y = s.topPos.y();
        y -= s.staccato ? h * aboveDot : 0.05 * h;
    } else {
        x += 0.26 * w;
        y -= s.staccato ? h * aboveDot : 0.05 * h;
    }
    p = QPointF(x, y);

    // End point, same pattern; but with code 2 below and code 1 above, the height also depends on
    // the start's stem code and on how far apart the two steps lie.
    const double we = e.size.width();
    const double he = e.size.height();
    x = e.pos.x();
    y = e.pos.y();
    const double belowDotE = (e.step < -2 || isOdd(e.step)) ? 0.52 : 0.63;
    const double aboveDotE = (e.step > 2 || isOdd(e.step)) ? 0.25 : 0.35;
    if (!above) {
        if (e.stem == 1) {
            x += 0.3 * we;
            y += e.staccato ? he * belowDotE : 0.33 * he;
        } else if (e.stem == 2) {
            // E.g. start code 1 at step 0 and end step 7: 7 - 5 > 0, so the end sits 0.2 note
            // heights inside the stem end; with end step 3 it takes the last case, 0.6 heights
            // down.
            if (s.stem != 1)
                y = e.line;
            else if (s.step > e.step)
                y += 0.1 * he;
            else if (e.step - 5 > s.step)
                y = e.line - 0.2 * he;
            else
                y += 0.6 * he;
            if (e.beamed)
                y += 0.1 * he;
            else
                x -= 0.1 * we;
        } else {
            x += 0.2 * we;
            y += 0.3 * he;
        }
    } else if (e.stem == 1) {
        // With the start at code 1 the stem end is used; a start at or above the end and more than
        // 5 steps higher goes 0.2 heights past the stem end, else 0.2 heights above the note.
        if (s.stem == 1)
            y = e.line;
        else if (s.step >= e.step)
            y = e.step + 5 < s.step ? e.line + 0.2 * he : y - 0.2 * he;
        else
            y -= 0.1 * he;
        if (e.beamed) {
            x += 0.8 * we;
            y -= 0.1 * he;
        } else {
            x += 0.3 * we;
        }
    } else if (e.stem == 2) {
        x += 0.3 * we;
        y = e.topPos.y();
        y -= e.staccato ? he * aboveDotE : 0.05 * he;
    } else {
        x += 0.25 * we;
        y -= e.staccato ? he * aboveDotE : 0.05 * he;
    }
    q = QPointF(x, y);
}

// Counterpart of slurEndPoints for vertical pages: across is x, along is y, and the staccato
// fractions are larger and scale by the note height even when moving x.
void Slurs::slurEndPointsV(Measure *startMeasure, Note *start, int startVoice, Measure *stopMeasure,
                           Note *stop, bool above, QPointF &p, QPointF &q) const
{
    const EndFrame s = endFrame(startMeasure, start, startVoice);
    const EndFrame e = endFrame(stopMeasure, stop, voice);
    const double w = s.size.width();
    const double h = s.size.height();
    double x = s.pos.x();
    double y = s.pos.y();
    const double belowDot = (s.step < -2 || isOdd(s.step)) ? 0.4 : 0.6;
    const double aboveDot = (s.step > 2 || isOdd(s.step)) ? 0.9 : 1.1;
    if (!above) {
        if (s.stem == 1) {
            x -= s.staccato ? h * belowDot : 0.05 * w;
            y += 0.3 * h;
        } else if (s.stem == 2) {
            // With start code 2 below, the stem's far end is used only when the end's code is not
            // 1; otherwise the point steps back a tenth of the width.
            x = e.stem != 1 ? s.line - 0.05 * w : x - 0.1 * w;
            if (!s.beamed)
                y += 0.1 * h;
        } else {
            x -= 0.08 * w;
            y += 0.2 * h;
        }
    } else if (s.stem == 1) {
        x = e.stem == 1 ? s.line : x + 0.65 * h;
        if (s.beamed) {
            x += 0.1 * w;
            y += 0.2 * h;
        } else {
            y += 0.7 * h;
        }
    } else if (s.stem == 2) {
        // The across position starts from the chord's last note.
        x = s.topPos.x();
        x += s.staccato ? h * aboveDot : 0.57 * h;
        y += 0.3 * h;
    } else {
        x += 0.34 * w;
        y += 0.25 * h;
    }
    p = QPointF(x, y);

    const double we = e.size.width();
    const double he = e.size.height();
    x = e.pos.x();
    y = e.pos.y();
    const double belowDotE = (e.step < -2 || isOdd(e.step)) ? 0.4 : 0.6;
    const double aboveDotE = (e.step > 2 || isOdd(e.step)) ? 0.9 : 1.1;
    if (!above) {
        if (e.stem == 1) {
            x -= e.staccato ? he * belowDotE : 0.05 * we;
            y += 0.3 * he;
        } else if (e.stem == 2) {
            x = s.stem != 1 ? e.line : x - 0.2 * we;
            y -= 0.1 * he;
        } else {
            x -= 0.08 * we;
            y += 0.2 * he;
        }
    } else if (e.stem == 1) {
        x = s.stem == 1 ? e.line : x + 0.35 * we;
        if (e.beamed) {
            x += 0.1 * we;
            y += 0.8 * he;
        } else {
            y += 0.3 * he;
        }
    } else if (e.stem == 2) {
        x = e.topPos.x();
        x += e.staccato ? he * aboveDotE : 0.57 * he;
        y += 0.3 * he;
    } else {
        x += 0.34 * we;
        y += 0.25 * he;
    }
    q = QPointF(x, y);
}

void Slurs::finishSegment(QGraphicsPathItem *item, SegmentRole role, Measure *measure, Note *note,
                          int noteVoice, Notation *notation, const Notation *startSlur)
{
    // Each segment stays in the system of its own line (`measure` lies on
    // it), unless the user placed it.
    const bool placed =
        startSlur->moved || (role == SegmentRole::StopEnd && notation && notation->moved);
    // keepInsideSystem runs before the item is added and its ink measured, so the recorded boxes
    // follow where it leaves the item.
    if (!placed)
        keepInsideSystem(item, score, measure);
    score->scene->addItem(item);
    // Texts settle beyond the slur, as they do beyond the notes.
    const int inkPart = partIndex();
    QList<QList<QRectF>> &ink = measure->looseInkBoxes;
    if (ink.size() <= inkPart)
        ink.resize(inkPart + 1);
    ink[inkPart] += slurInkPieces(item, score->page->horizontal, score->page->scaleFactor);
    // Only the first piece and the stop piece stand for a notation; Plain pieces between them stay
    // unselectable and untagged.
    if (role != SegmentRole::Plain) {
        const int p = partIndex();
        const QList<Note *> &notes = measure->parts.at(p)->voices.at(noteVoice)->notes;
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item->setZValue(10.0);
        item->setAcceptHoverEvents(true);
        item->setCursor(Qt::ArrowCursor);
        if (score->watcher)
            item->installSceneEventFilter(score->watcher);
        // The tag carries measure, part, voice, note index and notation index so the scene can
        // find the notation from the item.
        score->setNotationItemTag(item, measure->indexInScore(), p, noteVoice,
                                  int(notes.indexOf(note)), int(note->notations.indexOf(notation)));
        // For a broken slur the start notation points at its first piece and the stop notation at
        // the last.
        notation->item = item;
        if (role == SegmentRole::StopEnd)
            item->setVisible(notation->shown);
    }
    // Called last for every piece, after any setVisible above, with the start slur's shown flag.
    showUnlessHidden(item, startSlur->shown, score->cleanOutput);
}

bool Slurs::takeSlot(int number, Measure *measure, Note *note, Slot *slot)
{
    // The slot is emptied before the checks, so a stop that cannot be drawn still closes its
    // number.
    if (number < 0 || number >= slotCount || !startSlots[number].startMeasure)
        return false;
    *slot = startSlots[number];
    startSlots[number] = Slot();
    // Both ends need glyphs to measure from, and the start its notation.
    return slot->slur && hasItem(slot->startMeasure, slot->startNote, slot->voice) &&
           hasItem(measure, note, voice) && slot->startMeasure->indexInScore() >= 0 &&
           measure->indexInScore() >= slot->startMeasure->indexInScore();
}

int Slurs::slurStop(Measure *measure, Note *note, Notation *stopSlur, int number)
{
    Slot slot;
    if (!takeSlot(number, measure, note, &slot))
        return 0;
    const int p = partIndex();
    const bool horizontal = score->page->horizontal;
    const double k = score->page->scaleFactor;
    const double n = part->noteFontSize;
    Notation *slur = slot.slur;
    Note *start = slot.startNote;
    Measure *startMeasure = slot.startMeasure;
    const int sv = slot.voice;
    deriveShown(slur, start, note);

    const QPointF startPos = finalPos(startMeasure, start, sv);
    // The start's along position is taken from the next unflagged note after the start; without an
    // item for it the start note itself serves.
    Note *next = startMeasure->parts.at(p)->voices.at(sv)->findNextUnflaggedNote(start);
    if (!hasItem(startMeasure, next, sv))
        next = start;
    const QPointF nextPos = finalPos(startMeasure, next, sv);
    const QSizeF startBox = startMeasure->getItemSize(p, sv, start->firstAlignItem);
    double along;
    // Along positions are in layout units and multiplied by k only when drawn: a moved slur starts
    // slur->x note sizes past the start note, otherwise at a reference position plus half the
    // start note's box.
    if (slur->moved)
        along = slur->x * n + (horizontal ? startPos.x() : startPos.y());
    else if (horizontal)
        along =
            startMeasure->getItemFinalRefPos(p, sv, next->firstAlignItem) + 0.5 * startBox.width();
    else
        along = startMeasure->getItemFinalRefPos(p, sv, start->firstAlignItem) +
                0.5 * startBox.height();

    // Grace notes lift the slur half as far.
    const double lift = score->style->slurOffset * (start->grace ? 0.5 : 1.0);
    const double startRef = startMeasure->getPartRefLine(p);
    const QPointF stopPos = finalPos(measure, note, voice);
    const QSizeF stopBox = measure->getItemSize(p, voice, note->firstAlignItem);
    const int first = startMeasure->indexInScore();
    const int last = measure->indexInScore();
    int count = 0;
    // The measure that opens the line the next piece is drawn in.
    const Measure *lineStart = nullptr;
    // One piece per measure that ends a line plus one at the stop; e.g. a slur from measure 3 to
    // 9, with lines ending after 4 and 7, gives pieces 3–4, 5–7 and 8–9.
    for (int i = first; i <= last; ++i) {
        Measure *m = score->measures.at(i);
        const bool isStop = i == last;
        if (!isStop && !score->measureEndsLine(m))
            continue;
        ++count;
        double end;
        // The far edge of the line's last measure, or at the stop the user's position or the
        // middle of the stop note's box.
        if (!isStop)
            end = horizontal ? m->originX + m->width : m->originY + m->height;
        else if (slur->moved)
            end = slur->x * n + (horizontal ? stopPos.x() : stopPos.y());
        else
            end = measure->getItemFinalRefPos(p, voice, note->firstAlignItem) +
                  0.5 * (horizontal ? stopBox.width() : stopBox.height());

        // Later segments follow the part to its place in their own line.
        const double shift = count > 1 ? m->getPartRefLine(p) - startRef : 0.0;
        // A moved slur sits slurOffset plus slur->y note sizes off each line's part reference
        // line, plus the start's recorded offset; otherwise across from the next (horizontal) or
        // start (vertical) note, shifted to this line.
        double cross;
        if (slur->moved)
            cross =
                (score->style->slurOffset + slur->y) * n + m->getPartRefLine(p) + slot.refOffset;
        else
            cross = (lift + slur->y) * n + (horizontal ? nextPos.y() : startPos.x()) + shift;

        // The last piece of a multi-line slur needs a stop notation; without one it is not drawn,
        // but the walk goes on.
        const bool stopEnd = isStop && count > 1;
        if (stopEnd && !stopSlur) {
            qDebug().noquote() << "slurStopNotation is nullptr";
        } else {
            // A moved stop notation places the last piece across from the stop note.
            if (stopEnd && stopSlur->moved) {
                qDebug().noquote() << "slurStop 10 xs = " << along;
                cross = (score->style->slurOffset + stopSlur->y) * n +
                        (horizontal ? stopPos.y() : stopPos.x());
            }
            auto *item = new QGraphicsPathItem;
            if (horizontal) {
                slurPath(item, true, (end - along) * k, 0.0, 0.0, 0.0, SlurArc::nameHeight);
                item->setPos(along * k, cross * k);
                // Only on later lines, in the first part and for a slur not moved by the user, is
                // the start pushed past a struck line number; the path is then rebuilt to the new
                // length.
                if (lineStart && p == 0 && !slur->moved) {
                    along = pastStruckNumber(score, lineStart, item, along);
                    slurPath(item, true, (end - along) * k, 0.0, 0.0, 0.0, 30.0);
                    item->setPos(along * k, cross * k);
                }
            } else {
                const double c1 = slur->moved ? slur->slurControlY1 : 0.0;
                const double c2 = slur->moved ? slur->slurControlY2 : 0.0;
                // Vertical pages draw the chord straight down with flag false; control offsets
                // apply only to a moved slur.
                slurPathV(item, false, 0.0, (end - along) * k, c1, c2, SlurArc::nameHeight);
                item->setPos(cross * k, along * k);
            }
            if (count == 1)
                finishSegment(item, SegmentRole::StartEnd, startMeasure, start, sv, slur, slur);
            else if (stopEnd)
                finishSegment(item, SegmentRole::StopEnd, measure, note, voice, stopSlur, slur);
            else
                finishSegment(item, SegmentRole::Plain, m, note, voice, nullptr, slur);
        }
        if (!isStop) {
            // The next piece starts in the measure opening the next line, past its bar lines and
            // head; value() gives null past the list's end, and along then stays as it was.
            lineStart = score->measures.value(i + 1);
            if (lineStart)
                along = (horizontal ? lineStart->originX : lineStart->originY) +
                        SlurArc::runningOnStart(score, lineStart);
        }
    }
    // Always 0, whatever was drawn.
    return 0;
}

int Slurs::slurStop2(Measure *measure, Note *note, Notation *stopSlur, int number)
{
    Slot slot;
    if (!takeSlot(number, measure, note, &slot))
        return 0;
    const int p = partIndex();
    const bool horizontal = score->page->horizontal;
    const double k = score->page->scaleFactor;
    const double n = part->noteFontSize;
    Notation *slur = slot.slur;
    Note *start = slot.startNote;
    Measure *startMeasure = slot.startMeasure;
    const int sv = slot.voice;
    deriveShown(slur, start, note);

    // The user's placement wins when non-zero; every value other than 2 draws the slur above.
    const int placement = slur->userPlacement != 0 ? slur->userPlacement : slur->placement;
    const bool above = placement != 2;
    QPointF from;
    QPointF to;
    if (horizontal)
        slurEndPoints(startMeasure, start, sv, measure, note, above, from, to);
    else
        slurEndPointsV(startMeasure, start, sv, measure, note, above, from, to);

    // The user's offset is along then across in note sizes.
    const QPointF startPos = finalPos(startMeasure, start, sv);
    // Vertical pages swap the offset's components, since there along is y.
    const QPointF moved =
        horizontal ? QPointF(slur->x * n, slur->y * n) : QPointF(slur->y * n, slur->x * n);
    if (slur->moved)
        from = startPos + moved;
    // Moves an end along the line by its note shift (major plus sub) times the item's scale in
    // that direction.
    auto alongShift = [&](Measure *m, Note *end, int endVoice) {
        const double shift = end->noteShiftMajor + end->noteShiftSub;
        return horizontal ? QPointF(shift * score->getNoteItemScaleX(m, end, p, endVoice), 0.0)
                          : QPointF(0.0, shift * score->getNoteItemScaleY(m, end, p, endVoice));
    };
    from += alongShift(startMeasure, start, sv);
    to += alongShift(measure, note, voice);
    // For a moved slur, from - startPos equals moved plus the start's along shift, so this takes
    // the start's shift back off the end.
    if (slur->moved)
        to += moved - (from - startPos);
    // The start's offset from its part's reference line, reused to place the first piece of a
    // broken slur.
    const double startCross = (horizontal ? from.y() : from.x()) - startMeasure->getPartRefLine(p);
    const double c1 = horizontal ? -slur->slurControlY1 : slur->slurControlY1;
    const double c2 = horizontal ? -slur->slurControlY2 : slur->slurControlY2;

    const int first = startMeasure->indexInScore();
    const int last = measure->indexInScore();
    bool broken = false;
    // Broken when any measure from the start up to, but not including, the stop ends a line.
    for (int i = first; i < last && !broken; ++i)
        broken = score->measureEndsLine(score->measures.at(i));

    // Unbroken: one piece straight from `from` to `to`, tilted by the chord's rise.
    if (!broken) {
        auto *item = new QGraphicsPathItem;
        const QPointF d = (to - from) * k;
        if (horizontal)
            slurPath(item, above, d.x(), d.y(), c1, c2, SlurArc::staffHeight);
        else
            slurPathV(item, above, d.x(), d.y(), c1, c2, SlurArc::staffHeight);
        item->setPos(from * k);
        finishSegment(item, SegmentRole::StartEnd, startMeasure, start, sv, slur, slur);
        return 0;
    }

    double along = horizontal ? from.x() : from.y();
    const QPointF stopPos = finalPos(measure, note, voice);
    const double stopRef = measure->getPartRefLine(p);
    int count = 0;
    // The measure that opens the line the next piece is drawn in.
    const Measure *lineStart = nullptr;
    for (int i = first; i <= last; ++i) {
        Measure *m = score->measures.at(i);
        const bool isStop = i == last;
        if (!isStop && !score->measureEndsLine(m))
            continue;
        ++count;
        const double end = isStop ? (horizontal ? to.x() : to.y())
                                  : (horizontal ? m->originX + m->width : m->originY + m->height);
        double cross;
        double curve1 = c1;
        double curve2 = c2;
        // The first piece keeps the start's offset; later pieces of a moved slur use its offset
        // from each line's reference; others carry the stop end's height to this line and drop the
        // control offsets.
        if (count == 1) {
            cross = startMeasure->getPartRefLine(p) + startCross;
        } else if (slur->moved) {
            cross = m->getPartRefLine(p) + slot.refOffset + slur->y * n;
        } else {
            // The end's height, carried to the part's place in this line.
            cross = (horizontal ? to.y() : to.x()) - stopRef + m->getPartRefLine(p);
            curve1 = curve2 = 0.0;
        }
        const bool stopEnd = isStop && count > 1;
        if (stopEnd && !stopSlur) {
            qDebug().noquote() << "slurStopNotation is nullptr";
        } else {
            // A moved stop notation places the last piece across from the stop note.
            if (stopEnd && stopSlur->moved)
                cross = (horizontal ? stopPos.y() : stopPos.x()) + stopSlur->y * n;
            auto *item = new QGraphicsPathItem;
            if (horizontal) {
                slurPath(item, above, (end - along) * k, 0.0, curve1, curve2, SlurArc::staffHeight);
                item->setPos(along * k, cross * k);
                if (lineStart && p == 0 && !slur->moved) {
                    along = pastStruckNumber(score, lineStart, item, along);
                    // The rebuilt path uses 55.0, the same as SlurArc::staffHeight.
                    slurPath(item, above, (end - along) * k, 0.0, curve1, curve2, 55.0);
                    item->setPos(along * k, cross * k);
                }
            } else {
                slurPathV(item, above, 0.0, (end - along) * k, curve1, curve2,
                          SlurArc::staffHeight);
                item->setPos(cross * k, along * k);
            }
            if (count == 1)
                finishSegment(item, SegmentRole::StartEnd, startMeasure, start, sv, slur, slur);
            else if (stopEnd)
                finishSegment(item, SegmentRole::StopEnd, measure, note, voice, stopSlur, slur);
            else
                finishSegment(item, SegmentRole::Plain, m, note, voice, nullptr, slur);
        }
        if (!isStop) {
            lineStart = score->measures.value(i + 1);
            if (lineStart)
                along = (horizontal ? lineStart->originX : lineStart->originY) +
                        SlurArc::runningOnStart(score, lineStart);
        }
    }
    // Always 0, whatever was drawn.
    return 0;
}
