// Score's item factories: glyph items on the common or the part's font
// with their scale, the renderer outliving the part that loaded it, bold
// text items, and the centring of a glyph in a box.
#include "support/testenvironment.h"

#include "model/glyphitem.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "support/modelbuilder.h"

#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

#include <memory>

namespace tst_item_factories {

namespace {

// Builds a part through ModelBuilder, gives it the first note font found in font folder 0, loads
// that font, then sets its size to 6.0. The size 6.0 is the 6 that svgItem_data builds its scale s
// from, so the two must change together.
Part *addKinkoPart(Score *score)
{
    TestSupport::ModelBuilder builder(score);
    Part *part = builder.addPart(QStringLiteral("P"), 0);
    part->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(0));
    part->loadNoteFont();
    part->noteFontSize = 6.0;
    return part;
}

} // namespace

class TestItemFactories : public QObject
{
    Q_OBJECT

private slots:
    void svgItem_data();
    void svgItem();
    void rendererOutlivesItsPart();
    void boldTextItem_data();
    void boldTextItem();
    void centring();
};

void TestItemFactories::svgItem_data()
{
    QTest::addColumn<bool>("common");
    QTest::addColumn<bool>("grace");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<double>("m11");
    QTest::addColumn<double>("m22");
    // s = 6 x 0.095; a = 2, b = 3; grace 0.5.
    const double s = 6.0 * 0.095;
    QTest::newRow("swap") << false << false << true << 2 * s << 3 * s;
    QTest::newRow("no swap") << false << false << false << 3 * s << 2 * s;
    QTest::newRow("grace") << true << true << true << 2 * s * 0.5 << 3 * s * 0.5;
}

// One glyph item is made per row. The id is chosen to exist in the renderer that the common flag
// selects: "Dot" in the score's common renderer and "Ro" in the part's note font renderer. The
// item must come back unparented, uncached and scaled as the row says.
void TestItemFactories::svgItem()
{
    QFETCH(bool, common);
    QFETCH(bool, grace);
    QFETCH(bool, swap);
    QFETCH(double, m11);
    QFETCH(double, m22);

    Score score(QStringLiteral("5.3.1"), 0, false);
    Part *part = addKinkoPart(&score);
    // This is set before the item is made, so the grace row's 0.5 factor is applied when the
    // factory builds the transform.
    score.style->graceNoteScale = 0.5;
    const QString id = common ? QStringLiteral("Dot") : QStringLiteral("Ro");
    std::unique_ptr<GlyphItem> item(score.createSvgItem(0, common, id, grace, swap, 2, 3));
    QCOMPARE(item->elementId(), id);
    // Pointer identity is checked, so the item must share the renderer that is already loaded, not
    // a fresh one.
    QCOMPARE(item->renderer(), common ? score.commonRenderer.get() : part->noteFontRenderer.get());
    QVERIFY(item->renderer()->elementExists(id));
    QCOMPARE(item->cacheMode(), QGraphicsItem::NoCache);
    QVERIFY(!item->parentItem());
    // QCOMPARE on doubles is a fuzzy compare, so the products built in svgItem_data need not match
    // the factory's arithmetic bit for bit.
    QCOMPARE(item->transform().m11(), m11);
    QCOMPARE(item->transform().m22(), m22);
}

// A weak_ptr watches the part's renderer without keeping it alive. The item's own reference must
// keep the renderer valid after the part is deleted, and dropping the item must free it.
void TestItemFactories::rendererOutlivesItsPart()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    Part *part = addKinkoPart(&score);
    std::weak_ptr<QSvgRenderer> watch = part->noteFontRenderer;
    std::unique_ptr<GlyphItem> item(
        score.createSvgItem(0, false, QStringLiteral("Ro"), false, true, 1, 1));

    // The part lets go of its font (a font change, the part removed).
    score.parts.removeOne(part);
    delete part;
    QVERIFY(!watch.expired());
    QVERIFY(item->renderer()->isValid());

    // No result is compared here. The paint call must simply run on a renderer whose loading part
    // no longer exists.
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option);
    painter.end();

    item.reset();
    QVERIFY(watch.expired()); // the last item released it
}

void TestItemFactories::boldTextItem_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("1.0") << 1.0 << 14;
    QTest::newRow("1.5") << 1.5 << 21;
    QTest::newRow("truncated, not rounded") << 0.99 << 13;
    QTest::newRow("too small for a font") << 0.01 << 1;
}

void TestItemFactories::boldTextItem()
{
    QFETCH(double, factor);
    QFETCH(int, pointSize);
    Score score(QStringLiteral("5.3.1"), 0, false);
    // The style font is made italic first. The item must then show that its font is derived from
    // the style font, keeping its family and italics, with bold added on top.
    QFont styleFont = score.style->textFont;
    styleFont.setItalic(true);
    score.style->textFont = styleFont;
    std::unique_ptr<QGraphicsTextItem> item(
        score.createBoldTextItem(QStringLiteral("Allegro"), factor));
    QCOMPARE(item->toPlainText(), QStringLiteral("Allegro"));
    QCOMPARE(item->font().weight(), QFont::Bold);
    QCOMPARE(item->font().pointSize(), pointSize);
    QCOMPARE(item->font().family(), styleFont.family());
    QVERIFY(item->font().italic());
    QCOMPARE(item->cacheMode(), QGraphicsItem::NoCache);
    QVERIFY(!score.style->textFont.bold()); // a copy was changed
}

void TestItemFactories::centring()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    score.page->glyphScale = 0.1;
    score.page->scaleFactor = 4.0;
    // The expected values fit far = size × glyphScale × box / scaleFactor × the second argument,
    // and centre = (box − far) / 2. Along x at 1.0, far is 4 and the centre is (8 − 4) / 2 = 2.
    // Along y, 0.5 gives far 4 and centre 2, while 1.0 fills the box and gives 0.
    QGraphicsRectItem item(0, 0, 20, 40); // w 20, h 40 without a pen
    // With a pen, the bounding rect would grow by half the pen width on each side, which would
    // shift every expected value.
    item.setPen(Qt::NoPen);
    // Extent at box length 8: 20 x 0.1 x 8 / 4 = 4 along x, 8 along y.
    QCOMPARE(score.getItemFarX(&item, 1.0, 8.0), 4.0);
    QCOMPARE(score.getItemCenterX(&item, 1.0, 8.0), 2.0);
    QCOMPARE(score.getItemFarY(&item, 0.5, 8.0), 4.0);
    QCOMPARE(score.getItemCenterY(&item, 0.5, 8.0), 2.0);
    QCOMPARE(score.getItemCenterY(&item, 1.0, 8.0), 0.0);
}

VELMORA_TEST_MAIN(TestItemFactories)

} // namespace tst_item_factories
#include "tst_item_factories.moc"
