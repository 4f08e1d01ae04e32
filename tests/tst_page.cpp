// Page settings and page geometry: sheets, writing directions, cover and
// white pages, the score rectangle, copying and change detection, and
// geometry that stays finite on damaged settings.
#include "support/testenvironment.h"

#include "model/page.h"

#include <cmath>
#include <functional>

namespace tst_page {

namespace {

// One entry of the table behind isDifferentSeesEverySetting: the setting's name and a change to
// that setting alone.
struct PageMutation
{
    // Used as the data row's tag, so a failing row names the setting that isDifferent did not see.
    const char *name;
    // Negates a flag, raises a number (integers by 1, reals by 1.5) or replaces the text, which
    // moves the setting off the value a default page starts with.
    std::function<void(Page *)> apply;
};

// One change per persisted setting.
const QList<PageMutation> &settingMutations()
{
    // Built once on first call and returned by reference. The _data slot stores only a position in
    // this list, so the order must be the same when the test slot reads it.
    static const QList<PageMutation> mutations = {
        {"paperSize", [](Page *p) { p->paperSize += 1; }},
        {"paperCustomX", [](Page *p) { p->paperCustomX += 1.5; }},
        {"paperCustomY", [](Page *p) { p->paperCustomY += 1.5; }},
        {"landscape", [](Page *p) { p->landscape = !p->landscape; }},
        {"horizontal", [](Page *p) { p->horizontal = !p->horizontal; }},
        {"rotateLyrics", [](Page *p) { p->rotateLyrics = !p->rotateLyrics; }},
        {"displayPageNumber", [](Page *p) { p->displayPageNumber = !p->displayPageNumber; }},
        {"startPageNumber", [](Page *p) { p->startPageNumber += 1; }},
        {"pageText", [](Page *p) { p->pageText = QStringLiteral("Other"); }},
        {"stageBracket", [](Page *p) { p->stageBracket = !p->stageBracket; }},
        {"displayMeasureNumber",
         [](Page *p) { p->displayMeasureNumber = !p->displayMeasureNumber; }},
        {"displayPartFullName", [](Page *p) { p->displayPartFullName = !p->displayPartFullName; }},
        {"displayPartAbbrName", [](Page *p) { p->displayPartAbbrName = !p->displayPartAbbrName; }},
        {"displayPartAbbrName1st",
         [](Page *p) { p->displayPartAbbrName1st = !p->displayPartAbbrName1st; }},
        {"roll", [](Page *p) { p->roll = !p->roll; }},
        {"marginTop", [](Page *p) { p->marginTop += 1.5; }},
        {"marginLeft", [](Page *p) { p->marginLeft += 1.5; }},
        {"marginBottom", [](Page *p) { p->marginBottom += 1.5; }},
        {"marginRight", [](Page *p) { p->marginRight += 1.5; }},
        {"insertCoverPage", [](Page *p) { p->insertCoverPage = !p->insertCoverPage; }},
        {"titleFirstPageTop", [](Page *p) { p->titleFirstPageTop = !p->titleFirstPageTop; }},
        {"headerAreaWidth", [](Page *p) { p->headerAreaWidth += 1.5; }},
        {"headerBottomPad", [](Page *p) { p->headerBottomPad += 1.5; }},
        {"drawHeaderAreaRectangle",
         [](Page *p) { p->drawHeaderAreaRectangle = !p->drawHeaderAreaRectangle; }},
        {"headerAreaRectangleLineWidth", [](Page *p) { p->headerAreaRectangleLineWidth += 1.5; }},
        {"titleFirstStageTop", [](Page *p) { p->titleFirstStageTop = !p->titleFirstStageTop; }},
        {"headerAreaSize", [](Page *p) { p->headerAreaSize += 1.5; }},
        {"autoNewline", [](Page *p) { p->autoNewline = !p->autoNewline; }},
        {"measureScale", [](Page *p) { p->measureScale += 1.5; }},
        {"lastLineFit", [](Page *p) { p->lastLineFit = !p->lastLineFit; }},
        {"pageFit", [](Page *p) { p->pageFit = !p->pageFit; }},
        {"drawStageLine", [](Page *p) { p->drawStageLine = !p->drawStageLine; }},
        {"gridOutline", [](Page *p) { p->gridOutline = !p->gridOutline; }},
        {"gridOutlineWidth", [](Page *p) { p->gridOutlineWidth += 1.5; }},
        {"measurePerLine", [](Page *p) { p->measurePerLine += 1; }},
        {"measureEqualLength", [](Page *p) { p->measureEqualLength = !p->measureEqualLength; }},
        {"measureTimeProportional",
         [](Page *p) { p->measureTimeProportional = !p->measureTimeProportional; }},
        {"lineWidthScale", [](Page *p) { p->lineWidthScale += 1.5; }},
        {"lineWidthPad", [](Page *p) { p->lineWidthPad += 1.5; }},
        {"measureDisplayBarline",
         [](Page *p) { p->measureDisplayBarline = !p->measureDisplayBarline; }},
        {"barlineStaffNotationMode",
         [](Page *p) { p->barlineStaffNotationMode = !p->barlineStaffNotationMode; }},
        {"measureDisplayTimeSignature",
         [](Page *p) { p->measureDisplayTimeSignature = !p->measureDisplayTimeSignature; }},
        {"measureDisplayTimeSignatureFirstPart",
         [](Page *p) {
             p->measureDisplayTimeSignatureFirstPart = !p->measureDisplayTimeSignatureFirstPart;
         }},
    };
    return mutations;
}

// True only when position and size are all finite; a NaN or infinity in any of the four values
// fails it.
bool isFinite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) &&
           std::isfinite(r.height());
}

} // namespace

