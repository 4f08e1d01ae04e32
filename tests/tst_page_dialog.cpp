// The page settings dialog on its own, fed with clones of a score's Page:
// its form, titles and sheet items, the sheet and enable rules, what Apply
// writes (only what the user changed), "Set Default Values", and
// screenshots of both tabs.
#include "support/testenvironment.h"

#include "dialogs/pagedialog.h"
#include "model/page.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/installedcatalogue.h"
#include "support/scorefile.h"

#include "ui_pagedialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace tst_page_dialog {

using namespace TestSupport;

namespace {

// Looks a widget up by object name and stops the whole test run with qFatal when none is found, so
// a renamed widget in the form fails at once rather than being dereferenced as null.
template <class T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// A new score's Page and defaults, and the clone the main window would hand
// to the dialog.
struct EditedPage
{
    // The clone is made in the initializer list from score.page. This works only because members
    // are initialized in declaration order and score is declared before copy, so swapping the two
    // fields would clone from a Score not yet built.
    EditedPage() : copy(score.page->clone()) {}

    Score score{QStringLiteral("5.3.1"), 0, false};
    // Owns the clone. The dialog only ever gets the raw pointer from get(), so the page it edits
    // lives exactly as long as the fixture.
    std::unique_ptr<Page> copy;
};

bool isEnabled(const QWidget &dialog, const char *name)
{
    // Goes through child, so a wrong name aborts the run instead of reading as a disabled widget.
    return child<QWidget>(dialog, name)->isEnabled();
}

// The enabled state of every widget of the dialog, by object name.
QMap<QString, bool> enabledStates(const QWidget &dialog)
{
    // Widgets without an object name are skipped because they cannot be keyed. If two widgets
    // shared a name, insert would keep whichever was found last. Because QMap keeps its keys
    // sorted, anything built by walking the result comes out in alphabetical order.
    QMap<QString, bool> states;
    for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (!widget->objectName().isEmpty())
            states.insert(widget->objectName(), widget->isEnabled());
    }
    return states;
}

using PageChange = std::function<void(Page *)>;

} // namespace

// Qt Test runs each private slot as one test function, in declaration order, and calls init before
// each. A slot ending in _data fills the rows for the slot of the same name.
class TestPageDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void form();
    void titlesAndSheetItems();
    void sheetRule();
    void applyStoresTypedCustomSize();
    void loadThenApplyLeavesPage_data();
    void loadThenApplyLeavesPage();
    void applyWritesOnlyChangedWidgets();
    void enableRules();
    void setDefaultValuesWritesNothingUntilApply();
    void defaultOrientationOnDoubleSheet();
    void badInputBeforeSetDialog();
    void geometryKept();
    void screenshots();
    void translatedTextsFit();
};

// Runs before every test function, so each test starts from the same prompter and from empty
// stored settings.
void TestPageDialog::init()
{
    prompter().reset();
    // Clearing the stored settings keeps any dialog built here from restoring a geometry left by
    // an earlier test. geometryKept relies on this: the geometry it reads back must come from its
    // own dialog.
    QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Page")).clear();
}

void TestPageDialog::form()
{
    // A plain QDialog with only the generated form and no PageDialog, so the values checked are
    // those of the form itself, before any dialog code has touched them.
    QDialog dialog;
    Ui_PageDialog form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("PageDialog"));
    QCOMPARE(dialog.size(), QSize(872, 632));
    // Index 1 is the tab holding the sheet list, as screenshots shows; index 0 is the Measure tab.
    QCOMPARE(form.tabWidget->currentIndex(), 1);
    QVERIFY(form.radioButtonPageVertical->isChecked());
    QVERIFY(!form.radioButtonPageHorizontal->isChecked());
    QVERIFY(form.radioButtonPageOutMulti->isChecked());
    QVERIFY(form.radioButtonMesPerLineFixed->isChecked());
    QCOMPARE(form.spinBoxMeasurePerLine->value(), 1);
    QCOMPARE(form.spinBoxMeasurePerLine->minimum(), 1);
    QVERIFY(form.radioButtonScoreHorizontal->isChecked());
    // Already disabled by the form. enableRules shows it becomes enabled only while the measure
    // bar-line check box is checked.
    QVERIFY(!form.checkBoxBarLineSNMode->isEnabled());
    // The form leaves the sheet list empty; PageDialog fills it with ten entries, as
    // titlesAndSheetItems checks.
    QCOMPARE(form.comboBoxPaperSize->count(), 0);
    // Both custom sheet sides share the range 50 to 2000 in steps of 50 and start at 500. The
    // loader rows use 20 and 2500 to fall outside that range.
    for (const QDoubleSpinBox *box :
         {form.doubleSpinBoxSheetCustomX, form.doubleSpinBoxSheetCustomY}) {
        QCOMPARE(box->minimum(), 50.0);
        QCOMPARE(box->maximum(), 2000.0);
        QCOMPARE(box->singleStep(), 50.0);
        QCOMPARE(box->value(), 500.0);
    }
    // This maximum of 20 is why a stored 25 shows as 20.0 in applyWritesOnlyChangedWidgets.
    QCOMPARE(form.doubleSpinBoxLineWidthPad->maximum(), 20.0);
    QCOMPARE(form.doubleSpinBoxLineWidthPad->decimals(), 3);
    // A stored measure scale of 6.3 is above this maximum of 5, so the box can only show it
    // clamped.
    QCOMPARE(form.doubleSpinBoxMeasureScale->maximum(), 5.0);
    QCOMPARE(form.doubleSpinBoxHeaderAreaSize->decimals(), 1);
    QCOMPARE(form.doubleSpinBoxHeaderAreaSize->maximum(), 1000.0);
    QCOMPARE(form.doubleSpinBoxGridOutlineWidth->decimals(), 2);
    QVERIFY(form.checkBoxInsertCoverPage->isChecked());
    QVERIFY(form.pushButtonOK->isDefault());
    QVERIFY(!form.pushButtonApply->isDefault());
    QCOMPARE(form.checkBoxPageFit->font().pointSize(), 14);
    QVERIFY(form.labelPaperSize->font().bold());
    QCOMPARE(form.doubleSpinBoxMarginBottom->font().pointSize(), 11);
    // The two spaces are part of the expected text.
    QCOMPARE(form.labelLinePad->text(), QStringLiteral("Clearance  (mm)"));
}

