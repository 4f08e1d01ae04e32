// Regeneration of a whole score: its trace lines, completion on empty
// scores, loaded fixtures and corpus files in both writing directions,
// the reset of every drawing helper, guarded beat lengths, flat memory
// over many regenerations, a model that survives edits, regenerations and
// undo with multi-measure rests on, and the one deliberate rebuild.
#include "support/testenvironment.h"

#include "drawing/beams.h"
#include "drawing/bracketline.h"
#include "drawing/longrep.h"
#include "drawing/mytextitem.h"
#include "drawing/octshift.h"
#include "drawing/slurs.h"
#include "drawing/syllabics.h"
#include "drawing/tie.h"
#include "drawing/watcheritem.h"
#include "drawing/waveline.h"
#include "drawing/wedge.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/directive.h"
#include "model/glyphitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/selectednote.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"
#include "support/scriptedprompter.h"
#include "view/movecommands.h"
#include "view/scene.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QUndoStack>
#include <QtTest>

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>

namespace tst_regeneration {

namespace {

// generateScore writes this trace line once on entry. Counting it tells how many regenerations ran
// while a MessageCapture was live.
const QString entryLine = QStringLiteral("generateScore: entered----------.");

std::unique_ptr<Score> newScore()
{
    // This version string shows up in the footer text that traceAndCompletion searches for.
    return std::make_unique<Score>(QStringLiteral("5.3.1"), 1, false);
}

// A file that cannot be opened stops the whole run through qFatal, not just the current test.
// Bytes are read as UTF-8.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

QString fixturePath(const QString &name)
{
    return TestSupport::sourcePath(QStringLiteral("tests/fixtures/regeneration/") + name);
}

// Loading only parses documentText into the model and does not regenerate. A parse result that
// holds a value counts as success, whatever that value is.
bool load(Score &score, const QString &path)
{
    score.documentText = readText(path);
    return score.parseScoreXml(false).has_value();
}

// Item type, visibility and rounded scene position of every scene item,
// sorted: two equal pictures give the same text.
QStringList pictureOf(const Score &score)
{
    QStringList lines;
    for (const QGraphicsItem *item : score.scene->items()) {
        const QPointF p = item->scenePos();
        lines.append(QStringLiteral("%1 %2 %3 %4")
                         .arg(item->type())
                         .arg(item->isVisible())
                         .arg(qRound(p.x()))
                         .arg(qRound(p.y())));
    }
    // Sorting makes the picture independent of the order items() returns. Rounding to whole scene
    // units means float drift below one unit does not count as a difference.
    lines.sort();
    return lines;
}

// Align items are summed over every voice of every part cell of every measure. memoryStaysFlat
// compares this count across regenerations to see that none pile up.
int alignItemCount(const Score &score)
{
    int count = 0;
    for (const Measure *measure : score.measures) {
        for (const MePart *cell : measure->parts) {
            for (const Voice *voice : cell->voices)
                count += int(voice->alignItems.size());
        }
    }
    return count;
}

// The memory the process holds in kilobytes: what the C library's
// allocator has handed out where it tells, else the resident memory. The
// resident figure moves in whole pages, and where the heap is backed by
// 2 MB pages (platform/hugepageheap.h) a block placed a few bytes past a
// page's end counts 2 MB.
qint64 heldKb()
{
#if defined(__GLIBC__)
    // uordblks is heap memory in use and hblkhd is memory in blocks mapped separately by the
    // allocator. Their byte sum is divided by 1024 to give kilobytes.
    const struct mallinfo2 usage = mallinfo2();
    return qint64(usage.uordblks + usage.hblkhd) / 1024;
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    // The second field of statm is the resident set in pages, so it is multiplied by the page size
    // in kB. A missing file or a short line gives -1.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
#endif
}

Directive *addDirective(Note *note, const QString &text)
{
    // The note is passed in as the directive's parent and also gets the pointer in its list. The
    // kind comes from Score::getDirectiveType, exactly as a parsed directive's would.
    auto *directive = new Directive(note);
    directive->text = text;
    directive->kind = Score::getDirectiveType(text);
    note->directives.append(directive);
    return directive;
}

} // namespace

class TestRegeneration : public QObject
{
    Q_OBJECT

private slots:
    void traceAndCompletion_data();
    void traceAndCompletion();
    void loadedScoresRegenerateAlike_data();
    void loadedScoresRegenerateAlike();
    void everyDrawingHelperIsReset();
    void beatLengthsOfZeroOrLessStopNothing_data();
    void beatLengthsOfZeroOrLessStopNothing();
    void memoryStaysFlat();
    void multiMeasureRestsKeepTheModelThroughEditAndUndo();
    void rebuildModelClearsWhatPointsIntoTheModel();
    void refusedRebuildChangesNothing_data();
    void refusedRebuildChangesNothing();
    void requestedRegenerationRunsOnce();
};

void TestRegeneration::traceAndCompletion_data()
{
    // Parts without measures, measures without parts, and neither at all must each still complete
    // a regeneration and draw the footer.
    QTest::addColumn<int>("partCount");
    QTest::addColumn<int>("measureCount");
    QTest::newRow("no parts, no measures") << 0 << 0;
    QTest::newRow("parts, no measures") << 2 << 0;
    QTest::newRow("measures, no parts") << 0 << 3;
    QTest::newRow("one part, three measures") << 1 << 3;
}

void TestRegeneration::traceAndCompletion()
{
    QFETCH(int, partCount);
    QFETCH(int, measureCount);

    auto score = newScore();
    TestSupport::ModelBuilder builder(score.get());
    for (int p = 0; p < partCount; ++p)
        builder.addPart(QStringLiteral("P%1").arg(p), NotationStyle::KinkoSimple)->noteFontSize =
            4.0 + p;
    for (int m = 0; m < measureCount; ++m) {
        builder.addMeasure();
        for (int p = 0; p < partCount; ++p)
            builder.addNotes(p, 1, QStringLiteral("D4/4 F4/4 G4/4 A4/4"));
    }

    // Capture starts just before the call, so exactly one entry line and one elapsed-time line are
    // expected, with the entry line first.
    TestSupport::MessageCapture capture;
    QVERIFY(score->generateScore());
    const QStringList lines = capture.lines();
    QCOMPARE(lines.count(entryLine), 1);
    const QStringList elapsed = lines.filter(
        QRegularExpression(QStringLiteral("^generate score elapsed time \\(ms\\) = \\d+$")));
    QCOMPARE(elapsed.size(), 1);
    QVERIFY(lines.indexOf(entryLine) < lines.indexOf(elapsed.first()));

    QCOMPARE(score->maxNoteSize, partCount == 0 ? 0.0 : 3.0 + partCount);
    // The watcher item must sit in the score's current scene, not in a scene left over from
    // before.
    QVERIFY(score->watcher && score->watcher->scene() == score->scene);
    QCOMPARE(score->displayedMeasures.size(), qsizetype(measureCount));
    for (const Measure *measure : std::as_const(score->measures)) {
        QVERIFY(measure->measureItem);
        // A measure only needs a positive width when there are parts to lay out in it.
        QVERIFY(partCount == 0 || measure->width > 0.0);
    }
    // The footer line is there even without measures.
    int footers = 0;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (const auto *text = dynamic_cast<const MyTextItem *>(item))
            footers += text->text.startsWith(QStringLiteral("Produced by Velmora version 5.3.1"));
    }
    QCOMPARE(footers, 1);
}

