// The shortest length of a measure: its syllables of one verse never run
// into each other and, in staff notation, its note heads keep apart; the
// other measures of the stage share what is left as the placement mode
// says, a stage too short for its minima is narrowed in proportion (a
// multi-measure rest among them too) to end at its stage's end, each
// narrowed measure named in the log once, and automatic breaking breaks
// earlier instead.
#include "support/testenvironment.h"

#include "drawing/mytextitem.h"
#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/pagecheck.h"

#include <QGraphicsItem>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace tst_measure_minimum {

using TestSupport::PageFinding;

namespace {

enum Mode
{
    Equal,
    Fixed,
    Automatic,
};

std::unique_ptr<Score> generated(const QString &fixture, bool horizontal, Mode mode,
                                 double lyricScale = 1.0, int style = 0)
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    const QString path =
        fixture.startsWith(QLatin1Char('/')) ? fixture : TestSupport::fixturePath(fixture);
    if (!score->readMusicXmlFile(path) || !score->parseScoreXml(false).has_value())
        return nullptr;
    for (Part *part : std::as_const(score->parts)) {
        part->notationStyle = style;
        part->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(style));
        if (lyricScale != 1.0)
            part->lyricsFont.setPointSizeF(part->lyricsFont.pointSizeF() * lyricScale);
    }
    score->page->horizontal = horizontal;
    score->page->setPaperSize();
    score->page->autoNewline = mode == Automatic;
    score->page->measureEqualLength = mode == Equal;
    score->cleanOutput = true;
    score->generateScore();
    return score;
}

double lengthOf(const Score &score, const Measure *m)
{
    return score.page->horizontal ? m->width : m->height;
}

// The stage length the measures of a stage share, mm.
double stageRoom(const Score &score)
{
    return score.page->horizontal ? score.page->stageRect.width() : score.page->stageRect.height();
}

// Start and end of a scene item along the reading direction, mm.
QPair<double, double> along(const Score &score, const QGraphicsItem *item)
{
    const QRectF box = item->sceneBoundingRect();
    const double s = score.page->scaleFactor;
    return score.page->horizontal ? qMakePair(box.left() / s, box.right() / s)
                                  : qMakePair(box.top() / s, box.bottom() / s);
}

QList<const Lyrics *> drawnLyrics(const Measure *m)
{
    QList<const Lyrics *> lyrics;
    for (const Note *note : m->parts.at(0)->voices.at(0)->notes) {
        for (const Lyrics *lyric : note->lyrics) {
            if (lyric->item && lyric->item->isVisible())
                lyrics.append(lyric);
        }
    }
    return lyrics;
}

// The along-extent (mm) of the visible glyph items of one note, empty
// when it shows none.
std::optional<QPair<double, double>> noteSpan(const Score &score, const Voice *voice,
                                              const Note *note)
{
    std::optional<QPair<double, double>> span;
    for (int i = std::max(0, note->alignItemBegin);
         i <= note->alignItemEnd && i < voice->alignItems.size(); ++i) {
        const QGraphicsItem *item = voice->alignItems.at(i)->graphicsItem;
        if (!item || !item->isVisible() || !item->scene() || item->sceneBoundingRect().isEmpty())
            continue;
        const auto [from, to] = along(score, item);
        span = span ? qMakePair(std::min(span->first, from), std::max(span->second, to))
                    : qMakePair(from, to);
    }
    return span;
}

} // namespace

class TestMeasureMinimum : public QObject
{
    Q_OBJECT

private slots:
    void syllablesStayApart_data();
    void syllablesStayApart();
    void tooShortStageNarrowsInProportion();
    void longSyllableFitsItsMeasure_data();
    void longSyllableFitsItsMeasure();
    void automaticBreakingBreaksEarlier_data();
    void automaticBreakingBreaksEarlier();
    void staffHeadsKeepApart_data();
    void staffHeadsKeepApart();
    void hostileLyricsStayOnTheSheet_data();
    void hostileLyricsStayOnTheSheet();
    void measuresHoldTheirGlyphs_data();
    void measuresHoldTheirGlyphs();
    void overlongLinesStayInsideTheirStage_data();
    void overlongLinesStayInsideTheirStage();
};

