// The layout controller: its form, how it shows a score's settings, what
// each control changes in the bound score and that it then asks once for
// the dialogs to reload; with the main window, the reload after each click,
// Undo of a click, and a screenshot of the controller bound to a score.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "dialogs/dialogcontroller.h"
#include "dialogs/partdialog.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace tst_layout_controller {

using namespace TestSupport;

namespace {

// The fixture that twoPartScore loads; it must hold exactly two parts, or every test built on it
// fails its first QVERIFY.
const QString fixture = QStringLiteral("writer/Writer-EditableItems.xml");

// Two parts, so that a note-size click must reach both.
std::unique_ptr<Score> twoPartScore()
{
    // Builds a score for a test to click on. A failed load or a part count other than two returns
    // nullptr, so callers check the pointer with QVERIFY first. generateScore runs here, before
    // any MessageCapture exists, so its log line never counts toward generations() in a test.
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!loadScoreFile(*score, fixturePath(fixture)) || score->parts.size() != 2)
        return nullptr;
    score->generateScore();
    return score;
}

template <class T> T *child(const QWidget &dialog, const QString &name)
{
    // A missing name, or a name whose widget is of another type, calls qFatal. That ends the whole
    // run rather than failing one test, so a renamed control in the form shows up at once.
    T *widget = dialog.findChild<T *>(name);
    if (!widget)
        qFatal("no widget %s", qPrintable(name));
    return widget;
}

QPushButton *button(const QWidget &dialog, const char *name)
{
    return child<QPushButton>(dialog, QLatin1String(name));
}

QSlider *slider(const QWidget &dialog)
{
    return child<QSlider>(dialog, QStringLiteral("sliderUniformity"));
}

// The push buttons that sit in a group box (all but Close).
QList<QPushButton *> groupButtons(const QWidget &dialog)
{
    // Only the direct parent widget is tested, so a button counts when its parentWidget is a
    // QGroupBox; form() relies on Close not being one of them.
    QList<QPushButton *> buttons;
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (qobject_cast<QGroupBox *>(b->parentWidget()))
            buttons << b;
    }
    return buttons;
}

QStringList shownTexts(const QWidget &dialog)
{
    // Collects the text of every kind of button and the title of every group box, in findChildren
    // order; texts() searches this list for placeholders.
    QStringList texts;
    for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        texts << b->text();
    for (const QGroupBox *g : dialog.findChildren<QGroupBox *>())
        texts << g->title();
    return texts;
}

int generations(const MessageCapture &capture)
{
    // Counts how often the score logged entering generateScore while the capture was alive, which
    // is how a test sees that one click regenerated the score exactly once.
    return capture.count(QStringLiteral("generateScore: entered----------."));
}

QString screenshotFolder()
{
    // Screenshots go to a folder beside the test binary's directory. mkpath also succeeds when the
    // folder already exists, and cleanPath folds the "/.." away.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

using Act = std::function<void(Score &)>;
using Read = std::function<double(Score &)>;

} // namespace

using PageSwitch = bool Page::*;

// Each private slot is one Qt Test case of DialogController, either bound to a score directly or
// opened through MainWindow; each _data slot supplies the rows of the case with the same name.
class TestLayoutController : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void texts();
    void loadsDefaultSettings();
    void loadsEnabledStates_data();
    void loadsEnabledStates();
    void nullScoreChangesNothing();
    void controlChangesItsSetting_data();
    void controlChangesItsSetting();
    void switchesPassTheirSetting_data();
    void switchesPassTheirSetting();
    void sliderAndCloseEmitNothing();
    void unboundControlsDoNothing();
    void equalBoundsReadAsZero();
    void uniformitySteps_data();
    void uniformitySteps();
    void repeatedSteps_data();
    void repeatedSteps();
    void clickReloadsAndUndoes();
    void undoShowsTheOldCheckState();
    void screenshot();
};

