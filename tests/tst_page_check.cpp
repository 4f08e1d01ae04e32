// The whole-page check over real scores: every bundled sample, the koto
// piece of the corpus, thirteen files of the MusicXML test suite (lyrics,
// a verse under each staff of a piano staff, two voices each with its own
// verse on one staff and on two staves, the first placed over its notes,
// each standing with its own staff; one verse handed between two voices,
// on one line but where both sing it, and handed to a lower voice whose
// octave mark stands over the line; directions, metronome marks, multi-measure rests, tuplets,
// spanners, slurs, every pitch, every duration, a pickup), sixteen measures of kana under triplets,
// four parts of kana and one of two-syllable romaji on runs of sixteenths (lines of four measures
// far too short for their syllables, which must be drawn smaller or stacked, never one over
// another) and small fixtures of texts and signs (words of two lines,
// music signs in words, five metronome marks in a measure, hairpins meeting
// dynamics, two words at one beat, two and three texts at one beat of a
// measure too short to set them side by side, words in a short measure before a
// repeat, tempo marks over accented high notes, a viola part in alto clef;
// those of texts also in lines of as many measures as fit), endings with a
// rehearsal mark and words at the starts of lines after a multi-measure rest
// (the measure numbers there clear of them all), the same in a MuseScore
// export of two parts, whose measure numbers stand in the lines' corners
// (clear of the ending numbers and brackets too), endings over high notes
// with no text beside them (each inside its own line, clear of the line
// before it and of its notes), a lead sheet in staff notation whose clefs
// reach up near the lines' corners and whose ending runs on over a line
// start (every measure number at one size, the one in the ending inside
// its line's corner), endings whose numbers open over high triplets (clear
// of the tuplets' brackets and the octave marks), rehearsal marks over
// a staccato, an accent and plain notes, a string quartet of one
// busy part and three resting ones and 120 measures (line starts numbered with one,
// two and three digits) in every notation style and both writing
// directions, and forty measures with a page break after the eighth; and
// words over a piano part of several voices (five measures of a MuseScore
// demo) in the traditional notations, clear of every voice's ink; and two
// cuts of another demo, an ending opening over a note with an octave mark
// and an ending opening a line at a key signature of three flats; and
// endings at every line's start, each with a rehearsal mark and words,
// after a key change; and tempo words over their own measure where the
// layout moved them on: at a line's start after endings and at one
// without (cut from the realistic generated score) and over the opening
// of a MuseScore demo; and long tempo words over a slur rising from a
// line's first note, struck by no slur; and seven slurs open at once in
// one part, of which the two numbered past five leave no trace; and two
// more cuts of that score where a row meets the next: a syllable over a
// name whose box reaches past its ink towards it, and a tuplet's number
// moved out under an octave mark of the row above. Each
// kind of finding is verified on its own, so that a failure
// names what collided; kinds of fault that are known and still open are
// listed in one table, each with the reason and the number of its
// findings in each row it is known in: one more is a failure, and so is
// a row mended (an unexpected pass), so that the table only ever shrinks.
#include "support/testenvironment.h"

#include "drawing/mypath.h"
#include "drawing/mytextitem.h"
#include "layout/alignitem.h"
#include "layout/directionreach.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/harmonic.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/pickupmeasure.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/pagecheck.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

namespace tst_page_check {

using TestSupport::PageFinding;

namespace {

constexpr int styleCount = 14;

// A row for each style in each direction: columns "style" and "horizontal".
void addEveryStyleRows()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style = 0; style < styleCount; ++style) {
        QTest::addRow("s%d h", style) << style << true;
        QTest::addRow("s%d v", style) << style << false;
    }
}

// Rows "`name` sN v" of `fixture` and `value` in every style down a
// column, and "`name` sN h" across a page too where `across`.
void addRowsInEveryStyle(const char *name, const QString &fixture, int value, bool across)
{
    for (int style = 0; style < styleCount; ++style) {
        if (across)
            QTest::addRow("%s s%d h", name, style) << fixture << value << style << true;
        QTest::addRow("%s s%d v", name, style) << fixture << value << style << false;
    }
}

// The words of the first part at displayed measure `index`, drawn, where
// that measure opens a line; null otherwise.
const Direction *wordsOpeningLine(const Score &score, int index)
{
    const Measure *measure = score.measures.value(index);
    if (!measure || !score.measureStartsLine(measure))
        return nullptr;
    const Direction *words = nullptr;
    for (const Direction *direction : measure->parts.at(0)->voices.at(0)->shownDirections()) {
        if (direction->kind == DirectionKind::Words)
            words = direction;
    }
    return words && words->item && words->item->isVisible() ? words : nullptr;
}

// The shown rehearsal mark of the first part of displayed measure `index`;
// none where none is drawn.
const Direction *rehearsalMarkOf(const Score &score, int index)
{
    const Measure *measure = score.measures.value(index);
    if (!measure)
        return nullptr;
    for (const Voice *voice : measure->parts.at(0)->voices) {
        for (const Direction *direction : voice->shownDirections()) {
            if (direction->kind == DirectionKind::Rehearsal && direction->item &&
                direction->item->isVisible())
                return direction;
        }
    }
    return nullptr;
}

// The findings of the page check that strike `direction`'s text: over a
// note, a line drawn along the notes or another text, or past its measure.
QList<PageFinding> findingsStriking(const Score &score, const QString &subject)
{
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(score).findings) {
        const bool struck = finding.kind == PageFinding::TextOverNote ||
                            finding.kind == PageFinding::TextOverLine ||
                            finding.kind == PageFinding::TextOverText ||
                            finding.kind == PageFinding::MarkPastItsMeasure;
        if (struck && finding.subjectId.contains(subject))
            findings.append(finding);
    }
    return findings;
}

// The notation style for every part, as the render tool sets it.
void setNotationStyle(Score &score, int code)
{
    for (Part *part : std::as_const(score.parts))
        part->changeNotationStyle(code);
}

struct Source
{
    const char *name;
    QString path;
};

// A bundled sample score.
QString sample(const char *name)
{
    return TestSupport::sourcePath(
        QStringLiteral("resources/samples/%1.tnsx").arg(QString::fromUtf8(name)));
}

