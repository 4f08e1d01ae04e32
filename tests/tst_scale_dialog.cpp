// The scale editor: reading and showing a scale text, shifting and
// transposing notes, reporting through Apply and OK, the clipboard, the
// preceding scale, templates and scale files, and a screenshot. Prompts and
// the template dialog's modal run go through the scripted prompter.
#include "support/testenvironment.h"

#include "dialogs/scaledialog.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/installedcatalogue.h"
#include "support/scriptedprompter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <limits>
#include <memory>

namespace tst_scale_dialog {

namespace {

using TestSupport::ScriptedPrompter;

const QString sangen = QStringLiteral(".scaleSangen{4,9,16}'Sangen_Honchoshi'");
const QString doremi13 = QStringLiteral(".scale{2,4,6,7,9,11,13,14,16,18,19,21,23}'Doremi_C'");

// Looks a widget up by object name and stops the whole run with qFatal when it is missing, so
// every caller can dereference the result; a renamed widget shows up at once with its name instead
// of as a crash later.
template <class T> T *child(const QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// Presses the named push button through QAbstractButton::click, so the dialog sees the same
// clicked signal a user's press gives.
void click(const QWidget &dialog, const char *button)
{
    child<QPushButton>(dialog, button)->click();
}

// The read-only line edit where the dialog writes the directive text it would produce, always with
// the ".scale" prefix and the name in quotes.
QString shownText(const QWidget &dialog)
{
    return child<QLineEdit>(dialog, "lineEditScaleText")->text();
}

// Each row reads as its one-based number, two spaces and the note name, for example "1  D4" for
// pitch 4.
QStringList rowTexts(const QWidget &dialog)
{
    QStringList rows;
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// QListWidget::selectedItems follows the order of selection, not of rows, so the rows are sorted
// before being compared with lists such as {0, 2}.
QList<int> selectedRows(const QWidget &dialog)
{
    QList<int> rows;
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    for (const QListWidgetItem *item : list->selectedItems())
        rows << list->row(item);
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The selection is cleared first so that exactly the given rows end up selected, whatever an
// earlier step left.
void selectRows(const QWidget &dialog, const QList<int> &rows)
{
    QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    list->clearSelection();
    for (int row : rows)
        list->item(row)->setSelected(true);
}

// A dialog opened on `text` as the score opens it.
void open(ScaleDialog &dialog, const QString &text, const QString &preceding = QString())
{
    // The texts are set before the scale is loaded; the first argument of setDialog is left null
    // in every test here.
    dialog.retranslate();
    dialog.setDialog(nullptr, preceding, text);
}

// The same picture, compared pixel by pixel at one size.
bool sameIcon(const QIcon &icon, const QString &path)
{
    // QIcon has no comparison by content, so both icons are rendered at 24 pixels and the images
    // are compared; a null icon never matches.
    return !icon.isNull() && icon.pixmap(24).toImage() == QIcon(path).pixmap(24).toImage();
}

// Counts top-level and child widgets that are Score objects; readsAScaleFile uses it to show that
// reading a scale file leaves no extra Score alive.
int liveScores()
{
    int count = 0;
    for (QWidget *widget : QApplication::allWidgets())
        count += qobject_cast<Score *>(widget) != nullptr;
    return count;
}

// Every named widget is shown, at least at its minimum size, inside the window.
void checkShownInside(const QWidget &dialog, const QStringList &names)
{
    for (const QString &name : names) {
        // findChild is used here rather than child so that a missing widget fails this test with
        // its name instead of stopping the run.
        const QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        // The widget's origin is mapped into the dialog's coordinates, so widgets nested in group
        // boxes are checked against the dialog's own rectangle.
        const QRect box(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        QVERIFY2(dialog.rect().contains(box), qPrintable(name));
        // A widget narrower or lower than its minimum size hint would cut its text, which happens
        // most with the longer translated labels.
        const QSize least = widget->minimumSizeHint();
        QVERIFY2(widget->width() >= least.width() && widget->height() >= least.height(),
                 qPrintable(name));
    }
}

} // namespace

// Each private slot is one test; QtTest calls init before every one of them, and the slots with a
// _data partner run once per data row.
class TestScaleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void opensOnAScaleDirective();
    void readsScaleTexts_data();
    void readsScaleTexts();
    void namesPitches_data();
    void namesPitches();
    void rowIcons_data();
    void rowIcons();
    void shiftsSelectedNotes_data();
    void shiftsSelectedNotes();
    void shiftsStopAtTheLimits();
    void transposesAndUndoes();
    void reportsOnlyChangedScales();
    void okAndCancelClose();
    void pastesThroughTheClipboard_data();
    void pastesThroughTheClipboard();
    void copiesThePrecedingScale();
    void replacingTheScaleEndsTheTransposeUndo_data();
    void replacingTheScaleEndsTheTransposeUndo();
    void takesATemplate();
    void readsAScaleFile_data();
    void readsAScaleFile();
    void screenshot_data();
    void screenshot();

private:
    // One prompter is shared by the whole program under test, so what one test queues or records
    // stays until init resets it.
    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
};

void TestScaleDialog::init()
{
    // Clears queued answers, recorded prompts and the beep count, so each test counts only the
    // prompts its own clicks caused.
    prompter.reset();
}

void TestScaleDialog::opensOnAScaleDirective()
{
    ScaleDialog dialog;
    open(dialog, sangen);
    // Pitch 2 is C4 and each step is a semitone, so 4 is D4, 9 = 4 + 5 is G4 and 16 = 4 + 12 is
    // D5.
    QCOMPARE(rowTexts(dialog), (QStringList{"1  D4", "2  G4", "3  D5"}));
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    // With fewer than 13 notes the rows carry no icons; see rowIcons for the counts that get them.
    for (int row = 0; row < list->count(); ++row)
        QVERIFY(list->item(row)->icon().isNull());
    QVERIFY(list->selectedItems().isEmpty());
    QCOMPARE(child<QLabel>(dialog, "labelNumber")->text(), QStringLiteral("3"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleName")->text(),
             QStringLiteral("Sangen_Honchoshi"));
    // The shown text drops the "Sangen" prefix, while getScaleText below still returns the text as
    // it was opened until something is reported.
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));
    QVERIFY(child<QLineEdit>(dialog, "lineEditScaleText")->isReadOnly());
    // With More checked the width is fixed at 770; unchecking it at the end narrows the maximum to
    // 477.
    QCOMPARE(dialog.minimumWidth(), 770);
    QCOMPARE(dialog.maximumWidth(), 770);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Scale"));
    QCOMPARE(dialog.getScaleText(), sangen);
    QCOMPARE(child<QLabel>(dialog, "labelMessage")->text(),
             QStringLiteral("Select a scale note in the list and change pitch."));
    QCOMPARE(child<QPushButton>(dialog, "pushButtonUp4th")->text(), QStringLiteral("↑ (4th)"));

    const QComboBox *combo = child<QComboBox>(dialog, "comboBoxTranspose");
    // The entries run from -12 to +12 semitones, so an entry's index is its interval plus 12:
    // index 5 is -7, index 21 is +9, and index 12, the unison, is the default.
    QCOMPARE(combo->count(), 25);
    QCOMPARE(combo->currentIndex(), 12);
    QCOMPARE(combo->itemText(0), QStringLiteral("-12/Octave"));
    QCOMPARE(combo->itemText(5), QStringLiteral("-7/Perfect Fifth"));
    QCOMPARE(combo->itemText(12), QStringLiteral("0/Perfect Unison"));
    QCOMPARE(combo->itemText(21), QStringLiteral("+9/Major Sixth"));
    QCOMPARE(combo->itemText(24), QStringLiteral("+12/Octave"));
    // Nothing has been transposed yet, so there is nothing to undo.
    QVERIFY(!child<QPushButton>(dialog, "pushButtonUndoTranspose")->isEnabled());

    // Without More only the first column shows.
    child<QPushButton>(dialog, "pushButtonMore")->setChecked(false);
    QCOMPARE(dialog.maximumWidth(), 477);
    QVERIFY(child<QWidget>(dialog, "groupBoxMore")->isHidden());
}

void TestScaleDialog::readsScaleTexts_data()
{
    QTest::addColumn<QString>("text");
    // The count is compared as text because a refused scale leaves the label at its placeholder
    // "Number".
    QTest::addColumn<QString>("shown"); // empty: refused
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("count");

    QTest::newRow("sangen prefix") << sangen << ".scale{4,9,16}'Sangen_Honchoshi'"
                                   << "Sangen_Honchoshi"
                                   << "3";
    QTest::newRow("no prefix") << "{4,9,16}'a'"
                               << ".scale{4,9,16}'a'"
                               << "a"
                               << "3";
    // Without the "}'" between the pitches and the name the text is refused: nothing is shown and
    // the list stays empty.
    QTest::newRow("no separator") << ".scale{4,9,16}"
                                  << ""
                                  << ""
                                  << "Number";
    // The same "}'" twice, once inside the name, is refused as well.
    QTest::newRow("two separators") << "{1}'a}'b'"
                                    << ""
                                    << ""
                                    << "Number";
    // Empty braces still give one note, at pitch 0.
    QTest::newRow("empty braces") << "{}'e'"
                                  << ".scale{0}'e'"
                                  << "e"
                                  << "1";
    QTest::newRow("empty item") << "{4,,16}'e'"
                                << ".scale{4,0,16}'e'"
                                << "e"
                                << "3";
    // Items that are not numbers, and 99999999999, which does not fit an int, are read as 0; a
    // negative pitch such as -3 is kept.
    QTest::newRow("not numbers") << "{x,-3,99999999999}'e'"
                                 << ".scale{0,-3,0}'e'"
                                 << "e"
                                 << "3";
    // The opening brace may be missing; the pitches are still read up to the closing one.
    QTest::newRow("no brace") << "7,8}'n'"
                              << ".scale{7,8}'n'"
                              << "n"
                              << "2";
    // A name without its closing quote runs to the end of the text and is shown with the quote
    // added.
    QTest::newRow("name without closing quote") << "{1}'open name"
                                                << ".scale{1}'open name'"
                                                << "open name"
                                                << "1";
    // The name runs to the last quote, so a quote inside it is kept and "tail" after the last
    // quote is dropped.
    QTest::newRow("after the last quote") << "{1}'a'b'tail"
                                          << ".scale{1}'a'b'"
                                          << "a'b"
                                          << "1";
}

void TestScaleDialog::readsScaleTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    QFETCH(QString, count);
    ScaleDialog dialog;
    open(dialog, text);
    QCOMPARE(shownText(dialog), shown);
    QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleName")->text(), name);
    QCOMPARE(child<QLabel>(dialog, "labelNumber")->text(), count);
    // A refused text must not leave rows from an earlier scale or a partial parse.
    if (shown.isEmpty())
        QVERIFY(rowTexts(dialog).isEmpty());
}

void TestScaleDialog::namesPitches_data()
{
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("name");
    QTest::newRow("C4") << 2 << "C4";
    QTest::newRow("D4") << 4 << "D4";
    QTest::newRow("Bb3") << 0 << "Bb/A#3";
    QTest::newRow("F#5") << 20 << "Gb/F#5";
    // Octaves change at C with 12 semitones each: -46 = 2 - 48 is four octaves below C4, and -58
    // is one more below that.
    QTest::newRow("C0") << -46 << "C0";
    QTest::newRow("below C0") << -47 << "0";
    QTest::newRow("an octave below C0") << -58 << "C-1";
    // The largest int is 2147483645 above C4 = 178956970 octaves of 12 plus 5 semitones, so C4
    // moves up to octave 178956974 and five semitones above C is F.
    QTest::newRow("largest") << std::numeric_limits<int>::max() << "F178956974";
    QTest::newRow("smallest") << std::numeric_limits<int>::min() << "-178956966";
}

void TestScaleDialog::namesPitches()
{
    QFETCH(int, pitch);
    QFETCH(QString, name);
    QCOMPARE(ScaleDialog::noteNameOfPitch(pitch), name);
}

void TestScaleDialog::rowIcons_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("icons"); // empty: no icons