void TestMeasureMinimum::syllablesStayApart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    for (bool horizontal : {true, false}) {
        const char *h = horizontal ? "h" : "v";
        QTest::addRow("equal %s", h) << horizontal << int(Equal);
        QTest::addRow("fixed %s", h) << horizontal << int(Fixed);
        QTest::addRow("automatic %s", h) << horizontal << int(Automatic);
    }
}

void TestMeasureMinimum::syllablesStayApart()
{
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    const auto score =
        generated(QStringLiteral("layout/layout-CrowdedSyllables.xml"), horizontal, Mode(mode));
    QVERIFY(score);
    QCOMPARE(score->displayedMeasures.size(), 4);
    const Measure *crowded = score->displayedMeasures.at(1);
    QVERIFY(crowded->minimumLength > 0.0);
    QVERIFY(!crowded->belowMinimum);
    QVERIFY(lengthOf(*score, crowded) >= crowded->minimumLength - 1e-6);

    // Each syllable ends before the next begins, the last before the bar.
    const QList<const Lyrics *> lyrics = drawnLyrics(crowded);
    QCOMPARE(lyrics.size(), 8);
    for (int i = 0; i + 1 < lyrics.size(); ++i) {
        const double end = along(*score, lyrics.at(i)->item).second;
        const double next = along(*score, lyrics.at(i + 1)->item).first;
        QVERIFY2(end <= next + 0.05, qPrintable(QStringLiteral("'%1' ends at %2, '%3' starts at %4")
                                                    .arg(lyrics.at(i)->text)
                                                    .arg(end)
                                                    .arg(lyrics.at(i + 1)->text)
                                                    .arg(next)));
    }
    const double start = horizontal ? crowded->originX : crowded->originY;
    QVERIFY(along(*score, lyrics.last()->item).second <= start + lengthOf(*score, crowded) + 0.05);

    // The crowded measure took its room from the others.
    const Measure *first = score->displayedMeasures.at(0);
    QVERIFY(lengthOf(*score, crowded) > lengthOf(*score, first));
    if (mode == Equal) {
        // The three others keep one length among them, and the full stage
        // still fills its room.
        double sum = 0.0;
        for (const Measure *m : score->displayedMeasures)
            sum += lengthOf(*score, m);
        QVERIFY(std::abs(sum - stageRoom(*score)) < 1e-6);
        for (int i : {2, 3})
            QVERIFY(std::abs(lengthOf(*score, score->displayedMeasures.at(i)) -
                             lengthOf(*score, first)) < 1e-6);
    }
}

void TestMeasureMinimum::tooShortStageNarrowsInProportion()
{
    // Syllables four times as wide: the crowded measure alone needs more
    // than the stage of four measures.
    const auto score =
        generated(QStringLiteral("layout/layout-CrowdedSyllables.xml"), true, Equal, 4.0);
    QVERIFY(score);
    const Measure *crowded = score->displayedMeasures.at(1);
    QVERIFY(crowded->minimumLength > stageRoom(*score));
    QVERIFY(crowded->belowMinimum);
    double sum = 0.0;
    for (const Measure *m : score->displayedMeasures) {
        sum += lengthOf(*score, m);
        QVERIFY(lengthOf(*score, m) > 0.0);
    }
    // The stage stays on the page, the crowded measure the longest of it.
    QVERIFY(std::abs(sum - stageRoom(*score)) < 1e-6);
    for (int i : {0, 2, 3})
        QVERIFY(lengthOf(*score, crowded) > lengthOf(*score, score->displayedMeasures.at(i)));
    // The overlap this leaves is the one the page check allows.
    const TestSupport::PageReport report = TestSupport::checkPages(*score);
    for (const PageFinding &f : report.findings)
        QVERIFY2(f.kind != PageFinding::TextOverText, qPrintable(f.toString()));
}