void TestPageDialog::titlesAndSheetItems()
{
    // The order of this list is the order of the stored paper sizes: each item's data equals its
    // index. Index 9 is therefore the JIS B4 double sheet that sheetRule expects for
    // PaperJisB4DoubleJisB5.
    const QStringList items = {"A3",
                               "A4",
                               "B4",
                               "B5",
                               "JIS B4",
                               "JIS B5",
                               "Custom",
                               "A3 Landscape (A4 Portrait x 2)",
                               "B4 Landscape (B5 Portrait x 2)",
                               "JIS B4 Landscape (JIS B5 Portrait x 2)"};
    {
        PageDialog dialog(nullptr);
        // A freshly built dialog carries a shorter title than the one retranslate sets below.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Page Settings"));
        auto *sheets = child<QComboBox>(dialog, "comboBoxPaperSize");
        QCOMPARE(sheets->count(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(sheets->itemText(i), items.at(i));
            QCOMPARE(sheets->itemData(i).toInt(), i);
        }
        // retranslate sets a different window title, along with the tab and button texts checked
        // next.
        dialog.retranslate();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Measure/Page Settings"));
        QCOMPARE(child<QTabWidget>(dialog, "tabWidget")->tabText(0), QStringLiteral("Measure"));
        QCOMPARE(child<QRadioButton>(dialog, "radioButtonPageVertical")->text(),
                 QStringLiteral("Portrait"));
        QCOMPARE(child<QPushButton>(dialog, "pushButtonOK")->text(), QStringLiteral("OK"));
    }

    // In Japanese the sheet names stay, the described sheets are translated.
    const InstalledCatalogue catalogue(QStringLiteral("ja"));
    // A missing catalogue fails here instead of later, where untranslated texts would only be
    // compared with themselves.
    QVERIFY(catalogue.isInstalled());
    // This dialog is built and retranslated while the Japanese catalogue is installed.
    PageDialog dialog(nullptr);
    dialog.retranslate();
    auto *sheets = child<QComboBox>(dialog, "comboBoxPaperSize");
    // The first six entries, A3 to JIS B5, keep their names in any language.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(sheets->itemText(i), items.at(i));
    // Entries 6 to 9, Custom and the three double sheets, must differ from English and equal the
    // catalogue's own translation in the PageDialog context.
    for (int i = 6; i < items.size(); ++i) {
        QVERIFY(sheets->itemText(i) != items.at(i));
        QCOMPARE(sheets->itemText(i),
                 catalogue.translator.translate("PageDialog", qPrintable(items.at(i))));
    }
    QCOMPARE(dialog.windowTitle(),
             catalogue.translator.translate("PageDialog", "Velmora: Measure/Page Settings"));
}

void TestPageDialog::sheetRule()
{
    EditedPage fixture;
    // A new score's defaults start on the JIS B4 double sheet, the last entry in the list.
    QCOMPARE(fixture.score.defaultPage->paperSize, int(PaperJisB4DoubleJisB5));
    PageDialog dialog(nullptr);
    auto *sheets = child<QComboBox>(dialog, "comboBoxPaperSize");
    auto *portrait = child<QRadioButton>(dialog, "radioButtonPageVertical");
    auto *landscape = child<QRadioButton>(dialog, "radioButtonPageHorizontal");

    // The defaults page serves as both the edited page and the defaults here, because only the
    // sheet rule is under test.
    dialog.setDialog(fixture.score.defaultPage, fixture.score.defaultPage);
    QCOMPARE(sheets->currentIndex(), 9);
    // A double sheet forces Portrait and disables both orientation buttons, so the orientation
    // cannot be turned.
    QVERIFY(portrait->isChecked());
    QVERIFY(!portrait->isEnabled());
    QVERIFY(!landscape->isEnabled());

    // PaperB4 works as a list index because item data equals index. Choosing a single sheet
    // enables both buttons and leaves Portrait checked.
    sheets->setCurrentIndex(PaperB4);
    QVERIFY(portrait->isEnabled());
    QVERIFY(landscape->isEnabled());
    QVERIFY(portrait->isChecked());

    // A double sheet chosen while "Landscape" shows turns it to portrait.
    landscape->setChecked(true);
    // A double sheet chosen by the user runs the rule at once, turning Landscape back to Portrait.
    sheets->setCurrentIndex(PaperA3DoubleA4);
    QVERIFY(portrait->isChecked());
    QVERIFY(!landscape->isEnabled());

    // A page whose sheet the list already shows runs no sheet rule: the
    // buttons keep the state they had, here enabled by hand.
    portrait->setEnabled(true);
    landscape->setEnabled(true);
    // The list already shows this sheet from the choice made above, so loading the page changes no
    // selection.
    fixture.copy->paperSize = PaperA3DoubleA4;
    dialog.setDialog(fixture.copy.get(), fixture.score.defaultPage);
    QVERIFY(portrait->isEnabled());
    QVERIFY(landscape->isEnabled());
}

void TestPageDialog::applyStoresTypedCustomSize()
{
    // The C locale is made the default so the typed "300.7" is read with a dot as the decimal
    // separator, whatever the machine's locale is.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EditedPage fixture;
    // A custom sheet of 250 by 400 in portrait.
    fixture.copy->paperSize = PaperCustom;
    fixture.copy->paperCustomX = 250.0;
    fixture.copy->paperCustomY = 400.0;
    fixture.copy->landscape = false;
    PageDialog dialog(nullptr);
    QSignalSpy applied(&dialog, &PageDialog::sigPageApply);
    dialog.setDialog(fixture.copy.get(), fixture.score.defaultPage);

    // An apply right after loading emits sigPageApply once.
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QVERIFY(!fixture.copy->isDifferent(fixture.score.page) ||
            fixture.copy->paperSize != fixture.score.page->paperSize);

    auto *width = child<QDoubleSpinBox>(dialog, "doubleSpinBoxSheetCustomX");
    // selectAll followed by keyClicks replaces the shown text instead of appending to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("300.7"));
    QCOMPARE(width->value(), 300.7);
    // The orientation is changed as well, so the size checks below see the sides swapped.
    child<QRadioButton>(dialog, "radioButtonPageHorizontal")->setChecked(true);
    child<QPushButton>(dialog, "pushButtonApply")->click();
    // The locale is restored before the stored values are checked. A failing QCOMPARE returns from
    // the function and would otherwise leave the C locale as the default for later tests.
    QLocale::setDefault(previous);

    QCOMPARE(applied.count(), 2);
    // The typed 300.7 is stored as 300.0, although the box showed 300.7. The untouched height
    // keeps its 400.
    QCOMPARE(fixture.copy->paperCustomX, 300.0);
    QCOMPARE(fixture.copy->paperCustomY, 400.0);
    QVERIFY(fixture.copy->landscape);
    // The sheet and the score rectangle follow: landscape swaps the sides.
    QCOMPARE(fixture.copy->pageWidth, 400.0);
    QCOMPARE(fixture.copy->pageHeight, 300.0);
    // The score rectangle is one sheet high and as wide as all pages side by side: 400 times
    // pageCount.
    QCOMPARE(fixture.copy->scoreRect.width(), 400.0 * fixture.copy->pageCount);
    QCOMPARE(fixture.copy->scoreRect.height(), 300.0);
}

void TestPageDialog::loadThenApplyLeavesPage_data()
{
    // Each row supplies a function that changes the clone before it is loaded. Several rows set
    // values their widgets cannot hold, such as a sheet past the ten list entries, custom sides
    // outside 50 to 2000, or counts below a minimum of 1.
    QTest::addColumn<PageChange>("change");
    // Wraps newRow so each row is just a name and a change.
    const auto row = [](const char *name, PageChange change) { QTest::newRow(name) << change; };
    row("sheet A4", [](Page *p) { p->paperSize = PaperA4; });
    // 12 lies past the last list index, 9.
    row("sheet beyond the list", [](Page *p) { p->paperSize = 12; });
    row("custom size with fraction", [](Page *p) {
        p->paperSize = PaperCustom;
        p->paperCustomX = 333.3;
        p->paperCustomY = 444.4;
    });
    // 20 is below, and 2500 above, the custom sides' range of 50 to 2000.
    row("custom size beyond range", [](Page *p) {
        p->paperSize = PaperCustom;
        p->paperCustomX = 20.0;
        p->paperCustomY = 2500.0;
    });
    row("landscape", [](Page *p) {
        p->paperSize = PaperA4;
        p->landscape = true;
    });
    // The new score's sheet is a double sheet, which the dialog shows only in portrait; the stored
    // landscape flag must still survive.
    row("landscape on a double sheet", [](Page *p) { p->landscape = true; });
    row("horizontal", [](Page *p) { p->horizontal = !p->horizontal; });
    row("rotate lyrics", [](Page *p) { p->rotateLyrics = !p->rotateLyrics; });
    row("page numbers", [](Page *p) { p->displayPageNumber = !p->displayPageNumber; });
    row("start page number", [](Page *p) { p->startPageNumber = 7; });
    row("start page number beyond range", [](Page *p) { p->startPageNumber = 250; });
    row("page text", [](Page *p) { p->pageText = QStringLiteral("Sakura - %1"); });
    row("stage bracket", [](Page *p) { p->stageBracket = !p->stageBracket; });
    row("measure number", [](Page *p) { p->displayMeasureNumber = !p->displayMeasureNumber; });
    row("part full name", [](Page *p) { p->displayPartFullName = !p->displayPartFullName; });
    row("part abbreviation", [](Page *p) { p->displayPartAbbrName = !p->displayPartAbbrName; });
    row("abbreviation first stage",
        [](Page *p) { p->displayPartAbbrName1st = !p->displayPartAbbrName1st; });
    row("roll", [](Page *p) { p->roll = !p->roll; });
    row("margins", [](Page *p) {
        p->marginTop = 12.5;
        p->marginLeft = 3.25;
        p->marginBottom = 0.0;
        p->marginRight = 40.0;
    });
    row("margin with more decimals", [](Page *p) { p->marginTop = 12.345; });
    row("margin beyond range", [](Page *p) { p->marginLeft = 150.0; });
    row("cover page", [](Page *p) { p->insertCoverPage = !p->insertCoverPage; });
    row("first page top", [](Page *p) { p->titleFirstPageTop = !p->titleFirstPageTop; });
    row("header area width", [](Page *p) { p->headerAreaWidth = 42.5; });
    row("header bottom pad", [](Page *p) { p->headerBottomPad = 250.0; });
    row("header outline",
        [](Page *p) { p->drawHeaderAreaRectangle = !p->drawHeaderAreaRectangle; });
    row("header outline width", [](Page *p) { p->headerAreaRectangleLineWidth = 0.05; });
    row("first stage top", [](Page *p) { p->titleFirstStageTop = !p->titleFirstStageTop; });
    row("header area size", [](Page *p) { p->headerAreaSize = 81.25; });
    row("automatic line break", [](Page *p) { p->autoNewline = !p->autoNewline; });
    row("measure scale", [](Page *p) { p->measureScale = 2.5; });
    row("measure scale beyond range", [](Page *p) { p->measureScale = 6.3; });
    row("last line fit", [](Page *p) { p->lastLineFit = !p->lastLineFit; });
    row("page fit", [](Page *p) { p->pageFit = !p->pageFit; });
    row("banded", [](Page *p) { p->drawStageLine = !p->drawStageLine; });
    row("grid outline", [](Page *p) { p->gridOutline = !p->gridOutline; });
    row("grid outline width", [](Page *p) { p->gridOutlineWidth = 12.5; });
    row("measures per line", [](Page *p) { p->measurePerLine = 6; });
    // 0 is below the spin box minimum of 1.
    row("measures per line zero", [](Page *p) { p->measurePerLine = 0; });
    row("equal lengths", [](Page *p) { p->measureEqualLength = !p->measureEqualLength; });
    row("time proportional",
        [](Page *p) { p->measureTimeProportional = !p->measureTimeProportional; });
    row("part width rate", [](Page *p) { p->lineWidthScale = 1.75; });
    row("space between stages", [](Page *p) { p->lineWidthPad = 7.5; });
    // 25 is above the box's maximum of 20.
    row("space between stages beyond range", [](Page *p) { p->lineWidthPad = 25.0; });
    row("bar lines", [](Page *p) { p->measureDisplayBarline = !p->measureDisplayBarline; });
    row("staff notation bar lines",
        [](Page *p) { p->barlineStaffNotationMode = !p->barlineStaffNotationMode; });
    row("time signatures",
        [](Page *p) { p->measureDisplayTimeSignature = !p->measureDisplayTimeSignature; });
    row("time signature first part", [](Page *p) {
        p->measureDisplayTimeSignatureFirstPart = !p->measureDisplayTimeSignatureFirstPart;
    });
}

// Loading a page and applying at once changes none of its settings, even
// one the widgets cannot show.
void TestPageDialog::loadThenApplyLeavesPage()
{
    QFETCH(PageChange, change);
    EditedPage fixture;
    change(fixture.copy.get());
    // The snapshot is taken after the row's change and before the dialog sees the page.
    std::unique_ptr<Page> before(fixture.copy->clone());
    // Each row must really differ from the score's page, either as isDifferent sees it or in
    // paperSize. paperSize is compared on its own here and again after the apply.
    QVERIFY(before->isDifferent(fixture.score.page) ||
            before->paperSize != fixture.score.page->paperSize);

    PageDialog dialog(nullptr);
    QSignalSpy applied(&dialog, &PageDialog::sigPageApply);
    dialog.setDialog(fixture.copy.get(), fixture.score.defaultPage);
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    // After a load and an immediate apply, the page must equal the snapshot, including values the
    // widgets showed clamped.
    QVERIFY(!fixture.copy->isDifferent(before.get()));
    QCOMPARE(fixture.copy->paperSize, before->paperSize);
}

// Only the widgets the user changed are written; stored values the boxes
// cannot show survive an unrelated edit.
void TestPageDialog::applyWritesOnlyChangedWidgets()
{
    EditedPage fixture;
    Page *page = fixture.copy.get();
    // Each of these values is one its widget cannot show: 0 under the minimum of 1, 25 over the
    // maximum of 20, sheet 12 past the list, and a margin with three decimals.
    page->measurePerLine = 0;
    page->lineWidthPad = 25.0;
    page->drawStageLine = false;
    page->paperSize = 12;
    page->marginTop = 12.345;
    PageDialog dialog(nullptr);
    dialog.setDialog(page, fixture.score.defaultPage);
    // The boxes show the clamped values, 1 and 20.
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxMeasurePerLine")->value(), 1);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxLineWidthPad")->value(), 20.0);

    // Two edits in widgets unrelated to the values that cannot be shown.
    child<QCheckBox>(dialog, "checkBoxStageBracket")->toggle();
    child<QLineEdit>(dialog, "lineEditPageText")->setText(QStringLiteral("p. "));
    dialog.apply();
    QCOMPARE(page->stageBracket, !fixture.score.page->stageBracket);
    QCOMPARE(page->pageText, QStringLiteral("p. "));
    // Untouched widgets write nothing, so their clamped display values never reach the page.
    QCOMPARE(page->measurePerLine, 0);
    QCOMPARE(page->lineWidthPad, 25.0);
    QCOMPARE(page->paperSize, 12);
    QCOMPARE(page->marginTop, 12.345);

    // A changed box writes what it shows; a new load forgets the edits.
    child<QDoubleSpinBox>(dialog, "doubleSpinBoxLineWidthPad")->setValue(3.5);
    dialog.apply();
    // Once changed, the box writes what it shows, while the untouched count keeps its 0.
    QCOMPARE(page->lineWidthPad, 3.5);
    QCOMPARE(page->measurePerLine, 0);
    // setDialog forgets which widgets were changed, so the next apply leaves the reset value of 25
    // in place.
    page->lineWidthPad = 25.0;
    dialog.setDialog(page, fixture.score.defaultPage);
    dialog.apply();
    QCOMPARE(page->lineWidthPad, 25.0);
}

