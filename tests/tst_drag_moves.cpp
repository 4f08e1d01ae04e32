// Dragging: the watcher turns a drag of selected movable items into one
// undo macro "move selected items" with one move command per item, with
// offsets by item type and writing direction; a click pushes nothing; the
// move commands restore what they changed; a released drag handle
// regenerates only after its own mouse handler has returned.
#include "support/testenvironment.h"

#include "drawing/movableitem.h"
#include "drawing/watcheritem.h"
#include "layout/alignitem.h"
#include "model/credit.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/fingering.h"
#include "model/harmonic.h"
#include "model/itemtags.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/stopped.h"
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "support/modelbuilder.h"
#include "view/movecommands.h"
#include "view/scene.h"

#include <QGraphicsRectItem>
#include <QGraphicsView>
#include <QUndoStack>

#include <algorithm>

namespace tst_drag_moves {

namespace {

// Notes in the fixture are 5 mm, and stored offsets of note-bound items are in units of this size,
// so a move of 2 mm is 0.4 here.
constexpr double noteSize = 5.0;
const QPointF notePoint(20.0, 30.0); // final position of the note's glyph, mm

// One part, one measure, one note at `notePoint` with one element of every
// movable kind, and a credit.
struct DragFixture
{
    // Each kind gets one element on the note, and the tags written by addItem use index 0
    // throughout. The measure box and the glyph below fix the reference points the tests compute.
    DragFixture(bool horizontal, int notationStyle) : score(QStringLiteral("5.3.1"), 1, false)
    {
        score.page->horizontal = horizontal;
        score.page->resetPages();
        TestSupport::ModelBuilder builder(&score);
        Part *part = builder.addPart(QStringLiteral("P"), notationStyle);
        part->noteFontSize = noteSize;
        measure = builder.addMeasure();
        measure->originX = 10.0;
        measure->originY = 25.0;
        measure->width = 60.0;
        measure->height = 40.0;
        // Only the first note addNotes returns is kept.
        note = builder.addNotes(0, 1, QStringLiteral("C4/4")).first();
        direction = builder.addDirection(0, 1, 0, 1, QStringLiteral("cresc."));
        Voice *voice = measure->parts.at(0)->voices.use(0);
        // The glyph's final coordinates are where the note is drawn, so reference points tied to
        // the note start at notePoint. firstAlignItem 0 ties the note to it.
        auto *glyph = new AlignItem;
        glyph->finalX = notePoint.x();
        glyph->finalY = notePoint.y();
        voice->alignItems.append(glyph);
        note->firstAlignItem = 0;

        // The kind set here is only a default, and offsetsByType overrides it in each row.
        notation = new Notation(note);
        notation->kind = 3;
        note->notations.append(notation);
        directive = new Directive(note);
        note->directives.append(directive);
        lyric = new Lyrics(QStringLiteral("ha"), note);
        note->lyrics.append(lyric);
        fingering = new Fingering(note);
        note->fingerings.append(fingering);
        // Harmonic, up-bow and stopped are single members of the note rather than lists, so
        // storedOffset reads them through the note.
        note->harmonic = new Harmonic(note);
        note->upBow = new UpBow(note);
        note->stopped = new Stopped(note);
        // The credit belongs to the score, not the note, so its tag carries just one index.
        credit = new Credit(QStringLiteral("Title"));
        score.credits.append(credit);

        // The watcher is the scene event filter of every item addItem makes, so it must be in the
        // scene before any of them.
        watcher = new WatcherItem(&score);
        score.watcher = watcher;
        score.scene->addItem(watcher);
    }

