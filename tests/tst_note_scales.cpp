// Scale assignment: every note gets its pitch number, shift, key, scale and
// scale index from a walk measure by measure and voice by voice; transpose
// and scale directives take effect at their note; a faulty 25-string scale
// directive or a tuning beyond MIDI's pitches warns once, not at every
// regeneration.
#include "support/testenvironment.h"

#include "document/directive_type.h"
#include "model/directive.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/modelbuilder.h"

#include <QElapsedTimer>
#include <QScopedPointer>

namespace tst_note_scales {

namespace {

// Thirteen values that the tests expect as the koto style's own tuning, named Koto13(Hira_D), both
// with no directive and when written out in a directive.
const QString kotoTuning = QStringLiteral("4,-3,-1,0,4,5,9,11,12,16,17,21,23");
// Twenty-five values. With the name 'Koto25' they build a scale; with any other spelling the
// directive is refused with a warning.
const QString tuning25 =
    QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");

// Creates a directive on the note and takes its kind from Score::getDirectiveType, so test
// directives are classified the same way as any other text. Appending keeps the call order as the
// directive order, which the "first of two counts" rows depend on. The deleted flag lets rows
// check that deleted directives are passed over.
Directive *addDirective(Note *note, const QString &text, bool deleted = false)
{
    auto *directive = new Directive(note);
    directive->text = text;
    directive->kind = Score::getDirectiveType(text);
    directive->deleted = deleted;
    note->directives.append(directive);
    return directive;
}

// voiceNumber is one-based, matching the builder's addNotes, hence the subtraction. Every index
// goes through at(), so a measure, part or voice that does not exist is not caught here.
QList<Note *> notesOf(const Score &score, int measure, int part, int voiceNumber)
{
    return score.measures.at(measure)->parts.at(part)->voices.at(voiceNumber - 1)->notes;
}

} // namespace

// Each test builds a small score with ModelBuilder, attaches directive texts to chosen notes, runs
// SetNoteScales and reads back the values it stamped on every note.
class TestNoteScales : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyScores();
    void kotoWithoutDirectives();
    void instrumentKeyShiftsEveryNote();
    void transpositionWalksMeasureByMeasure();
    void transposeTexts_data();
    void transposeTexts();
    void scaleDirectives_data();
    void scaleDirectives();
    void scaleIndexFollowsScaleTexts();
    void stylesWithoutBuilderFindNoNames();
    void faultyKotoScaleWarnsOncePerDirective();
    void tuningBeyondMidiNamesNothing_data();
    void tuningBeyondMidiNamesNothing();
};

void TestNoteScales::init()
{
    // Clearing the prompter before each test makes the warning counts start at zero, so prompts
    // from one test do not leak into the next.
    TestSupport::prompter().reset();
}

void TestNoteScales::emptyScores()
{
    Score none(QStringLiteral("5.3.1"), 1, false);
    // With no parts there is nothing to build and noteScales stays empty.
    none.SetNoteScales();
    QVERIFY(none.noteScales.empty());

    Score noMeasures(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&noMeasures);
    builder.addPart(QStringLiteral("Koto"), 5);
    builder.addPart(QStringLiteral("Kinko"), 0);
    noMeasures.parts.at(0)->scaleTexts << QStringLiteral("stale");
    // Even with no measures to walk, there is one note scale per part, and stale scaleTexts are
    // cleared. Each run therefore rebuilds the per-part state from scratch.
    noMeasures.SetNoteScales();
    QCOMPARE(noMeasures.noteScales.size(), size_t(2));
    QVERIFY(noMeasures.parts.at(0)->scaleTexts.isEmpty());
}

