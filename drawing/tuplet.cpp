#include "drawing/tuplet.h"

#include "drawing/linetags.h"
#include "model/glyphitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QPen>

#include <algorithm>
#include <utility>

namespace {

// A glyph of `renderer` scaled by (sx, sy); its size after scaling is read
// from the bounding rectangle times the scale.
GlyphItem *scaledGlyph(const std::shared_ptr<QSvgRenderer> &renderer, const QString &id, double sx,
                       double sy)
{
    GlyphItem *item = GlyphItems::create(renderer, id);
    item->setTransform(QTransform::fromScale(sx, sy));
    return item;
}

// The glyph of a tuplet's number, tagged as one.
GlyphItem *numberGlyph(const std::shared_ptr<QSvgRenderer> &renderer, const QString &id,
                       double scale)
{
    GlyphItem *item = scaledGlyph(renderer, id, scale, scale);
    item->setData(LineTags::TagTupletNumber, true);
    return item;
}

QSizeF scaledSize(const GlyphItem *item)
{
    const QRectF box = item->boundingRect();
    return QSizeF(box.width() * item->transform().m11(), box.height() * item->transform().m22());
}

QGraphicsLineItem *bracketLine(double x1, double y1, double x2, double y2, double width)
{
    auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
    QPen pen;
    pen.setWidthF(width);
    pen.setColor(Qt::black);
    line->setPen(pen);
    return line;
}

// The four lines of a bracket from `from` to `to` along one axis at cross
// position `at` (scene units): two hooks of length `hook` and two half
// lines that leave `gap` free on each side of the middle. Half lines that
// would cross the middle are left out, so a short span never draws
// backwards.
QList<QGraphicsLineItem *> bracketLines(bool alongX, double from, double to, double at, double hook,
                                        double gap, double width)
{
    auto line = [&](double a1, double c1, double a2, double c2) {
        return alongX ? bracketLine(a1, c1, a2, c2, width) : bracketLine(c1, a1, c2, a2, width);
    };
    QList<QGraphicsLineItem *> lines{line(from, at, from, at + hook), line(to, at, to, at + hook)};
    const double half = (to - from) / 2.0 - gap;
    if (half > 0.0) {
        lines << line(from, at, from + half, at);
        lines << line(to, at, to - half, at);
    }
    return lines;
}

QRectF inkUnion(const QList<QRectF> &ink)
{
    QRectF all;
    for (const QRectF &box : ink)
        all |= box;
    return all;
}

QGraphicsItemGroup *groupOf(QGraphicsScene *scene, const QList<QGraphicsLineItem *> &lines,
                            QGraphicsItem *number)
{
    auto *group = new QGraphicsItemGroup;
    for (QGraphicsLineItem *line : lines)
        group->addToGroup(line);
    group->addToGroup(number);
    scene->addItem(group);
    return group;
}

} // namespace

Tuplet::Tuplet(Score *score, int part, int voice, QObject *parent)
    : QObject(parent), score(score), part(part), voice(voice)
{
}

double Tuplet::bracketAcross(const Score *score, int part, QPointF start, QPointF stop, int depth)
{
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const bool horizontal = score->page->horizontal;
    const bool bunka = settings->notationStyle == NotationStyle::ShamisenBunka;
    const double step = depth * (horizontal ? 0.4 : 0.3) * n;
    if (score->style->tupletBracket) {
        // A bracket of lines stands at the stop's place across;
        // ShamisenBunka keeps it on the near side of its strings.
        const bool below = score->style->tupletRightBottom && !bunka;
        const double across = horizontal ? stop.y() : stop.x();
        return (below ? across + step : across - step) * k;
    }
    // The glyph halves stand past the start's and the stop's place.
    const double nearer =
        horizontal ? std::min(start.y(), stop.y()) : std::min(start.x(), stop.x());
    const bool outward = !score->style->tupletRightBottom || bunka;
    return (nearer - 0.2 * n + (outward ? -step : step)) * k;
}