void TestRegeneration::loadedScoresRegenerateAlike_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    // Every file is regenerated in both writing directions, horizontal and vertical.
    const QStringList files = {
        fixturePath(QStringLiteral("regen-MultiRestsAndNotes.xml")),
        TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml")),
        TestSupport::fixturePath(
            QStringLiteral("corpus/lilypond-musicxml-testsuite/02c-Rests-MultiMeasureRests.xml")),
        TestSupport::fixturePath(
            QStringLiteral("corpus/lilypond-musicxml-testsuite/03c-Rhythm-DivisionChange.xml")),
        TestSupport::fixturePath(
            QStringLiteral("corpus/lilypond-musicxml-testsuite/03e-Rhythm-No-Divisions.xml")),
        TestSupport::fixturePath(
            QStringLiteral("corpus/lilypond-musicxml-testsuite/11c-TimeSignatures-Complex.xml")),
    };
    for (const QString &file : files) {
        const QString name = QFileInfo(file).baseName();
        QTest::newRow(qPrintable(name + QStringLiteral(" horizontal"))) << file << true;
        QTest::newRow(qPrintable(name + QStringLiteral(" vertical"))) << file << false;
    }
}

void TestRegeneration::loadedScoresRegenerateAlike()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);

    auto score = newScore();
    QVERIFY(load(*score, path));
    score->page->horizontal = horizontal;
    // The pointer lists are copied so they can be compared after regenerating. Equal lists mean
    // the very same objects, not merely equal contents.
    const QList<Measure *> measures = score->measures;
    const QList<Part *> parts = score->parts;
    QVERIFY(!measures.isEmpty());

    QVERIFY(score->generateScore());
    const QStringList first = pictureOf(*score);
    QVERIFY(!score->displayedMeasures.isEmpty());
    for (const Measure *measure : std::as_const(score->displayedMeasures))
        QVERIFY(measure->width > 0.0);

    // A second regeneration on the same model must give an identical sorted picture to the first.
    QVERIFY(score->generateScore());
    QCOMPARE(pictureOf(*score), first);
    // The same model objects: nothing was rebuilt.
    QCOMPARE(score->measures, measures);
    QCOMPARE(score->parts, parts);
    // reload stays unset, so neither regeneration asked for the document to be read again.
    QVERIFY(!score->reload);
}

