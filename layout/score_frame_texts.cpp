// Score's texts of the page frame: the measure number at the start of a
// line, the footer line and the page number label.
#include "drawing/mytextitem.h"
#include "drawing/sheettexttags.h"
#include "layout/boxgrid.h"
#include "layout/drawnitems.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/pickupmeasure.h"
#include "model/score.h"
#include "model/style.h"
#include "view/scene.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QPainterPath>
#include <QPen>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>

namespace {

// What a printer cannot print along every sheet edge, mm.
constexpr double sheetMargin = 5.0;
// How far the stage bracket reaches above a vertical column, and the gap
// a text keeps from the frame where there is no bracket, mm.
constexpr double bracketRise = 2.0;
constexpr double frameClearance = 0.5;
// The side of the squares the ink near measure numbers is filed by, mm.
constexpr double numberInkCell = 8.0;

} // namespace

QPointF Score::keptOffSheetEdge(QPointF position) const
{
    // Only the left and upper edges: the texts placed here stand before
    // and above the stage.
    const double s = page->scaleFactor;
    position.setX(std::max(position.x(), (page->pageOriginX + sheetMargin) * s));
    position.setY(std::max(position.y(), printableTop()));
    return position;
}

double Score::printableTop() const
{
    return (page->pageOriginY + sheetMargin) * page->scaleFactor;
}

double Score::lowestFootAboveColumn(double columnTop) const
{
    // The stage bracket rises above the columns of a score of several
    // parts; elsewhere the frame's line is what a text must clear.
    const bool bracket = parts.size() >= 2 && page->stageBracket;
    return (columnTop - (bracket ? bracketRise : frameClearance)) * page->scaleFactor;
}

namespace {

// The bold italic of the measure numbers at `pixelSize`.
QFont measureNumberFont(const QFont &base, int pixelSize)
{
    QFont font = base;
    font.setItalic(true);
    font.setWeight(QFont::Bold);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

int Score::drawMeasureNumber(double x, double y, int measureIndex, double lineStartEnd)
{
    const double s = page->scaleFactor;
    // A pickup counts as measure 0, which is not printed.
    const int number = PickupMeasure::shownNumber(measures, measureIndex);
    if (number < 1)
        return 1;
    const QString text = QString::number(number);
    const int m = std::min(int(maxNoteSize), 3);
    const int pixelSize = int(s * m);
    // A font of no size shows nothing (and the toolkit would silently keep
    // its old size), so tiny note sizes get no numbers.
    if (pixelSize < 1)
        return 1;
    QFont font = measureNumberFont(style->defaultFont, pixelSize);
    auto *item = new MyTextItem(text, false);
    item->setFont(font);
    item->setData(SheetTextTags::TagSheetText, SheetTextTags::MeasureNumber);
    const int w = QFontMetrics(font).boundingRect(text).width();

    QPointF position;
    // Set into its line's corner, with no place to go but along the line.
    bool inLine = false;
    if (page->horizontal) {
        const double gap = page->stageBracket ? m : 0.8 * m;
        position = QPointF((x - gap) * s - w, (y - 0.3 * m) * s);
        // Before the line and beside its top corner, as long as that is
        // clear of the stage's frame and inside the printer's margin. Where
        // the margin is too narrow (at the usual margins, always so for a
        // line that starts at the frame) it goes into the line's corner,
        // under the top line, over the head of the first measure; the
        // notes drawn later may move it on (keepMeasureNumbersClear). In
        // the first line, after the part names, it only steps down under
        // the top line. It is never drawn smaller to fit: the numbers of a
        // score read as one series only at one size; an ending's bracket
        // over the corner makes way for it.
        const double stageLeft = (page->pageOriginX + page->stageRect.x()) * s;
        const double printableLeft = (page->pageOriginX + sheetMargin) * s;
        const double clearance = frameClearance * s;
        const bool intoLine = position.x() < printableLeft;
        if (intoLine)
            position.setX(std::max(x * s, stageLeft) + clearance);
        if (page->drawStageLine && position.x() + w > stageLeft - clearance)
            position.setX(std::max(position.x(), stageLeft + clearance));
        inLine = position.x() >= std::min(x * s, stageLeft);
        // In the line, past the second line of a double bar opening it.
        const Measure *measure = measures.value(measureIndex);
        const double bars = measure ? openingBarLinesReach(measure) : 0.0;
        if (inLine && bars > 0.0 && position.x() + w > x * s)
            position.setX(std::max(position.x(), (x + bars) * s + clearance));
        if (inLine)
            position.setY((y + frameClearance) * s);
        const double slideEnd =
            intoLine && lineStartEnd > x ? (lineStartEnd - frameClearance) * s - w : position.x();
        item->setData(SheetTextTags::TagSlideEnd, std::max(slideEnd, position.x()));
        if (intoLine) {
            const bool bracket = parts.size() >= 2 && page->stageBracket;
            const double marginEnd = stageLeft - (bracket ? bracketRise : frameClearance) * s;
            item->setData(SheetTextTags::TagMarginRoom, QPointF(printableLeft, marginEnd));
        }
    } else {
        const double rise = page->stageBracket ? 2.0 * m : 1.5 * m;
        position = QPointF((x - m) * s, (y - rise) * s);
        // Moved out of the printer's margin, it may leave less room above
        // the column than its height: then it is drawn smaller, down to
        // half its size, rather than reach into the bracket or the stage.
        const double height = item->boundingRect().height();
        const double room = lowestFootAboveColumn(y) - printableTop();
        if (position.y() < printableTop() && height > room && height > 0.0) {
            const double scale = std::max(0.5, room / height);
            font.setPixelSize(std::max(1, int(pixelSize * scale)));
            item->setFont(font);
        }
    }
    item->setPos(keptOffSheetEdge(position));
    if (Measure *measure = measures.value(measureIndex); measure && inLine) {
        const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' '));
        measure->cornerNumberRoom =
            item->mapRectToScene(item->boundingRect()).adjusted(0, 0, space, 0);
    }
    scene->addItem(item);
    measureNumberItems.append(item);
    return 1;
}

