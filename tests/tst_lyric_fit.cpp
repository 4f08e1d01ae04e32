// Syllables in dense music: a measure gets the room its syllables need
// along the line wherever the line breaking can give it; only a line of a
// fixed number of measures too short for them squeezes them, and then they
// are drawn smaller, stacked on two half lines or, in the last resort, left
// out, never one over another, with the measure named once in the log; so
// are the syllables of a line placed above, below or close to the notes.
#include "support/testenvironment.h"

#include "drawing/mytextitem.h"
#include "layout/alignitem.h"
#include "model/itemtags.h"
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
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace tst_lyric_fit {

using TestSupport::PageFinding;

namespace {

// The stacking the bar-line drawer gives its lines.
constexpr double barLineZ = -20.0;

std::unique_ptr<Score> generated(const QString &fixture, int style, bool horizontal,
                                 bool automaticLines)
{
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!score->readMusicXmlFile(TestSupport::fixturePath(fixture)) ||
        !score->parseScoreXml(false).has_value())
        return nullptr;
    for (Part *part : std::as_const(score->parts))
        part->changeNotationStyle(style);
    score->page->horizontal = horizontal;
    score->page->setPaperSize();
    score->page->autoNewline = automaticLines;
    score->cleanOutput = true;
    // Only this drawing's log: the measures named in an earlier one, in
    // other settings, are not named again.
    score->logText.clear();
    score->narrowedMeasuresReported.clear();
    score->squeezedLyricsReported.clear();
    score->generateScore();
    return score;
}

struct DrawnLyrics
{
    int drawn = 0;
    int smaller = 0;            // in a font below the part's lyric font
    int smallerRoomy = 0;       // of those, in measures not narrowed below their need
    int left = 0;               // lyrics of the model with no item
    int roomyMeasures = 0;      // measures not narrowed below their need
    double smallestShare = 1.0; // the smallest font drawn, of the part's lyric font
};

// Every syllable's item as drawn, in model order: its font size, its place
// (scene units, rounded to a hundredth) and its box, or none.
QStringList syllablePlaces(const Score &score)
{
    QStringList places;
    for (const Measure *m : score.measures) {
        for (const MePart *cell : m->parts) {
            for (const Voice *voice : cell->voices.madeVoices()) {
                for (const Note *note : voice->notes) {
                    for (const Lyrics *lyric : note->lyrics) {
                        const auto *text = dynamic_cast<const MyTextItem *>(lyric->item);
                        if (!text) {
                            places.append(QStringLiteral("none"));
                            continue;
                        }
                        const QRectF box = text->sceneBoundingRect();
                        places.append(QStringLiteral("%1 %2,%3 %4x%5")
                                          .arg(text->font.pointSizeF(), 0, 'f', 3)
                                          .arg(box.x(), 0, 'f', 2)
                                          .arg(box.y(), 0, 'f', 2)
                                          .arg(box.width(), 0, 'f', 2)
                                          .arg(box.height(), 0, 'f', 2));
                    }
                }
            }
        }
    }
    return places;
}

DrawnLyrics drawnLyrics(const Score &score)
{
    DrawnLyrics count;
    for (const Measure *m : score.measures) {
        count.roomyMeasures += m->belowMinimum ? 0 : 1;
        for (int p = 0; p < m->parts.size(); ++p) {
            const double full = score.parts.at(p)->lyricsFont.pointSizeF();
            for (const Voice *voice : m->parts.at(p)->voices.madeVoices()) {
                for (const Note *note : voice->notes) {
                    for (const Lyrics *lyric : note->lyrics) {
                        const auto *text = dynamic_cast<const MyTextItem *>(lyric->item);
                        if (!text) {
                            ++count.left;
                            continue;
                        }
                        ++count.drawn;
                        if (full > 0.0)
                            count.smallestShare =
                                std::min(count.smallestShare, text->font.pointSizeF() / full);
                        if (text->font.pointSizeF() < full - 1e-6) {
                            ++count.smaller;
                            count.smallerRoomy += m->belowMinimum ? 0 : 1;
                        }
                    }
                }
            }
        }
    }
    return count;
}

// The page check's findings about lyrics: one over another, over a note
// glyph, a bar or frame line, or off the sheet.
QList<PageFinding> lyricFindings(const Score &score)
{
    QList<PageFinding> found;
    for (const PageFinding &f : TestSupport::checkPages(score).findings) {
        if (f.subject == PageFinding::Lyric &&
            (f.kind == PageFinding::TextOverText || f.kind == PageFinding::OutsideSheet ||
             f.kind == PageFinding::TextOverFrame ||
             (f.kind == PageFinding::TextOverNote && f.object == PageFinding::NoteGlyph)))
            found.append(f);
    }
    return found;
}

} // namespace

