/*
 * A scene item drawing one note-font glyph: setElementId fetches the glyph's outline from the
 * per-font cache, and that outline gives the box, ink and mark sizes. paint draws a simple outline
 * itself, otherwise lets the shared SVG renderer draw the element, and frames a selected item with
 * a dashed rectangle.
 */
#include "model/glyphitem.h"

#include "model/glyphoutline.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

GlyphItem::GlyphItem(std::shared_ptr<QSvgRenderer> font, const QString &glyphId,
                     QGraphicsItem *parent)
    : QGraphicsItem(parent), m_font(std::move(font))
{
    setElementId(glyphId);
}

void GlyphItem::setElementId(const QString &glyphId)
{
    // Called before m_outline changes, since boundingRect reads it and the scene must learn the
    // old box first.
    prepareGeometryChange();
    m_glyphId = glyphId;
    m_outline = m_font ? GlyphOutlineCache::of(m_font.get())->outline(glyphId) : nullptr;
}

QRectF GlyphItem::boundingRect() const
{
    return m_outline ? QRectF(QPointF(0.0, 0.0), m_outline->size()) : QRectF();
}

QRectF GlyphItem::inkRect() const
{
    return m_outline ? m_outline->ink() : QRectF();
}

const QList<QSizeF> &GlyphItem::markSizes() const
{
    static const QList<QSizeF> none;
    return m_outline ? m_outline->marks() : none;
}

void GlyphItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_outline || !m_outline->exists())
        return;
    // A complex outline is drawn by the renderer.
    if (m_outline->simple())
        m_outline->paint(painter);
    else
        m_font->render(painter, m_glyphId, boundingRect());
    if (option->state & QStyle::State_Selected) {
        painter->setPen(QPen(option->palette.windowText(), 0, Qt::DashLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(boundingRect());
    }
}

GlyphItem *GlyphItems::create(const std::shared_ptr<QSvgRenderer> &renderer, const QString &glyphId)
{
    return new GlyphItem(renderer, glyphId);
}