double Score::lineStartNumberDepth(int first) const
{
    const Measure *measure = displayedMeasures.value(first);
    if (!page->horizontal || !page->displayMeasureNumber || !measure)
        return 0.0;
    const int number = PickupMeasure::shownNumber(measures, measure->indexInScore());
    const double s = page->scaleFactor;
    const int m = std::min(int(maxNoteSize), 3);
    const int pixelSize = int(s * m);
    if (number < 1 || pixelSize < 1)
        return 0.0;
    const QFontMetricsF metrics(measureNumberFont(style->defaultFont, pixelSize));
    // As drawMeasureNumber places it at a line that starts at the stage's
    // edge: before the line where the printer's margin holds it there.
    const double gap = page->stageBracket ? m : 0.8 * m;
    const double width = metrics.boundingRect(QString::number(number)).width() / s;
    if (page->stageRect.x() - gap - width >= sheetMargin)
        return 0.0;
    // Its box, which keepMeasureNumbersClear keeps off the ink: the font's
    // descent under the figures is the air it keeps.
    return frameClearance + metrics.height() / s;
}

namespace {

// The space between two words of the font `item` is drawn in, scene units
// along its line; 0 for an item that is no text.
double wordSpace(const QGraphicsItem *item)
{
    QFont font;
    if (const auto *text = dynamic_cast<const MyTextItem *>(item))
        font = text->font;
    else if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
        font = rich->font();
    else
        return 0.0;
    const QTransform toScene = item->sceneTransform();
    return QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) *
           std::hypot(toScene.m11(), toScene.m12());
}

// A box that holds the whole scene box of `item` when it is a plain line,
// found without stroking it: the line's ends widened by its pen's breadth
// all round, farther than any cap or corner of its stroke reaches. None
// for another item.
std::optional<QRectF> lineHull(const QGraphicsItem *item)
{
    if (typeid(*item) != typeid(QGraphicsLineItem))
        return std::nullopt;
    const auto *line = static_cast<const QGraphicsLineItem *>(item);
    const double breadth = std::abs(line->pen().widthF());
    const QLineF ends = line->line();
    return item->sceneTransform().mapRect(
        QRectF(ends.p1(), ends.p2()).normalized().adjusted(-breadth, -breadth, breadth, breadth));
}

