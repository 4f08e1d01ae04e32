// Glyph placement in a measure with the bundled note fonts: where each new
// aligned item starts, how far it advances (note widths, glyph length
// maps, widening, grace notes, spacers, "Prev" in KinkoTrad), how the
// glyph is scaled and centred in its box, ghost notes, and the staff
// clef and time-signature builders.
#include "support/testenvironment.h"

#include "layout/alignitem.h"
#include "model/glyphitem.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"
#include "view/scene.h"

#include <QGraphicsItemGroup>
#include <QSvgRenderer>

#include <functional>
#include <memory>

namespace tst_measure_glyphs {

namespace {

// Note font size given to every fixture part. Expected advances below are multiples of it; for
// example, a plain quarter advances 1.7 x 1.2 x 5 = 10.2.
constexpr double size = 5.0;

// One part of `style` with its first bundled note font, one measure.
// Widths: quarter 1.2, eighth 0.8; note interval 1.7, so a widened glyph
// (1.1 x size x width) differs from a plain one.
struct Fixture
{
    // `style` picks the part's notation style and `horizontal` sets the page's writing direction.
    // Each test row builds a fresh fixture, so style tweaks and scene contents never carry over
    // between rows.
    Fixture(int style, bool horizontal)
    {
        // The page direction is set before the builder adds any part or measure.
        score.page->horizontal = horizontal;
        TestSupport::ModelBuilder builder(&score);
        part = builder.addPart(QStringLiteral("P"), style);
        // If the style's bundled font folder holds no font, the name is empty and no font is
        // loaded. The glyph maps and sizes below are still set either way.
        const QString font = NoteFonts::firstFontName(NoteFontFolder::path(style));
        if (!font.isEmpty()) {
            part->noteFontName = font;
            part->loadNoteFont();
        }
        // The style's glyph maps supply the special lengths that the advance rows check, such as
        // RepeatHalf and RestHalf.
        part->setGlyphMaps(style);
        part->noteFontSize = size;
        // These numbers are chosen so each rule yields a distinct width: a widened quarter is 1.1
        // x 5 x 1.2 = 6.6 against a plain 10.2.
        part->noteWidth4 = 1.2;
        part->noteWidth8 = 0.8;
        part->noteInterval = 1.7;
        measure = builder.addMeasure();
    }
    // addNoteItem3 into voice 0 with the usual arguments; the item is put
    // into the scene, which owns it.
    QGraphicsItem *add(QString id, int noteType = 4, int glyphClass = 0, int kind = 1,
                       bool widen = false, double base = 0.0, bool common = false)
    {
        // Argument order: part 0, voice 0, id, note type, common-font flag, kind, widen, glyph
        // class, base offset, time 7 and two stretch factors of 1.0. `id` is a by-value copy here,
        // so any rewrite of it by addNoteItem3 does not reach the caller.
        QGraphicsItem *item = measure->addNoteItem3(0, 0, id, noteType, common, kind, widen,
                                                    glyphClass, base, 7, 1.0, 1.0);
        // Putting the item in the scene hands its ownership to the scene for cleanup.
        score.scene->addItem(item);
        return item;
    }
    // The item most recently appended to voice 0 of part 0. Callers must have added at least one
    // item first.
    AlignItem *last() const { return items().last(); }
    const QList<AlignItem *> &items() const
    {
        // Returns a live reference, so later additions to the measure show up in a list fetched
        // earlier.
        return measure->parts.at(0)->voices.at(0)->alignItems;
    }

    Score score{QStringLiteral("5.3.1"), 0, false};
    Part *part = nullptr;
    Measure *measure = nullptr;
};

using Expected = std::function<QPointF(const Score &, const QGraphicsItem *)>;

} // namespace


// Data-driven checks of how Measure's item builders fill AlignItem fields and glyph transforms for
// different styles and writing directions.
class TestMeasureGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void positionRule_data();
    void positionRule();
    void advance_data();
    void advance();
    void prevInKinkoTradAdvancesLess();
    void verticalWithoutTimeAlignment();
    void itemScale_data();
    void itemScale();
    void ghostNotes();
    void emptyIdBecomesUndefined();
    void referenceOffset_data();
    void referenceOffset();
    void otherBuilders();
    void staffStepOffset();
    void staffClef();
    void staffTimeSignatures();
};