// Checks the designer form before any score or translation is applied: its size and title, 15
// group boxes, 22 buttons inside them sharing one bold 11-point font with autoDefault off, Close
// as the default button, the slider's initial 70 in 0..99 without tracking, and ten radio buttons
// or check boxes, all unchecked and bold.
void TestLayoutController::form()
{
    DialogController dialog;
    QCOMPARE(dialog.size(), QSize(684, 639));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.findChildren<QGroupBox *>().size(), 15);
    const QList<QPushButton *> buttons = groupButtons(dialog);
    QCOMPARE(buttons.size(), 22);
    for (const QPushButton *b : buttons) {
        QCOMPARE(b->font().family(), QStringLiteral("Meiryo UI"));
        QCOMPARE(b->font().pointSize(), 11);
        QVERIFY2(b->font().bold(), qPrintable(b->objectName()));
        QVERIFY2(!b->autoDefault(), qPrintable(b->objectName()));
        QVERIFY(!b->isDefault());
    }
    QPushButton *close = button(dialog, "pushButtonClose");
    // Close sits outside every group box, so it is the one default button that the loop above
    // never saw.
    QVERIFY(close->isDefault());
    QVERIFY(!buttons.contains(close));
    QCOMPARE(slider(dialog)->value(), 70);
    QCOMPARE(slider(dialog)->minimum(), 0);
    QCOMPARE(slider(dialog)->maximum(), 99);
    // With tracking off, a drag emits valueChanged only on release, not at every step.
    QVERIFY(!slider(dialog)->hasTracking());
    const QList<QAbstractButton *> checkable = dialog.findChildren<QAbstractButton *>();
    int switches = 0;
    for (const QAbstractButton *b : checkable) {
        // Only radio buttons and check boxes count as switches; push buttons are QAbstractButtons
        // too and are skipped here.
        if (qobject_cast<const QRadioButton *>(b) || qobject_cast<const QCheckBox *>(b)) {
            ++switches;
            QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
            QVERIFY(b->font().bold());
        }
    }
    QCOMPARE(switches, 10);
    // Only the two fitting boxes are enlarged.
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxLastPage")->font().pointSize(), 11);
    QCOMPARE(child<QCheckBox>(dialog, "checkBoxLastStage")->font().pointSize(), 11);
}

// Of the form's placeholders only the measures-per-stage buttons' stay.
void TestLayoutController::texts()
{
    DialogController dialog;
    // Before retranslate the form still shows its designer placeholders, which can be told apart
    // by a trailing '-' or space, such as "Wider-" and "Measure Style & ".
    const QStringList before = shownTexts(dialog);
    QVERIFY(before.contains(QStringLiteral("Wider-")));
    QVERIFY(before.contains(QStringLiteral("Measure Style & ")));
    // retranslate replaces every placeholder: afterwards no button text or group title may end in
    // '-' or ' ', and three known placeholders must be gone entirely.
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Layout Controller"));
    const QStringList after = shownTexts(dialog);
    for (const QString &text : after) {
        QVERIFY2(!text.endsWith(QLatin1Char('-')) && !text.endsWith(QLatin1Char(' ')),
                 qPrintable(text));
    }
    QVERIFY(!after.contains(QStringLiteral("> Size")));
    QVERIFY(!after.contains(QStringLiteral("Time <")));
    QVERIFY(!after.contains(QStringLiteral("Time Tick Length")));
    // These texts end in a digit, so they also pass the trailing-character check above.
    QCOMPARE(button(dialog, "pushButtonMeasuresPerStageMinus")->text(), QStringLiteral("- 1"));
    QCOMPARE(button(dialog, "pushButtonMeasuresPerStagePlus")->text(), QStringLiteral("+ 1"));
    QCOMPARE(child<QRadioButton>(dialog, "radioButtonFixedNumber")->text(),
             QStringLiteral("Fixed Number / Stage"));
    QCOMPARE(button(dialog, "pushButtonUniformTime")->text(),
             QStringLiteral("More Uniform in Time"));
}

