// Moving by hand on generated scores: the arrow keys (items, staff notes,
// scrolling), the score view's key handler, slur curve shifts and the slur
// curve controller, inverting slurs and ties, the note-shift reset,
// aligning, the one offset rule that dragging, the arrow keys and aligning
// share (an item stands after the regeneration where it was put), and the
// deferred redraw of spans after a move, and a block of words that keeps
// its move through regeneration, saving and the autosave.
#include "support/testenvironment.h"

#include "dialogs/dialogslurcontrol.h"
#include "drawing/mytextitem.h"
#include "drawing/watcheritem.h"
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
#include "model/style.h"
#include "model/upbow.h"
#include "model/voice.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "support/scriptedprompter.h"
#include "view/flowmarks.h"
#include "view/scene.h"

#include <QDialog>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QMap>
#include <QTemporaryDir>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>

namespace tst_hand_moves {

namespace {

// Passed as the `style` of generated wherever a test needs this notation on part 0;
// staffNoteShift_data writes the same value as the literal 12 in its rows.
constexpr int staffNotation = 12;

// Loaded and generated; `style` -1 keeps the file's notation style.
std::unique_ptr<Score> generated(const QString &fixture, bool horizontal = true, int style = -1)
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    // Returns nullptr rather than a half-built score when loading or generating fails, so each
    // test only has to QVERIFY the pointer.
    if (!TestSupport::loadScoreFile(*score, TestSupport::fixturePath(fixture)))
        return nullptr;
    // Direction and style are set after loading but before generateScore, so the scene built there
    // already has both; any negative style leaves part 0 with what the file loaded.
    score->page->horizontal = horizontal;
    if (style >= 0)
        score->parts.at(0)->notationStyle = style;
    if (!score->generateScore())
        return nullptr;
    return score;
}

// Paths are relative to TestSupport::fixturePath's root; most tests use everyItem, and chords
// where they need its chords, wedge and staff slur.
const QString everyItem = QStringLiteral("undo/undo-EveryEditableItem.xml");
const QString chords = QStringLiteral("moves/moves-ChordsWedgeSlur.xml");
const QString inFlow = QStringLiteral("moves/moves-InFlowMarks.xml");
const QString twoLineWords = QStringLiteral("layout/31x-Directions-WordsTwoLines.xml");
// The whole text one MyTextItem must hold when the two-line words are drawn as one block;
// blockFault compares against it exactly.
const QString twoLineBlock = QStringLiteral("Solo over form\nAfter solos, D.C al Coda");

Voice *voiceOf(Score &score, int measure)
{
    // Every helper addresses part 0 of the given measure and its voice 0, so objects in other
    // parts or voices are never found.
    return score.measures.at(measure)->parts.at(0)->voices.made(0);
}

Note *noteOf(Score &score, int measure, int index)
{
    return voiceOf(score, measure)->notes.at(index);
}

Notation *notationOfKind(Note *note, int kind)
{
    // Returns the first notation of that kind in the note's list order, or nullptr when none
    // matches.
    for (Notation *notation : std::as_const(note->notations)) {
        if (notation->kind == kind)
            return notation;
    }
    return nullptr;
}

Direction *directionOfKind(Score &score, int kind)
{
    // Looks only at measure 0's voice, so a direction of that kind in a later measure still gives
    // nullptr.
    for (Direction *direction : std::as_const(voiceOf(score, 0)->directions)) {
        if (direction->kind == kind)
            return direction;
    }
    return nullptr;
}

// The first directive with `text` on any note of the first voice.
Directive *directiveWithText(Score &score, const QString &text)
{
    // Measures and notes are walked in order and the first exact match returns, so with repeated
    // texts the earliest in the score wins.
    for (int m = 0; m < score.measures.size(); ++m) {
        for (const Note *note : std::as_const(voiceOf(score, m)->notes)) {
            for (Directive *directive : note->directives) {
                if (directive->text == text)
                    return directive;
            }
        }
    }
    return nullptr;
}

QGraphicsItem *noteGlyph(Score &score, int measure, int index)
{
    const Note *note = noteOf(score, measure, index);
    // The glyph is looked up through the measure by the note's firstAlignItem on each call, so
    // after a regeneration it yields the new item; tests compare it with a pointer taken earlier
    // to tell whether the score was drawn anew.
    return score.measures.at(measure)->getItemGraphicsItem(0, 0, note->firstAlignItem);
}

// Whether a scene item is the one drawn before: a regeneration may place a
// new item at the address of the one it deleted, so the old item carries a
// mark in a data slot the drawing never sets.
constexpr int seenSlot = 0x7ff0;

QGraphicsItem *marked(QGraphicsItem *item)
{
    // The mark is set on the item itself and the item returned, so a call can wrap an itemNamed
    // lookup in place.
    item->setData(seenSlot, true);
    return item;
}

bool isMarked(const QGraphicsItem *item)
{
    // A null item reads as unmarked, so `!isMarked(itemNamed(...))` also holds when the lookup
    // finds nothing.
    return item && item->data(seenSlot).toBool();
}

// The scene item of one movable thing of the fixtures, by name.
QGraphicsItem *itemNamed(Score &score, const QString &name)
{
    // Every name resolves from measure 0: its first note, its voice's directions, its ending or
    // measure item, or the score's first credit; an unknown name or an absent object gives
    // nullptr, which select turns into a failure.
    Note *first = noteOf(score, 0, 0);
    // Each branch checks the object exists before reading its item; notationOfKind runs twice,
    // once to test and once to read.
    if (name == QLatin1String("staccato"))
        return notationOfKind(first, 1) ? notationOfKind(first, 1)->item : nullptr;
    if (name == QLatin1String("fermata"))
        return notationOfKind(first, 0) ? notationOfKind(first, 0)->item : nullptr;
    if (name == QLatin1String("slur"))
        return notationOfKind(first, 6) ? notationOfKind(first, 6)->item : nullptr;
    if (name == QLatin1String("directive")) {
        // The first directive with a drawn item is taken; directives left without an item are
        // skipped.
        for (const Directive *directive : std::as_const(first->directives)) {
            if (directive->item)
                return directive->item;
        }
        return nullptr;
    }
    if (name == QLatin1String("words"))
        return directionOfKind(score, 1) ? directionOfKind(score, 1)->item : nullptr;
    if (name == QLatin1String("wedge"))
        return directionOfKind(score, 3) ? directionOfKind(score, 3)->item : nullptr;
    // value(0) gives nullptr on an empty list where at(0) would be out of range, so it guards the
    // at(0) that follows; the lyric and fingering branches work alike, "lyric2" using index 1.
    if (name == QLatin1String("credit"))
        return score.credits.value(0) ? score.credits.at(0)->item : nullptr;
    if (name == QLatin1String("lyric"))
        return first->lyrics.value(0) ? first->lyrics.at(0)->item : nullptr;
    if (name == QLatin1String("lyric2"))
        return first->lyrics.value(1) ? first->lyrics.at(1)->item : nullptr;
    if (name == QLatin1String("fingering"))
        return first->fingerings.value(0) ? first->fingerings.at(0)->item : nullptr;
    if (name == QLatin1String("harmonic"))
        return first->harmonic ? first->harmonic->item : nullptr;
    if (name == QLatin1String("upbow"))
        return first->upBow ? first->upBow->item : nullptr;
    // The ending, octave mark, note glyph and measure come back as bare scene items; offsetObject
    // finds no UserOffset for them.
    if (name == QLatin1String("ending"))
        return score.measures.at(0)->endingItem;
    if (name == QLatin1String("octave"))
        return first->octaveInstItem;
    if (name == QLatin1String("note"))
        return noteGlyph(score, 0, 0);
    if (name == QLatin1String("measure"))
        return score.measures.at(0)->measureItem;
    return nullptr;
}

const UserOffset *offsetObject(Score &score, const QString &name);

// The offset stored on the model object of the item `itemNamed` gives.
QPointF storedOffset(Score &score, const QString &name)
{
    const Note *first = noteOf(score, 0, 0);
    // The octave mark keeps its offset in two fields of the note, not in a UserOffset, so it is
    // read before the generic search.
    if (name == QLatin1String("octave"))
        return QPointF(first->octaveInstOffsetX, first->octaveInstOffsetY);
    const UserOffset *object = offsetObject(score, name);
    // Both axes are NaN when no object matches, so near against any expected offset is false and
    // the check fails instead of passing on a zero offset.
    return object ? QPointF(object->x, object->y) : QPointF(qQNaN(), qQNaN());
}

// The model object of the item `itemNamed` gives, as its offset.
const UserOffset *offsetObject(Score &score, const QString &name)
{
    Note *first = noteOf(score, 0, 0);
    // The item is looked up afresh, so it matches the objects of the current generation even after
    // a regeneration replaced the scene items.
    const QGraphicsItem *item = itemNamed(score, name);
    // Candidates are tried in a fixed order, notations, directives, directions, lyrics,
    // fingerings, harmonic, first credit, and the first whose item is this one is returned.
    for (const Notation *notation : std::as_const(first->notations)) {
        if (notation->item == item)
            return notation;
    }
    for (const Directive *directive : std::as_const(first->directives)) {
        if (directive->item == item)
            return directive;
    }
    for (const Direction *direction : std::as_const(voiceOf(score, 0)->directions)) {
        if (direction->item == item)
            return direction;
    }
    for (const Lyrics *lyric : std::as_const(first->lyrics)) {
        if (lyric->item == item)
            return lyric;
    }
    for (const Fingering *fingering : std::as_const(first->fingerings)) {
        if (fingering->item == item)
            return fingering;
    }
    if (first->harmonic && first->harmonic->item == item)
        return first->harmonic;
    if (!score.credits.isEmpty() && score.credits.at(0)->item == item)
        return score.credits.at(0);
    // The upbow, ending, octave, note and measure items match none of the candidates and end here.
    return nullptr;
}

bool select(Score &score, const QStringList &names)
{
    // The old selection is dropped first, so afterwards exactly the named items are selected; an
    // empty list leaves nothing selected, which the scrolling rows rely on.
    score.scene->clearSelection();
    for (const QString &name : names) {
        QGraphicsItem *item = itemNamed(score, name);
        // A missing name returns false at once, leaving the names before it selected.
        if (!item)
            return false;
        item->setSelected(true);
    }
    return true;
}

// Sends one key press to the score view; true when it was accepted.
bool press(Score &score, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    // Marked ignored before sending, so isAccepted is true only when a handler accepted the event.
    event.ignore();
    // sendEvent delivers to the Score synchronously: what the handler does at once is visible on
    // return, while work it queues waits for processEvents.
    QCoreApplication::sendEvent(&score, &event);
    return event.isAccepted();
}

QStringList childTexts(const QUndoCommand *command)
{
    QStringList texts;
    // Only the macro's direct children, in its child order; aligning sorts them before comparing.
    for (int i = 0; i < command->childCount(); ++i)
        texts << command->child(i)->text();
    return texts;
}

bool near(const QPointF &a, const QPointF &b, double within = 0.01)
{
    // The tolerance is inclusive and per axis; a NaN on either side never counts as near.
    return qAbs(a.x() - b.x()) <= within && qAbs(a.y() - b.y()) <= within;
}

QString describe(const QPointF &p)
{
    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}

// The text items of the scene that hold "After solos" (the second line of
// the two-line words), with their places.
QList<const MyTextItem *> afterSolosItems(Score &score)
{
    QList<const MyTextItem *> found;
    // Every scene item is walked, so a block drawn twice, or split into two items, shows up in
    // blockFault as a count other than one.
    for (const QGraphicsItem *item : score.scene->items()) {
        const auto *text = dynamic_cast<const MyTextItem *>(item);
        if (text && text->text.contains(QLatin1String("After solos")))
            found << text;
    }
    return found;
}

// Where the two-line block's first words are anchored (its note in the
// second measure), scene units: the block's move counts from there.
QPointF blockAnchor(Score &score)
{
    // Only the second measure's shown directions are searched, and the index given to
    // getDirectionPosition is the direction's place in that shown list.
    const QList<Direction *> shown =
        score.measures.at(1)->parts.at(0)->voices.at(0)->shownDirections();
    for (int i = 0; i < shown.size(); ++i) {
        if (shown.at(i)->text == QLatin1String("Solo over form"))
            return score.getDirectionPosition(1, 0, 0, i) * score.page->scaleFactor;
    }
    // NaN when the first words are not shown, so the distance in blockFault is NaN and near fails.
    return QPointF(qQNaN(), qQNaN());
}

// Empty when the two-line block of `score` is drawn whole, `moved` from its
// anchor.
QString blockFault(Score &score, const QPointF &moved)
{
    // Checks run count, then text, then place, and the first failure's message is returned, so the
    // place is never measured on a missing or duplicated block.
    const QList<const MyTextItem *> found = afterSolosItems(score);
    if (found.size() != 1)
        return QStringLiteral("%1 items hold the second line").arg(found.size());
    if (found.first()->text != twoLineBlock)
        return QStringLiteral("the block reads \"%1\"").arg(found.first()->text);
    // Measured from the anchor, not the page, since the measures may be spaced anew around the
    // moved block; an anchor at (100, 50) and the block at (106, 59) give (6, 9).
    const QPointF from = found.first()->scenePos() - blockAnchor(score);
    if (!near(from, moved))
        return QStringLiteral("the block stands %1 from its anchor, moved to %2")
            .arg(describe(from), describe(moved));
    return QString();
}

// `path` loaded into a new score and generated as `generated` does.
std::unique_ptr<Score> reopened(const QString &path, bool horizontal)
{
    // Unlike generated, this takes a full path and keeps the style the file holds, so it shows
    // what was saved.
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!TestSupport::loadScoreFile(*score, path))
        return nullptr;
    score->page->horizontal = horizontal;
    // std::move is needed because a conditional expression is not moved from implicitly on return,
    // and unique_ptr cannot be copied.
    return score->generateScore() ? std::move(score) : nullptr;
}

} // namespace

