// The page settings element "tarn-page": children and their order, number
// forms, write-then-read over every setting, and the reader's rules,
// including the fallbacks for values that would break the layout.
#include "support/testenvironment.h"

#include "app/version.h"
#include "model/page.h"
#include "model/score.h"

#include <functional>

namespace tst_page_xml {

namespace {

// Pairs a row name with a change that moves one page setting off the value a new Score starts
// with; writeThenRead checks each change with isDifferent, and everySettingChangedAtOnce and
// missingChildrenKeepCurrentValues apply all of them in list order.
struct PageSetting
{
    // Names the QTest row in writeThenRead_data; it is only a label and is never looked up in the
    // written XML.
    const char *name;
    std::function<void(Page *)> change; // to a value that 3 digits keep exactly
};

// One change per setting of the element.
const QList<PageSetting> &pageSettings()
{
    // Built once, on the first call, as a function-local static, so writeThenRead_data and
    // writeThenRead, which call this separately, index the same list and the returned reference
    // stays valid for the whole run.
    static const QList<PageSetting> settings = {
        {"paperSize", [](Page *p) { p->paperSize = PaperB5; }},
        {"paperCustomX",
         [](Page *p) {
             // Both custom-size entries also switch paperSize to PaperCustom, so their rows differ
             // from the default in two fields and the round trip must restore both.
             p->paperSize = PaperCustom;
             p->paperCustomX = 123.456789;
         }},
        {"paperCustomY",
         [](Page *p) {
             p->paperSize = PaperCustom;
             // A third has no short decimal form, so this entry reads back equal only because
             // paper-custom attributes are written unrounded, as the "custom unrounded" and
             // "margin third" rows of numberForms show.
             p->paperCustomY = 1.0 / 3.0;
         }},
        {"landscape", [](Page *p) { p->landscape = true; }},
        {"horizontal", [](Page *p) { p->horizontal = true; }},
        {"rotateLyrics", [](Page *p) { p->rotateLyrics = true; }},
        {"displayPageNumber", [](Page *p) { p->displayPageNumber = false; }},
        {"startPageNumber", [](Page *p) { p->startPageNumber = -7; }},
        {"pageText", [](Page *p) { p->pageText = QStringLiteral("第 %1 頁 <&> "); }},
        {"displayMeasureNumber", [](Page *p) { p->displayMeasureNumber = false; }},
        {"displayPartFullName", [](Page *p) { p->displayPartFullName = true; }},
        {"displayPartAbbrName", [](Page *p) { p->displayPartAbbrName = false; }},
        {"displayPartAbbrName1st", [](Page *p) { p->displayPartAbbrName1st = false; }},
        {"stageBracket", [](Page *p) { p->stageBracket = false; }},
        {"roll", [](Page *p) { p->roll = true; }},
        {"marginTop", [](Page *p) { p->marginTop = 10.123456; }},
        {"marginLeft", [](Page *p) { p->marginLeft = -2.5; }},
        {"marginBottom", [](Page *p) { p->marginBottom = 0.0; }},
        {"marginRight", [](Page *p) { p->marginRight = 7.77777; }},
        {"autoNewline", [](Page *p) { p->autoNewline = true; }},
        {"measureScale", [](Page *p) { p->measureScale = 0.95; }},
        {"lastLineFit", [](Page *p) { p->lastLineFit = true; }},
        {"pageFit", [](Page *p) { p->pageFit = true; }},
        {"drawStageLine", [](Page *p) { p->drawStageLine = false; }},
        {"gridOutline", [](Page *p) { p->gridOutline = true; }},
        {"gridOutlineWidth", [](Page *p) { p->gridOutlineWidth = 12.5; }},
        {"measurePerLine", [](Page *p) { p->measurePerLine = 0; }},
        {"measureEqualLength", [](Page *p) { p->measureEqualLength = false; }},
        {"measureTimeProportional", [](Page *p) { p->measureTimeProportional = false; }},
        {"lineWidthScale", [](Page *p) { p->lineWidthScale = 2.25; }},
        {"lineWidthPad", [](Page *p) { p->lineWidthPad = -1.5; }},
        {"headerAreaWidth", [](Page *p) { p->headerAreaWidth = 31.5; }},
        {"headerBottomPad", [](Page *p) { p->headerBottomPad = 0.0; }},
        {"insertCoverPage", [](Page *p) { p->insertCoverPage = true; }},
        {"titleFirstPageTop", [](Page *p) { p->titleFirstPageTop = false; }},
        {"drawHeaderAreaRectangle", [](Page *p) { p->drawHeaderAreaRectangle = false; }},
        {"headerAreaRectangleLineWidth", [](Page *p) { p->headerAreaRectangleLineWidth = 0.25; }},
        {"titleFirstStageTop", [](Page *p) { p->titleFirstStageTop = true; }},
        {"headerAreaSize", [](Page *p) { p->headerAreaSize = 75.5; }},
    };
    return settings;
}

// Appends a score-partwise root to the score's own document, lets writePageXml add the page
// element to it and returns that element. lastChildElement is the right pick because
// childrenInOrder shows the writer appends after whatever the parent already holds.
QDomElement writtenPage(Score &score)
{
    QDomElement root = score.document.createElement(QStringLiteral("score-partwise"));
    score.document.appendChild(root);
    score.writePageXml(&score, root);
    return root.lastChildElement();
}

// A tarn-page element holding `children`, in a document of its own.
QDomElement pageElement(QDomDocument &document, const QString &children)
{
    // The children are pasted in unescaped, so each fixture must be a well-formed fragment; a
    // malformed one aborts the run through qFatal instead of silently giving an empty element.
    const QString xml = QStringLiteral("<tarn-page>%1</tarn-page>").arg(children);
    if (!document.setContent(xml))
        qFatal("fixture is not XML: %s", qPrintable(xml));
    // The element belongs to the caller's document, which must outlive it; readerRules and
    // missingChildrenKeepCurrentValues keep that document on their own stack.
    return document.documentElement();
}

// The value of "tag" (its text) or "tag@attribute" in a written element.
QString writtenValue(const QDomElement &element, const QString &path)
{
    // "margin@top" splits into {"margin", "top"} and yields the top attribute of the first margin
    // child; "measure-scale" has one part and yields the child's text. A missing child gives an
    // empty string either way, which an expected value would then have to match.
    const QStringList parts = path.split(QLatin1Char('@'));
    const QDomElement child = element.firstChildElement(parts.first());
    return parts.size() == 2 ? child.attribute(parts.at(1)) : child.text();
}

QStringList childTags(const QDomElement &element)
{
    QStringList tags;
    // Lists only element children, in document order; text and comment nodes are skipped.
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        tags << c.tagName();
    return tags;
}

} // namespace

// Each *_data slot fills the table that QTest runs its same-named test over, once per row.
class TestPageXml : public QObject
{
    Q_OBJECT

private slots:
    void childrenInOrder();
    void numberForms_data();
    void numberForms();
    void writeThenRead_data();
    void writeThenRead();
    void everySettingChangedAtOnce();
    void readerRules_data();
    void readerRules();
    void missingChildrenKeepCurrentValues();
};

void TestPageXml::childrenInOrder()
{
    Score score(Velmora::programVersion, 1, false);
    const QDomElement element = writtenPage(score);
    QCOMPARE(element.tagName(), QStringLiteral("tarn-page"));
    QVERIFY(element.attributes().isEmpty());
    const QStringList expected = {"paper-size",
                                  "paper-custom",
                                  "landscape",
                                  "horizontal",
                                  "rotate-lyrics",
                                  "display-page-number",
                                  "start-page-number",
                                  "page-text",
                                  "display-measure-number",
                                  "display-part-full-name",
                                  "display-part-abbr-name",
                                  "display-part-abbr-name-1st",
                                  "stage-bracket",
                                  "roll",
                                  "margin",
                                  "auto-newline",
                                  "measure-scale",
                                  "last-line-fit",
                                  "page-fit",
                                  "draw-stage-line",
                                  "grid-outline",
                                  "grid-outline-width",
                                  "measure-per-line",
                                  "measure-equal-length",
                                  "measure-time-proportional",
                                  "line-width-scale",
                                  "line-width-pad",
                                  "header-area-width",
                                  "header-bottom-pad",
                                  "insert-cover-page",
                                  "title-first-page-top",
                                  "draw-header-area-rectangle",
                                  "header-area-rectangle-line-width",
                                  "title-first-stage-top",
                                  "header-area-size"};
    // Comparing the whole list fails on a missing, extra, renamed or moved child, not just on
    // absence.
    QCOMPARE(childTags(element), expected);
    // Attribute-only children carry no text; an empty page text still has
    // its (empty) text node.
    QVERIFY(!element.firstChildElement("paper-custom").hasChildNodes());
    QVERIFY(!element.firstChildElement("margin").hasChildNodes());
    // The four attributes are top, left, bottom and right, the names the margin rows of
    // readerRules read back.
    QCOMPARE(element.firstChildElement("margin").attributes().size(), 4);
    QVERIFY(element.firstChildElement("page-text").firstChild().isText());
    // Appended last, after what the parent held.
    QDomElement parent = score.document.createElement("p");
    // The parent already holds a child, so the comparison below proves the page element goes after
    // it rather than replacing or preceding it.
    parent.appendChild(score.document.createElement("tarn-property"));
    score.writePageXml(&score, parent);
    QCOMPARE(childTags(parent), QStringList({"tarn-property", "tarn-page"}));
}

void TestPageXml::numberForms_data()
{
    // Key into the field table of numberForms; a row must name one of the seven double fields
    // listed there.
    QTest::addColumn<QString>("setting"); // the Page field to set
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");

    // Plain numbers are written to 3 significant digits with trailing zeros dropped: 1.234 gives
    // "1.23", 1.0 gives "1", 1.05 stays, and 1234.5, which would need 4 digits, switches to the
    // exponent form "1.23e+03".
    QTest::newRow("3 digits round") << "measureScale" << 1.234 << "measure-scale"
                                    << "1.23";
    QTest::newRow("whole number") << "measureScale" << 1.0 << "measure-scale"
                                  << "1";
    QTest::newRow("3 digits kept") << "measureScale" << 1.05 << "measure-scale"
                                   << "1.05";
    QTest::newRow("large number") << "gridOutlineWidth" << 1234.5 << "grid-outline-width"
                                  << "1.23e+03";
    QTest::newRow("negative") << "lineWidthPad" << -0.15 << "line-width-pad"
                              << "-0.15";
    // Margins and the custom paper size are attributes written unrounded: 10.5 stays, 200 gets no
    // decimals, and a third carries 17 significant digits, enough to read back the same double.
    QTest::newRow("margin unrounded") << "marginTop" << 10.5 << "margin@top"
                                      << "10.5";
    QTest::newRow("margin third") << "marginRight" << 1.0 / 3.0 << "margin@right"
                                  << "0.33333333333333331";
    QTest::newRow("custom whole") << "paperCustomX" << 200.0 << "paper-custom@x"
                                  << "200";
    QTest::newRow("custom unrounded") << "paperCustomY" << 123.456789 << "paper-custom@y"
                                      << "123.456789";
}

void TestPageXml::numberForms()
{
    QFETCH(QString, setting);
    QFETCH(double, value);
    QFETCH(QString, path);
    QFETCH(QString, text);

    Score score(Velmora::programVersion, 1, false);
    // Maps each row's setting name to a pointer to a double member of Page, so one test body can
    // set any of these fields.
    const QHash<QString, double Page::*> fields = {
        {"measureScale", &Page::measureScale}, {"gridOutlineWidth", &Page::gridOutlineWidth},
        {"lineWidthPad", &Page::lineWidthPad}, {"marginTop", &Page::marginTop},
        {"marginRight", &Page::marginRight},   {"paperCustomX", &Page::paperCustomX},
        {"paperCustomY", &Page::paperCustomY}};
    // Sets the field on the score's own page, which writtenPage then writes.
    score.page->*fields.value(setting) = value;
    QCOMPARE(writtenValue(writtenPage(score), path), text);
}

void TestPageXml::writeThenRead_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < pageSettings().size(); ++i)
        QTest::newRow(pageSettings().at(i).name) << i;
}

