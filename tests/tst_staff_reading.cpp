// Staff notation a player can read, checked on the generated scene: stems on
// every note shorter than a whole note even when the file names no stem
// direction, the rests of two voices clear of each other's heads, a gap
// between key and time signature, octave-shift hooks that point at the
// staff, nested tuplet numbers apart, and directions on the side their
// file asks for (in every style).
#include "support/testenvironment.h"

#include "layout/aligner.h"
#include "layout/alignitem.h"
#include "model/direction.h"
#include "model/glyphitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/voice.h"
#include "support/scorefile.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QGraphicsLineItem>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace tst_staff_reading {

namespace {

const char *const suite = "corpus/lilypond-musicxml-testsuite/";

// Joins the suite folder with a file name and lets TestSupport::fixturePath resolve it, so every
// suite test names its file the same way.
QString suiteFile(const char *name)
{
    return TestSupport::fixturePath(QLatin1String(suite) + QLatin1String(name));
}

// Staff fixtures live under a "staff/" folder beside the suite and are resolved through the same
// fixturePath call.
QString staffFixture(const char *name)
{
    return TestSupport::fixturePath(QStringLiteral("staff/") + QLatin1String(name));
}

// Every note of the score with the measure, part and voice it lies in.
struct Placed
{
    // Part and voice are kept as indices rather than pointers so that itemOf can index back into
    // the measure's parts and voices.
    Measure *measure;
    int part;
    int voice;
    Note *note;
};

// Walks measures in score order, then parts and voices by index. Rests and chord notes are
// included, so each caller filters what it needs. The result is empty for a score with no
// measures.
QList<Placed> allNotes(const Score &score)
{
    QList<Placed> result;
    for (Measure *m : score.measures) {
        for (int p = 0; p < m->parts.size(); ++p) {
            for (int v = 0; v < m->parts.at(p)->voices.size(); ++v) {
                for (Note *note : m->parts.at(p)->voices.at(v)->notes)
                    result.append({m, p, v, note});
            }
        }
    }
    return result;
}

// Looks the index up in the align items of the note's own voice. An index outside the list, such
// as a negative one for a note that was never laid out, gives nullptr instead of failing, so the
// caller's QVERIFY reports it.
QGraphicsItem *itemOf(const Placed &at, int index)
{
    const QList<AlignItem *> &items =
        at.measure->parts.at(at.part)->voices.at(at.voice)->alignItems;
    return index >= 0 && index < items.size() ? items.at(index)->graphicsItem : nullptr;
}

// Keeps only scene items whose type() equals GlyphItem::Type, which is what makes the static_cast
// valid. A glyph is kept when its elementId starts with the prefix, so one prefix can match
// several glyph names.
QList<GlyphItem *> glyphsNamed(const Score &score, const QString &prefix)
{
    QList<GlyphItem *> result;
    for (QGraphicsItem *item : score.scene->items()) {
        if (item->type() == GlyphItem::Type) {
            auto *glyph = static_cast<GlyphItem *>(item);
            if (glyph->elementId().startsWith(prefix))
                result.append(glyph);
        }
    }
    return result;
}

// Two scene rectangles overlap by more than `slack` in both directions.
bool overlap(const QRectF &a, const QRectF &b, double slack)
{
    // intersected yields an empty rectangle when the two do not meet, so disjoint boxes give
    // false. For a=(0,0,10,10), b=(9,0,10,10) and slack 2, the common part is 1 wide and 10 high,
    // and 1 ≤ 2 gives false.
    const QRectF common = a.intersected(b);
    return common.width() > slack && common.height() > slack;
}

// Shared data function for tests whose only parameter is the reading direction: one bool column
// and two rows, so each such test runs once per direction.
void addDirectionRows()
{
    QTest::addColumn<bool>("horizontal");
    QTest::newRow("horizontal") << true;
    QTest::newRow("vertical") << false;
}

} // namespace