// Kind 5 keeps the previous item's start (3.0). Kinds 0, 1 and 2 start after it at position plus
// width: 3.0 + 2.0 = 5.0.
void TestMeasureGlyphs::positionRule_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("position");
    QTest::newRow("kind 5 stacks") << 5 << 3.0;
    QTest::newRow("kind 1 follows") << 1 << 5.0;
    QTest::newRow("kind 2 follows") << 2 << 5.0;
    QTest::newRow("kind 0 follows") << 0 << 5.0;
}

void TestMeasureGlyphs::positionRule()
{
    QFETCH(int, kind);
    QFETCH(double, position);
    Fixture f(0, true);
    f.add(QStringLiteral("Ro"));
    QCOMPARE(f.last()->position, 0.0); // the first item starts the measure
    // The first item's position and width are overwritten so the second item's start shows which
    // rule it took.
    f.last()->position = 3.0;
    f.last()->width = 2.0;
    f.add(QStringLiteral("Tsu"), 4, 0, kind);
    QCOMPARE(f.last()->position, position);
}

// Worked advances with size 5: a widened eighth is 1.1 x 5 x 0.8 = 4.4 instead of 6.8, and a grace
// eighth is 5 x 0.8 x 0.8 x 1.2 = 3.84. A spacer is 0.3 x 5 = 1.5 and a class-7 token in style 4
// is 0.05. Style 12 gives 1.7 x 5 = 8.5 whatever the note type.
void TestMeasureGlyphs::advance_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("noteType");
    QTest::addColumn<int>("glyphClass");
    QTest::addColumn<bool>("widen");
    QTest::addColumn<double>("advance");

    QTest::newRow("quarter") << 0 << true << "Ro" << 4 << 0 << false << 1.7 * 1.2 * size;
    QTest::newRow("eighth, vertical") << 0 << false << "Ro" << 8 << 0 << false << 1.7 * 0.8 * size;
    QTest::newRow("widened eighth") << 0 << true << "Ro" << 8 << 0 << true << 1.1 * size * 0.8;
    // Glyph class 9 has no special rule in style 3 and falls back to the plain quarter advance.
    QTest::newRow("unknown class as plain")
        << 3 << true << "Ro" << 4 << 9 << false << 1.7 * 1.2 * size;
    // Style 3 maps RepeatHalf to length 2.1 (10.5 here) in horizontal writing, and maps
    // RepeatHalf_V the same way in vertical writing.
    QTest::newRow("RepeatHalf") << 3 << true << "RepeatHalf" << 4 << 0 << false << 2.1 * size;
    QTest::newRow("RepeatHalf_V") << 3 << false << "RepeatHalf_V" << 4 << 0 << false << 2.1 * size;
    // The horizontal id is not mapped in vertical writing, so it gets the plain quarter advance.
    QTest::newRow("RepeatHalf unmapped in vertical writing")
        << 3 << false << "RepeatHalf" << 4 << 0 << false << 1.7 * 1.2 * size;
    // Widening does not start from the mapped 2.1: the expected width is 1.1 x 2.0 x 5 = 11.0.
    QTest::newRow("RepeatHalf widened")
        << 3 << true << "RepeatHalf" << 4 << 0 << true << 1.1 * 2.0 * size;
    // RestHalf has a mapped length only in style 3; style 2 treats it as a plain quarter.
    QTest::newRow("RestHalf in TozanTrad")
        << 3 << true << "RestHalf" << 4 << 0 << false << 2.1 * size;
    QTest::newRow("RestHalf elsewhere")
        << 2 << true << "RestHalf" << 4 << 0 << false << 1.7 * 1.2 * size;
    QTest::newRow("spacer") << 0 << true << "Spacer" << 4 << 6 << false << 0.3 * size;
    QTest::newRow("spacer widened") << 0 << true << "Spacer" << 4 << 6 << true << 1.1 * size * 0.3;
    QTest::newRow("grace eighth") << 0 << true << "Ro" << 8 << 2 << false << size * 0.8 * 0.8 * 1.2;
    QTest::newRow("token") << 4 << false << "Ro" << 4 << 7 << false << 0.01 * size;
    QTest::newRow("staff notation") << 12 << true << "Head" << 8 << 0 << false << 1.7 * size;
}

