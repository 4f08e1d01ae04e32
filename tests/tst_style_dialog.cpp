// The style settings dialog on its own, fed with clones of a score's Style:
// its form, what loading shows and Apply writes (only what the user
// changed), "Set Default Values", the two font pickers through the prompt
// seam, and screenshots of both tabs.
#include "support/testenvironment.h"

#include "dialogs/dialogstyle.h"
#include "model/score.h"
#include "model/style.h"
#include "support/dialogshot.h"
#include "support/installedcatalogue.h"
#include "support/scorefile.h"

#include "ui_dialogstyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

#include <cmath>
#include <memory>
#include <variant>

namespace tst_style_dialog {

using namespace TestSupport;

namespace {

// Looks a child up by object name and by type T, searching the whole tree, and aborts the run with
// qFatal when none matches. A renamed or retyped widget then stops the tests with its name
// printed, instead of a null pointer being used later.
template <class T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

using Member = std::variant<double Style::*, bool Style::*, int Style::*>;

// One row of styleMap: an input widget's object name and the Style field it edits. The variant's
// type must fit the widget kind, because loadAndApplyRow calls std::get with double for a
// QDoubleSpinBox, int for a QSpinBox and bool for a QCheckBox, and std::get throws on a mismatch.
struct MapRow
{
    const char *widget;
    Member member;
};

// The input widgets of the form and the Style fields they edit.
const MapRow styleMap[] = {
    {"doubleSpinBoxBeamLineOffset", &Style::beamLineOffset},
    {"doubleSpinBoxBeamLineWidth", &Style::beamLineWidth},
    {"doubleSpinBoxBeamLineSpacing", &Style::beamLineSpacing},
    {"doubleSpinBoxDynamicsScale", &Style::dynamicsScale},
    {"doubleSpinBoxTozanSmallScale", &Style::tozanSmallNoteScale},
    {"doubleSpinBoxGraceNoteScale", &Style::graceNoteScale},
    {"doubleSpinBoxGraceOffsetX", &Style::graceOffsetX},
    {"doubleSpinBoxGraceOffsetY", &Style::graceOffsetY},
    {"doubleSpinBoxSlurOffset", &Style::slurOffset},
    {"doubleSpinBoxTupletOffset", &Style::tupletOffset},
    {"checkBoxTieRightBottom", &Style::tieRightBottom},
    {"checkBoxTupletRightBottom", &Style::tupletRightBottom},
    {"checkBoxTupletBracket", &Style::tupletBracket},
    {"doubleSpinBoxTieOffset", &Style::tieOffset},
    {"doubleSpinBoxArticulationOffset", &Style::notationOffset},
    {"doubleSpinBoxTremoloOffsetL", &Style::tremoloOffsetL},
    {"doubleSpinBoxTremoloOffsetW", &Style::tremoloOffsetW},
    {"doubleSpinBoxOctaveInstScale", &Style::octaveInstructionScale},
    {"checkBoxOctaveInstRightOrBottom", &Style::octaveInstructionRightOrBottom},
    {"doubleSpinBoxOctaveInstOffsetL", &Style::octaveInstructionOffsetL},
    {"doubleSpinBoxOctaveInstOffsetW", &Style::octaveInstructionOffsetW},
    {"checkBoxInsertNoteSpacer", &Style::insertNoteSpacer},
    {"doubleSpinBoxNoteSpacerRatio", &Style::noteSpacerRatio},
    {"doubleSpinBoxFingeringSize", &Style::fingeringSize},
    {"doubleSpinBoxFingeringLineWidth", &Style::fingeringLineWidth},
    {"doubleSpinBoxFingeringOffsetL", &Style::fingeringOffsetL},
    {"doubleSpinBoxFingeringOffsetW", &Style::fingeringOffsetW},
    {"checkBoxTieStopBar", &Style::tieStopBar},
    {"checkBoxMultiMeasureRests", &Style::multiMeasureRests},
    {"checkBoxEraseExtension", &Style::eraseExtension},
    {"checkBoxKinkoU", &Style::kinkoDefaultU},
    {"doubleSpinBoxStageLineWidth", &Style::stageLineWidth},
    {"doubleSpinBoxPartLineWidth", &Style::partLineWidth},
    {"doubleSpinBoxLyricsOffset", &Style::lyricsOffset},
    {"doubleSpinBoxLyricsOffsetTD", &Style::lyricsOffsetTimeDirection},
    {"checkBoxLyricsLine", &Style::lyricsLine},
    {"doubleSpinBoxNoteOffset", &Style::noteOffset},
    {"doubleSpinBoxMeasureLeadingPad", &Style::measureLeadingPad},
    {"doubleSpinBoxMeasureTailingPad", &Style::measureTailingPad},
    {"doubleSpinBoxMeasureMaxChordWidth", &Style::measureMaxChordWidth},
    {"doubleSpinBoxMeasureBarLineWidth", &Style::measureBarLineWidth},
    {"doubleSpinBoxMeasureThinLineWidth", &Style::measureThinLineWidth},
    {"doubleSpinBoxMeasureThickLineWidth", &Style::measureThickLineWidth},
    {"doubleSpinBoxMeasureDoubleLineSpacing", &Style::measureDoubleLineSpacing},
    {"doubleSpinBoxMeasureRepeatDotRadius", &Style::measureRepeatDotRadius},
    {"doubleSpinBoxMeasureRepeatDotOffset", &Style::measureRepeatDotOffset},
    {"doubleSpinBoxMeasureRepeatDotSeparation", &Style::measureRepeatDotSeparation},
    {"doubleSpinBoxMeasureTimeSignatureSize", &Style::measureTimeSignatureSize},
    {"doubleSpinBoxTimeTickRatio", &Style::timeTickRatio},
    {"doubleSpinBoxTicMajorLen", &Style::tickMajorLength},
    {"doubleSpinBoxTicMajorWidth", &Style::tickMajorWidth},
    {"doubleSpinBoxTicMinorLen", &Style::tickMinorLength},
    {"doubleSpinBoxTicMinorWidth", &Style::tickMinorWidth},
    {"doubleSpinBoxGapChordNote", &Style::gapChordNote},
    {"doubleSpinBoxGapVoice", &Style::gapVoice},
    {"spinBoxStaffNoteFontSize", &Style::staffNoteFontSize},
    {"doubleSpinBoxRehearsalMarkSize", &Style::rehearsalMarkSize},
    {"doubleSpinBoxText", &Style::textOffset},
    {"doubleSpinBoxDynamics", &Style::dynamicsOffset},
    {"doubleSpinBoxWedge", &Style::wedgeOffset},
};
// Counted from the array, so it follows edits to the table. mapCoversEveryInput pins it at 60, so
// a duplicated row is still caught even though the QSet built there would merge the duplicate.
constexpr int mapSize = int(sizeof(styleMap) / sizeof(styleMap[0]));

// A new score's Style and defaults, and the clone the main window would
// hand to the dialog.
struct EditedStyle
{
    // score is declared before copy, so it is built first and its style exists when this
    // initializer clones it. Swapping the two declarations would clone from a Score that is not
    // built yet.
    EditedStyle() : copy(score.style->clone()) {}