void TestRegeneration::everyDrawingHelperIsReset()
{
    auto score = newScore();
    TestSupport::ModelBuilder builder(score.get());
    Part *part = builder.addPart(QStringLiteral("P"), NotationStyle::KinkoSimple);
    Measure *measure = builder.addMeasure();
    Note *note = builder.addNotes(0, 1, QStringLiteral("D4/4")).first();

    // Starts left open, as a start without its stop leaves them.
    part->tie->tieStart(note, 0, QPointF(), QPointF());
    part->wedge->startSlots[1].startMeasure = measure;
    part->waveLine->startMeasure = measure;
    part->waveLine->startNote = note;
    part->bracketLine->startSlots[4].startMeasure = measure;
    part->octShift->startSlots[0].startMeasure = measure;
    // Voices 0 and 31 are set, but the checks afterwards cover every voice below Part::voiceCount.
    for (int v : {0, 31}) {
        part->slurs.at(v)->startSlots[3].startMeasure = measure;
        part->syllabics.at(v)->startSlots[15].startMeasure = measure;
        part->longRepeats.at(v)->started = true;
        part->longRepeats.at(v)->startMeasure = measure;
        // The beam helper gets strokes, a level start and a group start. After regenerating,
        // stroke count, stroke start, group start and the level-2 start must all read zero.
        part->beams.at(v)->setStrokes(3, 12.0);
        part->beams.at(v)->beamStart(2, 7.0);
        part->beams.at(v)->setGroupStart(5.0);
    }

    QVERIFY(score->generateScore());

    QVERIFY(part->tie->openTies().isEmpty());
    for (const Wedge::Slot &slot : part->wedge->startSlots)
        QVERIFY(!slot.startMeasure);
    QVERIFY(!part->waveLine->startMeasure && !part->waveLine->startNote);
    for (const BracketLine::Slot &slot : part->bracketLine->startSlots)
        QVERIFY(!slot.startMeasure);
    for (const OctShift::Slot &slot : part->octShift->startSlots)
        QVERIFY(!slot.startMeasure);
    for (int v = 0; v < Part::voiceCount; ++v) {
        for (const Slurs::Slot &slot : part->slurs.at(v)->startSlots)
            QVERIFY(!slot.startMeasure);
        for (const Syllabics::Slot &slot : part->syllabics.at(v)->startSlots)
            QVERIFY(!slot.startMeasure);
        QVERIFY(!part->longRepeats.at(v)->started && !part->longRepeats.at(v)->startMeasure);
        const Beams *beams = part->beams.at(v);
        QCOMPARE(beams->strokeCount(), 0);
        QCOMPARE(beams->strokeStart(), 0.0);
        QCOMPARE(beams->groupStart(), 0.0);
        QCOMPARE(beams->levelStart(2), 0.0);
    }
}