class TestLyricFit : public QObject
{
    Q_OBJECT

private slots:
    void roomAlongTheLine_data();
    void roomAlongTheLine();
    void badInputIsDrawnOrLoggedNeverOverprinted_data();
    void badInputIsDrawnOrLoggedNeverOverprinted();
    void placedLinesFit_data();
    void placedLinesFit();
    void versesStandWithTheirOwnStaff_data();
    void versesStandWithTheirOwnStaff();
    void largeSyllableStaysInItsColumn_data();
    void largeSyllableStaysInItsColumn();
    void leftOutSyllablesAreToldAfreshAfterAnEdit();
    void drawnAgainAfterAChangeAsIfDrawnFirst_data();
    void drawnAgainAfterAChangeAsIfDrawnFirst();
};

void TestLyricFit::largeSyllableStaysInItsColumn_data()
{
    QTest::addColumn<int>("style");
    QTest::addRow("s0") << 0;
    QTest::addRow("s1") << 1;
}

// A syllable set in a font larger than its verse's stands wider than the
// line pitch down a column: its stage keeps it whole, the line between
// stages clear of it.
void TestLyricFit::largeSyllableStaysInItsColumn()
{
    QFETCH(int, style);
    const std::unique_ptr<Score> score =
        TestSupport::generatedScore(TestSupport::fixturePath(QStringLiteral(
                                        "corpus/lilypond-musicxml-testsuite/34c-Font-Size.xml")),
                                    style, false);
    QVERIFY(score);
    const double s = score->page->scaleFactor;
    int checked = 0;
    for (const Measure *measure : std::as_const(score->measures)) {
        for (const Voice *voice : measure->parts.at(0)->voices) {
            for (const Note *note : voice->notes) {
                for (const Lyrics *lyric : note->lyrics) {
                    if (lyric->text != QStringLiteral("lyrics") || !lyric->item)
                        continue;
                    const QRectF box = lyric->item->sceneBoundingRect();
                    // Past the line's pen and a hair of air.
                    QVERIFY2(box.left() > (measure->originX + 0.3) * s,
                             qPrintable(QStringLiteral("syllable from %1 mm, its column from %2 mm")
                                            .arg(box.left() / s)
                                            .arg(measure->originX)));
                    ++checked;
                }
            }
        }
    }
    QCOMPARE(checked, 1);
}

void TestLyricFit::roomAlongTheLine_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    const QString kana = QStringLiteral("layout/layout-KanaSixteenths.xml");
    const QString romaji = QStringLiteral("layout/layout-RomajiSixteenths.xml");
    QTest::newRow("kana s0 h") << kana << 0 << true;
    QTest::newRow("kana s12 v") << kana << 12 << false;
    QTest::newRow("romaji s0 v") << romaji << 0 << false;
    QTest::newRow("romaji s3 v") << romaji << 3 << false;
}

