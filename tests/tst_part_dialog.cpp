// The part settings dialog on its own, fed with clones of the parts of a
// small score: its form, what showing a part does (and does not write),
// the user's edits, the enabling rules, the write-back on Apply and OK, the
// modal runs and a screenshot of the whole window.
#include "support/testenvironment.h"

#include "app/qtprompter.h"
#include "dialogs/partdialog.h"
#include "document/partsettingrows.h"
#include "document/settingsvalues.h"
#include "model/notefonts.h"
#include "model/part.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/editablescore.h"
#include "support/installedcatalogue.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"

#include "ui_partdialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QTranslator>

namespace tst_part_dialog {

using namespace TestSupport;

namespace {

// Three parts, one per kind of notation, each with a font of its style,
// handed to the dialog as clones the way the main window hands them.
struct ThreeParts
{
    // Builds the three parts through the builder, one per notation style. The Shakuhachi part
    // keeps whatever font the builder gives it, while Koto and Sangen get a font of their own
    // style. The copies are cloned last, so they carry these fonts.
    ThreeParts()
    {
        builder.addPart(QStringLiteral("Shakuhachi"), NotationStyle::TozanTrad);
        Part *koto = builder.addPart(QStringLiteral("Koto"), NotationStyle::KotoIkuta);
        koto->noteFontName = QStringLiteral("Koto_Brush");
        Part *sangen = builder.addPart(QStringLiteral("Sangen"), NotationStyle::SangenIkuta);
        sangen->noteFontName = QStringLiteral("Sangen_Bold");
        cloneParts();
    }
    // The fixture owns the clones it hands out and deletes them here; the score's own parts are
    // not touched.
    ~ThreeParts() { qDeleteAll(copies); }

    // Deletes the previous clones before cloning again, so a test can reset the handed copies to
    // the score's parts partway through. The test that does this calls setDialog again right
    // afterwards, because the old pointers are gone.
    void cloneParts()
    {
        qDeleteAll(copies);
        copies.clear();
        for (const Part *part : std::as_const(score.parts))
            copies.append(part->clone());
    }

    // Declared before `builder`, which takes its address; members are initialised in declaration
    // order, so the score exists first.
    Score score{QStringLiteral("5.3.1"), 0, false};
    ModelBuilder builder{&score};
    // Clones of score.parts in the same order, and the list the dialog edits: index 0 is
    // Shakuhachi, 1 is Koto and 2 is Sangen.
    QList<Part *> copies;
};

// Looks a widget up by object name anywhere under the dialog. qFatal stops the whole run on a
// misspelt or missing name, instead of letting a test go on with a null pointer.
template <class T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Collects a combo box's item texts in order, so a whole font list can be compared in one
// QCOMPARE.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The 19 widgets that follow "Part".
const char *const outputWidgetNames[] = {
    "checkBoxPartWholeRestLine",    "checkBoxNoteOutput",
    "checkBoxLyricsOutput",         "checkBoxSlurOutput",
    "checkBoxStaffNoteOutput",      "checkBoxStaffNoteTieStopOutput",
    "checkBoxStaffNoteBeams",       "checkBoxStaffNoteReverseOrder",
    "spinBoxStaffNoteStartLyric",   "checkBoxWholeRestOutput",
    "checkBoxStaffNoteOctaveInst",  "checkBoxStaffNoteBreathMark",
    "checkBoxStaffNoteTremoloLine", "checkBoxStaffNoteExtensionBarDot",
    "checkBoxStaffNoteRestNote",    "checkBoxBoundaryRightTop",
    "checkBoxBoundaryLeftBottom",   "checkBoxTimeTicks",
    "checkBoxTimeTicks16th",
};

// "Note Names to Lyrics" and its nine options.
const char *const staffNoteWidgetNames[] = {
    "checkBoxStaffNoteOutput",          "spinBoxStaffNoteStartLyric",
    "checkBoxStaffNoteTieStopOutput",   "checkBoxStaffNoteBeams",
    "checkBoxStaffNoteReverseOrder",    "checkBoxStaffNoteOctaveInst",
    "checkBoxStaffNoteBreathMark",      "checkBoxStaffNoteTremoloLine",
    "checkBoxStaffNoteExtensionBarDot", "checkBoxStaffNoteRestNote",
};

// The interval box, the six note-width boxes and the sizes' "Set to All Parts" button. styleChoice
// expects them to be enabled or disabled together.
const char *const sizeWidgetNames[] = {
    "doubleSpinBoxNoteInterval", "doubleSpinBoxNoteWidth1", "doubleSpinBoxNoteWidth2",
    "doubleSpinBoxNoteWidth4",   "doubleSpinBoxNoteWidth8", "doubleSpinBoxNoteWidth16",
    "doubleSpinBoxNoteWidth32",  "pushButtonSetToAllParts",
};

// A user's choice in a combo box (the signals a click would send).
void choose(QComboBox *combo, int index)
{
    // On failure, QVERIFY in a void helper only returns from the helper. The failure is still
    // recorded and the calling test goes on.
    QVERIFY(combo->isEnabled());
    combo->setCurrentIndex(index);
}

// A field of the dialog's field set given a value other than `part`'s own.
void giveOtherValue(Part *part, const PartSettingRows::Row &row)
{
    // Style and font name are handled by tag so that they stay consistent with each other. The
    // caller first sets the part to TozanTrad with Tozan_Brush, so both changes stay within the
    // Tozan fonts the dialog can show.
    const QString tag = QString::fromLatin1(row.tag);
    if (tag == QLatin1String("notation-style")) {
        part->notationStyle = NotationStyle::TozanSimple; // same fonts as TozanTrad
        return;
    }
    if (tag == QLatin1String("note-font-name")) {
        part->noteFontName = QStringLiteral("Tozan_FeltPen_Circled");
        return;
    }
    // Every other row is changed according to its field's type. A bool flips, an int rises by 3,
    // and a number rises by 0.125, an exact binary fraction that adds no rounding to the text
    // comparison. A string gets a suffix, a font is replaced, and the NotationStyleName
    // alternative changes nothing.
    std::visit(SettingsValues::Overloaded{
                   [&](bool Part::*f) { part->*f = !(part->*f); },
                   [&](int Part::*f) { part->*f += 3; },
                   [&](const PartSettingRows::Number &n) { part->*n.field += 0.125; },
                   [&](QString Part::*f) { part->*f += QStringLiteral(" (2)"); },
                   [&](QFont Part::*f) { part->*f = QFont(QStringLiteral("DejaVu Serif"), 17); },
                   [&](PartSettingRows::NotationStyleName) {},
               },
               row.field);
}

} // namespace

// Each private slot is one test case. The _data slots feed rows to the slot of the same name, and
// init runs before every case.
class TestPartDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void form();
    void construction();
    void setDialogListsParts();
    void badInputChangesNothing();
    void styleChoice_data();
    void styleChoice();
    void keys();
    void setToAllPartsSizes_data();
    void setToAllPartsSizes();
    void setToAllPartsStyleShowsWhatApplyWrites();
    void typingRenamesRow();
    void enablingRules();
    void storedFont();
    void showingKeepsStoredValues_data();
    void showingKeepsStoredValues();
    void modalRuns();
    void okWithoutOutputKeepsDialogOpen();
    void moreButton();
    void geometryKept();
    void defaultValuesAndLyricFont();
    void applyWritesDialogFieldSet_data();
    void applyWritesDialogFieldSet();
    void screenshot();
    void translatedTextsFit_data();
    void translatedTextsFit();
};