// Each setting alone, so a swapped pair of fields cannot hide.
void TestPageXml::writeThenRead()
{
    QFETCH(int, index);

    Score source(Velmora::programVersion, 1, false);
    pageSettings().at(index).change(source.page);
    // Without this guard, a change that happened to equal the default would round-trip trivially
    // and prove nothing about its own child.
    QVERIFY2(source.page->isDifferent(source.defaultPage), "the change must be visible");
    const QDomElement element = writtenPage(source);

    // A second Score does the reading, so nothing set on the source's page can reach the compared
    // page except through the written element.
    Score target(Velmora::programVersion, 2, false);
    target.parsePage(target.page, element);
    // Compares the whole page, so a value read into the wrong field fails as well as a value lost.
    QVERIFY(!target.page->isDifferent(source.page));
}

void TestPageXml::everySettingChangedAtOnce()
{
    Score source(Velmora::programVersion, 1, false);
    // All changes at once: the custom entries set both paper-custom axes on top of PaperCustom,
    // while every other field holds a non-default value at the same time.
    for (const PageSetting &setting : pageSettings())
        setting.change(source.page);
    const QDomElement element = writtenPage(source);

    // A Page held by no Score receives the read; parsePage writes into the Page it is given.
    Page read;
    source.parsePage(&read, element);
    QVERIFY(!read.isDifferent(source.page));
    // 123.456789 has 9 significant digits, so exact equality shows it was not cut to 3; the same
    // holds for the 10.123456 margin below.
    QCOMPARE(read.paperCustomX, 123.456789); // attributes are unrounded
    QCOMPARE(read.marginTop, 10.123456);
}

