// Bar lines under texts: a bar line stays whole across each staff where
// words run on over it, between two staves or on a staff's outer line, and
// gives way to them only in the gap between the staves, where they stand;
// the lists of bar lines and measure numbers go with the scene they point
// into.
#include "support/testenvironment.h"

#include "drawing/mytextitem.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/scorefile.h"

#include <QGraphicsLineItem>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace tst_bar_line_stops {

namespace {

constexpr int staffStyle = 12;

// Scene units: a stretch along a bar line.
struct Stretch
{
    double from;
    double to;
};

// The visible bar-line pieces standing at `at` across the reading
// direction (within `tolerance`), as stretches along them.
QList<Stretch> piecesAt(const Score &score, double at, double tolerance)
{
    QList<Stretch> pieces;
    for (const QGraphicsLineItem *bar : score.barLineItems) {
        // Bar lines stand in the scene as drawn, unmoved.
        const QLineF line = bar->line();
        const bool upright = std::abs(line.dx()) < std::abs(line.dy());
        const double place = upright ? line.x1() : line.y1();
        if (!bar->isVisible() || std::abs(place - at) > tolerance)
            continue;
        const double a = upright ? line.y1() : line.x1();
        const double b = upright ? line.y2() : line.x2();
        pieces.append({std::min(a, b), std::max(a, b)});
    }
    return pieces;
}

// Whether the pieces cover `span` with no gap wider than `slack`.
bool covers(QList<Stretch> pieces, const Stretch &span, double slack)
{
    std::sort(pieces.begin(), pieces.end(),
              [](const Stretch &a, const Stretch &b) { return a.from < b.from; });
    double reached = span.from;
    for (const Stretch &piece : std::as_const(pieces)) {
        if (piece.from > reached + slack)
            break;
        reached = std::max(reached, piece.to);
    }
    return reached >= span.to - slack;
}

QString describe(const QList<Stretch> &pieces)
{
    QStringList parts;
    for (const Stretch &piece : pieces)
        parts.append(QStringLiteral("%1..%2").arg(piece.from, 0, 'f', 1).arg(piece.to, 0, 'f', 1));
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QLatin1Char(' '));
}

// The words drawn in the first part.
QList<const Direction *> wordsOf(const Score &score)
{
    QList<const Direction *> words;
    for (const Measure *m : std::as_const(score.displayedMeasures)) {
        for (const Voice *voice : m->parts.at(0)->voices) {
            for (const Direction *direction : voice->directions) {
                if (direction->kind == DirectionKind::Words && direction->item)
                    words.append(direction);
            }
        }
    }
    return words;
}

// How many measure ends in the row of `box` it runs on across.
int barLinesAcross(const Score &score, const QRectF &box, bool horizontal)
{
    const double s = score.page->scaleFactor;
    int over = 0;
    for (const Measure *m : std::as_const(score.displayedMeasures)) {
        const double end = (horizontal ? m->originX + m->width : m->originY + m->height) * s;
        const bool across = horizontal ? box.left() < end && end < box.right()
                                       : box.top() < end && end < box.bottom();
        const double row = horizontal ? m->originY * s : m->originX * s;
        const double rowEnd =
            horizontal ? (m->originY + m->height) * s : (m->originX + m->width) * s;
        const double mid = horizontal ? box.center().y() : box.center().x();
        if (across && row <= mid && mid <= rowEnd)
            ++over;
    }
    return over;
}

std::unique_ptr<Score> drawn(const QString &fixture, bool horizontal)
{
    return TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/%1.xml").arg(fixture)), staffStyle,
        horizontal);
}

} // namespace

class TestBarLineStops : public QObject
{
    Q_OBJECT

private slots:
    void barLinesWholeAcrossStaves_data();
    void barLinesWholeAcrossStaves();
    void wordsBetweenStavesUncrossed_data();
    void wordsBetweenStavesUncrossed();
    void reloadForgetsTheDrawnLines();
};

void TestBarLineStops::barLinesWholeAcrossStaves_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("staves");
    QTest::addColumn<int>("barLinesUnderWords");
    // Words under the upper staff (measure 1) and over the lower one
    // (measure 9) of a part of two staves.
    QTest::newRow("between staves, across") << "layout-WordsBetweenStaves" << true << 2 << 2;
    QTest::newRow("between staves, down") << "layout-WordsBetweenStaves" << false << 2 << 2;
    // Words over and under one staff, their boxes on its outer lines.
    QTest::newRow("one staff, across") << "layout-WordsOnOneStaff" << true << 1 << 1;
    QTest::newRow("one staff, down") << "layout-WordsOnOneStaff" << false << 1 << 1;
}