// Every test opens the dialog as on a first run, at the form's size.
void TestPartDialog::init()
{
    // Reset before each case, so prompts and queued answers from one test are not seen by the
    // next.
    prompter().reset();
    // Drops the stored window geometry, using the same organisation and application names that
    // geometryKept reads. Each case therefore opens at the form's size.
    QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Part")).clear();
}

void TestPartDialog::form()
{
    // Sets up only the Designer form, without PartDialog's constructor, so these are the form's
    // own values before any code changes them.
    QDialog dialog;
    Ui_PartDialog form;
    form.setupUi(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("PartDialog"));
    QCOMPARE(dialog.size(), QSize(1159, 778));

    // The expected decimals, range, single step and starting value of one double spin box.
    struct SpinRange
    {
        QDoubleSpinBox *box;
        int decimals;
        double minimum, maximum, step, value;
    };
    const SpinRange ranges[] = {
        {form.doubleSpinBoxFontSize, 3, 0.2, 50, 0.1, 5},
        {form.doubleSpinBoxPartWidthScale, 4, 0.5, 10, 0.1, 1},
        {form.doubleSpinBoxPartShift, 3, -5, 5, 0.1, 0},
        {form.doubleSpinBoxNoteWidth1, 3, 0.2, 2, 0.025, 0.2},
        {form.doubleSpinBoxNoteWidth2, 3, 0.2, 2, 0.025, 0.2},
        {form.doubleSpinBoxNoteWidth4, 3, 0.2, 2, 0.025, 0.2},
        {form.doubleSpinBoxNoteWidth8, 3, 0.2, 2, 0.025, 0.2},
        {form.doubleSpinBoxNoteWidth16, 3, 0.1, 2, 0.025, 0.1},
        {form.doubleSpinBoxNoteWidth32, 3, 0.05, 2, 0.025, 0.05},
        {form.doubleSpinBoxNoteInterval, 3, 1, 4, 0.025, 1},
    };
    for (const SpinRange &range : ranges) {
        const QString name = range.box->objectName();
        QVERIFY2(range.box->decimals() == range.decimals, qPrintable(name));
        // One is added to both sides here and for the value below, because qFuzzyCompare cannot
        // compare against 0.0. The part shift's value of 0 becomes 1, and its minimum of -5
        // becomes -4.
        QVERIFY2(qFuzzyCompare(range.box->minimum() + 1, range.minimum + 1), qPrintable(name));
        QVERIFY2(qFuzzyCompare(range.box->maximum(), range.maximum), qPrintable(name));
        QVERIFY2(qFuzzyCompare(range.box->singleStep(), range.step), qPrintable(name));
        QVERIFY2(qFuzzyCompare(range.box->value() + 1, range.value + 1), qPrintable(name));
    }
    QCOMPARE(form.spinBoxStaffNoteStartLyric->minimum(), 1);
    QCOMPARE(form.spinBoxStaffNoteStartLyric->maximum(), 99);
    QCOMPARE(form.spinBoxStaffNoteStartLyric->value(), 1);

    // OK is the default button, so Enter triggers it. The lyric font button has autoDefault off,
    // so it does not take the default role when it gets focus.
    QVERIFY(form.pushButtonOK->isDefault());
    QVERIFY(!form.pushButtonApply->isDefault());
    QVERIFY(!form.pushButtonLyricFont->autoDefault());
    QVERIFY(form.pushButtonMore->isCheckable());
    QVERIFY(!form.pushButtonMore->isChecked());
    QVERIFY(form.checkBoxPartOutput->isChecked());
    QVERIFY(form.checkBoxLyricsOutput->isChecked());
    QVERIFY(!form.checkBoxStaffNoteOutput->isChecked());
    QCOMPARE(form.checkBoxPartOutput->font().pointSize(), 15);
    QVERIFY(form.checkBoxPartOutput->font().bold());
    QCOMPARE(form.labelFontSize->font().pointSize(), 13);
    QCOMPARE(form.listWidgetPart->font().pointSize(), 11);
    // Each label's buddy is the widget its mnemonic moves focus to.
    QCOMPARE(form.labelInstrKey->buddy(), form.comboBoxInstrumentKey);
    QCOMPARE(form.labelNoteType->buddy(), form.comboBoxNotationStyle);
    QCOMPARE(form.labelFontName->buddy(), form.comboBoxFontName);
    QCOMPARE(form.labelPartList->buddy(), form.listWidgetPart);
    QCOMPARE(form.labelPartName->buddy(), form.lineEditPartName);
    QCOMPARE(form.labelPartAbrreviation->buddy(), form.lineEditPartAbbreviation);
    // This is the form's raw text; construction expects retranslate to replace it with "Lyrics".
    QCOMPARE(form.checkBoxLyricsOutput->text(), QStringLiteral("Lyrics-"));
}