    // A movable, selectable 20 x 20 item tagged as `type`, watched.
    QGraphicsRectItem *addItem(int type)
    {
        auto *item = new QGraphicsRectItem(0, 0, 20, 20);
        // ItemIsMovable lets the view drag the item, and ItemIsSelectable lets the tests select it
        // before a drag or a direct pushMoveCommands call.
        item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        // Any type not listed leaves the item untagged.
        switch (type) {
        case NotationItem:
            score.setNotationItemTag(item, 0, 0, 0, 0, 0);
            break;
        case DirectiveItem:
            score.setDirectiveItemTag(item, 0, 0, 0, 0, 0);
            break;
        case DirectionItem:
            score.setDirectionItemTag(item, 0, 0, 0, 0);
            break;
        case CreditItem:
            score.setCreditItemTag(item, 0);
            break;
        case OctaveInstItem:
            score.setOctaveInstItemTag(item, 0, 0, 0, 0);
            break;
        case LyricItem:
            score.setLyricItemTag(item, 0, 0, 0, 0, 0);
            break;
        case EndingItem:
            score.setEndingItemTag(item, 0);
            break;
        case FingeringItem:
            score.setFingeringItemTag(item, 0, 0, 0, 0, 0);
            break;
        case HarmonicItem:
            score.setHarmonicItemTag(item, 0, 0, 0, 0);
            break;
        case UpBowItem:
            score.setUpBowItemTag(item, 0, 0, 0, 0);
            break;
        case StoppedItem:
            score.setStoppedItemTag(item, 0, 0, 0, 0);
            break;
        default:
            break;
        }
        // The item is added to the scene before the filter is installed, because Qt ignores
        // installSceneEventFilter unless both items share a scene.
        score.scene->addItem(item);
        item->installSceneEventFilter(watcher);
        return item;
    }

    // The offset stored on the model object of `type`, and its moved flag.
    QPointF storedOffset(int type, bool *moved) const
    {
        // moved must be non-null, since each branch sets it before returning.
        auto read = [moved](const UserOffset *o) {
            *moved = o->moved;
            return QPointF(o->x, o->y);
        };
        switch (type) {
        case NotationItem:
            return read(notation);
        case DirectiveItem:
            return read(directive);
        case DirectionItem:
            return read(direction);
        case CreditItem:
            return read(credit);
        case LyricItem:
            return read(lyric);
        case FingeringItem:
            return read(fingering);
        case HarmonicItem:
            return read(note->harmonic);
        case UpBowItem:
            return read(note->upBow);
        case StoppedItem:
            return read(note->stopped);
        case OctaveInstItem:
            *moved = note->octaveInstMoved;
            return QPointF(note->octaveInstOffsetX, note->octaveInstOffsetY);
        case EndingItem:
            *moved = true;
            return QPointF(measure->endingOffsetX, measure->endingOffsetY);
        default:
            *moved = false;
            return QPointF();
        }
    }

    Score score;
    Measure *measure = nullptr;
    Note *note = nullptr;
    Notation *notation = nullptr;
    Directive *directive = nullptr;
    Direction *direction = nullptr;
    Lyrics *lyric = nullptr;
    Fingering *fingering = nullptr;
    Credit *credit = nullptr;
    WatcherItem *watcher = nullptr;
};

// Drags by `by` view pixels from the item's centre: press, move halfway, move to the end, then
// release there, all with the left button. With (20, 10) the halfway point is (10, 5).
void drag(QGraphicsView &view, QGraphicsItem *item, QPoint by)
{
    const QPoint start = view.mapFromScene(item->sceneBoundingRect().center());
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(view.viewport(), start + by / 2);
    QTest::mouseMove(view.viewport(), start + by);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, start + by);
}

} // namespace

class TestDragMoves : public QObject
{
    Q_OBJECT

private slots:
    void dragPushesOneMacro();
    void offsetsByType_data();
    void offsetsByType();
    void nothingMovableSelected();
    void moveCommandsRestore();
    void handleRegeneratesAfterItsHandler();
};