GlyphItem *Tuplet::numberOnBracket(const Score *score, int part, int count, QPointF start,
                                   QPointF stop, int depth)
{
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const double g = score->page->glyphScale;
    const bool horizontal = score->page->horizontal;
    const bool lines = score->style->tupletBracket;
    GlyphItem *number = numberGlyph(score->commonRenderer, QString::number(count) + "_Italic",
                                    lines && !horizontal ? g * n : 1.3 * g * n);
    const QSizeF size = scaledSize(number);
    const double gw = size.width();
    const double gh = size.height();
    if (lines) {
        // In the gap of its bracket of lines, which stands at the stop's
        // place across; ShamisenBunka keeps it on the near side of its
        // strings.
        const double across = bracketAcross(score, part, start, stop, depth);
        if (horizontal)
            number->setPos((start.x() + stop.x()) / 2.0 * k - gw / 2.0, across - gh / 2.0);
        else
            number->setPos(across - gw / 2.0, (start.y() + stop.y()) / 2.0 * k - gh / 2.0);
        return number;
    }
    // Over the middle of the glyph bracket.
    const bool farSide = score->style->tupletRightBottom;
    if (horizontal) {
        const double y = bracketAcross(score, part, start, stop, depth);
        number->setPos((start.x() + stop.x()) / 2.0 * k - 0.5 * gw,
                       farSide ? y + 0.2 * gh : y - 0.4 * gh);
        return number;
    }
    const double x = bracketAcross(score, part, start, stop, depth);
    const double mid = (start.y() + stop.y()) / 2.0 * k;
    number->setPos(farSide ? x + 0.5 * gw : x - 0.4 * gw,
                   farSide ? mid - 0.5 * gh : mid - 0.45 * gh);
    return number;
}

// A wide name, a chord's other note, a mark or a duration line may reach
// past the room the bracket leaves: the number moves out past them, and
// its bracket with it.
double Tuplet::shiftClearOfInk(const GlyphItem *number, const QList<QRectF> &ink,
                               const QRectF &notes, bool horizontal, double air)
{
    const QRectF start = number->mapRectToScene(number->inkRect());
    if (notes.isEmpty() || start.isEmpty())
        return 0.0;
    // Across: y in horizontal writing, x in vertical writing.
    auto low = [horizontal](const QRectF &r) { return horizontal ? r.top() : r.left(); };
    auto high = [horizontal](const QRectF &r) { return horizontal ? r.bottom() : r.right(); };
    auto beside = [horizontal, air](const QRectF &box, const QRectF &at) {
        return horizontal ? box.left() < at.right() + air && box.right() > at.left() - air
                          : box.top() < at.bottom() + air && box.bottom() > at.top() - air;
    };
    const bool outwardLow = low(start) + high(start) < low(notes) + high(notes);
    double moved = 0.0;
    // A move may bring the number beside a box it was not beside before.
    for (int round = 0; round < 3; ++round) {
        const QRectF at = start.translated(horizontal ? QPointF(0.0, moved) : QPointF(moved, 0.0));
        double more = 0.0;
        for (const QRectF &box : ink) {
            if (!beside(box, at) || low(box) >= high(at) + air || high(box) <= low(at) - air)
                continue;
            more =
                std::max(more, outwardLow ? high(at) + air - low(box) : high(box) + air - low(at));
        }
        if (more <= 0.0)
            break;
        moved += outwardLow ? -more : more;
    }
    return moved;
}

void Tuplet::tupletStart(int i, int count, bool bracket, QPointF start)
{
    if (i < 0 || i >= slotCount)
        return;
    Slot &slot = entries[i];
    slot.count = count;
    slot.bracket = bracket;
    slot.start = start;
    slot.open = true;
    highest = std::max(highest, i);
}

void Tuplet::setTupletShow(int i, int firstNote)
{
    if (i < 0 || i >= slotCount)
        return;
    entries[i].firstNote = firstNote;
    entries[i].open = true;
    highest = std::max(highest, i);
}