// Words run on over the bar lines after them: each bar line still runs
// whole across every staff, from its outer line to its outer line.
void TestBarLineStops::barLinesWholeAcrossStaves()
{
    QFETCH(QString, fixture);
    QFETCH(bool, horizontal);
    QFETCH(int, staves);
    QFETCH(int, barLinesUnderWords);
    const std::unique_ptr<Score> score = drawn(fixture, horizontal);
    QVERIFY(score);
    const Part *part = score->parts.at(0);
    QCOMPARE(part->staffCount, staves);
    const double s = score->page->scaleFactor;
    const double size = part->noteFontSize;
    const double tolerance = 0.5 * s;

    const QList<const Direction *> words = wordsOf(*score);
    QCOMPARE(words.size(), 2);
    for (const Direction *direction : words) {
        const int over = barLinesAcross(*score, direction->item->sceneBoundingRect(), horizontal);
        QVERIFY2(
            over >= barLinesUnderWords,
            qPrintable(QStringLiteral("\"%1\" over %2 bar lines").arg(direction->text).arg(over)));
    }

    // Every bar line drawn, by its measure: the line closing it, and the
    // one at its start where it has one.
    int checked = 0;
    for (qsizetype index = 0; index < score->displayedMeasures.size(); ++index) {
        const Measure *m = score->displayedMeasures.at(index);
        const double start = horizontal ? m->originX : m->originY;
        const double end = horizontal ? m->originX + m->width : m->originY + m->height;
        for (const double at : {start, end}) {
            // A line's start has no bar line in front of its clef.
            const QList<Stretch> pieces = piecesAt(*score, at * s, tolerance);
            if (pieces.isEmpty() && at == start)
                continue;
            for (int staff = 0; staff < part->staffCount; ++staff) {
                const double middle = m->getPartNoteLine(staff, 0);
                const Stretch span{(middle - size / 2) * s, (middle + size / 2) * s};
                QVERIFY2(covers(pieces, span, 0.05 * s),
                         qPrintable(QStringLiteral("measure %1, staff %2 (%3..%4): %5")
                                        .arg(index + 1)
                                        .arg(staff + 1)
                                        .arg(span.from, 0, 'f', 1)
                                        .arg(span.to, 0, 'f', 1)
                                        .arg(describe(pieces))));
            }
            ++checked;
        }
    }
    QVERIFY(checked >= score->displayedMeasures.size());
}

void TestBarLineStops::wordsBetweenStavesUncrossed_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("across") << true;
    QTest::newRow("down") << false;
}

// Between two staves the bar lines give way to the words that stand
// there: none crosses them.
void TestBarLineStops::wordsBetweenStavesUncrossed()
{
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score =
        drawn(QStringLiteral("layout-WordsBetweenStaves"), horizontal);
    QVERIFY(score);
    const QList<const Direction *> words = wordsOf(*score);
    QCOMPARE(words.size(), 2);
    for (const Direction *direction : words) {
        const QRectF box = direction->item->sceneBoundingRect();
        QVERIFY(barLinesAcross(*score, box, horizontal) >= 2);
        for (const QGraphicsLineItem *bar : score->barLineItems) {
            QVERIFY2(!bar->isVisible() || !bar->mapToScene(bar->shape()).intersects(box),
                     qPrintable(QStringLiteral("a bar line at %1,%2 through \"%3\"")
                                    .arg(bar->line().x1())
                                    .arg(bar->line().y1())
                                    .arg(direction->text)));
        }
    }
}

// Loading another score releases the picture; the lists of its bar lines
// and measure numbers go with it, pointing at nothing left.
void TestBarLineStops::reloadForgetsTheDrawnLines()
{
    const QString path =
        TestSupport::fixturePath(QStringLiteral("layout/layout-WordsBetweenStaves.xml"));
    const std::unique_ptr<Score> score = TestSupport::generatedScore(path, staffStyle, true);
    QVERIFY(score);
    QVERIFY(!score->barLineItems.isEmpty());
    QVERIFY(!score->measureNumberItems.isEmpty());
    QVERIFY(TestSupport::loadScoreFile(*score, path));
    QVERIFY(score->barLineItems.isEmpty());
    QVERIFY(score->measureNumberItems.isEmpty());
}

VELMORA_TEST_MAIN(TestBarLineStops)

} // namespace tst_bar_line_stops
#include "tst_bar_line_stops.moc"