// For one item of kind 1, width and length both equal the advance, and breadth is always the font
// size. The glyph id, the kind and time 7 from Fixture::add are copied unchanged.
void TestMeasureGlyphs::advance()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, id);
    QFETCH(int, noteType);
    QFETCH(int, glyphClass);
    QFETCH(bool, widen);
    QFETCH(double, advance);

    Fixture f(style, horizontal);
    QGraphicsItem *item = f.add(id, noteType, glyphClass, 1, widen);
    const AlignItem *aligned = f.last();
    // QCOMPARE on doubles uses Qt's fuzzy comparison, so products such as 1.7 x 1.2 x 5 need not
    // match bit for bit.
    QCOMPARE(aligned->width, advance);
    QCOMPARE(aligned->length, advance);
    QCOMPARE(aligned->breadth, size);
    QCOMPARE(aligned->glyphId, id);
    QCOMPARE(aligned->kind, 1);
    QCOMPARE(aligned->time, 7);
    QCOMPARE(aligned->graphicsItem, item);
}

// All four direction and widen combinations are checked, each on fresh fixtures comparing style 1
// against style 0.
void TestMeasureGlyphs::prevInKinkoTradAdvancesLess()
{
    for (bool horizontal : {true, false}) {
        for (bool widen : {false, true}) {
            Fixture simple(0, horizontal);
            Fixture trad(1, horizontal);
            simple.add(QStringLiteral("Prev"), 4, 0, 1, widen);
            trad.add(QStringLiteral("Prev"), 4, 0, 1, widen);
            // "Prev" in style 1 advances 0.8 of style 0's width, e.g. 8.16 against 10.2 unwidened.
            QCOMPARE(trad.last()->width, 0.8 * simple.last()->width);
            // Only "Prev" is shortened.
            simple.add(QStringLiteral("Ro"), 4, 0, 1, widen);
            trad.add(QStringLiteral("Ro"), 4, 0, 1, widen);
            QCOMPARE(trad.last()->width, simple.last()->width);
        }
    }
}

// With alignInTime off in vertical writing, the advance scales by the glyph's rendered height
// times 0.019. The flag is read per added item.
void TestMeasureGlyphs::verticalWithoutTimeAlignment()
{
    Fixture f(0, false);
    f.part->alignInTime = false;
    QGraphicsItem *item = f.add(QStringLiteral("Ro"));
    const double height = item->boundingRect().height();
    // Guards against a zero height, which would make the expected product zero and the check
    // meaningless.
    QVERIFY(height > 0); // a real glyph of the font
    QCOMPARE(f.last()->width, 1.7 * 1.2 * size * height * 0.019);
    // Glyphs stack by height: no centring along the reading direction.
    QCOMPARE(f.last()->refOffsetY, 0.0);
    QVERIFY(f.last()->refOffsetX != 0.0);

    // Re-enabling the flag for a second item restores the plain quarter advance and centring along
    // the reading direction.
    f.part->alignInTime = true;
    f.add(QStringLiteral("Ro"));
    QCOMPARE(f.last()->width, 1.7 * 1.2 * size);
    QVERIFY(f.last()->refOffsetY != 0.0);
}