void TestRegeneration::beatLengthsOfZeroOrLessStopNothing_data()
{
    // These rows cover zero and negative divisions, a zero beat type, zero beats, negative beats,
    // and 6/8 with divisions of 0 and of 1.
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<int>("divisions");
    QTest::newRow("divisions 0") << 4 << 4 << 0;
    QTest::newRow("divisions -4") << 4 << 4 << -4;
    QTest::newRow("6/8, divisions 1") << 6 << 8 << 1;
    QTest::newRow("6/8, divisions 0") << 6 << 8 << 0;
    QTest::newRow("beat type 0") << 4 << 0 << 4;
    QTest::newRow("0 beats of eighths") << 0 << 8 << 2;
    QTest::newRow("negative beats") << -3 << 4 << 4;
}

void TestRegeneration::beatLengthsOfZeroOrLessStopNothing()
{
    QFETCH(int, beats);
    QFETCH(int, beatType);
    QFETCH(int, divisions);

    auto score = newScore();
    // Note spacers are switched on so that spacer insertion also runs over these measures.
    score->style->insertNoteSpacer = true;
    TestSupport::ModelBuilder builder(score.get());
    // Two parts in different notation styles take the same measures, so both styles' layout meets
    // the bad values.
    for (int style : {int(NotationStyle::KinkoSimple), int(NotationStyle::TozanTrad)})
        builder.addPart(QStringLiteral("P"), style);
    for (int m = 0; m < 2; ++m) {
        // Every measure gets the same time signature and divisions from the row.
        builder.addMeasure(beats, beatType, divisions);
        builder.addNotes(0, 1, QStringLiteral("D4/4=4 F4/8=2 G4/8=2 A4/4=4"));
        builder.addNotes(1, 1, QStringLiteral("D4/4=4 F4/4=4"));
    }

    QElapsedTimer timer;
    timer.start();
    // The regeneration must succeed and finish within ten seconds, so a run that goes on without
    // end fails here.
    QVERIFY(score->generateScore());
    QVERIFY(timer.elapsed() < 10000);
    for (const Measure *measure : std::as_const(score->measures)) {
        // Every measure's width must come out finite and positive, not NaN, infinite, zero or
        // negative.
        QVERIFY(std::isfinite(measure->width) && measure->width > 0.0);
        // No beat length means no ticks past the measure's own length.
        QVERIFY(measure->aligner->tickList.size() <= 16 * 12 + 1);
    }
}