void TestPartDialog::construction()
{
    // Unlike form, this runs PartDialog's constructor, which changes the form. The details box
    // ends up hidden, the width is fixed at 540 while the height keeps the form's 778, and both
    // output boxes end up unchecked.
    PartDialog dialog;
    auto *details = child<QGroupBox>(dialog, "groupBoxDetails");
    QVERIFY(details->isHidden());
    QCOMPARE(dialog.minimumWidth(), 540);
    QCOMPARE(dialog.maximumWidth(), 540);
    QCOMPARE(dialog.height(), 778);

    auto *styles = child<QComboBox>(dialog, "comboBoxNotationStyle");
    // For all 14 styles the item data equals the index. These are the style codes used in the
    // first column of styleChoice_data.
    QCOMPARE(styles->count(), 14);
    for (int i = 0; i < styles->count(); ++i)
        QCOMPARE(styles->itemData(i).toInt(), i);
    // Before retranslate the combo shows the texts it was built with; the check after retranslate
    // shows item 12 replaced.
    QCOMPARE(styles->itemText(12), QStringLiteral("Staff_Notaton"));
    QCOMPARE(styles->itemText(13), QStringLiteral("Flauto Traverso"));

    auto *keys = child<QComboBox>(dialog, "comboBoxInstrumentKey");
    QCOMPARE(keys->count(), 25);
    // Twenty-five keys, running from "+12" at index 0 down to "-12" at index 24, with " 0"
    // current. keys() finds that the shown sign is the opposite of the stored instrumentKey.
    QCOMPARE(keys->currentText(), QStringLiteral(" 0"));
    QCOMPARE(keys->itemText(0), QStringLiteral("+12"));
    QCOMPARE(keys->itemText(24), QStringLiteral("-12"));

    QVERIFY(!child<QCheckBox>(dialog, "checkBoxLyricsOutput")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxWholeRestOutput")->isChecked());
    for (const char *name : staffNoteWidgetNames)
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);

    // retranslate sets the window title and gives the key items their instrument texts, replacing
    // the texts the constructor left.
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Part Settings"));
    QCOMPARE(styles->itemText(12), QStringLiteral("Staff_Notation"));
    QCOMPARE(keys->itemText(12), QStringLiteral(" 0 | D  1.8 Shaku | C  8 Hon"));
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxLyricsOutput")->text(), QStringLiteral("Lyrics"));
    QCOMPARE(child<QPushButton>(dialog, "pushButtonOK")->text(), QStringLiteral("OK"));
}

void TestPartDialog::setDialogListsParts()
{
    ThreeParts fixture;
    PartDialog dialog;
    // Counts sigPartApply, which these tests treat as the sign that Apply wrote something back.
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);

    auto *list = child<QListWidget>(dialog, "listWidgetPart");
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Shakuhachi"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Koto"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Sangen"));
    QCOMPARE(list->currentRow(), 0);
    QCOMPARE(child<QLineEdit>(dialog, "lineEditPartName")->text(), QStringLiteral("Shakuhachi"));

    // A bare Apply right after setDialog emits nothing and leaves the Koto copy's settings text as
    // it was, so showing a part does not count as an edit.
    const QStringList before = partSettingsText(fixture.copies.at(1));
    dialog.apply();
    QCOMPARE(applied.count(), 0);
    // Apply alone sets the dialog's result code to 1. This is the same code modalRuns gets when a
    // run ends with Apply followed by Cancel.
    QCOMPARE(dialog.result(), 1);
    QCOMPARE(partSettingsText(fixture.copies.at(1)), before);

    // Looking at other parts is not an edit either.
    list->setCurrentRow(2);
    QCOMPARE(child<QLineEdit>(dialog, "lineEditPartName")->text(), QStringLiteral("Sangen"));
    list->setCurrentRow(1);
    dialog.apply();
    QCOMPARE(applied.count(), 0);
}

void TestPartDialog::badInputChangesNothing()
{
    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    // Before any setDialog the edit slots have no part to write.
    dialog.updatePartName(QStringLiteral("Nobody"));
    // 1.5 lies inside the eighth-width box's range of 0.2 to 2, so only the missing part list can
    // stop this write.
    dialog.updateNoteWidth8(1.5);
    dialog.updateLyricsFont();
    dialog.setDefaultValues();
    dialog.on_pushButtonSetToAllPartsStyle_clicked();
    QVERIFY(prompter().prompts.isEmpty());

    ThreeParts fixture;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    // An empty list is ignored. The dialog keeps the three parts from the first setDialog, as the
    // row count shows.
    QList<Part *> empty;
    dialog.setDialog(&empty, fixture.score.defaultPart);
    auto *list = child<QListWidget>(dialog, "listWidgetPart");
    QCOMPARE(list->count(), 3);

    // The first edit still reaches the first list.
    child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("Sh."));
    // Apply emits and writes to the first list's first copy, which shows that the empty list did
    // not replace it.
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(fixture.copies.at(0)->partAbbreviation, QStringLiteral("Sh."));
}

void TestPartDialog::styleChoice_data()
{
    // For each style code, the columns give the fonts expected in the font combo, in order, and
    // whether the size widgets and the key combo are enabled. Only Staff_Notation disables the
    // sizes; Staff_Notation and Flauto Traverso both disable the key.
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("fonts");
    QTest::addColumn<bool>("sizesEnabled");
    QTest::addColumn<bool>("keyEnabled");
    // Font lists shared by two style rows each.
    const QStringList kinko = {"Kinko_Brush", "Kinko_Miyata", "Kinko_Miyata_Classic",
                               "Kinko_Semi_Trad", "Kinko_Trad"};
    const QStringList tozan = {"Tozan_Brush", "Tozan_FeltPen", "Tozan_FeltPen_Circled"};
    QTest::newRow("Shakuhachi_Kinko_Simple")
        << 0
        << QStringList{"Kinko_Miyata_Classic", "Kinko_Semi_Trad", "Kinko_Simple_Brush",
                       "Kinko_Simple_Miyata", "Kinko_Simple_Trad"}
        << true << true;
    QTest::newRow("Shakuhachi_Kinko") << 1 << kinko << true << true;
    QTest::newRow("Shakuhachi_Tozan_Simple") << 2 << tozan << true << true;
    QTest::newRow("Shakuhachi_Tozan") << 3 << tozan << true << true;
    QTest::newRow("Shinobue") << 4
                              << QStringList{"Shinobue_Fukuhara", "Shinobue_Kanji",
                                             "Shinobue_Numeric"}
                              << true << true;
    QTest::newRow("Koto_Ikuta") << 5 << QStringList{"Koto_Brush", "Koto_Brush_Callig"} << true
                                << true;
    QTest::newRow("Koto_Seiha") << 6
                                << QStringList{"Koto_Brush", "Koto_Brush_Callig",
                                               "Koto_Brush_Callig_Seiha", "Koto_Brush_Seiha"}
                                << true << true;
    QTest::newRow("Sangen_Ikuta") << 7
                                  << QStringList{"Sangen_Bold", "Sangen_Bold_Proportional",
                                                 "Sangen_Brush", "Sangen_Brush_Proportional"}
                                  << true << true;
    QTest::newRow("Sangen_Yamada") << 8 << QStringList{"Sangen_Yamada"} << true << true;
    QTest::newRow("Shamisen_Bunka") << 9 << QStringList{"Shamisen_Brush"} << true << true;
    QTest::newRow("Doremi") << 10
                            << QStringList{"Doremi_Alphabetic", "Doremi_Katakana",
                                           "Doremi_Katakana_Bold"}
                            << true << true;
    QTest::newRow("Percussion") << 11 << QStringList{"Percussion_Simple"} << true << true;
    QTest::newRow("Staff_Notation") << 12 << QStringList{"Staff_Notation"} << false << false;
    QTest::newRow("Flauto Traverso") << 13 << QStringList{"Traverso"} << true << false;
}