void TestLyricFit::roomAlongTheLine()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // Lines broken by the program: every measure that a line can hold gets
    // its syllables' room, and they their full size; only one longer than
    // a whole line is narrowed, and its syllables drawn smaller.
    const auto free = generated(fixture, style, horizontal, true);
    QVERIFY(free);
    const DrawnLyrics full = drawnLyrics(*free);
    QVERIFY(full.drawn > 100);
    QVERIFY(full.roomyMeasures > 0);
    QCOMPARE(full.smallerRoomy, 0);
    QCOMPARE(full.left, 0);
    for (const Measure *m : free->measures) {
        const QString named =
            QStringLiteral("Measure %1 is too short for its syllables").arg(m->indexInScore() + 1);
        QCOMPARE(free->logText.contains(named), m->belowMinimum);
    }
    QVERIFY2(lyricFindings(*free).isEmpty(),
             qPrintable(TestSupport::describeFindings(lyricFindings(*free))));

    // Four measures to a line, far too few for sixteen syllables each:
    // they are drawn smaller (some stacked), a few left out only where
    // even that fails (upright romaji in a column), none over another, and
    // the log says so.
    const auto fixed = generated(fixture, style, horizontal, false);
    QVERIFY(fixed);
    const DrawnLyrics squeezed = drawnLyrics(*fixed);
    QCOMPARE(squeezed.drawn + squeezed.left, full.drawn);
    QVERIFY(squeezed.left <= squeezed.drawn / 10);
    QCOMPARE(squeezed.left > 0, fixed->logText.contains(QStringLiteral("left out")));
    QVERIFY(squeezed.smaller > squeezed.drawn / 2);
    QVERIFY(fixed->logText.contains(QStringLiteral("too short for its syllables")));
    QVERIFY2(lyricFindings(*fixed).isEmpty(),
             qPrintable(TestSupport::describeFindings(lyricFindings(*fixed))));
}

void TestLyricFit::badInputIsDrawnOrLoggedNeverOverprinted_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("leavesOut");
    const QString sixtyFour = QStringLiteral("lyrics/lyrics-SixtyFourTenLetterSyllables.xml");
    const QString twenty = QStringLiteral("lyrics/lyrics-TwentyVersesOnOneNote.xml");
    const QString eightTwice = QStringLiteral("lyrics/lyrics-EightVersesTwoStaves.xml");
    const QString chord = QStringLiteral("lyrics/lyrics-SixtyFourNoteChord.xml");
    const QString aboveAndBelow = QStringLiteral("lyrics/lyrics-EightVersesAboveAndBelow.xml");
    const QString fourVoices = QStringLiteral("lyrics/lyrics-VerseHandedBetweenFourVoices.xml");
    const QString leaps = QStringLiteral("lyrics/lyrics-VerseHandedBetweenFourVoicesOctaves.xml");
    for (int style : {0, 12}) {
        for (bool horizontal : {true, false}) {
            const char *direction = horizontal ? "h" : "v";
            QTest::addRow("64 ten-letter syllables s%d %s", style, direction)
                << sixtyFour << style << horizontal << true;
            QTest::addRow("20 verses on one sixteenth s%d %s", style, direction)
                << twenty << style << horizontal << false;
            QTest::addRow("8 verses under each of 2 staves s%d %s", style, direction)
                << eightTwice << style << horizontal << false;
            QTest::addRow("syllables on a 64-note chord s%d %s", style, direction)
                << chord << style << horizontal << true;
            QTest::addRow("8 verses above and below each of 2 staves s%d %s", style, direction)
                << aboveAndBelow << style << horizontal << false;
            QTest::addRow("a verse handed between 4 voices on every beat s%d %s", style, direction)
                << fourVoices << style << horizontal << false;
            QTest::addRow("a verse handed between 4 voices with octave marks s%d %s", style,
                          direction)
                << leaps << style << horizontal << false;
        }
    }
}