    // Thirteen notes get icons named 1 to 10 followed by "To", "I" and "Kin".
    QStringList thirteen;
    for (int row = 1; row <= 10; ++row)
        thirteen << QString::number(row);
    thirteen << "To"
             << "I"
             << "Kin";
    // Seventeen notes take the first 17 names of this list; the eighteenth row's icon is "White".
    QStringList eighteen;
    for (int row = 1; row <= 17; ++row)
        eighteen << QString::number(row);
    eighteen << "White";
    // Twelve notes, one short of thirteen, get no icons at all.
    QTest::newRow("12 notes") << 12 << QStringList();
    QTest::newRow("13 notes") << 13 << thirteen;
    QTest::newRow("17 notes") << 17 << eighteen.mid(0, 17);
    QTest::newRow("18 notes") << 18 << eighteen;
}

void TestScaleDialog::rowIcons()
{
    QFETCH(int, count);
    QFETCH(QStringList, icons);
    QStringList pitches;
    for (int row = 0; row < count; ++row)
        pitches << QString::number(row);
    ScaleDialog dialog;
    // For 3 notes the text opened is "{0,1,2}'n'".
    open(dialog, QStringLiteral("{%1}'n'").arg(pitches.join(QLatin1Char(','))));
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    QCOMPARE(list->count(), count);
    for (int row = 0; row < count; ++row) {
        const QIcon icon = list->item(row)->icon();
        // An empty expected list means every row must have a null icon.
        if (icons.isEmpty())
            QVERIFY(icon.isNull());
        else
            QVERIFY2(sameIcon(icon, QStringLiteral(":/images/%1.png").arg(icons.at(row))),
                     qPrintable(QString::number(row)));
    }
    // "To" is no number: the 13-string names differ from the numbers.
    if (count == 13)
        QVERIFY(!sameIcon(list->item(10)->icon(), QStringLiteral(":/images/11.png")));
}

void TestScaleDialog::shiftsSelectedNotes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("shifted");
    // Rows 0 and 2 of {4,9,16} are selected, so a fourth adds 5 to them, 4 + 5 = 9 and 16 + 5 =
    // 21, while the unselected 9 stays.
    QTest::newRow("4th") << "pushButtonUp4th"
                         << "pushButtonDown4th"
                         << "{9,9,21}";
    // A half step adds 1 to the selected notes: 4 becomes 5 and 16 becomes 17.
    QTest::newRow("half") << "pushButtonUp"
                          << "pushButtonDown"
                          << "{5,9,17}";
    // An octave adds 12: 4 becomes 16 and 16 becomes 28.
    QTest::newRow("octave") << "pushButtonUpOctave"
                            << "pushButtonDownOctave"
                            << "{16,9,28}";
}