void TestLayoutController::loadsDefaultSettings()
{
    // A score built without a file carries the default page and style settings; binding it must
    // check exactly the five switches listed below and no others.
    Score score(QStringLiteral("test"), 0, false);
    DialogController dialog;
    dialog.retranslate();
    dialog.setScore(&score);
    QStringList checked;
    for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
        if (b->isChecked())
            checked << b->text();
    }
    // Sorting makes the comparison independent of the order in which findChildren returns the
    // buttons.
    checked.sort();
    QCOMPARE(checked, (QStringList{"Equal Length", "Fixed Number / Stage", "Grid",
                                   "Time Proportional", "Vertical"}));
    // Binding replaces the form's 0..99 range and its value of 70 with 0..100 and a value read
    // from the score.
    QCOMPARE(slider(dialog)->minimum(), 0);
    QCOMPARE(slider(dialog)->maximum(), 100);
    QCOMPARE(slider(dialog)->value(), 34);
    // The defaults select fixed number and grid. So the per-stage buttons are enabled, while the
    // measure-length buttons, time proportional and both stage-spacing buttons are disabled, as in
    // the rows of loadsEnabledStates.
    QVERIFY(button(dialog, "pushButtonMeasuresPerStagePlus")->isEnabled());
    QVERIFY(button(dialog, "pushButtonMeasuresPerStageMinus")->isEnabled());
    QVERIFY(!button(dialog, "pushButtonMeasureLengthLonger")->isEnabled());
    QVERIFY(!button(dialog, "pushButtonMeasureLengthShorter")->isEnabled());
    QVERIFY(child<QCheckBox>(dialog, "checkBoxEqualLength")->isEnabled());
    QVERIFY(!child<QCheckBox>(dialog, "checkBoxTimeProportional")->isEnabled());
    QVERIFY(!button(dialog, "pushButtonSpaceBtStagesWider")->isEnabled());
    QVERIFY(!button(dialog, "pushButtonSpaceBtStagesNarrower")->isEnabled());
}

// The enabling rules of automatic breaks, the fixed count, and the banded
// style with its stage spacing.
void TestLayoutController::loadsEnabledStates_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("perLine");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<double>("pad");
    // Enabled: MPS+, MPS-, lengths, equal length, time proportional, space+, space-.
    QTest::addColumn<QList<bool>>("enabled");
    // Automatic breaks disable both per-stage buttons and equal length, and enable the length
    // buttons and time proportional. Fixed breaks do the reverse. Banded with a pad of 2.0 enables
    // both spacing buttons.
    QTest::newRow("automatic, banded")
        << true << 4 << false << 2.0 << QList<bool>{false, false, true, false, true, true, true};
    // At one measure per stage "- 1" is disabled, so the count cannot drop below one; grid
    // disables both spacing buttons.
    QTest::newRow("one per stage")
        << false << 1 << true << 0.0 << QList<bool>{true, false, false, true, false, false, false};
    // Banded at a pad of 0.0 keeps "wider" enabled and disables "narrower".
    QTest::newRow("banded without space")
        << false << 2 << false << 0.0 << QList<bool>{true, true, false, true, false, true, false};
}

void TestLayoutController::loadsEnabledStates()
{
    QFETCH(bool, automatic);
    QFETCH(int, perLine);
    QFETCH(bool, grid);
    QFETCH(double, pad);
    QFETCH(QList<bool>, enabled);
    Score score(QStringLiteral("test"), 0, false);
    // Each row writes its four page settings before setScore, so the states checked are the ones
    // computed when the score is bound.
    score.page->autoNewline = automatic;
    score.page->measurePerLine = perLine;
    score.page->drawStageLine = grid;
    score.page->lineWidthPad = pad;
    DialogController dialog;
    dialog.setScore(&score);
    const QList<QWidget *> widgets{button(dialog, "pushButtonMeasuresPerStagePlus"),
                                   button(dialog, "pushButtonMeasuresPerStageMinus"),
                                   button(dialog, "pushButtonMeasureLengthLonger"),
                                   child<QCheckBox>(dialog, "checkBoxEqualLength"),
                                   child<QCheckBox>(dialog, "checkBoxTimeProportional"),
                                   button(dialog, "pushButtonSpaceBtStagesWider"),
                                   button(dialog, "pushButtonSpaceBtStagesNarrower")};
    for (int i = 0; i < widgets.size(); ++i)
        QVERIFY2(widgets.at(i)->isEnabled() == enabled.at(i),
                 qPrintable(widgets.at(i)->objectName()));
    // The shorter button is not in the list; it must follow the same "lengths" flag as the longer
    // one.
    QCOMPARE(button(dialog, "pushButtonMeasureLengthShorter")->isEnabled(), enabled.at(2));
    QCOMPARE(child<QRadioButton>(dialog, "radioButtonAutomatic")->isChecked(), automatic);
    // Banded is checked exactly when grid is off.
    QCOMPARE(child<QRadioButton>(dialog, "radioButtonBanded")->isChecked(), !grid);
}

