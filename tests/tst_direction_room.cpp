// Direction texts at their default place keep clear of the notes, of the
// frame lines and of each other, on real generated pages; a
// hairpin stands after the dynamic or words it starts at and before the
// dynamic it ends at, and one over grace notes alone runs between its
// two dynamics, still closing as a diminuendo does; a direction the
// user moved stays exactly where its offset puts it. In horizontal writing
// the first row makes room under the stage's top edge for a rehearsal mark
// hanging from it, but not for one the user moved. Octave-shift,
// hairpin and bracket lines stand beyond the notes under them, and their
// row grows for them on their own line only. Words at an ending's start
// stand after its number and rehearsal mark, in their row. A tempo word
// at a tuplet's first note stands clear of its number and bracket, and
// its row grows for the tuplet only there.
#include "support/testenvironment.h"

#include "drawing/linetags.h"
#include "layout/directionreach.h"
#include "layout/drawnitems.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/pagecheck.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItem>
#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QtTest>

#include <memory>
#include <optional>

namespace tst_direction_room {

using TestSupport::PageFinding;

namespace {

QString crowded()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-CrowdedDirections.xml"));
}

// The findings about direction items, as subject or object.
QList<PageFinding> directionFindings(const Score &score)
{
    QList<PageFinding> found;
    for (const PageFinding &f : TestSupport::checkPages(score).findings) {
        if (f.subject == PageFinding::Direction || f.object == PageFinding::Direction)
            found.append(f);
    }
    return found;
}

QString wordsOverTuplet()
{
    return TestSupport::fixturePath(QStringLiteral("layout/31x-Directions-WordsOverTuplet.xml"));
}

// The tuplet numbers drawn and shown.
int shownTupletNumbers(const Score &score)
{
    int count = 0;
    for (const QGraphicsItem *item : score.scene->items()) {
        if (item->isVisible() && item->data(LineTags::TagTupletNumber).toBool())
            ++count;
    }
    return count;
}

// Whether the score draws and shows the words `text`.
bool showsWords(const Score &score, const QString &text)
{
    for (const Measure *measure : score.measures) {
        for (const Direction *d : measure->parts.first()->voices.first()->directions) {
            if (d->kind == DirectionKind::Words && d->text == text && d->item &&
                d->item->isVisible())
                return true;
        }
    }
    return false;
}

// The words of the tuplet fixture, at the quadruplet's first note.
Direction *tupletWords(const Score &score)
{
    for (Direction *d : score.measures.first()->parts.first()->voices.first()->directions) {
        if (d->kind == DirectionKind::Words)
            return d;
    }
    return nullptr;
}

QString octaveShifts()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-OctaveShiftRoom.xml"));
}

QString lines()
{
    return TestSupport::fixturePath(QStringLiteral("layout/layout-LineRoom.xml"));
}

QString spanners()
{
    return TestSupport::fixturePath(
        QStringLiteral("corpus/lilypond-musicxml-testsuite/33a-Spanners.xml"));
}

// Octave-shift, hairpin and bracket line records, starts and stops.
bool isLine(const Direction *direction)
{
    using namespace DirectionKind;
    switch (direction->kind) {
    case OctaveDown:
    case OctaveUp:
    case OctaveStop:
    case Crescendo:
    case Diminuendo:
    case WedgeStop:
    case LineStart:
    case LineStop:
        return true;
    default:
        return false;
    }
}

bool isLineStop(const Direction *direction)
{
    using namespace DirectionKind;
    return direction->kind == OctaveStop || direction->kind == WedgeStop ||
           direction->kind == LineStop;
}

// The line starts of the score, in measure order.
QList<const Direction *> lineStarts(const Score &score)
{
    QList<const Direction *> starts;
    for (const Measure *measure : score.measures) {
        for (const Voice *voice : measure->parts.first()->voices) {
            for (const Direction *d : voice->directions) {
                if (isLine(d) && !isLineStop(d))
                    starts.append(d);
            }
        }
    }
    return starts;
}

// The rehearsal mark of the crowded score, in measure 2.
Direction *rehearsalMark(const Score &score)
{
    const Voice *voice = score.measures.at(1)->parts.first()->voices.first();
    for (Direction *d : voice->shownDirections()) {
        if (d->kind == DirectionKind::Rehearsal)
            return d;
    }
    return nullptr;
}