void TestLyricFit::badInputIsDrawnOrLoggedNeverOverprinted()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, leavesOut);
    for (bool automaticLines : {false, true}) {
        const auto score = generated(fixture, style, horizontal, automaticLines);
        QVERIFY(score);
        const DrawnLyrics lyrics = drawnLyrics(*score);
        QVERIFY(lyrics.drawn > 0);
        QVERIFY2(lyricFindings(*score).isEmpty(),
                 qPrintable(TestSupport::describeFindings(lyricFindings(*score))));
        if (fixture.contains(QLatin1String("EightVerses"))) {
            // Sixteen verses are more than a vertical page holds across:
            // they are drawn smaller, never below half size; a horizontal
            // page holds them at their own size.
            QVERIFY2(lyrics.smallestShare >= 0.5 - 1e-6,
                     qPrintable(QString::number(lyrics.smallestShare)));
            if (horizontal)
                QCOMPARE(lyrics.smaller, 0);
        }
        const QString log = score->logText;
        if (leavesOut) {
            // Measure 1 cannot hold them: one line names it, with the
            // count of those left out.
            QVERIFY(lyrics.left > 0);
            const QRegularExpression named(QStringLiteral(
                "Measure 1 is too short for its syllables even when they are drawn small on "
                "two lines: \\d+ of them left out."));
            QCOMPARE(log.count(named), 1);
        } else {
            QCOMPARE(lyrics.left, 0);
        }
        // Drawn again, the score names no measure twice.
        score->generateScore();
        QCOMPARE(score->logText, log);
    }
}

void TestLyricFit::placedLinesFit_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("position"); // 0 above, 1 below, 2 close to the notes
    QTest::addColumn<bool>("automaticLines");
    const QString kana = QStringLiteral("layout/layout-KanaSixteenths.xml");
    const QString romaji = QStringLiteral("layout/layout-RomajiSixteenths.xml");
    const char *placements[] = {"above", "below", "close"};
    const auto add = [&](int style, bool horizontal, int position, bool automaticLines) {
        const char *direction = horizontal ? "h" : "v";
        const char *lines = automaticLines ? "automatic" : "four";
        QTest::addRow("kana s%d %s %s %s", style, direction, placements[position], lines)
            << kana << style << horizontal << position << automaticLines;
        QTest::addRow("romaji s%d %s %s %s", style, direction, placements[position], lines)
            << romaji << style << horizontal << position << automaticLines;
    };
    for (bool horizontal : {true, false}) {
        // Staff notes, the tool's own, with stems, flags and beams; a koto
        // and a sangen style.
        for (int style : {NotationStyle::StaffNotation, NotationStyle::KotoIkuta,
                          NotationStyle::SangenYamada}) {
            for (int position = 0; position < 3; ++position)
                add(style, horizontal, position, false);
        }
        // Kinko notes with their octave marks beside them.
        for (int position = 0; position < 2; ++position)
            add(NotationStyle::KinkoSimple, horizontal, position, false);
        // Placed lines take no room across the line, so a line placed
        // close to the notes in vertical writing may reach the next part's
        // lyrics in a roomy line: that is not the fit along the line.
        for (int position = 0; position < (horizontal ? 3 : 2); ++position)
            add(NotationStyle::StaffNotation, horizontal, position, true);
    }
}