void TestLayoutController::nullScoreChangesNothing()
{
    Score score(QStringLiteral("test"), 0, false);
    score.page->horizontal = true;
    DialogController dialog;
    dialog.setScore(&score);
    // The score is changed after binding, so any reload would now show vertical instead of
    // horizontal.
    score.page->horizontal = false;
    MessageCapture capture;
    // A null score is logged once and otherwise ignored: the controls keep what the last bound
    // score showed, and the slider keeps its bound range.
    dialog.setScore(nullptr);
    QCOMPARE(capture.lines(), QStringList{QStringLiteral("setScore score is null=========")});
    QVERIFY(child<QRadioButton>(dialog, "radioButtonScoreHorizontal")->isChecked());
    QCOMPARE(slider(dialog)->value(), 34);
    QCOMPARE(slider(dialog)->maximum(), 100);
}

// Each stepping button: its setting after one click from a known value.
void TestLayoutController::controlChangesItsSetting_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<Act>("prepare");
    QTest::addColumn<Read>("read");
    QTest::addColumn<double>("expected");

    // An Act writes known values into the score before binding; a Read takes the value that a row
    // checks after the click.
    const Read part0 = [](Score &s) { return s.parts.at(0)->noteFontSize; };
    const Read part1 = [](Score &s) { return s.parts.at(1)->noteFontSize; };
    // Two different starting sizes show that the size buttons scale every part by the same factor:
    // 4.0 becomes 4.2 and 2.0 becomes 2.1, each times 1.05.
    const Act sizes = [](Score &s) {
        s.parts[0]->noteFontSize = 4.0;
        s.parts[1]->noteFontSize = 2.0;
    };
    // Fixed breaks at three per stage leave both per-stage buttons enabled, so "+ 1" gives 4 and
    // "- 1" gives 2.
    const Act fixed = [](Score &s) {
        s.page->autoNewline = false;
        s.page->measurePerLine = 3;
    };
    // Automatic breaks enable the length buttons. From a scale of 1.0, "longer" gives 1.05 and
    // "shorter" gives 0.9523809523809523, which times 1.05 is 1.
    const Act automatic = [](Score &s) {
        s.page->autoNewline = true;
        s.page->measureScale = 1.0;
    };
    // Banded with a pad of 0.5 enables both spacing buttons; "wider" gives 1.5 and "narrower"
    // gives 0.0.
    const Act banded = [](Score &s) {
        s.page->drawStageLine = false;
        s.page->lineWidthPad = 0.5;
    };
    // From these values the note offset of 0.1 moves by 0.02 either way, the two gaps move 0.05
    // away from zero and may go negative, and the chord width of 1.0 grows to 1.05.
    const Act style = [](Score &s) {
        s.style->noteOffset = 0.1;
        s.style->gapChordNote = 0.0;
        s.style->gapVoice = 0.0;
        s.style->measureMaxChordWidth = 1.0;
    };
    // Line width scale 2.0 becomes 2.02; header width 0.25 becomes 0.75 with "wider" and 0.0 with
    // "narrower".
    const Act page = [](Score &s) {
        s.page->lineWidthScale = 2.0;
        s.page->headerAreaWidth = 0.25;
    };
    const Read perLine = [](Score &s) { return double(s.page->measurePerLine); };
    const Read scale = [](Score &s) { return s.page->measureScale; };
    const Read pad = [](Score &s) { return s.page->lineWidthPad; };

    QTest::newRow("larger, first part") << "pushButtonNoteFontSizePlus" << sizes << part0 << 4.2;
    QTest::newRow("larger, second part") << "pushButtonNoteFontSizePlus" << sizes << part1 << 2.1;
    QTest::newRow("smaller") << "pushButtonNoteFontSizeMinus" << sizes << part0
                             << 4.0 * 0.9523809523809523;
    QTest::newRow("+ 1") << "pushButtonMeasuresPerStagePlus" << fixed << perLine << 4.0;
    QTest::newRow("- 1") << "pushButtonMeasuresPerStageMinus" << fixed << perLine << 2.0;
    QTest::newRow("longer") << "pushButtonMeasureLengthLonger" << automatic << scale << 1.05;
    QTest::newRow("shorter") << "pushButtonMeasureLengthShorter" << automatic << scale
                             << 0.9523809523809523;
    QTest::newRow("stages wider") << "pushButtonSpaceBtStagesWider" << banded << pad << 1.5;
    QTest::newRow("stages narrower") << "pushButtonSpaceBtStagesNarrower" << banded << pad << 0.0;
    QTest::newRow("part wider") << "pushButtonPartWidthPlus" << page
                                << Read([](Score &s) { return s.page->lineWidthScale; }) << 2.02;
    QTest::newRow("header narrower")
        << "pushButtonHeaderWidthNarrower" << page
        << Read([](Score &s) { return s.page->headerAreaWidth; }) << 0.0;
    QTest::newRow("header wider") << "pushButtonHeaderWidthWider" << page
                                  << Read([](Score &s) { return s.page->headerAreaWidth; }) << 0.75;
    QTest::newRow("offset smaller") << "pushButtonNotePosOffsetMinus" << style
                                    << Read([](Score &s) { return s.style->noteOffset; }) << 0.08;
    QTest::newRow("offset larger") << "pushButtonNotePosOffsetPlus" << style
                                   << Read([](Score &s) { return s.style->noteOffset; }) << 0.12;
    QTest::newRow("chord gap narrower")
        << "pushButtonGapChordNoteNarrower" << style
        << Read([](Score &s) { return s.style->gapChordNote; }) << -0.05;
    QTest::newRow("voice gap wider") << "pushButtonGapVoiceWider" << style
                                     << Read([](Score &s) { return s.style->gapVoice; }) << 0.05;
    QTest::newRow("voice gap narrower")
        << "pushButtonGapVoiceNarrower" << style << Read([](Score &s) { return s.style->gapVoice; })
        << -0.05;
    QTest::newRow("chord width wider")
        << "pushButtonMaxChordWidthWider" << style
        << Read([](Score &s) { return s.style->measureMaxChordWidth; }) << 1.05;
}