    Score score{QStringLiteral("5.3.1"), 0, false};
    // Owned by the fixture; tests hand copy.get() to setDialog. Each test declares the fixture
    // before the dialog, so the dialog is destroyed first and never outlives the Style it edits.
    // score.style stays untouched as the original to compare with.
    std::unique_ptr<Style> copy;
};

// A value inside `box`'s range and decimals, unlike `avoid`.
double valueInside(const QDoubleSpinBox *box, double fraction, double avoid)
{
    // The target min + (max - min) * fraction is rounded to the box's decimals, so setValue keeps
    // it unchanged and an exact QCOMPARE with box->value() holds. Example: for a box from 0 to 10
    // with 1 decimal, fraction 0.3 gives 3.0 and fraction 0.7 gives 7.0.
    const double scale = std::pow(10.0, box->decimals());
    double value =
        std::round((box->minimum() + (box->maximum() - box->minimum()) * fraction) * scale) / scale;
    // Both sides get 1 added because qFuzzyCompare cannot compare against zero. A value equal to
    // avoid is swapped for the minimum, or for the maximum when the minimum is avoid itself.
    // Example: range 0 to 10, avoid 3.0, fraction 0.3 gives 3.0, which matches, so 0.0 is
    // returned.
    if (qFuzzyCompare(value + 1.0, avoid + 1.0))
        value = box->minimum() == avoid ? box->maximum() : box->minimum();
    return value;
}

} // namespace

// QTest runs the private slots in declaration order and calls init before each one, so every test
// starts from a reset prompter and empty dialog settings.
class TestStyleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void form();
    void titleAndButtons();
    void mapCoversEveryInput();
    void loadAndApplyRow_data();
    void loadAndApplyRow();
    void defaultCloneAppliesUnchanged();
    void untouchedValuesKept();
    void setDefaultValues();
    void fontPickers();
    void applyBeforeSetDialogDoesNothing();
    void geometryKept();
    void screenshots_data();
    void screenshots();
    void translatedTextsFit();
};