void TestRegeneration::memoryStaysFlat()
{
    // 40 measures of eight eighths with parentheses, breaths and spacers:
    // several hundred glyph items per regeneration.
    auto score = newScore();
    score->style->insertNoteSpacer = true;
    TestSupport::ModelBuilder builder(score.get());
    Part *part = builder.addPart(QStringLiteral("P"), NotationStyle::KinkoSimple);
    // A real font from the style's folder gives glyph items a shared renderer. Its reference count
    // is what the lambda below watches.
    part->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(part->notationStyle));
    for (int m = 0; m < 40; ++m) {
        builder.addMeasure(4, 4, 2);
        const QList<Note *> notes =
            builder.addNotes(0, 1, QStringLiteral("D4/8 F4/8 G4/8 A4/8 D5/8 A4/8 G4/8 F4/8"));
        for (Note *note : notes) {
            note->breath = true;
            addDirective(note, QStringLiteral(".("));
            addDirective(note, QStringLiteral(".)"));
        }
    }

    // Ten regenerations come first so that one-time growth is over before the item counts and the
    // memory baseline are taken.
    for (int i = 0; i < 10; ++i)
        score->generateScore();
    const int sceneItems = int(score->scene->items().size());
    const int alignItems = alignItemCount(*score);
    const qint64 before = heldKb();
#if !VELMORA_UNDER_SANITIZER
    // AddressSanitizer's allocator keeps its own books: the C library's
    // figures read zero there.
    QVERIFY(before > 0);
#endif

    // Every glyph item holds a reference to its font: references beyond the
    // scene's items are glyphs that were made and never placed.
    const auto fontHeldOutsideScene = [&score, part] {
        long inScene = 0;
        for (QGraphicsItem *item : score->scene->items()) {
            const auto *glyph = dynamic_cast<const GlyphItem *>(item);
            inScene += glyph && glyph->renderer() == part->noteFontRenderer.get() ? 1 : 0;
        }
        // use_count counts every owner of the renderer, including the part's own pointer. After
        // subtracting the glyphs in the scene, heldBefore is a baseline to compare against, not
        // zero.
        return part->noteFontRenderer.use_count() - inScene;
    };
    const long heldBefore = fontHeldOutsideScene();
    for (int i = 0; i < 50; ++i) {
        // Glyphs made now and never placed must not outlive the next
        // regeneration.
        score->prepareAlignment();
        // Calling prepareAlignment alone must raise the count. Otherwise the equality after
        // generateScore would prove nothing about unplaced glyphs being freed.
        QVERIFY(fontHeldOutsideScene() > heldBefore);
        score->generateScore();
        // Each round must leave the same numbers of scene items, align items and outside font
        // references as the baseline.
        QCOMPARE(int(score->scene->items().size()), sceneItems);
        QCOMPARE(alignItemCount(*score), alignItems);
        QCOMPARE(fontHeldOutsideScene(), heldBefore);
    }
    // Growth is measured against the baseline taken after warm-up, and must stay under 2048 kB
    // over 50 rounds.
    const qint64 growth = heldKb() - before;
    qDebug() << "memory growth over 50 regenerations (kB):" << growth;
#if !VELMORA_UNDER_SANITIZER
    // AddressSanitizer holds freed memory back in quarantine, so memory
    // grows there whatever the program does; the counts above still hold.
    QVERIFY2(growth < 2048, qPrintable(QString::number(growth)));
#endif
}