void TestLayoutController::controlChangesItsSetting()
{
    QFETCH(QString, control);
    QFETCH(Act, prepare);
    QFETCH(Read, read);
    QFETCH(double, expected);
    auto score = twoPartScore();
    QVERIFY(score);
    // The preparation runs before setScore, so the enabled state checked below comes from it.
    // setChanged(false) lets the test see that the click marks the score as changed.
    prepare(*score);
    score->setChanged(false);
    DialogController dialog;
    dialog.setScore(score.get());
    // The spy and the capture start after binding, so they count only what the click causes: one
    // reload request and one regeneration.
    QSignalSpy reloads(&dialog, &DialogController::sigUpdateDialogs);
    MessageCapture capture;
    QPushButton *b = child<QPushButton>(dialog, control);
    // A disabled button ignores click(), so each row's preparation must leave its button enabled.
    QVERIFY(b->isEnabled());
    b->click();
    QVERIFY(qAbs(read(*score) - expected) < 1e-9);
    QCOMPARE(reloads.count(), 1);
    QVERIFY(score->changed);
    QCOMPARE(generations(capture), 1);
}

// The switches: what each passes on, clicked from the given check state
// on a score that holds the opposite of the expected value. The direction
// buttons pass their own direction whatever their check state.
void TestLayoutController::switchesPassTheirSetting_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<PageSwitch>("field");
    QTest::addColumn<bool>("expected");
    QTest::newRow("horizontal") << "radioButtonScoreHorizontal" << false << &Page::horizontal
                                << true;
    // With checkedBefore true, the click lands on a checked switch and unchecks it, because the
    // test turns off auto-exclusion.
    QTest::newRow("horizontal unchecked")
        << "radioButtonScoreHorizontal" << true << &Page::horizontal << true;
    QTest::newRow("vertical") << "radioButtonScoreVertical" << false << &Page::horizontal << false;
    QTest::newRow("vertical unchecked")
        << "radioButtonScoreVertical" << true << &Page::horizontal << false;
    QTest::newRow("grid") << "radioButtonGrid" << false << &Page::drawStageLine << true;
    QTest::newRow("banded") << "radioButtonBanded" << false << &Page::drawStageLine << false;
    QTest::newRow("automatic") << "radioButtonAutomatic" << false << &Page::autoNewline << true;
    QTest::newRow("fixed") << "radioButtonFixedNumber" << false << &Page::autoNewline << false;
    QTest::newRow("last stage") << "checkBoxLastStage" << false << &Page::lastLineFit << true;
    // The check boxes pass their new check state: clicking a checked box unchecks it and writes
    // false.
    QTest::newRow("last page off") << "checkBoxLastPage" << true << &Page::pageFit << false;
    QTest::newRow("equal length off")
        << "checkBoxEqualLength" << true << &Page::measureEqualLength << false;
    QTest::newRow("time proportional")
        << "checkBoxTimeProportional" << false << &Page::measureTimeProportional << true;
}