// Each slot builds its own score, so no score state passes between slots; the shared prompter is
// reset by the slot that scripts it.
class TestHandMoves : public QObject
{
    Q_OBJECT

private slots:
    void arrowMovesADirective();
    void arrowsScrollOrSkip_data();
    void arrowsScrollOrSkip();
    void staffNoteShift_data();
    void staffNoteShift();
    void slurKeys_data();
    void slurKeys();
    void slurCurveController_data();
    void slurCurveController();
    void inverting();
    void resetNoteShift_data();
    void resetNoteShift();
    void aligning_data();
    void aligning();
    void alignedCreditOnAVerticalPage();
    void offsetRule_data();
    void offsetRule();
    void wedgeOnAMultiMeasureRest();
    void endingDraggedOutOfItsStage_data();
    void endingDraggedOutOfItsStage();
    void inFlowMarksTakeNoOffset_data();
    void inFlowMarksTakeNoOffset();
    void spansRedrawAfterMoves();
    void emptySelection();
    void twoLineWordsKeepTheirMove_data();
    void twoLineWordsKeepTheirMove();
};

void TestHandMoves::arrowMovesADirective()
{
    auto score = generated(everyItem);
    QVERIFY(score);
    QVERIFY(select(*score, {"directive"}));
    QGraphicsItem *item = itemNamed(*score, "directive");
    Directive *directive = nullptr;
    // Found by its item's identity, since itemNamed yields only the scene item and the test needs
    // the model object's offset and flag.
    for (Directive *d : std::as_const(noteOf(*score, 0, 0)->directives)) {
        if (d->item == item)
            directive = d;
    }
    QVERIFY(directive);
    // Position, stored offset and moved flag are all kept, so the test can show the press moved
    // the item and undo restored the model.
    const QPointF before = item->pos();
    const QPointF oldOffset(directive->x, directive->y);
    const bool oldMoved = directive->moved;

    // One right arrow moves the selected item one scene unit right, checked below as a change of
    // (1, 0) in pos.
    QVERIFY(press(*score, Qt::Key_Right));
    // A single macro holds one child per moved object, here one DirectiveMove.
    QCOMPARE(score->undoStack->count(), 1);
    const QUndoCommand *macro = score->undoStack->command(0);
    QCOMPARE(macro->text(), QStringLiteral("move selected items"));
    QCOMPARE(childTexts(macro), QStringList{"DirectiveMove"});
    // Moved at once, and not regenerated: the item is still the scene's.
    QCOMPARE(directive->item, item);
    QVERIFY(score->scene->items().contains(item));
    QCOMPARE(item->pos(), before + QPointF(1.0, 0.0));
    QVERIFY(directive->moved);

    // Undo must restore both the offset and the moved flag, not only the drawn place.
    score->undoStack->undo();
    QCOMPARE(QPointF(directive->x, directive->y), oldOffset);
    QCOMPARE(directive->moved, oldMoved);
}

