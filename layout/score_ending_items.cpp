// Score's ending brackets: the line over the measures of an ending, with
// its hooks and its label, split into one segment per line of the score.
// The first segment carries the label and the handle that moves the whole
// ending.
#include "drawing/linetags.h"
#include "drawing/movableitem.h"
#include "drawing/sheettexttags.h"
#include "drawing/watcheritem.h"
#include "layout/aligner.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "model/style.h"
#include "view/scene.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsItemGroup>
#include <QGraphicsTextItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

constexpr int downOrLeftHook = 2;
// A hook's length, in the score's largest note size, as the hooked line
// draws it.
constexpr double hookLength = 0.8;

bool isDiscontinued(int endingType)
{
    return endingType == 3 || endingType == 5;
}

// "1, 2" reads "1., 2."; an ending without numbers (number="") has no
// label, not a lone point.
QString endingLabel(const QString &numbers)
{
    if (numbers.trimmed().isEmpty())
        return QString();
    return numbers.split(QStringLiteral(", ")).join(QStringLiteral("., ")) + QLatin1Char('.');
}

// The bold label, turned with the line in vertical writing.
QGraphicsTextItem *endingLabelItem(const Score *score, const QString &numbers)
{
    QFont font = score->style->defaultFont;
    font.setWeight(QFont::Bold);
    font.setPixelSize(qMax(1, int(score->maxNoteSize * 0.77 * score->page->scaleFactor)));
    auto *label = new QGraphicsTextItem(endingLabel(numbers));
    label->setFont(font);
    label->setCacheMode(QGraphicsItem::NoCache);
    label->setData(SheetTextTags::TagSheetText, SheetTextTags::EndingNumber);
    if (!score->page->horizontal)
        label->setRotation(90.0);
    return label;
}

// Air between an ending's bracket line and the ink of its number, in the
// score's largest note size.
constexpr double labelAir = 0.1;

// The ink of a label's letters in its own coordinates (scene units): the
// digits and points drawn on its first line, from the line's baseline.
QRectF labelInk(const QGraphicsTextItem *label)
{
    const QTextBlock block = label->document()->firstBlock();
    const QTextLayout *layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return label->boundingRect();
    const QTextLine line = layout->lineAt(0);
    const double baseline = layout->position().y() + line.y() + line.ascent();
    const QRectF ink = QFontMetricsF(label->font()).tightBoundingRect(block.text());
    return ink.translated(layout->position().x() + line.x(), baseline);
}

// Tucks a label's digits under its bracket line, the label's air below it:
// the text item's margin and the room over the digits would hang them
// lower, and the stage would grow for nothing. Turned with the line in
// vertical writing, where the label reaches left of it.
void tuckLabel(QGraphicsTextItem *label, double air, bool horizontal)
{
    const double lift = labelInk(label).top() - air;
    label->setPos(horizontal ? QPointF(0.0, -lift) : QPointF(lift, 0.0));
}

// The scene box of a label's letters, without the margin a rich text item
// keeps around them.
QRectF letterBox(const QGraphicsTextItem *label)
{
    const double margin = label->document()->documentMargin();
    return label->mapRectToScene(label->boundingRect().adjusted(margin, margin, -margin, -margin));
}

// Air between the ink of an ending's number and the signs at its
// measure's head, mm.
constexpr double labelSignAir = 0.5;

// Moves a label on along its line past the signs at the head of the
// measure it stands over (`signs`, the scene boxes of their ink: the clefs
// and key signatures of staff notation, the time signatures of every
// notation) that its letters would stand on or its ink come within `air`
// (scene units) of. The bracket still opens where the measure does; only
// its number gives way, as the signs have nowhere else to go.
void moveLabelPastSigns(QGraphicsTextItem *label, const QList<QRectF> &signs, double air,
                        bool horizontal)
{
    // Each step clears at least one more sign, so that as many steps as
    // there are signs end it.
    for (qsizetype step = 0; step < signs.size(); ++step) {
        const QRectF letters = letterBox(label);
        const QRectF ink = label->mapRectToScene(labelInk(label)).adjusted(-air, -air, air, air);
        const double start = horizontal ? std::min(letters.left(), ink.left() + air)
                                        : std::min(letters.top(), ink.top() + air);
        double past = 0.0;
        for (const QRectF &sign : signs) {
            if (!sign.intersects(letters) && !sign.intersects(ink))
                continue;
            past = std::max(past, (horizontal ? sign.right() : sign.bottom()) + air - start);
        }
        if (past <= 0.0)
            return;
        label->moveBy(horizontal ? past : 0.0, horizontal ? 0.0 : past);
    }
}

// The pen of an ending's bracket line, mm, as the hooked line draws it.
constexpr double endingLinePen = 0.25;

// The scene box of a bracket segment's line of `length` (scene units),
// drawn from the group's origin along the reading direction, its pen's
// width (`pen`, scene units) across.
QRectF bracketLineBox(const QGraphicsItemGroup *segment, double length, double pen, bool horizontal)
{
    const QPointF at = segment->pos();
    return horizontal ? QRectF(at.x(), at.y() - pen / 2.0, length, pen)
                      : QRectF(at.x() - pen / 2.0, at.y(), pen, length);
}

// Air between the stage's top edge (right edge in vertical writing) and
// an ending's bracket line, in the score's largest note size.
constexpr double endingTopAir = 0.2;

} // namespace

double Score::endingInset(const Measure *first) const
{
    // The reader's offset lifts an ending out over the line before; the
    // ending hangs inside its own stage instead. Any other offset was put
    // there by the user or a score file and says where the ending stands.
    if (first->endingAtReaderOffset())
        return maxNoteSize * endingTopAir;
    // Its offset across: down in horizontal writing, right (out of the
    // stage) in vertical writing.
    return maxNoteSize * (page->horizontal ? first->endingOffsetY : -first->endingOffsetX);
}