void TestNoteScales::kotoWithoutDirectives()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Koto"), 5);
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("D4/4 r/4 G3/4 +D4/4"));
    score.SetNoteScales();

    // The default koto scale is rebuilt independently through the same factory. Each note, the
    // rest included, must compare equal to it, with scaleIndex -1 because no scale directive is in
    // force, and no shift.
    QScopedPointer<NoteScale> expected(
        score.createScaleKoto(kotoTuning, QStringLiteral("Koto13(Hira_D)"), false));
    for (const Note *note : notes) {
        QVERIFY(note->noteScale);
        QVERIFY(*note->noteScale == *expected);
        QCOMPARE(note->scaleIndex, -1);
        QCOMPARE(note->pitchShift, 0);
    }
    const Note *d4 = notes.first();
    // With no shift, pitchIndex equals pitchNumber, here 4. The first two names at that index are
    // "5" and "1".
    QCOMPARE(d4->pitchNumber, 4);
    QCOMPARE(d4->pitchIndex, 4);
    QCOMPARE(d4->noteScale->names(d4->pitchIndex).mid(0, 2),
             QStringList({QStringLiteral("5"), QStringLiteral("1")}));
    QCOMPARE(notes.at(2)->pitchIndex, -3);
    // A rest is stamped like any note; its empty step reads as C.
    QCOMPARE(notes.at(1)->pitchNumber, -46);
}

void TestNoteScales::instrumentKeyShiftsEveryNote()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    // The instrument key of -2 shifts every note of the part: A4 has pitchNumber 11, so its index
    // is 11 - 2 = 9.
    builder.addPart(QStringLiteral("Kinko"), 0)->instrumentKey = -2;
    builder.addPart(QStringLiteral("Tozan"), 2);
    builder.addMeasure();
    const Note *shifted = builder.addNotes(0, 1, QStringLiteral("A4/4")).first();
    // The transpose in voice 2 of measure 1 carries on into measure 2: the note in voice 3 gets
    // shift -2 + 3 = 1 and index 13, so its pitchNumber is 12.
    addDirective(builder.addNotes(0, 2, QStringLiteral("C5/4")).first(),
                 QStringLiteral(".transpose{3}"));
    builder.addMeasure();
    const Note *later = builder.addNotes(0, 3, QStringLiteral("gBb4/8")).first();
    // Each part starts afresh: the first part's transposition stays there.
    const Note *other = builder.addNotes(1, 1, QStringLiteral("A4/4")).first();
    score.SetNoteScales();

    QCOMPARE(shifted->pitchNumber, 11);
    QCOMPARE(shifted->pitchShift, -2);
    QCOMPARE(shifted->pitchIndex, 9);
    QCOMPARE(later->pitchShift, 1);
    QCOMPARE(later->pitchIndex, 13);
    // The second part has no key and no directive, so its A4 keeps shift 0 and index 11, which
    // equals its pitchNumber.
    QCOMPARE(other->pitchShift, 0);
    QCOMPARE(other->pitchIndex, 11);
}

// +2 on the third note of voice 1 in measure 3, -1 on a note of measure 5.
void TestNoteScales::transpositionWalksMeasureByMeasure()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    // The instrument key of 1 is added to every expected shift, which is why the check below adds
    // 1.
    builder.addPart(QStringLiteral("Tozan"), 2)->instrumentKey = 1;
    const QString four = QStringLiteral("C4/4 D4/4 E4/4 F4/4");
    // Each of the six measures holds four notes in voice 1 and four in voice 2, eight in all,
    // matching each row of the expected table.
    for (int m = 0; m < 6; ++m) {
        builder.addMeasure();
        builder.addNotes(0, 1, four);
        builder.addNotes(0, 2, QStringLiteral("r/4 G4/2 +B4/2 r/4"));
    }
    addDirective(notesOf(score, 2, 0, 1).at(2), QStringLiteral(".transpose{2}"));
    addDirective(notesOf(score, 4, 0, 1).at(1), QStringLiteral(".transpose{-1}"));
    score.SetNoteScales();

    // Expected shift (without the instrument key) per measure, voice 1
    // note by note, then voice 2 note by note.
    const QList<QList<int>> expected = {
        {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 2, 2, 2, 2, 2, 2},
        {2, 2, 2, 2, 2, 2, 2, 2}, {2, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1},
    };
    // In measure 3, voice 1's first two notes stay at 0 while all of voice 2 gets +2. The walk
    // finishes voice 1 before voice 2, so a directive reaches later voices whole, whatever their
    // timing. In measure 5 the -1 adds to the +2 already in force, giving 1.
    for (int m = 0; m < 6; ++m) {
        const QList<Note *> notes = notesOf(score, m, 0, 1) + notesOf(score, m, 0, 2);
        for (int i = 0; i < notes.size(); ++i) {
            const Note *note = notes.at(i);
            QVERIFY2(note->pitchShift == expected.at(m).at(i) + 1,
                     qPrintable(QStringLiteral("measure %1 note %2: shift %3")
                                    .arg(m + 1)
                                    .arg(i)
                                    .arg(note->pitchShift)));
            // For every note, the index is its pitch number plus the shift it was given.
            QCOMPARE(note->pitchIndex, note->pitchNumber + note->pitchShift);
        }
    }
}