QList<Source> sources()
{
    const QString suite = QStringLiteral("corpus/lilypond-musicxml-testsuite/");
    return {
        {"sakura", TestSupport::samplePath()},
        {"echigo", TestSupport::fixturePath(QStringLiteral("corpus/japanese/Echigo_Jishi.xml"))},
        {"61b", TestSupport::fixturePath(suite + QStringLiteral("61b-MultipleLyrics.xml"))},
        {"61c", TestSupport::fixturePath(suite + QStringLiteral("61c-Lyrics-Pianostaff.xml"))},
        {"42a", TestSupport::fixturePath(
                    suite + QStringLiteral("42a-MultiVoice-TwoVoicesOnStaff-Lyrics.xml"))},
        {"43f", TestSupport::fixturePath(suite + QStringLiteral("43f-MultiStaff-Lyrics.xml"))},
        {"piano2",
         TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-PianoStaffTwoVerses.xml"))},
        {"handed",
         TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-VerseHandedBetweenVoices.xml"))},
        {"handedlow",
         TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-VerseHandedToLowerVoice.xml"))},
        {"31a", TestSupport::fixturePath(suite + QStringLiteral("31a-Directions.xml"))},
        {"33a", TestSupport::fixturePath(suite + QStringLiteral("33a-Spanners.xml"))},
        {"02c",
         TestSupport::fixturePath(suite + QStringLiteral("02c-Rests-MultiMeasureRests.xml"))},
        {"23a", TestSupport::fixturePath(suite + QStringLiteral("23a-Tuplets.xml"))},
        {"33c", TestSupport::fixturePath(suite + QStringLiteral("33c-Spanners-Slurs.xml"))},
        {"01a", TestSupport::fixturePath(suite + QStringLiteral("01a-Pitches-Pitches.xml"))},
        {"03a", TestSupport::fixturePath(suite + QStringLiteral("03a-Rhythm-Durations.xml"))},
        {"21e", TestSupport::fixturePath(suite + QStringLiteral("21e-Chords-PickupMeasures.xml"))},
        {"kana", TestSupport::fixturePath(QStringLiteral("layout/layout-KanaTriplets.xml"))},
        {"kana2",
         TestSupport::fixturePath(QStringLiteral("layout/layout-KanaTripletsSilentParts.xml"))},
        {"edo", sample("Edo Komoriuta (Shinobue)")},
        {"hotaru", sample("Hotaru Koi (Koto Seiha)")},
        {"kagome", sample("Kagome Kagome (Shakuhachi Kinko)")},
        {"kuroda", sample("Kuroda Bushi (Shamisen Bunka)")},
        {"sakura-tozan", sample("Sakura Sakura (Shakuhachi Tozan)")},
        {"toryanse", sample("Toryanse (Koto Ikuta)")},
        {"usagi", sample("Usagi (Staff Notation and Shakuhachi)")},
        {"31c", TestSupport::fixturePath(suite + QStringLiteral("31c-MetronomeMarks.xml"))},
        {"words2",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordsTwoLines.xml"))},
        {"symbols",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-SymbolsInWords.xml"))},
        {"tempo5",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-FiveMetronomeMarks.xml"))},
        {"hairpin",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-HairpinPpToFf.xml"))},
        {"onebeat",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordsAtOneBeat.xml"))},
        {"stacked",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-StackedTexts.xml"))},
        {"repeat",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordBeforeRepeat.xml"))},
        {"accents",
         TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-TempoOverAccents.xml"))},
        {"viola", TestSupport::fixturePath(QStringLiteral("staff/12x-Clefs-ViolaAltoClef.xml"))},
        {"quartet",
         TestSupport::fixturePath(QStringLiteral("layout/layout-QuartetOneBusyPart.xml"))},
        {"long",
         TestSupport::fixturePath(QStringLiteral("layout/layout-HundredTwentyMeasures.xml"))},
        {"kana16", TestSupport::fixturePath(QStringLiteral("layout/layout-KanaSixteenths.xml"))},
        {"romaji16",
         TestSupport::fixturePath(QStringLiteral("layout/layout-RomajiSixteenths.xml"))},
        {"endings",
         TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsAtLineStarts.xml"))},
        {"short",
         TestSupport::fixturePath(QStringLiteral("layout/layout-TempoOverShortMeasures.xml"))},
        {"rehearsal", TestSupport::fixturePath(
                          QStringLiteral("layout/31x-Directions-RehearsalOverAccents.xml"))},
        {"endings2", TestSupport::fixturePath(
                         QStringLiteral("layout/45x-Repeats-EndingsTwoPartsMultiRest.xml"))},
        {"endings3",
         TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsOverHighNotes.xml"))},
        {"clefs", TestSupport::fixturePath(QStringLiteral("layout/layout-NumbersOverClefs.xml"))},
        {"endings4",
         TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingOverOctaveMark.xml"))},
        {"endings5", TestSupport::fixturePath(
                         QStringLiteral("layout/45x-Repeats-EndingAtLineStartOverKey.xml"))},
        {"endings6",
         TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsEveryLineStart.xml"))},
        {"endings7",
         TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsOverTriplets.xml"))},
        {"slurs7",
         TestSupport::fixturePath(QStringLiteral("layout/33x-Spanners-SevenOverlappingSlurs.xml"))},
        {"endingslurs",
         TestSupport::fixturePath(QStringLiteral("layout/layout-EndingsOverRisingSlurs.xml"))},
        {"endingslurslongtempo", TestSupport::fixturePath(QStringLiteral(
                                     "layout/layout-EndingsOverRisingSlursLongTempo.xml"))},
    };
}

// A row an open fault is known in, and how many findings of it the row
// has.
struct KnownRow
{
    const char *row;
    int findings;
};

// A known open fault: findings of `kind` about a `subject` in the rows
// listed in `rows`, each up to as many as listed; with an `object`, only those
// against it, and with `subjects`, only those whose subject's name matches
// it (a regular expression), so that the same kind against anything else,
// about any other subject, in another row or once more in its own, is
// still a failure.
struct OpenFault
{
    PageFinding::Kind kind;
    PageFinding::Category subject;
    QList<KnownRow> rows;
    const char *reason;
    PageFinding::Category object = PageFinding::None;
    const char *subjects = nullptr;
};

const QList<OpenFault> &openFaults()
{
    using F = PageFinding;
    static const QList<OpenFault> faults = {
        {F::NoteOverFrame,
         F::NoteGlyph,
         {{"21e s0 h", 3},  {"21e s0 v", 3},  {"21e s1 h", 4},  {"21e s1 v", 5},  {"21e s2 h", 3},
          {"21e s2 v", 3},  {"21e s3 h", 3},  {"21e s3 v", 3},  {"21e s4 h", 3},  {"21e s4 v", 3},
          {"21e s5 h", 5},  {"21e s5 v", 5},  {"21e s6 h", 3},  {"21e s6 v", 3},  {"21e s7 h", 5},
          {"21e s7 v", 5},  {"21e s8 h", 3},  {"21e s8 v", 3},  {"21e s10 h", 3}, {"21e s10 v", 3},
          {"21e s11 h", 3}, {"21e s11 v", 3}, {"21e s13 h", 3}, {"21e s13 v", 3}},
         "chords of three and four notes stack their glyphs across beyond the row in the "
         "traditional notations; only staff notes widen a row so far"},
        {F::TextOverNote,
         F::OctaveMark,
         {{"21e s0 h", 1}, {"21e s1 h", 1}, {"21e s2 h", 1}, {"21e s3 h", 1}},
         "the octave marks of stacked chord notes stand over the glyph of the chord note beside"},
        {F::NoteOverNote,
         F::NoteGlyph,
         {{"33a s0 h", 1}, {"33a s1 h", 1}, {"33a s2 h", 1}, {"33a s3 h", 1}, {"33a s7 h", 1}},
         "a grace note's glyph and the glyph of the note it leads into share their place"},
        {F::TextOverNote,
         F::OctaveMark,
         {{"echigo s1 h", 1},
          {"kana s1 h", 50},
          {"kana16 s1 h", 44},
          {"kana16 s1 v", 19},
          {"kana2 s1 h", 50},
          {"romaji16 s1 h", 14},
          {"romaji16 s1 v", 12}},
         "the octave mark of a Kinko note and a rhythm dot beside the note's name share "
         "their place"},
        {F::NoteOverFrame,
         F::NotePart,
         {{"33c s1 h", 8},
          {"33c s1 v", 8},
          {"handed s1 h", 16},
          {"handed s1 v", 16},
          {"handedlow s1 h", 16},
          {"handedlow s1 v", 16}},
         "rhythm dots on the outer side of Kinko notes stand on the row's frame line: the "
         "row's extent does not count them"},
        {F::OutsideSheet,
         F::NotePart,
         {{"03a s1 h", 3}},
         "the rhythm dots of a note of several beats run on in one row past the end of the "
         "stage and the sheet"},
        {F::LyricNearerOtherRow,
         F::Lyric,
         {{"kana s9 v", 27}, {"kana16 s9 v", 235}},
         "in this koto style the lyric band of a narrowed line of sixteenths stands about "
         "halfway between its row and the next"},
        {F::TextOverNote,
         F::OctaveMark,
         {{"42a s0 h", 1},
          {"42a s1 h", 2},
          {"42a s2 h", 1},
          {"42a s2 v", 1},
          {"42a s3 h", 1},
          {"42a s3 v", 1},
          {"43f s2 v", 1},
          {"43f s3 v", 1},
          {"handed s2 v", 1},
          {"handed s3 v", 1},
          {"handedlow s0 v", 1},
          {"handedlow s1 v", 1},
          {"handedlow s2 v", 1},
          {"handedlow s3 v", 1}},
         "the octave mark of a note of one voice stands over the glyph of the other voice's "
         "note at the same beat"},
        {F::NoteOverFrame,
         F::NoteGlyph,
         {{"42a s7 v", 3}, {"handed s7 v", 2}},
         "a second voice's sangen note stands on the frame line of its row"},
    };
    return faults;
}

bool matches(const char *pattern, const QString &text)
{
    return QRegularExpression(QString::fromUtf8(pattern)).match(text).hasMatch();
}

// How many findings of `fault` the row named `row` is known to have; 0 in
// a row it is not known in.
int knownFindings(const OpenFault &fault, const QString &row)
{
    for (const KnownRow &known : fault.rows) {
        if (row == QLatin1String(known.row))
            return known.findings;
    }
    return 0;
}

// The open fault a finding in `row` is one of: the first that names its
// object, else the first that names none.
const OpenFault *openFault(const QString &row, const PageFinding &f)
{
    for (PageFinding::Category object : {f.object, PageFinding::None}) {
        for (const OpenFault &fault : openFaults()) {
            if (fault.kind == f.kind && fault.subject == f.subject && fault.object == object &&
                knownFindings(fault, row) > 0 &&
                (!fault.subjects || matches(fault.subjects, f.subjectId)))
                return &fault;
        }
    }
    return nullptr;
}

// Kind, subject, the object where an open fault names one, and the open
// fault the findings are one of (none for the unexpected).
using Group =
    std::tuple<PageFinding::Kind, PageFinding::Category, PageFinding::Category, const OpenFault *>;

// The ink of a measure number's figures, scene units.
QRectF figuresInk(const MyTextItem *number)
{
    QPainterPath figures;
    figures.addText(0.0, QFontMetricsF(number->font).ascent(), number->font, number->text);
    return figures.boundingRect().translated(number->scenePos());
}

// Where the ink of a measure number's figures begins, scene units down.
double figuresTop(const MyTextItem *number)
{
    return figuresInk(number).top();
}

// Every mark and slur drawn at the notes, by its glyph ("line" for a
// slur's arc) and its box, in one order whatever the scene's.
QStringList notationInk(const Score &score)
{
    QStringList ink;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (!item->isVisible() || item->data(TagType).toInt() != NotationItem)
            continue;
        const auto *glyph = dynamic_cast<const GlyphItem *>(item);
        const QRectF box = item->sceneBoundingRect();
        ink << QStringLiteral("%1 %2 %3 %4 %5")
                   .arg(glyph ? glyph->elementId() : QStringLiteral("line"))
                   .arg(box.x(), 0, 'f', 3)
                   .arg(box.y(), 0, 'f', 3)
                   .arg(box.width(), 0, 'f', 3)
                   .arg(box.height(), 0, 'f', 3);
    }
    ink.sort();
    return ink;
}

} // namespace

class TestPageCheck : public QObject
{
    Q_OBJECT

private slots:
    void pageIsClean_data();
    void pageIsClean();
    void wordsClearOfVoices_data();
    void wordsClearOfVoices();
    void numberInEndingStaysInItsLine_data();
    void numberInEndingStaysInItsLine();
    void numbersAtTheirBarLines_data();
    void numbersAtTheirBarLines();
    void numbersStandInOneColumn_data();
    void numbersStandInOneColumn();
    void lineStartTextsClearTheNotes_data();
    void lineStartTextsClearTheNotes();
    void numbersClearOfMarksAtLineStarts_data();
    void numbersClearOfMarksAtLineStarts();
    void crowdedLineStart_data();
    void crowdedLineStart();
    void tempoMarksOverTheirMeasures_data();
    void tempoMarksOverTheirMeasures();
    void wordsClearOfNoteMarks_data();
    void wordsClearOfNoteMarks();
    void rehearsalMarksClearTheNotes_data();
    void rehearsalMarksClearTheNotes();
    void columnStartLetterStandsInItsRow_data();
    void columnStartLetterStandsInItsRow();
    void columnStartLetterStandsBeforeTheNotes_data();
    void columnStartLetterStandsBeforeTheNotes();
    void tempoWordsOverRisingSlur_data();
    void tempoWordsOverRisingSlur();
    void tempoWordsOverTupletAtLineStart_data();
    void tempoWordsOverTupletAtLineStart();
    void openingLetterBesideNumber_data();
    void openingLetterBesideNumber();
    void openingLetterOverRhythmDots_data();
    void openingLetterOverRhythmDots();
    void letterAndTempoWordsOnOneLine_data();
    void letterAndTempoWordsOnOneLine();
    void lineStartNumberOverMarks_data();
    void lineStartNumberOverMarks();
    void dynamicClearOfLargeSyllables();
    void lineStartRowHoldsItsNumber_data();
    void lineStartRowHoldsItsNumber();
    void tempoWordsOverLiftedTupletKeepTheirRow();
    void tempoWordsOverSpreadSlurKeepOnlyTheirRoom_data();
    void tempoWordsOverSpreadSlurKeepOnlyTheirRoom();
    void staffLineNumberOverRunningSlur();
    void slursWithoutSlotLeaveNoTrace_data();
    void slursWithoutSlotLeaveNoTrace();
    void wordsClearOfArpeggio_data();
    void wordsClearOfArpeggio();
    void dynamicClearOfDurationLines_data();
    void dynamicClearOfDurationLines();
    void dynamicClearOfSyllables_data();
    void dynamicClearOfSyllables();
    void endingNumberClearOfFittedNotes_data();
    void endingNumberClearOfFittedNotes();
    void rowClearOfTheRowBefore_data();
    void rowClearOfTheRowBefore();
};

void TestPageCheck::pageIsClean_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("stageLines");
    QTest::addColumn<int>("pageBreakAfter"); // a measure number, 0 for none
    // Lines of as many measures as fit, each at its own length: a short
    // measure stays short, and its texts find no room but their own.
    QTest::addColumn<bool>("fittedLines");
    const QList<Source> all = sources();
    for (const Source &source : all) {
        for (int style = 0; style < styleCount; ++style) {
            for (bool horizontal : {true, false}) {
                QTest::addRow("%s s%d %s", source.name, style, horizontal ? "h" : "v")
                    << source.path << style << horizontal << true << 0 << false;
            }
        }
    }
    for (const char *name : {"onebeat", "stacked", "repeat", "tempo5", "accents"}) {
        const auto source = std::find_if(all.cbegin(), all.cend(), [name](const Source &s) {
            return qstrcmp(s.name, name) == 0;
        });
        for (int style = 0; style < styleCount; ++style) {
            for (bool horizontal : {true, false}) {
                QTest::addRow("%s fitted s%d %s", name, style, horizontal ? "h" : "v")
                    << source->path << style << horizontal << true << 0 << true;
            }
        }
    }
    const QString forty =
        TestSupport::fixturePath(QStringLiteral("layout/layout-FortyMeasuresLyrics.xml"));
    for (bool horizontal : {true, false}) {
        for (bool stageLines : {true, false}) {
            QTest::addRow("forty %s %s", horizontal ? "h" : "v", stageLines ? "lines" : "gaps")
                << forty << 0 << horizontal << stageLines << 8 << false;
        }
    }
}

void TestPageCheck::pageIsClean()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, stageLines);
    QFETCH(int, pageBreakAfter);
    QFETCH(bool, fittedLines);

    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(score.readMusicXmlFile(path));
    // Read in the direction it is drawn in, as a score saved in it is: an
    // ending takes its place over the line of that direction.
    score.page->horizontal = horizontal;
    QVERIFY(score.parseScoreXml(false).has_value());
    setNotationStyle(score, style);
    score.page->horizontal = horizontal;
    score.page->setPaperSize();
    score.page->drawStageLine = stageLines;
    if (fittedLines) {
        score.page->measurePerLine = 0;
        score.page->measureEqualLength = false;
    }
    if (pageBreakAfter > 0)
        score.measures.at(pageBreakAfter - 1)->userBreakType = 2;
    score.cleanOutput = true;
    score.generateScore();

    const TestSupport::PageReport report = TestSupport::checkPages(score);
    QCOMPARE(report.notesDrawn, report.notesExpected);
    // Every line of these scores (no pickup, no multi-measure rest) starts
    // with its number, so that the check has all of them to judge.
    if (QRegularExpression(QStringLiteral("^(long|quartet|forty) "))
            .match(QString::fromLatin1(QTest::currentDataTag()))
            .hasMatch()) {
        const int lines =
            int(std::count_if(score.displayedMeasures.cbegin(), score.displayedMeasures.cend() - 1,
                              [](const Measure *m) { return m->stageEnd || m->pageEnd; }));
        QCOMPARE(report.measureNumbers, lines + 1);
    }
    if (pageBreakAfter > 0) {
        QCOMPARE(report.notesExpected, 160);
        QCOMPARE(score.page->pageCount >= 2, true);
    }

    const QString row = QString::fromLatin1(QTest::currentDataTag());
    std::map<Group, QList<PageFinding>> groups;
    for (const PageFinding &f : report.findings) {
        const OpenFault *fault = openFault(row, f);
        groups[{f.kind, f.subject, fault ? fault->object : PageFinding::None, fault}].append(f);
    }
    for (const OpenFault &fault : openFaults()) {
        if (knownFindings(fault, row) > 0)
            groups[{fault.kind, fault.subject, fault.object, &fault}]; // an open fault must show
    }
    // Open faults first, each its own expected failure; then everything
    // else at once, so that one run names every kind that went wrong.
    QStringList unexpected;
    // PAGECHECK_SUMMARY=N lists up to N findings of each kind (3 for 1).
    const int summaryLimit = std::max(3, qEnvironmentVariableIntValue("PAGECHECK_SUMMARY"));
    for (const auto &[group, findings] : groups) {
        const auto [kind, subject, object, fault] = group;
        QString what =
            TestSupport::kindName(kind) + QLatin1Char(' ') + TestSupport::categoryName(subject);
        if (object != PageFinding::None)
            what += QStringLiteral(" over ") + TestSupport::categoryName(object);
        if (qEnvironmentVariableIsSet("PAGECHECK_SUMMARY"))
            qInfo().noquote() << "SUMMARY" << row << "|" << what << "|" << findings.size()
                              << TestSupport::describeFindings(findings, summaryLimit);
        const int known = fault ? knownFindings(*fault, row) : 0;
        if (fault && findings.size() <= known) {
            QEXPECT_FAIL("", fault->reason, Continue);
            QVERIFY2(findings.isEmpty(), qPrintable(what));
        } else if (fault) {
            // A new finding of a known kind.
            unexpected.append(
                what + QStringLiteral(": %1 findings, %2 known\n").arg(findings.size()).arg(known) +
                TestSupport::describeFindings(findings));
        } else if (!findings.isEmpty()) {
            unexpected.append(what + QLatin1Char('\n') + TestSupport::describeFindings(findings));
        }
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(QLatin1Char('\n'))));
}

void TestPageCheck::wordsClearOfVoices_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("lowerStaff");
    // Kinko, Tozan and Ikuta koto: the notations the words were seen on.
    for (int style : {0, 3, 5})
        QTest::addRow("s%d h", style) << style << true << false;
    // Words of the second staff stand over the same row.
    QTest::addRow("s0 h, lower staff's words") << 0 << true << true;
    // In vertical writing the octave marks stand right of the notes, on the
    // words' side.
    for (int style : {0, 2})
        QTest::addRow("s%d v", style) << style << false << false;
}

// Words over a piano part of several voices in the traditional notations,
// both writing directions: none on a note, mark, octave mark or line of any
// voice.
void TestPageCheck::wordsClearOfVoices()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, lowerStaff);
    const std::unique_ptr<Score> score = TestSupport::generatedScore(
        TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordsOverVoices.xml")),
        style, horizontal);
    QVERIFY(score);
    if (lowerStaff) {
        for (const Measure *measure : score->measures) {
            for (const MePart *cell : measure->parts) {
                for (const Voice *voice : cell->voices) {
                    for (Direction *direction : voice->directions)
                        direction->staff = 1;
                }
            }
        }
        TestSupport::generateInStyle(*score, style, horizontal);
    }
    // The words' band does not yet measure the rhythm lines right of Kinko
    // notes in vertical writing: there the lines drawn with the notes are
    // left out.
    const bool lines = horizontal;
    QList<PageFinding> found;
    for (const PageFinding &f : TestSupport::checkPages(*score).findings) {
        if (f.subject == PageFinding::Direction &&
            ((f.kind == PageFinding::TextOverNote &&
              (lines || f.object != PageFinding::NoteLine)) ||
             (f.kind == PageFinding::TextOverText && f.object == PageFinding::OctaveMark)))
            found.append(f);
    }
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
}

void TestPageCheck::numberInEndingStaysInItsLine_data()
{
    QTest::addColumn<int>("style");
    for (int style : {0, 1, 5, 12})
        QTest::addRow("s%d h", style) << style;
}

// The ending "1." of the lead sheet runs on into the line of measure 9,
// where the margin beside the line's corner could take that number only
// drawn smaller: it stays in its line's corner, inside the frame, and the
// bracket makes way for it (the page check sees the rest).
void TestPageCheck::numberInEndingStaysInItsLine()
{
    QFETCH(int, style);
    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(score.readMusicXmlFile(
        TestSupport::fixturePath(QStringLiteral("layout/layout-NumbersOverClefs.xml"))));
    // Read, then drawn horizontally, as the render tool does.
    QVERIFY(score.parseScoreXml(false).has_value());
    setNotationStyle(score, style);
    score.page->horizontal = true;
    score.page->setPaperSize();
    score.cleanOutput = true;
    score.generateScore();

    const Measure *lineStart = score.measures.at(8);
    QVERIFY(lineStart->lineIndex != score.measures.at(7)->lineIndex);
    const QGraphicsItem *number = nullptr;
    for (const QGraphicsItem *item : score.measureNumberItems) {
        if (static_cast<const MyTextItem *>(item)->text == QStringLiteral("9"))
            number = item;
    }
    QVERIFY(number);
    const double s = score.page->scaleFactor;
    const QRectF box = number->sceneBoundingRect();
    const QRectF line(lineStart->originX * s, lineStart->originY * s, lineStart->width * s,
                      lineStart->height * s);
    // Clear of the frame's left and top lines by more than their pen.
    const double top = figuresTop(static_cast<const MyTextItem *>(number));
    QVERIFY2(box.left() > line.left() + 0.4 * s && top > line.top() + 0.4 * s,
             qPrintable(QStringLiteral("number at %1,%2, its line's corner at %3,%4")
                            .arg(box.left())
                            .arg(top)
                            .arg(line.left())
                            .arg(line.top())));
    const QList<PageFinding> findings = TestSupport::checkPages(score).findings;
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::numbersAtTheirBarLines_data()
{
    addEveryStyleRows();
}

// Where a clef, key and time signature, a multi-measure rest, a rehearsal
// mark, an ending, a chord high over the staff or a slur and a trill
// stand at a line's start, its measure number stands at its own bar line
// all the same, before its measure's first note, at the score's one size,
// inside the stage's frame and clear of what stands there.
void TestPageCheck::numbersAtTheirBarLines()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-NumbersAtLineStarts.xml")), style,
        horizontal);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    const int size = int(s * std::min(int(score->maxNoteSize), 3));
    QList<int> numbered;
    for (const QGraphicsItem *item : std::as_const(score->measureNumberItems)) {
        const auto *number = static_cast<const MyTextItem *>(item);
        QCOMPARE(number->font.pixelSize(), size);
        const int index = number->text.toInt() - 1;
        const Measure *measure = score->measures.value(index);
        QVERIFY(measure);
        QVERIFY(score->measureStartsLine(measure));
        numbered.append(index + 1);
        const QRectF box = item->sceneBoundingRect();
        const QRectF line(measure->originX * s, measure->originY * s, measure->width * s,
                          measure->height * s);
        const QString where = QStringLiteral("'%1' at %2,%3; its line at %4,%5")
                                  .arg(number->text)
                                  .arg(box.left() / s)
                                  .arg(box.top() / s)
                                  .arg(line.left() / s)
                                  .arg(line.top() / s);
        if (!horizontal) {
            // Over its column, beside the column's start.
            QVERIFY2(box.left() >= line.left() && box.left() <= line.right(), qPrintable(where));
            continue;
        }
        // In its line, past the frame's line, and before the first note.
        QVERIFY2(box.left() > line.left() + 0.4 * s, qPrintable(where));
        for (const Voice *voice : measure->parts.at(0)->voices) {
            for (const Note *note : voice->notes) {
                const AlignItem *first = voice->alignItems.value(note->firstAlignItem);
                if (first && first->graphicsItem && !note->rest)
                    QVERIFY2(box.left() < first->graphicsItem->sceneBoundingRect().left(),
                             qPrintable(where));
            }
        }
        // Its figures, not the font's leading over them, half a millimetre
        // under the line's top: the row's room over the notes is theirs.
        const double inkTop = (figuresTop(number) - line.top()) / s;
        QVERIFY2(inkTop > 0.4 && inkTop < 0.6,
                 qPrintable(where + QStringLiteral(", ink %1 mm under").arg(inkTop)));
    }
    // Every line's number is drawn: the first and the seven blocked ones.
    QCOMPARE(numbered, (QList<int>{1, 5, 9, 15, 19, 23, 27, 31}));

    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.subject == PageFinding::MeasureNumber)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::numbersStandInOneColumn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    const QString blocked =
        TestSupport::fixturePath(QStringLiteral("layout/layout-NumbersAtLineStarts.xml"));
    for (int style = 0; style < styleCount; ++style)
        QTest::addRow("blocked corners s%d", style) << blocked << style;
    // Clefs reaching up near the corners of lines with and without room
    // over them.
    QTest::addRow("clefs s12") << TestSupport::fixturePath(
                                      QStringLiteral("layout/layout-NumbersOverClefs.xml"))
                               << 12;
    QTest::addRow("sample s12") << TestSupport::samplePath() << 12;
}

// Down a page the line-start numbers read as one column at the lines'
// starts, whatever blocks their corners: in staff notation over the clef,
// never past it on one line and in the corner on the next.
void TestPageCheck::numbersStandInOneColumn()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(path, style, true);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    QList<double> insets;
    QStringList where;
    for (const QGraphicsItem *item : std::as_const(score->measureNumberItems)) {
        const auto *number = static_cast<const MyTextItem *>(item);
        const Measure *measure = score->measures.value(number->text.toInt() - 1);
        QVERIFY(measure);
        // Past the second line of a double bar that opens the line.
        const double inset = item->sceneBoundingRect().left() / s - measure->originX -
                             score->openingBarLinesReach(measure);
        // The first line's number stands before the line, by the part names.
        if (inset < 0.0)
            continue;
        insets.append(inset);
        where.append(QStringLiteral("'%1' %2 mm in").arg(number->text).arg(inset));
    }
    QVERIFY(insets.size() >= 2);
    const auto [least, most] = std::minmax_element(insets.cbegin(), insets.cend());
    QVERIFY2(*most - *least < 1.0, qPrintable(where.join(QStringLiteral(", "))));
}

void TestPageCheck::lineStartTextsClearTheNotes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("subject");
    // A segno moved on past its measure number and an ending's number,
    // onto a chord.
    const QString segno = QStringLiteral("21f-Chord-ElementInBetween.xml");
    for (int style : {0, 1, 5})
        QTest::addRow("segno s%d h", style) << segno << style << int(PageFinding::Direction);
    // A line's first note low in its row, its rhythm dots as high as the
    // measure's highest note has them.
    QTest::addRow("number over dots s1 h")
        << QStringLiteral("32a-Notations.xml") << 1 << int(PageFinding::MeasureNumber);
}

// What stands at a line's start over its first notes keeps clear of them,
// and of what is drawn with them.
void TestPageCheck::lineStartTextsClearTheNotes()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(int, subject);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("corpus/lilypond-musicxml-testsuite/") + file),
        style, true);
    QVERIFY(score);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.kind == PageFinding::TextOverNote && finding.subject == subject)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::numbersClearOfMarksAtLineStarts_data()
{
    QTest::addColumn<int>("style");
    for (int style : {0, 1, 5})
        QTest::addRow("s%d h", style) << style;
}