// QtTest runs every private slot as a test and calls its matching _data slot first, once per row.
class TestStaffReading : public QObject
{
    Q_OBJECT

private slots:
    void stemsOnShorterNotes_data();
    void stemsOnShorterNotes();
    void stemsFollowVoicesAndFileValue_data() { addDirectionRows(); }
    void stemsFollowVoicesAndFileValue();
    void restsClearOfOtherVoice_data();
    void restsClearOfOtherVoice();
    void keySignatureLeavesGap_data() { addDirectionRows(); }
    void keySignatureLeavesGap();
    void octaveHooksPointAtStaff_data() { addDirectionRows(); }
    void octaveHooksPointAtStaff();
    void nestedTupletNumbersApart_data();
    void nestedTupletNumbersApart();
    void directionsOnAskedSide_data();
    void directionsOnAskedSide();
    void wholeMeasureRestCentred_data() { addDirectionRows(); }
    void wholeMeasureRestCentred();
};

void TestStaffReading::stemsOnShorterNotes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    // Four files times two directions make eight rows. "%.3s" keeps the first three characters of
    // the file name, so a row reads as, for example, "01a h".
    for (const char *name : {"01a-Pitches-Pitches.xml", "03a-Rhythm-Durations.xml",
                             "33c-Spanners-Slurs.xml", "23a-Tuplets.xml"}) {
        for (bool horizontal : {true, false})
            QTest::addRow("%.3s %s", name, horizontal ? "h" : "v") << suiteFile(name) << horizontal;
    }
}

void TestStaffReading::stemsOnShorterNotes()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    // Builds the score in staff notation for the row's direction. A null result fails right away,
    // before any note is read.
    const auto score = TestSupport::generatedScore(path, NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    int checked = 0;
    for (const Placed &at : allNotes(*score)) {
        const Note *note = at.note;
        // A chord shares the stem of its first note.
        if (note->rest || note->chord || note->noteType < 2 || note->firstAlignItem < 0)
            continue;
        ++checked;
        const QString what = QStringLiteral("measure %1 voice %2 %3%4")
                                 .arg(at.measure->indexInScore() + 1)
                                 .arg(at.voice + 1)
                                 .arg(note->step)
                                 .arg(note->octave);
        // Any placed stemmed note must have one of the two shown stem values, whatever its stem
        // field from the file says.
        QVERIFY2(note->stemShown == 1 || note->stemShown == 2, qPrintable(what));
        if (note->beamTypes[0] != 0) {
            // The beam draws the stem and writes where it ends.
            QVERIFY2(note->stemEnd != 0.0, qPrintable(what));
            continue;
        }
        // Without a beam the note needs its own stem item. It must be on the scene, visible and of
        // nonzero size.
        const QGraphicsItem *stem = itemOf(at, note->stemAlignItem);
        QVERIFY2(stem && stem->scene() && stem->isVisible(), qPrintable(what));
        QVERIFY2(!stem->sceneBoundingRect().isEmpty(), qPrintable(what));
    }
    // Guards against a file or filter that leaves no note, which would otherwise pass without
    // checking anything.
    QVERIFY(checked > 0);
}