void TestScaleDialog::shiftsSelectedNotes()
{
    QFETCH(QString, button);
    QFETCH(QString, back);
    QFETCH(QString, shifted);
    ScaleDialog dialog;
    open(dialog, sangen);
    const QString name = QStringLiteral("'Sangen_Honchoshi'");

    // Nothing selected: nothing moves.
    click(dialog, qPrintable(button));
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{4,9,16}") + name);

    selectRows(dialog, {0, 2});
    click(dialog, qPrintable(button));
    QCOMPARE(shownText(dialog), QStringLiteral(".scale") + shifted + name);
    // The selection survives the shift, so the back button moves the same rows and restores the
    // text.
    QCOMPARE(selectedRows(dialog), (QList<int>{0, 2}));
    click(dialog, qPrintable(back));
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{4,9,16}") + name);
    QCOMPARE(selectedRows(dialog), (QList<int>{0, 2}));

    // Clear Selection leaves no row selected, after which the buttons move nothing again.
    click(dialog, "pushButtonClearSelection");
    QVERIFY(selectedRows(dialog).isEmpty());
}

// A text may hold pitches at the ends of the int range: shifting and
// transposing stop there.
void TestScaleDialog::shiftsStopAtTheLimits()
{
    ScaleDialog dialog;
    open(dialog, QStringLiteral("{2147483647,-2147483648}'edge'"));
    selectRows(dialog, {0});
    // The largest int cannot go up by 12, so the text stays unchanged.
    click(dialog, "pushButtonUpOctave");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{2147483647,-2147483648}'edge'"));
    // Index 0 is -12: 2147483647 - 12 = 2147483635, while the smallest int cannot go 12 lower and
    // keeps its value.
    child<QComboBox>(dialog, "comboBoxTranspose")->setCurrentIndex(0);
    click(dialog, "pushButtonTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{2147483635,-2147483648}'edge'"));
}