// The ink the measure numbers keep clear of (DrawnItems::numberInk: notes
// and their marks, texts and glyphs drawn since the frame, not the frame,
// stage and bar lines and the boxes of the measures, which the number's
// place keeps clear of by itself), filed by place once the picture stands:
// asking the scene by place would build its whole index for these few
// questions. Only the ink within `reach` (where the numbers may go) is
// filed. `known` holds the scene boxes of items already measured. A text
// is filed a word space of its font wider at each end, and beyond that by
// the `tolerance` a number is asked with: a number beside it keeps the gap
// two of its words keep, where less would read as one text with it.
// `lines` holds the scene boxes of the lines drawn with the notes, which
// no item tells apart from the frame's lines. The numbers themselves move
// one after another: each is filed again once it has settled (settle()).
class NumberInk
{
public:
    NumberInk(const QList<const QGraphicsItem *> &covering, const QList<QRectF> &lines,
              const QList<QGraphicsItem *> &numbers, const BoxGrid &reach, double cell,
              const QHash<const QGraphicsItem *, QRectF> &known, double tolerance)
        : m_numbers(numbers), m_grid(cell)
    {
        for (const QRectF &line : lines) {
            if (reach.meets(line))
                m_grid.add(line);
        }
        for (const QGraphicsItem *number : numbers) {
            // A number is a text of its own: ink where it shows.
            m_numberInk.append(number->isVisible() && number->effectiveOpacity() >= 0.001);
            m_numberBoxes.append(number->sceneBoundingRect());
        }
        const QSet<const QGraphicsItem *> numberSet(numbers.cbegin(), numbers.cend());
        for (const QGraphicsItem *item : covering) {
            if (numberSet.contains(item))
                continue;
            const auto measured = known.constFind(item);
            if (measured == known.cend() && outOfReach(lineHull(item), reach))
                continue;
            const QRectF box =
                measured != known.cend() ? measured.value() : item->sceneBoundingRect();
            if (!std::isfinite(box.width() + box.height() + box.left() + box.top()))
                continue;
            // A box past any sheet would file into more squares than
            // there is memory: it is asked on its own.
            if (box.width() > largest || box.height() > largest)
                m_wide.append(box);
            else if (reach.meets(box)) {
                const double space = wordSpace(item);
                m_grid.add(space > 0.0
                               ? box.adjusted(-space - tolerance, 0.0, space + tolerance, 0.0)
                               : box);
            }
        }
    }

    // Whether `number`, less `tolerance` on each side, meets any ink.
    bool under(const QGraphicsItem *number, double tolerance) const
    {
        const QRectF box =
            number->sceneBoundingRect().adjusted(tolerance, tolerance, -tolerance, -tolerance);
        if (m_grid.meets(box))
            return true;
        for (const QRectF &wide : m_wide) {
            if (wide.intersects(box))
                return true;
        }
        for (int i = 0; i < m_numbers.size(); ++i) {
            if (m_numbers.at(i) != number && m_numberInk.at(i) &&
                m_numberBoxes.at(i).intersects(box))
                return true;
        }
        return false;
    }

    // Files `number` where it now stands.
    void settle(const QGraphicsItem *number)
    {
        const qsizetype i = m_numbers.indexOf(number);
        if (i >= 0)
            m_numberBoxes[i] = number->sceneBoundingRect();
    }

private:
    static constexpr double largest = 1.0e5;

    // Whether a box within `hull` would be filed nowhere: the hull meets
    // no place a number may go, and is not so wide that the box might be
    // asked on its own. Stroking each stem of a long score for its box
    // cost more than the rest of the numbers' placing.
    static bool outOfReach(const std::optional<QRectF> &hull, const BoxGrid &reach)
    {
        return hull && std::isfinite(hull->width() + hull->height() + hull->left() + hull->top()) &&
               hull->width() <= largest && hull->height() <= largest && !reach.meets(*hull);
    }

    const QList<QGraphicsItem *> &m_numbers;
    QList<bool> m_numberInk;
    QList<QRectF> m_numberBoxes;
    BoxGrid m_grid;
    QList<QRectF> m_wide;
};

// Walks the number along the line from where it stands to `slideEnd`
// (scene x), stopping at the first place clear of ink.
bool slideClear(const NumberInk &ink, QGraphicsItem *number, double slideEnd, double step,
                double tolerance)
{
    const QPointF start = number->pos();
    for (double x = start.x(); x <= slideEnd + 1e-6; x += step) {
        number->setPos(x, start.y());
        if (!ink.under(number, tolerance))
            return true;
    }
    number->setPos(start);
    return false;
}

// Sets the number's ink right-aligned in `room` (scene x from, to), beside the
// top corner (at `lineTop`) of its line. False, and the number as it was,
// where it does not fit there at its size.
bool fitIntoMargin(MyTextItem *number, QPointF room, double lineTop)
{
    // By its ink, whose italic figures lean out of its box toward the
    // frame and stand back from its start.
    QPainterPath outline;
    outline.addText(0.0, 0.0, number->font, number->text);
    // A hair more for the soft edge of the drawn figures.
    const QRectF ink = outline.boundingRect().adjusted(0.0, 0.0, 0.5, 0.0);
    if (ink.width() <= 0.0 || room.y() - room.x() < ink.width())
        return false;
    number->setPos(room.y() - ink.right(), lineTop - 0.3 * number->font.pixelSize());
    return true;
}