// `factor` multiplies size x glyphScale. Class 2 uses the grace scale (0.8), classes 3 and 4 the
// small-note scale (0.7), and classes 0 and 5 keep 1.0.
void TestMeasureGlyphs::itemScale_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("glyphClass");
    QTest::addColumn<double>("factor");
    const double grace = 0.8;
    const double small = 0.7;
    QTest::newRow("plain h") << true << 0 << 1.0;
    QTest::newRow("plain v") << false << 0 << 1.0;
    QTest::newRow("grace h") << true << 2 << grace;
    QTest::newRow("grace v") << false << 2 << grace;
    QTest::newRow("small note 3") << true << 3 << small;
    QTest::newRow("small note 4 v") << false << 4 << small;
    QTest::newRow("never far") << true << 5 << 1.0;
}

void TestMeasureGlyphs::itemScale()
{
    QFETCH(bool, horizontal);
    QFETCH(int, glyphClass);
    QFETCH(double, factor);

    // Style 3 is used for every row, so the small-note classes take effect.
    Fixture f(3, horizontal);
    f.score.style->graceNoteScale = 0.8;
    f.score.style->tozanSmallNoteScale = 0.7;
    // A distinct value, so a transform wrongly scaled by it would fail the comparisons.
    f.score.style->dynamicsScale = 1.9; // sizes dynamics, not notes
    QString id = QStringLiteral("RoMeri");
    QGraphicsItem *item =
        f.measure->addNoteItem3(0, 0, id, 4, false, 1, false, glyphClass, 0.0, 0, 2.0, 0.5);
    f.score.scene->addItem(item);
    const double s = size * f.score.page->glyphScale * factor;
    const QTransform t = item->transform();
    QCOMPARE(t.m11(), s * (horizontal ? 2.0 : 0.5));
    QCOMPARE(t.m22(), s * (horizontal ? 0.5 : 2.0));
    QCOMPARE(t.m12(), 0.0);
    QCOMPARE(item->opacity(), 1.0);

    // With the common flag false, the glyph draws from the part's own note font renderer with
    // caching off.
    auto *svg = static_cast<GlyphItem *>(item);
    QCOMPARE(svg->elementId(), id);
    QCOMPARE(svg->renderer(), f.part->noteFontRenderer.get());
    QCOMPARE(svg->cacheMode(), QGraphicsItem::NoCache);
}

void TestMeasureGlyphs::ghostNotes()
{
    for (bool horizontal : {true, false}) {
        Fixture plain(0, horizontal);
        Fixture ghost(0, horizontal);
        ghost.score.ghostNotes = true;
        QGraphicsItem *a = plain.add(QStringLiteral("Ro"), 4, 0, 1, false, 0.5);
        QGraphicsItem *b = ghost.add(QStringLiteral("Ro"), 4, 0, 1, false, 0.5);
        QCOMPARE(b->transform().m11(), 0.9 * a->transform().m11());
        QCOMPARE(b->transform().m22(), 0.9 * a->transform().m22());
        QCOMPARE(a->opacity(), 1.0);
        QCOMPARE(b->opacity(), 0.6);
        QCOMPARE(plain.last()->baseOffset, 0.5);
        QCOMPARE(ghost.last()->baseOffset, 0.5 + 0.05 * size);
        // The advance does not shrink with the glyph.
        QCOMPARE(ghost.last()->width, plain.last()->width);
    }
}