void Tuplet::tupletStop(int i, QPointF stop, const QList<QRectF> &ink)
{
    if (i < 0 || i >= slotCount)
        return;
    Slot &slot = entries[i];
    slot.stop = stop;
    // Nested brackets keep their steps apart: only a tuplet of its own
    // moves off its notes' ink.
    slot.ink = highest == 0 ? ink : QList<QRectF>();
    if (slot.open) {
        if (score->style->tupletBracket)
            tupletBracket2(i, highest);
        else
            tupletBracket(i, stop.x(), stop.y());
        slot.open = false;
    }
    closeNesting();
}

void Tuplet::drawTupletNumber(int i, Measure *m, int part, int voice, int lastNote)
{
    if (i < 0 || i >= slotCount)
        return;
    Slot &slot = entries[i];
    slot.lastNote = lastNote;
    if (slot.open) {
        if (score->page->horizontal)
            tupletNumber(i, m, part, voice);
        else
            tupletNumberV(i, m, part, voice);
        slot.open = false;
    }
    closeNesting();
}

QList<QRectF> Tuplet::takeDrawnInk()
{
    return std::exchange(drawnInk, {});
}

void Tuplet::keepInk(const QGraphicsItem *item)
{
    if (!item)
        return;
    const QList<QGraphicsItem *> pieces = item->childItems();
    if (!pieces.isEmpty()) {
        for (const QGraphicsItem *piece : pieces)
            keepInk(piece);
        return;
    }
    // A number's glyph box holds the font's whole line; its figure is
    // smaller.
    const auto *glyph = dynamic_cast<const GlyphItem *>(item);
    const QRectF ink = glyph && glyph->data(LineTags::TagTupletNumber).toBool()
                           ? glyph->mapRectToScene(glyph->inkRect())
                           : item->sceneBoundingRect();
    // A cosmetic line along one axis has a box of no thickness, which is
    // still ink.
    if (!ink.isNull())
        drawnInk.append(ink);
}

void Tuplet::closeNesting()
{
    // An outer tuplet may end on the same note as those inside it, and be
    // drawn first: the inner ones still count their depth from `highest`.
    if (std::none_of(entries.cbegin(), entries.cend(), [](const Slot &slot) { return slot.open; }))
        highest = 0;
}

void Tuplet::tupletBracket(int i, double stopX, double stopY)
{
    const Slot &slot = entries[i];
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const double g = score->page->glyphScale;
    const bool farSide = score->style->tupletRightBottom;
    const auto &common = score->commonRenderer;
    const QPointF stop(stopX, stopY);
    const int depth = std::max(0, highest - i);

    GlyphItem *number = numberOnBracket(score, part, slot.count, slot.start, stop, depth);
    const QSizeF numberSize = scaledSize(number);
    const double gw = numberSize.width();
    const double gh = numberSize.height();
    // A span shorter than the number leaves no room for a stretched half;
    // a negative stretch would mirror the glyph, so the half is left out.
    auto stretched = [&](const QString &id, double length, bool alongX) -> GlyphItem * {
        if (length <= 0.0)
            return nullptr;
        const double stretch = g * n * length / (k * n);
        return alongX ? scaledGlyph(common, id, stretch, g * n)
                      : scaledGlyph(common, id, g * n, stretch);
    };

    if (score->page->horizontal) {
        const double a = slot.start.x() * k + 0.05 * n;
        const double mid = (slot.start.x() + stopX) / 2.0 * k;
        double y = bracketAcross(score, part, slot.start, stop, depth);
        const QString head =
            farSide ? QStringLiteral("TupletBottomHead") : QStringLiteral("TupletTopHead");
        const QString tail =
            farSide ? QStringLiteral("TupletBottomTail") : QStringLiteral("TupletTopTail");
        const double shift =
            shiftClearOfInk(number, slot.ink, inkUnion(slot.ink), true, numberAir * n * k);
        number->moveBy(0.0, shift);
        y += shift;
        GlyphItem *headItem = stretched(head, mid - 0.7 * gw - a, true);
        if (headItem) {
            headItem->setPos(a, y);
            score->scene->addItem(headItem);
            keepInk(headItem);
        }
        score->scene->addItem(number);
        keepInk(number);
        const double t = mid + 0.7 * gw;
        GlyphItem *tailItem = stretched(tail, (stopX * k - 0.05 * n) - t, true);
        if (tailItem) {
            tailItem->setPos(t, y);
            score->scene->addItem(tailItem);
            keepInk(tailItem);
        }
        return;
    }

    const double a = slot.start.y() * k + 0.05 * n;
    const double mid = (slot.start.y() + stopY) / 2.0 * k;
    double x = bracketAcross(score, part, slot.start, stop, depth);
    const QString head =
        farSide ? QStringLiteral("TupletRightHead") : QStringLiteral("TupletLeftHead");
    const QString tail =
        farSide ? QStringLiteral("TupletRightTail") : QStringLiteral("TupletLeftTail");
    const double shift =
        shiftClearOfInk(number, slot.ink, inkUnion(slot.ink), false, numberAir * n * k);
    number->moveBy(shift, 0.0);
    x += shift;
    auto *group = new QGraphicsItemGroup;
    if (GlyphItem *headItem = stretched(head, mid - 0.7 * gh - a, false)) {
        headItem->setPos(x, a);
        group->addToGroup(headItem);
    }
    group->addToGroup(number);
    const double t = mid + 0.7 * gh;
    if (GlyphItem *tailItem = stretched(tail, (stopY * k - 0.05 * n) - t, false)) {
        tailItem->setPos(x, t);
        group->addToGroup(tailItem);
    }
    score->scene->addItem(group);
    keepInk(group);
}

