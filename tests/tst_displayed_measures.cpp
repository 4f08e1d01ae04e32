// Multi-measure rests and the displayed-measure list: which runs of
// whole-rest measures merge, what the merged measure shows, and that
// merging never changes the model (undo commands keep pointing at live
// objects across regenerations).
#include "support/testenvironment.h"

#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/modelbuilder.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <functional>

namespace tst_displayed_measures {

using MeasureSetup = std::function<void(Score *)>;

namespace {

// Two shown parts; every measure rests in both unless `played` lists it
// (1-based), then part 0 plays a whole note there.
void buildRests(Score *score, int count, const QList<int> &played = {})
{
    // The builder appends to the score it is given; part 0 is the only part `played` can change,
    // and part 1 always rests.
    TestSupport::ModelBuilder builder(score);
    builder.addPart(QStringLiteral("Shakuhachi"));
    builder.addPart(QStringLiteral("Koto"), 5);
    // Measures are counted from 1, so the numbers in `played` match the numbers measureAt takes.
    for (int m = 1; m <= count; ++m) {
        builder.addMeasure();
        // A measure listed in `played` gets a whole C4 in part 0 and so cannot join a run; every
        // other cell gets a whole-measure rest.
        builder.addNotes(0, 1, played.contains(m) ? QStringLiteral("C4/1") : QStringLiteral("r/0"));
        builder.addNotes(1, 1, QStringLiteral("r/0"));
    }
}

// Measure numbers are 1-based here, so number 1 reads index 0; the number has to lie between 1 and
// the measure count.
Measure *measureAt(Score *score, int number)
{
    return score->measures.at(number - 1);
}

// The run length each measure holds, in measure order. With multi-measure rests on, a run of four
// from measure 1 reads 4, 0, 0, 0, a lone resting measure reads 1, and a played measure reads 0.
QList<int> counts(const Score *score)
{
    QList<int> result;
    for (const Measure *measure : score->measures)
        result << measure->multiRestCount;
    return result;
}

// Appends to voice 0 of the given part in a 1-based measure, the list the merge reads directions
// from; the text carries the kind only so that directions can be told apart.
Direction *addDirection(Score *score, int measureNumber, int kind, int part = 0)
{
    auto *direction = new Direction;
    direction->kind = kind;
    direction->text = QStringLiteral("kind %1").arg(kind);
    measureAt(score, measureNumber)->parts.at(part)->voices.use(0)->directions.append(direction);
    return direction;
}

// What an edit's undo command keeps: the model object it changed, and its
// old value to swap back in.
class MoveDirection : public QUndoCommand
{
public:
    // The model still holds the old values, and both redo and undo swap. The first redo, run by
    // QUndoStack::push, puts x in and marks the direction moved; undo puts the saved pair back.
    // Example: a direction at x 0.0 pushed with 3.5 holds 3.5, and after undo it holds 0.0 again.
    MoveDirection(Direction *target, double x) : m_target(target), m_otherX(x) {}
    void undo() override { swap(); }
    void redo() override { swap(); }

private:
    void swap()
    {
        std::swap(m_target->x, m_otherX);
        std::swap(m_target->moved, m_otherMoved);
    }
    // A plain pointer into the model: the command only reaches the right object while regeneration
    // keeps the same Direction, which the last test checks.
    Direction *m_target;
    double m_otherX;
    // Starts true so that the first swap marks the target as moved.
    bool m_otherMoved = true;
};

} // namespace

class TestDisplayedMeasures : public QObject
{
    Q_OBJECT

private slots:
    void storedCountHonouredWhenOff();
    void runsFoundWhenOn_data();
    void runsFoundWhenOn();
    void mergedMeasureShowsTheEndOfItsRun_data();
    void mergedMeasureShowsTheEndOfItsRun();
    void storedCountPastTheLastMeasureStopsThere();
    void mergingLeavesModelAndUndoIntact();
};

// With multi-measure rests off, a count stored in a measure is used even when the measures it
// covers are played; with them on, only rest runs found in the music count.
void TestDisplayedMeasures::storedCountHonouredWhenOff()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    buildRests(&score, 6, {1, 2, 3, 4, 5, 6});
    // Measure 2 claims to stand for four measures, 2 to 5.
    measureAt(&score, 2)->multipleRest = 4;

    score.setMultiMeasureRests(false);
    // Only measure 2 holds a count, so measures 3 to 5 drop out of the displayed list, leaving 1,
    // 2 and 6.
    QCOMPARE(counts(&score), QList<int>({0, 4, 0, 0, 0, 0}));
    QVERIFY(score.buildDisplayedMeasures());
    const QList<Measure *> expected = {measureAt(&score, 1), measureAt(&score, 2),
                                       measureAt(&score, 6)};
    QCOMPARE(score.displayedMeasures, expected);