void TestStyleDialog::init()
{
    // Resets the prompt recorder used by the font-button tests. It also clears the settings group
    // where the dialog keeps its window geometry, so geometryKept and the screenshots never see a
    // position stored by an earlier test.
    prompter().reset();
    QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Style")).clear();
}

void TestStyleDialog::form()
{
    // Only the generated form is set up, on a plain QDialog without DialogStyle. This pins the
    // designer values: the size, the placeholder title, ranges, decimals, the step, the default
    // button and the label fonts.
    QDialog dialog;
    Ui_DialogStyle form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("DialogStyle"));
    QCOMPARE(dialog.size(), QSize(1254, 829));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(form.tabWidget->currentIndex(), 0);
    QCOMPARE(form.doubleSpinBoxTimeTickRatio->value(), 0.7);
    QCOMPARE(form.doubleSpinBoxTimeTickRatio->minimum(), 0.01);
    QCOMPARE(form.doubleSpinBoxTimeTickRatio->maximum(), 1.0);
    QCOMPARE(form.spinBoxStaffNoteFontSize->value(), 11);
    QCOMPARE(form.spinBoxStaffNoteFontSize->minimum(), 1);
    QCOMPARE(form.spinBoxStaffNoteFontSize->maximum(), 99);
    QCOMPARE(form.doubleSpinBoxTicMajorLen->decimals(), 0);
    QCOMPARE(form.doubleSpinBoxTicMinorLen->decimals(), 0);
    // With 0 decimals the box rounds on setValue, so 42.6 is stored as 43.0.
    form.doubleSpinBoxTicMajorLen->setValue(42.6);
    QCOMPARE(form.doubleSpinBoxTicMajorLen->value(), 43.0);
    QCOMPARE(form.doubleSpinBoxGapVoice->decimals(), 2);
    QCOMPARE(form.doubleSpinBoxMeasureRepeatDotRadius->singleStep(), 0.025);
    QCOMPARE(form.doubleSpinBoxNoteOffset->minimum(), -0.5);
    QVERIFY(form.pushButtonOK->isDefault());
    QVERIFY(!form.pushButtonApply->isDefault());
    QCOMPARE(form.labelStageLineWidth->font().pointSize(), 13);
    QVERIFY(form.labelTieOffse->font().bold());
    QVERIFY(!form.labelStageLineWidth->font().bold());
    // WA_SetFont is set only on a widget that was given its own font, which tells an explicit font
    // from an inherited one. The tuplet-right-bottom box has its own font; the tuplet-bracket box
    // inherits one.
    QVERIFY(!form.checkBoxTupletBracket->testAttribute(Qt::WA_SetFont));
    QVERIFY(form.checkBoxTupletRightBottom->testAttribute(Qt::WA_SetFont));
    QCOMPARE(form.checkBoxKinkoU->text(), QStringLiteral("\"U\" for Ab4"));
}