// With nothing selected each arrow scrolls the view 30 units its way; with only a measure, a lyric
// or an ending selected there is no scroll, no step and no move.
void TestHandMoves::arrowsScrollOrSkip_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QPointF>("scroll");
    QTest::newRow("up, nothing selected") << int(Qt::Key_Up) << QStringList() << QPointF(0, -30);
    QTest::newRow("down, nothing selected") << int(Qt::Key_Down) << QStringList() << QPointF(0, 30);
    QTest::newRow("left, nothing selected")
        << int(Qt::Key_Left) << QStringList() << QPointF(-30, 0);
    QTest::newRow("right, nothing selected")
        << int(Qt::Key_Right) << QStringList() << QPointF(30, 0);
    QTest::newRow("measure only") << int(Qt::Key_Right) << QStringList{"measure"} << QPointF();
    QTest::newRow("lyric") << int(Qt::Key_Down) << QStringList{"lyric"} << QPointF();
    QTest::newRow("ending") << int(Qt::Key_Left) << QStringList{"ending"} << QPointF();
}

void TestHandMoves::arrowsScrollOrSkip()
{
    QFETCH(int, key);
    QFETCH(QStringList, selection);
    QFETCH(QPointF, scroll);
    auto score = generated(everyItem);
    QVERIFY(score);
    QVERIFY(select(*score, selection));
    QList<QPointF> places;
    for (const QString &name : selection)
        places << itemNamed(*score, name)->pos();
    // The current transform translated by the row's scroll, so a zero scroll expects the view
    // unchanged.
    QTransform expected = score->transform();
    expected.translate(scroll.x(), scroll.y());

    // The key is accepted in every row, including those that neither scroll nor move anything.
    QVERIFY(press(*score, key));
    QCOMPARE(score->transform(), expected);
    QCOMPARE(score->undoStack->count(), 0);
    for (int i = 0; i < selection.size(); ++i)
        QCOMPARE(itemNamed(*score, selection.at(i))->pos(), places.at(i));
}

void TestHandMoves::staffNoteShift_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("note");      // index in measure 1: 0..2 the chord, 3 the rest
    QTest::addColumn<double>("along");  // in steps, on every note of the run
    QTest::addColumn<double>("across"); // in steps, rests only
    QTest::addColumn<bool>("changed");
    // Right and left shift every note of the chord one step along; up on a note shifts nothing,
    // yet still marks the score changed.
    QTest::newRow("right shifts the chord")
        << true << 12 << int(Qt::Key_Right) << 0 << 1.0 << 0.0 << true;
    QTest::newRow("left") << true << 12 << int(Qt::Key_Left) << 0 << -1.0 << 0.0 << true;
    QTest::newRow("up leaves a note") << true << 12 << int(Qt::Key_Up) << 0 << 0.0 << 0.0 << true;
    // A rest also moves across: up lifts it half a step (-0.5), and in vertical writing the right
    // arrow moves it half a step the other way (+0.5).
    QTest::newRow("up lifts a rest by half")
        << true << 12 << int(Qt::Key_Up) << 3 << 0.0 << -0.5 << true;
    QTest::newRow("vertical down shifts along")
        << false << 12 << int(Qt::Key_Down) << 0 << 1.0 << 0.0 << true;
    QTest::newRow("vertical right moves a rest across")
        << false << 12 << int(Qt::Key_Right) << 3 << 0.0 << 0.5 << true;
    // Selecting the chord's second note leaves all shifts at zero, though the score is still
    // marked changed.
    QTest::newRow("second chord note changes nothing")
        << true << 12 << int(Qt::Key_Right) << 1 << 0.0 << 0.0 << true;
    // In style 3 the key shifts nothing and the score stays unchanged.
    QTest::newRow("other notation skipped")
        << true << 3 << int(Qt::Key_Right) << 0 << 0.0 << 0.0 << false;
}

void TestHandMoves::staffNoteShift()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(int, key);
    QFETCH(int, note);
    QFETCH(double, along);
    QFETCH(double, across);
    QFETCH(bool, changed);
    auto score = generated(chords, horizontal, style);
    QVERIFY(score);
    QGraphicsItem *glyph = noteGlyph(*score, 0, note);
    QVERIFY(glyph);
    score->scene->clearSelection();
    glyph->setSelected(true);
    // Cleared so the changed flag compared below comes from this press only.
    score->setChanged(false);

    QVERIFY(press(*score, key));
    // A step is 0.075 of the part's note font size; with size 20 a step is 1.5, so the "left" row
    // expects noteShiftMajor -1.5 on notes 0 to 2.
    const double step = 0.075 * score->parts.at(0)->noteFontSize;
    // Note 3 is a run of its own; any other index runs over notes 0 to 2, whichever was selected.
    const int first = note == 3 ? 3 : 0;
    const int count = note == 3 ? 1 : 3;
    // Five notes are checked, so a shift leaking past the run onto note 4 also fails.
    for (int i = 0; i < 5; ++i) {
        const Note *n = noteOf(*score, 0, i);
        const bool inRun = i >= first && i < first + count;
        QCOMPARE(n->noteShiftMajor, inRun ? along * step : 0.0);
        // noteShiftSub is expected only on rests inside the run; every other note must keep it at
        // zero.
        QCOMPARE(n->noteShiftSub, inRun && n->rest ? across * step : 0.0);
    }
    // The shift is no undo step: the stack stays empty in every row.
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(score->changed, changed);
    // Regenerated, and the same note's new glyph is selected.
    QGraphicsItem *again = noteGlyph(*score, 0, note);
    // A new pointer shows a regeneration took place, and its selection shows the handler selected
    // the same note's new glyph.
    QVERIFY(again && again != glyph);
    QVERIFY(again->isSelected());
}

