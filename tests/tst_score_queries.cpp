// Score's core queries: pitch numbers, part output, a note's accepted
// names, line flags, part-name length, the note-name tests and the note
// widths of a part by type, level and position in the beat.
#include "support/testenvironment.h"

#include "layout/alignitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "notenames/notescale.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"

namespace tst_score_queries {

namespace {

// Distinct widths, so a row that picks the wrong one fails.
void setDistinctWidths(Part *part)
{
    // Each width differs from the next by 0.2 and none is 1.0, so a row expecting the literal
    // "1.0" can't match a part width by accident; the 2.0 interval equals the factor that
    // noteWidthByType expects getNoteSpacing to apply to a width.
    part->noteWidth1 = 1.9;
    part->noteWidth2 = 1.7;
    part->noteWidth4 = 1.5;
    part->noteWidth8 = 1.3;
    part->noteWidth16 = 1.1;
    part->noteWidth32 = 0.9;
    part->noteInterval = 2.0;
}

double widthNamed(const Part *part, const QString &name)
{
    if (name == QLatin1String("W1"))
        return part->noteWidth1;
    if (name == QLatin1String("W2"))
        return part->noteWidth2;
    if (name == QLatin1String("W4"))
        return part->noteWidth4;
    if (name == QLatin1String("W8"))
        return part->noteWidth8;
    if (name == QLatin1String("W16"))
        return part->noteWidth16;
    if (name == QLatin1String("W32"))
        return part->noteWidth32;
    return name.toDouble();
}

} // namespace

// Each slot is a test, and each _data slot feeds rows to the test of the same name through
// QTest::addColumn and newRow.
class TestScoreQueries : public QObject
{
    Q_OBJECT

private slots:
    void pitchNumber_data();
    void pitchNumber();
    void partOutput();
    void noteNameLists();
    void lineFlagsAndPartNames();
    void nameTests_data();
    void nameTests();
    void noteWidthByType_data();
    void noteWidthByType();
    void noteWidthAtTime_data();
    void noteWidthAtTime();
    void noteWidthAtTimeWithoutDivisions();
    void noteItemWidth();
};

// The expected numbers fit 12 * (octave - 4) + the step's semitone above C + alter + 2; for G#5
// that is 12 + 7 + 1 + 2 = 22, and for E2 it is -24 + 4 + 0 + 2 = -18.
void TestScoreQueries::pitchNumber_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("alter");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("expected");
    QTest::newRow("C4") << "C" << 0 << 4 << 2;
    // B flat in octave 3 traces to -12 + 11 - 1 + 2 = 0, the same pitch as C flat 4.
    QTest::newRow("Cb4 written B-1 3") << "B" << -1 << 3 << 0;
    QTest::newRow("A4") << "A" << 0 << 4 << 11;
    QTest::newRow("G#5") << "G" << 1 << 5 << 22;
    QTest::newRow("E2") << "E" << 0 << 2 << -18;
    QTest::newRow("F4") << "F" << 0 << 4 << 7;
    QTest::newRow("D4") << "D" << 0 << 4 << 4;
    // Any step outside the upper-case letters, lower case and empty included, takes C's offset,
    // and alter is still added, so the empty step with alter 1 gives 3.
    QTest::newRow("unknown step counts as C") << "H" << 0 << 4 << 2;
    QTest::newRow("lower case is unknown") << "a" << 0 << 4 << 2;
    QTest::newRow("empty step") << "" << 1 << 4 << 3;
}

void TestScoreQueries::pitchNumber()
{
    QFETCH(QString, step);
    QFETCH(int, alter);
    QFETCH(int, octave);
    QFETCH(int, expected);
    Score score(QStringLiteral("5.3.1"), 0, false);
    // The score has no parts here, so the result depends only on the three arguments.
    QCOMPARE(score.getPitchNumber(step, alter, octave), expected);
}

// checkPartOutput reports whether a part already has output on; with true and none on, it switches
// the first part on, but that call still reports false.
void TestScoreQueries::partOutput()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    // With no parts it reports false even when asked to switch, and nothing is created.
    QVERIFY(!score.checkPartOutput(true)); // no parts: nothing to switch on

    TestSupport::ModelBuilder builder(&score);
    Part *first = builder.addPart(QStringLiteral("A"));
    Part *second = builder.addPart(QStringLiteral("B"));
    first->partOutput = false;
    second->partOutput = false;

    // With false it only reports and leaves every part off.
    QVERIFY(!score.checkPartOutput(false));
    QVERIFY(!first->partOutput);
    // The switching call turns on the first part only and still returns false for itself.
    QVERIFY(!score.checkPartOutput(true));
    QVERIFY(first->partOutput);
    QVERIFY(!second->partOutput);
    // A part is now on, so the same call reports true and changes nothing.
    QVERIFY(score.checkPartOutput(true));

    first->partOutput = false;
    second->partOutput = true;
    // Any part that is already on is enough, so the first part is not switched back on.
    QVERIFY(score.checkPartOutput(true));
    QVERIFY(!first->partOutput);
}