// The user picks a style for a part that draws every line: the font list
// becomes the style's folder, its first font the part's, and the lines
// the style's defaults (Ikuta koto and sangen: both boundaries and hands).
void TestPartDialog::styleChoice()
{
    QFETCH(int, code);
    QFETCH(QStringList, fonts);
    QFETCH(bool, sizesEnabled);
    QFETCH(bool, keyEnabled);

    ThreeParts fixture;
    Part *first = fixture.copies.at(0);
    // Starts the part on the style after `code`, wrapping at count, so choosing `code` really
    // changes the combo's index and fires its change signal. For example, code 3 starts from style
    // 4.
    first->notationStyle = (code + 1) % NotationStyle::count;
    // The stored font is the first font of that style's folder, so the part is valid when shown.
    first->noteFontName = NoteFonts::firstFontName(NoteFontFolder::path(first->notationStyle));
    // All four lines are switched on, so the test can see which ones the chosen style's defaults
    // leave on.
    first->boundaryLeftBottom = first->boundaryRightTop = true;
    first->timeTicks = first->timeTicks16th = true;
    PartDialog dialog;
    dialog.retranslate();
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);

    auto *styles = child<QComboBox>(dialog, "comboBoxNotationStyle");
    choose(styles, code);
    auto *fontCombo = child<QComboBox>(dialog, "comboBoxFontName");
    QCOMPARE(itemTexts(fontCombo), fonts);
    QCOMPARE(fontCombo->currentText(), fonts.first());

    // Only Ikuta koto and Ikuta sangen keep both boundaries and the time ticks; the 16th ticks end
    // off for every style.
    const bool lines = code == NotationStyle::KotoIkuta || code == NotationStyle::SangenIkuta;
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxBoundaryRightTop")->isChecked(), lines);
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxBoundaryLeftBottom")->isChecked(), lines);
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxTimeTicks")->isChecked(), lines);
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxTimeTicks16th")->isChecked());
    for (const char *name : sizeWidgetNames)
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled() == sizesEnabled, name);
    QCOMPARE(child<QWidget>(dialog, "comboBoxInstrumentKey")->isEnabled(), keyEnabled);

    // Apply writes the choice back to the current copy, which is the first one.
    dialog.apply();
    QCOMPARE(first->notationStyle, code);
    QCOMPARE(first->noteFontName, fonts.first());
    QCOMPARE(first->boundaryRightTop, lines);
    QCOMPARE(first->boundaryLeftBottom, lines);
    QCOMPARE(first->timeTicks, lines);
    QVERIFY(!first->timeTicks16th);
    // The other parts are not the current one.
    QCOMPARE(fixture.copies.at(1)->notationStyle, int(NotationStyle::KotoIkuta));
}

void TestPartDialog::keys()
{
    ThreeParts fixture;
    // Koto is stored at key 5 and Sangen at key 13; the assertions below show where each of them
    // lands in the combo.
    fixture.copies[1]->instrumentKey = 5;
    fixture.copies[2]->instrumentKey = 13;
    PartDialog dialog;
    dialog.retranslate();
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    auto *keys = child<QComboBox>(dialog, "comboBoxInstrumentKey");
    auto *list = child<QListWidget>(dialog, "listWidgetPart");

    // The assertions fit index = key + 12 with the shown sign reversed. Index 0 shows "+12" and
    // stores -12, a stored 5 shows "-5" at index 17, and a stored 13 would need index 25, so
    // nothing is shown.
    choose(keys, 0);
    QCOMPARE(keys->currentText(), QStringLiteral("+12"));
    list->setCurrentRow(1);
    QCOMPARE(keys->currentText(), QStringLiteral("-5 | A  2.4 Shaku | G 3 Bon"));

    // A key beyond the list shows no item and stays as stored.
    list->setCurrentRow(2);
    QCOMPARE(keys->currentIndex(), -1);
    // An edit elsewhere on the Sangen part makes Apply write. That Apply would expose a key lost
    // because the combo showed no item.
    child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("Sg."));
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(fixture.copies.at(0)->instrumentKey, -12);
    QCOMPARE(fixture.copies.at(1)->instrumentKey, 5);
    QCOMPARE(fixture.copies.at(2)->instrumentKey, 13);

    // Index 24 shows "-12" and stores 12.
    choose(keys, 24);
    dialog.apply();
    QCOMPARE(fixture.copies.at(2)->instrumentKey, 12);
}

void TestPartDialog::setToAllPartsSizes_data()
{
    // Each value lies inside its box's range from form and has at most three decimals, so the box
    // holds it exactly as given.
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<double>("value");
    QTest::newRow("interval") << "doubleSpinBoxNoteInterval" << 1.75;
    QTest::newRow("whole") << "doubleSpinBoxNoteWidth1" << 1.5;
    QTest::newRow("half") << "doubleSpinBoxNoteWidth2" << 1.25;
    QTest::newRow("quarter") << "doubleSpinBoxNoteWidth4" << 0.925;
    QTest::newRow("eighth") << "doubleSpinBoxNoteWidth8" << 0.5;
    QTest::newRow("16th") << "doubleSpinBoxNoteWidth16" << 0.3;
    QTest::newRow("32nd") << "doubleSpinBoxNoteWidth32" << 0.25;
}

