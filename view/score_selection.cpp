// Score: tracking the selection of the scene, and the one order it is read
// in. A regeneration replaces every item, so the commands note what is
// selected by model indices first.
#include "model/score.h"

#include "model/itemtags.h"
#include "model/measure.h"
#include "model/selecteddirection.h"
#include "model/selecteddirective.h"
#include "model/selectednotation.h"
#include "model/selectednote.h"
#include "view/scene.h"

#include <QDebug>
#include <QGraphicsItem>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

// Only a written tag counts: an untagged item would read as type 0, the
// measure item's.
bool isOfType(const QGraphicsItem *item, int type)
{
    const QVariant tag = item->data(TagType);
    return tag.isValid() && tag.toInt() == type;
}

// Empties `list` (deleting its records) and appends one record per
// selected item that `make` turns into one, in the order of `selected`.
template <typename Record, typename Make>
void rebuild(QList<Record *> &list, const QList<QGraphicsItem *> &selected, int type, Make make)
{
    qDeleteAll(list);
    list.clear();
    for (const QGraphicsItem *item : selected) {
        if (isOfType(item, type))
            list.append(make(item));
    }
}

// Where an item stands in the score: its measure, part, voice and note,
// then its kind and the mark's own index; the items of one mark by their
// place, top to bottom, then left to right. Items alike in all of these
// show one mark at one place, and every command reads them alike.
using ReadingKey = std::tuple<int, int, int, int, int, int, double, double>;

ReadingKey readingKey(const QGraphicsItem *item, const QList<Measure *> &displayedMeasures)
{
    const QVariant tag = item->data(TagType);
    const int type = tag.isValid() ? tag.toInt() : -1;
    const ItemTags t = itemIndices(item);
    int measure = t.measure;
    if (type == CreditItem) {
        // Credits carry no measure; they stand over the first one.
        measure = -1;
    } else if (type == 0) {
        // A measure frame counts displayed measures, the other items the
        // score's.
        if (const Measure *shown = displayedMeasures.value(t.measure))
            measure = shown->indexInScore();
    }
    const QRectF box = item->sceneBoundingRect();
    return {measure, t.part, t.voice, t.note, type, t.index, box.top(), box.left()};
}

} // namespace

QList<QGraphicsItem *> Score::selectedInOrder() const
{
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    using Keyed = std::pair<ReadingKey, QGraphicsItem *>;
    std::vector<Keyed> keyed;
    keyed.reserve(selected.size());
    for (QGraphicsItem *item : selected)
        keyed.emplace_back(readingKey(item, displayedMeasures), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed &a, const Keyed &b) { return a.first < b.first; });
    QList<QGraphicsItem *> ordered;
    ordered.reserve(selected.size());
    for (const Keyed &entry : keyed)
        ordered.append(entry.second);
    return ordered;
}

void Score::setSelectedMeasures()
{
    // A measure item carries type 0 and its displayed-measure index.
    const QList<QGraphicsItem *> selected = selectedInOrder();
    selectedMeasures.clear();
    for (const QGraphicsItem *item : selected) {
        if (isOfType(item, 0))
            selectedMeasures.append(itemTag(item, TagMeasure));
    }
}

void Score::setSelectedNotes()
{
    rebuild(selectedNotes, selectedInOrder(), NoteItem, [this](const QGraphicsItem *item) {
        int m = 0, p = 0, v = 0, n = 0;
        getItemTag(item, &m, &p, &v, &n);
        return new SelectedNote(m, p, v, n);
    });
}

void Score::setSelectedDirections()
{
    rebuild(selectedDirections, selectedInOrder(), DirectionItem,
            [this](const QGraphicsItem *item) {
                int m = 0, p = 0, v = 0, d = 0;
                getDirectionItemTag(item, &m, &p, &v, &d);
                return new SelectedDirection(m, p, v, d);
            });
}

void Score::setSelectedNotationItems()
{
    rebuild(selectedNotations, selectedInOrder(), NotationItem, [this](const QGraphicsItem *item) {
        int m = 0, p = 0, v = 0, n = 0, k = 0;
        getNotationItemTag(item, &m, &p, &v, &n, &k);
        return new SelectedNotation(m, p, v, n, k);
    });
}

void Score::setSelectedDirectiveItems()
{
    rebuild(selectedDirectives, selectedInOrder(), DirectiveItem,
            [this](const QGraphicsItem *item) {
                int m = 0, p = 0, v = 0, n = 0, k = 0;
                getDirectiveItemTag(item, &m, &p, &v, &n, &k);
                return new SelectedDirective(m, p, v, n, k);
            });
}

void Score::selectionChanged()
{
    if (scene->selectedItems().isEmpty())
        return;
    if (dSw) {
        const QList<QGraphicsItem *> selected = selectedInOrder();
        for (const QGraphicsItem *item : selected)
            qDebug().noquote() << "setSelectedMeasures measure no = " +
                                      QString::number(itemTag(item, TagMeasure));
    }
    scene->update();
}