// getNoteNameList reads the names that the note's scale holds at the note's pitchIndex, and
// getNoteNameListOfPitch reads them at a given pitch; either gives an empty list when the note has
// no scale or the index has no names.
void TestScoreQueries::noteNameLists()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    NoteScale scale;
    scale.setNames(2, {QStringLiteral("Ro"), QStringLiteral("Ro2")});
    Note note;
    note.pitchIndex = 2;

    QVERIFY(score.getNoteNameList(&note).isEmpty()); // no scale yet
    note.noteScale = &scale;
    QStringList names = score.getNoteNameList(&note);
    QCOMPARE(names, (QStringList{QStringLiteral("Ro"), QStringLiteral("Ro2")}));
    names.append(QStringLiteral("changed"));
    QCOMPARE(scale.names(2).size(), 2); // a copy
    // The explicit pitch replaces pitchIndex, so pitch 3 is empty even though the note's own index
    // 2 has names.
    QVERIFY(score.getNoteNameListOfPitch(&note, 3).isEmpty());
    QCOMPARE(score.getNoteNameListOfPitch(&note, 2).first(), QStringLiteral("Ro"));
    // An index with no names set gives an empty list, not an error.
    note.pitchIndex = 5;
    QVERIFY(score.getNoteNameList(&note).isEmpty());
}

void TestScoreQueries::lineFlagsAndPartNames()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    // With no parts there is no name to measure, so the result is 0.
    QCOMPARE(score.getMaxPartNameLength(), 0.0);
    // Clearing still reports true when there are no measures to clear.
    QVERIFY(score.clearMeasureLineFlags()); // no measures

    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("Koto"));
    builder.addPart(QStringLiteral("Shakuhachi"));
    for (int i = 0; i < 2; ++i) {
        Measure *m = builder.addMeasure();
        // All three flags are set on each measure so that the test can tell which ones the clear
        // removes.
        m->stageEnd = true;
        m->pageEnd = true;
        m->lineStart = true;
    }
    // Only stageEnd and pageEnd are expected off in every measure afterwards.
    QVERIFY(score.clearMeasureLineFlags());
    for (const Measure *m : std::as_const(score.measures)) {
        QVERIFY(!m->stageEnd);
        QVERIFY(!m->pageEnd);
        QVERIFY(m->lineStart); // not one of the two
    }

    score.maxNoteSize = 5.0;
    // The longest name, "Shakuhachi", has 10 characters, so the length is 10 characters times
    // maxNoteSize 5.0 times 0.8, which is 40.
    QCOMPARE(score.getMaxPartNameLength(), 10 * 5.0 * 0.8);
}

// isMeriNote is case-sensitive and takes suffixes such as "-Low"; for hasStringPrefix the rows
// accept 1 and 3 followed by a hyphen and reject 4 and a digit standing alone.
void TestScoreQueries::nameTests_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("meri");
    QTest::addColumn<bool>("stringPrefix");
    QTest::newRow("RoMeri") << "RoMeri" << true << false;
    QTest::newRow("HaMeri-Low") << "HaMeri-Low" << true << false;
    QTest::newRow("HiDaiMeri") << "HiDaiMeri" << true << false;
    QTest::newRow("case counts") << "romeri" << false << false;
    // TsuChuMeri ends in Meri yet is rejected, so the test goes by a list of names, not by the
    // suffix.
    QTest::newRow("chu-meri is not listed") << "TsuChuMeri" << false << false;
    QTest::newRow("plain note") << "Ro" << false << false;
    QTest::newRow("string 1") << "1-Ichi" << false << true;
    QTest::newRow("string 3") << "3-Ni" << false << true;
    QTest::newRow("string 4 is no prefix") << "4-Ni" << false << false;
    QTest::newRow("digit alone") << "1" << false << false;
}

void TestScoreQueries::nameTests()
{
    QFETCH(QString, name);
    QFETCH(bool, meri);
    QFETCH(bool, stringPrefix);
    Score score(QStringLiteral("5.3.1"), 0, false);
    QCOMPARE(score.isMeriNote(name), meri);
    QCOMPARE(score.hasStringPrefix(name), stringPrefix);
}