void TestMeasureMinimum::longSyllableFitsItsMeasure_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("lyricScale");
    // Upright vertical text is taller than horizontal text is wide: a
    // smaller font keeps the syllable shorter than its whole column.
    for (int style : {0, 12}) {
        QTest::addRow("h s%d", style) << true << style << 4.0;
        QTest::addRow("v s%d", style) << false << style << 2.0;
    }
}

void TestMeasureMinimum::longSyllableFitsItsMeasure()
{
    QFETCH(bool, horizontal);
    QFETCH(int, style);
    QFETCH(double, lyricScale);
    const auto score = generated(QStringLiteral("layout/layout-LongLastSyllable.xml"), horizontal,
                                 Fixed, lyricScale, style);
    QVERIFY(score);
    const Measure *last = score->displayedMeasures.last();
    QVERIFY(last->belowMinimum);
    const QList<const Lyrics *> lyrics = drawnLyrics(last);
    QCOMPARE(lyrics.size(), 1);
    const auto [from, to] = along(*score, lyrics.first()->item);
    const double start = horizontal ? last->originX : last->originY;
    const double end = start + lengthOf(*score, last);
    // Longer than its narrowed measure, the syllable is drawn smaller: it
    // starts at its note and ends before the bar line, with no finding
    // about any lyric (no bar line, frame, text or sheet edge crossed).
    const auto *text = dynamic_cast<const MyTextItem *>(lyrics.first()->item);
    QVERIFY(text);
    QVERIFY2(text->font.pointSizeF() < score->parts.first()->lyricsFont.pointSizeF(),
             "the fixture's syllable must outgrow its measure");
    QVERIFY2(from >= start && to <= end,
             qPrintable(QStringLiteral("%1..%2 outside its measure %3..%4")
                            .arg(from)
                            .arg(to)
                            .arg(start)
                            .arg(end)));
    const TestSupport::PageReport report = TestSupport::checkPages(*score);
    for (const PageFinding &f : report.findings)
        QVERIFY2(f.subject != PageFinding::Lyric, qPrintable(f.toString()));
    // Named in the log, once however often the score is drawn.
    const QString named = QStringLiteral("Measure %1 is too short for its syllables")
                              .arg(score->measures.size());
    QCOMPARE(score->logText.count(named), 1);
    const qsizetype logged = score->logText.count(QStringLiteral("too short for its syllables"));
    score->generateScore();
    QCOMPARE(score->logText.count(QStringLiteral("too short for its syllables")), logged);
}

void TestMeasureMinimum::automaticBreakingBreaksEarlier_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("h") << true;
    QTest::newRow("v") << false;
}

void TestMeasureMinimum::automaticBreakingBreaksEarlier()
{
    QFETCH(bool, horizontal);
    const auto score =
        generated(QStringLiteral("layout/layout-CrowdedSyllables.xml"), horizontal, Automatic, 2.0);
    QVERIFY(score);
    const QList<Measure *> &measures = score->displayedMeasures;
    QVERIFY(measures.last()->lineIndex > 0); // broken into several stages
    for (int i = 0; i < measures.size(); ++i) {
        const Measure *m = measures.at(i);
        const bool alone =
            (i == 0 || measures.at(i - 1)->lineIndex != m->lineIndex) &&
            (i + 1 == measures.size() || measures.at(i + 1)->lineIndex != m->lineIndex);
        // Only a measure alone on its stage may be narrowed below its need.
        QVERIFY2(!m->belowMinimum || alone, qPrintable(QString::number(i)));
        if (!m->belowMinimum)
            QVERIFY(lengthOf(*score, m) >= m->minimumLength - 1e-6);
    }
}

void TestMeasureMinimum::staffHeadsKeepApart_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("h") << true;
    QTest::newRow("v") << false;
}