// A wavy line that starts at a line's first note and the harmonic circle
// over a line's first note stand under the measure number in its corner,
// not through its figures (the page check passes the paths of lines and
// the harmonics by).
void TestPageCheck::numbersClearOfMarksAtLineStarts()
{
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(QStringLiteral(
                                          "corpus/lilypond-musicxml-testsuite/32a-Notations.xml")),
                                      style, true);
    QVERIFY(score);
    QStringList marked;
    for (const QGraphicsItem *item : std::as_const(score->measureNumberItems)) {
        const auto *number = static_cast<const MyTextItem *>(item);
        const Measure *measure = score->measures.value(number->text.toInt() - 1);
        QVERIFY(measure);
        const QRectF figures = figuresInk(number);
        for (const Voice *voice : measure->parts.at(0)->voices) {
            for (const Note *note : voice->notes) {
                for (const QGraphicsItem *mark :
                     {note->harmonic ? note->harmonic->item : nullptr,
                      note->wavyLineNotation ? note->wavyLineNotation->item : nullptr}) {
                    if (!mark || note->startTime > 0)
                        continue;
                    marked.append(number->text);
                    QVERIFY2(!figures.intersects(mark->sceneBoundingRect()),
                             qPrintable(QStringLiteral("'%1' over a mark at %2,%3")
                                            .arg(number->text)
                                            .arg(mark->sceneBoundingRect().left())
                                            .arg(mark->sceneBoundingRect().top())));
                }
            }
        }
    }
    // The wavy line at measure 9's start and the harmonic at 13's.
    QVERIFY2(marked.contains(QStringLiteral("9")) && marked.contains(QStringLiteral("13")),
             qPrintable(marked.join(QLatin1Char(' '))));
}

