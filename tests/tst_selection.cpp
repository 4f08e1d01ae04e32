// Selection tracking: the order the selection is read in, the five lists
// rebuilt from the selection in that order, each from its own kind of item;
// selecting the same objects again after a regeneration, records that name
// nothing any more, the scene's selection signal, and the checked lookup of
// a direction by tags.
#include "support/testenvironment.h"

#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/itemtags.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/score.h"
#include "model/selecteddirection.h"
#include "model/selecteddirective.h"
#include "model/selectednotation.h"
#include "model/selectednote.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QPaintEvent>

#include <algorithm>

namespace tst_selection {

namespace {

// Indexes the five selection lists. The helpers below switch on these values, the tests loop from
// Measures to Directives, and itemTypeOf uses them as array positions, so the order of the
// enumerators matters.
enum Kind : int
{
    Measures,
    Notes,
    Directions,
    Notations,
    Directives
};

// The fixture generated with multi-measure rests on: displayed measures
// 0, 1 (standing for measures 1 to 3) and 2 (measure 4).
std::unique_ptr<Score> selectionScore()
{
    // Returns null when the fixture fails to load; each test checks this with QVERIFY before
    // touching the score.
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!TestSupport::loadScoreFile(
            *score, TestSupport::fixturePath(QStringLiteral("view/view-SelectionObjects.xml"))))
        return nullptr;
    // The style must be set before generation. Without multi-measure rests, displayedMeasures
    // would hold one entry per measure, and displayed index 2 would no longer stand for measure 4.
    score->style->multiMeasureRests = true;
    TestSupport::generateInStyle(*score, 0, true);
    return score;
}

Voice *firstVoice(const Score &score, int measure)
{
    // Indexes score.measures, the model measures rather than displayedMeasures, then part 0 and
    // the voice that made(0) returns.
    return score.measures.at(measure)->parts.at(0)->voices.made(0);
}

QGraphicsItem *noteGlyph(const Score &score, int measure, int note)
{
    // The glyph is looked up through the note's firstAlignItem among the measure's current items,
    // so calling this after a regeneration returns the new item.
    const Note *n = firstVoice(score, measure)->notes.at(note);
    return score.measures.at(measure)->getItemGraphicsItem(0, 0, n->firstAlignItem);
}

// The current items of the objects a row selects.
QList<QGraphicsItem *> itemsOf(const Score &score, const QString &objects)
{
    Voice *voice = firstVoice(score, 0);
    // Each string matches a row of reselectFindsTheNewItems_data, and any other string gives an
    // empty list. Called before and after regeneration with the same string, it yields first the
    // old items and then the new ones.
    if (objects == QLatin1String("measures 0 and 2"))
        return {score.displayedMeasures.at(0)->measureItem,
                score.displayedMeasures.at(2)->measureItem};
    if (objects == QLatin1String("notes 0 and 2"))
        return {noteGlyph(score, 0, 0), noteGlyph(score, 0, 2)};
    if (objects == QLatin1String("dolce"))
        return {voice->directions.at(0)->item};
    // The p is reached through directionAt with measure 1, the measure inside the multi-measure
    // rest, rather than through measure 0's voice.
    if (objects == QLatin1String("p on the rest"))
        return {score.directionAt(1, 0, 0, 0)->item};
    if (objects == QLatin1String("slur"))
        return {voice->notes.at(0)->notations.at(0)->item};
    if (objects == QLatin1String("noPrev"))
        return {voice->notes.at(2)->directives.at(0)->item};
    return {};
}

// Reads the tags the item carries, field for field in the order records() reads the matching
// selected record, so the two lists compare equal when a rebuild recorded this item. Measures
// carry only their measure tag.
QList<int> recordOf(const QGraphicsItem *item, int kind)
{
    const auto tag = [item](ItemTagKey key) { return itemTag(item, key); };
    switch (kind) {
    case Measures:
        return {tag(TagMeasure)};
    case Notes:
        return {tag(TagMeasure), tag(TagPart), tag(TagVoice), tag(TagNote)};
    case Directions:
        return {tag(TagMeasure), tag(TagPart), tag(TagVoice), tag(TagDirection)};
    case Notations:
        return {tag(TagMeasure), tag(TagPart), tag(TagVoice), tag(TagNote), tag(TagNotation)};
    // Directives, and any other value, take the directive layout.
    default:
        return {tag(TagMeasure), tag(TagPart), tag(TagVoice), tag(TagNote), tag(TagDirective)};
    }
}

// Gives the type tag that a kind's items carry; Measures maps to 0. kind must lie between Measures
// and Directives, the five table entries.
int itemTypeOf(int kind)
{
    static const int types[] = {0, NoteItem, DirectionItem, NotationItem, DirectiveItem};
    return types[kind];
}

// The records of `items`, in their order.
QList<QList<int>> recordsOf(const QList<QGraphicsItem *> &items, int kind)
{
    QList<QList<int>> records;
    for (const QGraphicsItem *item : items)
        records.append(recordOf(item, kind));
    return records;
}

// Flattens the score's list for one kind into the same integer layout recordOf gives, keeping the
// list's order. A rebuild's order can then be compared with items listed in an expected order.
QList<QList<int>> records(const Score &score, int kind)
{
    QList<QList<int>> out;
    switch (kind) {
    case Measures:
        for (int m : score.selectedMeasures)
            out.append(QList<int>{m});
        break;
    case Notes:
        for (const SelectedNote *r : score.selectedNotes)
            out.append(QList<int>{r->measureIndex, r->partIndex, r->voiceIndex, r->noteIndex});
        break;
    case Directions:
        for (const SelectedDirection *r : score.selectedDirections)
            out.append(QList<int>{r->measureIndex, r->partIndex, r->voiceIndex, r->directionIndex});
        break;
    case Notations:
        for (const SelectedNotation *r : score.selectedNotations)
            out.append(QList<int>{r->measureIndex, r->partIndex, r->voiceIndex, r->noteIndex,
                                  r->notationIndex});
        break;
    default:
        for (const SelectedDirective *r : score.selectedDirectives)
            out.append(QList<int>{r->measureIndex, r->partIndex, r->voiceIndex, r->noteIndex,
                                  r->directiveIndex});
    }
    return out;
}

// Dispatches to the score's rebuild for one kind; each rebuild reads the scene's selection into
// its own list.
void rebuild(Score &score, int kind)
{
    switch (kind) {
    case Measures:
        return score.setSelectedMeasures();
    case Notes:
        return score.setSelectedNotes();
    case Directions:
        return score.setSelectedDirections();
    case Notations:
        return score.setSelectedNotationItems();
    default:
        return score.setSelectedDirectiveItems();
    }
}

// Dispatches to the score's reselect for one kind, which selects the current items named by the
// records in its list.
void reselect(Score &score, int kind)
{
    switch (kind) {
    case Measures:
        return score.reselectMeasures();
    case Notes:
        return score.reselectNoteItems();
    case Directions:
        return score.reselectDirectionItems();
    case Notations:
        return score.reselectNotationItems();
    default:
        return score.reselectDirectiveItems();
    }
}

// Only adds to the selection; items selected before stay selected.
void select(const QList<QGraphicsItem *> &items)
{
    for (QGraphicsItem *item : items)
        item->setSelected(true);
}

// Returns a set, because the tests rely on no particular order in the scene's selectedItems.
QSet<QGraphicsItem *> selectedSet(const Score &score)
{
    const QList<QGraphicsItem *> items = score.scene->selectedItems();
    return QSet<QGraphicsItem *>(items.begin(), items.end());
}

QSet<QGraphicsItem *> asSet(const QList<QGraphicsItem *> &items)
{
    return QSet<QGraphicsItem *>(items.begin(), items.end());
}

// Counts captured lines that begin with "reselect". In these tests that is the number of records a
// reselect could not match to an item.
int reselectLines(const TestSupport::MessageCapture &capture)
{
    const QStringList lines = capture.lines();
    return int(std::count_if(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(QLatin1String("reselect"));
    }));
}

