#include "layout/noteink.h"

#include "layout/drawnitems.h"
#include "model/glyphitem.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "view/scene.h"

#include <QGraphicsPolygonItem>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The side of the squares the ink is filed by, mm: about a note's size.
constexpr double gridCell = 8.0;
// The largest ink box filed, scene units.
constexpr double largest = 1.0e5;

bool isNoteInk(const QGraphicsItem *item)
{
    const int type = item->data(TagType).toInt();
    return (type == NoteItem || type == NotePartItem) && item->isVisible();
}

// The part of a beam of outline `beam` and scene box `beamBox` over the
// stretch of the line that `box` covers: a slanting beam is ink only where
// it runs; its box is not.
QRectF beamOver(const QPolygonF &beam, const QRectF &beamBox, const QRectF &box, bool horizontal)
{
    const QRectF wide = beamBox.united(box);
    const QRectF stretch = horizontal ? QRectF(box.left(), wide.top(), box.width(), wide.height())
                                      : QRectF(wide.left(), box.top(), wide.width(), box.height());
    return beam.intersected(QPolygonF(stretch)).boundingRect();
}

// `ink` when it meets `box`; empty when it does not.
QRectF meetingInk(const QRectF &ink, const QRectF &box)
{
    const QRectF shared = ink.intersected(box);
    return shared.width() > 0.0 && shared.height() > 0.0 ? ink : QRectF();
}

// The ink of `item` that meets `box`; empty when none does.
QRectF meeting(const QGraphicsItem *item, const QRectF &box, bool horizontal)
{
    QRectF ink;
    if (const auto *glyph = dynamic_cast<const GlyphItem *>(item)) {
        ink = item->sceneTransform().mapRect(glyph->inkRect());
    } else if (const auto *beam = dynamic_cast<const QGraphicsPolygonItem *>(item)) {
        ink =
            beamOver(beam->mapToScene(beam->polygon()), item->sceneBoundingRect(), box, horizontal);
    } else {
        ink = item->sceneBoundingRect();
    }
    return meetingInk(ink, box);
}

// The same of a shape.
QRectF meeting(const NoteInk::Shape &shape, const QRectF &box, bool horizontal)
{
    return meetingInk(
        shape.beam.isEmpty() ? shape.box : beamOver(shape.beam, shape.box, box, horizontal), box);
}

// How far `box` must move `away` to clear `ink`, the ink met (empty for
// none): 0 when it meets none.
double depthPastInk(const QRectF &ink, const QRectF &box, double away, bool horizontal)
{
    if (ink.isNull())
        return 0.0;
    if (horizontal)
        return away > 0 ? ink.bottom() - box.top() : box.bottom() - ink.top();
    return away > 0 ? ink.right() - box.left() : box.right() - ink.left();
}

// How far `box` must move `away` to clear the ink of `item`; 0 when it
// meets none.
double depthPast(const QGraphicsItem *item, const QRectF &box, double away, bool horizontal)
{
    return depthPastInk(meeting(item, box, horizontal), box, away, horizontal);
}

// A box that no text meets, filed nowhere: past any sheet (a glyph of a
// broken file), it would file into more squares than there is memory.
bool unfiled(const QRectF &box)
{
    return !std::isfinite(box.width() + box.height()) || box.width() > largest ||
           box.height() > largest;
}

} // namespace

namespace NoteInk {

double depth(const Score &score, int part, const QRectF &box, double away)
{
    const bool horizontal = score.page->horizontal;
    double deepest = 0.0;
    for (const QGraphicsItem *item : score.scene->items(box, Qt::IntersectsItemBoundingRect)) {
        // A placed text may stand beside a note's name, where its octave
        // marks are; the lyric line's room already counts those.
        const bool octaveMark = item->data(TagType).toInt() == OctaveInstItem && item->isVisible();
        if ((isNoteInk(item) || octaveMark) && itemTag(item, TagPart) == part)
            deepest = std::max(deepest, depthPast(item, box, away, horizontal));
    }
    return deepest;
}

Map::Map(const Score &score)
    : Map(score, [&score] {
          std::optional<DrawnItems> own;
          return DrawnItems::of(score, own).noteInk;
      }())
{
}

Map::Map(const Score &score, const QList<DrawnItems::NoteInk> &ink, const QList<Shape> &shapes)
    : m_horizontal(score.page->horizontal), m_shapes(shapes),
      m_grid(gridCell * score.page->scaleFactor)
{
    auto stageOf = [&score](int index) {
        const Measure *measure = score.measures.value(index);
        return measure ? measure->lineIndex : -1;
    };
    for (const DrawnItems::NoteInk &note : ink) {
        const QRectF box = note.item->sceneBoundingRect();
        if (unfiled(box))
            continue;
        m_ink.append({note.item, -1, note.part, stageOf(note.measure)});
        m_grid.add(box);
    }
    for (int i = 0; i < m_shapes.size(); ++i) {
        const Shape &shape = m_shapes.at(i);
        if (unfiled(shape.box))
            continue;
        m_ink.append({nullptr, i, shape.part, stageOf(shape.measure)});
        m_grid.add(shape.box);
    }
}

double Map::depth(int part, int stage, const QRectF &box, double away) const
{
    double deepest = 0.0;
    for (int index : m_grid.near(box)) {
        const Ink &ink = m_ink.at(index);
        if (ink.part != part || ink.stage != stage)
            continue;
        const double past = ink.item
                                ? depthPast(ink.item, box, away, m_horizontal)
                                : depthPastInk(meeting(m_shapes.at(ink.shape), box, m_horizontal),
                                               box, away, m_horizontal);
        deepest = std::max(deepest, past);
    }
    return deepest;
}

} // namespace NoteInk