void TestScaleDialog::transposesAndUndoes()
{
    ScaleDialog dialog;
    open(dialog, sangen);
    QPushButton *undo = child<QPushButton>(dialog, "pushButtonUndoTranspose");
    QComboBox *combo = child<QComboBox>(dialog, "comboBoxTranspose");
    // Index 0 is -12 and applies to every note, selected or not: 4, 9 and 16 become -8, -3 and 4.
    combo->setCurrentIndex(0);
    click(dialog, "pushButtonTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{-8,-3,4}'Sangen_Honchoshi'"));
    QVERIFY(undo->isEnabled());
    // Index 19 is +7: -8, -3 and 4 become -1, 4 and 11.
    combo->setCurrentIndex(19);
    click(dialog, "pushButtonTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{-1,4,11}'Sangen_Honchoshi'"));

    // Undone one transposition at a time, the latest first.
    click(dialog, "pushButtonUndoTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{-8,-3,4}'Sangen_Honchoshi'"));
    QVERIFY(undo->isEnabled());
    click(dialog, "pushButtonUndoTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));
    QVERIFY(!undo->isEnabled());
}

void TestScaleDialog::reportsOnlyChangedScales()
{
    ScaleDialog dialog;
    // The spy is made before open so that any report sent while opening would be counted too.
    QSignalSpy reported(&dialog, &ScaleDialog::sigScaleUpdated);
    open(dialog, sangen);
    // The first report always comes: the directive text carried a prefix.
    click(dialog, "pushButtonApply");
    // The second Apply changes nothing, so it adds no report.
    click(dialog, "pushButtonApply");
    QCOMPARE(reported.count(), 1);
    // The reported text carries neither ".scale" nor the "Sangen" prefix.
    QCOMPARE(reported.at(0).at(0).toString(), QStringLiteral("{4,9,16}'Sangen_Honchoshi'"));

    // Editing the name rewrites the shown text at once, without Apply.
    child<QLineEdit>(dialog, "lineEditScaleName")->setText(QStringLiteral("Mine"));
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{4,9,16}'Mine'"));
    click(dialog, "pushButtonApply");
    // OK after an Apply with no change in between sends no second report.
    click(dialog, "pushButtonOK");
    QCOMPARE(reported.count(), 2);
    QCOMPARE(reported.at(1).at(0).toString(), QStringLiteral("{4,9,16}'Mine'"));
    // getScaleText returns the text last reported, no longer the one opened.
    QCOMPARE(dialog.getScaleText(), QStringLiteral("{4,9,16}'Mine'"));
}

