// The tremolo wavy line of a note (length, position, movability and its
// shown state by the note's chain flag and the notation's visibility) and
// the hooked line of a text group.
#include "support/testenvironment.h"

#include "drawing/mypath.h"
#include "drawing/watcheritem.h"
#include "layout/alignitem.h"
#include "model/itemtags.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notation.h"
#include "model/note.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/modelbuilder.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>

namespace tst_mark_lines {

// Qt Test fixture whose data-driven slots pair with a `_data` slot of the same name: the `_data`
// slot declares columns and rows, and the test slot reads one row per run with QFETCH.
class TestMarkLines : public QObject
{
    Q_OBJECT

private slots:
    void wavyLine_data();
    void wavyLine();
    void hookedLine_data();
    void hookedLine();
};

void TestMarkLines::wavyLine_data()
{
    // The first four columns set up the model: writing direction, the note's longRepeatMemberFlag,
    // the notation's visibility code and the score's cleanOutput. The last three are the expected
    // shown flag, item opacity and item visibility.
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("chainMember");
    QTest::addColumn<int>("visibility");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("visible");
    // The rows expect the following. Visibility 0 on a plain note is shown at full opacity.
    // Visibility 2 is not shown: it is drawn at opacity 0.3 on screen, but hidden at opacity 1.0
    // in clean output. A chain member with visibility 0 is hidden like code 2. Visibility 1 shows
    // it anyway, and that last row also switches to vertical writing.
    QTest::newRow("default") << true << false << 0 << false << true << 1.0 << true;
    QTest::newRow("invisible on screen") << true << false << 2 << false << false << 0.3 << true;
    QTest::newRow("invisible in clean output")
        << true << false << 2 << true << false << 1.0 << false;
    QTest::newRow("chain member by default") << true << true << 0 << false << false << 0.3 << true;
    QTest::newRow("chain member made visible")
        << false << true << 1 << false << true << 1.0 << true;
}

void TestMarkLines::wavyLine()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, chainMember);
    QFETCH(int, visibility);
    QFETCH(bool, clean);
    QFETCH(bool, shown);
    QFETCH(double, opacity);
    QFETCH(bool, visible);

    Score score(QStringLiteral("5.3.1"), 1, false);
    score.page->horizontal = horizontal;
    score.cleanOutput = clean;
    // Both tremolo offsets are in units of the part's note font size 4. For example, the along
    // offset 0.2 becomes 0.8 in the expected positions below.
    score.style->tremoloOffsetL = 0.2;
    score.style->tremoloOffsetW = 0.5;
    TestSupport::ModelBuilder builder(&score);
    Part *part = builder.addPart(QStringLiteral("P"), 0);
    part->noteFontSize = 4.0;
    Measure *m = builder.addMeasure();
    Note *note = builder.addNotes(0, 1, QStringLiteral("C4/4")).first();
    Voice *voice = m->parts.at(0)->voices.use(0);
    // Two align items sit at fitted positions 2 and 6, each 3 long, with final points (22, 30) and
    // (26, 30). The note spans both of them through firstAlignItem 0 and alignItemEnd 1. So the
    // line runs from 2 to 6 + 3 = 9.
    for (double start : {2.0, 6.0}) {
        auto *item = new AlignItem;
        item->fittedPosition = start;
        item->length = 3.0;
        item->finalX = 20.0 + start;
        item->finalY = 30.0;
        voice->alignItems.append(item);
    }
    note->firstAlignItem = 0;
    note->alignItemEnd = 1;
    note->tremoloType = 1;
    note->longRepeatMemberFlag = chainMember;
    auto *notation = new Notation(note);
    notation->kind = 10;
    notation->visibility = visibility;
    notation->scale = 2.0;
    note->notations.append(notation);
    // Called once the note, its items and its notation are complete, before the wavy line is
    // generated.
    score.beginGraphicItems();

    // Every expected scene value below is a model value times the page scale factor s.
    const double s = score.page->scaleFactor;
    // The call returns 1 here and leaves the created item in notation->item, which must be a
    // MyPath.
    QCOMPARE(score.genNotationWavyLine(0, 0, 0, 0, 0, note, notation, 4.0), 1);
    auto *path = dynamic_cast<MyPath *>(notation->item);
    QVERIFY(path);
    // From the first item's start (2) to the last one's end (9), doubled.
    QCOMPARE(path->length, 14.0 * s);
    // The path is kind 2, drawn along x, with size equal to the note font size 4 scaled.
    QCOMPARE(path->kind, 2);
    QVERIFY(path->alongX);
    QCOMPARE(path->size, 4.0 * s);
    // The item is tagged as a notation item and can be dragged and selected, above items with a
    // lower z value than 10.
    QCOMPARE(path->data(TagType).toInt(), int(NotationItem));
    QCOMPARE(path->flags(), QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    QCOMPARE(path->zValue(), 10.0);
    // The default offset is used, not stored.
    QVERIFY(!notation->moved);
    QCOMPARE(QPointF(notation->x, notation->y), QPointF(0, 0));
    // In vertical writing the path is turned by 90 degrees and the two offsets trade axes. The
    // along offset 0.2 × 4 is added to y, and the across part (1.7 + 0.5) × 4 is added to x.
    if (horizontal) {
        QCOMPARE(path->rotation(), 0.0);
        QCOMPARE(path->pos(), QPointF((0.2 * 4 + 22.0) * s, ((0.5 + 0.1) * 4 + 30.0) * s));
    } else {
        QCOMPARE(path->rotation(), 90.0);
        QCOMPARE(path->pos(), QPointF(((1.7 + 0.5) * 4 + 22.0) * s, (0.2 * 4 + 30.0) * s));
    }
    QCOMPARE(notation->shown, shown);
    QCOMPARE(path->opacity(), opacity);
    QCOMPARE(path->isVisible(), visible);

    // A moved notation is placed by its own offset.
    notation->setOffset(1.0, -1.0);
    score.genNotationWavyLine(0, 0, 0, 0, 0, note, notation, 4.0);
    if (horizontal)
        QCOMPARE(notation->item->pos(), QPointF((4.0 + 22.0) * s, ((0.5 - 1.0) * 4 + 30.0) * s));
}