// Only a well-formed .transpose{n} with a closing brace and an integer counts. Unclosed, empty or
// non-numeric braces add 0, deleted ones are skipped, several on one note are summed, and other
// kinds are ignored.
void TestNoteScales::transposeTexts_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("deleted");
    QTest::addColumn<int>("shift");
    QTest::newRow("up") << QStringList{".transpose{2}"} << QList<bool>{false} << 2;
    QTest::newRow("down") << QStringList{".transpose{-1}"} << QList<bool>{false} << -1;
    QTest::newRow("zero") << QStringList{".transpose{0}"} << QList<bool>{false} << 0;
    QTest::newRow("unclosed") << QStringList{".transpose{-1"} << QList<bool>{false} << 0;
    QTest::newRow("unclosed number") << QStringList{".transpose{5"} << QList<bool>{false} << 0;
    QTest::newRow("empty braces") << QStringList{".transpose{}"} << QList<bool>{false} << 0;
    QTest::newRow("not a number") << QStringList{".transpose{x}"} << QList<bool>{false} << 0;
    QTest::newRow("deleted") << QStringList{".transpose{4}"} << QList<bool>{true} << 0;
    QTest::newRow("two add up") << QStringList{".transpose{4}", ".transpose{-1}"}
                                << QList<bool>{false, false} << 3;
    QTest::newRow("deleted beside live")
        << QStringList{".transpose{4}", ".transpose{-1}"} << QList<bool>{true, false} << -1;
    QTest::newRow("other kinds ignored")
        << QStringList{".longRepeat{3}", "'x'"} << QList<bool>{false, false} << 0;
}

// The directives sit on the first of two notes. Both are checked, so the shift applies at the note
// carrying it and carries on to the next.
void TestNoteScales::transposeTexts()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, deleted);
    QFETCH(int, shift);
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Doremi"), 10);
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("C4/4 C4/4"));
    for (int i = 0; i < texts.size(); ++i)
        addDirective(notes.at(0), texts.at(i), deleted.at(i));
    score.SetNoteScales();
    QCOMPARE(notes.at(0)->pitchShift, shift);
    QCOMPARE(notes.at(1)->pitchShift, shift);
}