void TestRegeneration::multiMeasureRestsKeepTheModelThroughEditAndUndo()
{
    auto score = newScore();
    // The fixture holds five measures. With multi-measure rests on, they show as three displayed
    // measures, while the model keeps all five.
    QVERIFY(load(*score, fixturePath(QStringLiteral("regen-MultiRestsAndNotes.xml"))));
    score->style->multiMeasureRests = true;
    QVERIFY(score->generateScore());
    QCOMPARE(score->measures.size(), qsizetype(5));
    QCOMPARE(score->displayedMeasures.size(), qsizetype(3));
    QVERIFY(!score->reload);

    const QList<Measure *> measures = score->measures;
    // The model dump taken before the edit is what the model must match again after undo and a
    // regeneration.
    const QString modelBefore = TestSupport::dumpModel(score.get());
    Direction *direction = measures.at(0)->parts.at(0)->voices.at(0)->directions.value(0);
    QVERIFY(direction);
    const QPointF offsetBefore(direction->x, direction->y);

    // Pushing runs the command's redo, which sets the direction's offset. The direction is one the
    // command holds by pointer, so the model must not be rebuilt under it.
    score->undoStack->push(new DirectionMove(score.get(), direction, QPointF(2.5, -1.0)));
    QVERIFY(score->generateScore());
    QCOMPARE(score->measures, measures); // the command's target still lives
    QCOMPARE(score->displayedMeasures.size(), qsizetype(3));
    QCOMPARE(QPointF(direction->x, direction->y), QPointF(2.5, -1.0));

    // A regeneration between redo and undo checks that undo still reaches the same direction
    // afterwards.
    QVERIFY(score->generateScore());
    score->undoStack->undo();
    QCOMPARE(QPointF(direction->x, direction->y), offsetBefore);
    QVERIFY(score->generateScore());
    // After undo, the whole model, not just this offset, dumps exactly as it did before the edit.
    QCOMPARE(TestSupport::dumpModel(score.get()), modelBefore);
    score->undoStack->redo();
    QVERIFY(score->generateScore());
    QCOMPARE(QPointF(direction->x, direction->y), QPointF(2.5, -1.0));

    // Off again: every measure shows, from the same model.
    score->style->multiMeasureRests = false;
    QVERIFY(score->generateScore());
    QCOMPARE(score->displayedMeasures.size(), qsizetype(5));
    QCOMPARE(score->measures, measures);
}

void TestRegeneration::rebuildModelClearsWhatPointsIntoTheModel()
{
    auto score = newScore();
    const QString path = fixturePath(QStringLiteral("regen-MultiRestsAndNotes.xml"));
    QVERIFY(load(*score, path));
    QVERIFY(score->generateScore());
    const QString text = readText(path);
    const QString documentTextBefore = score->documentText;
    const QString modelBefore = TestSupport::dumpModel(score.get());

    // Four things that point into the model are set up: an undo command on a direction, a selected
    // note, a selected measure, and guarded pointers to the first part and measure.
    Direction *direction = score->measures.at(0)->parts.at(0)->voices.at(0)->directions.value(0);
    score->undoStack->push(new DirectionMove(score.get(), direction, QPointF(1.0, 1.0)));
    score->selectedNotes.append(new SelectedNote(0, 0, 0, 0));
    score->selectedMeasures.append(2);
    // A QPointer goes null when its object is deleted, which shows whether the model objects were
    // replaced.
    QPointer<Part> oldPart = score->parts.first();
    QPointer<Measure> oldMeasure = score->measures.first();

    // A refused text changes nothing.
    TestSupport::prompter().reset();
    // The refused text raises a prompt and leaves the document text and every old model object as
    // they were.
    QVERIFY(!score->rebuildModel(QStringLiteral("<not a score")));
    QVERIFY(!TestSupport::prompter().texts().isEmpty());
    QCOMPARE(score->documentText, documentTextBefore);
    QVERIFY(oldPart && oldMeasure);

    // Rebuilding from the file's own text succeeds. It empties the undo stack and both selections,
    // since these point into the old model.
    QVERIFY(score->rebuildModel(text));
    QCOMPARE(score->undoStack->count(), 0);
    QVERIFY(score->selectedNotes.isEmpty());
    QVERIFY(score->selectedMeasures.isEmpty());
    QVERIFY(oldPart.isNull() && oldMeasure.isNull()); // new model objects
    QCOMPARE(score->documentText, text);
    QVERIFY(score->generateScore());
    // The new objects, once regenerated, dump the same as the model first loaded from this file.
    QCOMPARE(TestSupport::dumpModel(score.get()), modelBefore);
}

