/*
 * Measure owns its parts, its aligner and its layouter, and answers position queries about the
 * align items in its parts' voices. Each query names an item by part, voice and item index; itemAt
 * checks every range and gives null for anything outside it, so the getters return a zero value,
 * some after logging an access line, instead of reading past a list. Positions along the measure
 * come from finalX or finalY depending on whether the score's page is horizontal, plus the
 * reference offset scaled by the item's own transform. The measure's indices in the score's two
 * lists are remembered and searched again only when stale.
 */
#include "model/measure.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/layouter.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/score.h"
#include "model/voice.h"

#include <QDebug>
#include <QGraphicsItem>
#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace {

// One access-error line: the text, then the values, single spaces apart.
void logAccessError(const QString &text, std::initializer_list<int> values)
{
    // Spaces are added only where needed: with text "length = " and values 3 and 7 the line is
    // "length = 3 7", while a text ending in "=" gets a space before its first value.
    QString line = text;
    for (int value : values) {
        if (!line.endsWith(QLatin1Char(' ')))
            line += QLatin1Char(' ');
        line += QString::number(value);
    }
    qDebug().noquote() << line;
}

// Horizontal and vertical scale of the item's scene transform (1 without one).
double scaleX(const AlignItem *item)
{
    return item->graphicsItem ? item->graphicsItem->transform().m11() : 1.0;
}

double scaleY(const AlignItem *item)
{
    return item->graphicsItem ? item->graphicsItem->transform().m22() : 1.0;
}

} // namespace

Measure::Measure(Score *score, QObject *parent) : QObject(parent), score(score)
{
    layouter = new Layouter(score, this);
}

Measure::~Measure()
{
    // The layouter is deleted here by hand although it is also a child of this object; deleting it
    // removes it from the children, so QObject's own teardown does not delete it again.
    qDeleteAll(parts);
    delete aligner;
    delete layouter;
}

namespace {

// The index of `measure` in `list`: `remembered` when it still holds there,
// else found by a search and remembered.
int rememberedIndex(const QList<Measure *> &list, const Measure *measure, int &remembered)
{
    // A miss leaves indexOf's -1 in `remembered` when the measure is not in the list, and the next
    // call, failing the bounds check, searches again.
    if (remembered < 0 || remembered >= list.size() || list.at(remembered) != measure)
        remembered = int(list.indexOf(const_cast<Measure *>(measure)));
    return remembered;
}

} // namespace

int Measure::indexInScore() const
{
    // Without a score there is no list to search, and the result is -1.
    return score ? rememberedIndex(score->measures, this, cachedIndex) : -1;
}

int Measure::indexInDisplayed() const
{
    return score ? rememberedIndex(score->displayedMeasures, this, cachedDisplayedIndex) : -1;
}

bool Measure::horizontal() const
{
    return score && score->page && score->page->horizontal;
}

bool Measure::endingAtReaderOffset() const
{
    // A score file writes the offset in single precision.
    const auto at = [this](const double(&offset)[2]) {
        return std::abs(endingOffsetX - offset[0]) < 1e-6 &&
               std::abs(endingOffsetY - offset[1]) < 1e-6;
    };
    // Either the horizontal or the vertical reader offset counts as a match.
    return at(readerEndingOffsetH) || at(readerEndingOffsetV);
}

AlignItem *Measure::itemAt(int part, int voice, int item) const
{
    // The voice is checked against MePart::voiceCount, not the size of the voices list, so each
    // part must hold that many voices for voices.at() to stay in range.
    if (part < 0 || part >= parts.size() || voice < 0 || voice >= MePart::voiceCount)
        return nullptr;
    const QList<AlignItem *> &items = parts.at(part)->voices.at(voice)->alignItems;
    if (item < 0 || item >= items.size())
        return nullptr;
    return items.at(item);
}

double Measure::finalAlong(const AlignItem *item) const
{
    // For example, horizontal with finalX 100, refOffsetX 4 and a horizontal scale of 0.5 gives
    // 102.
    return horizontal() ? item->finalX + item->refOffsetX * scaleX(item)
                        : item->finalY + item->refOffsetY * scaleY(item);
}

double Measure::getStartLocation(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    // A missing item reads 0, the same as an item fitted at 0.
    return it ? it->fittedPosition : 0.0;
}