void TestPageDialog::enableRules()
{
    EditedPage fixture;
    Page *page = fixture.copy.get();
    // The page starts in fixed measures per line, with First Page Top on, stage lines drawn, and
    // bar lines and time signatures hidden.
    page->autoNewline = false;
    page->titleFirstPageTop = true;
    page->drawStageLine = true;
    page->measureDisplayBarline = false;
    page->measureDisplayTimeSignature = false;
    PageDialog dialog(nullptr);
    dialog.setDialog(page, fixture.score.defaultPage);

    // Fixed mode enables the count and the equal-length option. Automatic line breaks enable
    // time-proportional spacing and the measure scale instead.
    const auto measuresPerStage = [&](bool fixed) {
        QCOMPARE(isEnabled(dialog, "spinBoxMeasurePerLine"), fixed);
        QCOMPARE(isEnabled(dialog, "checkBoxMeasureEqualLength"), fixed);
        QCOMPARE(isEnabled(dialog, "checkBoxMeasureTimeProportional"), !fixed);
        QCOMPARE(isEnabled(dialog, "doubleSpinBoxMeasureScale"), !fixed);
    };
    measuresPerStage(true);
    child<QRadioButton>(dialog, "radioButtonAutoNewLine")->setChecked(true);
    measuresPerStage(false);
    child<QRadioButton>(dialog, "radioButtonMesPerLineFixed")->setChecked(true);
    measuresPerStage(true);

    // "First Page Top" switches exactly its seven widgets.
    const QMap<QString, bool> before = enabledStates(dialog);
    child<QCheckBox>(dialog, "checkBoxFirstPageTop")->setChecked(false);
    const QMap<QString, bool> after = enabledStates(dialog);
    QStringList switched;
    // QMap iterates in sorted key order, so switched comes out alphabetically, matching the order
    // of the list it is compared with.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (after.value(it.key()) != it.value())
            switched << it.key();
    }
    QCOMPARE(
        switched,
        QStringList({"checkBoxDrawHeaderAreaRect", "doubleSpinBoxHeaderAreaLineWidth",
                     "doubleSpinBoxHeaderAreaWidth", "doubleSpinBoxHeaderBottomPad",
                     "labelHeaderAreaLineWidth", "labelHeaderAreaWidth", "labelHeaderBottomPad"}));
    // Every switched widget was enabled before, so unchecking First Page Top only ever disables.
    for (const QString &name : std::as_const(switched))
        QVERIFY2(before.value(name), qPrintable(name));

    // As loaded, the space between stages is disabled and the grid outline enabled. Choosing the
    // band layout swaps them and also disables the outline width.
    QVERIFY(!isEnabled(dialog, "doubleSpinBoxLineWidthPad"));
    QVERIFY(isEnabled(dialog, "checkBoxGridOutline"));
    child<QRadioButton>(dialog, "radioButtonBand")->setChecked(true);
    QVERIFY(isEnabled(dialog, "doubleSpinBoxLineWidthPad"));
    QVERIFY(!isEnabled(dialog, "checkBoxGridOutline"));
    QVERIFY(!isEnabled(dialog, "doubleSpinBoxGridOutlineWidth"));

    // Disabled because the page was loaded with bar lines hidden.
    QVERIFY(!isEnabled(dialog, "checkBoxBarLineSNMode"));
    child<QCheckBox>(dialog, "checkBoxDisplayMeasureBarLine")->setChecked(true);
    QVERIFY(isEnabled(dialog, "checkBoxBarLineSNMode"));
    // Loading an unchecked box into an unchecked box runs no rule; the
    // user's toggles do.
    child<QCheckBox>(dialog, "checkBoxDisplayTimeSignature")->setChecked(true);
    // Checking time signatures by hand enables the first-part option; unchecking disables it
    // again.
    QVERIFY(isEnabled(dialog, "checkBoxDisplayTimeSignatureFirtPart"));
    child<QCheckBox>(dialog, "checkBoxDisplayTimeSignature")->setChecked(false);
    QVERIFY(!isEnabled(dialog, "checkBoxDisplayTimeSignatureFirtPart"));
    child<QCheckBox>(dialog, "checkBoxDisplayMeasureBarLine")->setChecked(false);
    QVERIFY(!isEnabled(dialog, "checkBoxBarLineSNMode"));

    // The first-stage-only option follows the abbreviation check box in both directions.
    child<QCheckBox>(dialog, "checkBoxDisplayPartAbbrName")->setChecked(false);
    QVERIFY(!isEnabled(dialog, "checkBoxOnly1stStage"));
    child<QCheckBox>(dialog, "checkBoxDisplayPartAbbrName")->setChecked(true);
    QVERIFY(isEnabled(dialog, "checkBoxOnly1stStage"));
}