// The title and texts come from retranslate; each font button reaches its
// picker once: the form connects the default-font button by name, the
// dialog the other.
void TestStyleDialog::titleAndButtons()
{
    EditedStyle fixture;
    DialogStyle dialog;
    // Before retranslate the title is still the form's placeholder; retranslate supplies the shown
    // texts.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Style Settings"));
    QCOMPARE(child<QLabel>(dialog, "labelMeasureRepeatDotRadius")->text(),
             QStringLiteral("Repeat Dot Radius"));
    QCOMPARE(child<QPushButton>(dialog, "pushButtonOK")->text(), QStringLiteral("OK"));

    // The font buttons act only once a Style is loaded (see applyBeforeSetDialogDoesNothing), so
    // setDialog comes before the clicks.
    dialog.setDialog(fixture.copy.get(), fixture.score.defaultStyle);
    child<QPushButton>(dialog, "pushButtonDefaultTextFont")->click();
    // Exactly one prompt per click. A button connected twice, once by the form's name-based
    // connection and once by the dialog, would record two prompts here.
    QCOMPARE(prompter().prompts.size(), 1);
    child<QPushButton>(dialog, "pushButtonTextFont")->click();
    QCOMPARE(prompter().prompts.size(), 2);
    QCOMPARE(prompter().prompts.last().kind, QStringLiteral("font"));
}

void TestStyleDialog::mapCoversEveryInput()
{
    DialogStyle dialog;
    QSet<QString> inputs;
    // findChildren searches recursively. QAbstractSpinBox covers both QSpinBox and QDoubleSpinBox,
    // so every numeric input and every check box is gathered.
    for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
        if (qobject_cast<const QAbstractSpinBox *>(widget) ||
            qobject_cast<const QCheckBox *>(widget))
            inputs.insert(widget->objectName());
    }
    inputs.remove(QString()); // the spin boxes' own line edits have no name
    QSet<QString> mapped;
    for (const MapRow &row : styleMap)
        mapped.insert(QString::fromLatin1(row.widget));
    QCOMPARE(mapSize, 60);
    // The sets are compared in both directions: an input with no row fails here, and so does a row
    // naming a widget that does not exist.
    QCOMPARE(inputs, mapped);
}

void TestStyleDialog::loadAndApplyRow_data()
{
    // One data row per map row, named after its widget, so a failing row names the widget.
    QTest::addColumn<int>("row");
    for (int i = 0; i < mapSize; ++i)
        QTest::newRow(styleMap[i].widget) << i;
}

// A field loaded with one value shows it; edited in its widget to another,
// Apply writes that value and nothing else.
void TestStyleDialog::loadAndApplyRow()
{
    QFETCH(int, row);
    const MapRow &map = styleMap[row];
    EditedStyle fixture;
    Style *style = fixture.copy.get();
    DialogStyle dialog;
    QSignalSpy applied(&dialog, &DialogStyle::sigStyleApply);
    QWidget *widget = child<QWidget>(dialog, map.widget);
    dialog.setDialog(style, fixture.score.defaultStyle); // narrows the ratio's range

    if (auto *box = qobject_cast<QDoubleSpinBox *>(widget)) {
        double Style::*field = std::get<double Style::*>(map.member);
        // Fraction 0.3 of the range that the first setDialog left, kept away from the field's
        // current value, so loading the chosen value visibly changes the box.
        const double loaded = valueInside(box, 0.3, style->*field);
        style->*field = loaded;
        // The snapshot is taken after the chosen value is stored. After Apply the edited field is
        // put back, and isDifferent against this clone then proves Apply wrote no other field.
        std::unique_ptr<Style> before(style->clone());
        dialog.setDialog(style, fixture.score.defaultStyle);
        QCOMPARE(box->value(), loaded);
        // Taken from 0.7 of the range and kept away from loaded, so the edit is a real change that
        // Apply must write.
        const double edited = valueInside(box, 0.7, loaded);
        box->setValue(edited);
        dialog.apply();
        QCOMPARE(style->*field, edited);
        style->*field = loaded;
        QVERIFY(!style->isDifferent(before.get()));
    } else if (auto *box = qobject_cast<QSpinBox *>(widget)) {
        int Style::*field = std::get<int Style::*>(map.member);
        // 14 and 31 both lie inside the font-size box's range of 1 to 99 (see form()), so neither
        // value is clamped when loaded or set.
        style->*field = 14;
        std::unique_ptr<Style> before(style->clone());
        dialog.setDialog(style, fixture.score.defaultStyle);
        QCOMPARE(box->value(), 14);
        box->setValue(31);
        dialog.apply();
        QCOMPARE(style->*field, 31);
        style->*field = 14;
        QVERIFY(!style->isDifferent(before.get()));
    } else {
        auto *check = qobject_cast<QCheckBox *>(widget);
        QVERIFY(check);
        bool Style::*field = std::get<bool Style::*>(map.member);
        // Both starting states are tried because click only toggles. A box stuck in one state, or
        // an Apply that writes a constant, fails one of the two rounds.
        for (const bool loaded : {true, false}) {
            style->*field = loaded;
            std::unique_ptr<Style> before(style->clone());
            dialog.setDialog(style, fixture.score.defaultStyle);
            QCOMPARE(check->isChecked(), loaded);
            check->click();
            dialog.apply();
            QCOMPARE(style->*field, !loaded);
            style->*field = loaded;
            QVERIFY(!style->isDifferent(before.get()));
        }
    }
    // At least one emission over all the applies; the exact count for a single Apply is pinned in
    // defaultCloneAppliesUnchanged.
    QVERIFY(applied.count() >= 1);
}