void TestHandMoves::slurKeys_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("steps"); // texts of the undo steps
    QTest::addColumn<QPointF>("shifts");    // the slur's left and right shift after
    QTest::addColumn<bool>("keyX");
    // Stored as int in the table and turned back into Qt::KeyboardModifiers in slurKeys.
    const int ctrl = int(Qt::ControlModifier);
    const int alt = int(Qt::AltModifier);
    const QStringList slur{"slur"};
    const QStringList one{"SlurShiftChange"};
    // Ctrl acts on the left shift, Alt on the right: in horizontal writing up adds 3 and down
    // takes 3 away; in vertical writing right plays up's part and left plays down's.
    QTest::newRow("ctrl up") << true << int(Qt::Key_Up) << ctrl << slur << one << QPointF(3, 0)
                             << false;
    QTest::newRow("ctrl down") << true << int(Qt::Key_Down) << ctrl << slur << one << QPointF(-3, 0)
                               << false;
    QTest::newRow("alt down") << true << int(Qt::Key_Down) << alt << slur << one << QPointF(0, -3)
                              << false;
    QTest::newRow("alt up") << true << int(Qt::Key_Up) << alt << slur << one << QPointF(0, 3)
                            << false;
    QTest::newRow("vertical ctrl right")
        << false << int(Qt::Key_Right) << ctrl << slur << one << QPointF(3, 0) << false;
    QTest::newRow("vertical alt left")
        << false << int(Qt::Key_Left) << alt << slur << one << QPointF(0, -3) << false;
    // The arrow across the writing direction with Ctrl does nothing, nor does Alt with X: no step,
    // shifts unchanged.
    QTest::newRow("ctrl left does nothing")
        << true << int(Qt::Key_Left) << ctrl << slur << QStringList() << QPointF() << false;
    QTest::newRow("vertical ctrl up does nothing")
        << false << int(Qt::Key_Up) << ctrl << slur << QStringList() << QPointF() << false;
    QTest::newRow("alt x does nothing")
        << true << int(Qt::Key_X) << alt << slur << QStringList() << QPointF() << false;
    QTest::newRow("ctrl up, no slur selected")
        << true << int(Qt::Key_Up) << ctrl << QStringList{"staccato"} << QStringList() << QPointF()
        << false;
    // X, with or without Ctrl, records one ReverseCommands step, leaves the shifts alone and alone
    // logs the key_X line.
    QTest::newRow("x inverts") << true << int(Qt::Key_X) << 0 << slur
                               << QStringList{"ReverseCommands"} << QPointF() << true;
    QTest::newRow("ctrl x inverts") << true << int(Qt::Key_X) << ctrl << slur
                                    << QStringList{"ReverseCommands"} << QPointF() << true;
}

void TestHandMoves::slurKeys()
{
    QFETCH(bool, horizontal);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, steps);
    QFETCH(QPointF, shifts);
    QFETCH(bool, keyX);
    auto score = generated(everyItem, horizontal);
    QVERIFY(score);
    QVERIFY(select(*score, selection));
    // The Notation object is read again after the press, and its item through slur->item, so a
    // regeneration's new item is the one checked.
    const Notation *slur = notationOfKind(noteOf(*score, 0, 0), 6);
    const QTransform view = score->transform();

    // Every press must log a line starting "keyPressEvent =", and only X presses log "key_X
    // event".
    TestSupport::MessageCapture capture;
    QVERIFY(press(*score, key, Qt::KeyboardModifiers(modifiers)));
    QVERIFY(std::any_of(capture.lines().cbegin(), capture.lines().cend(),
                        [](const QString &line) { return line.startsWith("keyPressEvent ="); }));
    QCOMPARE(capture.contains("key_X event"), keyX);
    QStringList texts;
    for (int i = 0; i < score->undoStack->count(); ++i)
        texts << score->undoStack->command(i)->text();
    QCOMPARE(texts, steps);
    // slurControlY1 and slurControlY2 hold the left and right shift, in the order of the row's
    // point.
    QCOMPARE(QPointF(slur->slurControlY1, slur->slurControlY2), shifts);
    // The base view never scrolls on a modified arrow.
    QCOMPARE(score->transform(), view);
    // Only a shift step regenerates and selects the slur again; other rows skip this check.
    if (steps.value(0) == QLatin1String("SlurShiftChange")) {
        // Regenerated, with the slur selected again.
        QVERIFY(slur->item && slur->item->isSelected());
    }
}

void TestHandMoves::slurCurveController_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPointF>("shifts");
    // Each one-sided signal records one SlurShiftChange: strong adds 3, weak takes 3 away, on the
    // left or right shift.
    QTest::newRow("left strong") << QStringList{"slur"} << "sigSlurLeftStrong" << 1
                                 << QPointF(3, 0);
    QTest::newRow("left weak") << QStringList{"slur"} << "sigSlurLeftWeak" << 1 << QPointF(-3, 0);
    QTest::newRow("right strong") << QStringList{"slur"} << "sigSlurRightStrong" << 1
                                  << QPointF(0, 3);
    QTest::newRow("right weak") << QStringList{"slur"} << "sigSlurRightWeak" << 1 << QPointF(0, -3);
    // The whole-slur signals record two steps, one per end, changing both shifts by 3.
    QTest::newRow("whole strong") << QStringList{"slur"} << "sigSlurWholeStrong" << 2
                                  << QPointF(3, 3);
    QTest::newRow("whole weak") << QStringList{"slur"} << "sigSlurWholeWeak" << 2
                                << QPointF(-3, -3);
    // With a words direction selected no dialog opens, so the empty signal is never invoked.
    QTest::newRow("a direction opens nothing")
        << QStringList{"words"} << QString() << 0 << QPointF();
    // The first in the score's order counts, not the first selected.
    QTest::newRow("a credit before the slur")
        << QStringList{"slur", "credit"} << QString() << 0 << QPointF();
    // The lyric listed first is passed over: the slur comes first in the score's order, so the
    // dialog opens for it.
    QTest::newRow("the slur before a lyric")
        << QStringList{"lyric", "slur"} << "sigSlurLeftStrong" << 1 << QPointF(3, 0);
}

void TestHandMoves::slurCurveController()
{
    QFETCH(QStringList, selection);
    QFETCH(QString, signal);
    QFETCH(int, steps);
    QFETCH(QPointF, shifts);
    auto score = generated(everyItem);
    QVERIFY(score);
    QVERIFY(select(*score, selection));
    // The prompter is shared, so it is reset before queuing this row's script and again at the
    // end.
    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
    prompter.reset();
    // Runs when the controller opens its dialog: it invokes the row's signal on the dialog at
    // once, by name, and answers Accepted.
    prompter.dialogScripts.enqueue([signal](QDialog *dialog) {
        QMetaObject::invokeMethod(dialog, signal.toLatin1().constData(), Qt::DirectConnection);
        return int(QDialog::Accepted);
    });

    score->slurShiftControl();
    const Notation *slur = notationOfKind(noteOf(*score, 0, 0), 6);
    // The logged dialog count shows whether the controller found a slur first in the selection.
    QCOMPARE(prompter.texts("dialog").size(), signal.isEmpty() ? 0 : 1);
    QCOMPARE(score->undoStack->count(), steps);
    for (int i = 0; i < steps; ++i)
        QCOMPARE(score->undoStack->command(i)->text(), QStringLiteral("SlurShiftChange"));
    QCOMPARE(QPointF(slur->slurControlY1, slur->slurControlY2), shifts);
    prompter.reset();
}