void TestNoteScales::scaleDirectives_data()
{
    QTest::addColumn<int>("style");
    // A leading "~" marks a deleted directive.
    QTest::addColumn<QStringList>("directives");
    QTest::addColumn<QStringList>("scaleTexts");
    // The tuning the note's scale must follow; empty: the style's own.
    QTest::addColumn<QString>("tuning");

    // A seventeen-value tuning, used to tell a directive's scale apart from the koto style's
    // thirteen-value default.
    const QString koto17 = QStringLiteral("-3,-1,0,4,5,9,11,12,16,17,21,23,24,28,29,33,35");
    const QString koto17Directive = ".scale{" + koto17 + "}'Koto17'";
    const QString sangen = QStringLiteral(".scaleSangen{4,11,16}'Niagari'");

    QTest::newRow("koto scale") << 5 << QStringList{koto17Directive}
                                << QStringList{"{" + koto17 + "}'Koto17'"} << koto17;
    QTest::newRow("koto default written out")
        << 6 << QStringList{".scale{" + kotoTuning + "}'Koto13(Hira_D)'"}
        << QStringList{"{" + kotoTuning + "}'Koto13(Hira_D)'"} << kotoTuning;
    // A koto .scale on style 7, and .scaleSangen on styles 6 and 0, are ignored: no scale text is
    // recorded and the scale in force stays the style's own.
    QTest::newRow("koto scale on sangen")
        << 7 << QStringList{koto17Directive} << QStringList{} << QString();
    QTest::newRow("sangen scale on koto") << 6 << QStringList{sangen} << QStringList{} << QString();
    QTest::newRow("sangen scale on shakuhachi")
        << 0 << QStringList{sangen} << QStringList{} << QString();
    QTest::newRow("sangen Ikuta") << 7 << QStringList{sangen} << QStringList{"{4,11,16}'Niagari'"}
                                  << "4,11,16";
    QTest::newRow("shamisen Bunka")
        << 9 << QStringList{sangen} << QStringList{"{4,11,16}'Niagari'"} << "4,11,16";
    // Style 8 records the directive's text in scaleTexts but keeps its own scale, so its expected
    // tuning is empty.
    QTest::newRow("sangen Yamada keeps its table")
        << 8 << QStringList{sangen} << QStringList{"{4,11,16}'Niagari'"} << QString();
    QTest::newRow("deleted") << 5 << QStringList{"~" + koto17Directive} << QStringList{}
                             << QString();
    QTest::newRow("deleted before live")
        << 5 << QStringList{"~.scale{" + kotoTuning + "}'Koto13(Hira_D)'", koto17Directive}
        << QStringList{"{" + koto17 + "}'Koto17'"} << koto17;
    // Only the first live matching directive on a note takes effect and is recorded. Deleted and
    // foreign ones before it are passed over.
    QTest::newRow("first of two counts")
        << 5 << QStringList{koto17Directive, ".scale{" + kotoTuning + "}'Koto13(Hira_D)'"}
        << QStringList{"{" + koto17 + "}'Koto17'"} << koto17;
    QTest::newRow("foreign one passed over") << 5 << QStringList{sangen, koto17Directive}
                                             << QStringList{"{" + koto17 + "}'Koto17'"} << koto17;
}

void TestNoteScales::scaleDirectives()
{
    QFETCH(int, style);
    QFETCH(QStringList, directives);
    QFETCH(QString, tuning);
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Strings"), style);
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("D4/4 E4/4"));
    for (const QString &text : directives) {
        const bool deleted = text.startsWith(QLatin1Char('~'));
        addDirective(notes.at(1), deleted ? text.mid(1) : text, deleted);
    }
    score.SetNoteScales();
    // QTEST compares against the row's scaleTexts column without a separate fetch.
    QTEST(score.parts.at(0)->scaleTexts, "scaleTexts");

    // Built fresh at the part's start, the first note shows the style's own
    // scale; the second note shows the one the directives leave in force.
    const NoteScale *own = notes.at(0)->noteScale;
    const NoteScale *inForce = notes.at(1)->noteScale;
    QVERIFY(own && inForce);
    if (tuning.isEmpty()) {
        QVERIFY(*inForce == *own);
        return;
    }
    QScopedPointer<NoteScale> expected;
    // The expected scale is built with the factory for the row's style. For styles 5 and 6 it uses
    // the koto factory, whose third argument is true only for style 6.
    if (style == 5 || style == 6)
        expected.reset(
            score.createScaleKoto(tuning, Score::getQuotedText(directives.last()), style == 6));
    else if (style == 7)
        expected.reset(score.createScaleSangenIkuta(tuning));
    else
        expected.reset(score.createScaleShamisenBunka(tuning));
    QVERIFY(!expected->isEmpty());
    QVERIFY(*inForce == *expected);
    // The directive's note and the notes after it carry the index of its text in scaleTexts, here
    // 0. The note before it keeps -1.
    QCOMPARE(notes.at(1)->scaleIndex, 0);
    QCOMPARE(notes.at(0)->scaleIndex, -1);
}