Direction *firstDynamic(const Score &score)
{
    const Voice *voice = score.measures.first()->parts.first()->voices.first();
    for (Direction *d : voice->shownDirections()) {
        if (d->kind == DirectionKind::Dynamics)
            return d;
    }
    return nullptr;
}

} // namespace

class TestDirectionRoom : public QObject
{
    Q_OBJECT

private slots:
    void textsStandClear_data();
    void textsStandClear();
    void movedDirectionIsNotSettled_data();
    void movedDirectionIsNotSettled();
    void rowHoldsRehearsalMark_data();
    void rowHoldsRehearsalMark();
    void linesStandClear_data();
    void linesStandClear();
    void linesClearOfStrings_data();
    void linesClearOfStrings();
    void rowGrowsOnlyForItsLine_data();
    void rowGrowsOnlyForItsLine();
    void wordsFollowEndingMarks_data();
    void wordsFollowEndingMarks();
    void wordsClearOfTuplet_data();
    void wordsClearOfTuplet();
    void rowGrowsOnlyForWordsOverTuplet_data();
    void rowGrowsOnlyForWordsOverTuplet();
    void rowHoldsNoMoreThanItsWords_data();
    void rowHoldsNoMoreThanItsWords();
    void hairpinsBesideTheirTexts_data();
    void hairpinsBesideTheirTexts();
    void rowHoldsNoMoreThanDynamicUnderLines_data();
    void rowHoldsNoMoreThanDynamicUnderLines();
};

void TestDirectionRoom::textsStandClear_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // KinkoSimple, TozanTrad, KotoIkuta, SangenIkuta, ShamisenBunka and
    // staff notation: narrow and wide glyphs, strings across the row.
    for (int style : {0, 3, 5, 7, 9, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestDirectionRoom::textsStandClear()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // Down a column of a Bunka row the rehearsal mark and the dynamics
    // stand beyond its strings too: the row makes them room there.
    const std::unique_ptr<Score> score = TestSupport::generatedScore(crowded(), style, horizontal);
    QVERIFY(score);
    const QList<PageFinding> found = directionFindings(*score);
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
    // The eight dynamics of measure 1 are all drawn, none on top of another.
    const Voice *voice = score->measures.first()->parts.first()->voices.first();
    int dynamics = 0;
    for (const Direction *d : voice->shownDirections()) {
        if (d->kind == DirectionKind::Dynamics && d->item && d->item->isVisible())
            ++dynamics;
    }
    QCOMPARE(dynamics, 8);
}

void TestDirectionRoom::movedDirectionIsNotSettled_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("h") << true;
    QTest::newRow("v") << false;
}

void TestDirectionRoom::movedDirectionIsNotSettled()
{
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(TestSupport::loadScoreFile(score, crowded()));
    // A dynamic the user put right on its note, where settling would move
    // a default-placed one away.
    Direction *dynamic = firstDynamic(score);
    QVERIFY(dynamic);
    dynamic->moved = true;
    dynamic->x = 0.0;
    dynamic->y = 0.0;
    TestSupport::generateInStyle(score, 0, horizontal);
    QVERIFY(dynamic->item);
    const Voice *voice = score.measures.first()->parts.first()->voices.first();
    const int index = int(voice->shownDirections().indexOf(dynamic));
    const QPointF anchor = score.directionAnchor(0, 0, 0, index, dynamic);
    QCOMPARE(dynamic->item->pos(), anchor * score.page->scaleFactor);
}

void TestDirectionRoom::rowHoldsRehearsalMark_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("moved");
    // KinkoSimple and KotoIkuta: the mark, hanging from the stage's top
    // edge, reached the tops of their note glyphs.
    QTest::newRow("s0 h") << 0 << true << false;
    QTest::newRow("s5 h") << 5 << true << false;
    QTest::newRow("s0 h moved") << 0 << true << true;
    // Down a column likewise, beside the notes at its measure's start: it
    // marks the bar line, and moved on down it would mark a later note.
    QTest::newRow("s0 v") << 0 << false << false;
}