void TestDragMoves::dragPushesOneMacro()
{
    DragFixture f(true, 0);
    // This is scene units per mm. Positions below are given in mm and scaled by it.
    const double s = f.score.page->scaleFactor;
    QGraphicsRectItem *a = f.addItem(NotationItem);
    QGraphicsRectItem *b = f.addItem(DirectiveItem);
    QGraphicsRectItem *c = f.addItem(DirectionItem);
    f.direction->kind = 3; // a wedge: its move asks for a refresh
    // a sits on the note, while b and c sit 40 and 80 scene units right of their references. Their
    // stored x offsets therefore start at 40 / s / noteSize and 80 / s / noteSize before the drag
    // adds dx.
    a->setPos(notePoint * s);
    b->setPos(notePoint * s + QPointF(40, 0));
    // The direction has its own reference point, not the note's, so c is placed from it.
    const QPointF directionRef = f.score.getDirectionPosition(0, 0, 0, 0);
    c->setPos(directionRef * s + QPointF(80, 0));
    for (QGraphicsItem *item : {a, b, c})
        item->setSelected(true);

    QGraphicsView view(f.score.scene);
    view.resize(600, 400);
    // Centring on b keeps all three items inside the viewport so that mapFromScene hits them.
    view.centerOn(b);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // A click without movement pushes nothing and keeps the guide line.
    const QPoint onA = view.mapFromScene(a->sceneBoundingRect().center());
    // A press and a release at one point, with no move in between.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onA);
    QCOMPARE(f.score.undoStack->count(), 0);
    QVERIFY(f.score.scene->guideLineOn);
    // The click may change the selection, so all three are selected again before the drag.
    a->setSelected(true);
    b->setSelected(true);
    c->setSelected(true);

    // Only a is under the mouse. The other selected items move with it, and each gets its own
    // command.
    drag(view, a, QPoint(20, 10));
    // The view has the identity transform, so the 20 x 10 pixel drag is 20 x 10 scene units.
    QCOMPARE(a->pos(), notePoint * s + QPointF(20, 10));
    QCOMPARE(f.score.undoStack->count(), 1);
    const QUndoCommand *macro = f.score.undoStack->command(0);
    QCOMPARE(macro->text(), QStringLiteral("move selected items"));
    QCOMPARE(macro->childCount(), 3);
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << macro->child(i)->text();
    // Sorting keeps the check independent of the order in which the macro holds its children.
    texts.sort();
    QCOMPARE(texts, (QStringList{"DirectionMove Refresh", "DirectiveMove", "NotationMove"}));
    // After a real drag the guide line is off, unlike after the click.
    QVERIFY(!f.score.scene->guideLineOn);

    // 20 scene units are 20 / s mm, and dividing that by the 5 mm note size gives the offset in
    // note sizes.
    const double dx = 20.0 / s / noteSize;
    const double dy = 10.0 / s / noteSize;
    QVERIFY(f.notation->moved);
    QCOMPARE(QPointF(f.notation->x, f.notation->y), QPointF(dx, dy));
    // b and c keep their starting distance from their references, so that distance in note sizes
    // comes before the drag's share.
    QCOMPARE(QPointF(f.directive->x, f.directive->y), QPointF(40.0 / s / noteSize + dx, dy));
    QCOMPARE(QPointF(f.direction->x, f.direction->y), QPointF(80.0 / s / noteSize + dx, dy));

    // One undo step reverts all three.
    f.score.undoStack->undo();
    for (const UserOffset *o :
         {static_cast<UserOffset *>(f.notation), static_cast<UserOffset *>(f.directive),
          static_cast<UserOffset *>(f.direction)}) {
        QVERIFY(!o->moved);
        QCOMPARE(QPointF(o->x, o->y), QPointF(0, 0));
    }
    // Redo replays the same three commands.
    f.score.undoStack->redo();
    QVERIFY(f.notation->moved && f.directive->moved && f.direction->moved);
}