void TestPageDialog::setDefaultValuesWritesNothingUntilApply()
{
    EditedPage fixture;
    // The score's defaults are edited in place; the dialog reads them when Set Default Values
    // runs.
    Page *defaults = fixture.score.defaultPage;
    defaults->pageText = QStringLiteral("default text");
    defaults->gridOutline = true;
    defaults->gridOutlineWidth = 40.0;
    defaults->barlineStaffNotationMode = true;
    defaults->marginLeft = 22.0;
    defaults->measurePerLine = 5;
    defaults->autoNewline = true;
    defaults->paperCustomX = 600.0;
    defaults->paperCustomY = 410.5; // not typed: kept with its fraction
    Page *page = fixture.copy.get();
    // Every field on the page differs from its default, so each check below shows which side a
    // widget took.
    page->paperSize = PaperB5;
    page->pageText = QStringLiteral("mine");
    page->gridOutline = false;
    page->gridOutlineWidth = 10.0;
    page->barlineStaffNotationMode = false;
    page->marginLeft = 3.0;
    page->measurePerLine = 0;
    page->autoNewline = false;
    // Set opposite to the default so that a restored value can be seen.
    page->stageBracket = !defaults->stageBracket;
    std::unique_ptr<Page> before(page->clone());

    PageDialog dialog(nullptr);
    QSignalSpy applied(&dialog, &PageDialog::sigPageApply);
    dialog.setDialog(page, defaults);
    child<QPushButton>(dialog, "pushButtonSetDefaultValues")->click();
    // Of the fields checked, Set Default Values keeps the page's sheet, page text, grid outline
    // and its width, and staff-notation bar lines. It takes the left margin, measures per line,
    // custom width, line-break mode and stage bracket from the defaults.
    QCOMPARE(child<QComboBox>(dialog, "comboBoxPaperSize")->currentIndex(), int(PaperB5));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditPageText")->text(), QStringLiteral("mine"));
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxGridOutline")->isChecked());
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxGridOutlineWidth")->value(), 10.0);
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxBarLineSNMode")->isChecked());
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxMarginLeft")->value(), 22.0);
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxMeasurePerLine")->value(), 5);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxSheetCustomX")->value(), 600.0);
    QVERIFY(child<QRadioButton>(dialog, "radioButtonAutoNewLine")->isChecked());
    // The restored automatic line breaks run the same enable rule as a user's choice would.
    QVERIFY(isEnabled(dialog, "doubleSpinBoxMeasureScale"));
    QVERIFY(!isEnabled(dialog, "spinBoxMeasurePerLine"));
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxStageBracket")->isChecked(), defaults->stageBracket);

    // Nothing written yet; Cancel keeps it so.
    QVERIFY(!page->isDifferent(before.get()));
    child<QPushButton>(dialog, "pushButtonCancel")->click();
    QVERIFY(!page->isDifferent(before.get()));
    // Neither Set Default Values nor Cancel emits sigPageApply.
    QCOMPARE(applied.count(), 0);

    // Apply writes the defaults shown, and keeps what was kept.
    dialog.setDialog(page, defaults);
    // Called directly rather than through the button, on a freshly loaded page.
    dialog.setDefaultValues();
    dialog.apply();
    // The sheet and page text kept by Set Default Values are written back unchanged.
    QCOMPARE(page->paperSize, int(PaperB5));
    QCOMPARE(page->pageText, QStringLiteral("mine"));
    QCOMPARE(page->gridOutlineWidth, 10.0);
    // The margin of 22 and measures per line of 5 come from the defaults, not from the page's 3
    // and 0.
    QCOMPARE(page->marginLeft, 22.0);
    QCOMPARE(page->measurePerLine, 5);
    QVERIFY(page->autoNewline);
    // The custom width shows as 600 and is stored as 600. The height was never typed, so it keeps
    // its fraction, 410.5, unlike the typed width in applyStoresTypedCustomSize.
    QCOMPARE(page->paperCustomX, 600.0);
    QCOMPARE(page->paperCustomY, 410.5);
    QCOMPARE(page->stageBracket, defaults->stageBracket);
}