// The sizes of the current part (one of them edited, alignment off) go to
// both parts of a two-part list; its other settings stay its own.
void TestPartDialog::setToAllPartsSizes()
{
    QFETCH(QString, boxName);
    QFETCH(double, value);
    ThreeParts fixture;
    // Drops Sangen so the list has two parts. takeLast removes the pointer from the list, so the
    // fixture's destructor does not delete it a second time.
    delete fixture.copies.takeLast();
    Part *second = fixture.copies.at(1);
    // All of the second part's sizes and its alignment differ from the first part's, so every
    // copied value shows up.
    second->noteInterval = 2.5;
    second->noteWidth1 = second->noteWidth2 = second->noteWidth4 = 0.4;
    second->noteWidth8 = second->noteWidth16 = second->noteWidth32 = 0.35;
    second->alignInTime = true;
    PartDialog dialog;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);

    // The first part's alignment is turned off before the sizes are sent out; it is expected to
    // reach the second part along with them.
    child<QCheckBox>(dialog, "checkBoxAlignInTime")->setChecked(false);
    child<QDoubleSpinBox>(dialog, qPrintable(boxName))->setValue(value);
    child<QPushButton>(dialog, "pushButtonSetToAllParts")->click();
    dialog.apply();

    const Part *first = fixture.copies.at(0);
    const double Part::*fields[] = {&Part::noteInterval, &Part::noteWidth1, &Part::noteWidth2,
                                    &Part::noteWidth4,   &Part::noteWidth8, &Part::noteWidth16,
                                    &Part::noteWidth32};
    // After Apply, every size of the second part equals the first's, including the one edited in
    // the box.
    for (const double Part::*field : fields)
        QCOMPARE(second->*field, first->*field);
    QVERIFY(!second->alignInTime);
    QVERIFY(!first->alignInTime);
    const char *boxes[] = {"doubleSpinBoxNoteInterval", "doubleSpinBoxNoteWidth1",
                           "doubleSpinBoxNoteWidth2",   "doubleSpinBoxNoteWidth4",
                           "doubleSpinBoxNoteWidth8",   "doubleSpinBoxNoteWidth16",
                           "doubleSpinBoxNoteWidth32"};
    // Only the row's own box is compared with the exact value that was typed.
    for (int i = 0; i < 7; ++i) {
        if (boxName == QLatin1String(boxes[i]))
            QCOMPARE(second->*fields[i], value);
    }
    // Name and style are not sizes, so they stay the Koto part's own.
    QCOMPARE(second->partName, QStringLiteral("Koto"));
    QCOMPARE(second->notationStyle, int(NotationStyle::KotoIkuta));
}

// With a KotoIkuta current part, the style group's "Set to All Parts" turns
// every line on, the current part's too, and its boxes show it.
void TestPartDialog::setToAllPartsStyleShowsWhatApplyWrites()
{
    ThreeParts fixture;
    // Gives Koto a font size that no other part has, so its spread to the other parts is visible.
    fixture.copies[1]->noteFontSize = 7.5;
    PartDialog dialog;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(1);
    auto *ticks16 = child<QCheckBox>(dialog, "checkBoxTimeTicks16th");
    QVERIFY(!ticks16->isChecked());

    // The button changes the current part's own boxes at once: the 16th ticks are checked before
    // any Apply.
    child<QPushButton>(dialog, "pushButtonSetToAllPartsStyle")->click();
    QVERIFY(ticks16->isChecked());
    dialog.apply();
    for (const Part *part : std::as_const(fixture.copies)) {
        QCOMPARE(part->notationStyle, int(NotationStyle::KotoIkuta));
        QCOMPARE(part->noteFontName, QStringLiteral("Koto_Brush"));
        QCOMPARE(part->noteFontSize, 7.5);
        QVERIFY(part->boundaryLeftBottom && part->boundaryRightTop);
        QVERIFY(part->timeTicks && part->timeTicks16th);
    }

    // Ikuta sangen leaves each part's lines as they were.
    fixture.cloneParts();
    // A line that the Ikuta sangen style is expected to leave alone.
    fixture.copies[0]->timeTicks16th = true;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(2);
    child<QPushButton>(dialog, "pushButtonSetToAllPartsStyle")->click();
    dialog.apply();
    QCOMPARE(fixture.copies.at(0)->notationStyle, int(NotationStyle::SangenIkuta));
    QVERIFY(fixture.copies.at(0)->timeTicks16th);
    QVERIFY(!fixture.copies.at(0)->boundaryLeftBottom);
}

void TestPartDialog::typingRenamesRow()
{
    ThreeParts fixture;
    PartDialog dialog;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    auto *list = child<QListWidget>(dialog, "listWidgetPart");
    list->setCurrentRow(1);
    auto *name = child<QLineEdit>(dialog, "lineEditPartName");
    // The text is selected so the first key press replaces "Koto" instead of adding to it.
    name->selectAll();
    QString typed;
    for (const QChar c : QStringLiteral("Jushichi")) {
        // Each key press renames list row 1 immediately, before any Apply; the other rows keep
        // their names.
        QTest::keyClick(name, c.toLatin1());
        typed += c;
        QCOMPARE(list->item(1)->text(), typed);
    }
    QCOMPARE(list->item(0)->text(), QStringLiteral("Shakuhachi"));
    dialog.apply();
    QCOMPARE(fixture.copies.at(1)->partName, typed);
}

void TestPartDialog::enablingRules()
{
    ThreeParts fixture;
    // Sets up the case checked further down, in which the nine options follow the lyrics box and
    // not the "Note Names to Lyrics" box.
    fixture.copies[0]->staffNoteOutput = false;
    PartDialog dialog;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);

    // Unchecking part output disables the 19 widgets listed in outputWidgetNames; checking it
    // again enables them all.
    auto *partOutput = child<QCheckBox>(dialog, "checkBoxPartOutput");
    partOutput->setChecked(false);
    for (const char *name : outputWidgetNames)
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
    partOutput->setChecked(true);
    for (const char *name : outputWidgetNames)
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), name);

    auto *lyrics = child<QCheckBox>(dialog, "checkBoxLyricsOutput");
    QVERIFY(lyrics->isChecked());
    lyrics->setChecked(false);
    for (const char *name : staffNoteWidgetNames)
        QVERIFY2(!child<QWidget>(dialog, name)->isEnabled(), name);
    // Checking it again enables all ten, "Note Names to Lyrics" being off.
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxStaffNoteOutput")->isChecked());
    lyrics->setChecked(true);
    for (const char *name : staffNoteWidgetNames)
        QVERIFY2(child<QWidget>(dialog, name)->isEnabled(), name);

    // Turning notes off disables slur and whole-rest output but not the part's whole-rest line.
    auto *notes = child<QCheckBox>(dialog, "checkBoxNoteOutput");
    notes->setChecked(false);
    QVERIFY(!child<QWidget>(dialog, "checkBoxSlurOutput")->isEnabled());
    QVERIFY(!child<QWidget>(dialog, "checkBoxWholeRestOutput")->isEnabled());
    QVERIFY(child<QWidget>(dialog, "checkBoxPartWholeRestLine")->isEnabled());
}