void TestPageCheck::crowdedLineStart_data()
{
    addEveryStyleRows();
}

namespace {

// Scene units: the box of what a direction draws, a rehearsal mark by its
// letters and frame, which ride on its handle.
QRectF directionInk(const Direction *direction)
{
    const QGraphicsItem *item = direction->item;
    if (direction->kind == DirectionKind::Rehearsal && !item->childItems().isEmpty())
        return TestSupport::rehearsalMarkInk(item->childItems().first());
    return item->sceneBoundingRect();
}

// Whether a visible bar line of `score` runs through `box` (scene units).
bool barLineThrough(const Score &score, const QRectF &box)
{
    return std::any_of(score.barLineItems.cbegin(), score.barLineItems.cend(),
                       [&box](const QGraphicsLineItem *bar) {
                           return bar->isVisible() && bar->mapToScene(bar->shape()).intersects(box);
                       });
}

} // namespace

// A line opening with a rehearsal mark, tempo words, a slur from the line
// before and one rising from its first note, a trill and a harmonic: its
// three-figure number stands at its bar line, struck by no slur or tick,
// clear of the mark and the words. Across a page the mark and the words
// stand side by side after it, before the measure's bar line, clear of
// the number, of each other, of the slurs, the trill and the harmonic;
// down a column, clear of each other, the trill and the harmonic.
void TestPageCheck::crowdedLineStart()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-CrowdedLineStart.xml")), style,
        horizontal);
    QVERIFY(score);
    const Measure *measure = score->measures.value(104);
    QVERIFY(measure && score->measureStartsLine(measure));
    const QGraphicsItem *number = nullptr;
    for (const QGraphicsItem *item : std::as_const(score->measureNumberItems)) {
        if (static_cast<const MyTextItem *>(item)->text == QStringLiteral("105"))
            number = item;
    }
    QVERIFY(number);
    if (horizontal) {
        const double s = score->page->scaleFactor;
        const double inset = number->sceneBoundingRect().left() / s - measure->originX -
                             score->openingBarLinesReach(measure);
        QVERIFY2(inset > 0.0 && inset < 1.0, qPrintable(QStringLiteral("%1 mm in").arg(inset)));
    }
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.subject == PageFinding::MeasureNumber)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
    std::map<QString, QRectF> texts;
    QList<QPainterPath> lines;
    const Voice *voice = measure->parts.at(0)->voices.at(0);
    for (const Direction *direction : voice->shownDirections()) {
        if (direction->item && direction->item->isVisible() &&
            (direction->kind == DirectionKind::Rehearsal ||
             direction->kind == DirectionKind::Words))
            texts[direction->text] = directionInk(direction);
    }
    QCOMPARE(int(texts.size()), 2);
    for (const Note *note : voice->notes) {
        // Down a column only the trill's wavy line and the harmonic are
        // judged here: they run beside the notes, where the texts stand.
        for (const Notation *notation : horizontal ? note->notations : QList<Notation *>()) {
            const auto *slur = dynamic_cast<const QGraphicsPathItem *>(notation->item);
            if (notation->kind == NotationKind::Slur && slur && slur->isVisible())
                lines.append(slur->sceneTransform().map(slur->path()));
        }
        for (const QGraphicsItem *mark :
             {note->harmonic ? note->harmonic->item : nullptr,
              note->wavyLineNotation ? note->wavyLineNotation->item : nullptr}) {
            const auto *wave = dynamic_cast<const MyPath *>(mark);
            if (mark && mark->isVisible())
                lines.append(mark->mapToScene(wave ? wave->linePath() : mark->shape()));
        }
    }
    QVERIFY(lines.size() >= (horizontal ? 3 : 2));
    const double s = score->page->scaleFactor;
    const QRectF figures = number->sceneBoundingRect();
    const double bar = (measure->originX + measure->width) * s;
    // A frame's pen may graze a trill's crest.
    const double touch = 0.15 * s;
    for (const auto &[text, ink] : texts) {
        const QString where = QStringLiteral("'%1' at %2..%3 mm, number to %4 mm, bar line %5 mm")
                                  .arg(text)
                                  .arg(ink.left() / s)
                                  .arg(ink.right() / s)
                                  .arg(figures.right() / s)
                                  .arg(bar / s);
        if (horizontal) {
            QVERIFY2(!ink.intersects(figures), qPrintable(where));
            // Running on past the bar line, it stands in its measure, and
            // the bar line stops under it.
            QVERIFY2(ink.left() < bar, qPrintable(where));
            QVERIFY2(!barLineThrough(*score, ink),
                     qPrintable(where + QStringLiteral(", on a bar line")));
        }
        for (const QPainterPath &line : std::as_const(lines))
            QVERIFY2(!line.intersects(ink.adjusted(touch, touch, -touch, -touch)),
                     qPrintable(where + QStringLiteral(", on a line")));
    }
    QVERIFY(!texts.begin()->second.intersects(std::next(texts.begin())->second));
}

void TestPageCheck::tempoMarksOverTheirMeasures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("measure"); // as numbered on the page
    QTest::addColumn<QString>("words");
    // Measure 513 of the realistic 600 x 4 score with endings, and 193 of
    // the one without, each opening a line, renumbered 107 and 103.
    QTest::addRow("after endings 107 s0 h")
        << QStringLiteral("layout-TempoAtLineStartAfterEndings.xml") << 0 << 107
        << QStringLiteral("Moderato");
    QTest::addRow("line start 103 s0 h")
        << QStringLiteral("layout-TempoAtLineStart.xml") << 0 << 103 << QStringLiteral("Moderato");
    // Measure 65 of the one without, renumbered 103: a slur runs on into the
    // line under the words, and moving on past it would take them into the
    // next measure.
    for (int style : {0, 5})
        QTest::addRow("over running slur 103 s%d h", style)
            << QStringLiteral("layout-TempoAtLineStartOverRunningSlur.xml") << style << 103
            << QStringLiteral("Allegro");
    // A piece's opening tempo over a short, busy first measure.
    for (int style : {0, 1})
        QTest::addRow("opening s%d h", style) << QStringLiteral("layout-TempoOverOpeningRest.xml")
                                              << style << 1 << QStringLiteral("Allegretto");
}

// Tempo words and their metronome mark begin over their own measure, at a
// line's start as anywhere: over a later one they would say that the tempo
// changes there. The mark stands where the layout put it, so the check
// judges it; no other mark of these cuts may stand over a later measure
// either, and no bar line runs through the words.
void TestPageCheck::tempoMarksOverTheirMeasures()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(int, measure);
    QFETCH(QString, words);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/") + file), style, true);
    QVERIFY(score);
    const Measure *own = score->measures.value(measure - 1);
    QVERIFY(own);
    const Direction *mark = nullptr;
    for (const Voice *voice : own->parts.at(0)->voices) {
        for (const Direction *direction : voice->shownDirections()) {
            if (direction->kind == DirectionKind::Words && direction->text.startsWith(words))
                mark = direction;
        }
    }
    QVERIFY(mark && mark->item && mark->item->isVisible() && !mark->moved);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.kind == PageFinding::MarkPastItsMeasure)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
    // Running on past their measure's bar line, they stop it under them.
    QVERIFY(!barLineThrough(*score, mark->item->sceneBoundingRect()));
}

void TestPageCheck::wordsClearOfNoteMarks_data()
{
    QTest::addColumn<QString>("fixture");
    // The index of the measure the words stand over.
    QTest::addColumn<int>("measure");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString octave = QStringLiteral("layout/layout-WordsOverOctaveMark.xml");
    // Measures 94 to 103 of the realistic 600 x 4 score with endings, seed
    // 3, renumbered 100 to 109: "Adagio" after "G" over measure 103.
    const QString cut = QStringLiteral("layout/layout-TempoAfterRehearsalDownAColumn.xml");
    addRowsInEveryStyle("octave", octave, 103, true);
    addRowsInEveryStyle("cut", cut, 102, false);
}

// Tempo words longer than their measure, set after a rehearsal mark at its
// start, run over notes whose octave marks, or the lines drawn with them,
// reach past the names: moved along past the mark, they clear those across,
// and stay over their own measure.
void TestPageCheck::wordsClearOfNoteMarks()
{
    QFETCH(QString, fixture);
    QFETCH(int, measure);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    const Measure *own = score->measures.value(measure);
    QVERIFY(own);
    const Direction *words = nullptr;
    for (const Direction *direction : own->parts.at(0)->voices.at(0)->shownDirections()) {
        if (direction->kind == DirectionKind::Words && direction->text == QStringLiteral("Adagio"))
            words = direction;
    }
    QVERIFY(words && words->item && words->item->isVisible());
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.kind == PageFinding::MarkPastItsMeasure ||
            (finding.subject == PageFinding::Direction &&
             (finding.object == PageFinding::OctaveMark ||
              finding.object == PageFinding::TupletNumber)) ||
            (finding.subjectId.contains(QStringLiteral("'Adagio")) &&
             finding.kind == PageFinding::TextOverNote))
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::rehearsalMarksClearTheNotes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("marks");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString high = QStringLiteral("layout/layout-RehearsalOverHighNotes.xml");
    // Measures 46 to 55 of the realistic 600 x 4 score with endings, seed
    // 7, renumbered 100 to 109: "D" over measure 103.
    const QString cut = QStringLiteral("layout/layout-RehearsalDownAColumn.xml");
    // The same measures of seed 11: a slur runs from the last note of
    // "D"'s measure into the next, where the least of its notes stand.
    const QString beside = QStringLiteral("layout/layout-RehearsalBesideSlurDownAColumn.xml");
    addRowsInEveryStyle("high", high, 2, true);
    addRowsInEveryStyle("cut", cut, 1, false);
    addRowsInEveryStyle("beside slur", beside, 1, false);
}