void TestMeasureMinimum::staffHeadsKeepApart()
{
    QFETCH(bool, horizontal);
    // Fourteen beats of tuplets in one measure.
    const auto score =
        generated(QStringLiteral("corpus/lilypond-musicxml-testsuite/23a-Tuplets.xml"), horizontal,
                  Equal, 1.0, NotationStyle::StaffNotation);
    QVERIFY(score);
    int pairs = 0;
    for (const Measure *m : score->displayedMeasures) {
        if (m->belowMinimum)
            continue;
        for (const Voice *voice : m->parts.at(0)->voices) {
            const AlignItem *last = nullptr;
            for (const Note *note : voice->notes) {
                if (note->chord || note->grace || note->noteAlignItem < 0 ||
                    note->noteAlignItem >= voice->alignItems.size())
                    continue;
                const AlignItem *head = voice->alignItems.at(note->noteAlignItem);
                if (head->kind != AlignTime)
                    continue;
                if (last && head->position > last->position) {
                    ++pairs;
                    QVERIFY2(head->fittedPosition - last->fittedPosition >= last->width - 1e-6,
                             qPrintable(QStringLiteral("measure index %1: heads %2 apart, %3 wide")
                                            .arg(m->indexInScore())
                                            .arg(head->fittedPosition - last->fittedPosition)
                                            .arg(last->width)));
                }
                last = head;
            }
        }
    }
    QVERIFY(pairs > 20);
}

void TestMeasureMinimum::hostileLyricsStayOnTheSheet_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("style");
    // Bunka and staff notation keep extra room after their verses, so that
    // the last verse stays nearer its own row: ten verses make that large.
    for (int style : {0, 9, 12}) {
        for (bool horizontal : {true, false}) {
            const char *h = horizontal ? "h" : "v";
            QTest::addRow("equal %s s%d", h, style) << horizontal << int(Equal) << style;
            QTest::addRow("automatic %s s%d", h, style) << horizontal << int(Automatic) << style;
        }
    }
}

void TestMeasureMinimum::hostileLyricsStayOnTheSheet()
{
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    QFETCH(int, style);
    const auto score = generated(QStringLiteral("layout/layout-TenVerses.xml"), horizontal,
                                 Mode(mode), 1.0, style);
    QVERIFY(score);
    int lines = 0;
    for (const Measure *m : score->displayedMeasures) {
        QVERIFY(std::isfinite(lengthOf(*score, m)) && lengthOf(*score, m) > 0.0);
        for (const Lyrics *lyric : drawnLyrics(m))
            lines = std::max(lines, lyric->number);
    }
    QCOMPARE(lines, 10);
    const TestSupport::PageReport report = TestSupport::checkPages(*score);
    QCOMPARE(report.notesDrawn, report.notesExpected);
    // Ten verses may reach into the printer's margin of the sheet (the
    // page check's bound), never past the sheet itself.
    const double s = score->page->scaleFactor;
    const QRectF sheet(0.0, 0.0, score->page->pageWidth * s, score->page->pageHeight * s);
    for (const PageFinding &f : report.findings)
        QVERIFY2(f.kind != PageFinding::OutsideSheet ||
                     (f.page == 0 &&
                      sheet.adjusted(-0.5 * s, -0.5 * s, 0.5 * s, 0.5 * s).contains(f.subjectRect)),
                 qPrintable(f.toString()));
}