void TestRegeneration::refusedRebuildChangesNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not XML") << QStringLiteral("garbage");
    // A timewise score and a partwise one whose note names voice 40 are refused, just like text
    // that is not XML.
    QTest::newRow("timewise") << QStringLiteral("<score-timewise><part-list/></score-timewise>");
    QTest::newRow("voice 40") << QStringLiteral(
        "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
        "<measure><note><rest/><duration>1</duration><voice>40</voice></note></measure></part>"
        "<tarn-page><horizontal>true</horizontal></tarn-page></score-partwise>");
}

// A loaded, edited and saved score meets a text the loader refuses: the
// edit stays undoable and the next save writes what the last one did.
void TestRegeneration::refusedRebuildChangesNothing()
{
    QFETCH(QString, text);
    // Every save writes a new update time, so it is cut out before two saved files are compared.
    static const QRegularExpression updateTime(
        QStringLiteral("<last-update-date-time>[^<]*</last-update-date-time>"));
    const auto savedText = [](const QString &path) { return readText(path).remove(updateTime); };

    auto score = newScore();
    QVERIFY(load(*score, fixturePath(QStringLiteral("regen-MultiRestsAndNotes.xml"))));
    QVERIFY(score->generateScore());
    Direction *direction = score->measures.at(0)->parts.at(0)->voices.at(0)->directions.value(0);
    QVERIFY(direction);
    score->undoStack->push(new DirectionMove(score.get(), direction, QPointF(2.0, 3.0)));
    score->selectedMeasures.append(2);
    const QString path = QDir::homePath() + QStringLiteral("/rebuild.tnsx");
    QVERIFY(score->saveFileAs(path));
    QVERIFY(score->generateScore());
    // The score is marked as changed after the save, so the test can see that a refusal keeps the
    // flag.
    score->setChanged(true);
    const QString before = savedText(path);
    const QString documentText = score->documentText;
    const QStringList picture = pictureOf(*score);

    TestSupport::prompter().reset();
    QVERIFY(!score->rebuildModel(text));
    // Exactly one warning is shown for the refusal. The file path, selection, document text and
    // picture all stay as they were.
    QCOMPARE(TestSupport::prompter().texts(QStringLiteral("warning")).size(), 1);
    QCOMPARE(score->documentText, documentText);
    QCOMPARE(score->filePath, path);
    QVERIFY(score->changed);
    QCOMPARE(score->selectedMeasures, QList<int>{2});
    QCOMPARE(pictureOf(*score), picture);
    // Even the voice 40 text, whose tarn-page sets horizontal to true, leaves the page not
    // horizontal.
    QVERIFY(!score->page->horizontal);

    QVERIFY(score->undoStack->canUndo());
    // The move pushed before the refusal can still be undone and redone on the same direction.
    score->undoStack->undo();
    QVERIFY(!direction->moved);
    score->undoStack->redo();
    QVERIFY(direction->moved);
    QVERIFY(score->saveFile());
    // Saving again writes the same text as the save before the refusal, leaving aside the update
    // time.
    QCOMPARE(savedText(path), before);
}

void TestRegeneration::requestedRegenerationRunsOnce()
{
    auto score = newScore();
    TestSupport::ModelBuilder builder(score.get());
    builder.addPart(QStringLiteral("P"), NotationStyle::KinkoSimple);
    builder.addMeasure();
    TestSupport::MessageCapture capture;
    // Two requests in a row give a single regeneration. It runs later from the event loop, not
    // inside requestRegeneration.
    score->requestRegeneration();
    score->requestRegeneration();
    QCOMPARE(capture.count(entryLine), 0); // not from inside the caller
    // QTRY_COMPARE spins the event loop until the one regeneration has run. The extra
    // processEvents then checks that the second request did not queue another.
    QTRY_COMPARE(capture.count(entryLine), 1);
    QCoreApplication::processEvents();
    QCOMPARE(capture.count(entryLine), 1);
    QVERIFY(score->watcher);
}

VELMORA_TEST_MAIN(TestRegeneration)

} // namespace tst_regeneration
#include "tst_regeneration.moc"
