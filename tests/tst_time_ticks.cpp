// Time ticks of a measure: which parts get them, how many lines per tick
// level (the first tick never), their lengths and pens in both writing
// directions, and the extra line of a "tick" bar; a tick stopping short of
// the ink in its way, and koto and sangen glyphs standing off their ticks.
#include "support/testenvironment.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "layout/tickclearance.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/modelbuilder.h"
#include "support/scorerows.h"
#include "view/scene.h"

#include <QGraphicsLineItem>
#include <QPen>

#include <memory>

namespace tst_time_ticks {

namespace {

// One part, one measure at (10, 20), 60 x 40; the part's band at offset 4,
// extent 10. Ticks at 0 (major), 5 (16th), 10 (eighth), 15 (16th),
// 20 (major), 25 (a level that draws nothing).
struct Fixture
{
    // Builds a one-part, one-measure score with all four tick switches on, so each test turns off
    // only the switch it checks. A scaleFactor of 2 doubles every model coordinate into scene
    // units, which is why the expected values below multiply by 2.0.
    Fixture(bool horizontal, int style)
    {
        score.page->horizontal = horizontal;
        score.page->scaleFactor = 2.0;
        TestSupport::ModelBuilder builder(&score);
        part = builder.addPart(QStringLiteral("P"), style);
        part->timeTicks = true;
        part->timeTicks16th = true;
        part->alignInTime = true;
        part->partOutput = true;
        part->partShift = 1.0;
        measure = builder.addMeasure();
        measure->originX = 10;
        measure->originY = 20;
        measure->width = 60;
        measure->height = 40;
        measure->parts.at(0)->partOffset = 4;
        measure->parts.at(0)->partExtent = 10;
        // Tick i sits at 5 × i. The tests expect no line for the beat at 0 and none for TickOther
        // at 25. That leaves four lines (5, 10, 15, 20) with 16th ticks on, and two lines (10, 20)
        // with them off.
        const int levels[] = {TickBeat,      TickSixteenth, TickEighth,
                              TickSixteenth, TickBeat,      TickOther};
        for (int i = 0; i < 6; ++i) {
            auto *tick = new AlignItem;
            tick->fittedPosition = 5.0 * i;
            tick->tickLevel = levels[i];
            measure->aligner->tickList.append(tick);
        }
    }

    // Returns every visible line item on the scene, sorted by where it starts along the reading
    // direction: x1 when horizontal, y1 when vertical. Index i of the result is then the i-th
    // drawn tick in reading order. Hidden line items are left out of the count.
    QList<QGraphicsLineItem *> lines() const
    {
        QList<QGraphicsLineItem *> found;
        for (QGraphicsItem *item : score.scene->items()) {
            auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
            if (line && line->isVisible())
                found.append(line);
        }
        std::sort(found.begin(), found.end(), [this](auto *a, auto *b) {
            return score.page->horizontal ? a->line().x1() < b->line().x1()
                                          : a->line().y1() < b->line().y1();
        });
        return found;
    }

    Score score{QStringLiteral("5.3.1"), 0, false};
    Part *part = nullptr;
    Measure *measure = nullptr;
};

} // namespace

class TestTimeTicks : public QObject
{
    Q_OBJECT

private slots:
    void lineCount_data();
    void lineCount();
    void horizontalGeometry();
    void verticalGeometry();
    void ikutaStylesTickAcrossTheBand();
    void tickBarAddsALine();
    void ticksStopShortOfInk_data();
    void ticksStopShortOfInk();
    void glyphsStandOffTheirTicks_data();
    void glyphsStandOffTheirTicks();
};

// Rows where a single switch is off. Turning off ticks, alignInTime or partOutput removes every
// tick line. Turning off only timeTicks16th removes the two 16th lines, so 4 becomes 2.
void TestTimeTicks::lineCount_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<bool>("ticks16th");
    QTest::addColumn<bool>("aligned");
    QTest::addColumn<int>("lines");
    QTest::newRow("all levels") << true << true << true << true << 4;
    QTest::newRow("no 16th ticks") << true << true << false << true << 2;
    QTest::newRow("ticks off") << true << false << true << true << 0;
    QTest::newRow("not aligned in time") << true << true << true << false << 0;
    QTest::newRow("part not output") << false << true << true << true << 0;
}