void Tuplet::tupletBracket2(int i, int highestInUse)
{
    const Slot &slot = entries[i];
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const bool horizontal = score->page->horizontal;
    // ShamisenBunka keeps its brackets on the near side of its strings.
    const bool below =
        score->style->tupletRightBottom && settings->notationStyle != NotationStyle::ShamisenBunka;
    const double hook = (below ? -0.1 : 0.1) * n * k;
    const QRectF notes = inkUnion(slot.ink);
    const int depth = std::max(0, highestInUse - i);
    const double across = bracketAcross(score, part, slot.start, slot.stop, depth);
    GlyphItem *number = numberOnBracket(score, part, slot.count, slot.start, slot.stop, depth);

    if (horizontal) {
        const double a = slot.start.x() + 0.05 * n;
        const double b = slot.stop.x() - 0.05 * n;
        const double gw = scaledSize(number).width();
        const double shift = shiftClearOfInk(number, slot.ink, notes, true, numberAir * n * k);
        number->moveBy(0.0, shift);
        keepInk(groupOf(score->scene,
                        bracketLines(true, a * k, b * k, across + shift, hook, 0.8 * gw, 0.8),
                        number));
        return;
    }
    const double a = slot.start.y() + 0.1 * n;
    const double b = slot.stop.y() - 0.1 * n;
    const double gh = scaledSize(number).height();
    const double shift = shiftClearOfInk(number, slot.ink, notes, false, numberAir * n * k);
    number->moveBy(shift, 0.0);
    keepInk(groupOf(score->scene,
                    bracketLines(false, a * k, b * k, across + shift, hook, 0.8 * gh, 0.8),
                    number));
}

namespace {

// Note sizes between a tuplet's number and the bracket of the tuplet
// around it.
constexpr double nestGap = 0.2;
// Note sizes between a tuplet number and the stems or beam it stands over.
constexpr double numberGap = 0.05;

// The notes first..last of a voice that have a glyph to measure from;
// empty when the range does not lie in the voice.
QList<Note *> tupletNotes(Measure *m, int part, int voice, int first, int last)
{
    const QList<Note *> &notes = m->parts.at(part)->voices.at(voice)->notes;
    QList<Note *> result;
    if (first < 0 || last < first || last >= notes.size())
        return result;
    for (int i = first; i <= last; ++i) {
        Note *note = notes.at(i);
        if (note->noteAlignItem >= 0 && m->itemExists(part, voice, note->noteAlignItem))
            result.append(note);
    }
    return result;
}

// The number a tuplet shows: its own shown number, else the actual notes
// of its time modification.
int shownNumber(const Note *note, int i)
{
    const int shown = i < Note::tupletCount ? note->tupletActual[i] : 0;
    return shown >= 1 ? shown : note->actualNotes;
}

} // namespace