void TestStyleDialog::defaultCloneAppliesUnchanged()
{
    EditedStyle fixture;
    // The dialog edits a clone of the defaults themselves, so every loaded value equals the
    // defaults passed as the second argument.
    std::unique_ptr<Style> copy(fixture.score.defaultStyle->clone());
    DialogStyle dialog;
    QSignalSpy applied(&dialog, &DialogStyle::sigStyleApply);
    dialog.setDialog(copy.get(), fixture.score.defaultStyle);
    // Once loaded, the ratio box allows 0.05 to 0.4, narrower than the form's 0.01 to 1.0.
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxTimeTickRatio")->minimum(), 0.05);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxTimeTickRatio")->maximum(), 0.4);
    dialog.apply();
    // An Apply with no edits still emits sigStyleApply once, and it leaves the clone equal to the
    // new score's style.
    QCOMPARE(applied.count(), 1);
    QVERIFY(!copy->isDifferent(fixture.score.style));
}

// Values the widgets cannot show survive an unrelated edit; a value typed
// by hand is written.
void TestStyleDialog::untouchedValuesKept()
{
    EditedStyle fixture;
    Style *style = fixture.copy.get();
    // Values the widgets cannot hold: 0.02 is below the ratio box's 0.05, -0.1 and 0.6 lie outside
    // the gap and offset boxes, and 1.1025 has more digits than the box's three decimals.
    style->timeTickRatio = 0.02;
    style->gapVoice = -0.1;
    style->noteOffset = 0.6;
    style->measureMaxChordWidth = 1.1025;
    DialogStyle dialog;
    dialog.setDialog(style, fixture.score.defaultStyle);
    auto *ratio = child<QDoubleSpinBox>(dialog, "doubleSpinBoxTimeTickRatio");
    // The boxes show the clamped or rounded values: 0.02 as 0.05, -0.1 as 0.0, 0.6 as 0.5 and
    // 1.1025 as 1.103.
    QCOMPARE(ratio->value(), 0.05);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxGapVoice")->value(), 0.0);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxNoteOffset")->value(), 0.5);
    auto *chordWidth = child<QDoubleSpinBox>(dialog, "doubleSpinBoxMeasureMaxChordWidth");
    QCOMPARE(chordWidth->value(), 1.103);
    // Compared through QLocale, so the expected text uses the same decimal separator as the box
    // under the test's locale.
    QCOMPARE(chordWidth->text(), QLocale().toString(1.103, 'f', 3));

    child<QCheckBox>(dialog, "checkBoxLyricsLine")->click();
    // Only widgets the user changed are written. The four values the boxes altered on display
    // therefore survive Apply, while the clicked check box is written.
    dialog.apply();
    QCOMPARE(style->lyricsLine, !fixture.score.style->lyricsLine);
    QCOMPARE(style->timeTickRatio, 0.02);
    QCOMPARE(style->gapVoice, -0.1);
    QCOMPARE(style->noteOffset, 0.6);
    QCOMPARE(style->measureMaxChordWidth, 1.1025);

    // A value set by hand inside the range is written, even though the field held a value its box
    // could not show.
    ratio->setValue(0.2);
    dialog.apply();
    QCOMPARE(style->timeTickRatio, 0.2);
    QCOMPARE(style->noteOffset, 0.6);
}