void TestDirectionRoom::rowHoldsRehearsalMark()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, moved);
    // The band above the notes of measure 2's stage, without the mark.
    Score plain(QStringLiteral("test"), 1, false);
    QVERIFY(TestSupport::loadScoreFile(plain, crowded()));
    Direction *removed = rehearsalMark(plain);
    QVERIFY(removed);
    plain.measures.at(1)->parts.first()->voices.use(0)->directions.removeOne(removed);
    delete removed;
    TestSupport::generateInStyle(plain, style, horizontal);
    const double without = plain.measures.at(1)->parts.first()->directionBand;

    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(TestSupport::loadScoreFile(score, crowded()));
    Direction *mark = rehearsalMark(score);
    QVERIFY(mark);
    if (moved)
        mark->setOffset(0.0, 0.0);
    TestSupport::generateInStyle(score, style, horizontal);
    QVERIFY(mark->item);
    const double band = score.measures.at(1)->parts.first()->directionBand;
    if (!moved) {
        // The row makes room for all of it over the notes.
        QVERIFY2(band > without, qPrintable(QStringLiteral("%1 mm").arg(band)));
        for (const PageFinding &f : directionFindings(score))
            QVERIFY2(!f.subjectId.startsWith(QLatin1String("rehearsal mark ")),
                     qPrintable(TestSupport::describeFindings({f})));
    } else {
        QCOMPARE(band, without);
    }
    if (moved) {
        // Put by hand right at its anchor, over the notes: it stays there.
        const Voice *voice = score.measures.at(1)->parts.first()->voices.first();
        const int index = int(voice->shownDirections().indexOf(mark));
        const QPointF anchor = score.directionAnchor(1, 0, 0, index, mark);
        QCOMPARE(mark->item->pos(), anchor * score.page->scaleFactor);
    }
}

void TestDirectionRoom::linesStandClear_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // KinkoSimple, KotoIkuta, the wide SangenIkuta glyphs, ShamisenBunka's
    // strings and staff notation with its ledger lines.
    const QList<std::pair<const char *, QString>> files = {{"octave", octaveShifts()},
                                                           {"lines", lines()}};
    for (const auto &[name, file] : files) {
        for (int style : {0, 3, 7, 9, 12}) {
            for (bool horizontal : {true, false})
                QTest::addRow("%s s%d %s", name, style, horizontal ? "h" : "v")
                    << file << style << horizontal;
        }
    }
}

void TestDirectionRoom::linesStandClear()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::generatedScore(file, style, horizontal);
    QVERIFY(score);
    // No line on a note, a lyric or a frame line, nothing else either.
    QList<PageFinding> found;
    QList<PageFinding> numbersOnFrame;
    for (const PageFinding &f : TestSupport::checkPages(*score).findings)
        (f.subject == PageFinding::MeasureNumber && f.object == PageFinding::FrameLine
             ? numbersOnFrame
             : found)
            .append(f);
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
    QVERIFY2(numbersOnFrame.isEmpty(), qPrintable(TestSupport::describeFindings(numbersOnFrame)));

    const QList<const Direction *> starts = lineStarts(*score);
    QCOMPARE(starts.size(), 3);
    const double s = score->page->scaleFactor;
    for (int i = 0; i < starts.size(); ++i) {
        const Direction *start = starts.at(i);
        QVERIFY(start->item);
        const Measure *measure = score->measures.at(4 + i);
        const MePart *cell = measure->parts.first();
        // One piece each: the handle covers it.
        const QRectF line = start->item->sceneBoundingRect();
        const double noteLine = measure->getPartNoteLine(0, 0) * s;
        // Up, or right of the column, for the 8va; the other way for the
        // 15mb, the 8vb and the lines below the notes.
        const bool above = start->kind == DirectionKind::OctaveDown;
        const double centre = horizontal ? line.center().y() : line.center().x();
        QVERIFY2(above == (horizontal ? centre < noteLine : centre > noteLine),
                 qPrintable(QStringLiteral("line %1 on the wrong side").arg(i)));
        // Inside its row and the bands beside it. Below the notes the
        // lyrics' strip follows the row, and the line may reach into it
        // as long as the lyrics stand past it (checked below).
        const double rowLow = (measure->getPartCenter(0) - 0.5 * cell->partExtent -
                               (horizontal ? cell->directionBand : cell->directionBandBelow)) *
                              s;
        const double rowHigh = (measure->getPartCenter(0) + 0.5 * cell->partExtent +
                                (horizontal ? cell->directionBandBelow : cell->directionBand)) *
                               s;
        const bool inRow = horizontal
                               ? line.top() >= rowLow && (!above || line.bottom() <= rowHigh)
                               : line.right() <= rowHigh && (!above || line.left() >= rowLow);
        QVERIFY2(inRow, qPrintable(QStringLiteral("line %1 at %2..%3 outside %4..%5")
                                       .arg(i)
                                       .arg(horizontal ? line.top() : line.left())
                                       .arg(horizontal ? line.bottom() : line.right())
                                       .arg(rowLow)
                                       .arg(rowHigh)));
        // The lyrics under the lines below the notes stand past them.
        if (above)
            continue;
        for (const Note *note : cell->voices.first()->notes) {
            for (const Lyrics *lyric : note->lyrics) {
                QVERIFY(lyric->item);
                const QRectF text = lyric->item->sceneBoundingRect();
                QVERIFY2(horizontal ? text.top() >= line.bottom() - 1.0
                                    : text.right() <= line.left() + 1.0,
                         qPrintable(lyric->text));
            }
        }
    }
}