void TestTimeTicks::lineCount()
{
    QFETCH(bool, output);
    QFETCH(bool, ticks);
    QFETCH(bool, ticks16th);
    QFETCH(bool, aligned);
    QFETCH(int, lines);
    // Every row runs in both writing directions. Every tick line must sit at z -20, behind items
    // at Qt's default z of 0.
    for (bool horizontal : {true, false}) {
        Fixture f(horizontal, 0);
        f.part->partOutput = output;
        f.part->timeTicks = ticks;
        f.part->timeTicks16th = ticks16th;
        f.part->alignInTime = aligned;
        // genMeasureLines is what turns the aligner's tickList into line items on the scene.
        f.measure->genMeasureLines();
        QCOMPARE(f.lines().size(), lines);
        for (const QGraphicsLineItem *line : f.lines())
            QCOMPARE(line->zValue(), -20.0);
    }
}

void TestTimeTicks::horizontalGeometry()
{
    Fixture f(true, 0);
    f.measure->genMeasureLines();
    const QList<QGraphicsLineItem *> lines = f.lines();
    QCOMPARE(lines.size(), 4);
    // Major 40 % and minor 20 % of the extent 10; a 16th tick 0.3 x minor.
    const double y = (4 + 20 + 10) * 2.0;
    const QList<double> at{5, 10, 15, 20};
    // In sorted order the ticks are 16th, eighth, 16th and beat. Lengths are 0.3 × 2 = 0.6, 2 (20
    // % of 10), 0.6 and 4 (40 % of 10). The beat's pen is 0.8 wide and the others are 0.6.
    const QList<double> length{0.3 * 2.0, 2.0, 0.3 * 2.0, 4.0};
    const QList<double> width{0.6, 0.6, 0.6, 0.8};
    for (int i = 0; i < 4; ++i) {
        const QLineF line = lines.at(i)->line();
        // x is the tick position plus originX 10, doubled. For example, the beat at 20 gives (20 +
        // 10) × 2 = 60.
        QCOMPARE(line.x1(), (at.at(i) + 10) * 2.0);
        QCOMPARE(line.x2(), line.x1());
        QCOMPARE(line.y1(), y);
        QCOMPARE(line.y2(), y - 2.0 * length.at(i));
        const QPen pen = lines.at(i)->pen();
        QCOMPARE(pen.widthF(), width.at(i));
        QCOMPARE(pen.capStyle(), Qt::SquareCap);
        QCOMPARE(pen.joinStyle(), Qt::BevelJoin);
        QCOMPARE(pen.color(), QColor(Qt::black));
    }
}

void TestTimeTicks::verticalGeometry()
{
    Fixture f(false, 0);
    f.measure->genMeasureLines();
    const QList<QGraphicsLineItem *> lines = f.lines();
    QCOMPARE(lines.size(), 4);
    // Index 3 is the beat at 20. Vertically, the band is measured from the measure's right side:
    // 10 + 60 + 4 = 74, doubled to 148. The tick runs its major length of 4 to 78 (156), at y = 20
    // + 20 = 40 (80).
    const QLineF major = lines.at(3)->line();
    QCOMPARE(major, QLineF((10 + 60 + 4) * 2.0, (20 + 20) * 2.0, (10 + 60 + 4 + 4) * 2.0,
                           (20 + 20) * 2.0));
}

void TestTimeTicks::ikutaStylesTickAcrossTheBand()
{
    // For styles 5 and 7 the ticks span the band. The major length is extent 10 less partShift 1,
    // giving 9. The eighth is half of that, 4.5, and the 16th is 0.3 × 4.5 = 1.35. Each length is
    // doubled by the scale.
    for (int style : {5, 7}) {
        Fixture f(true, style);
        f.measure->genMeasureLines();
        const QList<QGraphicsLineItem *> lines = f.lines();
        QCOMPARE(lines.size(), 4);
        // Major: the extent less the part shift; minor half of it.
        QCOMPARE(lines.at(3)->line().length(), 2.0 * 9.0);
        QCOMPARE(lines.at(1)->line().length(), 2.0 * 4.5);
        QCOMPARE(lines.at(0)->line().length(), 2.0 * 0.3 * 4.5);
    }
}