void TestPartDialog::storedFont()
{
    ThreeParts fixture;
    // A Tozan font on an Ikuta koto part is not in the Koto font list.
    fixture.copies[1]->noteFontName = QStringLiteral("Tozan_Brush");
    fixture.copies[2]->notationStyle = NotationStyle::KotoSeiha;
    // A Seiha koto part with a font that its four-font list contains.
    fixture.copies[2]->noteFontName = QStringLiteral("Koto_Brush_Callig");
    PartDialog dialog;
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    auto *list = child<QListWidget>(dialog, "listWidgetPart");
    auto *fonts = child<QComboBox>(dialog, "comboBoxFontName");

    // Captures log messages while the rows are shown.
    MessageCapture messages;
    list->setCurrentRow(1);
    // The unknown font falls back to the list's first entry, Koto_Brush, and an error with index
    // -1 is logged.
    QCOMPARE(fonts->currentText(), QStringLiteral("Koto_Brush"));
    QVERIFY(messages.contains(QStringLiteral("======== setPartUi error idx=-1")));

    messages.clear();
    list->setCurrentRow(2);
    QCOMPARE(fonts->currentText(), QStringLiteral("Koto_Brush_Callig"));
    QCOMPARE(itemTexts(fonts).size(), 4);
    QVERIFY(messages.lines().filter(QStringLiteral("setPartUi error")).isEmpty());

    // The edit makes Apply write. The Koto part then stores the fallback font it showed, while the
    // Seiha part keeps its own font.
    child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("K."));
    dialog.apply();
    QCOMPARE(fixture.copies.at(1)->noteFontName, QStringLiteral("Koto_Brush"));
    QCOMPARE(fixture.copies.at(2)->noteFontName, QStringLiteral("Koto_Brush_Callig"));
}

void TestPartDialog::showingKeepsStoredValues_data()
{
    // Each row pairs a value stored in a part with what the box shows. The value is either clamped
    // to the range (60 shows 50, 0.1 shows 0.2, -7.5 shows -5) or rounded to three decimals
    // (5.12345 shows 5.123, 1.23456 shows 1.235).
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("size above the range") << "noteFontSize"
                                          << "doubleSpinBoxFontSize" << 60.0 << 50.0;
    QTest::newRow("size below the range") << "noteFontSize"
                                          << "doubleSpinBoxFontSize" << 0.1 << 0.2;
    QTest::newRow("size finer than the box") << "noteFontSize"
                                             << "doubleSpinBoxFontSize" << 5.12345 << 5.123;
    QTest::newRow("32nd below its minimum") << "noteWidth32"
                                            << "doubleSpinBoxNoteWidth32" << 0.02 << 0.05;
    QTest::newRow("interval finer than the box") << "noteInterval"
                                                 << "doubleSpinBoxNoteInterval" << 1.23456 << 1.235;
    QTest::newRow("shift beyond the range") << "partShift"
                                            << "doubleSpinBoxPartShift" << -7.5 << -5.0;
}

// A part as the layout controller or a file left it is shown within the
// boxes' ranges, yet an Apply after an edit of another part's field, or of
// another field of the same part, writes it back as stored.
void TestPartDialog::showingKeepsStoredValues()
{
    QFETCH(QString, field);
    QFETCH(QString, boxName);
    QFETCH(double, stored);
    QFETCH(double, shown);
    ThreeParts fixture;
    Part *koto = fixture.copies.at(1);
    // The Koto part's lines are off, unlike what choosing Ikuta koto sets, so the test checks that
    // showing the part does not turn them on.
    koto->boundaryLeftBottom = koto->boundaryRightTop = false;
    koto->timeTicks = false;
    // Points at the field under test; any name other than the three listed selects partShift.
    double *value = field == QLatin1String("noteFontSize")   ? &koto->noteFontSize
                    : field == QLatin1String("noteWidth32")  ? &koto->noteWidth32
                    : field == QLatin1String("noteInterval") ? &koto->noteInterval
                                                             : &koto->partShift;
    *value = stored;
    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(1);
    QCOMPARE(child<QDoubleSpinBox>(dialog, qPrintable(boxName))->value(), shown);
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxBoundaryRightTop")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxTimeTicks")->isChecked());

    // Edits the abbreviation, then moves to the Shakuhachi row and back, so the Koto part is shown
    // a second time after its edit and before Apply.
    child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("K."));
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(0);
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(1);
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(koto->partAbbreviation, QStringLiteral("K."));
    // The clamped or rounded value shown in the box never reached the part.
    QCOMPARE(*value, stored);
    QVERIFY(!koto->boundaryLeftBottom && !koto->boundaryRightTop && !koto->timeTicks);
}

void TestPartDialog::modalRuns()
{
    ThreeParts fixture;
    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    QtPrompter runner;
    auto click = [&](const char *name) { child<QPushButton>(dialog, name)->click(); };

    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    // The zero-delay timer fires once runDialog's modal loop is processing events, so the edits
    // and clicks happen inside the run.
    QTimer::singleShot(0, &dialog, [&] {
        child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("A"));
        click("pushButtonOK");
    });
    // OK ends the run with 2, hides the dialog and writes once.
    QCOMPARE(runner.runDialog(&dialog), 2);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(applied.count(), 1);
    QCOMPARE(fixture.copies.at(0)->partAbbreviation, QStringLiteral("A"));

    // setDialog is called before each run to reload the copies, including the abbreviation just
    // written.
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    QTimer::singleShot(0, &dialog, [&] {
        child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("B"));
        click("pushButtonApply");
        click("pushButtonCancel");
    });
    // Apply followed by Cancel returns 1, and Apply's write stays.
    QCOMPARE(runner.runDialog(&dialog), 1);
    QCOMPARE(applied.count(), 2);
    QCOMPARE(fixture.copies.at(0)->partAbbreviation, QStringLiteral("B"));

    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    QTimer::singleShot(0, &dialog, [&] {
        child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("C"));
        click("pushButtonCancel");
    });
    // Cancel alone returns 0 and "C" is not written, so the signal count stays at 2.
    QCOMPARE(runner.runDialog(&dialog), 0);
    QCOMPARE(applied.count(), 2);
    QCOMPARE(fixture.copies.at(0)->partAbbreviation, QStringLiteral("B"));
}