void TestDragMoves::offsetsByType_data()
{
    // Each row places one item at its reference point plus moveBy. It then checks the offset and
    // command text that pushMoveCommands stores.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("kind");       // of the notation or direction
    QTest::addColumn<QPointF>("moveBy"); // mm
    QTest::addColumn<QPointF>("expected");
    QTest::addColumn<QString>("text"); // empty: no command
    // moveBy (2, 1) mm is (0.4, 0.2) note sizes. Style corrections:
    // notation-offset 0.1, tremolo 0.05 / 0.07, fingering 0.01 / 0.02.
    const QPointF by(2.0, 1.0);
    // 2 mm / 5 mm = 0.4 across and 1 mm / 5 mm = 0.2 down. The notation offset 0.1 is taken from
    // y, giving (0.4, 0.1).
    QTest::newRow("notation h") << true << 4 << 0 << 3 << by << QPointF(0.4, 0.1) << "NotationMove";
    // In vertical writing the components swap: x is 0.2 from the 1 mm, and y is 0.4 from the 2 mm
    // less 0.1 for the notation offset.
    QTest::newRow("notation v keeps sign")
        << false << 4 << 0 << 3 << by << QPointF(0.2, 0.3) << "NotationMove";
    // Staff notation draws its glyph marks off the note like every
    // notation, but its slurs from the moved end point itself.
    QTest::newRow("notation of staff notation corrected")
        << false << 4 << 12 << 3 << by << QPointF(0.2, 0.3) << "NotationMove";
    // No correction applies here, so the offset is the plain (0.4, 0.2), with a refresh in the
    // command text.
    QTest::newRow("slur of staff notation uncorrected")
        << true << 4 << 12 << 6 << by << QPointF(0.4, 0.2) << "NotationMove Refresh";
    // 0.2 less the tremolo's second correction, 0.07, gives 0.13, while x stays 0.4.
    QTest::newRow("tremolo") << true << 4 << 0 << 10 << by << QPointF(0.4, 0.13) << "NotationMove";
    // Subtracting the slur offset -0.3 from 0.2 gives 0.5.
    QTest::newRow("slur refreshes")
        << true << 4 << 0 << 6 << by << QPointF(0.4, 0.5) << "NotationMove Refresh";
    QTest::newRow("wavy line refreshes")
        << true << 4 << 0 << 11 << by << QPointF(0.4, 0.1) << "NotationMove Refresh";
    // The directive, direction, harmonic and up-bow rows expect the swapped y negated in vertical
    // writing: -0.4.
    QTest::newRow("directive v negates")
        << false << 5 << 0 << 0 << by << QPointF(0.2, -0.4) << "DirectiveMove";
    QTest::newRow("direction v") << false << 6 << 0 << 1 << by << QPointF(0.2, -0.4)
                                 << "DirectionMove";
    // Credits are stored in mm, not note sizes, so (1, -2) is the 1 mm and the negated 2 mm.
    QTest::newRow("credit in mm") << false << 7 << 0 << 0 << by << QPointF(1.0, -2.0)
                                  << "CreditMove";
    // Unlike the directive rows, the octave mark keeps y positive: 0.4.
    QTest::newRow("octave mark v keeps sign")
        << false << 8 << 0 << 0 << by << QPointF(0.2, 0.4) << "OctaveInstMove";
    QTest::newRow("lyric h") << true << 10 << 0 << 0 << by << QPointF(0.4, 0.2) << "LyricMove";
    // An item that was not moved must push no command.
    QTest::newRow("lyric v unmoved")
        << false << 10 << 0 << 0 << QPointF(0, 0) << QPointF() << QString();
    // This row is vertical, yet it expects the unswapped (0.4, 0.2).
    QTest::newRow("ending v") << false << 11 << 0 << 0 << by << QPointF(0.4, 0.2) << "EndingMove";
    // 0.2 - 0.01 and 0.4 - 0.02 come from the two fingering corrections.
    QTest::newRow("fingering v") << false << 12 << 0 << 0 << by << QPointF(0.19, 0.38)
                                 << "FingeringMove";
    QTest::newRow("harmonic v") << false << 13 << 0 << 0 << by << QPointF(0.2, -0.4)
                                << "HarmonicMove";
    QTest::newRow("up-bow v") << false << 14 << 0 << 0 << by << QPointF(0.2, -0.4) << "UpBowMove";
    QTest::newRow("stopped h") << true << 15 << 0 << 0 << by << QPointF(0.4, 0.2) << "StoppedMove";
    // For the note glyph nothing is expected: no command and nothing stored.
    QTest::newRow("note glyph") << true << 9 << 0 << 0 << by << QPointF() << QString();
}