// Data-driven Qt Test cases. Each slot ending in _data declares columns and rows, and the slot of
// the same name runs once per row, reading columns with QFETCH or checking against them by name
// with QTEST.
class TestPage : public QObject
{
    Q_OBJECT

private slots:
    void geometry_data();
    void geometry();
    void coverPages_data();
    void coverPages();
    void whitePageIsSkipped();
    void sheetSizes_data();
    void sheetSizes();
    void isDifferentSeesEverySetting_data();
    void isDifferentSeesEverySetting();
    void isDifferentIgnoresGeometry();
    void customSizeCountsOnlyForCustomSheet();
    void copyFromAndClone();
    void damagedSettingsKeepGeometryUsable_data();
    void damagedSettingsKeepGeometryUsable();
};

// The expected rectangles follow from a 182 x 257 sheet (paper size 9), offsets of 8 at the sides
// and 10 at top and bottom, a header 20 deep and a gap of 6. Vertical: header x = 182 - 8 - 20 =
// 154, and stage width = 154 - 6 - 8 = 140. Horizontal: stage top = 10 + 20 + 6 = 36, and stage
// height = 257 - 10 - 36 = 211.
void TestPage::geometry_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QRectF>("header");
    QTest::addColumn<QRectF>("stage");
    QTest::addColumn<QRectF>("score");
    QTest::addColumn<QPointF>("origin");

    QTest::newRow("defaults, vertical")
        << false << false << 9 << 1 << QRectF(154, 10, 20, 237) << QRectF(8, 10, 140, 237)
        << QRectF(0, 0, 182, 257) << QPointF(0, 0);
    QTest::newRow("defaults, horizontal")
        << true << false << 9 << 1 << QRectF(8, 10, 166, 20) << QRectF(8, 36, 166, 211)
        << QRectF(0, 0, 182, 257) << QPointF(0, 0);
    // Later pages have no header: the stage is the whole content area.
    QTest::newRow("vertical, three pages")
        << false << false << 9 << 3 << QRectF(154, 10, 20, 237) << QRectF(8, 10, 166, 237)
        << QRectF(-364, 0, 546, 257) << QPointF(-364, 0);
    // Vertical pages are added to the left. Each extra page moves the origin and the score
    // rectangle's left edge by one sheet width, 182, whether roll is set or not.
    QTest::newRow("vertical roll is still side by side")
        << false << true << 9 << 2 << QRectF(154, 10, 20, 237) << QRectF(8, 10, 166, 237)
        << QRectF(-182, 0, 364, 257) << QPointF(-182, 0);
    // Horizontal pages stand side by side to the right on a 210 x 297 sheet. The second page's
    // origin is x = 210, and the score spans 2 x 210 = 420.
    QTest::newRow("horizontal, two A4 pages")
        << true << false << 1 << 2 << QRectF(8, 10, 194, 20) << QRectF(8, 10, 194, 277)
        << QRectF(0, 0, 420, 297) << QPointF(210, 0);
    // With roll set, horizontal pages stack downward instead: origin y = 297 and score height 2 x
    // 297 = 594.
    QTest::newRow("horizontal roll, two A4 pages")
        << true << true << 1 << 2 << QRectF(8, 10, 194, 20) << QRectF(8, 10, 194, 277)
        << QRectF(0, 0, 210, 594) << QPointF(0, 297);
}