void TestHandMoves::inverting()
{
    // A slur placed above by the file goes below, and back.
    auto score = generated(everyItem);
    QVERIFY(score);
    Notation *slur = notationOfKind(noteOf(*score, 0, 0), 6);
    // placement is set to 1 by hand; the first call gives userPlacement 2 and the second gives 1
    // again.
    slur->placement = 1;
    QVERIFY(select(*score, {"slur"}));
    score->reverseCommands();
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->command(0)->text(), QStringLiteral("ReverseCommands"));
    QCOMPARE(slur->userPlacement, 2);
    // select looks the slur's item up afresh, so the second call still finds it if the first
    // rebuilt the scene.
    QVERIFY(select(*score, {"slur"}));
    score->reverseCommands();
    QCOMPARE(slur->userPlacement, 1);

    // A slur neither the user nor the file placed was drawn above: it goes
    // below, so inverting always moves it.
    auto chordScore = generated(chords, true, staffNotation);
    QVERIFY(chordScore);
    Notation *unplaced = notationOfKind(noteOf(*chordScore, 0, 0), 6);
    // With placement 0 the first inversion still gives userPlacement 2, so inverting always
    // changes the slur.
    QCOMPARE(unplaced->placement, 0);
    QVERIFY(select(*chordScore, {"slur"}));
    chordScore->reverseCommands();
    QCOMPARE(unplaced->userPlacement, 2);

    // A staff note's glyph gets its tie turned; another notation's nothing,
    // but the score still regenerates and selects the note again.
    for (int style : {staffNotation, 3}) {
        // The second note of measure 0 in each style, the note whose tieReverse is checked.
        auto notes = generated(everyItem, true, style);
        QVERIFY(notes);
        Note *tied = noteOf(*notes, 0, 1);
        QGraphicsItem *glyph = noteGlyph(*notes, 0, 1);
        notes->scene->clearSelection();
        glyph->setSelected(true);
        notes->reverseCommands();
        const bool staff = style == staffNotation;
        // Only the staff style records a step, a macro with one child, and sets tieReverse; style
        // 3 records nothing.
        QCOMPARE(notes->undoStack->count(), staff ? 1 : 0);
        if (staff)
            QCOMPARE(notes->undoStack->command(0)->childCount(), 1);
        QCOMPARE(tied->tieReverse, staff);
        QGraphicsItem *again = noteGlyph(*notes, 0, 1);
        // In both styles the glyph is replaced and the new one selected, so the score regenerates
        // even without a step.
        QVERIFY(again != glyph && again->isSelected());
    }
}

void TestHandMoves::resetNoteShift_data()
{
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // first and count give the run that resets: always the whole chord holding the selected note.
    QTest::newRow("first of three") << 0 << 0 << 0 << 3;
    QTest::newRow("second of three") << 0 << 1 << 0 << 3;
    // Measure index 1 ends its voice with a two-note chord; selecting its last note still resets
    // both.
    QTest::newRow("last of a chord ending the voice") << 1 << 1 << 0 << 2;
}

void TestHandMoves::resetNoteShift()
{
    QFETCH(int, measure);
    QFETCH(int, note);
    QFETCH(int, first);
    QFETCH(int, count);
    auto score = generated(chords, true, staffNotation);
    QVERIFY(score);
    const QList<Note *> &notes = voiceOf(*score, measure)->notes;
    // Every note gets a shift of 0.5 and the score is drawn again, so the glyph selected next
    // belongs to the shifted layout.
    for (Note *n : notes)
        n->noteShiftMajor = 0.5;
    score->generateScore();
    score->scene->clearSelection();
    noteGlyph(*score, measure, note)->setSelected(true);
    score->setChanged(false);

    score->resetNoteShiftCommand();
    QCOMPARE(score->undoStack->count(), 1);
    const QUndoCommand *macro = score->undoStack->command(0);
    QCOMPARE(macro->text(), QStringLiteral("ResetNoteShift"));
    // One child per note of the chord; notes outside it keep the 0.5 set above.
    QCOMPARE(macro->childCount(), count);
    for (int i = 0; i < notes.size(); ++i) {
        const bool reset = i >= first && i < first + count;
        QCOMPARE(notes.at(i)->noteShiftMajor, reset ? 0.0 : 0.5);
    }
    QVERIFY(score->changed);
}

void TestHandMoves::aligning_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontalPage");
    QTest::addColumn<bool>("horizontally");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("texts");   // of the macro's children
    QTest::addColumn<QStringList>("aligned"); // items that end on the common line
    QTest::addColumn<int>("style");           // -1: the file's
    QTest::newRow("three kinds in a row")
        << everyItem << true << true << QStringList{"fingering", "directive", "harmonic"}
        << QStringList{"FingeringMove", "DirectiveMove", "HarmonicMove"}
        << QStringList{"fingering", "directive", "harmonic"} << -1;
    QTest::newRow("vertical alignment")
        << everyItem << true << false << QStringList{"words", "staccato", "lyric"}
        << QStringList{"DirectionMove", "NotationMove", "LyricMove"}
        << QStringList{"words", "staccato", "lyric"} << -1;
    // On a vertical page the two lyrics get no step; only the directive moves, and it fixes the
    // line.
    QTest::newRow("vertical page: lyrics stay, the directive fixes the line")
        << everyItem << false << true << QStringList{"lyric", "lyric2", "directive"}
        << QStringList{"DirectiveMove"} << QStringList{"directive"} << -1;
    // Upbow, ending and note glyph cannot be aligned: no step, though the score still regenerates
    // and is marked changed.
    QTest::newRow("nothing alignable")
        << everyItem << true << true << QStringList{"upbow", "ending", "note"} << QStringList()
        << QStringList() << staffNotation;
    // A slur's child carries the suffix " Refresh"; aligned is empty, so the position checks are
    // skipped.
    QTest::newRow("slur refreshes")
        << everyItem << true << true << QStringList{"slur", "staccato"}
        << QStringList{"NotationMove Refresh", "NotationMove"} << QStringList() << -1;
    QTest::newRow("wedge refreshes") << chords << true << true << QStringList{"wedge", "words"}
                                     << QStringList{"DirectionMove Refresh", "DirectionMove"}
                                     << QStringList{"wedge", "words"} << -1;
}