void TestTimeTicks::tickBarAddsALine()
{
    for (bool horizontal : {true, false}) {
        Fixture f(horizontal, 0);
        // With 16th ticks off, only the eighth at 10 and the beat at 20 remain. The third line
        // comes from the right bar, and it sorts last because it sits at the measure's end.
        f.part->timeTicks16th = false;
        f.measure->rightBarStyle = 6;
        f.measure->genMeasureLines();
        const QList<QGraphicsLineItem *> lines = f.lines();
        QCOMPARE(lines.size(), 3);
        const QLineF bar = lines.last()->line();
        if (horizontal)
            QCOMPARE(bar, QLineF(70 * 2.0, 34 * 2.0, 70 * 2.0, (34 - 4) * 2.0));
        else
            QCOMPARE(bar, QLineF(74 * 2.0, 60 * 2.0, (74 + 4) * 2.0, 60 * 2.0));
        // The bar line keeps a default QPen, unlike the tick pens with their fixed widths and
        // square caps, but it shares their z of -20.
        QCOMPARE(lines.last()->pen(), QPen());
        QCOMPARE(lines.last()->zValue(), -20.0);
    }
}

using Spans = QList<std::pair<double, double>>;

void TestTimeTicks::ticksStopShortOfInk_data()
{
    // One box in the way of the Ikuta beat tick, which runs 18 scene units
    // from its band edge (scale 2: 0.6 units of air, pieces below 4 units,
    // 2 mm, dropped). Distances along the tick from its band edge; the box
    // across it from the tick's own place. The pieces left, in distances.
    QTest::addColumn<int>("tag");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("besideFrom");
    QTest::addColumn<double>("besideTo");
    QTest::addColumn<Spans>("pieces");
    QTest::newRow("a text at the far edge")
        << int(DirectionItem) << 13.0 << 23.0 << -5.0 << 5.0 << Spans{{0.0, 12.4}};
    // Worked example: a box from 7 to 11, widened by 0.6 of air on each side, cuts the tick at 6.4
    // and 11.6. That leaves 0–6.4 and 11.6–18, and both pieces reach 4, so both are kept.
    QTest::newRow("a glyph in the middle")
        << int(NoteItem) << 7.0 << 11.0 << -5.0 << 5.0 << Spans{{0.0, 6.4}, {11.6, 18.0}};
    QTest::newRow("a lyric over all of it")
        << int(LyricItem) << -5.0 << 25.0 << -5.0 << 5.0 << Spans{};
    QTest::newRow("a speck left at the edge")
        << int(DirectionItem) << 1.0 << 25.0 << -5.0 << 5.0 << Spans{};
    // 3.4 less 0.6 of air leaves a piece from 0 to 2.8. That is shorter than 4, so it is dropped,
    // and the far side of the box lies past 18, so nothing remains.
    QTest::newRow("a stub left before a tie: it would read as an accent")
        << int(NoteItem) << 3.4 << 25.0 << -5.0 << 5.0 << Spans{};
    QTest::newRow("a glyph just beside")
        << int(NoteItem) << 7.0 << 11.0 << 1.2 << 5.0 << Spans{{0.0, 18.0}};
    // Across the tick, a box starting 1.2 beside it stays outside the 0.6 of air and leaves the
    // tick whole. A box starting 0.5 beside it falls inside that air and cuts the tick.
    QTest::newRow("a glyph touching its air")
        << int(NoteItem) << 7.0 << 11.0 << 0.5 << 5.0 << Spans{{0.0, 6.4}, {11.6, 18.0}};
    // Tag 0 leaves the rectangle untagged, and the row expects it to leave the tick whole.
    QTest::newRow("a box of no model object")
        << 0 << 7.0 << 11.0 << -5.0 << 5.0 << Spans{{0.0, 18.0}};
}

