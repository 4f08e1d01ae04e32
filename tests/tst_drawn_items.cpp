// The gathering of a drawn picture's items that the checks after drawing
// read: on real scores in several styles and both directions it holds what
// a walk over the scene in stacking order finds of each kind, the time
// ticks in the order they stack, and nothing more.
#include "support/testenvironment.h"

#include "drawing/linetags.h"
#include "layout/drawnitems.h"
#include "model/itemtags.h"
#include "model/part.h"
#include "model/score.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QSet>
#include <QtTest>

#include <memory>

namespace tst_drawn_items {

namespace {

template <class T> QSet<const QGraphicsItem *> setOf(const QList<T> &items)
{
    return QSet<const QGraphicsItem *>(items.cbegin(), items.cend());
}

// Each kind as a walk over the scene in stacking order finds it, item by
// item, with the toolkit's own casts and reads.
struct Walked
{
    QList<const QGraphicsItem *> noteInk;
    QHash<const QGraphicsItem *, QPair<int, int>> noteTags; // part, measure
    QList<const QGraphicsItem *> repeatSigns;
    QList<const QGraphicsItem *> hairpins;
    QList<const QGraphicsItem *> timeTicks;
    QList<const QGraphicsItem *> tickInk;
};

Walked walk(const QGraphicsScene &scene)
{
    static const QSet<int> marks = {NoteItem,     NotePartItem,  LyricItem,  DirectionItem,
                                    OctaveInstItem, NotationItem, DirectiveItem, FingeringItem,
                                    HarmonicItem, UpBowItem,     StoppedItem};
    Walked found;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder)) {
        const int type = item->data(TagType).toInt();
        const int line = item->data(LineTags::TagLine).toInt();
        if (item->data(LineTags::TagRepeatSign).toBool())
            found.repeatSigns.append(item);
        if (qgraphicsitem_cast<QGraphicsItemGroup *>(item) && line == LineTags::Hairpin)
            found.hairpins.append(item);
        if (qgraphicsitem_cast<QGraphicsLineItem *>(item) && line == LineTags::TimeTick)
            found.timeTicks.append(item);
        if (!item->isVisible())
            continue;
        if (type == NoteItem || type == NotePartItem) {
            found.noteInk.append(item);
            found.noteTags.insert(item, {itemTag(item, TagPart), itemTag(item, TagMeasure)});
        }
        if (line == 0 &&
            (marks.contains(type) || (type == 0 && item->data(LineTags::TagTupletNumber).toBool())))
            found.tickInk.append(item);
    }
    return found;
}

} // namespace

class TestDrawnItems : public QObject
{
    Q_OBJECT

private slots:
    void init() { TestSupport::prompter().reset(); }
    void holdsWhatTheSceneHolds_data();
    void holdsWhatTheSceneHolds();
};

void TestDrawnItems::holdsWhatTheSceneHolds_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    // Which kinds the score draws, so that none of them is checked empty.
    QTest::addColumn<bool>("ticks");
    QTest::addColumn<bool>("hairpins");
    QTest::addColumn<bool>("signs");
    const QString suite = QStringLiteral("corpus/lilypond-musicxml-testsuite/");
    for (const bool horizontal : {true, false}) {
        const char *way = horizontal ? "horizontal" : "vertical";
        // Koto of the Ikuta school draws its time ticks, cut by the
        // syllables and marks in their way.
        QTest::addRow("lyrics, Ikuta koto, %s", way)
            << suite + QStringLiteral("61b-MultipleLyrics.xml") << 5 << horizontal << true
            << false << false;
        QTest::addRow("hairpins, staff, %s", way)
            << suite + QStringLiteral("33a-Spanners.xml") << 0 << horizontal << false << true
            << false;
        QTest::addRow("repeats, Kinko, %s", way)
            << suite + QStringLiteral("45a-SimpleRepeat.xml") << 12 << horizontal << false
            << false << true;
        // Their ticks stop at the tuplets' numbers too.
        QTest::addRow("tuplets, Ikuta koto, %s", way)
            << suite + QStringLiteral("23a-Tuplets.xml") << 5 << horizontal << true << false
            << false;
        QTest::addRow("japanese score, Ikuta koto, %s", way)
            << QStringLiteral("corpus/japanese/Echigo_Jishi.xml") << 5 << horizontal << true
            << false << false;
    }
}

void TestDrawnItems::holdsWhatTheSceneHolds()
{
    QFETCH(QString, file);
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(bool, ticks);
    QFETCH(bool, hairpins);
    QFETCH(bool, signs);
    Score score(QStringLiteral("5.3.1"), 0, false);
    QVERIFY(TestSupport::loadScoreFile(score, TestSupport::fixturePath(file)));
    // As a user picks the style: an Ikuta koto draws its time ticks.
    for (Part *part : std::as_const(score.parts))
        part->changeNotationStyle(style);
    TestSupport::generateInStyle(score, style, horizontal);
    // The gathering lives only through the regeneration's checks.
    QCOMPARE(score.drawnItems, nullptr);

    const DrawnItems drawn(*score.scene);
    const Walked walked = walk(*score.scene);
    QVERIFY(!walked.noteInk.isEmpty());
    QCOMPARE(walked.timeTicks.isEmpty(), !ticks);
    QCOMPARE(walked.hairpins.isEmpty(), !hairpins);
    QCOMPARE(walked.repeatSigns.isEmpty(), !signs);

    QList<const QGraphicsItem *> noteInk;
    for (const DrawnItems::NoteInk &ink : drawn.noteInk) {
        noteInk.append(ink.item);
        QCOMPARE(qMakePair(ink.part, ink.measure), walked.noteTags.value(ink.item));
    }
    QCOMPARE(noteInk.size(), walked.noteInk.size());
    QCOMPARE(setOf(noteInk), setOf(walked.noteInk));
    QCOMPARE(drawn.repeatSigns.size(), walked.repeatSigns.size());
    QCOMPARE(setOf(drawn.repeatSigns), setOf(walked.repeatSigns));
    QCOMPARE(drawn.hairpins.size(), walked.hairpins.size());
    QCOMPARE(setOf(drawn.hairpins), setOf(walked.hairpins));
    QCOMPARE(drawn.tickInk.size(), walked.tickInk.size());
    QCOMPARE(setOf(drawn.tickInk), setOf(walked.tickInk));
    // The cut ticks' pieces join the scene in this order: the same as in
    // the stacking order, so the pages keep their order of lines.
    QList<const QGraphicsItem *> ticksInOrder(drawn.timeTicks.cbegin(), drawn.timeTicks.cend());
    QCOMPARE(ticksInOrder, walked.timeTicks);
}

VELMORA_TEST_MAIN(TestDrawnItems)

} // namespace tst_drawn_items
#include "tst_drawn_items.moc"