// addNoteItem3 takes the id by reference and writes "Undefined" back into an empty one. The common
// flag selects the score's common renderer, which does have that glyph.
void TestMeasureGlyphs::emptyIdBecomesUndefined()
{
    Fixture f(0, true);
    QString id;
    QGraphicsItem *item = f.measure->addNoteItem3(0, 0, id, 4, true, 1, false, 0, 0, 0, 1, 1);
    f.score.scene->addItem(item);
    QCOMPARE(id, QStringLiteral("Undefined"));
    auto *svg = static_cast<GlyphItem *>(item);
    QCOMPARE(svg->elementId(), QStringLiteral("Undefined"));
    QCOMPARE(svg->renderer(), f.score.commonRenderer.get());
    QCOMPARE(f.last()->glyphId, QStringLiteral("Undefined"));
    QVERIFY(!svg->boundingRect().isEmpty()); // the common font draws it

    QString other;
    // addGlyphItem rewrites an empty id the same way.
    f.measure->addGlyphItem(0, 0, other, false, 1, 0, 0, 0, 1, 1);
    QCOMPARE(other, QStringLiteral("Undefined"));
}

// Each row carries a function of the score and the built item, because the expected reference
// offset depends on the glyph's rendered bounds. Horizontally, X centres in the advance box and Y
// across the font size plus base; vertical writing swaps the axes.
void TestMeasureGlyphs::referenceOffset_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("glyphClass");
    QTest::addColumn<Expected>("expected");
    QTest::addColumn<double>("storedBase");

    using S = const Score &;
    using I = const QGraphicsItem *;
    const double base = 0.5;
    // The quarter advance box without the note interval: 1.2 x 5 = 6.0.
    const double box = 1.2 * size; // quarter-note width x size

    QTest::newRow("plain h") << 0 << true << "Ro" << 0 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, box), s.getItemCenterY(i, 1.0, size) + base);
    }) << base;
    QTest::newRow("plain v") << 0 << false << "Ro" << 0 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, size) + base, s.getItemCenterY(i, 1.0, box));
    }) << base;
    // In style 4 the glyph "5" aligns to the far edge across the reading direction, unless its
    // class is 5.
    QTest::newRow("Fue h: far edge") << 4 << true << "5" << 0 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, box), s.getItemFarY(i, 1.0, size) + base);
    }) << base;
    QTest::newRow("Fue v: far edge") << 4 << false << "5" << 0 << Expected([=](S s, I i) {
        return QPointF(s.getItemFarX(i, 1.0, size) + base, s.getItemCenterY(i, 1.0, box));
    }) << base;
    QTest::newRow("Fue class 5 h: centred") << 4 << true << "5" << 5 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, box), s.getItemCenterY(i, 1.0, size) + base);
    }) << base;
    QTest::newRow("Fue class 5 v: centred") << 4 << false << "5" << 5 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, size) + base, s.getItemCenterY(i, 1.0, box));
    }) << base;
    // The offset across the direction is fixed by the map rather than by glyph bounds: 0.25 x 5 +
    // 0.5 = 1.75.
    QTest::newRow("Fue QuarterRest h: across map")
        << 4 << true << "QuarterRest" << 0 << Expected([=](S s, I i) {
               return QPointF(s.getItemCenterX(i, 1.0, box), 0.25 * size + base);
           })
        << base;
    // A mapped length puts the along-direction offset at 0 instead of centring.
    QTest::newRow("RepeatHalf h: along map")
        << 3 << true << "RepeatHalf" << 0
        << Expected([=](S s, I i) { return QPointF(0.0, s.getItemCenterY(i, 1.0, size) + base); })
        << base;
    QTest::newRow("RepeatHalf_V v: along map")
        << 3 << false << "RepeatHalf_V" << 0
        << Expected([=](S s, I i) { return QPointF(s.getItemCenterX(i, 1.0, size) + base, 0.0); })
        << base;
    // The grace box is 5 x 1.2 x 0.8 x 1.2 = 5.76 and the glyph scale is 0.8. A shift of 5 x -0.15
    // x 0.8 = -0.6 (horizontal) or -0.75 (vertical) is added to the offset and also stored in
    // baseOffset.
    QTest::newRow("grace h") << 0 << true << "Ro" << 2 << Expected([=](S s, I i) {
        const double advance = size * 1.2 * 0.8 * 1.2;
        return QPointF(s.getItemCenterX(i, 1.0, advance),
                       s.getItemCenterY(i, 0.8, size) + size * -0.15 * 0.8 + base);
    }) << base + size * -0.15 * 0.8;
    QTest::newRow("grace v") << 0 << false << "Ro" << 2 << Expected([=](S s, I i) {
        const double advance = size * 1.2 * 0.8 * 1.2;
        return QPointF(s.getItemCenterX(i, 0.8, size) + size * -0.15 + base,
                       s.getItemCenterY(i, 0.8, advance));
    }) << base + size * -0.15;
    // Style 1 horizontal grace notes get no extra shift; this is the one row whose build writes a
    // log line.
    QTest::newRow("grace h KinkoTrad: no offset")
        << 1 << true << "Ro" << 2 << Expected([=](S s, I i) {
               const double advance = size * 1.2 * 0.8 * 1.2;
               return QPointF(s.getItemCenterX(i, 1.0, advance),
                              s.getItemCenterY(i, 0.8, size) + base);
           })
        << base;
    // Small notes (classes 3 and 4 in style 3) align to the far edge at scale 0.7.
    QTest::newRow("small note h") << 3 << true << "RoMeri" << 4 << Expected([=](S s, I i) {
        return QPointF(s.getItemCenterX(i, 1.0, box), s.getItemFarY(i, 0.7, size) + base);
    }) << base;
    QTest::newRow("small note v") << 3 << false << "RoMeri" << 3 << Expected([=](S s, I i) {
        return QPointF(s.getItemFarX(i, 0.7, size) + base, s.getItemCenterY(i, 1.0, box));
    }) << base;
}