// Rehearsal marks in the middle of a line over measures of high notes,
// ledger lines and beams, or the duration lines of sixteenths, from end
// to end: with no place free along the measure, each stands clear of them
// across, as the row makes room, over its own measure. Down a column a
// mark marks its bar line: it stands at its measure's start, over its
// first note, raised clear of the notes, octave marks, lines and slurs
// there, never moved on down to where the notes rise least.
void TestPageCheck::rehearsalMarksClearTheNotes()
{
    QFETCH(QString, fixture);
    QFETCH(int, marks);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    int shown = 0;
    for (const Measure *measure : std::as_const(score->measures)) {
        for (const Voice *voice : measure->parts.at(0)->voices) {
            for (const Direction *direction : voice->shownDirections()) {
                if (direction->kind == DirectionKind::Rehearsal && direction->item &&
                    direction->item->isVisible())
                    ++shown;
            }
        }
    }
    QCOMPARE(shown, marks);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        const bool mark = finding.subjectId.startsWith(QStringLiteral("rehearsal mark"));
        if (mark &&
            (finding.kind == PageFinding::TextOverNote ||
             finding.kind == PageFinding::MarkPastItsMeasure ||
             finding.object == PageFinding::OctaveMark || finding.object == PageFinding::FrameLine ||
             finding.object == PageFinding::Slur))
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
    if (horizontal)
        return;
    for (const Measure *measure : std::as_const(score->measures)) {
        const Voice *voice = measure->parts.at(0)->voices.value(0);
        const Direction *letter = rehearsalMarkOf(*score, measure->indexInScore());
        if (!letter || !voice || voice->notes.isEmpty())
            continue;
        const AlignItem *first = voice->alignItems.value(voice->notes.first()->firstAlignItem);
        QVERIFY(first && first->graphicsItem);
        const QRectF note = first->graphicsItem->sceneBoundingRect();
        const QRectF box = letter->item->sceneBoundingRect();
        QVERIFY2(box.top() < note.bottom(),
                 qPrintable(QStringLiteral("measure %1: the mark begins %2 mm down, its first "
                                           "note ends %3 mm down")
                                .arg(measure->indexInScore() + 1)
                                .arg(box.top() / score->page->scaleFactor)
                                .arg(note.bottom() / score->page->scaleFactor)));
    }
}

void TestPageCheck::columnStartLetterStandsInItsRow_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("letterMeasure"); // its index in the score
    QTest::addColumn<int>("style");
    // "D" over measure 103, and over the same measure of another seed.
    const QString cut = QStringLiteral("layout/layout-RehearsalDownAColumn.xml");
    const QString beside = QStringLiteral("layout/layout-RehearsalBesideSlurDownAColumn.xml");
    // "P" over measure 105, whose first note leaves the clef's curl bare.
    const QString clef = QStringLiteral("layout/layout-RehearsalBesideClefDownAColumn.xml");
    // KinkoSimple, KinkoTrad, KotoIkuta, staff notation.
    for (int style : {0, 1, 5, 12}) {
        QTest::addRow("cut s%d", style) << cut << 102 << style;
        QTest::addRow("beside slur s%d", style) << beside << 102 << style;
        QTest::addRow("beside clef s%d", style) << clef << 5 << style;
    }
}

// A rehearsal mark opening a column hangs at its start, raised clear of
// what stands there (the clef of a staff): the row makes it that room, so
// that it stands inside the row even on a page whose columns are not
// spread apart to fill it.
void TestPageCheck::columnStartLetterStandsInItsRow()
{
    QFETCH(QString, fixture);
    QFETCH(int, letterMeasure);
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, false);
    QVERIFY(score);
    score->page->drawStageLine = false;
    score->measures.at(letterMeasure - 1)->userBreakType = 1;
    score->generateScore();
    const Measure *measure = score->measures.at(letterMeasure);
    QVERIFY(score->measureStartsLine(measure));
    const Direction *letter = rehearsalMarkOf(*score, letterMeasure);
    QVERIFY(letter);
    const MePart *cell = measure->parts.at(0);
    const double s = score->page->scaleFactor;
    const double roomEnd = measure->originX + measure->width + cell->partOffset +
                           cell->partExtent + cell->directionBand + cell->lyricBandAbove;
    const QRectF box = letter->item->sceneBoundingRect();
    const double right = box.right() / s;
    QVERIFY2(right <= roomEnd + DirectionReach::touchMm,
             qPrintable(QStringLiteral("the mark reaches %1 mm past its row's room")
                            .arg(right - roomEnd)));
    // Nor does it stand on the clef, the key or the time opening the line.
    for (const QRectF &sign : std::as_const(measure->headSignInk))
        QVERIFY2(!box.intersects(sign),
                 qPrintable(QStringLiteral("the mark stands %1 mm into a sign of the line's head")
                                .arg((sign.right() - box.left()) / s)));
}

void TestPageCheck::columnStartLetterStandsBeforeTheNotes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("letterMeasure"); // its index in the score
    QTest::addColumn<int>("style");
    // A line of the mark's measure alone, or the line the score's breaks
    // make, which its measures fill.
    QTest::addColumn<bool>("spare");
    // Lines broken where their measures fill them, not by their count.
    QTest::addColumn<bool>("automatic");
    const QString cut = QStringLiteral("layout/layout-RehearsalDownAColumn.xml");
    const QString beside = QStringLiteral("layout/layout-RehearsalBesideSlurDownAColumn.xml");
    // KinkoSimple, KinkoTrad, KotoIkuta, and the Bunka row with its strings.
    for (int style : {0, 1, 5, 9}) {
        for (const auto &[line, spare, automatic] :
             {std::tuple("spare", true, false), std::tuple("full", false, false),
              std::tuple("automatic", false, true)}) {
            QTest::addRow("cut %s s%d", line, style) << cut << 102 << style << spare << automatic;
            QTest::addRow("beside slur %s s%d", line, style)
                << beside << 102 << style << spare << automatic;
        }
        QTest::addRow("after endings full s%d", style)
            << QStringLiteral("layout/layout-RehearsalOpeningColumnAfterEndings.xml") << 4 << style
            << false << false;
    }
}

// A rehearsal mark opening a column of the traditional notations stands
// over the column, beside the stage's number, before the notes: beside
// them it would make the row over the first part deeper for the whole
// line, and with it the stage, which then no longer fits beside the next
// one on its page; at the column's top it would narrow the notes of a
// line its measures fill. So no row is deeper for it, no note drawn
// smaller, and nothing drawn touches it.
void TestPageCheck::columnStartLetterStandsBeforeTheNotes()
{
    QFETCH(QString, fixture);
    QFETCH(int, letterMeasure);
    QFETCH(int, style);
    QFETCH(bool, spare);
    QFETCH(bool, automatic);
    const auto opening = [&](const QString &path) {
        std::unique_ptr<Score> score = TestSupport::drawnInDirection(path, style, false);
        if (score && letterMeasure + 1 < score->measures.size()) {
            score->page->autoNewline = automatic;
            score->measures.at(letterMeasure - 1)->userBreakType = 1;
            if (spare)
                score->measures.at(letterMeasure)->userBreakType = 1;
            score->generateScore();
        }
        return score;
    };
    const std::unique_ptr<Score> score = opening(TestSupport::fixturePath(fixture));
    QVERIFY(score);
    const Measure *measure = score->measures.at(letterMeasure);
    QVERIFY(score->measureStartsLine(measure));
    const Direction *letter = rehearsalMarkOf(*score, letterMeasure);
    QVERIFY(letter);
    // The same measures without the mark.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(TestSupport::fixturePath(fixture));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList marks = document.elementsByTagName(QStringLiteral("rehearsal"));
    QList<QDomNode> directions;
    for (int i = 0; i < marks.size(); ++i)
        directions.append(marks.at(i).parentNode().parentNode());
    for (QDomNode &direction : directions)
        direction.parentNode().removeChild(direction);
    const QString path = folder.filePath(QStringLiteral("without-marks.xml"));
    QFile without(path);
    QVERIFY(without.open(QIODevice::WriteOnly));
    without.write(document.toByteArray());
    without.close();
    const std::unique_ptr<Score> plain = opening(path);
    QVERIFY(plain);
    QVERIFY(!rehearsalMarkOf(*plain, letterMeasure));

    if (!spare && !automatic) {
        // Every glyph of the line at the size it has without the mark.
        for (int i = letterMeasure; i < score->measures.size(); ++i) {
            const Measure *own = score->measures.at(i);
            const Measure *other = plain->measures.at(i);
            for (int p = 0; p < own->parts.size(); ++p) {
                for (int v = 0; v < own->parts.at(p)->voices.size(); ++v) {
                    const QList<AlignItem *> &items = own->parts.at(p)->voices.at(v)->alignItems;
                    const QList<AlignItem *> &others =
                        other->parts.at(p)->voices.at(v)->alignItems;
                    QCOMPARE(items.size(), others.size());
                    for (int k = 0; k < items.size(); ++k)
                        QVERIFY2(items.at(k)->glyphScale >= others.at(k)->glyphScale - 1e-9,
                                 qPrintable(QStringLiteral("measure %1, part %2: a glyph drawn at "
                                                           "%3 of its size without the mark")
                                                .arg(i + 1)
                                                .arg(p + 1)
                                                .arg(items.at(k)->glyphScale /
                                                     others.at(k)->glyphScale)));
                }
            }
            if (own->stageEnd)
                break;
        }
        // Nor is the stage any wider for the mark: no part's row keeps
        // room for it.
        for (int p = 0; p < measure->parts.size(); ++p) {
            const MePart *own = measure->parts.at(p);
            const MePart *other = plain->measures.at(letterMeasure)->parts.at(p);
            QVERIFY2(own->directionBand <= other->directionBand + DirectionReach::edgeTolerance &&
                         own->directionBandBelow <=
                             other->directionBandBelow + DirectionReach::edgeTolerance,
                     qPrintable(QStringLiteral("the row of part %1 is %2 mm deeper for the mark")
                                    .arg(p + 1)
                                    .arg(own->directionBand + own->directionBandBelow -
                                         other->directionBand - other->directionBandBelow)));
        }
        // It marks the column's start: over the column's top, beside the
        // number, which takes the stage's last 4 mm there.
        const double s = score->page->scaleFactor;
        QVERIFY(letter->item && !letter->item->childItems().isEmpty());
        const QRectF mark = TestSupport::rehearsalMarkInk(letter->item->childItems().first());
        const double edge = (measure->originX + measure->width) * s;
        QVERIFY2(mark.bottom() <= measure->originY * s && mark.right() <= edge &&
                     mark.right() >= edge - 5.0 * s,
                 qPrintable(QStringLiteral("the mark stands at %1..%2 mm down, %3 mm from the "
                                           "stage's edge")
                                .arg(mark.top() / s - measure->originY)
                                .arg(mark.bottom() / s - measure->originY)
                                .arg((edge - mark.right()) / s)));
        // And it touches nothing drawn, of its own stage or the next.
        QList<PageFinding> touched;
        for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
            if (finding.subjectId.startsWith(QStringLiteral("rehearsal mark")) ||
                finding.objectId.startsWith(QStringLiteral("rehearsal mark")))
                touched.append(finding);
        }
        QVERIFY2(touched.isEmpty(), qPrintable(TestSupport::describeFindings(touched)));
        return;
    }
    const QRectF box = letter->item->sceneBoundingRect();
    const double s = score->page->scaleFactor;
    for (const Voice *voice : measure->parts.at(0)->voices) {
        if (voice->notes.isEmpty())
            continue;
        const AlignItem *first = voice->alignItems.value(voice->notes.first()->firstAlignItem);
        QVERIFY(first && first->graphicsItem);
        const double note = first->graphicsItem->sceneBoundingRect().top();
        QVERIFY2(note >= box.bottom(),
                 qPrintable(QStringLiteral("the first note begins %1 mm before the mark ends")
                                .arg((box.bottom() - note) / s)));
    }
    // The row keeps no more room than without the mark.
    const double band = measure->parts.at(0)->directionBand;
    const double plainBand = plain->measures.at(letterMeasure)->parts.at(0)->directionBand;
    QVERIFY2(band <= plainBand + DirectionReach::edgeTolerance,
             qPrintable(QStringLiteral("the row over the first part is %1 mm deeper for the mark")
                            .arg(band - plainBand)));
}