void TestLyricFit::placedLinesFit()
{
    QFETCH(QString, fixture);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(int, position);
    QFETCH(bool, automaticLines);
    // The syllables of a line placed with the lyric tool fit as those of
    // the verse's own line do: in four measures to a line they are drawn
    // smaller, stacked inside the box they were placed clear of the notes
    // with, left out only in the last resort, and the log says so; where
    // the lines give the measures their room they keep their full size.
    const auto score = generated(fixture, style, horizontal, automaticLines);
    QVERIFY(score);
    for (int part = 0; part < score->parts.size(); ++part)
        score->moveLyrics2(part, 1, position);
    score->logText.clear();
    score->squeezedLyricsReported.clear();
    score->generateScore();

    const DrawnLyrics lyrics = drawnLyrics(*score);
    QVERIFY(lyrics.drawn > 100);
    if (automaticLines) {
        QCOMPARE(lyrics.smallerRoomy, 0);
        QCOMPARE(lyrics.left, 0);
    } else {
        QVERIFY(lyrics.smaller > lyrics.drawn / 2);
        // Syllables placed at steps across the line share less room than
        // those of one line: a few more are left out.
        QVERIFY(lyrics.left <= lyrics.drawn / 8);
        QVERIFY(score->logText.contains(QStringLiteral("too short for its syllables")));
        QCOMPARE(lyrics.left > 0, score->logText.contains(QStringLiteral("left out")));
    }
    // No syllable over another, nor over a note, its stem, flag or beam,
    // or an octave mark beside it, nor crossed by a rhythm line.
    QList<PageFinding> found;
    QList<PageFinding> onLines; // over the rhythm lines drawn with the notes
    for (const PageFinding &f : TestSupport::checkPages(*score).findings) {
        if (f.subject == PageFinding::Lyric &&
            (f.kind == PageFinding::TextOverText || f.kind == PageFinding::TextOverNote))
            (f.object == PageFinding::NoteLine ? onLines : found).append(f);
    }
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found, 5)));
    static const QRegularExpression onRhythmLines(
        QStringLiteral("^((kana|romaji) s8 h (below|close)|(kana|romaji) s0 h below|kana s8 v "
                       "above|(kana|romaji) s8 v close|(kana|romaji) s0 v above) four$"));
    if (onRhythmLines.match(QString::fromLatin1(QTest::currentDataTag())).hasMatch())
        QEXPECT_FAIL("",
                     "syllables placed by hand beside Kinko notes stand on the rhythm lines "
                     "under them: the box they are placed clear of holds the glyphs only",
                     Continue);
    QVERIFY2(onLines.isEmpty(), qPrintable(TestSupport::describeFindings(onLines, 5)));
}

// What is left out is told in the log and the status line after every
// drawing that changes it, and only then: a measure that loses syllables
// again after an edit is named again.
void TestLyricFit::leftOutSyllablesAreToldAfreshAfterAnEdit()
{
    const auto score =
        generated(QStringLiteral("lyrics/lyrics-SixtyFourTenLetterSyllables.xml"), 12, true, false);
    QVERIFY(score);
    QSignalSpy status(score.get(), &Score::sigStatusMessage);
    const QRegularExpression told(
        QStringLiteral("^\\d+ syllable\\(s\\) left out, too long for their measures: "
                       "measures? 1[,.]"),
        QRegularExpression::MultilineOption);
    QCOMPARE(score->logText.count(told), 1);
    const QString first = score->leftOutLyricsLine();
    QVERIFY(first.contains(told));

    // Drawn again alike: nothing new is told.
    score->generateScore();
    QCOMPARE(score->logText.count(told), 1);
    QCOMPARE(status.count(), 0);

    // The syllables of the first measure shortened to one letter: none is
    // left out there any more, and the log and the status line say what
    // changed.
    QList<Lyrics *> firstMeasure;
    const Voice *voice = score->measures.at(0)->parts.at(0)->voices.at(0);
    for (const Note *note : voice->notes)
        firstMeasure += note->lyrics;
    QVERIFY(firstMeasure.size() >= 64);
    QStringList texts;
    for (Lyrics *lyric : std::as_const(firstMeasure)) {
        texts.append(lyric->text);
        lyric->text = QStringLiteral("a");
    }
    score->generateScore();
    QCOMPARE(status.count(), 1);
    const QString second = status.takeFirst().at(0).toString();
    QVERIFY2(second != first, qPrintable(second));
    QVERIFY(!second.contains(QRegularExpression(QStringLiteral("measures? 1[,.]"))));
    QVERIFY(score->logText.endsWith(second + QLatin1Char('\n')));

    // Back as they were: the first measure is named again, in the log and
    // the status line, though it was named before.
    for (int i = 0; i < firstMeasure.size(); ++i)
        firstMeasure.at(i)->text = texts.at(i);
    score->generateScore();
    QCOMPARE(status.count(), 1);
    QCOMPARE(status.takeFirst().at(0).toString(), first);
    QCOMPARE(score->logText.count(told), 2);
    QCOMPARE(score->logText.count(QStringLiteral("Measure 1 is too short for its syllables even "
                                                 "when they are drawn small on two lines")),
             2);
}