void TestMarkLines::hookedLine_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("startHook");
    QTest::addColumn<int>("endHook");
    // The hook codes used are 0 for none and 1 and 2 for the two directions. Each expected line is
    // a unit line that the test scales along and across.
    QTest::addColumn<QLineF>("startLine"); // in units of h; empty: none
    QTest::addColumn<QLineF>("endLine");   // in units of h and L
    // Horizontal: hook 1 at the start rises to y = −1 and hook 2 at the far end drops to y = +1.
    // Vertical: hook 1 goes to x = +1 and hook 2 to x = −1.
    QTest::newRow("horizontal up, down")
        << true << 1 << 2 << QLineF(0, 0, 0, -1) << QLineF(1, 0, 1, 1);
    QTest::newRow("vertical right, left")
        << false << 1 << 2 << QLineF(0, 0, 1, 0) << QLineF(0, 1, -1, 1);
    QTest::newRow("no hooks") << true << 0 << 0 << QLineF() << QLineF();
}

void TestMarkLines::hookedLine()
{
    QFETCH(bool, horizontal);
    QFETCH(int, startHook);
    QFETCH(int, endHook);
    QFETCH(QLineF, startLine);
    QFETCH(QLineF, endLine);
    Score score(QStringLiteral("5.3.1"), 1, false);
    score.page->horizontal = horizontal;
    score.maxNoteSize = 5.0;
    const double s = score.page->scaleFactor;
    // The hook length h is 0.8 of the score's maxNoteSize, and l is the length 30 passed to the
    // call, both scaled.
    const double h = 0.8 * 5.0 * s;
    const double l = 30.0 * s;
    QGraphicsItemGroup group;
    score.addHookedLineToGroup(&group, 2, 30.0, startHook, endHook);
    // Every child is read as a line item, in this order: the dashed line, a second line, then the
    // start hook and the end hook when present.
    QList<QGraphicsLineItem *> lines;
    for (QGraphicsItem *child : group.childItems())
        lines << static_cast<QGraphicsLineItem *>(child);
    QCOMPARE(lines.size(), 2 + (startHook ? 1 : 0) + (endHook ? 1 : 0));
    QCOMPARE(lines.at(0)->line(), horizontal ? QLineF(0, 0, l, 0) : QLineF(0, 0, 0, l));
    QCOMPARE(lines.at(0)->pen().style(), Qt::DashLine);
    QCOMPARE(lines.at(0)->pen().widthF(), 0.25 * s);
    // The second line's pen colour has alpha 0, so it is not visible.
    QCOMPARE(lines.at(1)->pen().color().alpha(), 0);
    // Example with s = 1 in horizontal writing: the end unit line (1, 0)–(1, 1) becomes (30,
    // 0)–(30, 4).
    auto scaled = [h, l, horizontal](const QLineF &unit) {
        // Along the line the far end is L, across it the hook is h long.
        auto point = [&](QPointF p) {
            return horizontal ? QPointF(p.x() * l, p.y() * h) : QPointF(p.x() * h, p.y() * l);
        };
        return QLineF(point(unit.p1()), point(unit.p2()));
    };
    if (startHook)
        QCOMPARE(lines.at(2)->line(), scaled(startLine));
    if (endHook)
        QCOMPARE(lines.at(3)->line(), scaled(endLine));
}

VELMORA_TEST_MAIN(TestMarkLines)

} // namespace tst_mark_lines
#include "tst_mark_lines.moc"