// The orientation follows the defaults, then the sheet rule runs for the
// sheet that stays: a double sheet ends on "Portrait", both disabled.
void TestPageDialog::defaultOrientationOnDoubleSheet()
{
    EditedPage fixture;
    Page *defaults = fixture.score.defaultPage;
    Page *page = fixture.copy.get();
    // A single A4 sheet in landscape, so both orientation buttons are free.
    page->paperSize = PaperA4;
    page->landscape = true;
    PageDialog dialog(nullptr);
    dialog.setDialog(page, defaults);
    auto *portrait = child<QRadioButton>(dialog, "radioButtonPageVertical");
    auto *landscape = child<QRadioButton>(dialog, "radioButtonPageHorizontal");
    QVERIFY(landscape->isChecked());

    // With landscape in the defaults, the Landscape button stays checked and enabled.
    defaults->landscape = true;
    dialog.setDefaultValues();
    QVERIFY(landscape->isChecked());
    QVERIFY(landscape->isEnabled());
    // Portrait in the defaults turns the dialog to Portrait.
    defaults->landscape = false;
    dialog.setDefaultValues();
    QVERIFY(portrait->isChecked());

    page->paperSize = PaperJisB4DoubleJisB5;
    page->landscape = false;
    dialog.setDialog(page, defaults);
    // Enabled by hand so that their disabled state afterwards shows the rule ran inside
    // setDefaultValues.
    portrait->setEnabled(true);
    landscape->setEnabled(true);
    // The defaults ask for landscape, which the double sheet overrides.
    defaults->landscape = true;
    dialog.setDefaultValues();
    QVERIFY(portrait->isChecked());
    QVERIFY(!portrait->isEnabled());
    QVERIFY(!landscape->isEnabled());
    // The stored orientation stays portrait.
    dialog.apply();
    QVERIFY(!page->landscape);
}