void TestDirectionRoom::linesClearOfStrings_data()
{
    QTest::addColumn<bool>("horizontal");
    // Hairpins, bracket lines with and without hooks, dashes and octave
    // lines over and under a Bunka shamisen row stand beyond its strings,
    // which run along every measure: a line of one pixel on a string is
    // lost in it.
    for (bool horizontal : {true, false})
        QTest::addRow("spanners %s", horizontal ? "h" : "v") << horizontal;
}

void TestDirectionRoom::linesClearOfStrings()
{
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::generatedScore(spanners(), 9, horizontal);
    QVERIFY(score);
    // The strings among the lines drawn with the notes: those along the
    // measure, not the strokes at a note.
    const double s = score->page->scaleFactor;
    QList<QRectF> strings;
    for (const Measure *measure : score->measures) {
        const double length = (horizontal ? measure->width : measure->height) * s;
        for (const QRectF &line : measure->noteLineBoxes.value(0)) {
            if ((horizontal ? line.width() : line.height()) > length / 2)
                strings.append(line);
        }
    }
    QCOMPARE(strings.size(), 3 * score->measures.size());
    int checked = 0;
    for (int m = 0; m < score->measures.size(); ++m) {
        for (const Voice *voice : score->measures.at(m)->parts.first()->voices) {
            for (const Direction *d : voice->shownDirections()) {
                if (!isLine(d) || isLineStop(d) || !d->item || !d->item->isVisible())
                    continue;
                // The handle covers the line with its hooks.
                const QRectF line = d->item->sceneBoundingRect();
                for (const QRectF &string : strings)
                    QVERIFY2(!line.intersects(string),
                             qPrintable(QStringLiteral("measure %1: line at %2,%3 %4x%5 on %6,%7")
                                            .arg(m + 1)
                                            .arg(line.x())
                                            .arg(line.y())
                                            .arg(line.width())
                                            .arg(line.height())
                                            .arg(string.x())
                                            .arg(string.y())));
                ++checked;
            }
        }
    }
    // Two hairpins, five bracket lines, dashes and two octave lines.
    QCOMPARE(checked, 10);
}

void TestDirectionRoom::rowGrowsOnlyForItsLine_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("sameFirstLine");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style : {7, 9, 12}) {
        for (bool horizontal : {true, false}) {
            const char *direction = horizontal ? "h" : "v";
            QTest::addRow("octave s%d %s", style, direction)
                << octaveShifts() << true << style << horizontal;
            // SangenIkuta's lyrics already stand far enough off for these.
            if (style != 7)
                QTest::addRow("lines s%d %s", style, direction)
                    << lines() << false << style << horizontal;
        }
    }
}