    // On, the stored count is ignored: these measures are played.
    score.setMultiMeasureRests(true);
    QCOMPARE(counts(&score), QList<int>({0, 0, 0, 0, 0, 0}));
    // With nothing merged, the build reports false and the displayed list is the measure list
    // itself.
    QVERIFY(!score.buildDisplayedMeasures());
    QCOMPARE(score.displayedMeasures, score.measures);
}

// Each row: how many resting measures, which 1-based measures part 0 plays, a change applied
// before the counts are taken, the expected count per measure, and how many measures are
// displayed.
void TestDisplayedMeasures::runsFoundWhenOn_data()
{
    QTest::addColumn<int>("measureCount");
    QTest::addColumn<QList<int>>("played");
    QTest::addColumn<MeasureSetup>("setup");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("displayed");

    // For rows that need no change beyond the played measures.
    const MeasureSetup none = [](Score *) {};
    // The key given at measure 5 starts a new run, so eight rests become two runs of four.
    QTest::newRow("eight rests, key change at the fifth")
        << 8 << QList<int>{} << MeasureSetup([](Score *s) {
               measureAt(s, 5)->keyGiven = true;
               measureAt(s, 5)->fifths = 2;
           })
        << QList<int>{4, 0, 0, 0, 4, 0, 0, 0} << 2;
    QTest::newRow("time change starts a run")
        << 4 << QList<int>{} << MeasureSetup([](Score *s) { measureAt(s, 3)->timeGiven = true; })
        << QList<int>{2, 0, 2, 0} << 2;
    // Measure 3 closes with a repeat, so the run stops after it and measures 4 to 6 form a second
    // run.
    QTest::newRow("right repeat ends the run after it")
        << 6 << QList<int>{} << MeasureSetup([](Score *s) {
               measureAt(s, 3)->rightBarline = true;
               measureAt(s, 3)->rightRepeat = 2;
           })
        << QList<int>{3, 0, 0, 3, 0, 0} << 2;
    // The barline on measure 2 ends the first run after two measures; the other four rest
    // together.
    QTest::newRow("double bar ends the run after it")
        << 6 << QList<int>{} << MeasureSetup([](Score *s) {
               measureAt(s, 2)->rightBarline = true;
               measureAt(s, 2)->rightBarStyle = 2;
           })
        << QList<int>{2, 0, 4, 0, 0, 0} << 2;
    // A measure that opens an ending is not merged into the run before it, so it starts its own.
    QTest::newRow("no run into a measure that starts an ending")
        << 6 << QList<int>{} << MeasureSetup([](Score *s) { measureAt(s, 4)->endingType = 1; })
        << QList<int>{3, 0, 0, 3, 0, 0} << 2;
    // Measure 3 cannot join the run from measure 1, though measure 4 still joins a run that
    // measure 3 starts.
    QTest::newRow("a rehearsal-like direction keeps its measure apart")
        << 4 << QList<int>{} << MeasureSetup([](Score *s) { addDirection(s, 3, 1); })
        << QList<int>{2, 0, 2, 0} << 2;
    // The kind-7 direction lets measure 2 close the first run, so measure 3 begins the next.
    QTest::newRow("a blocking direction ends the run after its measure")
        << 4 << QList<int>{} << MeasureSetup([](Score *s) { addDirection(s, 2, 7); })
        << QList<int>{2, 0, 2, 0} << 2;
    // A wedge may stand inside a run, but never lets it cross a key change.
    QTest::newRow("a wedge does not carry a run across a key change")
        << 4 << QList<int>{} << MeasureSetup([](Score *s) {
               addDirection(s, 3, 3);
               measureAt(s, 3)->keyGiven = true;
           })
        << QList<int>{2, 0, 2, 0} << 2;
    // Both wedge kinds sit inside the run, so all four measures show as one.
    QTest::newRow("wedges stay inside a run") << 4 << QList<int>{} << MeasureSetup([](Score *s) {
        addDirection(s, 2, 3);
        addDirection(s, 4, 5);
    }) << QList<int>{4, 0, 0, 0} << 1;
    // Measure 2 rests between two played measures: a run of one is still counted as 1, and all
    // three measures are displayed.
    QTest::newRow("a lone rest between played measures keeps count 1")
        << 3 << QList<int>{1, 3} << none << QList<int>{0, 1, 0} << 3;
    QTest::newRow("a played second voice is not swallowed")
        << 3 << QList<int>{} << MeasureSetup([](Score *s) {
               // A note in voice 2 of part 0 makes measure 2 no longer rest-only, so measures 1
               // and 3 are each left as runs of one.
               MePart *cell = measureAt(s, 2)->parts.at(0);
               auto *note = new Note;
               note->noteType = 4;
               note->voice = 2;
               cell->voices.use(1)->notes.append(note);
               cell->voices.use(1)->hasNotes = true;
               cell->restOnly = false;
           })
        << QList<int>{1, 0, 1} << 3;
    // Measure 2 plays only in part 0, which is hidden, so all three measures merge into one.
    QTest::newRow("a part that is not shown does not count")
        << 3 << QList<int>{2} << MeasureSetup([](Score *s) { s->parts.at(0)->partOutput = false; })
        << QList<int>{3, 0, 0} << 1;
}