void TestPage::geometry()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, roll);
    QFETCH(int, paperSize);
    QFETCH(int, pages);
    // The settings are set before resetPages, which lays out the first page from them. Each
    // addPage(false) then appends an ordinary page and makes it current.
    Page page;
    page.horizontal = horizontal;
    page.roll = roll;
    page.paperSize = paperSize;
    page.resetPages();
    for (int i = 1; i < pages; ++i)
        page.addPage(false);

    QTEST(page.headerAreaRect, "header");
    QTEST(page.stageRect, "stage");
    QTEST(page.scoreRect, "score");
    QTEST(QPointF(page.pageOriginX, page.pageOriginY), "origin");
    // After n - 1 additions the count is n, and the last page, index n - 1, is current.
    QCOMPARE(page.pageCount, pages);
    QCOMPARE(page.currentPage, pages - 1);

    // Going back to the first page restores its header layout.
    page.setCurrentPage(0);
    QCOMPARE(QPointF(page.pageOriginX, page.pageOriginY), QPointF(0, 0));
}

// The double sheets, codes 7 to 9, get two covers and the others one. The score starts on the page
// after the covers, which is current. The shown number is the start number plus the cover count: 5
// + 2 = 7.
void TestPage::coverPages_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<int>("covers");
    QTest::addColumn<int>("pageCount");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<int>("numberOffset");
    QTest::newRow("B4 double sheet") << 8 << 2 << 3 << 2 << 2;
    QTest::newRow("A3 double sheet") << 7 << 2 << 3 << 2 << 2;
    QTest::newRow("JIS B4 double sheet") << 9 << 2 << 3 << 2 << 2;
    QTest::newRow("B5") << 3 << 1 << 2 << 1 << 1;
    QTest::newRow("Custom") << 6 << 1 << 2 << 1 << 1;
}

void TestPage::coverPages()
{
    QFETCH(int, paperSize);
    QFETCH(int, numberOffset);
    Page page;
    page.paperSize = paperSize;
    page.insertCoverPage = true;
    page.startPageNumber = 5;
    page.resetPages();
    QTEST(page.coverPageCount, "covers");
    QTEST(page.pageCount, "pageCount");
    QTEST(page.currentPage, "currentPage");
    QCOMPARE(page.pageNumber, 5 + numberOffset);
    // The header stands on the first score page, behind the covers.
    QCOMPARE(page.headerAreaRect.x(), page.pageOriginX + page.pageWidth - 8 - 20);
}

// From one page, addPage(true) leaves three pages with index 2 current. Yet the page number rises
// by only one, and the score rectangle is that of three vertical pages.
void TestPage::whitePageIsSkipped()
{
    Page page;
    page.resetPages();
    const int number = page.pageNumber;
    page.addPage(true);
    QCOMPARE(page.pageCount, 3);
    QCOMPARE(page.currentPage, 2);
    QCOMPARE(page.pageNumber, number + 1);
    QCOMPARE(page.scoreRect, QRectF(-364, 0, 546, 257));
}

// Codes map to sheets in millimetres. Landscape swaps width and height, Custom takes paperCustomX
// by paperCustomY, and each double code gives half its named sheet, so A3 double is 210 x 297.
void TestPage::sheetSizes_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QSizeF>("sheet");
    QTest::newRow("A3") << 0 << false << QSizeF(297, 420);
    QTest::newRow("A4 landscape") << 1 << true << QSizeF(297, 210);
    QTest::newRow("B4") << 2 << false << QSizeF(250, 353);
    QTest::newRow("B5 landscape") << 3 << true << QSizeF(250, 176);
    QTest::newRow("JIS B4") << 4 << false << QSizeF(257, 364);
    QTest::newRow("JIS B5") << 5 << false << QSizeF(182, 257);
    QTest::newRow("Custom 100x150 landscape") << 6 << true << QSizeF(150, 100);
    QTest::newRow("A3 double") << 7 << false << QSizeF(210, 297);
    QTest::newRow("B4 double landscape") << 8 << true << QSizeF(250, 176);
    QTest::newRow("JIS B4 double") << 9 << false << QSizeF(182, 257);
}

void TestPage::sheetSizes()
{
    QFETCH(int, paperSize);
    QFETCH(bool, landscape);
    Page page;
    page.paperSize = paperSize;
    page.landscape = landscape;
    page.paperCustomX = 100;
    page.paperCustomY = 150;
    // setPaperSize alone turns paperSize, landscape and the custom extents into pageWidth and
    // pageHeight; no resetPages is needed before reading the sheet.
    page.setPaperSize();
    QTEST(QSizeF(page.pageWidth, page.pageHeight), "sheet");
}

void TestPage::isDifferentSeesEverySetting_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < settingMutations().size(); ++i)
        QTest::newRow(settingMutations().at(i).name) << i;
}

void TestPage::isDifferentSeesEverySetting()
{
    QFETCH(int, index);
    Page a;
    Page b;
    a.paperSize = b.paperSize = PaperCustom; // so the Custom size counts
    QVERIFY(!a.isDifferent(&b));
    // The change is checked from both sides, so the result must not depend on which page the
    // comparison is called on.
    settingMutations().at(index).apply(&b);
    QVERIFY(a.isDifferent(&b));
    QVERIFY(b.isDifferent(&a));

    // copyFrom carries exactly that setting over.
    a.copyFrom(&b);
    QVERIFY(!a.isDifferent(&b));
    // The clone is compared with the changed page, so it must carry the changed setting as well.
    QScopedPointer<Page> copy(b.clone());
    QVERIFY(!copy->isDifferent(&b));
}