// OK reports once and closes; Cancel reports nothing; both save the
// geometry.
void TestScaleDialog::okAndCancelClose()
{
    // The dialog is expected to keep its geometry under these settings names; the key is removed
    // before each button so the check shows this close wrote it.
    QSettings stored(QStringLiteral("corvalin"), QStringLiteral("Velmora_Scale"));
    for (const char *button : {"pushButtonOK", "pushButtonCancel"}) {
        stored.remove(QStringLiteral("geometry"));
        // The removal is flushed so the dialog's own settings object cannot read a stale geometry.
        stored.sync();
        ScaleDialog dialog;
        QSignalSpy reported(&dialog, &ScaleDialog::sigScaleUpdated);
        open(dialog, sangen);
        dialog.show();
        // The window must be shown and exposed so that the geometry saved is that of a real
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        click(dialog, button);
        QVERIFY(!dialog.isVisible());
        // Only OK reports; Cancel closes without a report.
        QCOMPARE(reported.count(), qstrcmp(button, "pushButtonOK") == 0 ? 1 : 0);
        // sync here re-reads what the dialog wrote through its own QSettings object.
        stored.sync();
        QVERIFY2(!stored.value(QStringLiteral("geometry")).toByteArray().isEmpty(), button);
    }
}

void TestScaleDialog::pastesThroughTheClipboard_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message"); // empty: taken
    QTest::addColumn<QString>("shown");

    const QString kept = QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'");
    // A paste must keep the number of notes: two notes against three is refused with this message
    // and the scale is kept.
    QTest::newRow("other count")
        << "{1,2}'x'"
        << "Error!\nPasted scale data:\n[ {1,2}'x' ]\n has a different number of scale notes: "
           "2 vs 3 !"
        << kept;
    QTest::newRow("no scale") << "abc"
                              << "Error:\nPasted scale data:\n[ abc ]\n is not a valid scale data!"
                              << kept;
    // The same count is taken, and the "Sangen" prefix is dropped as when opening.
    QTest::newRow("same count") << ".scaleSangen{4,11,16}'Sangen_2Agari'"
                                << ""
                                << ".scale{4,11,16}'Sangen_2Agari'";
}

void TestScaleDialog::pastesThroughTheClipboard()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ScaleDialog dialog;
    open(dialog, sangen);
    // The test writes the system clipboard, which the paste button reads.
    QApplication::clipboard()->setText(clipboard);
    click(dialog, "pushButtonPasteScale");
    QCOMPARE(shownText(dialog), shown);
    // A refused paste beeps once and shows its message once; an accepted one does neither.
    QCOMPARE(prompter.beeps, message.isEmpty() ? 0 : 1);
    QCOMPARE(prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});

    // Copy puts the directive text as shown.
    click(dialog, "pushButtonCopyScale");
    QCOMPARE(QApplication::clipboard()->text(), shown);
}

void TestScaleDialog::copiesThePrecedingScale()
{
    // Opened without a preceding text, the copy button only reports that there is none and leaves
    // the scale as it was.
    ScaleDialog first;
    open(first, sangen);
    click(first, "pushButtonCopyPreviousScale");
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("There is no previous scale.")});
    QCOMPARE(shownText(first), QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));

    // The preceding scale may hold another number of notes.
    ScaleDialog second;
    // The third argument of open is the preceding scale, here four notes against the three shown.
    open(second, sangen, QStringLiteral("{1,2,3,5}'Before'"));
    click(second, "pushButtonCopyPreviousScale");
    QCOMPARE(shownText(second), QStringLiteral(".scale{1,2,3,5}'Before'"));
    QCOMPARE(child<QLabel>(second, "labelNumber")->text(), QStringLiteral("4"));
    // Revert returns to the text the dialog was opened with, together with its note count.
    click(second, "pushButtonRevert");
    QCOMPARE(shownText(second), QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'"));
    QCOMPARE(child<QLabel>(second, "labelNumber")->text(), QStringLiteral("3"));
}