// Collects the rectangles of the paint events a widget receives.
class PaintRecorder : public QObject
{
public:
    // Holds every paint rectangle received since the last clear, in arrival order.
    QList<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.append(static_cast<QPaintEvent *>(event)->rect());
        // Returning false lets each event go on to the viewport, so recording does not stop
        // painting.
        return false;
    }
};

} // namespace

// QtTest runs the private slots in declaration order; a slot with a _data partner runs once per
// row.
class TestSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectionReadsInScoreOrder();
    void rebuildTakesItsOwnKindInScoreOrder();
    void reselectFindsTheNewItems_data();
    void reselectFindsTheNewItems();
    void recordsThatNameNothingArePassedOver();
    void emptyListsLeaveTheSelection();
    void selectionChangedTracesAndLeavesTheLists();
    void selectionChangeRepaintsTheWholeView();
    void directionAtChecksEveryIndex_data();
    void directionAtChecksEveryIndex();
};

// Whatever order the items were selected in and the scene keeps them in,
// the selection reads as the score does: credits, then measure by measure
// (a measure's frame before what stands in it), note by note, a note's own
// marks with it; the same at every reading.
void TestSelection::selectionReadsInScoreOrder()
{
    auto score = selectionScore();
    QVERIFY(score);
    Voice *voice = firstVoice(*score, 0);
    const QList<QGraphicsItem *> inScoreOrder = {
        score->credits.at(0)->item,
        score->displayedMeasures.at(0)->measureItem,
        voice->notes.at(0)->notations.at(0)->item,
        voice->directions.at(0)->item,
        noteGlyph(*score, 0, 0),
        voice->notes.at(2)->directives.at(0)->item,
        voice->notes.at(3)->lyrics.at(0)->item,
        score->displayedMeasures.at(1)->measureItem,
        score->directionAt(1, 0, 0, 0)->item,
        score->displayedMeasures.at(2)->measureItem,
        noteGlyph(*score, 4, 0),
        noteGlyph(*score, 4, 1),
    };
    // A null here would mean the fixture drew one of the objects nowhere, and the order check
    // would then mean nothing.
    QVERIFY(!inScoreOrder.contains(nullptr));
    // Equal sizes prove the twelve items are distinct, so each position in the expected order is
    // held by a different item.
    QCOMPARE(asSet(inScoreOrder).size(), inScoreOrder.size());
    // Selecting back to front ensures the score order cannot come from the order of the
    // setSelected calls.
    QList<QGraphicsItem *> reversed(inScoreOrder.rbegin(), inScoreOrder.rend());
    select(reversed);

    QCOMPARE(score->selectedInOrder(), inScoreOrder);
    // The scene's own set, read again, may list them otherwise.
    QCOMPARE(score->selectedInOrder(), inScoreOrder);
}