// Pages, scale factors, the header rectangle, the cover count and screen decorations are layout
// state, not settings, so isDifferent must not report them.
void TestPage::isDifferentIgnoresGeometry()
{
    Page a;
    Page b;
    b.resetPages();
    b.addPage(false);
    b.scaleFactor = 2.0;
    b.glyphScale = 1.0;
    b.headerAreaRect = QRectF(1, 2, 3, 4);
    b.coverPageCount = 1;
    b.screenDecorations = false;
    QVERIFY(!a.isDifferent(&b));

    // Two NaN margins still count as different, because NaN compares unequal to itself; the test
    // pins that behaviour.
    b.marginTop = std::nan("");
    a.marginTop = std::nan("");
    QVERIFY(a.isDifferent(&b));
}

void TestPage::customSizeCountsOnlyForCustomSheet()
{
    Page a;
    Page b;
    // The custom width differs, but both pages keep a non-custom paper size, so they compare equal
    // until both switch to PaperCustom.
    b.paperCustomX = 123;
    QVERIFY(!a.isDifferent(&b));
    a.paperSize = b.paperSize = PaperCustom;
    QVERIFY(a.isDifferent(&b));
}

// copyFrom takes the settings and the header rectangle but keeps the target's pages, sheet width
// and stage: three pages and 182 wide, though the source is on A4. clone gives an unparented page
// with the source's A4 sheet and rectangles, but with one page at index 0 where the source had
// two.
void TestPage::copyFromAndClone()
{
    Page source;
    source.horizontal = true;
    source.paperSize = PaperA4;
    source.resetPages();
    source.addPage(false);

    Page target;
    target.resetPages();
    target.addPage(false);
    target.addPage(false);
    const QRectF stage = target.stageRect;
    target.copyFrom(&source);
    QCOMPARE(target.pageCount, 3);
    QCOMPARE(target.pageWidth, 182.0);
    QCOMPARE(target.stageRect, stage);
    QCOMPARE(target.headerAreaRect, source.headerAreaRect);
    QVERIFY(target.horizontal);

    QScopedPointer<Page> copy(source.clone());
    QVERIFY(copy->parent() == nullptr);
    QCOMPARE(copy->pageWidth, 210.0);
    QCOMPARE(copy->stageRect, source.stageRect);
    QCOMPARE(copy->headerAreaRect, source.headerAreaRect);
    QCOMPARE(copy->pageCount, 1);
    QCOMPARE(copy->currentPage, 0);
}

// Each row damages one input. In every row the expected sheet is 182 x 257, the sheet a default
// page has.
void TestPage::damagedSettingsKeepGeometryUsable_data()
{
    QTest::addColumn<int>("paperSize");
    QTest::addColumn<double>("customX");
    QTest::addColumn<double>("customY");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QSizeF>("sheet");
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("paper size -1 keeps the sheet")
        << -1 << 200.0 << 200.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("paper size 10 keeps the sheet")
        << 10 << 200.0 << 200.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("custom zero") << 6 << 0.0 << 150.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("custom negative") << 6 << 100.0 << -5.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("custom NaN") << 6 << nan << 150.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("custom infinite") << 6 << inf << 150.0 << 8.0 << QSizeF(182, 257);
    QTest::newRow("NaN margins") << 5 << 200.0 << 200.0 << nan << QSizeF(182, 257);
}

void TestPage::damagedSettingsKeepGeometryUsable()
{
    QFETCH(int, paperSize);
    QFETCH(double, customX);
    QFETCH(double, customY);
    QFETCH(double, margin);
    Page page;
    page.paperSize = paperSize;
    page.paperCustomX = customX;
    page.paperCustomY = customY;
    // The margins and the header width all take the row's value, so in the NaN row every offset
    // the stage and header are built from is NaN.
    page.marginLeft = page.marginRight = page.marginTop = page.marginBottom = margin;
    page.headerAreaWidth = margin;
    page.resetPages();
    page.addPage(false);
    // The sheet is checked first; then every rectangle derived from it must stay finite, even with
    // NaN offsets.
    QTEST(QSizeF(page.pageWidth, page.pageHeight), "sheet");
    QVERIFY(isFinite(page.stageRect));
    QVERIFY(isFinite(page.headerAreaRect));
    QVERIFY(isFinite(page.scoreRect));
}

VELMORA_TEST_MAIN(TestPage)

} // namespace tst_page
#include "tst_page.moc"