void TestLyricFit::versesStandWithTheirOwnStaff_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Shakuhachi, koto, a koto style with strings, staff notation.
    for (int style : {0, 1, 5, 9, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestLyricFit::versesStandWithTheirOwnStaff()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // A piano staff whose staves each sing verses 1 to 4 over their notes
    // and 5 to 8 under them: each verse stands with its own staff's notes,
    // the verses of one staff and side line after line from them, with no
    // empty lines for the verses sung on the other side.
    const auto score = generated(QStringLiteral("lyrics/lyrics-EightVersesAboveAndBelow.xml"),
                                 style, horizontal, false);
    QVERIFY(score);
    QList<PageFinding> found = lyricFindings(*score);
    for (const PageFinding &f : TestSupport::checkPages(*score).findings) {
        if (f.kind == PageFinding::VerseAcrossStaff || f.kind == PageFinding::VerseOffItsLine)
            found.append(f);
    }
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
    // No bar line runs on or just under a syllable: along the line it
    // keeps the air syllables keep from each other, a quarter of a line,
    // give or take a fifth of it. Down a column the last syllables of a
    // measure reach on towards its closing line.
    QList<QRectF> barLines;
    for (const QGraphicsItem *item : score->scene->items()) {
        const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(item);
        if (line && line->isVisible() && line->zValue() == barLineZ &&
            (horizontal ? line->line().dx() == 0.0 : line->line().dy() == 0.0))
            barLines.append(line->sceneBoundingRect());
    }
    QVERIFY(!barLines.isEmpty());
    for (const Measure *m : score->measures) {
        for (const Voice *voice : m->parts.first()->voices.madeVoices()) {
            for (const Note *note : voice->notes) {
                for (const Lyrics *lyric : note->lyrics) {
                    QVERIFY(lyric->item);
                    const QRectF own = lyric->item->sceneBoundingRect();
                    const double air = 0.2 * (horizontal ? own.height() : own.width());
                    const QRectF box = horizontal ? own.adjusted(-air, 0.0, air, 0.0)
                                                  : own.adjusted(0.0, -air, 0.0, air);
                    for (const QRectF &bar : std::as_const(barLines))
                        QVERIFY2(
                            !bar.intersects(box),
                            qPrintable(
                                QStringLiteral("a bar line on or at \"%1\"").arg(lyric->text)));
                }
            }
        }
    }
    const DrawnLyrics lyrics = drawnLyrics(*score);
    QCOMPARE(lyrics.drawn, 64);
    // A horizontal page holds the sixteen lines at their own size.
    if (horizontal)
        QCOMPARE(lyrics.smaller, 0);

    // Per staff and side of its notes: the nearest syllable's distance
    // across from its own note's glyph, in lines (a syllable's breadth
    // across at its full size). Verses that leave out lines for those of
    // the other side stand four lines farther out than the others.
    const double full = score->parts.first()->lyricsFont.pointSizeF();
    double line = 0.0;
    std::map<std::pair<int, bool>, double> nearest;
    const Measure *m = score->measures.first();
    for (const Voice *voice : m->parts.first()->voices.madeVoices()) {
        for (const Note *note : voice->notes) {
            if (note->firstAlignItem < 0 || note->firstAlignItem >= voice->alignItems.size())
                continue;
            const QGraphicsItem *glyph = voice->alignItems.at(note->firstAlignItem)->graphicsItem;
            QVERIFY(glyph);
            const QRectF own = glyph->sceneBoundingRect();
            for (const Lyrics *lyric : note->lyrics) {
                QVERIFY(lyric->item);
                const QRectF box = lyric->item->sceneBoundingRect();
                const double share =
                    static_cast<const MyTextItem *>(lyric->item)->font.pointSizeF() / full;
                line = std::max(line, (horizontal ? box.height() : box.width()) / share);
                // Over the notes: up in horizontal writing, right in
                // vertical writing.
                const bool over = horizontal ? box.center().y() < own.center().y()
                                             : box.center().x() > own.center().x();
                const double gap =
                    horizontal ? std::max(own.top() - box.bottom(), box.top() - own.bottom())
                               : std::max(own.left() - box.right(), box.left() - own.right());
                auto &least = nearest.try_emplace({note->staff, over}, gap).first->second;
                least = std::min(least, gap);
            }
        }
    }
    QVERIFY(!nearest.empty());
    for (const auto &[where, gap] : nearest)
        QVERIFY2(gap < 4.5 * line, qPrintable(QStringLiteral("staff %1 %2: %3 lines from its notes")
                                                  .arg(where.first + 1)
                                                  .arg(where.second ? "over" : "under")
                                                  .arg(gap / line)));
}

void TestLyricFit::drawnAgainAfterAChangeAsIfDrawnFirst_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("change");
    // Squeezed kana: syllables at many smaller sizes, hyphens, stacked
    // lines, and upright text in columns, whose breadth sets its place.
    QTest::newRow("font s0 h") << 0 << true << QStringLiteral("font");
    QTest::newRow("font s12 v") << 12 << false << QStringLiteral("font");
    QTest::newRow("direction s0 h to v") << 0 << true << QStringLiteral("direction");
    QTest::newRow("direction s5 v to h") << 5 << false << QStringLiteral("direction");
}