void TestScaleDialog::replacingTheScaleEndsTheTransposeUndo_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown"); // after the action
    QTest::addColumn<bool>("replaced");

    // The text after the setup transposition by +2: 4, 9 and 16 become 6, 11 and 18.
    const QString up = QStringLiteral(".scale{6,11,18}'Sangen_Honchoshi'");
    QTest::newRow("revert") << "revert"
                            << ".scale{4,9,16}'Sangen_Honchoshi'" << true;
    QTest::newRow("preceding") << "preceding"
                               << ".scale{4,11,16}'Before'" << true;
    QTest::newRow("paste") << "paste"
                           << ".scale{4,9,14}'Sangen_3Sagari'" << true;
    QTest::newRow("template") << "template"
                              << ".scale{4,9,16}'Sangen_Honchoshi'" << true;
    // These rows leave the scale as it was, so the transposition stays and can be undone.
    QTest::newRow("refused paste") << "refused paste" << up << false;
    QTest::newRow("refused template") << "refused template" << up << false;
    QTest::newRow("no preceding") << "no preceding" << up << false;
    QTest::newRow("unreadable file") << "unreadable file" << up << false;
}

void TestScaleDialog::replacingTheScaleEndsTheTransposeUndo()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    QFETCH(bool, replaced);
    ScaleDialog dialog;
    // Only the "no preceding" row opens without a preceding scale.
    open(dialog, sangen,
         action == QLatin1String("no preceding") ? QString() : QStringLiteral("{4,11,16}'Before'"));
    // Index 14 is +2 semitones.
    child<QComboBox>(dialog, "comboBoxTranspose")->setCurrentIndex(14);
    click(dialog, "pushButtonTranspose");
    QCOMPARE(shownText(dialog), QStringLiteral(".scale{6,11,18}'Sangen_Honchoshi'"));

    // A template dialog that picks its first row and OK.
    const auto pickFirstTemplate = [](QDialog *templates) {
        child<QListWidget>(*templates, "listWidgetScaleList")->setCurrentRow(0);
        click(*templates, "pushButtonOK");
        return int(QDialog::Accepted);
    };
    if (action == QLatin1String("revert")) {
        click(dialog, "pushButtonRevert");
    } else if (action.endsWith(QLatin1String("preceding"))) {
        click(dialog, "pushButtonCopyPreviousScale");
    } else if (action == QLatin1String("paste")) {
        QApplication::clipboard()->setText(QStringLiteral("{4,9,14}'Sangen_3Sagari'"));
        click(dialog, "pushButtonPasteScale");
    } else if (action == QLatin1String("refused paste")) {
        QApplication::clipboard()->setText(QStringLiteral("{4,9}'two'"));
        click(dialog, "pushButtonPasteScale");
    } else if (action == QLatin1String("template")) {
        prompter.dialogScripts.enqueue(pickFirstTemplate);
        click(dialog, "pushButtonSetFromTemplate");
    } else if (action == QLatin1String("refused template")) {
        // A 13-note template for a 3-note scale.
        prompter.dialogScripts.enqueue([&](QDialog *templates) {
            child<QSpinBox>(*templates, "spinBox")->setValue(13);
            return pickFirstTemplate(templates);
        });
        click(dialog, "pushButtonSetFromTemplate");
    } else if (action == QLatin1String("unreadable file")) {
        // An absent file in the test home directory, which cannot be read.
        prompter.fileAnswers.enqueue(TestSupport::homePath() + QStringLiteral("/absent.xml"));
        click(dialog, "pushButtonSetFromScaleFile");
    }
    QCOMPARE(shownText(dialog), shown);

    QPushButton *undo = child<QPushButton>(dialog, "pushButtonUndoTranspose");
    // A replacement empties the transpose undo; a refused action leaves it enabled.
    QCOMPARE(undo->isEnabled(), !replaced);
    // Undo takes back only what was applied to the scale shown.
    undo->click();
    // After a replacement the undo does nothing, so the text stays as shown; otherwise it returns
    // to the text first opened.
    const QString undone = replaced ? shown : QStringLiteral(".scale{4,9,16}'Sangen_Honchoshi'");
    QCOMPARE(shownText(dialog), undone);
    QVERIFY(!undo->isEnabled());
    // A later transposition is the only one left to undo.
    click(dialog, "pushButtonTranspose");
    undo->click();
    QCOMPARE(shownText(dialog), undone);
    QVERIFY(!undo->isEnabled());
}

