// Bar lines under texts: a bar line of a part of two staves stays whole
// across each staff where words between the staves run on over it, and
// gives way to them in the gap between the staves, where they stand; the
// lists of bar lines and measure numbers go with the scene they point into.
#include "drawing/mytextitem.h"
#include "model/direction.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/scorefile.h"
#include "support/testenvironment.h"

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

} // namespace

class TestBarLineStops : public QObject
{
    Q_OBJECT

private slots:
    void wordsBetweenStaves_data();
    void wordsBetweenStaves();
    void reloadForgetsTheDrawnLines();
};

void TestBarLineStops::wordsBetweenStaves_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("across") << true;
    QTest::newRow("down") << false;
}

// Words under the upper staff (measure 1) and over the lower one (measure
// 9) run on over the bar lines after them: each bar line still runs whole
// across both staves, and none crosses the words.
void TestBarLineStops::wordsBetweenStaves()
{
    QFETCH(bool, horizontal);
    const std::unique_ptr<Score> score = TestSupport::drawnInDirection(
        TestSupport::fixturePath(QStringLiteral("layout/layout-WordsBetweenStaves.xml")),
        staffStyle, horizontal);
    QVERIFY(score);
    const Part *part = score->parts.at(0);
    QCOMPARE(part->staffCount, 2);
    const double s = score->page->scaleFactor;
    const double size = part->noteFontSize;
    const double tolerance = 0.5 * s;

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

    int words = 0;
    for (const Measure *m : std::as_const(score->displayedMeasures)) {
        for (const Voice *voice : m->parts.at(0)->voices) {
            for (const Direction *direction : voice->directions) {
                if (direction->kind != DirectionKind::Words || !direction->item)
                    continue;
                ++words;
                const QRectF box = direction->item->sceneBoundingRect();
                // The words run on over more than one bar line.
                int over = 0;
                for (const Measure *other : std::as_const(score->displayedMeasures)) {
                    const double end = (horizontal ? other->originX + other->width
                                                   : other->originY + other->height) *
                                       s;
                    const bool across = horizontal ? box.left() < end && end < box.right()
                                                   : box.top() < end && end < box.bottom();
                    const double row = horizontal ? other->originY * s : other->originX * s;
                    const double rowEnd = horizontal ? (other->originY + other->height) * s
                                                     : (other->originX + other->width) * s;
                    const double mid = horizontal ? box.center().y() : box.center().x();
                    if (across && row <= mid && mid <= rowEnd)
                        ++over;
                }
                QVERIFY2(over >= 2, qPrintable(QStringLiteral("over %1 bar lines").arg(over)));
                for (const QGraphicsLineItem *bar : score->barLineItems) {
                    QVERIFY2(!bar->isVisible() || !bar->mapToScene(bar->shape()).intersects(box),
                             qPrintable(QStringLiteral("a bar line at %1,%2 through \"%3\"")
                                            .arg(bar->line().x1())
                                            .arg(bar->line().y1())
                                            .arg(direction->text)));
                }
            }
        }
    }
    QCOMPARE(words, 2);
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