void TestDragMoves::offsetsByType()
{
    QFETCH(bool, horizontal);
    QFETCH(int, type);
    QFETCH(int, style);
    QFETCH(int, kind);
    QFETCH(QPointF, moveBy);
    QFETCH(QPointF, expected);
    QFETCH(QString, text);

    DragFixture f(horizontal, style);
    // Each correction gets a distinct value, so a row's expected value shows which one, if any,
    // was applied.
    f.score.style->notationOffset = 0.1;
    f.score.style->tremoloOffsetL = 0.05;
    f.score.style->tremoloOffsetW = 0.07;
    f.score.style->slurOffset = -0.3;
    f.score.style->fingeringOffsetL = 0.01;
    f.score.style->fingeringOffsetW = 0.02;
    // Both kinds take the row's value, but only the one matching the item's type matters.
    f.notation->kind = kind;
    f.direction->kind = kind;
    const double s = f.score.page->scaleFactor;

    QGraphicsRectItem *item = f.addItem(type);
    // Most items start from the note's glyph, while the direction starts from its own reference.
    QPointF reference = notePoint;
    if (type == DirectionItem)
        reference = f.score.getDirectionPosition(0, 0, 0, 0);
    // referencePoint fills reference for the item and returns whether it found one. The
    // short-circuit skips it for the note glyph, which keeps notePoint.
    QVERIFY(type == NoteItem || f.watcher->referencePoint(item, &reference));
    // The item goes at reference + moveBy, scaled to scene units, so the watcher should read a
    // move of moveBy mm.
    QPointF position = (reference + moveBy) * s;
    if (type == EndingItem && !horizontal)
        position.rx() -= 15.0; // its x is read 15 units further
    item->setPos(position);
    item->setSelected(true);

    // This is called directly, without a mouse drag, to test only the conversion.
    f.watcher->pushMoveCommands();
    if (text.isEmpty()) {
        QCOMPARE(f.score.undoStack->count(), 0);
        return;
    }
    QCOMPARE(f.score.undoStack->count(), 1);
    // The macro's first child is the one command for the one selected item.
    QCOMPARE(f.score.undoStack->command(0)->child(0)->text(), text);
    bool moved = false;
    const QPointF stored = f.storedOffset(type, &moved);
    QVERIFY(moved);
    // A tolerance is used because the expected values come from floating-point divisions and
    // subtractions. The message prints what was stored.
    QVERIFY2(qAbs(stored.x() - expected.x()) < 1e-9 && qAbs(stored.y() - expected.y()) < 1e-9,
             qPrintable(QStringLiteral("stored (%1, %2)").arg(stored.x()).arg(stored.y())));
}

void TestDragMoves::nothingMovableSelected()
{
    DragFixture f(true, 0);
    // This item is selectable but not movable, untagged and unfiltered.
    auto *plain = new QGraphicsRectItem(0, 0, 10, 10);
    plain->setFlag(QGraphicsItem::ItemIsSelectable);
    f.score.scene->addItem(plain);
    plain->setSelected(true);
    // A notation tag that leads to no notation.
    QGraphicsRectItem *stale = f.addItem(NotationItem);
    // Re-tags the same item with its last index 7 instead of the 0 that addItem wrote.
    f.score.setNotationItemTag(stale, 0, 0, 0, 0, 7);
    stale->setSelected(true);
    f.watcher->pushMoveCommands();
    // Neither selected item yields a command, so not even an empty macro is pushed.
    QCOMPARE(f.score.undoStack->count(), 0);
}