void TestMeasureMinimum::measuresHoldTheirGlyphs_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    // The two samples with lyrics under short notes, sixteen generated
    // measures of kana and triplets, and the corpus files of every pitch,
    // every duration and tuplets: every style, both directions. Each source
    // in the placement its measures are most crowded in without being
    // narrowed below their need (the kana measures, and those of 03a's
    // shortest notes, need more than a quarter of a line: automatic
    // breaking gives each its room).
    const QString suite = QStringLiteral("corpus/lilypond-musicxml-testsuite/");
    const QList<std::tuple<const char *, QString, Mode>> sources = {
        {"usagi",
         TestSupport::sourcePath(
             QStringLiteral("resources/samples/Usagi (Staff Notation and Shakuhachi).tnsx")),
         Fixed},
        {"hotaru",
         TestSupport::sourcePath(QStringLiteral("resources/samples/Hotaru Koi (Koto Seiha).tnsx")),
         Fixed},
        {"kana", TestSupport::fixturePath(QStringLiteral("layout/layout-KanaTriplets.xml")),
         Automatic},
        {"01a", TestSupport::fixturePath(suite + QStringLiteral("01a-Pitches-Pitches.xml")), Equal},
        {"03a", TestSupport::fixturePath(suite + QStringLiteral("03a-Rhythm-Durations.xml")),
         Automatic},
        {"23a", TestSupport::fixturePath(suite + QStringLiteral("23a-Tuplets.xml")), Automatic},
    };
    for (const auto &[name, path, mode] : sources) {
        for (int style = 0; style < 14; ++style) {
            for (bool horizontal : {true, false})
                QTest::addRow("%s s%d %s", name, style, horizontal ? "h" : "v")
                    << path << style << horizontal << int(mode);
        }
    }
}

void TestMeasureMinimum::measuresHoldTheirGlyphs()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    const auto score = generated(path, horizontal, Mode(mode), 1.0, style);
    QVERIFY(score);
    // Half a millimetre for antialiasing and glyph side bearings; at the
    // bar line a Kinko or Tozan glyph's bearing reaches a little further.
    constexpr double tolerance = 0.5;
    constexpr double barTolerance = 0.6;
    // Glyphs of one voice keep air between them (the spacing gives them
    // 0.3 mm), so that a string mark never touches the sharp before it.
    constexpr double leastAir = 0.2;
    int pairs = 0;
    for (const Measure *m : score->displayedMeasures) {
        const double length = lengthOf(*score, m);
        QVERIFY(std::isfinite(length) && length > 0.0);
        if (m->multiRestCount > 1)
            continue;
        QVERIFY2(m->belowMinimum || length >= m->minimumLength - 1e-6,
                 qPrintable(QStringLiteral("measure %1: %2 mm for a minimum of %3")
                                .arg(m->indexInScore() + 1)
                                .arg(length)
                                .arg(m->minimumLength)));
        if (m->belowMinimum)
            continue;
        const double start = horizontal ? m->originX : m->originY;
        for (int p = 0; p < m->parts.size(); ++p) {
            if (m->parts.at(p)->collapsed)
                continue;
            for (const Voice *voice : m->parts.at(p)->voices) {
                std::optional<QPair<double, double>> last;
                int lastTime = -1;
                for (const Note *note : voice->notes) {
                    const auto span = noteSpan(*score, voice, note);
                    if (!span)
                        continue;
                    // Inside its measure, and clear of the note before with
                    // air between.
                    const QString where = QStringLiteral("measure %1 part %2 note at %3")
                                              .arg(m->indexInScore() + 1)
                                              .arg(p)
                                              .arg(note->startTime);
                    QVERIFY2(span->first >= start - barTolerance &&
                                 span->second <= start + length + tolerance,
                             qPrintable(where + QStringLiteral(": %1..%2 outside %3..%4")
                                                    .arg(span->first)
                                                    .arg(span->second)
                                                    .arg(start)
                                                    .arg(start + length)));
                    if (last && note->startTime != lastTime) {
                        ++pairs;
                        QVERIFY2(span->first >= last->second + leastAir,
                                 qPrintable(where + QStringLiteral(" starts at %1, the note "
                                                                   "before ends at %2")
                                                        .arg(span->first)
                                                        .arg(last->second)));
                    }
                    if (!last || note->startTime != lastTime)
                        last = span;
                    else
                        last->second = std::max(last->second, span->second);
                    lastTime = note->startTime;
                }
            }
        }
    }
    // 23a's one measure of fourteen beats alone outgrows a horizontal line
    // in some styles: it is then narrowed, which the other tests check.
    const bool allNarrowed =
        std::all_of(score->displayedMeasures.cbegin(), score->displayedMeasures.cend(),
                    [](const Measure *m) { return m->belowMinimum; });
    QVERIFY(pairs > 0 || allNarrowed);
}