void TestDirectionRoom::rowGrowsOnlyForItsLine()
{
    QFETCH(QString, file);
    QFETCH(bool, sameFirstLine);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // The same score with and without its lines.
    Score with(QStringLiteral("with"), 1, false);
    Score without(QStringLiteral("without"), 2, false);
    QVERIFY(TestSupport::loadScoreFile(with, file));
    QVERIFY(TestSupport::loadScoreFile(without, file));
    for (Measure *measure : without.measures) {
        for (int v = 0; v < VoiceSlots::count; ++v) {
            if (Voice *voice = measure->parts.first()->voices.made(v))
                voice->directions.removeIf(isLine);
        }
    }
    TestSupport::generateInStyle(with, style, horizontal);
    TestSupport::generateInStyle(without, style, horizontal);
    QCOMPARE(with.measures.size(), without.measures.size());
    bool grown = false;
    for (int i = 0; i < with.measures.size(); ++i) {
        const Measure *a = with.measures.at(i);
        const Measure *b = without.measures.at(i);
        const MePart *cell = a->parts.first();
        QCOMPARE(b->parts.first()->directionBand, 0.0);
        QCOMPARE(b->parts.first()->directionBandBelow, 0.0);
        if (a->lineIndex == 0) {
            // The first line holds no line: no band, and laid out exactly
            // as without, but that the next line's band may stand in the
            // blank past its verses. Hairpins and bracket lines at their
            // offset also set where the part's lyrics start on every line,
            // which moves its measures.
            QCOMPARE(cell->directionBand, 0.0);
            QCOMPARE(cell->directionBandBelow, 0.0);
            if (sameFirstLine) {
                // Its stage starts at the top, or at the right edge.
                QCOMPARE(a->originY, b->originY);
                QCOMPARE(a->originX + a->width, b->originX + b->width);
                QCOMPARE(cell->partOffset, b->parts.first()->partOffset);
                QCOMPARE(cell->lyricBand, b->parts.first()->lyricBand);
                if (horizontal) {
                    QCOMPARE(a->width, b->width);
                    QVERIFY(a->height <= b->height);
                } else {
                    QCOMPARE(a->height, b->height);
                    QVERIFY(a->width <= b->width);
                }
            }
        }
        grown = grown || cell->directionBand > 0.0 || cell->directionBandBelow > 0.0;
        // The note row itself keeps its extent.
        QCOMPARE(cell->partExtent, b->parts.first()->partExtent);
    }
    // The lines over notes that fill the row need more than the row.
    QVERIFY(grown);
}

void TestDirectionRoom::wordsFollowEndingMarks_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Down a column the notes' octave marks leave the words no room at
    // their own depth (KinkoSimple, Tozan); across a staff a high note
    // under them (staff notation).
    for (int style : {0, 2, 3})
        QTest::addRow("s%d v", style) << style << false;
    QTest::addRow("s12 h") << 12 << true;
    QTest::addRow("s0 h") << 0 << true;
}

// Every line of the fixture opens with an ending, a rehearsal mark and
// "a tempo": the words stand after the number and the mark, clear of
// both, across the line in the mark's row, and end within their measure
// rather than running on past the notes into the next.
void TestDirectionRoom::wordsFollowEndingMarks()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    Score score(QStringLiteral("test"), 1, false);
    QVERIFY(score.readMusicXmlFile(
        TestSupport::fixturePath(QStringLiteral("layout/45x-Repeats-EndingsEveryLineStart.xml"))));
    // Read in the direction it is drawn in, so that the endings stand at
    // the reader's offset.
    score.page->horizontal = horizontal;
    QVERIFY(score.parseScoreXml(false).has_value());
    TestSupport::generateInStyle(score, style, horizontal);

    const double s = score.page->scaleFactor;
    const double touch = 0.3 * s;
    // Along the line and across it, in scene units.
    const auto along = [horizontal](const QRectF &r) {
        return std::pair(horizontal ? r.left() : r.top(), horizontal ? r.right() : r.bottom());
    };
    const auto across = [horizontal](const QRectF &r) {
        return std::pair(horizontal ? r.top() : r.left(), horizontal ? r.bottom() : r.right());
    };
    for (int i : {0, 4, 8, 12}) {
        const Measure *measure = score.measures.at(i);
        QVERIFY(measure->lineIndex != (i > 0 ? score.measures.at(i - 1)->lineIndex : -1));
        QRectF mark;
        QRectF words;
        for (const Direction *d : measure->parts.first()->voices.first()->shownDirections()) {
            QVERIFY(d->item);
            (d->kind == DirectionKind::Rehearsal ? mark : words) = d->item->sceneBoundingRect();
        }
        const QRectF number = measure->endingNumberBox;
        QVERIFY(!mark.isNull() && !words.isNull() && !number.isNull());
        const QString where = QStringLiteral("measure %1: words %2..%3 along, %4..%5 across; "
                                             "mark %6..%7 along, %8..%9 across")
                                  .arg(i + 1)
                                  .arg(along(words).first)
                                  .arg(along(words).second)
                                  .arg(across(words).first)
                                  .arg(across(words).second)
                                  .arg(along(mark).first)
                                  .arg(along(mark).second)
                                  .arg(across(mark).first)
                                  .arg(across(mark).second);
        QVERIFY2(along(words).first >= along(mark).second - touch &&
                     along(words).first >= along(number).second - touch,
                 qPrintable(where));
        QVERIFY2(across(words).first < across(mark).second &&
                     across(words).second > across(mark).first,
                 qPrintable(where));
        const double measureEnd =
            (horizontal ? measure->originX + measure->width : measure->originY + measure->height) *
            s;
        QVERIFY2(along(words).second <= measureEnd, qPrintable(where));
    }
}