// Moves a number that lies on ink on along the line to `end` (scene x);
// where nothing there is clear (a line drawn along the whole measure), into
// the printer's margin if it fits there. Where neither has room it stays in
// the corner. Always at its size: the numbers of a score read as one series
// only at one size. `s`: the page's scale factor.
void placeClearOfInk(const NumberInk &ink, MyTextItem *number, double end, double s)
{
    const double step = 0.5 * s;
    // Moved, it keeps air from the ink it left: its italic figures lean
    // out of its box.
    const double air = -0.5 * s;
    if (slideClear(ink, number, end, step, air))
        return;
    const double lineTop = number->pos().y() - frameClearance * s;
    if (!fitIntoMargin(number, number->data(SheetTextTags::TagMarginRoom).toPointF(), lineTop))
        qInfo().noquote() << "Measure number" << number->text
                          << "finds no clear place at the start of its line";
}

// Where a number set into its line may stand while it looks for a clear
// place (placeClearOfInk): from where it stands along the line to past
// `end` (scene x) by its width, its top where it is.
QRectF reachOf(const QGraphicsItem *number, double end)
{
    const QRectF box = number->sceneBoundingRect();
    const double along = std::max(0.0, end - number->pos().x());
    return box.adjusted(0.0, 0.0, along, 0.0);
}

} // namespace

void Score::keepMeasureNumbersClear()
{
    const double s = page->scaleFactor;
    const double tolerance = 0.2 * s;
    BoxGrid reach(numberInkCell * s);
    for (const QGraphicsItem *number : std::as_const(measureNumberItems)) {
        const QVariant end = number->data(SheetTextTags::TagSlideEnd);
        if (end.isValid())
            reach.add(reachOf(number, end.toDouble()));
    }
    // Filed at the first number set into a line, if any.
    std::optional<DrawnItems> drawn;
    std::optional<NumberInk> ink;
    for (QGraphicsItem *item : std::as_const(measureNumberItems)) {
        auto *number = static_cast<MyTextItem *>(item);
        const QVariant end = number->data(SheetTextTags::TagSlideEnd);
        if (!end.isValid())
            continue;
        if (!ink)
            ink.emplace(DrawnItems::of(*this, drawn).numberInk, lineStartInk(), measureNumberItems,
                        reach, numberInkCell * s, drawnLyricBoxes(), tolerance);
        if (!ink->under(number, tolerance))
            continue;
        placeClearOfInk(*ink, number, end.toDouble(), s);
        ink->settle(number);
    }
}

QList<QRectF> Score::lineStartInk() const
{
    QList<QRectF> ink;
    for (const Measure *measure : displayedMeasures) {
        if (!measureStartsLine(measure))
            continue;
        for (const QList<QRectF> &part : measure->noteLineBoxes)
            ink += part;
    }
    return ink;
}

int Score::drawFooterText(const QString &text)
{
    const double s = page->scaleFactor;
    QFont font = style->defaultFont;
    font.setPixelSize(int(2.4 * s));
    auto *item = new MyTextItem(text, false);
    item->setFont(font);
    // Its foot keeps the printer's margin from the sheet's lower edge.
    const double height = item->boundingRect().height();
    item->setPos((page->pageOriginX + page->stageRect.x()) * s,
                 (page->pageHeight - sheetMargin) * s - height);
    scene->addItem(item);
    return 1;
}

int Score::genPageNumber()
{
    if (!page->displayPageNumber)
        return 1;
    int number = page->pageNumber;
    if (page->insertCoverPage) {
        const bool doubleSheet =
            page->paperSize >= PaperA3DoubleA4 && page->paperSize <= PaperJisB4DoubleJisB5;
        number -= doubleSheet ? 2 : 1;
    }
    QString text = QStringLiteral("( ") + QString::number(number) + QStringLiteral(" )");
    if (!page->pageText.isEmpty())
        text = page->pageText + QStringLiteral("  ") + text;

    const double k = page->scaleFactor;
    QFont font = style->defaultFont;
    font.setPixelSize(int(4.0 * k));
    auto *item = new MyTextItem(text, false);
    item->setFont(font);
    item->setCacheMode(QGraphicsItem::NoCache);

    const QRectF stage = page->stageRect;
    const QRectF bounds = item->boundingRect();
    double centre = stage.x() + page->pageOriginX + stage.width() / 2.0;
    if (page->titleFirstPageTop && page->currentPage == page->coverPageCount && !page->horizontal)
        centre = (page->headerAreaWidth + stage.width() + page->headerBottomPad) / 2.0 +
                 page->pageOriginX + stage.x();
    // Pages of a roll lie one below another: each label goes below its own
    // page's stage.
    const double top = page->pageOriginY + stage.y() + stage.height();
    // Below the stage, but never into the printer's margin of the sheet.
    const double lowest =
        (page->pageOriginY + page->pageHeight - sheetMargin) * k - bounds.height();
    item->setPos(centre * k - bounds.width() / 2.0,
                 std::min((top + 0.1 * bounds.height()) * k, lowest));
    scene->addItem(item);
    return 1;
}