void TestStaffReading::stemsFollowVoicesAndFileValue()
{
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(staffFixture("42x-MultiVoice-Rests.xml"),
                                                   NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    // Only the first measure and first part of the two-voice fixture are examined.
    const MePart *cell = score->measures.at(0)->parts.at(0);
    for (int v = 0; v < 2; ++v) {
        for (const Note *note : cell->voices.at(v)->notes) {
            if (note->rest)
                continue;
            // Voice index 0 must show stem value 1 and index 1 value 2, while the note's stem
            // field stays 0.
            QCOMPARE(note->stemShown, v == 0 ? 1 : 2);
            QCOMPARE(note->stem, 0); // the file's value stays as read
        }
    }

    // Alone on its staff a note takes the side away from its far head, and
    // a direction from the file wins.
    const auto pitches = TestSupport::generatedScore(suiteFile("01a-Pitches-Pitches.xml"),
                                                     NotationStyle::StaffNotation, horizontal);
    QVERIFY(pitches);
    for (const Placed &at : allNotes(*pitches)) {
        // Only unbeamed notes with no stem given in the file are compared. A staff step of 3
        // expects 2, and a step of -1 expects 1.
        const int step = pitches->getStaffStep(at.measure, at.part, at.note);
        if (at.note->beamTypes[0] == 0 && at.note->stem == 0)
            QCOMPARE(at.note->stemShown, step >= 0 ? 2 : 1);
    }
}

void TestStaffReading::restsClearOfOtherVoice_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("horizontal");
    for (bool horizontal : {true, false}) {
        const char *tag = horizontal ? "h" : "v";
        QTest::addRow("33c %s", tag) << suiteFile("33c-Spanners-Slurs.xml") << horizontal;
        QTest::addRow("42x %s", tag) << staffFixture("42x-MultiVoice-Rests.xml") << horizontal;
    }
}