void TestLyricFit::drawnAgainAfterAChangeAsIfDrawnFirst()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, change);
    const QString fixture = QStringLiteral("layout/layout-KanaSixteenths.xml");
    // What one regeneration measured (texts, fonts, line breadths) holds
    // for that drawing only: drawn again after the user changes the lyric
    // font or the writing direction, the syllables stand as in a score
    // drawn first with those settings.
    const auto apply = [&change](Score &score) {
        if (change == QLatin1String("font")) {
            for (Part *part : std::as_const(score.parts))
                part->lyricsFont.setPointSizeF(part->lyricsFont.pointSizeF() * 0.6);
        } else {
            score.page->horizontal = !score.page->horizontal;
            score.page->setPaperSize();
        }
    };
    const auto again = generated(fixture, style, horizontal, false);
    QVERIFY(again);
    const QStringList before = syllablePlaces(*again);
    apply(*again);
    again->generateScore();
    const QStringList after = syllablePlaces(*again);
    QVERIFY(after != before);

    auto first = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    QVERIFY(first->readMusicXmlFile(TestSupport::fixturePath(fixture)));
    QVERIFY(first->parseScoreXml(false).has_value());
    for (Part *part : std::as_const(first->parts))
        part->changeNotationStyle(style);
    first->page->horizontal = horizontal;
    first->page->setPaperSize();
    first->page->autoNewline = false;
    first->cleanOutput = true;
    apply(*first);
    first->generateScore();
    const QStringList fresh = syllablePlaces(*first);
    QCOMPARE(after.size(), fresh.size());
    for (int i = 0; i < fresh.size(); ++i)
        QVERIFY2(after.at(i) == fresh.at(i),
                 qPrintable(QStringLiteral("syllable %1: %2, drawn first %3")
                                .arg(i)
                                .arg(after.at(i), fresh.at(i))));
}

VELMORA_TEST_MAIN(TestLyricFit)

} // namespace tst_lyric_fit
#include "tst_lyric_fit.moc"