void TestPageDialog::badInputBeforeSetDialog()
{
    // No page has been loaded with setDialog.
    PageDialog dialog(nullptr);
    QSignalSpy applied(&dialog, &PageDialog::sigPageApply);
    child<QPushButton>(dialog, "pushButtonSetDefaultValues")->click();
    child<QPushButton>(dialog, "pushButtonApply")->click();
    // Before any load, neither button leads to an apply signal.
    QCOMPARE(applied.count(), 0);
}

// Closing stores the window geometry under the dialog's own name; the next
// dialog opens where the last one closed.
void TestPageDialog::geometryKept()
{
    QRect closedAt;
    {
        PageDialog dialog(nullptr);
        // Shown and exposed so that move acts on a real window and geometry reports where it
        // landed.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(120, 70);
        closedAt = dialog.geometry();
        // Cancel closes the dialog, and the geometry is saved on this close.
        child<QPushButton>(dialog, "pushButtonCancel")->click();
        QVERIFY(!dialog.isVisible());
    }
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Page"));
    // Stored under the key geometry in the same settings that init clears.
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    PageDialog dialog(nullptr);
    // The new dialog takes the stored geometry while it is being built, before it is ever shown.
    QCOMPARE(dialog.geometry(), closedAt);
}

// The dialog loaded from the sample score's page, each tab in turn.
void TestPageDialog::screenshots()
{
    Score score(QStringLiteral("5.3.1"), 0, false);
    // The sample score supplies a page with real values to load.
    QVERIFY(loadScoreFile(score, samplePath()));
    std::unique_ptr<Page> copy(score.page->clone());
    PageDialog dialog(nullptr);
    // Texts are set before loading, as in translatedTextsFit.
    dialog.retranslate();
    dialog.setDialog(copy.get(), score.defaultPage);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = child<QTabWidget>(dialog, "tabWidget");
    // Widgets that must appear inside the dialog on either tab.
    const QStringList always = {"tabWidget", "pushButtonSetDefaultValues", "pushButtonApply",
                                "pushButtonOK", "pushButtonCancel"};

    tabs->setCurrentIndex(0);
    // A short wait lets the tab change be painted before the grab.
    QTest::qWait(20);
    TestSupport::grabDialog(dialog, QStringLiteral("page-dialog-measure"));
    // Lists the widgets expected within the dialog on the Measure tab.
    checkShownInside(dialog,
                     always + QStringList{"groupBoxDirection", "groupBoxMeasureStyle",
                                          "groupBoxMesPerLine", "groupBoxMeasureNumber",
                                          "checkBoxLastLineFit", "doubleSpinBoxMeasureScale"});
    tabs->setCurrentIndex(1);
    QTest::qWait(20);
    TestSupport::grabDialog(dialog, QStringLiteral("page-dialog-page"));
    checkShownInside(dialog,
                     always + QStringList{"comboBoxPaperSize", "groupBoxHeaderArea",
                                          "groupBoxPageMargin", "groupBoxPageOutput",
                                          "doubleSpinBoxMarginBottom", "checkBoxInsertCoverPage"});
}