void TestTimeTicks::ticksStopShortOfInk()
{
    QFETCH(int, tag);
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, besideFrom);
    QFETCH(double, besideTo);
    QFETCH(Spans, pieces);
    for (bool horizontal : {true, false}) {
        // Style 5 with 16th ticks off leaves only the eighth tick and the 18-unit beat tick, which
        // is the one the rows measure.
        Fixture f(horizontal, 5);
        f.part->timeTicks16th = false;
        f.measure->genMeasureLines();
        // The beat tick: horizontal x = 60 from y = 68 up, vertical y = 80
        // from x = 148 on.
        const double at = horizontal ? 60.0 : 80.0;
        // Maps a distance along the beat tick to a scene coordinate. Horizontally the tick runs up
        // from y 68, so d = 7 gives 61. Vertically it runs right from x 148, so d = 7 gives 155.
        const auto onTick = [&](double d) { return horizontal ? 68.0 - d : 148.0 + d; };
        const double a = onTick(from);
        const double b = onTick(to);
        // min and max are needed because onTick reverses order horizontally: from 7 and to 11 give
        // 61 and 57.
        const QRectF box = horizontal ? QRectF(QPointF(at + besideFrom, std::min(a, b)),
                                               QPointF(at + besideTo, std::max(a, b)))
                                      : QRectF(QPointF(std::min(a, b), at + besideFrom),
                                               QPointF(std::max(a, b), at + besideTo));
        // With Qt::NoPen the rectangle adds no stroke around box, so its scene bounds match the
        // distances in the row.
        auto *ink = f.score.scene->addRect(box, Qt::NoPen);
        if (tag != 0)
            ItemTagStore::write(ink, GraphicsItemType(tag), {});

        TickClearance::clearOfInk(f.score);

        Spans found;
        for (const QGraphicsLineItem *line : f.lines()) {
            const QLineF l = line->line();
            // Only lines at the beat's own coordinate count. The eighth tick at position 10 lies
            // elsewhere and is skipped.
            if ((horizontal ? l.x1() : l.y1()) != at)
                continue; // the eighth tick
            QCOMPARE(line->pen().widthF(), 0.8);
            QCOMPARE(line->zValue(), -20.0);
            // Turns both endpoints back into distances from the band edge. p < q checks that each
            // remaining piece still starts on the band side.
            const double p = horizontal ? 68.0 - l.y1() : l.x1() - 148.0;
            const double q = horizontal ? 68.0 - l.y2() : l.x2() - 148.0;
            QVERIFY2(p < q, "a piece runs on from the band edge, as the tick did");
            found.append({p, q});
        }
        // Sorting removes any dependence on the scene's item order before the pieces are compared
        // with the row, within 1e-9.
        std::sort(found.begin(), found.end());
        QCOMPARE(found.size(), pieces.size());
        for (int i = 0; i < found.size(); ++i) {
            QVERIFY(qAbs(found.at(i).first - pieces.at(i).first) < 1e-9);
            QVERIFY(qAbs(found.at(i).second - pieces.at(i).second) < 1e-9);
        }
    }
}

void TestTimeTicks::glyphsStandOffTheirTicks_data()
{
    TestSupport::addSampleAndEchigoRows(
        {int(NotationStyle::KotoIkuta), int(NotationStyle::SangenIkuta)});
}

// A koto or sangen glyph at a time tick (or at its measure's start) shows
// its ink a little after the tick's line: a string mark at a glyph's front
// neither touches the beat line nor the bar line, and the beat line runs
// whole beside it.
void TestTimeTicks::glyphsStandOffTheirTicks()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    // The style as the part dialog sets it: with its ticks.
    const auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    QVERIFY(score->readMusicXmlFile(path));
    QVERIFY(score->parseScoreXml(false).has_value());
    // Every part takes the row's style before the page is set up and the score is generated.
    for (Part *part : std::as_const(score->parts))
        part->changeNotationStyle(style);
    score->page->horizontal = horizontal;
    score->page->setPaperSize();
    score->generateScore();
    const double s = score->page->scaleFactor;
    int glyphs = 0;
    for (const Measure *m : score->displayedMeasures) {
        // The continue skips measures marked belowMinimum, together with their squeezed glyphs.
        if (m->belowMinimum)
            continue; // glyphs squeezed with their measure
        for (const MePart *cell : m->parts) {
            for (const Voice *voice : cell->voices) {
                for (const AlignItem *item : voice->alignItems) {
                    const QGraphicsItem *glyph = item->graphicsItem;
                    // Only time-aligned items count, and only when their glyph is visible, on a
                    // scene and has a non-empty box.
                    if (item->kind != AlignTime || !glyph || !glyph->isVisible() ||
                        !glyph->scene() || glyph->sceneBoundingRect().isEmpty())
                        continue;
                    const QRectF box = glyph->sceneBoundingRect();
                    // The glyph's leading edge is divided by the scale so it shares units with
                    // finalX or finalY. Its ink must start more than 0.25 after the item's place,
                    // and the failure message reports the gap in mm.
                    const double ink = (horizontal ? box.left() : box.top()) / s;
                    const double place = horizontal ? item->finalX : item->finalY;
                    QVERIFY2(ink - place > 0.25,
                             qPrintable(QStringLiteral("%1 in measure %2 starts %3 mm after its "
                                                       "place")
                                            .arg(item->glyphId)
                                            .arg(m->indexInScore() + 1)
                                            .arg(ink - place)));
                    ++glyphs;
                }
            }
        }
    }
    // Requires that at least one glyph was checked, so a score that yields no qualifying glyphs
    // cannot pass.
    QVERIFY(glyphs > 0);
}

VELMORA_TEST_MAIN(TestTimeTicks)

} // namespace tst_time_ticks
#include "tst_time_ticks.moc"