// OK with nothing to output warns over the open dialog, writes nothing and
// leaves the run going; the next valid OK ends it with 2.
void TestPartDialog::okWithoutOutputKeepsDialogOpen()
{
    ThreeParts fixture;
    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    auto *list = child<QListWidget>(dialog, "listWidgetPart");
    auto *partOutput = child<QCheckBox>(dialog, "checkBoxPartOutput");
    auto *ok = child<QPushButton>(dialog, "pushButtonOK");
    bool openAfterWarning = false;
    // Inside the run, every part's output is switched off and OK is clicked. This gives a warning,
    // and the dialog stays visible.
    QTimer::singleShot(0, &dialog, [&] {
        for (int row = 0; row < 3; ++row) {
            list->setCurrentRow(row);
            partOutput->setChecked(false);
        }
        ok->click();
        openAfterWarning = dialog.isVisible();
        // An explicit Apply with nothing to output warns a second time and writes nothing.
        dialog.apply();
        // Turning the Koto part's output back on lets the next OK end the run.
        list->setCurrentRow(1);
        partOutput->setChecked(true);
        ok->click();
    });
    QtPrompter runner;
    QCOMPARE(runner.runDialog(&dialog), 2);
    QVERIFY(openAfterWarning);
    QCOMPARE(prompter().texts(QStringLiteral("warning")),
             QStringList(2, QStringLiteral("At least one part must be output!")));
    QCOMPARE(prompter().prompts.first().title, QStringLiteral("Velmora"));
    // Only the final OK wrote. It also wrote the other two parts' output as off.
    QCOMPARE(applied.count(), 1);
    QVERIFY(!fixture.copies.at(0)->partOutput);
    QVERIFY(fixture.copies.at(1)->partOutput);
    QVERIFY(!fixture.copies.at(2)->partOutput);
}

void TestPartDialog::moreButton()
{
    PartDialog dialog;
    auto *more = child<QPushButton>(dialog, "pushButtonMore");
    auto *details = child<QGroupBox>(dialog, "groupBoxDetails");
    // Checking More shows the details box and fixes the width at 1100; unchecking it hides the box
    // and returns the width to 540.
    more->click();
    QVERIFY(!details->isHidden());
    QCOMPARE(dialog.minimumWidth(), 1100);
    QCOMPARE(dialog.maximumWidth(), 1100);
    more->click();
    QVERIFY(details->isHidden());
    QCOMPARE(dialog.maximumWidth(), 540);
    // setMoreChecked checks the button and resizes the dialog, just as a click does.
    dialog.setMoreChecked(true);
    QVERIFY(more->isChecked());
    QVERIFY(!details->isHidden());
    QCOMPARE(dialog.width(), 1100);
}

// Closing stores the window geometry under the dialog's own name; the next
// dialog opens where this one was closed.
void TestPartDialog::geometryKept()
{
    QRect closedAt;
    {
        // The inner scope destroys the dialog after Cancel, so its geometry is stored before the
        // second dialog reads it.
        PartDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.move(140, 90);
        // The height is changed to 600 so that a restored geometry differs from the form's 778.
        dialog.resize(dialog.width(), 600);
        closedAt = dialog.geometry();
        child<QPushButton>(dialog, "pushButtonCancel")->click();
    }
    // Uses the same organisation and application names that init clears.
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Part"));
    QVERIFY(!settings.value(QStringLiteral("geometry")).toByteArray().isEmpty());
    PartDialog reopened;
    QCOMPARE(reopened.geometry(), closedAt);
}

// "Set Default Values" gives the current part the score's defaults, as
// stored, but its name, abbreviation and lyric font; a cancelled font
// picker counts as an edit.
void TestPartDialog::defaultValuesAndLyricFont()
{
    ThreeParts fixture;
    // Every default differs from the Koto part's value, including name and lyric font, so it is
    // visible which ones are kept.
    Part *defaults = fixture.score.defaultPart;
    defaults->notationStyle = NotationStyle::KotoSeiha;
    defaults->noteFontName = QStringLiteral("Koto_Brush_Seiha");
    defaults->noteFontSize = 6.5;
    defaults->noteWidth8 = 0.55;
    defaults->instrumentKey = 3;
    defaults->partName = QStringLiteral("Default");
    defaults->lyricsFont = QFont(QStringLiteral("DejaVu Sans"), 21);
    Part *koto = fixture.copies.at(1);
    // An abbreviation and a lyric font that the defaults must not overwrite.
    koto->partAbbreviation = QStringLiteral("Ko.");
    koto->lyricsFont = QFont(QStringLiteral("DejaVu Serif"), 9);
    // The first part's text is kept to show that nothing outside the current part changed.
    const QStringList shakuhachiBefore = partSettingsText(fixture.copies.at(0));

    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, defaults);
    child<QListWidget>(dialog, "listWidgetPart")->setCurrentRow(1);
    // The font combo already shows the Seiha font before Apply.
    child<QPushButton>(dialog, "pushButtonSetDefaultValues")->click();
    QCOMPARE(child<QComboBox>(dialog, "comboBoxFontName")->currentText(),
             QStringLiteral("Koto_Brush_Seiha"));
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(koto->notationStyle, int(NotationStyle::KotoSeiha));
    QCOMPARE(koto->noteFontName, QStringLiteral("Koto_Brush_Seiha"));
    QCOMPARE(koto->noteFontSize, 6.5);
    QCOMPARE(koto->noteWidth8, 0.55);
    QCOMPARE(koto->instrumentKey, 3);
    QCOMPARE(koto->partName, QStringLiteral("Koto"));
    QCOMPARE(koto->partAbbreviation, QStringLiteral("Ko."));
    QCOMPARE(koto->lyricsFont, QFont(QStringLiteral("DejaVu Serif"), 9));
    QCOMPARE(partSettingsText(fixture.copies.at(0)), shakuhachiBefore);

    // The picker cancelled: the font stays, the edit still applies.
    child<QPushButton>(dialog, "pushButtonLyricFont")->click();
    // No font is queued in fontAnswers, so the picker comes back empty; Apply still emits a second
    // time.
    QCOMPARE(prompter().prompts.last().kind, QStringLiteral("font"));
    dialog.apply();
    QCOMPARE(applied.count(), 2);
    QCOMPARE(koto->lyricsFont, QFont(QStringLiteral("DejaVu Serif"), 9));

    const QFont chosen(QStringLiteral("DejaVu Sans Mono"), 14);
    // A queued answer is what the next picker returns.
    prompter().fontAnswers.enqueue(chosen);
    child<QPushButton>(dialog, "pushButtonLyricFont")->click();
    dialog.apply();
    QCOMPARE(koto->lyricsFont, chosen);
}