void TestHandMoves::aligning()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontalPage);
    QFETCH(bool, horizontally);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, aligned);
    QFETCH(int, style);
    auto score = generated(fixture, horizontalPage, style);
    QVERIFY(score);
    score->scene->clearSelection();
    for (const QString &name : selection) {
        QVERIFY2(itemNamed(*score, name), qPrintable(name));
        itemNamed(*score, name)->setSelected(true);
    }
    // The first handled item in the score's order fixes the line.
    QString fixer;
    // The fixer is the first item of selectedInOrder that is also in aligned; the isEmpty test
    // keeps later matches from replacing it, and it stays empty when aligned is.
    for (QGraphicsItem *item : score->selectedInOrder()) {
        for (const QString &name : aligned) {
            if (itemNamed(*score, name) == item && fixer.isEmpty())
                fixer = name;
        }
    }
    QMap<QString, QPointF> before;
    for (const QString &name : selection)
        before[name] = itemNamed(*score, name)->scenePos();
    // Kept so a different pointer afterwards proves the command regenerated.
    QGraphicsItem *oldNote = itemNamed(*score, "note");
    score->setChanged(false);

    score->alignItemsCommand(horizontally);
    QVERIFY(score->changed);
    QVERIFY(itemNamed(*score, "note") != oldNote); // regenerated
    // No steps expected: the stack must stay empty and the position checks are skipped.
    if (texts.isEmpty()) {
        QCOMPARE(score->undoStack->count(), 0);
        return;
    }
    QCOMPARE(score->undoStack->count(), 1);
    const QUndoCommand *macro = score->undoStack->command(0);
    QCOMPARE(macro->text(), QStringLiteral("move selected items"));
    // Both lists are sorted, so only the set of steps is checked, not their order.
    QStringList got = childTexts(macro);
    got.sort();
    texts.sort();
    QCOMPARE(got, texts);

    // After the regeneration: the first keeps its place, the others moved
    // across the alignment direction only, their reference edges onto its.
    if (fixer.isEmpty())
        return;
    // 0.1 page units in scene units; with a scale factor of 4 items may be 0.4 apart.
    const double within = 0.1 * score->page->scaleFactor;
    // Spans (wedge, slur) compare their scenePos, other items their bounding box's top when
    // aligning horizontally, left otherwise.
    const auto edgeOf = [&](const QString &name) {
        const QGraphicsItem *item = itemNamed(*score, name);
        const bool span = name == QLatin1String("wedge") || name == QLatin1String("slur");
        if (span)
            return horizontally ? item->scenePos().y() : item->scenePos().x();
        const QRectF box = item->sceneBoundingRect();
        return horizontally ? box.top() : box.left();
    };
    QVERIFY(near(itemNamed(*score, fixer)->scenePos(), before[fixer], within));
    const double common = edgeOf(fixer);
    for (const QString &name : aligned) {
        const QPointF now = itemNamed(*score, name)->scenePos();
        // Movement along the alignment must be near zero; only the distance across may change.
        const double along = horizontally ? now.x() - before[name].x() : now.y() - before[name].y();
        QVERIFY2(
            qAbs(edgeOf(name) - common) <= within,
            qPrintable(name + QStringLiteral(" edge %1, common %2").arg(edgeOf(name)).arg(common)));
        QVERIFY2(qAbs(along) <= within,
                 qPrintable(name + " moved along by " + QString::number(along)));
    }
}

void TestHandMoves::alignedCreditOnAVerticalPage()
{
    auto score = generated(everyItem, false);
    QVERIFY(score);
    QVERIFY(select(*score, {"credit"}));
    QGraphicsItem *item = itemNamed(*score, "credit");
    const QPointF at = item->scenePos();
    const double s = score->page->scaleFactor;
    const QRectF header = score->page->headerAreaRect;
    // dx and dy place the credit in page units from the header area's right edge and top.
    const double dx = at.x() / s - (header.x() + header.width());
    const double dy = at.y() / s - header.y();

    score->alignItemsCommand(false);
    const Credit *credit = score->credits.at(0);
    QVERIFY(credit->moved);
    // Aligned on a vertical page the credit stores (dy, -dx): a credit 2 left of the corner and 5
    // below has dx -2 and dy 5 and stores (5, 2), while its scene place stays the same.
    QVERIFY2(near(QPointF(credit->x, credit->y), QPointF(dy, -dx), 1e-9),
             qPrintable(describe(QPointF(credit->x, credit->y))));
    QVERIFY(near(itemNamed(*score, "credit")->scenePos(), at));
}

void TestHandMoves::offsetRule_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("arrows"); // the arrow keys move this kind
    QTest::addColumn<int>("style");   // -1: the file's
    // Each kind gets a horizontal and a vertical row, all also moved by the arrow keys.
    const QStringList kinds{"staccato", "directive", "words", "credit", "fingering", "harmonic"};
    for (bool horizontal : {true, false}) {
        const char *writing = horizontal ? "horizontal" : "vertical";
        for (const QString &kind : kinds)
            QTest::addRow("%s %s", qPrintable(kind), writing)
                << everyItem << horizontal << kind << true << -1;
        QTest::addRow("wedge %s", writing) << chords << horizontal << "wedge" << true << -1;
        QTest::addRow("octave mark %s", writing)
            << everyItem << horizontal << "octave" << true << 0;
        QTest::addRow("slur %s", writing) << everyItem << horizontal << "slur" << true << -1;
        QTest::addRow("staff slur %s", writing)
            << chords << horizontal << "slur" << true << staffNotation;
    }
    // Lyrics take no arrow keys; their rows redo the drag instead of pressing.
    QTest::newRow("lyric horizontal") << everyItem << true << "lyric" << false << -1;
    // Dragged only; "rotated" turns the page's lyrics on their side.
    QTest::newRow("lyric vertical") << everyItem << false << "lyric" << false << -1;
    QTest::newRow("lyric vertical rotated") << everyItem << false << "rotated" << false << -1;
}

void TestHandMoves::offsetRule()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    QFETCH(QString, name);
    QFETCH(bool, arrows);
    QFETCH(int, style);
    auto score = generated(fixture, horizontal, style);
    QVERIFY(score);
    // The "rotated" row checks a lyric after the page's lyrics are rotated and the score generated
    // again.
    if (name == QLatin1String("rotated")) {
        name = QStringLiteral("lyric");
        score->page->rotateLyrics = true;
        score->generateScore();
    }
    QGraphicsItem *item = itemNamed(*score, name);
    QVERIFY2(item, qPrintable(name));
    const QPointF start = item->scenePos();
    const QRectF box = item->sceneBoundingRect();
    const QPointF target = start + QPointF(1.0, 0.0);

    // The drag stores the rule's offset for the item where it was let go.
    QPointF rule;
    // itemOffsetAt gives the offset the rule stores for the item standing at target; the drag and
    // the arrow key must both store exactly this.
    QVERIFY(score->itemOffsetAt(item, target, &rule));
    score->scene->clearSelection();
    item->setSelected(true);
    // Setting the position and letting the watcher push the move commands makes one drag step.
    item->setPos(target);
    score->watcher->pushMoveCommands();
    QCOMPARE(score->undoStack->count(), 1);
    QVERIFY2(near(storedOffset(*score, name), rule, 1e-9), "drag");
    // Undo restores the model offset and setPos the scene item, so the arrow key starts from the
    // same place.
    score->undoStack->undo();
    item->setPos(start);

    // The arrow key stores the same offset for the same place.
    if (arrows) {
        // Pushing after the undo drops the undone drag from the QUndoStack, so count and index are
        // both 1.
        QVERIFY(press(*score, Qt::Key_Right));
        QCOMPARE(score->undoStack->count(), 1);
        QCOMPARE(score->undoStack->index(), 1);
    } else {
        // Kinds the arrows do not move get the drag back by redo, so the regeneration check below
        // still runs.
        score->undoStack->redo();
    }
    QVERIFY2(near(storedOffset(*score, name), rule, 1e-9), "arrow key");

    // After a regeneration the item stands where the move left it.
    score->generateScore();
    QGraphicsItem *again = itemNamed(*score, name);
    QVERIFY(again);
    const QPointF moved = again->scenePos() - start;
    // The regenerated item must stand one unit right of its start, where the move left it.
    QVERIFY2(near(moved, QPointF(1.0, 0.0)), qPrintable(name + " moved by " + describe(moved)));
    // A wedge keeps its end where it was: moving its start changes its
    // length; so does a slur's curve.
    if (name == QLatin1String("wedge") || name == QLatin1String("slur"))
        return;
    // Other kinds move whole: the box's top left shifts by (1, 0) and its size stays.
    const QPointF shift = again->sceneBoundingRect().topLeft() - box.topLeft();
    QVERIFY2(near(shift, QPointF(1.0, 0.0)), qPrintable(name + " shifted by " + describe(shift)));
    const QSizeF size = again->sceneBoundingRect().size();
    QVERIFY2(near(QPointF(size.width(), size.height()), QPointF(box.width(), box.height())),
             qPrintable(QStringLiteral("size %1 x %2, was %3 x %4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(box.width())
                            .arg(box.height())));
}