void TestNoteScales::scaleIndexFollowsScaleTexts()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Sangen"), 7);
    builder.addMeasure();
    builder.addNotes(0, 1, QStringLiteral("D4/4 E4/4 F4/4"));
    builder.addNotes(0, 2, QStringLiteral("A4/2"));
    builder.addMeasure();
    builder.addNotes(0, 1, QStringLiteral("D4/4 E4/4"));
    addDirective(notesOf(score, 0, 0, 1).at(1), QStringLiteral(".scaleSangen{4,11,16}'Niagari'"));
    addDirective(notesOf(score, 1, 0, 1).at(1), QStringLiteral(".scaleSangen{4,9,14}'Sansagari'"));
    // Two texts are recorded in the order their directives are met. Measure 1 reads -1 before the
    // first directive and 0 from it on, including voice 2, which is walked after voice 1. Measure
    // 2 starts at 0 and moves to 1 at the second directive.
    score.SetNoteScales();

    QCOMPARE(score.parts.at(0)->scaleTexts,
             QStringList({"{4,11,16}'Niagari'", "{4,9,14}'Sansagari'"}));
    const QList<int> indices = {
        notesOf(score, 0, 0, 1).at(0)->scaleIndex, notesOf(score, 0, 0, 1).at(1)->scaleIndex,
        notesOf(score, 0, 0, 1).at(2)->scaleIndex, notesOf(score, 0, 0, 2).at(0)->scaleIndex,
        notesOf(score, 1, 0, 1).at(0)->scaleIndex, notesOf(score, 1, 0, 1).at(1)->scaleIndex};
    QCOMPARE(indices, QList<int>({-1, 0, 0, 0, 0, 1}));

    // Regenerating gives the same texts, not a second copy of them.
    score.SetNoteScales();
    // Each run clears the texts before collecting them again, so two directives give two texts
    // however often the scales are rebuilt.
    QCOMPARE(score.parts.at(0)->scaleTexts.size(), 2);
}

void TestNoteScales::stylesWithoutBuilderFindNoNames()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Kinko"), 0);
    builder.addPart(QStringLiteral("Staff"), 12);
    builder.addPart(QStringLiteral("Traverso"), 13);
    builder.addMeasure();
    const Note *kinko = builder.addNotes(0, 1, QStringLiteral("D4/4")).first();
    const Note *staff = builder.addNotes(1, 1, QStringLiteral("D4/4")).first();
    const Note *traverso = builder.addNotes(2, 1, QStringLiteral("D4/4")).first();
    score.SetNoteScales();

    // Styles 12 and 13 each get a scale object of their own that is empty, not Kinko's, which
    // holds index 4. Their pitch index of 4 for D4 is still set.
    QVERIFY(kinko->noteScale && kinko->noteScale->contains(4));
    for (const Note *note : {staff, traverso}) {
        QVERIFY(note->noteScale);
        QVERIFY(note->noteScale != kinko->noteScale);
        QVERIFY(note->noteScale->isEmpty());
        QCOMPARE(note->pitchIndex, 4);
    }
}