void TestLayoutController::switchesPassTheirSetting()
{
    QFETCH(QString, control);
    QFETCH(bool, checkedBefore);
    QFETCH(PageSwitch, field);
    QFETCH(bool, expected);
    auto score = twoPartScore();
    QVERIFY(score);
    // The score holds the opposite of the expected value, so a switch that wrote nothing would
    // fail the comparison.
    score->page->*field = !expected;
    DialogController dialog;
    dialog.setScore(score.get());
    auto *b = child<QAbstractButton>(dialog, control);
    // Enabling the button and turning off auto-exclusion let the test force any check state,
    // whatever the bound score disabled, including unchecking a radio button by clicking it.
    b->setEnabled(true);
    b->setAutoExclusive(false);
    b->setChecked(checkedBefore);
    // The spy starts after setChecked, so only the reload caused by the click is counted.
    QSignalSpy reloads(&dialog, &DialogController::sigUpdateDialogs);
    b->click();
    QCOMPARE(score->page->*field, expected);
    QCOMPARE(reloads.count(), 1);
}

void TestLayoutController::sliderAndCloseEmitNothing()
{
    auto score = twoPartScore();
    QVERIFY(score);
    DialogController dialog;
    dialog.setScore(score.get());
    // Shown, so that clicking Close can be seen to hide it.
    dialog.show();
    QSignalSpy reloads(&dialog, &DialogController::sigUpdateDialogs);
    slider(dialog)->setValue(100);
    QCOMPARE(score->style->timeTickRatio, 0.1); // moving alone writes nothing
    // Releasing at 100, the top of the bound range, writes 0.25 into the style's time-tick ratio.
    emit slider(dialog)->sliderReleased();
    QCOMPARE(score->style->timeTickRatio, 0.25);
    button(dialog, "pushButtonClose")->click();
    QVERIFY(dialog.isHidden());
    // Neither the slider's write nor Close asks the dialogs to reload.
    QCOMPARE(reloads.count(), 0);
}

// Decided: with no score bound a control changes nothing and asks for
// nothing.
void TestLayoutController::unboundControlsDoNothing()
{
    DialogController dialog;
    QSignalSpy reloads(&dialog, &DialogController::sigUpdateDialogs);
    // Every button except Close is clicked, radio buttons and check boxes included.
    for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>()) {
        if (b->objectName() != QLatin1String("pushButtonClose"))
            b->click();
    }
    emit slider(dialog)->sliderReleased();
    QCOMPARE(reloads.count(), 0);
    // The slider still reads the form's 70, so nothing was loaded into the dialog either.
    QCOMPARE(slider(dialog)->value(), 70);
}

// Decided: equal bounds leave no range; the slider reads 0.
void TestLayoutController::equalBoundsReadAsZero()
{
    Score score(QStringLiteral("test"), 0, false);
    score.style->timeTickRatioMin = 0.1;
    score.style->timeTickRatioMax = 0.1;
    DialogController dialog;
    dialog.setScore(&score);
    // With both bounds at 0.1 the range has zero width, and the reading falls back to 0.
    QCOMPARE(slider(dialog)->value(), 0);
}