void TestHandMoves::wedgeOnAMultiMeasureRest()
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    QVERIFY(TestSupport::loadScoreFile(
        *score, TestSupport::fixturePath(QStringLiteral("moves/moves-WedgeOnMultiRest.xml"))));
    score->style->multiMeasureRests = true;
    score->setMultiMeasureRests(true);
    QVERIFY(score->generateScore());
    // The first direction of measure index 2; value(0) gives nullptr when there is none, and its
    // kind must be the one itemNamed treats as the wedge.
    Direction *wedge = voiceOf(*score, 2)->directions.value(0);
    QVERIFY(wedge && wedge->kind == 3);
    QGraphicsItem *handle = wedge->item;
    QVERIFY(handle);
    const QPointF start = handle->scenePos();
    const QPointF target = start + QPointF(1.0, 0.0);
    QPointF rule;
    QVERIFY(score->itemOffsetAt(handle, target, &rule));

    score->scene->clearSelection();
    handle->setSelected(true);
    handle->setPos(target);
    score->watcher->pushMoveCommands();
    QCOMPARE(score->undoStack->count(), 1);
    // The wedge's move records one DirectionMove with the Refresh suffix and redraws only when the
    // event loop runs.
    QCOMPARE(childTexts(score->undoStack->command(0)), QStringList{"DirectionMove Refresh"});
    QVERIFY(wedge->moved);
    QVERIFY(near(QPointF(wedge->x, wedge->y), rule, 1e-9));
    QCoreApplication::processEvents(); // the requested redraw
    // After the redraw wedge->item is read again: it stands at the target and is still selected.
    QVERIFY(near(wedge->item->scenePos(), target));
    QVERIFY(wedge->item->isSelected());
}