void TestStyleDialog::setDefaultValues()
{
    EditedStyle fixture;
    Style *defaults = fixture.score.defaultStyle;
    Style *style = fixture.copy.get();
    style->measureBarLineWidth = 2.5;
    style->gapChordNote = 0.45;
    style->gapVoice = 0.35;
    style->staffNoteFontSize = 20;
    style->timeTickRatio = 0.3;
    style->beamLineWidth = 3.0;
    style->textFont = QFont(QStringLiteral("DejaVu Serif"), 17);
    style->defaultFont = QFont(QStringLiteral("DejaVu Sans"), 19);
    std::unique_ptr<Style> before(style->clone());
    // These defaults differ from the values just stored, so the checks after the click can tell
    // which fields took defaults and which did not.
    QCOMPARE(defaults->staffNoteFontSize, 9);
    QCOMPARE(defaults->timeTickRatio, 0.1);

    DialogStyle dialog;
    QSignalSpy applied(&dialog, &DialogStyle::sigStyleApply);
    dialog.setDialog(style, defaults);
    // The click refills only the widgets. The Style stays as before until Apply, as the
    // isDifferent check below confirms.
    child<QPushButton>(dialog, "pushButtonSetDefaultValues")->click();
    QCOMPARE(child<QSpinBox>(dialog, "spinBoxStaffNoteFontSize")->value(), 9);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxTimeTickRatio")->value(), 0.1);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxBeamLineWidth")->value(),
             defaults->beamLineWidth);
    // Bar-line width, chord-note gap and voice gap keep the loaded values, not the defaults.
    // Together with the two fonts they are the five fields that Set Default Values leaves alone.
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxMeasureBarLineWidth")->value(), 2.5);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxGapChordNote")->value(), 0.45);
    QCOMPARE(child<QDoubleSpinBox>(dialog, "doubleSpinBoxGapVoice")->value(), 0.35);
    QVERIFY(!style->isDifferent(before.get()));

    // Cancel writes nothing; Apply writes the defaults but the kept five.
    child<QPushButton>(dialog, "pushButtonCancel")->click();
    QVERIFY(!style->isDifferent(before.get()));
    QCOMPARE(applied.count(), 0);
    // Called directly, so the widgets hold the defaults again whatever Cancel did to them; the
    // Apply that follows then writes them.
    dialog.setDefaultValues();
    dialog.apply();
    QCOMPARE(style->staffNoteFontSize, 9);
    QCOMPARE(style->timeTickRatio, 0.1);
    QCOMPARE(style->beamLineWidth, defaults->beamLineWidth);
    QCOMPARE(style->measureBarLineWidth, 2.5);
    QCOMPARE(style->gapChordNote, 0.45);
    QCOMPARE(style->gapVoice, 0.35);
    // The fonts come from the snapshot taken before any defaults, so Apply did not reset them
    // either.
    QCOMPARE(style->textFont, before->textFont);
    QCOMPARE(style->defaultFont, before->defaultFont);
}

void TestStyleDialog::fontPickers()
{
    EditedStyle fixture;
    Style *style = fixture.copy.get();
    // The starting fonts, kept to compare with after each pick.
    const QFont textFont = style->textFont;
    const QFont defaultFont = style->defaultFont;
    DialogStyle dialog;
    QSignalSpy applied(&dialog, &DialogStyle::sigStyleApply);
    dialog.setDialog(style, fixture.score.defaultStyle);

    // Cancelled: nothing changes.
    child<QPushButton>(dialog, "pushButtonTextFont")->click();
    // fontsOffered records the font each picker starts from, here the Style's own text font. With
    // no queued answer the pick is cancelled and the field keeps its value.
    QCOMPARE(prompter().fontsOffered.last(), textFont);
    QCOMPARE(style->textFont, textFont);

    const QFont chosen(QStringLiteral("DejaVu Serif"), 23, QFont::Bold, true);
    // The next font prompt returns this queued answer. The chosen font goes straight into the
    // Style, with no Apply and no sigStyleApply, as the count of 0 below shows.
    prompter().fontAnswers.enqueue(chosen);
    child<QPushButton>(dialog, "pushButtonTextFont")->click();
    QCOMPARE(style->textFont, chosen);
    QCOMPARE(style->defaultFont, defaultFont);
    QCOMPARE(applied.count(), 0);

    const QFont other(QStringLiteral("DejaVu Sans Mono"), 8);
    prompter().fontAnswers.enqueue(other);
    child<QPushButton>(dialog, "pushButtonDefaultTextFont")->click();
    // The default-font picker starts from the Style's default font, not from the text font chosen
    // just before.
    QCOMPARE(prompter().fontsOffered.last(), defaultFont);
    QCOMPARE(style->defaultFont, other);
    QCOMPARE(style->textFont, chosen);
    QCOMPARE(applied.count(), 0);

    // The next Apply hands the fonts on with the edited Style.
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    // The emitted Apply carries a Style that differs from the score's. copyFrom copies it into the
    // score's style, and the chosen text font arrives there.
    QVERIFY(style->isDifferent(fixture.score.style));
    fixture.score.style->copyFrom(style);
    QCOMPARE(fixture.score.style->textFont, chosen);
}