void TestStaffReading::restsClearOfOtherVoice()
{
    QFETCH(QString, path);
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(path, NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    // Page scaleFactor converts millimetres to scene units, so this allows 0.2 mm of overlap
    // before a rest counts as touching a head.
    const double slack = 0.2 * score->page->scaleFactor;
    const QList<Placed> notes = allNotes(*score);
    int pairs = 0;
    // Each rest is paired with every non-rest head of a different voice in the same measure. This
    // check is quadratic in the number of notes, which is fine for short fixtures.
    for (const Placed &rest : notes) {
        if (!rest.note->rest)
            continue;
        const QGraphicsItem *restItem = itemOf(rest, rest.note->noteAlignItem);
        QVERIFY(restItem);
        for (const Placed &head : notes) {
            if (head.measure != rest.measure || head.voice == rest.voice || head.note->rest)
                continue;
            const QGraphicsItem *headItem = itemOf(head, head.note->noteAlignItem);
            QVERIFY(headItem);
            ++pairs;
            QVERIFY2(!overlap(restItem->sceneBoundingRect(), headItem->sceneBoundingRect(), slack),
                     qPrintable(QStringLiteral("measure %1: rest of voice %2 on %3%4 of voice %5")
                                    .arg(rest.measure->indexInScore() + 1)
                                    .arg(rest.voice + 1)
                                    .arg(head.note->step)
                                    .arg(head.note->octave)
                                    .arg(head.voice + 1)));
        }
    }
    // Fails if no rest ever met a head of another voice, since the test would then prove nothing.
    QVERIFY(pairs > 0);
}

void TestStaffReading::keySignatureLeavesGap()
{
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(staffFixture("22x-Signatures-KeyBeforeTime.xml"),
                                                   NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    // k turns millimetres into scene units, and the note font size of the first part sets how wide
    // the gap must be.
    const double k = score->page->scaleFactor;
    const double size = score->parts.at(0)->noteFontSize;
    const QList<GlyphItem *> keys = glyphsNamed(*score, QStringLiteral("Key"));
    // The fixture yields exactly two key glyphs, and each one must find its time signature.
    QCOMPARE(keys.size(), 2);
    for (const GlyphItem *key : keys) {
        const QRectF keyBox = key->sceneBoundingRect();
        // The time signature is the group that follows the key most closely.
        double gap = 1e9;
        for (QGraphicsItem *item : score->scene->items()) {
            // Candidates are groups whose first child is a GlyphItem. Other groups and empty
            // groups are ignored.
            if (!dynamic_cast<QGraphicsItemGroup *>(item) || item->childItems().isEmpty() ||
                item->childItems().first()->type() != GlyphItem::Type)
                continue;
            const QRectF box = item->sceneBoundingRect();
            // Distance from the key's trailing edge to the group's leading edge along the reading
            // direction. It is negative when the group starts inside the key.
            const double after =
                horizontal ? box.left() - keyBox.right() : box.top() - keyBox.bottom();
            // A thin probe at the group's position spanning the key's cross extent. The group
            // counts as on the key's row only when it crosses that probe.
            const bool sameRow =
                horizontal ? box.intersects(QRectF(box.left(), keyBox.top(), 1, keyBox.height()))
                           : box.intersects(QRectF(keyBox.left(), box.top(), keyBox.width(), 1));
            // Groups overlapping the key by up to half a font size still count, so a time
            // signature pushed into the key shows up as a negative gap. For size 20 and k 2,
            // candidates start above -20 and the gap must reach 4.
            if (sameRow && after > -0.5 * size * k && after < gap)
                gap = after;
        }
        QVERIFY2(gap >= 0.1 * size * k,
                 qPrintable(QStringLiteral("%1: gap %2 mm").arg(key->elementId()).arg(gap / k)));
    }
}

void TestStaffReading::octaveHooksPointAtStaff()
{
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(staffFixture("32x-OctaveShifts-Hooks.xml"),
                                                   NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    const double k = score->page->scaleFactor;
    int hooks = 0;
    // A group counts as an octave shift when a child glyph is named with the "8_Italic" prefix.
    // Its hook is a visible line standing across the reading direction. If there are several such
    // lines, the last one wins.
    for (QGraphicsItem *item : score->scene->items()) {
        auto *group = dynamic_cast<QGraphicsItemGroup *>(item);
        if (!group)
            continue;
        bool octave = false;
        QGraphicsLineItem *hook = nullptr;
        for (QGraphicsItem *child : group->childItems()) {
            if (child->type() == GlyphItem::Type &&
                static_cast<GlyphItem *>(child)->elementId().startsWith(QLatin1String("8_Italic")))
                octave = true;
            auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(child);
            if (line && line->pen().color().alpha() > 0) {
                const QLineF l = line->line();
                if (horizontal ? l.dx() == 0.0 && l.dy() != 0.0 : l.dy() == 0.0 && l.dx() != 0.0)
                    hook = line;
            }
        }
        if (!octave || !hook)
            continue;
        ++hooks;
        // The staff of the measure the piece starts in.
        const QPointF at = group->scenePos();
        const Measure *m = nullptr;
        for (const Measure *measure : score->measures) {
            const double start = horizontal ? measure->originX : measure->originY;
            if ((horizontal ? at.x() : at.y()) / k >= start - 1.0)
                m = measure;
        }
        QVERIFY(m);
        // The first part's note line of that measure, scaled to scene units, stands for the staff.
        const double staff = m->getPartNoteLine(0, 0) * k;
        const double side = horizontal ? at.y() - staff : at.x() - staff;
        const double towards = horizontal ? hook->line().dy() : hook->line().dx();
        // The hook must run opposite to the group's offset from the staff. A group 10 above the
        // line (side -10) with a hook of dy 3 gives -30 and passes.
        QVERIFY2(side * towards < 0.0,
                 qPrintable(QStringLiteral("measure %1: hook %2 from a line %3 off the staff")
                                .arg(m->indexInScore() + 1)
                                .arg(towards)
                                .arg(side)));
    }
    // The fixture holds exactly two octave shifts, so a missing or extra hook fails here.
    QCOMPARE(hooks, 2);
}

void TestStaffReading::nestedTupletNumbersApart_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style : {0, 3, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestStaffReading::nestedTupletNumbersApart()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(staffFixture("23x-Tuplets-NestedThreeDeep.xml"),
                                                   style, horizontal);
    QVERIFY(score);
    // Each of the three nested tuplets must draw its number, in every style.
    const QList<GlyphItem *> numbers = glyphsNamed(*score, QStringLiteral("3_Italic"));
    QCOMPARE(numbers.size(), 3);
    if (style != NotationStyle::StaffNotation)
        return; // drawn as far as the style goes; no crash is what counts
    // The numbers may share at most 0.1 mm in both directions, checked over each unordered pair.
    const double slack = 0.1 * score->page->scaleFactor;
    for (int i = 0; i < numbers.size(); ++i) {
        for (int j = i + 1; j < numbers.size(); ++j)
            QVERIFY(!overlap(numbers.at(i)->sceneBoundingRect(), numbers.at(j)->sceneBoundingRect(),
                             slack));
    }
}

void TestStaffReading::directionsOnAskedSide_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    for (int style : {0, 3, 5, 12}) {
        for (bool horizontal : {true, false})
            QTest::addRow("s%d %s", style, horizontal ? "h" : "v") << style << horizontal;
    }
}

void TestStaffReading::directionsOnAskedSide()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    const auto score = TestSupport::generatedScore(staffFixture("31x-Directions-Placement.xml"),
                                                   style, horizontal);
    QVERIFY(score);
    const double k = score->page->scaleFactor;
    int checked = 0;
    // std::as_const keeps the range loop from detaching the Qt container.
    for (Measure *m : std::as_const(score->measures)) {
        const double line = m->getPartNoteLine(0, 0) * k;
        for (const Direction *d : m->parts.at(0)->voices.at(0)->directions) {
            // Directions with placement 0 or with no drawn item are not checked.
            if (d->placement == 0 || !d->item)
                continue;
            ++checked;
            const QPointF centre = d->item->sceneBoundingRect().center();
            // Below is under the staff, or left of the column.
            const double under = horizontal ? centre.y() - line : line - centre.x();
            // Placement 2 needs the centre under the staff or left of the column, and any other
            // placement needs the other side. With the line at y 100 and a centre at y 112, under
            // is 12, so placement 2 passes.
            QVERIFY2(d->placement == 2 ? under > 0.0 : under < 0.0,
                     qPrintable(QStringLiteral("measure %1 kind %2 placement %3: %4 mm")
                                    .arg(m->indexInScore() + 1)
                                    .arg(d->kind)
                                    .arg(d->placement)
                                    .arg(under / k)));
        }
    }
    // The fixture has five placed directions in voice one of the first part.
    QCOMPARE(checked, 5);
}

void TestStaffReading::wholeMeasureRestCentred()
{
    QFETCH(bool, horizontal);
    const auto score =
        TestSupport::generatedScore(staffFixture("02x-Rests-WholeMeasureCentred.xml"),
                                    NotationStyle::StaffNotation, horizontal);
    QVERIFY(score);
    const double k = score->page->scaleFactor;
    int checked = 0;
    for (const Placed &at : allNotes(*score)) {
        if (!at.note->rest)
            continue;
        // The rest's item must exist and be on the scene before its bounding box is trusted.
        const QGraphicsItem *rest = itemOf(at, at.note->noteAlignItem);
        QVERIFY(rest && rest->scene());
        const QRectF box = rest->sceneBoundingRect();
        const Measure *m = at.measure;
        // Measure origin and extent are in millimetres. Scene boxes are divided by k below so that
        // both are in millimetres.
        const double start = horizontal ? m->originX : m->originY;
        const double length = horizontal ? m->width : m->height;
        // The head keeps the room of clef, key and time in the first
        // measure.
        const double roomStart = start + m->aligner->headWidth();
        // For start 10, head 5 and length 40, a rest spanning 25 to 35 leaves 10 mm before and 15
        // mm after. The difference of 5 fails the 0.5 mm tolerance.
        const double before = (horizontal ? box.left() : box.top()) / k - roomStart;
        const double after = start + length - (horizontal ? box.right() : box.bottom()) / k;
        QVERIFY2(qAbs(before - after) < 0.5,
                 qPrintable(QStringLiteral("measure %1: %2 mm before the rest, %3 mm after")
                                .arg(m->indexInScore() + 1)
                                .arg(before)
                                .arg(after)));
        ++checked;
    }
    // The fixture holds exactly three rests, and each must pass the centring check.
    QCOMPARE(checked, 3);
}

VELMORA_TEST_MAIN(TestStaffReading)

} // namespace tst_staff_reading
#include "tst_staff_reading.moc"