void TestPageCheck::tempoWordsOverRisingSlur_data()
{
    QTest::addColumn<QString>("fixture");
    // The measure and note whose slur mark carries the slur's piece in the
    // words' line.
    QTest::addColumn<int>("slurMeasure");
    QTest::addColumn<int>("slurNote");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString rising = QStringLiteral("layout/layout-TempoOverRisingSlur.xml");
    const QString runningOn = QStringLiteral("layout/layout-TempoOverRunningOnSlur.xml");
    // Measure 65 of the realistic 600 x 4 score, renumbered 103: the slur
    // from the line before stops at its fourth note.
    const QString cut = QStringLiteral("layout/layout-TempoAtLineStartOverRunningSlur.xml");
    for (int style = 0; style < styleCount; ++style) {
        QTest::addRow("rising s%d h", style) << rising << 102 << 0 << style << true;
        QTest::addRow("rising s%d v", style) << rising << 102 << 0 << style << false;
        QTest::addRow("running on s%d h", style) << runningOn << 104 << 0 << style << true;
        QTest::addRow("running on s%d v", style) << runningOn << 104 << 0 << style << false;
    }
    // Measure 97 of the 600 x 4 score of seed 7, renumbered 103: its
    // rehearsal mark finds no room beside the number and stands further
    // on; the words after it run over the slur leaving its fourth note.
    const QString afterMark = QStringLiteral("layout/layout-TempoAfterMovedMarkOverSlur.xml");
    for (int style : {0, 5}) {
        QTest::addRow("cut running on s%d h", style) << cut << 102 << 4 << style << true;
        QTest::addRow("cut after mark s%d h", style) << afterMark << 102 << 3 << style << true;
    }
}

// A line opening with one short note under tempo words longer than the
// next three measures and a metronome mark, and a slur rising from that
// note over the words' place, or one running on from the line before
// under it: the row makes room for the words over the arc where it passes
// under them, so that no slur strikes them, and they still begin over
// their own measure.
void TestPageCheck::tempoWordsOverRisingSlur()
{
    QFETCH(QString, fixture);
    QFETCH(int, slurMeasure);
    QFETCH(int, slurNote);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    const Direction *words = wordsOpeningLine(*score, 102);
    QVERIFY(words);
    const Measure *slurred = score->measures.value(slurMeasure);
    QVERIFY(slurred);
    const Note *slurEnd = slurred->parts.at(0)->voices.at(0)->notes.value(slurNote);
    QVERIFY(slurEnd);
    const Notation *slur = nullptr;
    for (const Notation *notation : slurEnd->notations) {
        if (notation->kind == NotationKind::Slur)
            slur = notation;
    }
    QVERIFY(slur && slur->item && slur->item->isVisible());
    // The slur runs along under the words' place, so that the words had
    // to be set over it.
    const QRectF text = words->item->sceneBoundingRect();
    const QRectF arc = slur->item->sceneBoundingRect();
    QVERIFY(horizontal ? arc.left() < text.right() && arc.right() > text.left()
                       : arc.top() < text.bottom() && arc.bottom() > text.top());
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if ((finding.kind == PageFinding::TextOverLine && finding.object == PageFinding::Slur) ||
            finding.kind == PageFinding::MarkPastItsMeasure)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::tempoWordsOverTupletAtLineStart_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString squeezed = QStringLiteral("layout-TempoAtLineStartOverTuplet.xml");
    QTest::newRow("s0 h") << squeezed << 0 << true;
    QTest::newRow("s5 h") << squeezed << 5 << true;
    // The accent beside the second triplet's number lifts it and its
    // bracket past the place a bracket takes over its notes, in the
    // notations whose numbers move clear of their notes' marks.
    const QString lifted = QStringLiteral("layout-TempoAtLineStartOverLiftedTuplet.xml");
    for (int style : {2, 3, 4, 5, 8, 10, 11, 13})
        QTest::addRow("lifted number s%d h", style) << lifted << style << true;
}

// Tempo words beside a line's number, in a line too short for its
// measures, running on over a triplet late in the first measure and into
// the next measure: the row makes room for them over the triplet's whole
// bracket and number, as far as the number is lifted off the marks beside
// it, not only over a tuplet at their own beat, so that
// they touch neither, nor the marks they reach, and still begin over their
// own measure.
void TestPageCheck::tempoWordsOverTupletAtLineStart()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/") + fixture), style, horizontal);
    QVERIFY(score);
    const Direction *words = wordsOpeningLine(*score, 102);
    QVERIFY(words);
    const Voice *voice = score->measures.at(102)->parts.at(0)->voices.at(0);
    // The triplet stands along under the words, away from their beat.
    const QRectF text = words->item->sceneBoundingRect();
    bool overTuplet = false;
    for (const Note *note : voice->notes) {
        const AlignItem *glyph = voice->alignItems.value(note->firstAlignItem);
        if (!note->timeModification || note->startTime == 0 || !glyph || !glyph->graphicsItem)
            continue;
        const QRectF box = glyph->graphicsItem->sceneBoundingRect();
        overTuplet = overTuplet || (box.left() < text.right() && box.right() > text.left());
    }
    QVERIFY(overTuplet);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.kind == PageFinding::MarkPastItsMeasure ||
            (finding.subject == PageFinding::Direction && finding.subjectId.contains(words->text)))
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::openingLetterBesideNumber_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString rising = QStringLiteral("layout/layout-RehearsalAndTempoBesideRisingSlur.xml");
    const QString runningOn = QStringLiteral("layout/layout-TempoAfterMovedMarkOverSlur.xml");
    QTest::newRow("rising s0 h") << rising << 0 << true;
    QTest::newRow("rising s5 h") << rising << 5 << true;
    // Measure 97 of the 600 x 4 score of seed 7, renumbered 103: a slur
    // runs on into the line under the number.
    QTest::newRow("running on s0 h") << runningOn << 0 << true;
}

// A line opening with a rehearsal mark and tempo words over a slur rising
// beside the number: the mark marks the bar line, a word space after the
// number, raised over the slur rather than moved on along its measure to
// a later note; the words stand after it on one line with it, not under
// it; nothing drawn strikes either, and the mark stays inside its stage.
void TestPageCheck::openingLetterBesideNumber()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    const Direction *letter = rehearsalMarkOf(*score, 102);
    const Direction *words = wordsOpeningLine(*score, 102);
    QVERIFY(letter && words);
    const QGraphicsItem *number = nullptr;
    for (const QGraphicsItem *item : std::as_const(score->measureNumberItems)) {
        if (static_cast<const MyTextItem *>(item)->text == QStringLiteral("103"))
            number = item;
    }
    QVERIFY(number);
    const QRectF numberBox = number->sceneBoundingRect();
    const QRectF letterBox = letter->item->sceneBoundingRect();
    const QRectF wordsBox = words->item->sceneBoundingRect();
    const QString where = QStringLiteral("number ends at %1, letter %2 to %3 (%4 to %5 across), "
                                         "words %6 to %7 (%8 to %9 across)")
                              .arg(numberBox.right() / s)
                              .arg(letterBox.left() / s)
                              .arg(letterBox.right() / s)
                              .arg(letterBox.top() / s)
                              .arg(letterBox.bottom() / s)
                              .arg(wordsBox.left() / s)
                              .arg(wordsBox.right() / s)
                              .arg(wordsBox.top() / s)
                              .arg(wordsBox.bottom() / s);
    // Beside the number: begun within three millimetres of its end.
    QVERIFY2(letterBox.left() >= numberBox.right() - 0.5 * s &&
                 letterBox.left() <= numberBox.right() + 3.0 * s,
             qPrintable(where));
    // It hangs from the stage's top edge, its row deep enough for it over
    // what the fit set under it: raised past that edge it would stand on
    // the line above.
    const double stageTop = score->measures.at(102)->originY * s;
    QVERIFY2(letterBox.top() >= stageTop - 0.1 * s,
             qPrintable(where + QStringLiteral(", stage's top edge at %1").arg(stageTop / s)));
    // The words after it along the line, and across level with it.
    QVERIFY2(wordsBox.left() >= letterBox.right(), qPrintable(where));
    QVERIFY2(wordsBox.top() < letterBox.center().y() && wordsBox.bottom() > letterBox.center().y(),
             qPrintable(where));
    const QList<PageFinding> findings = findingsStriking(*score, QStringLiteral("rehearsal mark")) +
                                        findingsStriking(*score, words->text);
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::openingLetterOverRhythmDots_data()
{
    QTest::addColumn<bool>("frameLines");
    QTest::newRow("drawn with the frame") << true;
    // Without frame lines the page's rows are not spread apart to fill it.
    QTest::newRow("drawn without the frame") << false;
}

// A line of traditional Kinko notation opening with a rehearsal mark over a
// note lasting the whole measure, whose rhythm dots run on from its name
// under the place beside the number: the mark stands beside the number,
// raised clear of the dots, and the row makes it that room, so that it
// stays under the stage's top edge.
void TestPageCheck::openingLetterOverRhythmDots()
{
    QFETCH(bool, frameLines);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-RehearsalOverRhythmDots.xml")), 1,
        true);
    QVERIFY(score);
    if (!frameLines) {
        score->page->drawStageLine = false;
        score->generateScore();
    }
    const double s = score->page->scaleFactor;
    const Measure *measure = score->measures.at(102);
    QVERIFY(score->measureStartsLine(measure));
    const Direction *letter = rehearsalMarkOf(*score, 102);
    QVERIFY(letter);
    const QRectF box = letter->item->sceneBoundingRect();
    // The dots stand under the place beside the number.
    bool overDots = false;
    for (const QRectF &dot : measure->looseInkBoxes.value(0))
        overDots = overDots || (dot.left() < box.right() && dot.right() > box.left());
    QVERIFY(overDots);
    QVERIFY2(box.top() >= measure->originY * s - 0.05 * s,
             qPrintable(QStringLiteral("the mark reaches %1 mm over the stage's top edge")
                            .arg(measure->originY - box.top() / s)));
    QVERIFY2(box.left() <= measure->originX * s + 15.0 * s,
             qPrintable(QStringLiteral("the mark begins %1 mm into its line")
                            .arg(box.left() / s - measure->originX)));
    const QList<PageFinding> findings = findingsStriking(*score, QStringLiteral("rehearsal mark"));
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::letterAndTempoWordsOnOneLine_data()
{
    QTest::addColumn<int>("style");
    for (int style : {0, 5, 12})
        QTest::addRow("s%d h", style) << style;
}