void TestDisplayedMeasures::runsFoundWhenOn()
{
    QFETCH(int, measureCount);
    QFETCH(QList<int>, played);
    QFETCH(MeasureSetup, setup);
    QFETCH(QList<int>, expected);
    QFETCH(int, displayed);

    Score score(QStringLiteral("5.3.1"), 0, false);
    buildRests(&score, measureCount, played);
    // The counts are read straight after setMultiMeasureRests, so the row's change must reach the
    // measures before that call.
    setup(&score);
    score.setMultiMeasureRests(true);
    QCOMPARE(counts(&score), expected);
    // The build reports true exactly when some measures merged, that is, when fewer are displayed
    // than exist.
    QCOMPARE(score.buildDisplayedMeasures(), displayed < measureCount);
    QCOMPARE(score.displayedMeasures.size(), displayed);
}

// Each row sets the ending type of the run's first and last measure and gives the ending type the
// merged measure must show; with no ending on the first measure, the last one's shows as it is.
void TestDisplayedMeasures::mergedMeasureShowsTheEndOfItsRun_data()
{
    QTest::addColumn<int>("firstEnding");
    QTest::addColumn<int>("lastEnding");
    QTest::addColumn<int>("shownEnding");
    QTest::newRow("stop of an ending opened before") << 0 << 2 << 2;
    QTest::newRow("discontinue of an ending opened before") << 0 << 3 << 3;
    QTest::newRow("stop of an ending opened by the rest") << 1 << 2 << 4;
    QTest::newRow("discontinue of an ending opened by the rest") << 1 << 3 << 5;
    QTest::newRow("none") << 0 << 0 << 0;
}

void TestDisplayedMeasures::mergedMeasureShowsTheEndOfItsRun()
{
    QFETCH(int, firstEnding);
    QFETCH(int, lastEnding);
    QFETCH(int, shownEnding);

    Score score(QStringLiteral("5.3.1"), 0, false);
    // Measure 5 plays, so the run is measures 1 to 4.
    buildRests(&score, 5, {5});
    measureAt(&score, 1)->endingType = firstEnding;
    // The closing barline, repeat and ending all sit on the run's last measure, where the merged
    // measure must pick them up.
    Measure *last = measureAt(&score, 4);
    last->rightBarline = true;
    last->rightBarStyle = 1;
    last->rightRepeat = 2;
    last->endingType = lastEnding;
    // In part 0: a wedge on measure 2, a kind-2 direction on measure 3, a wedge stop and a kind-2
    // text on measure 4; part 1 gets a wedge of its own on measure 3.
    Direction *crescendo = addDirection(&score, 2, 3);
    addDirection(&score, 3, 2); // not a wedge: stays with its own measure
    Direction *diminuendo = addDirection(&score, 3, 4, 1);
    Direction *wedgeStop = addDirection(&score, 4, 5);
    Direction *words = addDirection(&score, 4, 2);

    score.setMultiMeasureRests(true);
    // Only the first measure holds the run; measure 5 plays.
    QCOMPARE(counts(&score), QList<int>({4, 0, 0, 0, 0}));
    QVERIFY(score.buildDisplayedMeasures());
    Measure *shown = measureAt(&score, 1);
    QCOMPARE(score.displayedMeasures, QList<Measure *>({shown, measureAt(&score, 5)}));
    // The shown barline fields come from measure 4, not from measure 1.
    QCOMPARE(shown->shownRightBarline, true);
    QCOMPARE(shown->shownRightBarStyle, 1);
    QCOMPARE(shown->shownRightRepeat, 2);
    QCOMPARE(shown->shownEndingType, shownEnding);
    // In measure order: the wedges between, then the last measure's
    // directions, so a hairpin opened inside the run meets its stop after it.
    const Voice *voice0 = shown->parts.at(0)->voices.first();
    // The kind-2 direction on measure 3 is left out, while the kind-2 text on measure 4 is kept.
    QCOMPARE(voice0->mergedDirections, QList<Direction *>({crescendo, wedgeStop, words}));
    // For a measure that heads a run, the directions it shows are the merged list.
    QCOMPARE(voice0->shownDirections(), voice0->mergedDirections);
    // Each part gets its own merged list; part 1 holds only its wedge.
    QCOMPARE(shown->parts.at(1)->voices.first()->mergedDirections,
             QList<Direction *>({diminuendo}));
    // The measure's own barline and ending stay as the file gave them.
    QCOMPARE(shown->rightBarline, false);
    QCOMPARE(shown->endingType, firstEnding);
    // Merging fills mergedDirections and leaves the measure's own list as it was, here empty.
    QVERIFY(voice0->directions.isEmpty());
}