// Pressed repeatedly with the controller shown: every press reloads it,
// and the reading truncates what was written.
void TestLayoutController::uniformitySteps_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("shown");
    // From 0, "More Uniform in Time" raises the reading by 4 for four presses and by 5 after that;
    // from 100 it stays at 100.
    QTest::newRow("time") << "pushButtonUniformTime" << 0
                          << QList<int>{4, 8, 12, 16, 20, 25, 30, 35};
    QTest::newRow("time at the top") << "pushButtonUniformTime" << 100 << QList<int>{100, 100};
    // From 30, the size button lowers the reading by 5 or 6 per press: 25, 19, 13, 8, 2, then it
    // stops at 0.
    QTest::newRow("size") << "pushButtonUniformSize" << 30 << QList<int>{25, 19, 13, 8, 2, 0, 0};
}

void TestLayoutController::uniformitySteps()
{
    QFETCH(QString, control);
    QFETCH(int, start);
    QFETCH(QList<int>, shown);
    MainWindow window;
    auto score = twoPartScore();
    QVERIFY(score);
    // release makes the unique_ptr let go of the score, so the test does not delete it at the end;
    // addScoreTab then takes the raw pointer.
    Score *s = score.release();
    window.addScoreTab(s);
    // setUniformity runs before the controller opens, so the slider starts at the row's start
    // value, as checked below.
    s->setUniformity(start);
    // Opened through the window, so each press is followed by the reload the window performs, and
    // the slider shows the reloaded value.
    window.layoutController();
    QVERIFY(window.dialogController->isVisible());
    QCOMPARE(slider(*window.dialogController)->value(), start);
    QList<int> seen;
    for (int i = 0; i < shown.size(); ++i) {
        child<QPushButton>(*window.dialogController, control)->click();
        seen << slider(*window.dialogController)->value();
    }
    QCOMPARE(seen, shown);
}

// The bounded steps: the chord width wraps to 1.0 past 1.5 and stops at
// 0.15; "- 1" goes out at one measure per stage.
void TestLayoutController::repeatedSteps_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("presses");
    QTest::addColumn<Read>("read");
    QTest::addColumn<double>("expected");
    const Read width = [](Score &s) { return s.style->measureMaxChordWidth; };
    // Each "wider" press multiplies by 1.05: 1.05 to the eighth power is 1.4774554437890625, still
    // below 1.5.
    QTest::newRow("wider eight times")
        << "pushButtonMaxChordWidthWider" << 8 << width << 1.4774554437890625;
    // A ninth step would give about 1.551, past 1.5, so the width goes back to 1.0.
    QTest::newRow("wider nine times") << "pushButtonMaxChordWidthWider" << 9 << width << 1.0;
    // After sixty presses the width is 0.15, so "narrower" stops there rather than going lower.
    QTest::newRow("narrower") << "pushButtonMaxChordWidthNarrower" << 60 << width << 0.15;
}

void TestLayoutController::repeatedSteps()
{
    QFETCH(QString, control);
    QFETCH(int, presses);
    QFETCH(Read, read);
    QFETCH(double, expected);
    auto score = twoPartScore();
    QVERIFY(score);
    // Every row starts from a chord width of 1.0, the value the expected numbers are computed
    // from.
    score->style->measureMaxChordWidth = 1.0;
    DialogController dialog;
    dialog.setScore(score.get());
    for (int i = 0; i < presses; ++i)
        child<QPushButton>(dialog, control)->click();
    QVERIFY(qAbs(read(*score) - expected) < 1e-9);
}