void TestDragMoves::moveCommandsRestore()
{
    DragFixture f(true, 0);
    // This is the starting offset the commands must return to. The check after both undos shows it
    // counts as moved.
    f.notation->setOffset(0.5, 0.6);
    f.score.undoStack->push(new NotationMove(&f.score, f.notation, QPointF(1, 2)));
    QCOMPARE(QPointF(f.notation->x, f.notation->y), QPointF(1, 2));
    // A second move on top of the first. Each undo restores the value its command found.
    f.score.undoStack->push(new NotationMove(&f.score, f.notation, QPointF(3, 4)));
    f.score.undoStack->undo();
    QCOMPARE(QPointF(f.notation->x, f.notation->y), QPointF(1, 2));
    f.score.undoStack->undo();
    QVERIFY(f.notation->moved);
    QCOMPARE(QPointF(f.notation->x, f.notation->y), QPointF(0.5, 0.6));

    // Only x is set before the ending move, so the restored pair is (1.5, 0).
    f.measure->endingOffsetX = 1.5;
    f.score.undoStack->push(new EndingMove(&f.score, f.measure, QPointF(-1, 2)));
    QCOMPARE(QPointF(f.measure->endingOffsetX, f.measure->endingOffsetY), QPointF(-1, 2));
    f.score.undoStack->undo();
    QCOMPARE(QPointF(f.measure->endingOffsetX, f.measure->endingOffsetY), QPointF(1.5, 0));

    // OctaveInstMove sets the moved flag, and undo clears the flag along with the offset.
    f.score.undoStack->push(new OctaveInstMove(&f.score, f.note, QPointF(0.3, 0.4)));
    QVERIFY(f.note->octaveInstMoved);
    f.score.undoStack->undo();
    QVERIFY(!f.note->octaveInstMoved);
    QCOMPARE(QPointF(f.note->octaveInstOffsetX, f.note->octaveInstOffsetY), QPointF(0, 0));
}

void TestDragMoves::handleRegeneratesAfterItsHandler()
{
    DragFixture f(true, 0);
    // Counted in the slot, so the test sees whether a regeneration ran and when.
    int regenerations = 0;
    bool handlerStillRunning = false;
    // Uses the score as context, so the connection lives as long as the score.
    QObject::connect(&f.score, &Score::sigRegenerate, &f.score, [&] {
        // During the item's release handler the scene still has it as
        // mouse grabber.
        handlerStillRunning = f.score.scene->mouseGrabberItem() != nullptr;
        ++regenerations;
        f.score.beginGraphicItems(); // deletes the handle
    });

    // The handle gets the same flags and watcher filter as the items from addItem.
    auto *handle = new MovableItem(&f.score, 30, 30);
    handle->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    f.score.scene->addItem(handle);
    handle->installSceneEventFilter(f.watcher);
    QGraphicsView view(f.score.scene);
    view.resize(400, 300);
    view.centerOn(handle);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const QPoint onHandle = view.mapFromScene(handle->sceneBoundingRect().center());
    // A click on the handle without movement must not regenerate.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, onHandle);
    // Events are processed before counting, so a regeneration posted for later would show up too.
    QCoreApplication::processEvents();
    QCOMPARE(regenerations, 0);

    // The drag's release must trigger exactly one regeneration.
    drag(view, handle, QPoint(15, 5));
    QCoreApplication::processEvents();
    QCOMPARE(regenerations, 1);
    // The flag is false only if the slot ran after the handle's release handler had let go of the
    // mouse grab.
    QVERIFY(!handlerStillRunning);
    // The regeneration replaced every item, the handle and the watcher.
    const QList<QGraphicsItem *> items = f.score.scene->items();
    // No MovableItem is left in the scene, so the handle was deleted, and the score's watcher is
    // in the scene again.
    QVERIFY(std::none_of(items.cbegin(), items.cend(), [](QGraphicsItem *item) {
        return dynamic_cast<MovableItem *>(item) != nullptr;
    }));
    QVERIFY(items.contains(f.score.watcher));
}

VELMORA_TEST_MAIN(TestDragMoves)

} // namespace tst_drag_moves
#include "tst_drag_moves.moc"