void TestScaleDialog::takesATemplate()
{
    ScaleDialog dialog;
    open(dialog, doremi13);
    // A QPointer becomes null when the template dialog is deleted, which the last check relies on.
    QPointer<QDialog> shownTemplates;
    QStringList rows;
    prompter.dialogScripts.enqueue([&](QDialog *templates) {
        shownTemplates = templates;
        const QListWidget *list = child<QListWidget>(*templates, "listWidgetScaleList");
        for (int row = 0; row < list->count(); ++row)
            rows << list->item(row)->text();
        // Row 1 is chosen, after all row texts were read.
        child<QListWidget>(*templates, "listWidgetScaleList")->setCurrentRow(1);
        click(*templates, "pushButtonOK");
        return int(QDialog::Accepted);
    });
    click(dialog, "pushButtonSetFromTemplate");
    // The template dialog's run is the only prompt recorded.
    QCOMPARE(prompter.prompts.size(), 1);
    QCOMPARE(prompter.prompts.at(0).title, QStringLiteral("Scale Templates"));
    QCOMPARE(rows.size(), 18);
    QCOMPARE(rows.at(1), QStringLiteral("Hira Chosi D"));
    QCOMPARE(shownText(dialog),
             QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Hira_D'"));
    // The second pitch -3 is 5 semitones below C4 = 2, one octave under G4 = 9, so it shows as G3.
    QCOMPARE(rowTexts(dialog).at(1), QStringLiteral("2  G3"));
    // Made for this one use.
    QVERIFY(!shownTemplates);
}

void TestScaleDialog::readsAScaleFile_data()
{
    QTest::addColumn<QString>("file"); // under the fixtures; "" for none chosen
    QTest::addColumn<QString>("part"); // the answer to the name question
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The fixture holds two scales, "Hira" with 13 notes and "Five" with 5.
    const QString fixture = QStringLiteral("scales/scale-TwoParts.xml");
    const QString kept = QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Hira_D'");
    QTest::newRow("the 13 notes") << fixture << "Hira"
                                  << ""
                                  << ".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Hira'";
    // Choosing "Five" for a 13-note scale is refused with this message.
    QTest::newRow("another count") << fixture << "Five"
                                   << "Number of scale notes are not the same! (13 vs 5) \n"
                                   << kept;
    // No name answer is queued for this row.
    QTest::newRow("name cancelled") << fixture << ""
                                    << "" << kept;
    QTest::newRow("missing file") << "scales/absent.xml"
                                  << "Hira"
                                  << "Scale file cannot be opened!" << kept;
    // A folder cannot be opened as a scale file, just as an absent file cannot.
    QTest::newRow("a folder") << "scales"
                              << "Hira"
                              << "Scale file cannot be opened!" << kept;
    // An empty answer to the file picker means that no file was chosen.
    QTest::newRow("no file chosen") << ""
                                    << ""
                                    << "" << kept;
}

void TestScaleDialog::readsAScaleFile()
{
    QFETCH(QString, file);
    QFETCH(QString, part);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ScaleDialog dialog;
    open(dialog, QStringLiteral(".scale{4,-3,-1,0,4,5,9,11,12,16,17,21,23}'Hira_D'"));
    // Index 13 is +1; transposing, undoing and transposing again leaves exactly one transposition
    // to undo.
    child<QComboBox>(dialog, "comboBoxTranspose")->setCurrentIndex(13);
    click(dialog, "pushButtonTranspose");
    click(dialog, "pushButtonUndoTranspose");
    click(dialog, "pushButtonTranspose");
    // Reading a scale file must not leave a Score behind, so the count is taken before the click.
    const int scoresBefore = liveScores();
    const QString path = file.isEmpty() ? QString() : TestSupport::fixturePath(file);
    prompter.fileAnswers.enqueue(path);
    if (!part.isEmpty())
        prompter.itemAnswers.enqueue(part);

    click(dialog, "pushButtonSetFromScaleFile");
    QCOMPARE(liveScores(), scoresBefore);
    // The file picker is always the first prompt, opened with no starting folder.
    const ScriptedPrompter::Prompt &picker = prompter.prompts.at(0);
    QCOMPARE(picker.kind, QStringLiteral("openFileName"));
    QCOMPARE(picker.title, QStringLiteral("Velmora: Import MusicXML file for scale"));
    QCOMPARE(picker.filter, QStringLiteral("MusicXml files (*.xml *.musicxml)"));
    QVERIFY(picker.folder.isEmpty());
    QCOMPARE(prompter.texts(QStringLiteral("information")),
             message.isEmpty() ? QStringList() : QStringList{message});

    const QStringList asked = prompter.texts(QStringLiteral("item"));
    // The name question is only asked for a file that exists and is not a folder.
    if (file.endsWith(QLatin1String(".xml")) && !file.contains(QLatin1String("absent"))) {
        QCOMPARE(asked, QStringList{QStringLiteral("File Path: %1\nSelect scale name:").arg(path)});
        const ScriptedPrompter::Prompt &names = prompter.prompts.at(1);
        QCOMPARE(names.title, QStringLiteral("Input Scale From File"));
        QCOMPARE(names.items, (QStringList{"Hira", "Five"}));
        // The first scale in the file is offered as the default.
        QCOMPARE(names.current, 0);
    } else {
        QVERIFY(asked.isEmpty());
    }

    // The scale is replaced only when no message came and a name was answered.
    const bool replaced = message.isEmpty() && !part.isEmpty();
    if (replaced) {
        QCOMPARE(shownText(dialog), shown);
        QCOMPARE(child<QLineEdit>(dialog, "lineEditScaleName")->text(), QStringLiteral("Hira"));
    } else {
        // The transposition still shows and can be undone.
        QCOMPARE(shownText(dialog),
                 QStringLiteral(".scale{5,-2,0,1,5,6,10,12,13,17,18,22,24}'Hira_D'"));
        click(dialog, "pushButtonUndoTranspose");
        QCOMPARE(shownText(dialog), shown);
    }
    // Either way nothing is left to undo: the replacement emptied the undo, or the undo above used
    // it.
    QCOMPARE(child<QPushButton>(dialog, "pushButtonUndoTranspose")->isEnabled(), false);
    // Only a transposition of the scale shown is undone.
    click(dialog, "pushButtonTranspose");
    click(dialog, "pushButtonUndoTranspose");
    QCOMPARE(shownText(dialog), shown);
    QCOMPARE(child<QPushButton>(dialog, "pushButtonUndoTranspose")->isEnabled(), false);
}

void TestScaleDialog::screenshot_data()
{
    // Each language row installs that catalogue before the dialog is made, so its texts are
    // translated.
    QTest::addColumn<QString>("language"); // empty: the program's own texts
    QTest::newRow("English") << "";
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("Chinese") << "zh";
}

// A 13-note scale with More open, as the user sees it: every control shown
// whole, at least as large as its text needs.
void TestScaleDialog::screenshot()
{
    QFETCH(QString, language);
    // The catalogue object lives until the end of the test, across the dialog's creation and the
    // checks.
    std::unique_ptr<TestSupport::InstalledCatalogue> catalogue;
    if (!language.isEmpty()) {
        catalogue = std::make_unique<TestSupport::InstalledCatalogue>(language);
        QVERIFY(catalogue->isInstalled());
    }
    ScaleDialog dialog;
    open(dialog, doremi13);
    // A two-line message shows whether the label fits more than one line.
    dialog.setMessage(QStringLiteral("Edit scale for part: 1.\nSelect a scale note in the list "
                                     "and change pitch."));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // A selected row makes the picture show how a selection looks.
    child<QListWidget>(dialog, "listWidgetScale")->item(3)->setSelected(true);
    // A short wait lets the selection be painted before the grab.
    QTest::qWait(50);
    // The picture's name carries the language, so the three rows write separate files.
    TestSupport::grabDialog(dialog, language.isEmpty()
                                        ? QStringLiteral("scale-dialog")
                                        : QStringLiteral("scale-dialog-") + language);
    checkShownInside(dialog, {"listWidgetScale",
                              "pushButtonOK",
                              "pushButtonApply",
                              "pushButtonCancel",
                              "pushButtonMore",
                              "pushButtonUp4th",
                              "pushButtonDownOctave",
                              "pushButtonSetFromTemplate",
                              "pushButtonSetFromScaleFile",
                              "pushButtonCopyPreviousScale",
                              "pushButtonRevert",
                              "pushButtonCopyScale",
                              "pushButtonPasteScale",
                              "pushButtonTranspose",
                              "pushButtonUndoTranspose",
                              "comboBoxTranspose",
                              "lineEditScaleName",
                              "labelMessage",
                              "labelNumStrings",
                              "labeList",
                              "pushButtonClearSelection"});
    // Every row of the scale fits without scrolling.
    const QListWidget *list = child<QListWidget>(dialog, "listWidgetScale");
    // Row 12, the last of the 13 notes, must end inside the viewport so that no scrolling is
    // needed.
    QVERIFY(list->visualItemRect(list->item(12)).bottom() <= list->viewport()->height());
}

VELMORA_TEST_MAIN(TestScaleDialog)

} // namespace tst_scale_dialog

#include "tst_scale_dialog.moc"