void TestDirectionRoom::wordsClearOfTuplet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // KinkoSimple with its rhythm dots, TozanTrad, Seiha koto with its
    // duration lines over the names, ShamisenBunka with the brackets past
    // its strings, and staff notation with the number over the beam. In
    // vertical writing the traditional brackets stand left of the column,
    // away from the words, and a staff tuplet's number on their side.
    for (int style : {0, 3, 6, 9, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v")
                << wordsOverTuplet() << style << horizontal;
    }
    // The same measure in the suite's file, among fingerings and plucks:
    // in Seiha koto a duration line stands beyond the bracket, and the word
    // settled past the bracket must clear it too.
    QTest::addRow("34b s6 h") << TestSupport::fixturePath(QStringLiteral(
                                     "corpus/lilypond-musicxml-testsuite/34b-Colors.xml"))
                              << 6 << true;
}

// The word cannot dodge the tuplet along the line, its measure ending the
// line: it stands beyond the number and the bracket, touching neither.
void TestDirectionRoom::wordsClearOfTuplet()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::generatedScore(file, style, horizontal);
    QVERIFY(score);
    QVERIFY(shownTupletNumbers(*score) >= 1);
    QVERIFY(showsWords(*score, QStringLiteral("Adagio")));
    QList<PageFinding> found;
    for (const PageFinding &f : directionFindings(*score)) {
        if (f.subjectId.contains(QLatin1String("'Adagio'")) ||
            f.objectId.contains(QLatin1String("'Adagio'")))
            found.append(f);
    }
    QVERIFY2(found.isEmpty(), qPrintable(TestSupport::describeFindings(found)));
}

void TestDirectionRoom::rowGrowsOnlyForWordsOverTuplet_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("atTuplet");
    for (int style : {0, 3, 12}) {
        for (bool atTuplet : {true, false})
            QTest::addRow("s%d h, words %s", style, atTuplet ? "at the tuplet" : "after it")
                << style << true << atTuplet;
    }
    // The traditional brackets stand left of the column, the words right.
    QTest::addRow("s0 v, words at the tuplet") << 0 << false << true;
}

// The band over the notes, with the tuplet and without it (its notes
// still of a quadruplet, but no number or bracket shown): the word at the
// tuplet's first note takes room beyond the tuplet; at a later beat, or
// across the column from it, no more than without it.
void TestDirectionRoom::rowGrowsOnlyForWordsOverTuplet()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, atTuplet);
    const auto band = [&](bool tuplet) {
        Score score(QStringLiteral("test"), 1, false);
        if (!TestSupport::loadScoreFile(score, wordsOverTuplet()))
            return -1.0;
        const Voice *voice = score.measures.first()->parts.first()->voices.first();
        if (!atTuplet)
            tupletWords(score)->noteIndex = int(voice->notes.size()) - 1;
        if (!tuplet) {
            for (Note *note : voice->notes)
                note->tupletState.fill(0);
        }
        TestSupport::generateInStyle(score, style, horizontal);
        return score.measures.first()->parts.first()->directionBand;
    };
    const double with = band(true);
    const double without = band(false);
    QVERIFY(with >= 0.0 && without >= 0.0);
    const QString figures =
        QStringLiteral("%1 mm with the tuplet, %2 without").arg(with).arg(without);
    if (atTuplet && horizontal)
        QVERIFY2(with > without + 0.5, qPrintable(figures));
    else
        QVERIFY2(qAbs(with - without) < 1e-9, qPrintable(figures));
}