void TestSelection::rebuildTakesItsOwnKindInScoreOrder()
{
    auto score = selectionScore();
    QVERIFY(score);
    Voice *voice = firstVoice(*score, 0);
    // Selected out of order: note 3, the slur on note 0, note 1, then note 0.
    select({noteGlyph(*score, 0, 3), voice->notes.at(0)->notations.at(0)->item,
            noteGlyph(*score, 0, 1), noteGlyph(*score, 0, 0)});
    // Four selected items show that each call hit a distinct, selectable item.
    QCOMPARE(score->scene->selectedItems().size(), qsizetype(4));
    // Records the other rebuilds made earlier.
    auto *direction = new SelectedDirection(0, 0, 0, 0);
    auto *directive = new SelectedDirective(0, 0, 0, 2, 0);
    score->selectedDirections = {direction};
    score->selectedDirectives = {directive};

    score->setSelectedNotes();
    score->setSelectedNotationItems();

    // Notes come back in score order, 0, 1 and 3, although note 3 was selected first; the slur is
    // the only notation.
    QCOMPARE(records(*score, Notes), (QList<QList<int>>{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 3}}));
    QCOMPARE(records(*score, Notations), (QList<QList<int>>{{0, 0, 0, 0, 0}}));
    QCOMPARE(score->selectedDirections, QList<SelectedDirection *>{direction});
    QCOMPARE(score->selectedDirectives, QList<SelectedDirective *>{directive});
}