void TestStyleDialog::applyBeforeSetDialogDoesNothing()
{
    // No setDialog has been called, so the dialog has no Style. Set Default Values, the text-font
    // picker and Apply then emit nothing and open no prompt.
    DialogStyle dialog;
    QSignalSpy applied(&dialog, &DialogStyle::sigStyleApply);
    child<QPushButton>(dialog, "pushButtonSetDefaultValues")->click();
    child<QPushButton>(dialog, "pushButtonTextFont")->click();
    child<QPushButton>(dialog, "pushButtonApply")->click();
    QCOMPARE(applied.count(), 0);
    QVERIFY(prompter().prompts.isEmpty());
}

// Closing stores the window geometry under the dialog's own name; the next
// dialog opens where the last one closed.
void TestStyleDialog::geometryKept()
{
    QRect closedAt;
    {
        // Inner scope, so this dialog is destroyed before the settings are read and before the
        // second dialog is built.
        DialogStyle dialog;
        dialog.show();
        // Waits until the window is really shown, so the move and the geometry read refer to a
        // mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(120, 70);
        closedAt = dialog.geometry();
        // Cancel closes the dialog; that close stores the geometry, and the dialog is then hidden.
        child<QPushButton>(dialog, "pushButtonCancel")->click();
        QVERIFY(!dialog.isVisible());
    }
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Style"));
    // init cleared this group before the test, so a non-empty value here was written by the dialog
    // just closed.
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    DialogStyle dialog;
    // The new dialog already has the stored geometry right after construction, before any show.
    QCOMPARE(dialog.geometry(), closedAt);
}

void TestStyleDialog::screenshots_data()
{
    // An empty language means English with no catalogue installed; the other two rows need their
    // catalogues installed.
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("Japanese") << QStringLiteral("ja");
    QTest::newRow("Chinese") << QStringLiteral("zh");
}