void TestDirectionRoom::rowHoldsNoMoreThanItsWords_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Traditional notations down a column set slurs and marks left of the
    // names, away from the words right of them.
    const QString tempo = QStringLiteral("layout/layout-TempoOverSlurAndStaccato.xml");
    for (int style : {0, 5})
        QTest::addRow("tempo s%d v", style) << tempo << style << false;
    // Across a page a slur and an accent stand over their own notes, lower
    // than a chord's stack beside them.
    const QString chord = QStringLiteral("layout/layout-WordsOverChordAndSlur.xml");
    for (int style : {0, 5, 9})
        QTest::addRow("chord s%d h", style) << chord << style << true;
}

// A tempo mark over a slur and a staccato dot, words over a chord beside a
// slur and an accent: the band the row keeps over its notes holds the
// text, and no more than a millimetre beyond it.
void TestDirectionRoom::rowHoldsNoMoreThanItsWords()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::generatedScore(TestSupport::fixturePath(file), style, horizontal);
    QVERIFY(score);
    const Measure *measure = score->measures.first();
    const MePart *cell = measure->parts.first();
    const Direction *words = nullptr;
    for (const Direction *d : cell->voices.first()->shownDirections()) {
        if (d->kind == DirectionKind::Words)
            words = d;
    }
    QVERIFY(words && words->item && words->item->isVisible());
    const double s = score->page->scaleFactor;
    const QRectF box = words->item->sceneBoundingRect();
    // mm out from the row's edge over the notes: above the row, or right
    // of the column.
    const double far = horizontal
                           ? measure->getPartCenter(0) - 0.5 * cell->partExtent - box.top() / s
                           : box.right() / s - measure->getPartCenter(0) - 0.5 * cell->partExtent;
    const QString figures = QStringLiteral("band %1 mm, words reach %2 mm past the row")
                                .arg(cell->directionBand)
                                .arg(far);
    QVERIFY2(far <= cell->directionBand + 0.01, qPrintable(figures));
    QVERIFY2(cell->directionBand - far <= 1.01, qPrintable(figures));
}

void TestDirectionRoom::hairpinsBesideTheirTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // "f" on the first of four grace notes, a diminuendo over them and
    // "p" on the main note: the hairpin starts and stops at one beat.
    const QString graces = TestSupport::fixturePath(
        QStringLiteral("corpus/lilypond-musicxml-testsuite/24g-GraceNote-Dynamics.xml"));
    for (int style : {0, 5, 7, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("grace dynamics s%d %s", style, horizontal ? "h" : "v")
                << graces << style << horizontal;
    }
    // "dolce" over the first note of a crescendo.
    const QString dolce = TestSupport::fixturePath(
        QStringLiteral("corpus/w3c-examples/musicxml/tutorial-apres-un-reve.xml"));
    QTest::newRow("dolce s12 h") << dolce << 12 << true;
}