// Lines whose first row keeps room over the notes, the page's rows spread
// over its height: a rehearsal mark and tempo words at one bar line,
// opening a line (measure 14) and within one (19). The mark stands higher
// than the words' own place over the notes; the words stand a word space
// after it, level with it on one line, beginning over their own measure.
// Under it they would read as a text of their own, and moved on past the
// measure's notes they would leave the mark behind.
void TestPageCheck::letterAndTempoWordsOnOneLine()
{
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(QStringLiteral(
                                          "layout/layout-RehearsalAndTempoOverSpreadRows.xml")),
                                      style, true);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    for (const auto &[index, opening] : {std::pair{13, true}, std::pair{18, false}}) {
        const Measure *measure = score->measures.value(index);
        QVERIFY(measure);
        QCOMPARE(score->measureStartsLine(measure), opening);
        const Direction *letter = rehearsalMarkOf(*score, index);
        const Direction *words = nullptr;
        for (const Direction *direction : measure->parts.at(0)->voices.at(0)->shownDirections()) {
            if (direction->kind == DirectionKind::Words && direction->item &&
                direction->item->isVisible())
                words = direction;
        }
        QVERIFY(letter && words);
        const QRectF mark = directionInk(letter);
        const QRectF text = words->item->sceneBoundingRect();
        const double bar = (measure->originX + measure->width) * s;
        const QString where = QStringLiteral("measure %1: mark %2..%3 across, %4 mm along; words "
                                             "%5..%6 across, %7 mm along; bar line %8 mm")
                                  .arg(index + 1)
                                  .arg(mark.top() / s)
                                  .arg(mark.bottom() / s)
                                  .arg(mark.right() / s)
                                  .arg(text.top() / s)
                                  .arg(text.bottom() / s)
                                  .arg(text.left() / s)
                                  .arg(bar / s);
        QVERIFY2(text.center().y() > mark.top() && text.center().y() < mark.bottom(),
                 qPrintable(where));
        QVERIFY2(text.left() > mark.right() && text.left() < mark.right() + 3.0 * s,
                 qPrintable(where));
        QVERIFY2(text.left() < bar, qPrintable(where));
    }
    const QList<PageFinding> findings = findingsStriking(*score, QStringLiteral("rehearsal mark")) +
                                        findingsStriking(*score, QStringLiteral("Allegro"));
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::lineStartNumberOverMarks_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("accented"); // the index of the accented note
    const QString dash = QStringLiteral("layout/layout-NumberOverAccentedDash.xml");
    const QString triplet = QStringLiteral("layout/layout-NumberOverLiftedTuplet.xml");
    for (int style : {0, 5}) {
        QTest::addRow("dash s%d h", style) << dash << style << 0;
        QTest::addRow("triplet s%d h", style) << triplet << style << 0;
    }
    QTest::newRow("squeezed s0 h")
        << QStringLiteral("layout/layout-NumberOverSqueezedAccent.xml") << 0 << 1;
}

// A line opening with an accented note under its number: a dash, whose
// accent stands over the dash's whole cell, well past its ink; a triplet of
// small notes, which the line's fit squeezes under the number, its own
// number moved out over the accent; or a note that would stand past the
// number at its least place, brought under it by the line's squeezed fit.
// The row raises the line's number over them, so that nothing strikes it.
void TestPageCheck::lineStartNumberOverMarks()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(int, accented);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, true);
    QVERIFY(score);
    QVERIFY(score->measureStartsLine(score->measures.at(102)));
    // The accent stands under the number.
    const Note *note = score->measures.at(102)->parts.at(0)->voices.at(0)->notes.value(accented);
    QVERIFY(note);
    const Notation *accent = nullptr;
    for (const Notation *notation : note->notations) {
        if (notation->kind == NotationKind::Accent)
            accent = notation;
    }
    QVERIFY(accent && accent->item);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.subject == PageFinding::MeasureNumber)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

// A dynamic under a note's name, pushed off it toward the lyrics in a row
// spread over its page: the spread row lets it far past the name, onto the
// syllables, set larger than their verse, whose letters reach up past
// their line. It stands beside the name instead.
void TestPageCheck::dynamicClearOfLargeSyllables()
{
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-DynamicOverLargeSyllables.xml")),
        0, true);
    QVERIFY(score);
    // A page break after measure 101 leaves the next page the lines from
    // 102 on, spread over its room.
    score->measures.at(100)->userBreakType = 2;
    score->generateScore();
    QVERIFY(score->page->pageCount >= 2);
    const Direction *dynamic = nullptr;
    for (const Direction *direction : score->measures.at(102)->parts.at(0)->voices.at(0)->directions) {
        if (direction->kind == DirectionKind::Dynamics)
            dynamic = direction;
    }
    QVERIFY(dynamic && dynamic->item);
    QList<PageFinding> findings;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.subject == PageFinding::Lyric || finding.subject == PageFinding::Direction)
            findings.append(finding);
    }
    QVERIFY2(findings.isEmpty(), qPrintable(TestSupport::describeFindings(findings)));
}

void TestPageCheck::lineStartRowHoldsItsNumber_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    // Kinko, Tozan, Ikuta and Seiha names; staff notation has its own test.
    const QString slur = QStringLiteral("layout/layout-SlurIntoLineStart.xml");
    for (int style : {0, 1, 5, 9})
        QTest::addRow("slur into line s%d", style) << slur << style;
}

// The highest point of `item`'s ink from `left` to `right` along the line,
// scene units: a path by points along it, anything else by its box.
std::optional<double> inkTopBetween(const QGraphicsItem *item, double left, double right)
{
    if (const auto *path = dynamic_cast<const QGraphicsPathItem *>(item)) {
        const QPainterPath drawn = path->sceneTransform().map(path->path());
        std::optional<double> top;
        for (int k = 0; k <= 1000; ++k) {
            const QPointF point = drawn.pointAtPercent(k / 1000.0);
            if (point.x() > left && point.x() < right)
                top = std::min(top.value_or(point.y()), point.y());
        }
        return top;
    }
    const QRectF box = item->sceneBoundingRect();
    if (box.right() <= left || box.left() >= right)
        return std::nullopt;
    return box.top();
}

// A line whose first row grew for its number alone, raised over a slur
// running on into the line: the row is as deep as the number needs, the
// number a text's air over the highest ink under it.
void TestPageCheck::lineStartRowHoldsItsNumber()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, true);
    QVERIFY(score);
    // Without frame lines, whose pages spread the rows apart.
    score->page->drawStageLine = false;
    score->generateScore();
    const double s = score->page->scaleFactor;
    int grown = 0;
    for (const QGraphicsItem *number : std::as_const(score->measureNumberItems)) {
        const QRectF box = number->sceneBoundingRect();
        const Measure *measure = nullptr;
        for (const Measure *m : std::as_const(score->displayedMeasures)) {
            if (score->measureStartsLine(m) &&
                static_cast<const MyTextItem *>(number)->text ==
                    QString::number(PickupMeasure::shownNumber(score->measures, m->indexInScore())))
                measure = m;
        }
        if (!measure || measure->parts.at(0)->directionBand <= 0.0)
            continue;
        std::optional<double> under;
        for (const QGraphicsItem *item : number->scene()->items(
                 QRectF(box.left(), box.bottom() - s, box.width(), 30.0 * s))) {
            if (item == number || !item->isVisible() || !item->childItems().isEmpty() ||
                item->sceneBoundingRect().height() > 20.0 * s)
                continue;
            const std::optional<double> top = inkTopBetween(item, box.left(), box.right());
            if (top && *top >= box.bottom() - DirectionReach::touchMm * s)
                under = std::min(under.value_or(*top), *top);
        }
        QVERIFY(under);
        ++grown;
        const double gap = (*under - box.bottom()) / s;
        QVERIFY2(gap <= 2.0 * (DirectionReach::touchMm + DirectionReach::directionGap),
                 qPrintable(QStringLiteral("measure %1: %2 mm between the number and the ink "
                                           "under it")
                                .arg(measure->indexInScore() + 1)
                                .arg(gap)));
    }
    QVERIFY(grown > 0);
}

// Measures 153 to 172 of the realistic 600 x 4 score, style 5 across a
// page: the third line opens with "K Andante = 76" over two triplets, the
// second's number lifted off the notes, and lyrics under the notes. The
// words settle a text's air over the triplets; once the line is fitted its
// row keeps over them only that air to the stage's edge, giving back the
// room the row was sized with before the fit, so that the page holds its
// three lines and its rows, lyrics and all, are not spread apart.
void TestPageCheck::tempoWordsOverLiftedTupletKeepTheirRow()
{
    const QString fixture = TestSupport::fixturePath(
        QStringLiteral("layout/layout-TempoOverLiftedTupletWithLyrics.xml"));
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(fixture, 5, true);
    QVERIFY(score);
    // Without frame lines, whose pages spread the rows apart.
    score->page->drawStageLine = false;
    score->generateScore();
    const double s = score->page->scaleFactor;
    const Direction *words = wordsOpeningLine(*score, 8);
    QVERIFY(words);
    const QRectF box = words->item->sceneBoundingRect();
    std::optional<double> under;
    for (const QRectF &ink : score->measures.at(8)->looseInkBoxes.value(0)) {
        if (ink.left() < box.right() && ink.right() > box.left())
            under = std::min(under.value_or(ink.top()), ink.top());
    }
    QVERIFY(under);
    const double gap = (*under - box.bottom()) / s;
    QVERIFY2(gap >= 0.0,
             qPrintable(QStringLiteral("the triplets reach %1 mm into the words").arg(-gap)));
    const double over = box.top() / s - score->measures.at(8)->originY;
    const double air = DirectionReach::edgeMargin + DirectionReach::touchMm +
                       DirectionReach::directionGap;
    QVERIFY2(over <= air,
             qPrintable(QStringLiteral("%1 mm between the stage's edge and the words").arg(over)));
}

void TestPageCheck::tempoWordsOverSpreadSlurKeepOnlyTheirRoom_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("s9 h") << 9 << true;
    QTest::newRow("s5 v") << 5 << false;
}

// Measure 7 of a line of four short measures spread over the whole line:
// a rehearsal mark and tempo words over its one note, which a slur from the
// measure before reaches, the words running on over the next measure's
// notes. Their row is sized before the line is fitted and they are drawn
// after: both read one fit of the line, so the texts stand clear of the
// slur and the notes and no farther from them than a text's air.
void TestPageCheck::tempoWordsOverSpreadSlurKeepOnlyTheirRoom()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-TempoOverShortMeasures.xml")), style,
        horizontal);
    QVERIFY(score);
    // Without frame lines, whose pages spread the rows apart.
    score->page->drawStageLine = false;
    score->generateScore();
    const double s = score->page->scaleFactor;
    const Measure *measure = score->measures.at(6);
    QVERIFY(!score->measureStartsLine(measure));
    const Direction *letter = rehearsalMarkOf(*score, 6);
    const Direction *words = nullptr;
    for (const Direction *direction : measure->parts.at(0)->voices.at(0)->shownDirections()) {
        if (direction->kind == DirectionKind::Words && direction->item &&
            direction->item->isVisible())
            words = direction;
    }
    QVERIFY(letter && words);
    const QRectF texts =
        TestSupport::rehearsalMarkInk(letter->item).united(words->item->sceneBoundingRect());
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        QVERIFY2(!finding.subjectRect.intersects(texts),
                 qPrintable(TestSupport::describeFindings({finding})));
    }
    // The nearest glyph under them, by its ink: over the notes across a
    // page, right of them down one.
    std::optional<double> nearest;
    for (const QGraphicsItem *item : score->scene->items()) {
        if (item->type() != GlyphItem::Type || !item->isVisible())
            continue;
        const QRectF ink =
            item->sceneTransform().mapRect(static_cast<const GlyphItem *>(item)->inkRect());
        const bool along = horizontal ? ink.left() < texts.right() && ink.right() > texts.left()
                                      : ink.top() < texts.bottom() && ink.bottom() > texts.top();
        const bool under = horizontal ? ink.top() > texts.top() : ink.right() < texts.right();
        if (!ink.isEmpty() && along && under) {
            const double gap = horizontal ? ink.top() - texts.bottom() : texts.left() - ink.right();
            nearest = std::min(nearest.value_or(gap), gap);
        }
    }
    QVERIFY(nearest);
    const double air = DirectionReach::edgeMargin + DirectionReach::touchMm +
                       DirectionReach::directionGap + DirectionReach::textSpace;
    QVERIFY2(*nearest / s <= air,
             qPrintable(QStringLiteral("%1 mm between the texts and the notes under them")
                            .arg(*nearest / s)));
}

