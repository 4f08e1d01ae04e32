/*
 * Gives a movable group a handle whose box is its whole-unit width and height, painted as a filled
 * rectangle only while selected. A press records the position, and a release at another position
 * asks the owning score to regenerate; setSize lets a group that was shortened resize its handle.
 */
#include "drawing/movableitem.h"

#include "model/score.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

MovableItem::MovableItem(Score *owner, int width, int height)
    : QGraphicsItem(nullptr), owner(owner), width(width), height(height)
{
}

void MovableItem::setSize(int newWidth, int newHeight)
{
    // Announced before the size changes, so the scene drops the old box from its index and
    // repaints both areas.
    prepareGeometryChange();
    width = newWidth;
    height = newHeight;
}

QRectF MovableItem::boundingRect() const
{
    return QRectF(0.0, 0.0, width, height);
}

void MovableItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!(option->state & QStyle::State_Selected))
        return;
    const QBrush oldBrush = painter->brush();
    const QPen oldPen = painter->pen();
    painter->setBrush(QBrush(QColor(50, 250, 200, 200)));
    painter->setPen(QPen(QColor(50, 0, 0, 0), 0.5));
    // One unit less keeps the outline inside boundingRect: a width of 20 draws from 0 to 19.
    const QRect rect(0, 0, width - 1, height - 1);
    painter->drawRects(&rect, 1);
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
}

void MovableItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mousePressEvent(event);
    // Taken after the base handler, so it holds the position the release is compared against.
    pressPosition = pos();
}

void MovableItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseMoveEvent(event);
}

void MovableItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsItem::mouseReleaseEvent(event);
    // QPointF's comparison is fuzzy, so a click that did not move the
    // handle regenerates nothing.
    if (pos() != pressPosition && owner)
        owner->requestRegeneration();
}