// A stored count that reaches past the score is cut at the last measure.
void TestDisplayedMeasures::storedCountPastTheLastMeasureStopsThere()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    buildRests(&score, 3);
    // Nine measures claimed from measure 2, but only measures 2 and 3 exist.
    measureAt(&score, 2)->multipleRest = 9;
    measureAt(&score, 3)->rightBarline = true;
    measureAt(&score, 3)->rightBarStyle = 1;
    score.setMultiMeasureRests(false);
    QVERIFY(score.buildDisplayedMeasures());
    // Measures 1 and 2 are displayed; measure 2 covers measure 3.
    QCOMPARE(score.displayedMeasures.size(), 2);
    // Measure 3 is the last measure the run covers, so its barline style is shown on measure 2.
    QCOMPARE(measureAt(&score, 2)->shownRightBarStyle, 1);
}

// Regeneration as the program runs it must merge without writing to the model, so an undo command
// keeps pointing at live objects and an edit to a swallowed direction shows through the merged
// measure.
void TestDisplayedMeasures::mergingLeavesModelAndUndoIntact()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    // Measure 6 plays, so measures 1 to 5 form one run.
    buildRests(&score, 6, {6});
    // Set in the style; regenerate reads it back into the score.
    score.style->multiMeasureRests = true;
    score.page->horizontal = true;
    measureAt(&score, 5)->rightBarline = true;
    measureAt(&score, 5)->rightBarStyle = 1;
    // The wedge stop on measure 5 ends up in the merged measure; it is the object the undo command
    // edits.
    Direction *swallowed = addDirection(&score, 5, 5);
    addDirection(&score, 3, 3);
    // A copy of the pointers, to show later that regeneration kept the same Measure objects.
    const QList<Measure *> measures = score.measures;
    const QString original = TestSupport::dumpModel(&score);

    // The steps run in this order: turn merging on or off from the style, build the displayed
    // list, then lay out the horizontal score.
    auto regenerate = [&score]() {
        score.setMultiMeasureRests(score.style->multiMeasureRests);
        const bool merged = score.buildDisplayedMeasures();
        score.layoutHorizontalScore();
        return merged;
    };
    QVERIFY(regenerate());
    // Merging and layout leave the model dump unchanged.
    QCOMPARE(TestSupport::dumpModel(&score), original);

    // Pushing runs redo, so the direction now has x 3.5.
    score.undoStack->push(new MoveDirection(swallowed, 3.5));
    const QString edited = TestSupport::dumpModel(&score);
    QVERIFY(edited != original);
    // Two regenerations in a row: the second must not add the merged directions a second time.
    QVERIFY(regenerate());
    QVERIFY(regenerate());
    // Regeneration neither rebuilt nor changed the model: same objects,
    // same content, and the merged rest shows the edited direction once.
    QCOMPARE(score.measures, measures);
    QCOMPARE(TestSupport::dumpModel(&score), edited);
    const QList<Direction *> merged =
        measureAt(&score, 1)->parts.at(0)->voices.first()->mergedDirections;
    QCOMPARE(merged.count(swallowed), 1);
    // The wedge from measure 3 and the edited direction from measure 5.
    QCOMPARE(merged.size(), 2);
    QCOMPARE(measureAt(&score, 1)->shownRightBarStyle, 1);

    // Undo swaps back the x held since the push.
    score.undoStack->undo();
    QCOMPARE(swallowed->x, 0.0);
    QVERIFY(regenerate());
    // After undo and one more regeneration, the model matches its first dump; redo then makes the
    // edit again.
    QCOMPARE(TestSupport::dumpModel(&score), original);
    score.undoStack->redo();
    QCOMPARE(TestSupport::dumpModel(&score), edited);
}

VELMORA_TEST_MAIN(TestDisplayedMeasures)

} // namespace tst_displayed_measures
#include "tst_displayed_measures.moc"