void TestMeasureMinimum::overlongLinesStayInsideTheirStage_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("mode");
    // Lines of four measures whose minima alone outgrow the line, one of
    // them a multi-measure rest that needs no length of its own (34b and
    // 34c horizontally, the rests of every duration in both directions),
    // and those rests broken by the program, where the measure of the
    // shortest rests is longer than a whole line.
    const QString suite = QStringLiteral("corpus/lilypond-musicxml-testsuite/");
    const QString colors = suite + QStringLiteral("34b-Colors.xml");
    const QString sizes = suite + QStringLiteral("34c-Font-Size.xml");
    const QString rests = suite + QStringLiteral("02a-Rests-Durations.xml");
    for (int style : {0, 6, 13}) {
        QTest::addRow("34b s%d h equal", style) << colors << style << true << int(Equal);
        QTest::addRow("34c s%d h equal", style) << sizes << style << true << int(Equal);
        QTest::addRow("34c s%d h fixed", style) << sizes << style << true << int(Fixed);
        for (bool horizontal : {true, false}) {
            const char *h = horizontal ? "h" : "v";
            QTest::addRow("02a s%d %s equal", style, h)
                << rests << style << horizontal << int(Equal);
            QTest::addRow("02a s%d %s fixed", style, h)
                << rests << style << horizontal << int(Fixed);
        }
        QTest::addRow("02a s%d h automatic", style) << rests << style << true << int(Automatic);
    }
}

void TestMeasureMinimum::overlongLinesStayInsideTheirStage()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, mode);
    const auto score = generated(path, horizontal, Mode(mode), 1.0, style);
    QVERIFY(score);
    // Every note on a sheet, nothing past a sheet's edge.
    const TestSupport::PageReport report = TestSupport::checkPages(*score);
    QCOMPARE(report.notesDrawn, report.notesExpected);
    for (const PageFinding &f : report.findings)
        QVERIFY2(f.kind != PageFinding::OutsideSheet && f.kind != PageFinding::NoteMissing,
                 qPrintable(f.toString()));
    // Every measure ends inside its stage, and so do its notes' glyphs.
    constexpr double tolerance = 0.5;
    const double room = stageRoom(*score);
    int narrowed = 0;
    for (const Measure *m : score->displayedMeasures) {
        const QString measure = QStringLiteral("measure %1").arg(m->indexInScore() + 1);
        QVERIFY2(m->stageAlong + lengthOf(*score, m) <= room + 1e-6,
                 qPrintable(measure + QStringLiteral(" ends %1 mm into a stage of %2 mm")
                                          .arg(m->stageAlong + lengthOf(*score, m))
                                          .arg(room)));
        const double stageStart = (horizontal ? m->originX : m->originY) - m->stageAlong;
        for (const MePart *cell : m->parts) {
            for (const Voice *voice : cell->voices) {
                for (const Note *note : voice->notes) {
                    const auto span = noteSpan(*score, voice, note);
                    QVERIFY2(!span || (span->first >= stageStart - tolerance &&
                                       span->second <= stageStart + room + tolerance),
                             qPrintable(measure + QStringLiteral(": a note at %1..%2, the stage "
                                                                 "%3..%4")
                                                      .arg(span->first)
                                                      .arg(span->second)
                                                      .arg(stageStart)
                                                      .arg(stageStart + room)));
                }
            }
        }
        // A measure narrowed below its need is named in the log, once.
        const QString named =
            QStringLiteral("Measure %1 needs more room than").arg(m->indexInScore() + 1);
        QCOMPARE(score->logText.count(named), m->belowMinimum ? 1 : 0);
        narrowed += m->belowMinimum ? 1 : 0;
    }
    QVERIFY(narrowed > 0);
    const QString log = score->logText;
    score->generateScore();
    QCOMPARE(score->logText.count(QStringLiteral("needs more room than")),
             log.count(QStringLiteral("needs more room than")));
}

VELMORA_TEST_MAIN(TestMeasureMinimum)

} // namespace tst_measure_minimum
#include "tst_measure_minimum.moc"