double Measure::getItemCenterLocation(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    return it ? it->fittedPosition + 0.5 * it->length : 0.0;
}

QPointF Measure::getItemRefOffset(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    return it ? QPointF(it->refOffsetX, it->refOffsetY) : QPointF();
}

AlignItem *Measure::setItemRefOffset(int part, int voice, int item, double x, double y)
{
    AlignItem *it = itemAt(part, voice, item);
    if (it) {
        it->refOffsetX = x;
        it->refOffsetY = y;
    }
    return it;
}

double Measure::getItemFinalRefPos(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    return it ? finalAlong(it) : 0.0;
}

double Measure::getItemCenter(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it)
        return 0.0;
    // Unlike finalAlong, the center leaves out the reference offset and starts from the raw final
    // coordinate.
    return 0.5 * it->length + (horizontal() ? it->finalX : it->finalY);
}

QSizeF Measure::getItemSize(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it)
        return QSizeF();
    // Length runs along the measure's flow and breadth across it, so a vertical page swaps them
    // into width and height.
    return horizontal() ? QSizeF(it->length, it->breadth) : QSizeF(it->breadth, it->length);
}

QGraphicsItem *Measure::getItemGraphicsItem(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    return it ? it->graphicsItem : nullptr;
}

int Measure::getItemCount(int part, int voice) const
{
    if (part < 0 || part >= parts.size() || voice < 0 || voice >= MePart::voiceCount)
        return 0;
    return int(parts.at(part)->voices.at(voice)->alignItems.size());
}

bool Measure::itemExists(int part, int voice, int item) const
{
    // getItemCount already gives 0 for a bad part or voice, so this one comparison covers all
    // three indices.
    return item >= 0 && item < getItemCount(part, voice);
}

QRectF Measure::getGraphicsItemRect(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it) {
        logAccessError(QStringLiteral("========getGraphicsItemRect Illegal data access to non "
                                      "existant item! part, voice, itemno, length = "),
                       {part, voice, item, getItemCount(part, voice)});
        return QRectF(0, 0, 0, 0);
    }
    // The rect is the graphics item's own bounding rect, in its local coordinates.
    return it->graphicsItem ? it->graphicsItem->boundingRect() : QRectF(0, 0, 0, 0);
}

QPointF Measure::getItemFinalRefPoint(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it) {
        logAccessError(QStringLiteral("========getItemFinalRefPoint Illegal data access to non "
                                      "existant item! part, voice, itemno, length = "),
                       {part, voice, item, getItemCount(part, voice)});
        return QPointF(0, 0);
    }
    // Only the coordinate along the flow takes the scaled reference offset; the one across it is
    // the raw final value.
    if (horizontal())
        return QPointF(finalAlong(it), it->finalY);
    return QPointF(it->finalX, finalAlong(it));
}

double Measure::getEndLocation(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it) {
        logAccessError(QStringLiteral("getEndLocation itemno ACCESS ERROR measureno, partno, "
                                      "voiceno, itemno, length() ="),
                       {indexInScore(), part, voice, item, getItemCount(part, voice)});
        return 0.0;
    }
    return it->fittedPosition + it->length;
}

double Measure::getFinalEndLocation(int part, int voice, int item) const
{
    const AlignItem *it = itemAt(part, voice, item);
    if (!it) {
        logAccessError(QStringLiteral("getEndLocation itemno ACCESS ERROR measureno, partno, "
                                      "voiceno, itemno, length() ="),
                       {indexInScore(), part, voice, item, getItemCount(part, voice)});
        return 0.0;
    }
    // Both the end and the start include the reference offset, so the item's length is kept
    // between them.
    return finalAlong(it) + it->length;
}

QPointF Measure::getItemFinalPosFrame(int part, int voice, int item) const
{
    // A multi-measure rest has no note glyphs of its own; attachments hang
    // from its origin.
    if (multiRestCount > 1)
        return QPointF(originX, originY);
    const AlignItem *it = itemAt(part, voice, item);
    if (!it) {
        logAccessError(QStringLiteral("========getItemFinalPosFrame Illegal data access to non "
                                      "existant item! measure, part, voice, itemno, length = "),
                       {indexInScore(), part, voice, item, getItemCount(part, voice)});
        return QPointF(0, 0);
    }
    return QPointF(it->finalX, it->finalY);
}