void TestHandMoves::endingDraggedOutOfItsStage_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// An ending hangs inside its stage at the reader's offset; dragged out
// over the stage's edge (up, or right in vertical writing) it stands where
// it was let go after the regeneration, one step that undo takes back.
void TestHandMoves::endingDraggedOutOfItsStage()
{
    QFETCH(bool, horizontal);
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    QVERIFY(TestSupport::loadScoreFile(
        *score,
        TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsOverHighNotes.xml"))));
    score->page->horizontal = horizontal;
    QVERIFY(score->generateScore());
    Measure *first = score->measures.at(2);
    QVERIFY(first->endingAtReaderOffset());
    QGraphicsItem *handle = first->endingItem;
    QVERIFY(handle);
    // k turns millimetres into scene units.
    const double k = score->page->scaleFactor;
    // From the edge the ending hangs from, mm: inward positive.
    const auto inset = [&score, first, k, horizontal]() {
        // Horizontal: the item's y in mm below the measure's originY. Vertical: the measure's
        // right edge (originX plus width) less the item's x, shifted by 15 scene units, in mm.
        const QGraphicsItem *item = first->endingItem;
        return horizontal ? item->scenePos().y() / k - first->originY
                          : first->originX + first->width - (item->scenePos().x() + 15.0) / k;
    };
    const double before = inset();
    QVERIFY2(before > 0.0, qPrintable(QString::number(before)));
    // Dragged 3 mm out over the edge, so the inset expected afterwards is before less 3, which may
    // be negative.
    const double out = 3.0;
    score->scene->clearSelection();
    handle->setSelected(true);
    // Up (negative y) in horizontal writing, right (positive x) in vertical; with k = 4 that is 12
    // scene units.
    handle->moveBy(horizontal ? 0.0 : out * k, horizontal ? -out * k : 0.0);
    score->watcher->pushMoveCommands();
    QCOMPARE(score->undoStack->count(), 1);
    QVERIFY(score->generateScore());
    QVERIFY2(qAbs(inset() - (before - out)) < 0.01, qPrintable(QString::number(inset())));
    // Undo takes the whole drag back in one step, and the next regeneration restores the first
    // inset.
    score->undoStack->undo();
    QVERIFY(score->generateScore());
    QVERIFY2(qAbs(inset() - before) < 0.01, qPrintable(QString::number(inset())));
}

void TestHandMoves::inFlowMarksTakeNoOffset_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("horizontal");
    for (const char *mark : {".(", ".)", ".gray(", ".gray)", ".whiteSpaceBefore",
                             ".whiteSpaceAfter", ".kinkoRa", ".su", ".restKinko"})
        QTest::addRow("%s", mark) << QString::fromLatin1(mark) << true;
    QTest::newRow(".( vertical") << QStringLiteral(".(") << false;
    QTest::newRow(".restKinko vertical") << QStringLiteral(".restKinko") << false;
}

// The marks the note flow draws are placed by the flow alone: the arrow
// keys, a drag and Align leave them without a step or an offset, and Reset
// Position only clears an offset an older file stored.
void TestHandMoves::inFlowMarksTakeNoOffset()
{
    QFETCH(QString, text);
    QFETCH(bool, horizontal);
    auto score = generated(inFlow, horizontal);
    QVERIFY(score);
    Directive *mark = directiveWithText(*score, text);
    QVERIFY(mark && mark->item);
    // inNoteFlow must hold for the mark, or these rules do not apply to it.
    QVERIFY(inNoteFlow(mark));
    QGraphicsItem *item = mark->item;
    const QPointF at = item->scenePos();
    QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
    score->scene->clearSelection();
    item->setSelected(true);

    const QTransform view = score->transform();
    // With the mark selected, right and up give no step, no scroll and no move.
    QVERIFY(press(*score, Qt::Key_Right));
    QVERIFY(press(*score, Qt::Key_Up));
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(score->transform(), view); // selected: the keys do not scroll
    QCOMPARE(item->scenePos(), at);

    // A position set by hand and pushed by the watcher records nothing; setPos then puts the item
    // back for the align check.
    item->setPos(item->pos() + QPointF(3.0, 2.0));
    score->watcher->pushMoveCommands();
    QCOMPARE(score->undoStack->count(), 0);
    item->setPos(at);

    // Aligned with a marker the user may move, only the marker gets a step,
    // and it fixes the line itself: it stays where it was.
    Directive *marker = directiveWithText(*score, QStringLiteral(".noPrev"));
    QVERIFY(marker && marker->item);
    const QPointF markerAt = marker->item->scenePos();
    // The selection is not cleared, so mark and marker are aligned together.
    marker->item->setSelected(true);
    score->alignItemsCommand(true);
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(childTexts(score->undoStack->command(0)), QStringList{"DirectiveMove"});
    QVERIFY(!mark->moved);
    QVERIFY(near(mark->item->scenePos(), at));
    QVERIFY2(near(marker->item->scenePos(), markerAt),
             qPrintable(describe(marker->item->scenePos())));

    score->scene->clearSelection();
    mark->item->setSelected(true);
    // With no stored offset, Reset Position records nothing: the count stays at the align step's
    // 1.
    score->resetMoveCommand();
    QCOMPARE(score->undoStack->count(), 1);

    mark->setOffset(1.0, 1.0); // as an older file may hold it
    score->generateScore();
    // Generated again, the mark still stands where the flow put it; the stored offset is not
    // applied.
    QVERIFY(near(mark->item->scenePos(), at));
    mark->item->setSelected(true);
    score->resetMoveCommand();
    // Now reset records one DirectiveMoveReset and the mark's moved flag is false.
    QCOMPARE(score->undoStack->count(), 2);
    QCOMPARE(childTexts(score->undoStack->command(1)), QStringList{"DirectiveMoveReset"});
    QVERIFY(!mark->moved);
}

void TestHandMoves::spansRedrawAfterMoves()
{
    auto score = generated(chords, true, staffNotation);
    QVERIFY(score);
    int served = 0;
    // Counts regenerate signals; the connection ends when the score is destroyed.
    connect(score.get(), &Score::sigRegenerate, this, [&] { ++served; });

    // An arrow press on a wedge: one regeneration, after the handler.
    QVERIFY(select(*score, {"wedge"}));
    // The wedge's current item is marked, so a redraw shows as an unmarked item in its place.
    marked(itemNamed(*score, "wedge"));
    press(*score, Qt::Key_Right);
    // Still marked right after the press: the handler only asked for the redraw.
    QVERIFY(isMarked(itemNamed(*score, "wedge"))); // not inside the handler
    QCOMPARE(childTexts(score->undoStack->command(0)), QStringList{"DirectionMove Refresh"});
    QCoreApplication::processEvents();
    // processEvents runs the queued redraw: one regenerate signal, a new item, still selected.
    QCOMPARE(served, 1);
    QVERIFY(!isMarked(itemNamed(*score, "wedge")));
    QVERIFY(itemNamed(*score, "wedge")->isSelected());

    // Five presses before the event loop runs: one regeneration.
    for (int i = 0; i < 5; ++i)
        press(*score, Qt::Key_Up);
    // Five presses before the loop runs give one redraw, not five, so served rises only to 2.
    QCoreApplication::processEvents();
    QCOMPARE(served, 2);

    // A slur alone (plain NotationMove) or a words direction alone: none.
    for (const QString &name : {QStringLiteral("slur"), QStringLiteral("words")}) {
        // A slur or words direction moved alone asks for no redraw: nothing pending, served stays
        // 2.
        QVERIFY(select(*score, {name}));
        press(*score, Qt::Key_Down);
        QVERIFY(!score->regenerationPending);
        QCoreApplication::processEvents();
        QCOMPARE(served, 2);
    }
    // The step before last is the slur's, a plain NotationMove with no Refresh suffix; the words'
    // step is last.
    QCOMPARE(childTexts(score->undoStack->command(score->undoStack->count() - 2)),
             QStringList{"NotationMove"});

    // A drag of a slur: one.
    QVERIFY(select(*score, {"slur"}));
    // A drag of the slur does ask for one redraw, after which the slur's new item is selected.
    QGraphicsItem *slur = itemNamed(*score, "slur");
    slur->setPos(slur->pos() + QPointF(2, 3));
    score->watcher->pushMoveCommands();
    QCoreApplication::processEvents();
    QCOMPARE(served, 3);
    QVERIFY(itemNamed(*score, "slur")->isSelected());

    // A wedge with a note glyph: regenerated inside the handler, no request.
    QVERIFY(select(*score, {"wedge", "note"}));
    // With a note glyph selected too, the handler redraws at once: the mark is gone before
    // processEvents and nothing is pending.
    marked(itemNamed(*score, "wedge"));
    press(*score, Qt::Key_Left);
    QVERIFY(!isMarked(itemNamed(*score, "wedge")));
    QVERIFY(!score->regenerationPending);
    QCoreApplication::processEvents();
    QCOMPARE(served, 3);
}

void TestHandMoves::emptySelection()
{
    auto score = generated(everyItem);
    QVERIFY(score);
    score->scene->clearSelection();
    QGraphicsItem *note = itemNamed(*score, "note");
    // With nothing selected, moveItemsCommand returns false and the slur and reverse commands
    // record nothing.
    QVERIFY(!score->moveItemsCommand(Score::MoveRight));
    score->slurShiftUpDownCommand(true, true);
    score->reverseCommands();
    QCOMPARE(score->undoStack->count(), 0);
    // The same glyph pointer shows none of the three calls regenerated.
    QCOMPARE(itemNamed(*score, "note"), note); // nothing regenerated

    // An item of an unknown kind is passed over silently.
    auto *stranger = new QGraphicsRectItem(0, 0, 5, 5);
    // The scene takes ownership of the added item, so it is deleted with the scene.
    stranger->setFlag(QGraphicsItem::ItemIsSelectable);
    // A type tag no command handles; selected alone, moveItemsCommand still returns true, yet
    // neither it nor aligning records a step.
    stranger->setData(TagType, 42);
    score->scene->addItem(stranger);
    stranger->setSelected(true);
    QVERIFY(score->moveItemsCommand(Score::MoveUp));
    score->alignItemsCommand(true);
    QCOMPARE(score->undoStack->count(), 0);
}

void TestHandMoves::twoLineWordsKeepTheirMove_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

// Two words of one direction are one block; dragged, the whole block
// stands where it was let go after a regeneration, after the score file is
// saved and opened again, and in the autosave file that recovery opens.
void TestHandMoves::twoLineWordsKeepTheirMove()
{
    QFETCH(bool, horizontal);
    auto score = generated(twoLineWords, horizontal, staffNotation);
    QVERIFY(score);
    const QList<const MyTextItem *> before = afterSolosItems(*score);
    QCOMPARE(before.size(), 1);
    QCOMPARE(before.first()->text, twoLineBlock);
    // The list holds const pointers to items the scene owns; const_cast gives back the item to
    // select and move.
    auto *item = const_cast<MyTextItem *>(before.first());
    const QPointF target = item->scenePos() + QPointF(6.0, 9.0);
    score->scene->clearSelection();
    item->setSelected(true);
    item->setPos(target);
    score->watcher->pushMoveCommands();
    QCOMPARE(score->undoStack->count(), 1);
    // Moved, the block takes no room of its own, so the measures around it
    // may be spaced anew: its place counts from its anchor.
    const QPointF moved = target - blockAnchor(*score);

    // First check: after a plain regeneration the block is whole and stands `moved` from its
    // anchor.
    score->generateScore();
    QString fault = blockFault(*score, moved);
    QVERIFY2(fault.isEmpty(), qPrintable("regenerated: " + fault));

    // QTemporaryDir removes the folder and the saved file when it goes out of scope.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString saved = folder.filePath(QStringLiteral("moved.tnsx"));
    QVERIFY(score->saveFileAs(saved));
    // Opened in a new score, so only what the file stores can keep the move.
    auto again = reopened(saved, horizontal);
    QVERIFY(again);
    fault = blockFault(*again, moved);
    QVERIFY2(fault.isEmpty(), qPrintable("reopened: " + fault));

    score->autoSave();
    // The autosave file is opened in a new score, as recovery opens it.
    auto recovered = reopened(score->autoSavePath(), horizontal);
    QVERIFY(recovered);
    fault = blockFault(*recovered, moved);
    QVERIFY2(fault.isEmpty(), qPrintable("recovered: " + fault));
    // Removed only here: a failed QVERIFY above returns before this line and leaves the file.
    QFile::remove(score->autoSavePath());
}

VELMORA_TEST_MAIN(TestHandMoves)

} // namespace tst_hand_moves
#include "tst_hand_moves.moc"