void TestPageXml::readerRules_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected"); // as the reading page writes it again

    // Each row reads one fragment and then writes the page again. A boolean becomes true only on
    // the exact lowercase text "true": "True", "1" and " true" with a leading space all leave
    // landscape false.
    QTest::newRow("bool true") << "<landscape>true</landscape>"
                               << "landscape"
                               << "true";
    QTest::newRow("bool True") << "<landscape>True</landscape>"
                               << "landscape"
                               << "false";
    QTest::newRow("bool 1") << "<landscape>1</landscape>"
                            << "landscape"
                            << "false";
    QTest::newRow("bool padded") << "<landscape> true</landscape>"
                                 << "landscape"
                                 << "false";
    // Whole-number children that fail to convert become 0 rather than keeping the old value: "A4",
    // the fraction "2.5" and 2147483648, one past the largest 32-bit int, all give 0, while -2 is
    // kept.
    QTest::newRow("int malformed") << "<paper-size>A4</paper-size>"
                                   << "paper-size"
                                   << "0";
    QTest::newRow("int fraction") << "<start-page-number>2.5</start-page-number>"
                                  << "start-page-number"
                                  << "0";
    QTest::newRow("int negative") << "<start-page-number>-2</start-page-number>"
                                  << "start-page-number"
                                  << "-2";
    QTest::newRow("int overflow") << "<start-page-number>2147483648</start-page-number>"
                                  << "start-page-number"
                                  << "0";
    // A value of 0 is kept as written rather than replaced by a fallback.
    QTest::newRow("no measures per line means user breaks only")
        << "<measure-per-line>0</measure-per-line>"
        << "measure-per-line"
        << "0";
    // Unreadable or empty number text reads as 0, but values that are not finite do not: nan, -inf
    // and 1e400, which overflows a double, fall back to the per-field values 1.2, 25 and 60.
    QTest::newRow("number malformed") << "<measure-scale>abc</measure-scale>"
                                      << "measure-scale"
                                      << "0";
    QTest::newRow("number empty") << "<measure-scale/>"
                                  << "measure-scale"
                                  << "0";
    // Exponent notation is read too, so the writer's "1.23e+03" form comes back as a number.
    QTest::newRow("number exponent") << "<measure-scale>1.5e0</measure-scale>"
                                     << "measure-scale"
                                     << "1.5";
    // Negative and zero pads are kept, unlike paper-custom below, where zero and negative values
    // fall back.
    QTest::newRow("negative pad stays") << "<line-width-pad>-3</line-width-pad>"
                                        << "line-width-pad"
                                        << "-3";
    QTest::newRow("zero pad stays") << "<header-bottom-pad>0</header-bottom-pad>"
                                    << "header-bottom-pad"
                                    << "0";
    QTest::newRow("NaN reads default") << "<measure-scale>nan</measure-scale>"
                                       << "measure-scale"
                                       << "1.2";
    QTest::newRow("infinity reads default") << "<grid-outline-width>-inf</grid-outline-width>"
                                            << "grid-outline-width"
                                            << "25";
    QTest::newRow("overflow reads default") << "<header-area-size>1e400</header-area-size>"
                                            << "header-area-size"
                                            << "60";
    // Page text keeps its leading and trailing spaces and the %1 placeholder exactly as written.
    QTest::newRow("text unchanged") << "<page-text> - %1 - </page-text>"
                                    << "page-text"
                                    << " - %1 - ";
    QTest::newRow("paper size in range") << "<paper-size>6</paper-size>"
                                         << "paper-size"
                                         << "6";
    // Out-of-range paper sizes on either side become 9, so -1 does not clamp to the lower end; 6
    // is kept.
    QTest::newRow("paper size too large") << "<paper-size>10</paper-size>"
                                          << "paper-size"
                                          << "9";
    QTest::newRow("paper size negative") << "<paper-size>-1</paper-size>"
                                         << "paper-size"
                                         << "9";
    // Each paper-custom axis is checked alone: a missing, zero, negative or NaN value falls back
    // to 200 for that axis, while a valid x=150 next to a missing y is kept.
    QTest::newRow("custom x without y") << "<paper-custom x=\"150\"/>"
                                        << "paper-custom@x"
                                        << "150";
    QTest::newRow("custom without y reads default") << "<paper-custom x=\"150\"/>"
                                                    << "paper-custom@y"
                                                    << "200";
    QTest::newRow("custom zero") << "<paper-custom x=\"0\" y=\"90\"/>"
                                 << "paper-custom@x"
                                 << "200";
    QTest::newRow("custom negative") << "<paper-custom x=\"90\" y=\"-5\"/>"
                                     << "paper-custom@y"
                                     << "200";
    QTest::newRow("custom NaN") << "<paper-custom x=\"nan\" y=\"90\"/>"
                                << "paper-custom@x"
                                << "200";
    // A margin child replaces all four margins: attributes it lacks become 0, not their earlier
    // values, while a non-finite one falls back to 10 and a negative one is kept.
    QTest::newRow("margin top only: top") << "<margin top=\"12\"/>"
                                          << "margin@top"
                                          << "12";
    QTest::newRow("margin top only: left") << "<margin top=\"12\"/>"
                                           << "margin@left"
                                           << "0";
    QTest::newRow("margin top only: bottom") << "<margin top=\"12\"/>"
                                             << "margin@bottom"
                                             << "0";
    QTest::newRow("margin top only: right") << "<margin top=\"12\"/>"
                                            << "margin@right"
                                            << "0";
    QTest::newRow("margin negative stays") << "<margin right=\"-4\"/>"
                                           << "margin@right"
                                           << "-4";
    QTest::newRow("margin infinite reads default")
        << "<margin top=\"inf\" left=\"1\" bottom=\"1\" right=\"1\"/>"
        << "margin@top"
        << "10";
    // Tags match exactly and case-sensitively, so neither Landscape nor landscapes sets landscape.
    QTest::newRow("unknown tag") << "<Landscape>true</Landscape><landscapes>true</landscapes>"
                                 << "landscape"
                                 << "false";
    // Every child is applied in order, so of two roll children the last decides, whichever value
    // comes first.
    QTest::newRow("later duplicate wins") << "<roll>true</roll><roll>false</roll>"
                                          << "roll"
                                          << "false";
    QTest::newRow("later duplicate wins, reversed") << "<roll>false</roll><roll>true</roll>"
                                                    << "roll"
                                                    << "true";
    // Text and comment nodes between children are ignored rather than stopping the read.
    QTest::newRow("comments and text skipped") << "text<!-- c --><roll>true</roll>tail"
                                               << "roll"
                                               << "true";
    // Only direct children are settings; a roll inside another element is not applied.
    QTest::newRow("nested element is not a setting") << "<group><roll>true</roll></group>"
                                                     << "roll"
                                                     << "false";
}