// "Larger" through the main window: one undo step, the open part dialog
// reloaded, and Undo takes the click back everywhere.
void TestLayoutController::clickReloadsAndUndoes()
{
    MainWindow window;
    auto owned = twoPartScore();
    QVERIFY(owned);
    Score *score = owned.release();
    window.addScoreTab(score);
    // Fixed at one measure per stage, which the controller shows with "- 1" disabled; this is
    // checked once it opens.
    score->page->autoNewline = false;
    score->page->measurePerLine = 1;
    const double before[2] = {score->parts.at(0)->noteFontSize, score->parts.at(1)->noteFontSize};
    score->setChanged(false);
    // The layout controller, part dialog and page dialog are all open before the click, so its
    // reload has each of them to refresh. editedPage is kept to see the page dialog replace it.
    window.layoutController();
    window.setPart();
    window.setPage();
    const Page *pageCopy = window.editedPage;
    auto *shownSize = child<QDoubleSpinBox>(*window.partDialog, "doubleSpinBoxFontSize");
    QCOMPARE(shownSize->value(), before[0]);
    QVERIFY(!button(*window.dialogController, "pushButtonMeasuresPerStageMinus")->isEnabled());
    // The undo count before the click; the click must add exactly one entry, named "UpdatePart",
    // covering both parts together.
    const int steps = score->undoStack->count();

    button(*window.dialogController, "pushButtonNoteFontSizePlus")->click();
    QCOMPARE(score->undoStack->count(), steps + 1);
    QCOMPARE(score->undoStack->text(steps), QStringLiteral("UpdatePart"));
    QVERIFY(score->changed);
    for (int i = 0; i < 2; ++i)
        QVERIFY(qAbs(score->parts.at(i)->noteFontSize - before[i] * 1.05) < 1e-9);
    // The spin box holds the size rounded to its number of decimals, hence a looser tolerance than
    // the score's 1e-9.
    QVERIFY(qAbs(shownSize->value() - before[0] * 1.05) < 0.01);
    QVERIFY(window.editedPage != pageCopy); // the page dialog was reloaded

    // A disabled QAction ignores trigger(), so Undo is enabled by hand first.
    window.ui->actionUndo->setEnabled(true);
    window.ui->actionUndo->trigger();
    for (int i = 0; i < 2; ++i)
        QCOMPARE(score->parts.at(i)->noteFontSize, before[i]);
    QCOMPARE(shownSize->value(), before[0]);
}

void TestLayoutController::undoShowsTheOldCheckState()
{
    MainWindow window;
    auto owned = twoPartScore();
    QVERIFY(owned);
    Score *score = owned.release();
    window.addScoreTab(score);
    // Fixed breaks are set before opening, so "fixed number" starts checked and "+ 1" starts
    // enabled.
    score->page->autoNewline = false;
    window.layoutController();
    auto *automatic = child<QRadioButton>(*window.dialogController, "radioButtonAutomatic");
    auto *fixed = child<QRadioButton>(*window.dialogController, "radioButtonFixedNumber");
    QVERIFY(fixed->isChecked());
    // Clicking automatic sets autoNewline and disables the per-stage buttons.
    automatic->click();
    QVERIFY(score->page->autoNewline);
    QVERIFY(automatic->isChecked());
    QVERIFY(!button(*window.dialogController, "pushButtonMeasuresPerStagePlus")->isEnabled());
    // Undo must both restore autoNewline and reload the controller: the pair of radio buttons
    // swaps back and "+ 1" is enabled again.
    window.undo();
    QVERIFY(!score->page->autoNewline);
    QVERIFY(fixed->isChecked());
    QVERIFY(!automatic->isChecked());
    QVERIFY(button(*window.dialogController, "pushButtonMeasuresPerStagePlus")->isEnabled());
}

void TestLayoutController::screenshot()
{
    auto score = twoPartScore();
    QVERIFY(score);
    DialogController dialog;
    // Retranslated and bound, so that the image shows real texts and settings rather than
    // placeholders.
    dialog.retranslate();
    dialog.setScore(score.get());
    dialog.show();
    // The test waits for the window to be exposed before grabbing it, so that the image holds
    // painted content.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    QVERIFY(image.save(screenshotFolder() + QStringLiteral("/layout-controller.png")));
    // Every fifth pixel in each direction is sampled; more than eight distinct colours show that
    // the dialog was painted with content rather than one flat fill.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 5)
        for (int x = 0; x < image.width(); x += 5)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 8);
    const QRect window(QPoint(0, 0), dialog.size());
    QList<QWidget *> shown;
    // Each group box and the slider must be visible, lie wholly inside the dialog's rectangle
    // (mapTo gives its top-left corner in dialog coordinates) and be at least its minimum size
    // hint, so that no control is cut off.
    for (QGroupBox *g : dialog.findChildren<QGroupBox *>())
        shown << g;
    shown << slider(dialog);
    for (const QWidget *w : std::as_const(shown)) {
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        const QRect box(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        QVERIFY2(window.contains(box), qPrintable(w->objectName()));
        QVERIFY2(w->width() >= w->minimumSizeHint().width() &&
                     w->height() >= w->minimumSizeHint().height(),
                 qPrintable(w->objectName()));
    }
}

VELMORA_TEST_MAIN(TestLayoutController)

} // namespace tst_layout_controller
#include "tst_layout_controller.moc"