// The small-note scale is set to 0.7 to match the rows. Every item is built with noteType 4 and
// base 0.5.
void TestMeasureGlyphs::referenceOffset()
{
    QFETCH(int, style);
    QFETCH(bool, horizontal);
    QFETCH(QString, id);
    QFETCH(int, glyphClass);
    QFETCH(Expected, expected);
    QFETCH(double, storedBase);

    Fixture f(style, horizontal);
    f.score.style->tozanSmallNoteScale = 0.7;
    // Collects log output during the build so the line count can be checked below.
    TestSupport::MessageCapture capture;
    QGraphicsItem *item = f.add(id, 4, glyphClass, 1, false, 0.5);
    QVERIFY(!item->boundingRect().isEmpty()); // the font has the glyph
    const QPointF offset = expected(f.score, item);
    QCOMPARE(f.last()->refOffsetX, offset.x());
    QCOMPARE(f.last()->refOffsetY, offset.y());
    QCOMPARE(f.last()->baseOffset, storedBase);
    const bool logsGraceOffset = glyphClass == 2 && horizontal && style == 1;
    QCOMPARE(capture.lines().size(), logsGraceOffset ? 1 : 0);
    if (logsGraceOffset)
        QVERIFY(capture.lines().first().startsWith(QStringLiteral("addNoteItem3 yoffset = ")));
}