void TestPageXml::readerRules()
{
    QFETCH(QString, children);
    QFETCH(QString, path);
    QFETCH(QString, expected);

    Score score(Velmora::programVersion, 1, false);
    QDomDocument fixture;
    // The fixture document owns the element being read; the score's own document is used only by
    // writtenPage for the write-back.
    score.parsePage(score.page, pageElement(fixture, children));
    QCOMPARE(writtenValue(writtenPage(score), path), expected);
}

void TestPageXml::missingChildrenKeepCurrentValues()
{
    Score score(Velmora::programVersion, 1, false);
    for (const PageSetting &setting : pageSettings())
        setting.change(score.page);
    // A separate copy, deleted at the end, to compare the page against after each read.
    Page *before = score.page->clone();

    QDomDocument fixture;
    // An empty element changes nothing, so the reader does not reset fields to defaults before
    // reading.
    score.parsePage(score.page, pageElement(fixture, QString()));
    QVERIFY(!score.page->isDifferent(before));

    // One child changes one setting; the rest stay, the sheet is not
    // recomputed and nothing else of the page is reset.
    score.parsePage(score.page, pageElement(fixture, "<roll>false</roll>"));
    QVERIFY(!score.page->roll);
    // Brings the copy in line with the one expected change, so isDifferent then checks every other
    // field.
    before->roll = false;
    QVERIFY(!score.page->isDifferent(before));
    delete before;
}

VELMORA_TEST_MAIN(TestPageXml)

} // namespace tst_page_xml
#include "tst_page_xml.moc"