void TestSelection::reselectFindsTheNewItems_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("objects");

    QTest::newRow("measures") << int(Measures) << QStringLiteral("measures 0 and 2");
    QTest::newRow("notes") << int(Notes) << QStringLiteral("notes 0 and 2");
    QTest::newRow("direction") << int(Directions) << QStringLiteral("dolce");
    QTest::newRow("direction on a multi-measure rest")
        << int(Directions) << QStringLiteral("p on the rest");
    QTest::newRow("notation") << int(Notations) << QStringLiteral("slur");
    QTest::newRow("directive") << int(Directives) << QStringLiteral("noPrev");
}

void TestSelection::reselectFindsTheNewItems()
{
    QFETCH(int, kind);
    QFETCH(QString, objects);

    auto score = selectionScore();
    QVERIFY(score);
    // Items are taken from the freshly generated score; the same string is looked up again after
    // regeneration.
    const QList<QGraphicsItem *> before = itemsOf(*score, objects);
    QVERIFY(!before.contains(nullptr));
    for (const QGraphicsItem *item : before)
        QCOMPARE(item->data(TagType).toInt(), itemTypeOf(kind));
    select(before);
    rebuild(*score, kind);
    // The rebuilt records equal the tags of the selected items, in the same order itemsOf lists
    // them.
    QCOMPARE(records(*score, kind), recordsOf(before, kind));

    // Regeneration replaces the items and leaves the selection empty, so anything selected below
    // was found from the records alone.
    QVERIFY(score->generateScore());
    QVERIFY(score->scene->selectedItems().isEmpty());
    const QList<QGraphicsItem *> after = itemsOf(*score, objects);
    QVERIFY(!after.contains(nullptr));

    // Started after regeneration, the capture holds only what reselect writes.
    TestSupport::MessageCapture capture;
    reselect(*score, kind);
    QCOMPARE(selectedSet(*score), asSet(after));
    // No reselect line means every record found its item.
    QCOMPARE(reselectLines(capture), 0);
}

void TestSelection::recordsThatNameNothingArePassedOver()
{
    auto score = selectionScore();
    QVERIFY(score);
    // One record per list that finds its item, one that finds none.
    score->selectedMeasures = {2, 3};
    score->selectedNotes = {new SelectedNote(0, 0, 0, 0), new SelectedNote(0, 0, 0, 1)};
    // Setting firstAlignItem to -1 makes note 1's record the one that finds no glyph.
    firstVoice(*score, 0)->notes.at(1)->firstAlignItem = -1;
    // Only the direction at index 0, dolce, is expected to be found; index 5 is this list's record
    // that finds nothing.
    score->selectedDirections = {new SelectedDirection(0, 0, 0, 0),
                                 new SelectedDirection(0, 0, 0, 5)};
    score->selectedNotations = {new SelectedNotation(0, 0, 0, 0, 0),
                                new SelectedNotation(0, 0, 0, 0, 3)};
    score->selectedDirectives = {new SelectedDirective(0, 0, 0, 2, 0),
                                 new SelectedDirective(0, 0, 0, 0, 0)};

    TestSupport::MessageCapture capture;
    // Each kind is reselected in turn, and all five lists were filled above.
    for (int kind = Measures; kind <= Directives; ++kind)
        reselect(*score, kind);

    // Five lines, one per record that names nothing; a failed record does not stop the remaining
    // ones.
    QCOMPARE(reselectLines(capture), 5);
    Voice *voice = firstVoice(*score, 0);
    const QList<QGraphicsItem *> found = {score->displayedMeasures.at(2)->measureItem,
                                          noteGlyph(*score, 0, 0), voice->directions.at(0)->item,
                                          voice->notes.at(0)->notations.at(0)->item,
                                          voice->notes.at(2)->directives.at(0)->item};
    // Only the five records that matched leave their items selected.
    QCOMPARE(selectedSet(*score), asSet(found));
}

void TestSelection::emptyListsLeaveTheSelection()
{
    auto score = selectionScore();
    QVERIFY(score);
    QGraphicsItem *kept = noteGlyph(*score, 0, 3);
    kept->setSelected(true);
    // Nothing is put into the lists here, and reselecting every kind must leave the existing
    // selection as it is rather than clearing it.
    for (int kind = Measures; kind <= Directives; ++kind)
        reselect(*score, kind);
    QCOMPARE(score->scene->selectedItems(), QList<QGraphicsItem *>{kept});
}

