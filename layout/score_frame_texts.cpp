// Score's texts of the page frame: the measure number at the start of a
// line, the footer line and the page number label.
#include "drawing/mytextitem.h"
#include "drawing/sheettexttags.h"
#include "layout/directionreach.h"
#include "model/measure.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/pickupmeasure.h"
#include "model/score.h"
#include "model/style.h"
#include "view/scene.h"

#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace {

// What a printer cannot print along every sheet edge, mm.
constexpr double sheetMargin = 5.0;
// How far the stage bracket reaches above a vertical column, and the gap
// a text keeps from the frame where there is no bracket, mm.
constexpr double bracketRise = 2.0;
constexpr double frameClearance = 0.5;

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

namespace {

// The outline of `text` drawn in `font` from the origin of its box: its
// italic figures lean out of the box to the right and stand back from its
// start.
QRectF numberInk(const QFont &font, const QString &text)
{
    QPainterPath outline;
    outline.addText(0.0, QFontMetricsF(font).ascent(), font, text);
    return outline.boundingRect();
}

} // namespace

std::optional<Score::LineStartNumber> Score::lineStartNumber(int first) const
{
    const Measure *measure = displayedMeasures.value(first);
    if (!page->horizontal || !page->displayMeasureNumber || !measure || parts.isEmpty())
        return std::nullopt;
    const int number = PickupMeasure::shownNumber(measures, measure->indexInScore());
    const double s = page->scaleFactor;
    const int m = std::min(int(maxNoteSize), 3);
    const int pixelSize = int(s * m);
    // A font of no size shows nothing (and the toolkit would silently keep
    // its old size), so tiny note sizes get no numbers.
    if (number < 1 || pixelSize < 1)
        return std::nullopt;
    // Every line's start asks, many times over while the lines are laid
    // out, and again at every drawing.
    const quint64 key = (quint64(quint32(pixelSize)) << 32) | quint32(number);
    auto known = numberFigures.constFind(key);
    if (known == numberFigures.cend()) {
        const QFont font = measureNumberFont(style->defaultFont, pixelSize);
        const QString text = QString::number(number);
        const QFontMetricsF metrics(font);
        known = numberFigures.insert(key, {numberInk(font, text), metrics.horizontalAdvance(text),
                                           metrics.horizontalAdvance(QLatin1Char(' '))});
    }
    const QRectF figures = known->ink;
    const double ink = std::max(figures.right(), known->advance) / s;
    const double space = known->space / s;
    LineStartNumber place;
    // Right-aligned before the line's first bar line, where the part names
    // of the first line leave it room inside the stage.
    const double gap = page->stageBracket ? m : 0.8 * m;
    if (stageStartOffset(first) - gap - ink >= frameClearance) {
        place.along = -gap - ink;
        place.inkEnd = -gap;
        place.reach = -gap + space;
        place.top = frameClearance;
        return place;
    }
    // Else in the line's corner, under its top edge, at its bar line (past
    // the second line of a double bar opening it), over the first notes,
    // and in staff notation over the clef: the row keeps it room there. It
    // is never drawn smaller nor moved on along the line: the numbers of a
    // score read as one series only at one size, each at its own measure,
    // all down the page in one place.
    place.top = frameClearance - figures.top() / s;
    place.depth =
        place.top + figures.bottom() / s + DirectionReach::directionGap + DirectionReach::touchMm;
    place.along = frameClearance + openingBarLinesReach(measure);
    place.inkEnd = place.along + ink;
    place.reach = place.inkEnd + space;
    return place;
}

QRectF Score::lineStartNumberRoom(int first) const
{
    const Measure *measure = displayedMeasures.value(first);
    const Measure *previous = displayedMeasures.value(first - 1);
    if (!measure || (previous && !previous->stageEnd && !previous->pageEnd))
        return QRectF();
    const std::optional<LineStartNumber> place = lineStartNumber(first);
    if (!place || place->depth <= 0.0)
        return QRectF();
    const double s = page->scaleFactor;
    return QRectF(QPointF(measure->originX + place->along, measure->originY + place->top) * s,
                  QPointF(measure->originX + place->reach, measure->originY + place->depth) * s);
}

int Score::drawMeasureNumber(double x, double y, int measureIndex, int lineStart)
{
    const double s = page->scaleFactor;
    // A pickup counts as measure 0, which is not printed.
    const int number = PickupMeasure::shownNumber(measures, measureIndex);
    if (number < 1)
        return 1;
    const QString text = QString::number(number);
    const int m = std::min(int(maxNoteSize), 3);
    const int pixelSize = int(s * m);
    if (pixelSize < 1)
        return 1;
    QFont font = measureNumberFont(style->defaultFont, pixelSize);
    auto *item = new MyTextItem(text, false);
    item->setFont(font);
    item->setData(SheetTextTags::TagSheetText, SheetTextTags::MeasureNumber);

    QPointF position;
    const std::optional<LineStartNumber> place =
        page->horizontal ? lineStartNumber(lineStart) : std::nullopt;
    if (place) {
        position = QPointF((x + place->along) * s, (y + place->top) * s);
    } else if (page->horizontal) {
        // Drawn on its own, with no line: before the line's top corner.
        const double gap = page->stageBracket ? m : 0.8 * m;
        const int w = QFontMetrics(font).boundingRect(text).width();
        position = QPointF((x - gap) * s - w, (y - 0.3 * m) * s);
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
    scene->addItem(item);
    measureNumberItems.append(item);
    return 1;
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