void TestPartDialog::applyWritesDialogFieldSet_data()
{
    // One case per row of the dialog's field set, each named by the row's tag.
    QTest::addColumn<int>("row");
    const QList<PartSettingRows::Row> &rows = PartSettingRows::rows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows.at(i).tag) << i;
}

// One field of the second part differs from the score's; after an edit of
// the first part, Apply writes the second part's field back (the handed
// copy was reset meanwhile) and leaves the staff count alone.
void TestPartDialog::applyWritesDialogFieldSet()
{
    QFETCH(int, row);
    ThreeParts fixture;
    Part *target = fixture.copies.at(1);
    // TozanTrad with Tozan_Brush is set first, so the style and font changes made by
    // giveOtherValue stay among fonts the dialog can show.
    target->notationStyle = NotationStyle::TozanTrad;
    target->noteFontName = QStringLiteral("Tozan_Brush");
    giveOtherValue(target, PartSettingRows::rows().at(row));
    // The part's settings text as the dialog is about to show it.
    const QStringList expected = partSettingsText(target);

    PartDialog dialog;
    QSignalSpy applied(&dialog, &PartDialog::sigPartApply);
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    // After setDialog, the copy is reset to the score's original and given three staves. Apply
    // must bring back the values the dialog showed, not leave the copy as it was reset.
    target->copySettingsFrom(fixture.score.parts.at(1));
    target->staffCount = 3;
    QVERIFY(partSettingsText(target) != expected);

    child<QLineEdit>(dialog, "lineEditPartAbbreviation")->setText(QStringLiteral("Sh."));
    dialog.apply();
    QCOMPARE(applied.count(), 1);
    QCOMPARE(partSettingsText(target), expected);
    // The staff count is outside the field set, so it keeps the value set after setDialog.
    QCOMPARE(target->staffCount, 3);
}

namespace {

// The named widgets are shown within the window and the visible part of the
// scroll area, and the form fits the dialog's fixed width without
// scrolling sideways.
void checkFormShown(const QWidget &dialog, const QStringList &names)
{
    // No horizontal scroll bar, so the form fits the dialog's fixed width.
    auto *scrollArea = child<QScrollArea>(dialog, "scrollArea");
    QVERIFY(!scrollArea->horizontalScrollBar()->isVisible());
    TestSupport::checkShownInside(dialog, names, scrollArea);
}

} // namespace

// The loaded dialog as the user sees it, with and without its detail area.
void TestPartDialog::screenshot()
{
    ThreeParts fixture;
    PartDialog dialog;
    dialog.retranslate();
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    // The details are shown for the first picture.
    dialog.setMoreChecked(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QStringList basic = {"listWidgetPart",        "lineEditPartName",
                               "comboBoxNotationStyle", "comboBoxFontName",
                               "doubleSpinBoxFontSize", "comboBoxInstrumentKey",
                               "groupBoxTypeFont",      "pushButtonSetToAllPartsStyle",
                               "pushButtonOK",          "pushButtonApply",
                               "pushButtonCancel",      "pushButtonMore"};
    TestSupport::grabDialog(dialog, QStringLiteral("part-dialog"));
    checkFormShown(dialog,
                   basic + QStringList{"groupBoxDetails", "groupBoxOutputControl", "groupBoxLines",
                                       "doubleSpinBoxNoteWidth32", "spinBoxStaffNoteStartLyric"});

    dialog.setMoreChecked(false);
    // Gives queued layout and resize events 50 ms to run before the second grab.
    QTest::qWait(50);
    TestSupport::grabDialog(dialog, QStringLiteral("part-dialog-basic"));
    checkFormShown(dialog, basic);
}

void TestPartDialog::translatedTextsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("Chinese") << "zh";
}

// With a catalogue installed, every label, button and check box of the whole
// dialog is as wide as its translated text needs: none is cut off.
void TestPartDialog::translatedTextsFit()
{
    QFETCH(QString, language);
    // Installs the language's catalogue for this case only; every check below depends on it.
    const TestSupport::InstalledCatalogue catalogue(language);
    QVERIFY(catalogue.isInstalled());
    const QTranslator &translator = catalogue.translator;
    ThreeParts fixture;
    PartDialog dialog;
    dialog.retranslate();
    dialog.setDialog(&fixture.copies, fixture.score.defaultPart);
    dialog.setMoreChecked(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The part list label matches the catalogue's translation, which shows the catalogue is in
    // use.
    QCOMPARE(child<QLabel>(dialog, "labelPartList")->text(),
             translator.translate("PartDialog", "Part List"));
    TestSupport::grabDialog(dialog, QStringLiteral("part-dialog-") + language);
    checkFormShown(dialog, {"groupBoxDetails", "groupBoxNoteWidths", "groupBoxOutputControl",
                            "checkBoxTimeTicks16th"});
    // The form scrolls only once the dialog is as tall as its screen allows.
    const auto *bar = child<QScrollArea>(dialog, "scrollArea")->verticalScrollBar();
    // Allows one pixel of tolerance against the screen's available height.
    const int screenHeight = dialog.screen()->availableGeometry().height();
    QVERIFY2(!bar->isVisible() || dialog.frameGeometry().height() >= screenHeight - 1,
             qPrintable(QStringLiteral("scrolls at %1 px of %2")
                            .arg(dialog.frameGeometry().height())
                            .arg(screenHeight)));
    QStringList cut;
    // Any visible label or button narrower than its minimum size hint would cut off its text; each
    // one is listed with both widths.
    for (const QWidget *widget : dialog.findChildren<QWidget *>()) {
        const bool hasText =
            qobject_cast<const QLabel *>(widget) || qobject_cast<const QAbstractButton *>(widget);
        if (hasText && widget->isVisible() && widget->width() < widget->minimumSizeHint().width())
            cut << QStringLiteral("%1 %2 below %3")
                       .arg(widget->objectName())
                       .arg(widget->width())
                       .arg(widget->minimumSizeHint().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

VELMORA_TEST_MAIN(TestPartDialog)

} // namespace tst_part_dialog

#include "tst_part_dialog.moc"