// A row gives the part's notation style, a note type for getNoteWidth and getNoteSpacing, and a
// level for getNoteWidthByLevel, with the label of each expected width.
void TestScoreQueries::noteWidthByType_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("width");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("byLevel");
    // Breve and whole both use noteWidth1; levels of 0 and below give the fixed 1.0.
    QTest::newRow("breve") << 0 << 0 << "W1" << 0 << "1.0";
    QTest::newRow("whole") << 0 << 1 << "W1" << -3 << "1.0";
    QTest::newRow("half") << 0 << 2 << "W2" << 1 << "W8";
    QTest::newRow("quarter") << 0 << 4 << "W4" << 2 << "W16";
    // Levels 1 and 2 give W8 and W16, and every level from 3 up, 7 included, stops at W32.
    QTest::newRow("eighth") << 3 << 8 << "W8" << 3 << "W32";
    QTest::newRow("16th") << 5 << 16 << "W16" << 7 << "W32";
    QTest::newRow("32nd") << 0 << 32 << "W32" << 1 << "W8";
    // Types that aren't listed, such as 3 and 64, fall back to the 32nd width.
    QTest::newRow("3 is no type") << 0 << 3 << "W32" << 1 << "W8";
    QTest::newRow("64th") << 0 << 64 << "W32" << 1 << "W8";
    // Style 12 ignores the part widths in getNoteWidth and gives 1.0 for an eighth, while
    // getNoteWidthByLevel still gives W8 at level 1.
    QTest::newRow("staff notation") << 12 << 8 << "1.0" << 1 << "W8";
}

void TestScoreQueries::noteWidthByType()
{
    QFETCH(int, style);
    QFETCH(int, type);
    QFETCH(QString, width);
    QFETCH(int, level);
    QFETCH(QString, byLevel);
    Score score(QStringLiteral("5.3.1"), 0, false);
    TestSupport::ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P"), style);
    setDistinctWidths(part);
    // Part index 0 is the only part built, and its spacing must be twice its width, for example
    // 2.0 * 1.5 = 3.0 for a quarter.
    QCOMPARE(score.getNoteWidth(0, type), widthNamed(part, width));
    QCOMPARE(score.getNoteSpacing(0, type), 2.0 * widthNamed(part, width));
    QCOMPARE(score.getNoteWidthByLevel(0, level), widthNamed(part, byLevel));
}

// A row gives a note type, whether the note has time modification, the measure's divisions and
// beat type, and the note's start time in divisions; the expected widths show a note that starts
// off the beat taking the width of a shorter type.
void TestScoreQueries::noteWidthAtTime_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("tuplet");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("beatType");
    QTest::addColumn<int>("time");
    QTest::addColumn<QString>("width");

    // With 480 divisions in x/4, time 240 is half a beat and 120 a quarter of one, so a quarter
    // there takes W8 and W16, while 100 fits neither and keeps W4.
    QTest::newRow("quarter on the beat") << 4 << false << 480 << 4 << 0 << "W4";
    QTest::newRow("quarter on the half beat") << 4 << false << 480 << 4 << 240 << "W8";
    QTest::newRow("quarter on the quarter") << 4 << false << 480 << 4 << 120 << "W16";
    QTest::newRow("quarter elsewhere") << 4 << false << 480 << 4 << 100 << "W4";
    // In x/8 the same 240 takes W16, as does time 2 of 4 divisions; with only 2 divisions, time 1
    // keeps W4.
    QTest::newRow("quarter at 240 in 8ths time") << 4 << false << 480 << 8 << 240 << "W16";
    QTest::newRow("quarter at 2 of 4 divisions, x/8") << 4 << false << 4 << 8 << 2 << "W16";
    QTest::newRow("quarter, divisions 2, x/8") << 4 << false << 2 << 8 << 1 << "W4";

    // An eighth keeps W8 on the beat and on the half beat, and narrows to W16 at 120 and to W32 at
    // 60.
    QTest::newRow("eighth on the beat") << 8 << false << 480 << 4 << 480 << "W8";
    QTest::newRow("eighth on the half beat") << 8 << false << 480 << 4 << 240 << "W8";
    QTest::newRow("eighth on the quarter") << 8 << false << 480 << 4 << 120 << "W16";
    QTest::newRow("eighth on the eighth") << 8 << false << 480 << 4 << 60 << "W32";
    QTest::newRow("eighth elsewhere") << 8 << false << 480 << 4 << 7 << "W8";
    // With 2 divisions in x/8, or with 1 division, an eighth keeps W8 at any time.
    QTest::newRow("eighth, few divisions") << 8 << false << 2 << 8 << 1 << "W8";
    QTest::newRow("eighth, divisions 1: half of it is 0") << 8 << false << 1 << 4 << 3 << "W8";

    // A 16th keeps W16 on quarter-beat times such as 360 and narrows only at 60; with 3 or 6
    // divisions in x/8 it stays at W16.
    QTest::newRow("16th on the beat") << 16 << false << 480 << 4 << 960 << "W16";
    QTest::newRow("16th on the quarter") << 16 << false << 480 << 4 << 360 << "W16";
    QTest::newRow("16th on the eighth") << 16 << false << 480 << 4 << 60 << "W32";
    QTest::newRow("16th elsewhere") << 16 << false << 480 << 4 << 7 << "W16";
    QTest::newRow("16th, divisions below 4") << 16 << false << 3 << 8 << 1 << "W16";
    QTest::newRow("16th, divisions 4 to 7") << 16 << false << 6 << 8 << 1 << "W16";

    // Without time modification, whole and half notes both take the quarter width W4 at any time;
    // with it, they keep their own widths and an eighth at 60 is not narrowed.
    QTest::newRow("whole") << 1 << false << 480 << 4 << 7 << "W4";
    QTest::newRow("half") << 2 << false << 480 << 4 << 7 << "W4";
    QTest::newRow("32nd") << 32 << false << 480 << 4 << 0 << "W32";
    QTest::newRow("tuplet half") << 2 << true << 480 << 4 << 7 << "W2";
    QTest::newRow("tuplet eighth off the beat") << 8 << true << 480 << 4 << 60 << "W8";
    QTest::newRow("tuplet whole") << 1 << true << 480 << 4 << 0 << "W1";
}