// In Japanese every label, button, check box and the sheet list of both
// tabs is as wide as its translated text needs: none is cut off.
void TestPageDialog::translatedTextsFit()
{
    const InstalledCatalogue catalogue(QStringLiteral("ja"));
    QVERIFY(catalogue.isInstalled());
    Score score(QStringLiteral("5.3.1"), 0, false);
    QVERIFY(loadScoreFile(score, samplePath()));
    std::unique_ptr<Page> copy(score.page->clone());
    PageDialog dialog(nullptr);
    dialog.retranslate();
    dialog.setDialog(copy.get(), score.defaultPage);
    // The Apply text proves the catalogue took effect before any width is measured.
    QCOMPARE(child<QPushButton>(dialog, "pushButtonApply")->text(),
             catalogue.translator.translate("PageDialog", "Apply"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = child<QTabWidget>(dialog, "tabWidget");
    QStringList cut;
    // Each tab is shown and grabbed in turn, so a failure leaves a picture of every tab.
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QTest::qWait(20);
        TestSupport::grabDialog(dialog, QStringLiteral("page-dialog-ja-%1").arg(tab));
        // findChildren also returns widgets on the hidden tab; the isVisible tests restrict the
        // checks to the tab being shown.
        for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
            // Check boxes and radio buttons count too, since both derive from QAbstractButton.
            const bool hasText = qobject_cast<const QLabel *>(widget) ||
                                 qobject_cast<const QAbstractButton *>(widget);
            // A list needs the width of its longest item.
            if (qobject_cast<const QComboBox *>(widget) && widget->isVisible() &&
                widget->width() < widget->sizeHint().width())
                cut << QStringLiteral("%1 %2 below %3")
                           .arg(widget->objectName())
                           .arg(widget->width())
                           .arg(widget->sizeHint().width());
            // A label or button narrower than its minimum size hint has its text cut.
            if (hasText && widget->isVisible() &&
                widget->width() < widget->minimumSizeHint().width())
                cut << widget->objectName();
        }
    }
    // The failure message names every cut widget, and for lists it also gives their width and the
    // width they need.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

VELMORA_TEST_MAIN(TestPageDialog)

} // namespace tst_page_dialog

#include "tst_page_dialog.moc"