// The dialog loaded from the sample score's style, each tab in turn, in
// each language: on a screen of 1280x800 it lies wholly on the screen with
// its buttons whole, whatever its texts take.
void TestStyleDialog::screenshots()
{
    QFETCH(QString, language);
    // Empty for English and "-ja" or "-zh" otherwise, appended to each screenshot name so the
    // three runs do not overwrite each other.
    const QString suffix = language.isEmpty() ? QString() : QLatin1Char('-') + language;
    Score score(QStringLiteral("5.3.1"), 0, false);
    // Loaded from the sample score, so the screenshots show the sample's style values rather than
    // a new score's.
    QVERIFY(loadScoreFile(score, samplePath()));
    std::unique_ptr<Style> copy(score.style->clone());
    // Made in English with the window, then put into the language chosen,
    // as the window does at start.
    DialogStyle dialog;
    // Kept until the end of the test, past every grab and check, so the chosen translation stays
    // in effect.
    std::unique_ptr<InstalledCatalogue> catalogue;
    if (!language.isEmpty()) {
        catalogue = std::make_unique<InstalledCatalogue>(language);
        // Stops early if the catalogue is not installed, since the screenshots would otherwise
        // show English under a language suffix.
        QVERIFY(catalogue->isInstalled());
    }
    // Called after the catalogue is installed, so the texts come from it; the dialog was built in
    // English before that.
    dialog.retranslate();
    dialog.setDialog(copy.get(), score.defaultStyle);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = child<QTabWidget>(dialog, "tabWidget");
    // The tabs lie in the scroll area, which may have to scroll a little
    // where the texts are taller; each field named is reached by scrolling.
    const QStringList always = {"pushButtonSetDefaultValues", "pushButtonApply", "pushButtonOK",
                                "pushButtonCancel"};

    auto *scrollArea = child<QScrollArea>(dialog, "scrollArea");
    // Room is left for a window manager's title bar and borders, which a
    // real desktop adds after the window is shown.
    const QRect area = dialog.screen()->availableGeometry();
    // The frame height is the frame geometry's height minus the client height. Where the platform
    // adds no frame this is 0, so at least 30 pixels are kept free for it.
    const int frame = dialog.frameGeometry().height() - dialog.height();
    // Example: with 800 pixels available and a 30-pixel frame, the dialog may be at most 770 high.
    QVERIFY2(
        dialog.height() + std::max(frame, 30) <= area.height(),
        qPrintable(
            QStringLiteral("%1 high on a screen of %2").arg(dialog.height()).arg(area.height())));

    tabs->setCurrentIndex(0);
    // A short wait, so the tab switch is laid out and painted before the grab.
    QTest::qWait(20);
    TestSupport::grabDialog(dialog, QStringLiteral("style-dialog-measure") + suffix);
    // The four buttons plus fields of the first tab; checkShownInside is given the scroll area, so
    // it may scroll to reach a field.
    checkShownInside(dialog,
                     always + QStringList{"doubleSpinBoxTimeTickRatio", "pushButtonDefaultTextFont",
                                          "spinBoxStaffNoteFontSize", "doubleSpinBoxGapChordNote"},
                     scrollArea);
    // The second tab, checked with fields from its own groups.
    tabs->setCurrentIndex(1);
    QTest::qWait(20);
    TestSupport::grabDialog(dialog, QStringLiteral("style-dialog-note") + suffix);
    checkShownInside(dialog,
                     always + QStringList{"doubleSpinBoxTupletOffset",
                                          "doubleSpinBoxFingeringOffsetW",
                                          "doubleSpinBoxGraceOffsetX", "checkBoxEraseExtension"},
                     scrollArea);
}

// In Japanese every label, button and check box of both tabs is as wide as
// its translated text needs: none is cut off.
void TestStyleDialog::translatedTextsFit()
{
    // Installed before the dialog is built and alive for the whole test.
    const InstalledCatalogue catalogue(QStringLiteral("ja"));
    QVERIFY(catalogue.isInstalled());
    Score score(QStringLiteral("5.3.1"), 0, false);
    QVERIFY(loadScoreFile(score, samplePath()));
    std::unique_ptr<Style> copy(score.style->clone());
    DialogStyle dialog;
    dialog.retranslate();
    dialog.setDialog(copy.get(), score.defaultStyle);
    // Comparing with the translator's own text proves the Japanese texts are in use. Otherwise the
    // width checks would pass trivially on English texts.
    QCOMPARE(child<QPushButton>(dialog, "pushButtonApply")->text(),
             catalogue.translator.translate("DialogStyle", "Apply"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *tabs = child<QTabWidget>(dialog, "tabWidget");
    QStringList cut;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QTest::qWait(20);
        TestSupport::grabDialog(dialog, QStringLiteral("style-dialog-ja-%1").arg(tab));
        // Labels and every QAbstractButton, which includes push buttons and check boxes, of the
        // whole dialog.
        for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
            const bool hasText = qobject_cast<const QLabel *>(widget) ||
                                 qobject_cast<const QAbstractButton *>(widget);
            // Only visible widgets are measured, so the other tab's hidden widgets are skipped. A
            // width below minimumSizeHint means the text cannot be drawn whole.
            if (hasText && widget->isVisible() &&
                widget->width() < widget->minimumSizeHint().width())
                cut << widget->objectName();
        }
    }
    // Every clipped widget is gathered before failing, so one run lists them all by name.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

VELMORA_TEST_MAIN(TestStyleDialog)

} // namespace tst_style_dialog

#include "tst_style_dialog.moc"