// Runs in both directions, since the across-direction offset moves between refOffsetY and
// refOffsetX.
void TestMeasureGlyphs::otherBuilders()
{
    for (bool horizontal : {true, false}) {
        Fixture f(0, horizontal);
        // One unowned stack item serves as the graphics item of all three align items below; it is
        // never added to the scene.
        QGraphicsRectItem handle;
        f.measure->addAlignItem(0, QStringLiteral("a"), 2.0, 1.5, 4.0, 1, 0, &handle);
        // addAlignItem returns the new item's index in the voice list; "b" lands at 2.0, after
        // "a".
        QCOMPARE(f.measure->addAlignItem(0, QStringLiteral("b"), 3.0, 3.0, 4.0, 1, 0, &handle), 1);
        QCOMPARE(f.last()->position, 2.0);
        QCOMPARE(horizontal ? f.last()->refOffsetY : f.last()->refOffsetX, -2.0);
        QCOMPARE(horizontal ? f.last()->refOffsetX : f.last()->refOffsetY, 0.0);

        // addVoiceAlignItem returns index 2 and keeps "b"'s start (2.0), with time 3 and base
        // offset -1.0.
        QCOMPARE(
            f.measure->addVoiceAlignItem(0, 0, QStringLiteral("c"), 1.0, 1.0, 4.0, 2, 3, &handle),
            2);
        QCOMPARE(f.last()->position, 2.0); // always stacked
        QCOMPARE(f.last()->baseOffset, -1.0);
        QCOMPARE(horizontal ? f.last()->refOffsetY : f.last()->refOffsetX, -1.0);
        QCOMPARE(f.last()->time, 3);

        QString id = QStringLiteral("Dot");
        // With the common flag on, this "Dot" glyph follows "c" at 3.0 and advances 0.4 x 5 = 2.0.
        // Its transform carries the grace note scale and the 2.0/0.5 stretch.
        QGraphicsItem *glyph = f.measure->addGlyphItem(0, 0, id, true, 2, 2, 0.3, 4, 2.0, 0.5);
        f.score.scene->addItem(glyph);
        QCOMPARE(f.last()->position, 3.0);
        QCOMPARE(f.last()->width, 0.4 * size);
        QCOMPARE(f.last()->length, 0.4 * size);
        QCOMPARE(f.last()->breadth, size);
        QCOMPARE(f.last()->baseOffset, 0.3);
        const double s = size * f.score.page->glyphScale * f.score.style->graceNoteScale;
        QCOMPARE(glyph->transform().m11(), s * (horizontal ? 2.0 : 0.5));
        QCOMPARE(glyph->transform().m22(), s * (horizontal ? 0.5 : 2.0));
        // A kind-5 glyph stacks on the previous item at 3.0; its item is handed to the scene next.
        f.measure->addGlyphItem(0, 0, id, true, 5, 0, 0.0, 4, 1.0, 1.0);
        QCOMPARE(f.last()->position, 3.0);
        f.score.scene->addItem(f.last()->graphicsItem);
    }
}

// Style 12 with note font size 8: step counts come back as the same offset in vertical writing and
// negated in horizontal writing. Step 0 stays at 0.
void TestMeasureGlyphs::staffStepOffset()
{
    Fixture f(12, false);
    f.part->noteFontSize = 8.0;
    QCOMPARE(f.score.getStaffStepOffset(0, 2), 2.0);
    QCOMPARE(f.score.getStaffStepOffset(0, -4), -4.0);
    f.score.page->horizontal = true;
    QCOMPARE(f.score.getStaffStepOffset(0, 2), -2.0);
    QCOMPARE(f.score.getStaffStepOffset(0, 0), 0.0);
}

// Unsupported clef names, the empty one included, return null, log one line each and append
// nothing.
void TestMeasureGlyphs::staffClef()
{
    // No bundled font has clefs yet; "Ro" of a Kinko font stands in.
    Fixture f(0, true);
    TestSupport::MessageCapture capture;
    QVERIFY(!f.measure->addStaffClef(0, 0, 0, QStringLiteral("ClefG"), 1.0, 2, 2, 0.0));
    QVERIFY(!f.measure->addStaffClef(0, 0, 0, QString(), 1.0, 2, 2, 0.0));
    QCOMPARE(capture.lines(),
             (QStringList{QStringLiteral("addStaffClef clef not supported, clef = ClefG"),
                          QStringLiteral("addStaffClef clef not supported, clef = ")}));
    QVERIFY(f.items().isEmpty());

    f.add(QStringLiteral("Tsu"));
    // A clef stacks on the note before it at 0.0, advances 1.5 x 5 = 7.5 and takes time 0. Across
    // the direction it sits at -2 x 5 x 0.125 + 0.25 = -1.0.
    QGraphicsItem *clef = f.measure->addStaffClef(0, 0, 1, QStringLiteral("Ro"), 1.5, 2, 2, 0.25);
    QVERIFY(clef);
    f.score.scene->addItem(clef);
    QCOMPARE(f.last()->position, 0.0); // stacked on the note
    QCOMPARE(f.last()->width, 1.5 * size);
    QCOMPARE(f.last()->staff, 1);
    QCOMPARE(f.last()->time, 0);
    QCOMPARE(f.last()->refOffsetY, -2 * size * 0.125 + 0.25);
    // The clef transform is size x glyphScale with no stretch or grace factor.
    QCOMPARE(clef->transform().m11(), size * f.score.page->glyphScale);
}