// On a staff a slur running on into a line starts past the clef, key and
// time opening it, beyond the line's number over the clef: the number's row
// is as deep as it is where no slur runs on, and nothing strikes the number.
void TestPageCheck::staffLineNumberOverRunningSlur()
{
    const QString fixture =
        TestSupport::fixturePath(QStringLiteral("layout/layout-SlurIntoLineStart.xml"));
    const auto drawn = [&fixture](bool slurs) {
        std::unique_ptr<Score> score = TestSupport::drawnInDirection(fixture, 12, true);
        if (!score)
            return score;
        for (const Measure *measure : std::as_const(score->measures)) {
            for (const Voice *voice : measure->parts.at(0)->voices) {
                for (Note *note : voice->notes) {
                    if (!slurs)
                        std::fill(std::begin(note->slurs), std::end(note->slurs), 0);
                }
            }
        }
        score->page->drawStageLine = false;
        score->generateScore();
        return score;
    };
    const std::unique_ptr<Score> slurred = drawn(true);
    const std::unique_ptr<Score> plain = drawn(false);
    QVERIFY(slurred && plain);
    int lines = 0;
    for (int i = 0; i < slurred->measures.size(); ++i) {
        const Measure *measure = slurred->measures.at(i);
        if (!slurred->measureStartsLine(measure))
            continue;
        ++lines;
        QVERIFY2(measure->parts.at(0)->directionBand <=
                     plain->measures.at(i)->parts.at(0)->directionBand + 0.01,
                 qPrintable(QStringLiteral("measure %1: %2 mm over the notes, %3 mm without slurs")
                                .arg(i + 1)
                                .arg(measure->parts.at(0)->directionBand)
                                .arg(plain->measures.at(i)->parts.at(0)->directionBand)));
    }
    QVERIFY(lines > 1);
    for (const PageFinding &f : TestSupport::checkPages(*slurred).findings)
        QVERIFY2(f.subject != PageFinding::MeasureNumber && f.object != PageFinding::MeasureNumber,
                 qPrintable(TestSupport::describeFindings({f})));
}

void TestPageCheck::slursWithoutSlotLeaveNoTrace_data()
{
    addEveryStyleRows();
}

// Seven slurs open at once, numbered 1 to 7: 6 and 7 have no slot and are
// read as nothing. The page is the one drawn from the same file without
// them: slurs 1 to 5 and the notes' other marks where they stand there, and
// no mark at all at the ends of 6 and 7.
void TestPageCheck::slursWithoutSlotLeaveNoTrace()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const QString fixture =
        TestSupport::fixturePath(QStringLiteral("layout/33x-Spanners-SevenOverlappingSlurs.xml"));
    QFile file(fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(document.setContent(&file));
    const QDomNodeList slurs = document.elementsByTagName(QStringLiteral("slur"));
    QList<QDomNode> beyondFive;
    for (int i = 0; i < slurs.size(); ++i) {
        if (slurs.at(i).toElement().attribute(QStringLiteral("number")).toInt() > 5)
            beyondFive.append(slurs.at(i));
    }
    QCOMPARE(beyondFive.size(), 4);
    for (QDomNode &slur : beyondFive)
        slur.parentNode().removeChild(slur);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("five-slurs.xml"));
    QFile without(path);
    QVERIFY(without.open(QIODevice::WriteOnly));
    without.write(document.toByteArray());
    without.close();

    const std::unique_ptr<Score> numbered =
        TestSupport::drawnInDirection(fixture, style, horizontal);
    const std::unique_ptr<Score> plain = TestSupport::drawnInDirection(path, style, horizontal);
    QVERIFY(numbered && plain);
    for (const Measure *measure : std::as_const(numbered->measures)) {
        for (const Note *note : measure->parts.at(0)->voices.at(0)->notes) {
            for (const Notation *notation : note->notations)
                QVERIFY(notation->kind != NotationKind::None);
        }
    }
    const QStringList ink = notationInk(*numbered);
    QVERIFY(ink.filter(QStringLiteral("line ")).size() >= 5);
    QCOMPARE(ink.filter(QStringLiteral("Undefined")), QStringList());
    QCOMPARE(ink, notationInk(*plain));
}

void TestPageCheck::wordsClearOfArpeggio_data()
{
    addEveryStyleRows();
}

// Words over a chord whose arpeggio's wavy line rises past the chord's
// notes, within a line and at a line's start, where they stand beside the
// line's number: the line is ink of the chord, and the words stand clear
// of it, raised over it as over the notes.
void TestPageCheck::wordsClearOfArpeggio()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordsOverArpeggio.xml")),
        style, horizontal);
    QVERIFY(score);
    for (const char *words : {"'poco rit.'", "'rall.'"}) {
        const QList<PageFinding> struck = findingsStriking(*score, QString::fromLatin1(words));
        QVERIFY2(struck.isEmpty(), qPrintable(TestSupport::describeFindings(struck)));
    }
}

void TestPageCheck::dynamicClearOfDurationLines_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    // The styles that draw a duration line under a note's name at the
    // level a dynamic below the notes takes.
    for (int style : {0, 1, 2, 4, 8, 10, 11, 13}) {
        QTest::addRow("lines s%d h", style)
            << QStringLiteral("layout/layout-DynamicOverDurationLine.xml") << style;
        QTest::addRow("hairpin s%d h", style)
            << QStringLiteral("layout/layout-DynamicInsideHairpin.xml") << style;
        QTest::addRow("later line s%d h", style)
            << QStringLiteral("layout/layout-DynamicBeforeLaterDurationLine.xml") << style;
    }
}

// A dynamic below a note whose duration line, and the lines of the beamed
// notes after it, run along the measure at its level: it cannot move along
// past them without leaving its note, so it stands under them at its beat,
// and the row is as deep as that needs; under a hairpin too that runs on
// past it at the level of the lines, and under the line of a later note
// that begins under its end, which it meets only where the line's fit sets
// them.
void TestPageCheck::dynamicClearOfDurationLines()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(file), style, true);
    QVERIFY(score);
    if (QByteArray(QTest::currentDataTag()) == "later line s1 h")
        QEXPECT_FAIL("",
                     "lowered past the lines it meets a dot under them, and moved along past "
                     "the notes it lands on the next group's line",
                     Abort);
    const QList<PageFinding> struck = findingsStriking(*score, QStringLiteral("direction"));
    QVERIFY2(struck.isEmpty(), qPrintable(TestSupport::describeFindings(struck)));
    // At its beat: it starts where its note puts it, not moved along.
    const double s = score->page->scaleFactor;
    for (int m = 0; m < score->measures.size(); ++m) {
        const QList<Direction *> shown =
            score->measures.at(m)->parts.at(0)->voices.at(0)->shownDirections();
        for (int index = 0; index < shown.size(); ++index) {
            const Direction *dynamic = shown.at(index);
            if (dynamic->kind != DirectionKind::Dynamics || !dynamic->item)
                continue;
            const double beat = (score->directionAnchor(m, 0, 0, index, dynamic).x() +
                                 dynamic->x * score->parts.at(0)->noteFontSize) *
                                s;
            const double start = dynamic->item->pos().x();
            QVERIFY2(
                std::abs(start - beat) < 0.5 * s,
                qPrintable(QStringLiteral("the dynamic of measure %1 starts %2 mm from its beat")
                               .arg(m + 1)
                               .arg((start - beat) / s)));
        }
    }
}

void TestPageCheck::dynamicClearOfSyllables_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style = 0; style < styleCount; ++style) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

// Dynamics that stand on the ink of the notes beside them and, moved out
// past it, would stand on the syllables under it: they stand after those
// notes instead. The rest of this cut of a generated score has faults of
// its own, so only a syllable a direction stands on counts here.
void TestPageCheck::dynamicClearOfSyllables()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-DynamicPastNotesOntoSyllable.xml")),
        style, horizontal);
    QVERIFY(score);
    QList<PageFinding> struck;
    for (const PageFinding &finding : findingsStriking(*score, QStringLiteral("lyric"))) {
        if (finding.objectId.startsWith(QStringLiteral("direction")))
            struck.append(finding);
    }
    QVERIFY2(struck.isEmpty(), qPrintable(TestSupport::describeFindings(struck)));
}

void TestPageCheck::endingNumberClearOfFittedNotes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QList<std::pair<const char *, const char *>> fixtures{
        {"mark", "layout/layout-EndingNumberOverSecondNoteMark.xml"},
        {"tuplet", "layout/layout-EndingNumberOverLiftedTuplet.xml"}};
    for (const auto &[name, fixture] : fixtures) {
        for (int style = 0; style < 14; ++style) {
            for (bool horizontal : {true, false}) {
                QTest::addRow("%s s%d %s", name, style, horizontal ? "h" : "v")
                    << QString::fromLatin1(fixture) << style << horizontal;
            }
        }
    }
}

// An ending whose number the line's fit sets over a note past its first,
// and that note's accent, or over the bracket of a tuplet that an accent
// moved out over its notes: the number stands over them, where the fit
// and the drawing set them, its letters' box clear of the bracket's. The
// rest of these cuts of a generated score has faults of its own, so only
// what strikes the endings' numbers counts here.
void TestPageCheck::endingNumberClearOfFittedNotes()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    const QList<PageFinding> struck = findingsStriking(*score, QStringLiteral("ending-number"));
    QVERIFY2(struck.isEmpty(), qPrintable(TestSupport::describeFindings(struck)));
}

void TestPageCheck::rowClearOfTheRowBefore_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("object");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    struct Case
    {
        const char *name;
        const char *fixture;
        PageFinding::Kind kind;
        const char *subject;
        const char *object;
    };
    const QList<Case> cases{
        {"octave mark", "layout/layout-TupletUnderOctaveMarkOfRowAbove.xml",
         PageFinding::TextOverText, "octave-mark", "tuplet"}};
    for (const Case &each : cases) {
        for (int style = 0; style < styleCount; ++style) {
            for (bool horizontal : {true, false}) {
                QTest::addRow("%s s%d %s", each.name, style, horizontal ? "h" : "v")
                    << QString::fromLatin1(each.fixture) << int(each.kind)
                    << QString::fromLatin1(each.subject) << QString::fromLatin1(each.object)
                    << style << horizontal;
            }
        }
    }
}

// Where a row meets the row after it along the fitted line, the two keep
// apart: an octave mark under a note of the first stands clear of the next
// row's tuplet number, moved out over a staccato, under it. The
// rest of these cuts of a generated score has faults of its own, so only
// those of the kind at stake count here.
void TestPageCheck::rowClearOfTheRowBefore()
{
    QFETCH(QString, fixture);
    QFETCH(int, kind);
    QFETCH(QString, subject);
    QFETCH(QString, object);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(TestSupport::fixturePath(fixture), style, horizontal);
    QVERIFY(score);
    QList<PageFinding> found;
    for (const PageFinding &finding : TestSupport::checkPages(*score).findings) {
        if (finding.kind == kind && finding.subjectId.startsWith(subject) &&
            finding.objectId.startsWith(object))
            found.append(finding);
    }
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
}

VELMORA_TEST_MAIN(TestPageCheck)

} // namespace tst_page_check

#include "tst_page_check.moc"
