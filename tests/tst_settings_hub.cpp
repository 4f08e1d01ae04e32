// The main window's settings hub: loading the part dialog and the layout
// controller with the score in front, applying through undoable updates,
// keeping the open dialogs in step (and hiding them with no score), the
// direct page change; and copying settings from one score and pasting
// them, whole or in part, into another through the paste dialog.
#include "support/testenvironment.h"

#include "app/dialoglog.h"
#include "app/dialogpastesettings.h"
#include "app/mainwindow.h"
#include "dialogs/dialogcontroller.h"
#include "dialogs/dialogstyle.h"
#include "dialogs/pagedialog.h"
#include "dialogs/partdialog.h"
#include "model/credit.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "model/style.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"
#include "support/scorefile.h"
#include "support/scriptedprompter.h"
#include "ui_mainwindow.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QUndoStack>

#include <memory>

namespace tst_settings_hub {

using namespace TestSupport;

namespace {

// Relative to the fixture folder; pageChangeResetsAndForgets needs this score to come with at
// least one credit, and it checks that it does.
const QString fixture = QStringLiteral("writer/Writer-EditableItems.xml");

// Returns nullptr if the file fails to load or the score fails to generate; otherwise the caller
// gets the score and passes it on to addScoreTab.
Score *loadedScore()
{
    // While the score is held by the unique_ptr, either failing branch below deletes it on return.
    auto score = std::make_unique<Score>(QStringLiteral("test"), 1, false);
    if (!loadScoreFile(*score, fixturePath(fixture)) || !score->generateScore())
        return nullptr;
    // Releasing gives up the unique_ptr's hold so the score outlives this function.
    return score.release();
}

// `parts` parts with note size `size`, two measures, named `path`.
Score *partsScore(int parts, double size, const QString &path)
{
    // The generateScore result is not checked here, unlike loadedScore; the tests that use it read
    // the parts and settings directly.
    auto *score = new Score(QStringLiteral("test"), 1, false);
    ModelBuilder builder(score);
    // Parts are named P1, P2, … and every part gets the same note font size, so a paste from a
    // score built with another size shows up on every part.
    for (int i = 0; i < parts; ++i)
        builder.addPart(QStringLiteral("P%1").arg(i + 1))->noteFontSize = size;
    // Each of the two measures gets one "D5/1" note in every part, so no part is empty.
    for (int m = 0; m < 2; ++m) {
        builder.addMeasure();
        for (int i = 0; i < parts; ++i)
            builder.addNotes(i, 1, QStringLiteral("D5/1"));
    }
    // Set before generation; with no filePath this path is the name the paste dialog shows for a
    // copied score, as copyShowsItsSource checks.
    score->musicXmlFilePath = path;
    score->generateScore();
    return score;
}

// Looks the button up by object name inside the window's paste dialog; findChild gives nullptr if
// no child has that name.
QPushButton *pasteButton(MainWindow &window, const char *name)
{
    return window.dialogPasteSettings->findChild<QPushButton *>(QLatin1String(name));
}

QString screenshotFolder()
{
    // A sibling of the folder holding the test binary, so screenshots land outside the build
    // output itself.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    // mkpath creates any missing folders and does nothing if they already exist.
    QDir().mkpath(folder);
    // cleanPath folds the "/.." away, so the returned path has no parent step.
    return QDir::cleanPath(folder);
}

} // namespace

// QtTest runs each private slot below as one test function, in declaration order, with init called
// before each one; tests that need a score build it themselves and hand it to a fresh MainWindow.
class TestSettingsHub : public QObject
{
    Q_OBJECT

private slots:
    // Clears the prompts recorded by the previous test; tests such as pastes compare the whole
    // list of information texts, so leftovers would break them.
    void init() { prompter().reset(); }
    void pasteDialogForm();
    void pasteDialogButtons();
    void pasteBeforeCopyWarns();
    void copyShowsItsSource();
    void pastes_data();
    void pastes();
    void pasteAllInThreeSteps();
    void manyPartsPasteThirty();
    void fewerPartsPasteWhatTheyHave();
    void laterPasteKeepsEarlierValues();
    void copiesOutliveTheirScore();
    void setPartLoadsFreshClones();
    void setPageLoadsFreshClones();
    void pageApplyPushesOnlyChanges();
    void styleLoadsAndApplies();
    void partApplyAlwaysPushes();
    void controllerBindsTheScoreItself();
    void noTabHidesEverything();
    void pageChangeResetsAndForgets();
    void pageChangeOfAnEqualPage();
    void noScoreDoesNothing();
    void pasteScreenshot();
};

void TestSettingsHub::pasteDialogForm()
{
    DialogPasteSettings dialog;
    // Before being shown the dialog keeps its form size, and its title stays the untranslated
    // "Dialog" until retranslate runs.
    QCOMPARE(dialog.size(), QSize(219, 279));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    dialog.retranslate();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Paste Settings"));
    QCOMPARE(dialog.findChild<QLabel *>("labelText")->text(),
             QStringLiteral("Settings copied from:"));
    QStringList texts;
    for (const char *name :
         {"pushButtonAllSettings", "pushButtonPartSettings", "pushButtonMeasurePageSettings",
          "pushButtonStyleSettings", "pushButtonClose"})
        texts << dialog.findChild<QPushButton *>(QLatin1String(name))->text();
    QCOMPARE(texts, (QStringList{"All", "Parts", "Measure/Page", "Style", "Close"}));
    // The path is shown verbatim in the label, with no shortening.
    dialog.setFilePath(QStringLiteral("/scores/a.tnsx"));
    QCOMPARE(dialog.findChild<QLabel *>("labelFilepath")->text(), QStringLiteral("/scores/a.tnsx"));
}

// Each paste button emits its own signal once and leaves the dialog open;
// Close closes it.
void TestSettingsHub::pasteDialogButtons()
{
    DialogPasteSettings dialog;
    QSignalSpy all(&dialog, &DialogPasteSettings::sigPasteSettingsAll);
    QSignalSpy parts(&dialog, &DialogPasteSettings::sigPasteSettingsParts);
    QSignalSpy page(&dialog, &DialogPasteSettings::sigPasteSettingsMeasurePage);
    QSignalSpy style(&dialog, &DialogPasteSettings::sigPasteSettingsStyle);
    const QList<QPair<const char *, QSignalSpy *>> buttons{{"pushButtonAllSettings", &all},
                                                           {"pushButtonPartSettings", &parts},
                                                           {"pushButtonMeasurePageSettings", &page},
                                                           {"pushButtonStyleSettings", &style}};
    // Shown first so that isVisible after each click tells whether the button closed the dialog.
    dialog.show();
    // Checking each spy right after its own click shows that the click reached that spy; the total
    // below then shows that no click emitted any other paste signal as well.
    for (const auto &[name, spy] : buttons) {
        dialog.findChild<QPushButton *>(QLatin1String(name))->click();
        QCOMPARE(spy->count(), 1);
        QVERIFY(dialog.isVisible());
    }
    QCOMPARE(all.count() + parts.count() + page.count() + style.count(), 4);
    dialog.findChild<QPushButton *>("pushButtonClose")->click();
    QVERIFY(dialog.isHidden());
}

void TestSettingsHub::pasteBeforeCopyWarns()
{
    MainWindow window;
    window.addScoreTab(partsScore(2, 5.0, QStringLiteral("/in/b.xml")));
    // QAction::trigger does nothing on a disabled action, so the action is enabled by hand to
    // reach the slot.
    window.ui->actionPasteSettings->setEnabled(true);
    window.ui->actionPasteSettings->trigger();
    QCOMPARE(prompter().prompts.size(), 1);
    QCOMPARE(prompter().prompts.first().kind, QStringLiteral("warning"));
    QCOMPARE(prompter().prompts.first().title, QStringLiteral("Velmora: Paste Settings"));
    QCOMPARE(prompter().prompts.first().text, QStringLiteral("No Settings copied yet!"));
    // A paste before any copy stops at the warning and never opens the paste dialog.
    QVERIFY(window.dialogPasteSettings->isHidden());
}

// The source is named by its file, or by its MusicXML path without one.
void TestSettingsHub::copyShowsItsSource()
{
    MainWindow window;
    Score *source = partsScore(2, 5.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(source);
    // Enabled for the same reason as in pasteBeforeCopyWarns; the later copies call the slot
    // directly.
    window.ui->actionCopySettings->setEnabled(true);
    window.ui->actionCopySettings->trigger();
    window.pasteSettings();
    QVERIFY(window.dialogPasteSettings->isVisible());
    auto *label = window.dialogPasteSettings->findChild<QLabel *>("labelFilepath");
    QCOMPARE(label->text(), QStringLiteral("/in/a.xml"));
    // Changing the path alone does not update the label here; the settings are copied again so the
    // source name is read anew.
    source->filePath = QStringLiteral("/saved/a.tnsx");
    window.copySettings();
    window.pasteSettings();
    QCOMPARE(label->text(), QStringLiteral("/saved/a.tnsx"));
    // Neither copying nor opening the paste dialog prompts the user.
    QVERIFY(prompter().prompts.isEmpty());
}

// Each single paste: its message, one undo step, and only its settings
// taken; Measure/Page keeps the target's page text.
void TestSettingsHub::pastes_data()
{
    // The three flags say which groups of settings the button should carry over: parts,
    // measure/page, style.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("parts");
    QTest::addColumn<bool>("page");
    QTest::addColumn<bool>("style");
    QTest::newRow("parts") << "pushButtonPartSettings"
                           << "Paste Settings Parts is Done!" << true << false << false;
    QTest::newRow("measure/page") << "pushButtonMeasurePageSettings"
                                  << "Paste Settings MeasurePage is Done!" << false << true
                                  << false;
    QTest::newRow("style") << "pushButtonStyleSettings"
                           << "Paste Settings Style is Done!" << false << false << true;
    QTest::newRow("all") << "pushButtonAllSettings"
                         << "Paste Settings All is Done!" << true << true << true;
}

void TestSettingsHub::pastes()
{
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(bool, parts);
    QFETCH(bool, page);
    QFETCH(bool, style);
    MainWindow window;
    // The source and target differ in every field checked below, so each group that is taken, and
    // each that is not, shows in the result.
    Score *source = partsScore(2, 7.0, QStringLiteral("/in/a.xml"));
    source->page->measurePerLine = 7;
    source->page->pageText = QStringLiteral("source text");
    source->style->gapVoice = 0.75;
    window.addScoreTab(source);
    window.copySettings();
    Score *target = partsScore(2, 5.0, QStringLiteral("/in/b.xml"));
    target->page->measurePerLine = 3;
    target->page->pageText = QStringLiteral("target text");
    target->style->gapVoice = 0.0;
    window.addScoreTab(target);
    // The target was added last and is the score the paste acts on, which the checks on target
    // confirm.
    window.pasteSettings();
    pasteButton(window, qPrintable(button))->click();

    // Exactly one information prompt, with the button's own message.
    QCOMPARE(prompter().texts(QStringLiteral("information")), QStringList{message});
    QCOMPARE(prompter().prompts.last().title, QStringLiteral("Velmora"));
    // The paste dialog stays open after a paste, so several groups can be pasted one after
    // another.
    QVERIFY(window.dialogPasteSettings->isVisible());
    QCOMPARE(target->parts.at(0)->noteFontSize, parts ? 7.0 : 5.0);
    QCOMPARE(target->parts.at(1)->noteFontSize, parts ? 7.0 : 5.0);
    QCOMPARE(target->page->measurePerLine, page ? 7 : 3);
    QCOMPARE(target->page->pageText, QStringLiteral("target text"));
    QCOMPARE(target->style->gapVoice, style ? 0.75 : 0.0);
    // One undo command per group taken; for "all" that is 1 + 1 + 1 = 3, since every group differs
    // here.
    QCOMPARE(target->undoStack->count(), int(parts) + int(page) + int(style));
    // The source is left as it was.
    QCOMPARE(source->parts.at(0)->noteFontSize, 7.0);
    QCOMPARE(source->page->pageText, QStringLiteral("source text"));
}

// Paste All is taken back in as many steps as it made changes.
void TestSettingsHub::pasteAllInThreeSteps()
{
    MainWindow window;
    Score *source = partsScore(1, 7.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(source);
    window.copySettings();
    Score *target = partsScore(1, 5.0, QStringLiteral("/in/b.xml"));
    window.addScoreTab(target);
    // Both scores were built the same way apart from the note size, so the page and style settings
    // are already equal.
    window.pasteSettingsAll();
    // Equal page and style: only the parts are pushed.
    QCOMPARE(target->undoStack->count(), 1);
    source->page->measurePerLine = 9;
    source->style->gapVoice = 0.5;
    // Tab 0 is the source; it must be in front for the copy, and the target (tab 1) must be in
    // front again for the paste.
    window.tabWidget->setCurrentIndex(0);
    window.copySettings();
    window.tabWidget->setCurrentIndex(1);
    window.pasteSettingsAll();
    // One command from the first paste plus UpdatePart, UpdatePage and UpdateStyle from the
    // second, in that order; UpdatePart is pushed even though the parts already match at 7.0.
    QCOMPARE(target->undoStack->count(), 4);
    QCOMPARE(target->undoStack->text(1), QStringLiteral("UpdatePart"));
    QCOMPARE(target->undoStack->text(2), QStringLiteral("UpdatePage"));
    QCOMPARE(target->undoStack->text(3), QStringLiteral("UpdateStyle"));
    // undo acts on the score in front, here the target, and takes back the three commands of the
    // second paste.
    for (int i = 0; i < 3; ++i)
        window.undo();
    // 4 is the value the target was built with, since nothing else ever set it; 0.0 below is its
    // built gap as well.
    QCOMPARE(target->page->measurePerLine, 4);
    QCOMPARE(target->style->gapVoice, 0.0);
    QCOMPARE(target->parts.at(0)->noteFontSize, 7.0); // the first paste stays
}

void TestSettingsHub::manyPartsPasteThirty()
{
    MainWindow window;
    window.addScoreTab(partsScore(40, 7.0, QStringLiteral("/in/a.xml")));
    window.copySettings();
    // At most 30 parts are kept in the copy, while copiedPartCount records that the source had 40.
    QCOMPARE(window.copiedParts.size(), 30);
    QCOMPARE(window.copiedPartCount, 40);
    Score *target = partsScore(40, 5.0, QStringLiteral("/in/b.xml"));
    window.addScoreTab(target);
    window.pasteSettingsParts();
    // Parts 0 to 29 take the copied 7.0; parts 30 to 39 have no copy and keep their own 5.0.
    for (int i = 0; i < 40; ++i)
        QCOMPARE(target->parts.at(i)->noteFontSize, i < 30 ? 7.0 : 5.0);
}

void TestSettingsHub::fewerPartsPasteWhatTheyHave()
{
    MainWindow window;
    window.addScoreTab(partsScore(3, 7.0, QStringLiteral("/in/a.xml")));
    window.copySettings();
    Score *target = partsScore(2, 5.0, QStringLiteral("/in/b.xml"));
    window.addScoreTab(target);
    window.pasteSettingsParts();
    // The extra copied part is dropped: no part is added to the target, and its second part keeps
    // its name.
    QCOMPARE(target->parts.size(), 2);
    QCOMPARE(target->parts.at(0)->noteFontSize, 7.0);
    QCOMPARE(target->parts.at(1)->noteFontSize, 7.0);
    QCOMPARE(target->parts.at(1)->partName, QStringLiteral("P2"));
}

// A paste into a second score leaves the first one's commands as they were:
// its page text survives undo and redo.
void TestSettingsHub::laterPasteKeepsEarlierValues()
{
    MainWindow window;
    Score *source = partsScore(1, 7.0, QStringLiteral("/in/a.xml"));
    source->page->measurePerLine = 9;
    window.addScoreTab(source);
    window.copySettings();
    Score *first = partsScore(1, 5.0, QStringLiteral("/in/b.xml"));
    first->page->pageText = QStringLiteral("first");
    window.addScoreTab(first);
    // Pastes into "first", which is in front after being added; the next paste goes to "second"
    // once it has been added.
    window.pasteSettingsMeasurePage();
    Score *second = partsScore(1, 5.0, QStringLiteral("/in/c.xml"));
    second->page->pageText = QStringLiteral("second");
    window.addScoreTab(second);
    window.pasteSettingsMeasurePage();
    // A measure/page paste keeps the target's own page text.
    QCOMPARE(second->page->pageText, QStringLiteral("second"));
    // Brings "first" back to the front so undo and redo replay its command and not the one for
    // "second".
    window.tabWidget->setCurrentIndex(1);
    window.undo();
    window.redo();
    // After redo, "first" has the copied 9 and still its own text, so the later paste did not
    // change what its command restores.
    QCOMPARE(first->page->measurePerLine, 9);
    QCOMPARE(first->page->pageText, QStringLiteral("first"));
}

// The copied settings stay when their score is closed.
void TestSettingsHub::copiesOutliveTheirScore()
{
    MainWindow window;
    Score *source = partsScore(2, 7.0, QStringLiteral("/in/a.xml"));
    source->style->gapVoice = 0.5;
    window.addScoreTab(source);
    window.copySettings();
    // QPointer clears itself when the score is destroyed, which shows the tab's removal really
    // deleted it.
    QPointer<Score> gone = source;
    window.removeScoreTab(0);
    // QTRY_VERIFY keeps the event loop running until the pointer clears, so a deferred deletion
    // also passes.
    QTRY_VERIFY(!gone);
    Score *target = partsScore(2, 5.0, QStringLiteral("/in/b.xml"));
    window.addScoreTab(target);
    // The paste still works from the copied values alone, with the source gone.
    window.pasteSettingsAll();
    QCOMPARE(target->parts.at(1)->noteFontSize, 7.0);
    QCOMPARE(target->style->gapVoice, 0.5);
    QCOMPARE(prompter().texts(QStringLiteral("information")),
             QStringList{QStringLiteral("Paste Settings All is Done!")});
}

void TestSettingsHub::setPartLoadsFreshClones()
{
    MainWindow window;
    Score *score = partsScore(2, 5.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(score);
    // Collects the messages emitted while it lives, here the log line of setPart.
    MessageCapture capture;
    window.ui->actionSetPart->trigger();
    QVERIFY(capture.contains(QStringLiteral("MainWindow::setPart() exec.")));
    QVERIFY(window.partDialog->isVisible());
    QCOMPARE(window.editedParts.size(), 2);
    const QList<Part *> first = window.editedParts;
    for (int i = 0; i < 2; ++i) {
        // The dialog edits copies: each is a different object from the score's part but starts
        // with its values.
        QVERIFY(first.at(i) != score->parts.at(i));
        QCOMPARE(first.at(i)->noteFontSize, 5.0);
    }
    // The score is changed behind the dialog's back; triggering again must reload from it, not
    // reuse the old copies.
    score->parts[0]->noteFontSize = 6.0;
    window.ui->actionSetPart->trigger();
    QCOMPARE(window.editedParts.at(0)->noteFontSize, 6.0);
    // The reloaded copy is again not one of the score's own parts.
    QVERIFY(!score->parts.contains(window.editedParts.at(0)));
}

void TestSettingsHub::setPageLoadsFreshClones()
{
    MainWindow window;
    Score *score = partsScore(1, 5.0, QStringLiteral("/in/a.xml"));
    score->page->measurePerLine = 5;
    window.addScoreTab(score);
    QCOMPARE(window.ui->actionPageMeasure->shortcut(), QKeySequence(QStringLiteral("Ctrl+M")));
    window.ui->actionPageMeasure->trigger();
    QVERIFY(window.pageDialog->isVisible());
    Page *first = window.editedPage;
    // The page dialog also works on a copy, never on the score's page itself.
    QVERIFY(first && first != score->page);
    auto *perLine = window.pageDialog->findChild<QSpinBox *>("spinBoxMeasurePerLine");
    QCOMPARE(perLine->value(), 5);
    // As with the parts, a second trigger reloads the current value into both the copy and the
    // spin box.
    score->page->measurePerLine = 6;
    window.ui->actionPageMeasure->trigger();
    QVERIFY(window.editedPage != score->page);
    QCOMPARE(window.editedPage->measurePerLine, 6);
    QCOMPARE(perLine->value(), 6);
}

// Apply of an unchanged page pushes nothing, nor does a second Apply; a
// change is one "UpdatePage", and after Undo the open dialog shows the
// restored value.
void TestSettingsHub::pageApplyPushesOnlyChanges()
{
    MainWindow window;
    Score *score = partsScore(1, 5.0, QStringLiteral("/in/a.xml"));
    score->page->measurePerLine = 5;
    score->page->autoNewline = false;
    window.addScoreTab(score);
    window.setPage();
    // Cleared so the next comparison sees only the line written by the apply.
    score->logText.clear();
    // Emitting the dialog's apply signal runs the window's page apply; with nothing changed it
    // pushes no command but still logs its line.
    emit window.pageDialog->sigPageApply();
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(score->logText, QStringLiteral("pageApply completed------------\n"));
    auto *perLine = window.pageDialog->findChild<QSpinBox *>("spinBoxMeasurePerLine");
    perLine->setValue(7);
    // The first apply pushes UpdatePage; the second finds the page equal to the score's and pushes
    // nothing, so the count stays 1.
    window.pageDialog->apply();
    window.pageDialog->apply();
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("UpdatePage"));
    QCOMPARE(score->page->measurePerLine, 7);
    window.undo();
    QCOMPARE(score->page->measurePerLine, 5);
    // Undo reloads the open dialog, so the spin box shows the restored 5 as well.
    QCOMPARE(perLine->value(), 5);
}

// Ctrl+T loads a fresh copy each time and logs the load; Apply pushes only
// a change, once; Undo shows the old value in the open dialog.
void TestSettingsHub::styleLoadsAndApplies()
{
    MainWindow window;
    Score *score = partsScore(1, 5.0, QStringLiteral("/in/a.xml"));
    score->style->gapVoice = 0.25;
    window.addScoreTab(score);
    // Cleared after adding the tab so only the lines from the two loads below are compared.
    score->logText.clear();
    QCOMPARE(window.ui->actionStyle->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    window.ui->actionStyle->trigger();
    QVERIFY(window.dialogStyle->isVisible());
    QVERIFY(window.editedStyle && window.editedStyle != score->style);
    auto *gap = window.dialogStyle->findChild<QDoubleSpinBox *>("doubleSpinBoxGapVoice");
    QCOMPARE(gap->value(), 0.25);
    // Each trigger loads again and writes its own line, hence the two identical lines.
    window.ui->actionStyle->trigger();
    QCOMPARE(score->logText, QStringLiteral("setStyle completed--------------\n"
                                            "setStyle completed--------------\n"));
    score->logText.clear();
    emit window.dialogStyle->sigStyleApply();
    QCOMPARE(score->undoStack->count(), 0);
    QCOMPARE(score->logText, QStringLiteral("styleApply completed------------\n"));
    gap->setValue(0.5);
    // As with the page, the second apply finds no change and pushes nothing.
    window.dialogStyle->apply();
    window.dialogStyle->apply();
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("UpdateStyle"));
    QCOMPARE(score->style->gapVoice, 0.5);
    window.undo();
    QCOMPARE(score->style->gapVoice, 0.25);
    QCOMPARE(gap->value(), 0.25);
}

// Apply of the parts pushes even when nothing changed, logs and shows the
// score; Undo takes it back and the open dialog shows the old value.
void TestSettingsHub::partApplyAlwaysPushes()
{
    MainWindow window;
    Score *score = partsScore(2, 5.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(score);
    window.setPart();
    score->logText.clear();
    // Hidden so the check below shows the apply brings the score back into view.
    score->hide();
    emit window.partDialog->sigPartApply();
    QVERIFY(!score->isHidden());
    // Two applies with nothing changed still give two commands, unlike the page and style applies.
    emit window.partDialog->sigPartApply();
    QCOMPARE(score->undoStack->count(), 2);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("UpdatePart"));
    QVERIFY(score->logText.contains(QStringLiteral("partApply completed------------\n")));
    // Editing the dialog's copy directly stands for a change in the dialog; the next apply writes
    // it into the score.
    window.editedParts[1]->noteFontSize = 8.0;
    emit window.partDialog->sigPartApply();
    QCOMPARE(score->parts.at(1)->noteFontSize, 8.0);
    window.undo();
    QCOMPARE(score->parts.at(1)->noteFontSize, 5.0);
    // Undo also reloads the copies the part dialog edits, so they show the old 5.0 again.
    QCOMPARE(window.editedParts.at(1)->noteFontSize, 5.0);
}

// Ctrl+L binds the score itself: a controller click changes the score in
// front, not a copy.
void TestSettingsHub::controllerBindsTheScoreItself()
{
    MainWindow window;
    Score *score = partsScore(1, 5.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(score);
    QCOMPARE(window.ui->actionLayoutController->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    window.ui->actionLayoutController->trigger();
    QVERIFY(window.dialogController->isVisible());
    // One click on the plus button moves the score's own note size from 5.0 to 5.25, a step of
    // 0.25, with no apply or undo command in between.
    window.dialogController->findChild<QPushButton *>("pushButtonNoteFontSizePlus")->click();
    QCOMPARE(score->parts.at(0)->noteFontSize, 5.25);
}

void TestSettingsHub::noTabHidesEverything()
{
    MainWindow window;
    window.addScoreTab(partsScore(1, 5.0, QStringLiteral("/in/a.xml")));
    // All five dialogs are opened first, so the check at the end shows that removing the last tab
    // hides each of them.
    window.layoutController();
    window.setPart();
    window.setPage();
    window.setStyle();
    window.dialogLog->show();
    // While a score is in front the log window shows its whole log (the
    // reload of the open style dialog has just added its own line).
    window.currentScore()->logText = QStringLiteral("first line\n");
    window.updateDialogs();
    QCOMPARE(window.dialogLog->findChild<QTextBrowser *>("textBrowserLog")->toPlainText(),
             QStringLiteral("first line\nsetStyle completed--------------\n"));
    // Removing the only tab leaves no score, and every dialog in the list below is hidden.
    window.removeScoreTab(0);
    const QList<QWidget *> dialogs{window.dialogController, window.pageDialog, window.partDialog,
                                   window.dialogStyle, window.dialogLog};
    for (const QWidget *dialog : dialogs)
        QVERIFY2(dialog->isHidden(), dialog->metaObject()->className());
}

// Not reached from any menu: the page with every offset reset, then no
// undo history left and the score marked changed.
void TestSettingsHub::pageChangeResetsAndForgets()
{
    MainWindow window;
    // A file with credits is needed here; partsScore builds none.
    Score *score = loadedScore();
    QVERIFY(score);
    window.addScoreTab(score);
    window.setPage();
    Credit *credit = score->credits.value(0);
    QVERIFY(credit);
    // The credit is marked as moved so that its reset by pageChange can be seen.
    credit->moved = true;
    credit->x = 3.0;
    // The edited page differs from the score's by 2 measures per line, so the change is a real
    // one.
    window.editedPage->measurePerLine = score->page->measurePerLine + 2;
    // Leaves one command on the undo stack, as pageChangeOfAnEqualPage shows, so there is history
    // for pageChange to drop.
    window.ui->actionMultimeasureRests->trigger(); // something to forget
    // Cleared so the check below proves pageChange marked the score as changed.
    score->setChanged(false);
    MessageCapture capture;
    window.pageChange();
    QVERIFY(capture.contains(QStringLiteral("Mainwindow::pageChange entered.")));
    QCOMPARE(score->page->measurePerLine, window.editedPage->measurePerLine);
    QVERIFY(!credit->moved);
    QCOMPARE(score->undoStack->count(), 0);
    QVERIFY(score->changed);
    QVERIFY(score->logText.endsWith(QStringLiteral("pageChange completed------------\n")));
}

// An equal page pushes nothing; the history is forgotten all the same.
void TestSettingsHub::pageChangeOfAnEqualPage()
{
    MainWindow window;
    Score *score = partsScore(1, 5.0, QStringLiteral("/in/a.xml"));
    window.addScoreTab(score);
    window.setPage();
    window.ui->actionMultimeasureRests->trigger();
    QCOMPARE(score->undoStack->count(), 1);
    score->setChanged(false);
    MessageCapture capture;
    window.pageChange();
    // An equal page does not generate the score again: no generation line is logged.
    QCOMPARE(capture.count(QStringLiteral("generateScore: entered----------.")), 0);
    // The history is still emptied and the score still marked as changed.
    QCOMPARE(score->undoStack->count(), 0);
    QVERIFY(score->changed);
}

// Bad input: with no score the loading, apply and paste slots do nothing.
void TestSettingsHub::noScoreDoesNothing()
{
    // No tab is ever added, so every slot below runs with no score in front.
    MainWindow window;
    window.layoutController();
    window.setPart();
    window.setPage();
    window.setStyle();
    window.pageApply();
    window.partApply();
    window.styleApply();
    window.pageChange();
    window.copySettings();
    window.pasteSettings();
    window.pasteSettingsAll();
    window.pasteSettingsParts();
    window.pasteSettingsMeasurePage();
    window.pasteSettingsStyle();
    // Nothing was copied, no prompt appeared, and the three dialogs checked below stayed hidden.
    QVERIFY(window.copiedSourceName.isEmpty());
    QVERIFY(prompter().prompts.isEmpty());
    for (const QWidget *dialog : {static_cast<QWidget *>(window.dialogController),
                                  static_cast<QWidget *>(window.partDialog),
                                  static_cast<QWidget *>(window.dialogPasteSettings)})
        QVERIFY(dialog->isHidden());
}

void TestSettingsHub::pasteScreenshot()
{
    MainWindow window;
    window.addScoreTab(partsScore(1, 5.0, QStringLiteral("/scores/Sakura.musicxml")));
    window.copySettings();
    window.pasteSettings();
    QWidget &dialog = *window.dialogPasteSettings;
    // Waits until the dialog is really shown on screen, so grab paints its actual contents.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = dialog.grab().toImage();
    QVERIFY(image.save(screenshotFolder() + QStringLiteral("/paste-settings.png")));
    QSet<QRgb> colours;
    // Samples every third pixel in both directions; more than four distinct colours shows the
    // picture is not blank or a single flat fill.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY(colours.size() > 4);
    const QRect inside(QPoint(0, 0), dialog.size());
    // The file path label plus the five push buttons gives the six widgets counted below.
    QList<QWidget *> shown{dialog.findChild<QLabel *>("labelFilepath")};
    for (QPushButton *b : dialog.findChildren<QPushButton *>())
        shown << b;
    QCOMPARE(shown.size(), 6);
    for (const QWidget *w : std::as_const(shown)) {
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        // mapTo gives the widget's top-left corner in the dialog's coordinates, so the box can be
        // tested against the dialog's own rectangle.
        const QRect box(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        QVERIFY2(inside.contains(box), qPrintable(w->objectName()));
        // A widget smaller than its minimum size hint would show its text clipped.
        QVERIFY2(w->width() >= w->minimumSizeHint().width() &&
                     w->height() >= w->minimumSizeHint().height(),
                 qPrintable(w->objectName()));
    }
}

VELMORA_TEST_MAIN(TestSettingsHub)

} // namespace tst_settings_hub
#include "tst_settings_hub.moc"