void Tuplet::tupletNumber(int i, Measure *m, int part, int voice)
{
    const Slot &slot = entries[i];
    const QList<Note *> notes = tupletNotes(m, part, voice, slot.firstNote, slot.lastNote);
    if (notes.isEmpty())
        return;
    Note *first = notes.first();
    Note *last = notes.last();
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const double g = score->page->glyphScale;

    const double base = m->getPartNoteLine(first->staff, part);
    double lo = 10000.0;
    double hi = -10000.0;
    for (const Note *note : notes) {
        const double e = note->stemEnd + base;
        const double head = m->getItemFinalPosFrame(part, voice, note->noteAlignItem).y();
        if (note->stemShown == 2) {
            hi = std::max(hi, e);
            lo = std::min(lo, head);
        } else {
            lo = std::min(lo, e);
            if (head > hi)
                hi = head + 0.25 * n;
        }
    }

    auto along = [&](Note *note, double *scale) {
        *scale = score->getNoteItemScaleX(m, note, part, voice);
        return m->getItemFinalPosFrame(part, voice, note->noteAlignItem).x() +
               (note->noteShiftMajor + note->noteShiftSub) * *scale;
    };
    double firstScale = 1.0;
    double lastScale = 1.0;
    double xs = along(first, &firstScale);
    double xe = along(last, &lastScale);
    const bool bracket = i < Note::tupletCount && first->tupletBracket[i];
    if (first->stemShown == 1) {
        xs += 0.1 * n * firstScale;
        xe += 0.33 * n * lastScale;
    } else if (bracket) {
        xe += 0.2 * n * lastScale;
    }

    GlyphItem *number = numberGlyph(settings->noteFontRenderer,
                                    QString::number(shownNumber(first, i)) + "_Italic", g * n);
    const QSizeF size = scaledSize(number);
    const double gw = size.width();
    const double gh = size.height();
    // An outer tuplet clears the inner one's number, which sits on its
    // bracket.
    const double d = std::max(0, highest - i) * (gh / k + nestGap * n);
    // A number on its bracket stands half its height from the line.
    const double clear = bracket ? std::max(0.2 * n, 0.5 * gh / k + numberGap * n) : 0.2 * n;
    // Below the notes with their stems down, unless the verse under them
    // would meet it there. A number on its stems' side that would run out
    // of its row there stands above the notes when it fits there.
    const double tall = gh / k;
    auto levelOn = [&](bool under) { return under ? hi + clear + d : lo - clear - d; };
    auto spanOn = [&](bool under) {
        const double at = levelOn(under);
        const double from = bracket ? at - 0.5 * tall : under ? at : at - tall;
        return std::pair(from, from + tall);
    };
    bool below = score->tupletNumberTowardLyrics(m, part, voice, first, spanOn(true).second);
    const bool stemSide = below == (first->stemShown == 2);
    if (first->stemShown != 0 && stemSide) {
        const MePart *cell = m->parts.at(part);
        const double centre = m->getPartCenter(part);
        const double top = centre - 0.5 * cell->partExtent - cell->directionBand;
        const double bottom = centre + 0.5 * cell->partExtent + cell->directionBandBelow;
        const auto [from, to] = spanOn(below);
        const auto [otherFrom, otherTo] = spanOn(!below);
        const bool out = from < top || to > bottom;
        if (out && otherFrom >= top && otherTo <= bottom)
            below = !below;
    }
    const double y = levelOn(below);
    const double mid = (xs + xe) / 2.0 * k;
    // Without a bracket the number's edge toward the notes stands at y.
    if (bracket)
        number->setPos(mid - 0.5 * gw, y * k - 0.5 * gh);
    else if (first->stemShown == 0)
        number->setPos(mid - 1.2 * gw, y * k - gh);
    else if (below)
        number->setPos(mid - 0.5 * gw, y * k);
    else
        number->setPos((first->stemShown == 1 && stemSide ? (0.33 * n + xs + xe) / 2.0 * k : mid) -
                           0.5 * gw,
                       y * k - gh);

    if (!bracket) {
        score->scene->addItem(number);
        keepInk(number);
        return;
    }
    // The hooks point at the notes.
    const double hook = (below ? -0.1 : 0.1) * n * k;
    keepInk(groupOf(score->scene, bracketLines(true, xs * k, xe * k, y * k, hook, 0.8 * gw, 0.0),
                    number));
}