void TestScoreQueries::noteWidthAtTime()
{
    QFETCH(int, type);
    QFETCH(bool, tuplet);
    QFETCH(int, divisions);
    QFETCH(int, beatType);
    QFETCH(int, time);
    QFETCH(QString, width);

    Score score(QStringLiteral("5.3.1"), 0, false);
    TestSupport::ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P"), 0);
    setDistinctWidths(part);
    // The measure carries the row's beat type and divisions; the note isn't placed in it and is
    // only passed along with the time.
    Measure *measure = builder.addMeasure(4, beatType, divisions);
    Note note;
    note.noteType = type;
    note.timeModification = tuplet;
    QCOMPARE(score.getNoteWidthAtTime(0, measure, &note, time), widthNamed(part, width));
}

void TestScoreQueries::noteWidthAtTimeWithoutDivisions()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    TestSupport::ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P"), 0);
    setDistinctWidths(part);
    Measure *measure = builder.addMeasure(4, 4, 0);
    Note note;
    note.noteType = 8;
    // The capture is made before the call so the warning that the call prints can be checked
    // afterwards.
    TestSupport::MessageCapture capture;
    // Divisions 0 count as 1: every time is on the beat.
    QCOMPARE(score.getNoteWidthAtTime(0, measure, &note, 3), part->noteWidth8);
    QVERIFY(capture.contains(
        QStringLiteral("getNoteWidthAtTime: measure has divisions 0, counted as 1")));
}

void TestScoreQueries::noteItemWidth()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    TestSupport::ModelBuilder builder(&score);
    builder.addPart(QStringLiteral("P"));
    builder.addMeasure();
    const QList<Note *> notes = builder.addNotes(0, 2, QStringLiteral("C4/4 D4/4"));
    // The align items go on the voice that the queries address as voice 1, appended in order with
    // widths 3.0 and 4.5.
    Voice *voice = score.measures.at(0)->parts.at(0)->voices.use(1);
    for (double w : {3.0, 4.5}) {
        auto *item = new AlignItem;
        item->width = w;
        voice->alignItems.append(item);
    }
    // Note 1 now starts at item 1, so it reads 4.5, while note 0 reads item 0, 3.0.
    notes.at(1)->firstAlignItem = 1;
    QCOMPARE(score.getNoteItemWidth(0, 0, 1, 0), 3.0);
    QCOMPARE(score.getNoteItemWidth(0, 0, 1, 1), 4.5);

    // Each failing lookup returns 0.0 and prints one line with its measure, part, voice and note
    // indices in call order.
    TestSupport::MessageCapture capture;
    // Note 2 doesn't exist, measure 3 doesn't exist, and firstAlignItem 9 is past the two items.
    QCOMPARE(score.getNoteItemWidth(0, 0, 1, 2), 0.0);
    QCOMPARE(score.getNoteItemWidth(3, 0, 1, 0), 0.0);
    notes.at(0)->firstAlignItem = 9;
    QCOMPARE(score.getNoteItemWidth(0, 0, 1, 0), 0.0);
    QCOMPARE(capture.lines(),
             (QStringList{
                 QStringLiteral("getNoteItemWidth no item: measure, part, voice, note = 0 0 1 2"),
                 QStringLiteral("getNoteItemWidth no item: measure, part, voice, note = 3 0 1 0"),
                 QStringLiteral("getNoteItemWidth no item: measure, part, voice, note = 0 0 1 0"),
             }));
}

VELMORA_TEST_MAIN(TestScoreQueries)

} // namespace tst_score_queries
#include "tst_score_queries.moc"