// With three staves, addStaffTimeSignatures adds one item per staff into the voice that staff
// uses. A voice's first staff gets kind 2 and a further staff gets kind 5, so it stacks.
void TestMeasureGlyphs::staffTimeSignatures()
{
    for (bool horizontal : {true, false}) {
        Fixture f(12, horizontal);
        f.part->staffCount = 3;
        TestSupport::ModelBuilder builder(&f.score);
        // Voice 1 on staves 0 and 1, voice 2 on staff 2.
        builder.addNotes(0, 1, QStringLiteral("C4/2 D3/2@1"));
        builder.addNotes(0, 2, QStringLiteral("E3/1@2"));

        f.measure->addStaffTimeSignatures(0, 3, 4);
        // References to the live lists, so the sizes checked after the failed call below reflect
        // any addition.
        const QList<AlignItem *> &first = f.measure->parts.at(0)->voices.at(0)->alignItems;
        const QList<AlignItem *> &second = f.measure->parts.at(0)->voices.at(1)->alignItems;
        QCOMPARE(first.size(), 2);
        QCOMPARE(second.size(), 1);
        QCOMPARE(first.at(0)->kind, 2);
        QCOMPARE(first.at(1)->kind, 5); // staff 1 shares staff 0's voice
        QCOMPARE(second.at(0)->kind, 2);
        QCOMPARE(first.at(1)->staff, 1);
        // The stacked staff-1 item starts at 5 horizontally and at 7.5 vertically.
        QCOMPARE(first.at(1)->position, horizontal ? size : 1.5 * size);
        QCOMPARE(first.at(0)->glyphId, QStringLiteral("timesignature"));
        QCOMPARE(first.at(0)->baseOffset, horizontal ? -0.5 * size : 0.5 * size);
        QCOMPARE(horizontal ? first.at(0)->refOffsetY : first.at(0)->refOffsetX,
                 horizontal ? -0.5 * size : -0.25 * size);

        // The signature is a group of two digit glyphs. The second digit is moved down by 0.5 x
        // size x scaleFactor.
        auto *group = dynamic_cast<QGraphicsItemGroup *>(second.at(0)->graphicsItem);
        QVERIFY(group);
        const QList<QGraphicsItem *> digits = group->childItems();
        QCOMPARE(digits.size(), 2);
        QCOMPARE(static_cast<GlyphItem *>(digits.at(0))->elementId(), QStringLiteral("3"));
        QCOMPARE(static_cast<GlyphItem *>(digits.at(1))->elementId(), QStringLiteral("4"));
        QCOMPARE(digits.at(1)->pos().y(), 0.5 * size * f.score.page->scaleFactor);
        // The scene takes ownership of every time-signature item.
        for (const AlignItem *item : first + second)
            f.score.scene->addItem(item->graphicsItem);

        TestSupport::MessageCapture capture;
        // Beat 99 is rejected: the call returns null, logs the beat and appends no item.
        QVERIFY(!f.measure->addStaffTimeSignature(0, 0, 99, 4, false));
        QCOMPARE(capture.lines(), QStringList{QStringLiteral(
                                      "addStaffTimeSignature beat not supported, beat = 99")});
        QCOMPARE(first.size(), 2);
    }
}

VELMORA_TEST_MAIN(TestMeasureGlyphs)

} // namespace tst_measure_glyphs
#include "tst_measure_glyphs.moc"