// No dynamic or words on a hairpin; over the grace notes the diminuendo
// stands between its "f" and its "p" along the line, and closes.
void TestDirectionRoom::hairpinsBesideTheirTexts()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        TestSupport::drawnInDirection(file, style, horizontal, false);
    QVERIFY(score);
    QList<PageFinding> onHairpins;
    for (const PageFinding &f : TestSupport::checkPages(*score).findings) {
        if (f.subject == PageFinding::Hairpin || f.object == PageFinding::Hairpin)
            onHairpins.append(f);
    }
    QVERIFY2(onHairpins.isEmpty(), qPrintable(TestSupport::describeFindings(onHairpins)));
    if (!file.contains(QLatin1String("GraceNote")))
        return;

    QList<QRectF> dynamics;
    for (const Direction *d :
         score->measures.first()->parts.first()->voices.first()->shownDirections()) {
        if (d->kind == DirectionKind::Dynamics && d->item && d->item->isVisible())
            dynamics.append(d->item->sceneBoundingRect());
    }
    QCOMPARE(dynamics.size(), 2);
    std::optional<DrawnItems> own;
    const QList<QGraphicsItemGroup *> hairpins = DrawnItems::of(*score, own).hairpins;
    QCOMPARE(hairpins.size(), 1);
    const auto along = [horizontal](const QRectF &box) {
        return horizontal ? std::pair{box.left(), box.right()} : std::pair{box.top(), box.bottom()};
    };
    const auto [f, fEnd] = along(dynamics.at(0));
    const auto [p, pEnd] = along(dynamics.at(1));
    const auto [from, to] = along(hairpins.first()->sceneBoundingRect());
    QVERIFY2(fEnd <= from && to <= p,
             qPrintable(QStringLiteral("f %1..%2, hairpin %3..%4, p %5..%6")
                            .arg(f)
                            .arg(fEnd)
                            .arg(from)
                            .arg(to)
                            .arg(p)
                            .arg(pEnd)));
    // Open at its start and closed at its end: its two lines meet where
    // the reading goes on.
    QList<QLineF> lines;
    for (const QGraphicsItem *child : hairpins.first()->childItems()) {
        if (const auto *line = qgraphicsitem_cast<const QGraphicsLineItem *>(child))
            lines.append(
                QLineF(line->mapToScene(line->line().p1()), line->mapToScene(line->line().p2())));
    }
    QCOMPARE(lines.size(), 2);
    const double opening = QLineF(lines.at(0).p1(), lines.at(1).p1()).length();
    const double closing = QLineF(lines.at(0).p2(), lines.at(1).p2()).length();
    const QLineF &first = lines.at(0);
    const bool forward =
        horizontal ? first.p1().x() < first.p2().x() : first.p1().y() < first.p2().y();
    QVERIFY2(forward && opening > closing,
             qPrintable(QStringLiteral("opening %1 at %2, closing %3 at %4")
                            .arg(opening)
                            .arg(horizontal ? first.p1().x() : first.p1().y())
                            .arg(closing)
                            .arg(horizontal ? first.p2().x() : first.p2().y())));
}

void TestDirectionRoom::rowHoldsNoMoreThanDynamicUnderLines_data()
{
    QTest::addColumn<int>("style");
    // The styles that draw a duration line under a note's name at the
    // level a dynamic below the notes takes.
    for (int style : {0, 1, 2, 4, 8, 10, 11, 13})
        QTest::addRow("s%d h", style) << style;
}

// A dynamic under the duration lines of its note and the beamed notes after
// it stands past them at its beat: its letters a text's air under the
// lowest line over them, and the band below the row as deep as its glyph
// reaches and the row's edge margin, no deeper.
void TestDirectionRoom::rowHoldsNoMoreThanDynamicUnderLines()
{
    QFETCH(int, style);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-DynamicOverDurationLine.xml")),
        style, true);
    QVERIFY(score);
    const Measure *measure = score->measures.first();
    const MePart *cell = measure->parts.first();
    const Direction *dynamic = nullptr;
    for (const Direction *d : cell->voices.first()->shownDirections()) {
        if (d->kind == DirectionKind::Dynamics)
            dynamic = d;
    }
    QVERIFY(dynamic);
    const auto *glyph = dynamic_cast<const GlyphItem *>(dynamic->item);
    QVERIFY(glyph && glyph->isVisible());
    const double s = score->page->scaleFactor;
    const QRectF letters = glyph->mapRectToScene(glyph->inkRect());
    double lineBottom = -1e9;
    for (const QRectF &line : measure->noteLineBoxes.value(0)) {
        if (line.left() < letters.right() && line.right() > letters.left() &&
            line.top() < letters.top())
            lineBottom = std::max(lineBottom, line.bottom());
    }
    QVERIFY2(lineBottom > -1e9, "no duration line over the dynamic");
    const double air = (letters.top() - lineBottom) / s;
    const double rowEdge = measure->getPartCenter(0) + 0.5 * cell->partExtent;
    const double reach = glyph->sceneBoundingRect().bottom() / s - rowEdge;
    const QString figures =
        QStringLiteral("air under the line %1 mm; band %2 mm, glyph reaches %3 mm past the row")
            .arg(air)
            .arg(cell->directionBandBelow)
            .arg(reach);
    QVERIFY2(air >= 0.0 && air <= DirectionReach::directionGap + 0.1, qPrintable(figures));
    QVERIFY2(reach <= cell->directionBandBelow + 0.01, qPrintable(figures));
    QVERIFY2(cell->directionBandBelow - reach <= DirectionReach::edgeMargin + 0.05,
             qPrintable(figures));
}

VELMORA_TEST_MAIN(TestDirectionRoom)

} // namespace tst_direction_room
#include "tst_direction_room.moc"