void TestSelection::selectionChangedTracesAndLeavesTheLists()
{
    auto score = selectionScore();
    QVERIFY(score);
    // The checks below expect trace lines from the selection signal when this flag is set.
    score->dSw = true;
    // The lists are set by hand, and the checks below require them unchanged: the signal handler
    // traces without rebuilding.
    score->selectedMeasures = {1};
    auto *note = new SelectedNote(0, 0, 0, 3);
    score->selectedNotes = {note};

    // Selected before the capture starts, so only the second change's lines are counted; that
    // change still traces this glyph as part of the whole selection.
    noteGlyph(*score, 0, 0)->setSelected(true);
    TestSupport::MessageCapture capture;
    score->displayedMeasures.at(2)->measureItem->setSelected(true);

    // One line per selected item, whatever its kind, in the score's order.
    QCOMPARE(capture.lines(), QStringList({QStringLiteral("setSelectedMeasures measure no = 0"),
                                           QStringLiteral("setSelectedMeasures measure no = 2")}));
    QCOMPARE(score->selectedMeasures, QList<int>{1});
    QCOMPARE(score->selectedNotes, QList<SelectedNote *>{note});

    // Empties the lines recorded so far; the cleared selection then writes none.
    capture.clear();
    score->scene->clearSelection();
    QVERIFY(capture.lines().isEmpty());
    QCOMPARE(score->selectedMeasures, QList<int>{1});
}

void TestSelection::selectionChangeRepaintsTheWholeView()
{
    auto score = selectionScore();
    QVERIFY(score);
    // Only a shown, exposed window makes the viewport receive paint events.
    score->resize(700, 500);
    score->show();
    QVERIFY(QTest::qWaitForWindowExposed(score.get()));
    score->zoomReset();
    PaintRecorder recorder;
    // Installed on the viewport, where the scene is painted.
    score->viewport()->installEventFilter(&recorder);
    // The 50 ms wait lets pending paints from showing the window arrive, so after the clear only
    // paints caused by the selection count.
    QTest::qWait(50);
    recorder.rects.clear();

    // A glyph alone would repaint its own few pixels.
    noteGlyph(*score, 0, 0)->setSelected(true);
    // QTRY_VERIFY retries until some paint rectangle equals the whole viewport rectangle, or fails
    // when its timeout passes.
    QTRY_VERIFY(recorder.rects.contains(score->viewport()->rect()));
}

void TestSelection::directionAtChecksEveryIndex_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text"); // "" for none

    QTest::newRow("own direction") << 0 << 0 << 0 << 0 << QStringLiteral("dolce");
    // Measure 1 lies inside the multi-measure rest, yet directionAt still returns its p.
    QTest::newRow("shown by the multi-measure rest") << 1 << 0 << 0 << 0 << QStringLiteral("p");
    // Index 0 is dolce, so index 1 is past measure 0's one direction.
    QTest::newRow("index past the list") << 0 << 0 << 0 << 1 << QString();
    QTest::newRow("negative index") << 0 << 0 << 0 << -1 << QString();
    QTest::newRow("voice 32") << 0 << 0 << 32 << 0 << QString();
    QTest::newRow("negative voice") << 0 << 0 << -1 << 0 << QString();
    QTest::newRow("part past the parts") << 0 << 1 << 0 << 0 << QString();
    // The five model measures are 0 to 4, so 5 is past the end.
    QTest::newRow("measure past the measures") << 5 << 0 << 0 << 0 << QString();
    QTest::newRow("negative measure") << -1 << 0 << 0 << 0 << QString();
}

void TestSelection::directionAtChecksEveryIndex()
{
    QFETCH(int, measure);
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(int, index);
    QFETCH(QString, text);

    auto score = selectionScore();
    QVERIFY(score);
    const Direction *direction = score->directionAt(measure, part, voice, index);
    // An empty text marks a row that expects no direction.
    if (text.isEmpty()) {
        QCOMPARE(direction, nullptr);
    } else {
        QVERIFY(direction);
        QCOMPARE(direction->text, text);
    }
}

VELMORA_TEST_MAIN(TestSelection)

} // namespace tst_selection
#include "tst_selection.moc"