double Score::endingDepth(bool hook) const
{
    const double depth = endingLinePen / 2.0;
    return hook ? std::max(depth, hookLength * maxNoteSize) : depth;
}

Score::EndingLabelReach Score::endingLabelReach(const Measure *first) const
{
    const double k = page->scaleFactor;
    if (k <= 0.0)
        return {endingLinePen / 2.0, endingLinePen / 2.0, 0.0};
    // Its digits tucked under the line as genEndingItems draws them, the
    // label's air under it. Turned with the line in vertical writing, the
    // label's width still runs along it.
    const std::unique_ptr<QGraphicsTextItem> number(endingLabelItem(this, first->endingNumberText));
    const QRectF ink = labelInk(number.get());
    const double margin = number->document()->documentMargin();
    const double letters = number->boundingRect().bottom() - margin - ink.top();
    const double air = labelAir * maxNoteSize;
    const double depth = std::max(endingLinePen / 2.0, air + ink.height() / k);
    const double offset = page->horizontal ? first->endingOffsetX : first->endingOffsetY;
    return {depth, std::max(depth, air + letters / k), maxNoteSize * offset + ink.right() / k};
}

void Score::genEndingItems(Measure *first, Measure *last)
{
    if (!first || !last)
        return;
    const int firstIndex = first->indexInScore();
    const int lastIndex = last->indexInScore();
    if (firstIndex < 0 || lastIndex < firstIndex)
        return;
    const bool horizontal = page->horizontal;
    const double k = page->scaleFactor;
    const double size = maxNoteSize;
    const double ox = first->endingOffsetX;
    const double oy = first->endingOffsetY;

    double r = horizontal ? first->originX : first->originY;
    const double e = horizontal ? last->originX + last->width : last->originY + last->height;
    QGraphicsItemGroup *firstSegment = nullptr;

    // Across a line, a segment begins after the measure number set into
    // the corner of the line it starts (`lineStart`): the number has no
    // place to go under the bracket. `afterNumber` tells whether it made
    // way for one; the texts over the line then move along past both.
    Measure *lineStart = first;
    bool afterNumber = false;
    QRectF room;
    const auto clearOfNumber = [&](double start) {
        room = lineStartNumberRoom(displayedMeasures.indexOf(lineStart));
        afterNumber = horizontal && !room.isNull() && room.right() / k > start + size * ox;
        return afterNumber ? room.right() / k - size * ox : start;
    };
    r = clearOfNumber(r);
    // A multi-measure rest stands for the measures it swallows: step over
    // them, so that a line that it ends moves on to the next shown measure.
    for (int i = firstIndex; i <= lastIndex;) {
        Measure *m = measures.at(i);
        const int span = m->multiRestCount >= 2 ? m->multiRestCount : 1;
        const bool isLast = i + span > lastIndex;
        const double mEnd = horizontal ? m->originX + m->width : m->originY + m->height;
        if (!isLast && !measureEndsLine(m)) {
            i += span;
            continue;
        }
        const double length = (isLast ? e : mEnd) - r;
        auto *group = new QGraphicsItemGroup;
        group->setData(LineTags::TagLine, LineTags::EndingBracket);
        int endHook = 0;
        if (isLast && !isDiscontinued(last->shownEndingType))
            endHook = downOrLeftHook;
        addHookedLineToGroup(group, 1, isLast ? length - endingEndInset : length,
                             firstSegment ? 0 : downOrLeftHook, endHook);
        // Grouped before the group moves, so that it keeps its place in it.
        QGraphicsTextItem *label = nullptr;
        if (!firstSegment && !endingLabel(first->endingNumberText).isEmpty()) {
            label = endingLabelItem(this, first->endingNumberText);
            tuckLabel(label, labelAir * size * k, horizontal);
            group->addToGroup(label);
        }
        // Every segment follows the ending's offset the same way: x with
        // the first component, y with the second, across always within
        // its stage, whose band over the first row holds it (endingBandOf).
        if (horizontal)
            group->setPos((r + size * ox) * k, (endingInset(first) + m->originY) * k);
        else
            group->setPos((m->originX + m->width - endingInset(first)) * k, (r + size * oy) * k);
        scene->addItem(group);
        if (label)
            moveLabelPastSigns(label, first->headSignInk, labelSignAir * k, horizontal);
        if (first->endingAtReaderOffset())
            lineStart->endingLineBox =
                bracketLineBox(group, length * k, endingLinePen * k, horizontal);
        if (label)
            first->endingNumberBox = letterBox(label);
        if (afterNumber)
            lineStart->endingNumberBox = lineStart->endingNumberBox.united(room);
        if (!firstSegment)
            firstSegment = group;
        if (isLast)
            break;
        i += span;
        Measure *next = measures.value(i);
        if (next) {
            lineStart = next;
            r = clearOfNumber((horizontal ? next->originX : next->originY) +
                              next->aligner->headWidth());
        }
    }
    if (!firstSegment)
        return;

    const QRectF bounds = firstSegment->boundingRect();
    auto *handle = horizontal
                       ? new MovableItem(this, int(bounds.width()), int(bounds.height() / 2))
                       : new MovableItem(this, int(bounds.width() / 2), int(bounds.height()));
    handle->setPos(horizontal ? firstSegment->pos() : firstSegment->pos() - QPointF(15.0, 0.0));
    first->endingItem = handle;
    handle->setAcceptHoverEvents(true);
    handle->setCursor(Qt::ArrowCursor);
    setEndingItemTag(handle, firstIndex);
    handle->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    scene->addItem(handle);
    if (watcher)
        handle->installSceneEventFilter(watcher);
}