void Tuplet::tupletNumberV(int i, Measure *m, int part, int voice)
{
    const Slot &slot = entries[i];
    const QList<Note *> notes = tupletNotes(m, part, voice, slot.firstNote, slot.lastNote);
    if (notes.isEmpty())
        return;
    Note *first = notes.first();
    Note *last = notes.last();
    const Part *settings = score->parts.at(part);
    const double k = score->page->scaleFactor;
    const double n = settings->noteFontSize;
    const double g = score->page->glyphScale;

    // Across is x here; a stem down points to smaller x.
    const double base = m->getPartNoteLine(first->staff, part);
    double lo = 10000.0;
    double hi = -10000.0;
    for (const Note *note : notes) {
        const double e = note->stemEnd + base;
        const double head = m->getItemFinalPosFrame(part, voice, note->noteAlignItem).x();
        if (note->stemShown == 2) {
            lo = std::min(lo, e);
            // The head reaches about a space right of where it stands.
            hi = std::max(hi, head + 0.25 * n);
        } else {
            hi = std::max(hi, e);
            if (head < lo)
                lo = head - 0.25 * n;
        }
    }

    auto along = [&](Note *note, double *scale) {
        *scale = score->getNoteItemScaleY(m, note, part, voice);
        return m->getItemFinalPosFrame(part, voice, note->noteAlignItem).y() +
               note->noteShiftMajor * *scale;
    };
    double firstScale = 1.0;
    double lastScale = 1.0;
    double ys = along(first, &firstScale);
    double ye = along(last, &lastScale);
    const bool bracket = i < Note::tupletCount && first->tupletBracket[i];
    if (first->stemShown == 1) {
        ys += 0.1 * n * firstScale;
        ye += 0.33 * n * lastScale;
    } else if (bracket) {
        ye += 0.2 * n * lastScale;
    }

    GlyphItem *number = numberGlyph(settings->noteFontRenderer,
                                    QString::number(shownNumber(first, i)) + "_Italic_V", g * n);
    const QSizeF size = scaledSize(number);
    const double gw = size.width();
    const double gh = size.height();
    const double d = std::max(0, highest - i) * (gw / k + nestGap * n);
    const double clear = bracket ? std::max(0.2 * n, 0.5 * gw / k + numberGap * n) : 0.2 * n;
    // Left of the notes with their stems down, unless the verse beside
    // them would meet it there.
    const double leftEdge = lo - clear - d - (bracket ? 0.5 : 1.0) * gw / k;
    const bool left = score->tupletNumberTowardLyrics(m, part, voice, first, -leftEdge);
    const bool stemSide = left == (first->stemShown == 2);
    const double x = left ? lo - clear - d : hi + clear + d;
    const double mid = (ys + ye) / 2.0 * k;
    if (bracket)
        number->setPos(x * k - 0.5 * gw, mid - 0.5 * gh);
    else if (first->stemShown == 1 && stemSide)
        number->setPos(x * k, (0.33 * n + ys + ye) / 2.0 * k - 0.3 * gh);
    else if (first->stemShown != 0 && !left)
        number->setPos(x * k, mid - 0.5 * gh);
    else if (first->stemShown != 0)
        number->setPos(x * k - gw, mid - 0.5 * gh);
    else
        number->setPos(x * k - 0.2 * gw, mid - gh);

    if (!bracket) {
        score->scene->addItem(number);
        keepInk(number);
        return;
    }
    const double hook = (left ? 0.1 : -0.1) * n * k;
    keepInk(groupOf(score->scene, bracketLines(false, ys * k, ye * k, x * k, hook, 0.8 * gh, 0.0),
                    number));
}
