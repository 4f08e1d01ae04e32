#include "layout/drawnitems.h"

#include "drawing/linetags.h"
#include "model/direction.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/score.h"
#include "model/voice.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsScene>

namespace {

bool isTickInk(int type)
{
    switch (type) {
    case NoteItem:
    case NotePartItem:
    case LyricItem:
    case DirectionItem:
    case OctaveInstItem:
    case NotationItem:
    case DirectiveItem:
    case FingeringItem:
    case HarmonicItem:
    case UpBowItem:
    case StoppedItem:
        return true;
    default:
        return false;
    }
}

} // namespace

DrawnItems::DrawnItems(const QGraphicsScene &scene)
{
    // No check reads the items in their stacking order, and the toolkit
    // hands them over unsorted (in the order they were added) when asked
    // for none, sparing a sort of the whole picture.
    const QList<QGraphicsItem *> items = scene.items(Qt::SortOrder(-1));
    for (QGraphicsItem *item : items) {
        const int type = item->data(TagType).toInt();
        // A line along the notes stands for no model object: only an
        // untagged item is asked which line it is, which spares most items
        // a second look-up of their data.
        const int line = type == 0 ? item->data(LineTags::TagLine).toInt() : 0;
        // The lines and dots of a repeat sign stand for no model object
        // and are no line along the notes: only an item of neither tag is
        // asked.
        if (type == 0 && line == 0 && item->data(LineTags::TagRepeatSign).toBool())
            repeatSigns.append(item);
        if (line == LineTags::Hairpin) {
            if (auto *group = qgraphicsitem_cast<QGraphicsItemGroup *>(item))
                hairpins.append(group);
        } else if (line == LineTags::TimeTick) {
            if (auto *tick = qgraphicsitem_cast<QGraphicsLineItem *>(item))
                timeTicks.append(tick);
        }
        if (!item->isVisible())
            continue;
        if (type == NoteItem || type == NotePartItem) {
            const ItemTags tags = itemIndices(item);
            noteInk.append({item, tags.part, tags.measure});
        }
        // A tuplet's number, which no model object owns, carries a tag of its own.
        if (line == 0 &&
            (isTickInk(type) || (type == 0 && item->data(LineTags::TagTupletNumber).toBool())))
            tickInk.append(item);
    }
}

const DrawnItems &DrawnItems::of(const Score &score, std::optional<DrawnItems> &own)
{
    if (score.drawnItems)
        return *score.drawnItems;
    return own.emplace(*score.scene);
}

QList<const Direction *> DrawnItems::shownDirections(const Score &score)
{
    QList<const Direction *> shown;
    for (const Measure *measure : score.displayedMeasures) {
        for (const MePart *cell : measure->parts) {
            for (const Voice *voice : cell->voices) {
                for (const Direction *direction : voice->shownDirections()) {
                    const QGraphicsItem *item = direction->item;
                    if (item && item->scene() && item->isVisible())
                        shown.append(direction);
                }
            }
        }
    }
    return shown;
}