void TestNoteScales::faultyKotoScaleWarnsOncePerDirective()
{
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Koto"), 5);
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("D4/4 E4/4 F4/4 G4/4"));
    // The 25-value tuning with the name in lower case is refused. The refusal shows one prompt
    // titled Velmora and leaves the note with an empty scale.
    Directive *faulty = addDirective(notes.at(1), ".scale{" + tuning25 + "}'koto25'");
    // The lambda re-reads the prompter on each call, so every check sees the current count.
    auto prompts = [] { return TestSupport::prompter().prompts.size(); };

    score.SetNoteScales();
    QCOMPARE(prompts(), 1);
    QCOMPARE(TestSupport::prompter().prompts.first().title, QStringLiteral("Velmora"));
    QVERIFY(notes.at(1)->noteScale->isEmpty());
    // Two more runs over the same unchanged text add no prompt: a warning is remembered per
    // directive text across regenerations.
    score.SetNoteScales();
    score.SetNoteScales();
    QCOMPARE(prompts(), 1);
    QVERIFY(notes.at(1)->noteScale->isEmpty());

    // A second faulty directive warns for itself; the first stays quiet.
    addDirective(notes.at(3), ".scale{" + tuning25 + "}'Koto25 '");
    score.SetNoteScales();
    QCOMPARE(prompts(), 2);

    // A text edited into another faulty one is a new fault.
    faulty->text = ".scale{" + tuning25 + "}'KOTO25'";
    score.SetNoteScales();
    QCOMPARE(prompts(), 3);

    // Deleted, it is passed over; brought back, it is shown once again.
    faulty->deleted = true;
    // A deleted directive is passed over and adds no prompt. Once restored, it warns once more,
    // and only once over two runs.
    score.SetNoteScales();
    QCOMPARE(prompts(), 3);
    faulty->deleted = false;
    score.SetNoteScales();
    score.SetNoteScales();
    QCOMPARE(prompts(), 4);

    // A right name builds the 25-string scale without a word.
    faulty->text = ".scale{" + tuning25 + "}'Koto25'";
    score.SetNoteScales();
    QCOMPARE(prompts(), 4);
    QVERIFY(!notes.at(1)->noteScale->isEmpty());
}

void TestNoteScales::tuningBeyondMidiNamesNothing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("directive");
    QTest::addColumn<bool>("refused");

    // Values outside -58 to 69 are refused, including the lowest int and digits too long for an
    // int, which are not wrapped into range. -58 and 69 themselves are accepted, so both ends are
    // inclusive.
    QTest::newRow("Ikuta, two million") << 7 << ".scaleSangen{4,9,2000000}" << true;
    QTest::newRow("Bunka, below MIDI 0") << 9 << ".scaleSangen{-59,9,16}" << true;
    QTest::newRow("koto, the lowest int")
        << 5 << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,-2147483648}'Koto13'" << true;
    QTest::newRow("koto, digits beyond an int")
        << 6 << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,99999999999}'Koto13'" << true;
    QTest::newRow("Ikuta, the ends of MIDI") << 7 << ".scaleSangen{-58,9,69}" << false;
    // Yamada takes no tuning from its directive.
    QTest::newRow("Yamada, two million") << 8 << ".scaleSangen{4,9,2000000}" << false;
}

void TestNoteScales::tuningBeyondMidiNamesNothing()
{
    QFETCH(int, style);
    QFETCH(QString, directive);
    QFETCH(bool, refused);
    Score score(QStringLiteral("5.3.1"), 1, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Strings"), style);
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 1, QStringLiteral("D4/4 E4/4 F4/4"));
    addDirective(notes.at(1), directive);

    QElapsedTimer timer;
    timer.start();
    // Both regenerations must finish within a second, even with a tuning of two million or at the
    // int limits.
    score.SetNoteScales();
    score.SetNoteScales();
    QVERIFY(timer.elapsed() < 1000);
    // The note before the directive keeps the style's own non-empty scale.
    QVERIFY(!notes.at(0)->noteScale->isEmpty());
    // From the directive's note on.
    QCOMPARE(notes.at(1)->noteScale->isEmpty(), refused);
    QCOMPARE(notes.at(2)->noteScale->isEmpty(), refused);
    const auto &prompts = TestSupport::prompter().prompts;
    // A refused tuning gives exactly one prompt over two runs. Its text must name the accepted
    // range -58 to 69.
    QCOMPARE(prompts.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(prompts.first().title, QStringLiteral("Velmora"));
        QVERIFY2(prompts.first().text.contains(QStringLiteral("-58 to 69")),
                 qPrintable(prompts.first().text));
    }
}

VELMORA_TEST_MAIN(TestNoteScales)

} // namespace tst_note_scales
#include "tst_note_scales.moc"
