// The status-bar tips: the text each menu entry shows while hovered, the
// 3000 ms after the last hover that it stays, and the entries without one.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <QTranslator>

namespace tst_status_tips {

namespace {

QAction *action(MainWindow &window, const QString &name)
{
    // This finds only actions whose parent is the window itself, and returns nullptr when no
    // action has that object name.
    return window.findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

// Every test builds its own MainWindow, so msgTimer and myMsgLabel start from a fresh window each
// time.
class TestStatusTips : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void tips_data();
    void tips();
    void entriesOutsideTheTableShowNothing();
    void tipStaysThreeSecondsAfterTheLastHover();
    void tipsFollowTheLanguage();
    void aLongMessageNeverWidensTheWindow_data();
    void aLongMessageNeverWidensTheWindow();
};

// init runs before each test function and before each of its data rows, so scripted answers left
// by one case never reach the next.
void TestStatusTips::init()
{
    TestSupport::prompter().reset();
}

// Each row maps an action's object name to the exact English tip that must appear. The comparison
// is character for character, so the spelling in a row must match the window's text exactly.
void TestStatusTips::tips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tip");
    QTest::newRow("Open") << "actionOpen"
                          << "Open Velmora file(*.tnsx).";
    QTest::newRow("ImportExport") << "actionImportExport"
                                  << "Open Import/Export MusicXML Dialog.";
    QTest::newRow("Save") << "actionSave"
                          << "Save active score to Velmora file(*.tnsx).";
    QTest::newRow("SaveAs") << "actionSaveAs"
                            << "Save active score to Velmora file(*.tnsx) with new file name.";
    QTest::newRow("Close") << "actionClose"
                           << "Close active score.";
    QTest::newRow("SetPart") << "actionSetPart"
                             << "Open Part dialog for setting part values.";
    QTest::newRow("Stretch") << "actionStretch"
                             << "Stretch selected measures a little.";
    QTest::newRow("Shorten") << "actionShorten"
                             << "Shorten selected measures a little.";
    QTest::newRow("MesSizeReset") << "actionMesSizeReset"
                                  << "Reset sizes of all measures to a default value.";
    QTest::newRow("LineBreak") << "actionLineBreak"
                               << "Insert stage break at the end of selected measure.";
    QTest::newRow("PageBreak") << "actionPageBreak"
                               << "Insert page break at the end of selected measure.";
    QTest::newRow("Style") << "actionStyle"
                           << "Open Style dialog for setting style values.";
    QTest::newRow("ExportPdf") << "actionExportPdf"
                               << "Export active score to PDF file.";
    QTest::newRow("ExportSvg") << "actionExportSvg"
                               << "Export active score to SVG file.";
    QTest::newRow("Property") << "actionProperty"
                              << "Show file properties of active score.";
    QTest::newRow("WhitePageBreak") << "actionWhitePageBreak"
                                    << "Insert white page after selected measure.";
    QTest::newRow("PalleteNew") << "actionPalleteNew"
                                << "Show pallete (which lists note directives).";
    QTest::newRow("GenerateMuseScorePlugins") << "actionGenerateMuseScorePlugins"
                                              << "Generate plugin files for MuseScore.";
    QTest::newRow("Duplicate") << "actionDuplicate"
                               << "Create copy of active score.";
    QTest::newRow("ClearRecentFiles") << "actionClearRecentFiles"
                                      << "Clear list of recently opened files.";
    QTest::newRow("Exit") << "actionExit"
                          << "Stop Velmora and Exit.";
    QTest::newRow("PageMeasure") << "actionPageMeasure"
                                 << "Open Measure/Page Dialog.";
    QTest::newRow("ZoomIn") << "actionZoomIn"
                            << "Zooming in a little.";
    QTest::newRow("ZoomOut") << "actionZoomOut"
                             << "Zoomin out a little.";
    QTest::newRow("ZoomReset") << "actionZoomReset"
                               << "Reset zooming rate.";
    QTest::newRow("Navigator") << "actionNavigator"
                               << "Show Navigator Window.";
    QTest::newRow("Undo") << "actionUndo"
                          << "Undo last operation.";
    QTest::newRow("Redo") << "actionRedo"
                          << "Redo undone operation.";
    QTest::newRow("Delete") << "actionDelete"
                            << "Delete selected elements.";
    QTest::newRow("CloseOtherScores")
        << "actionCloseOtherScores"
        << "Close all scores on the left hand side of current active score.";
    QTest::newRow("LayoutController") << "actionLayoutController"
                                      << "Open Layout Controller Panel.";
    QTest::newRow("ConvertLyricsToPitches")
        << "actionConvertLyricsToPitches"
        << "Generate Note Names and Pithes from data at lyrics (for Koto and Sangen)";
    QTest::newRow("DeleteLyrics") << "actionDeleteLyrics"
                                  << "Delete Lyrics.";
    QTest::newRow("OutputNoteNamesToLyrics") << "actionOutputNoteNamesToLyrics"
                                             << "Output Note Names to Lyrics.";
    QTest::newRow("Refresh") << "actionRefresh"
                             << "Refresh display.";
    QTest::newRow("SaveAsOriginal")
        << "actionSaveAsOriginal"
        << "Save As Original File Name (without '_udate..' or '_copy..').";
    QTest::newRow("RefreshClean") << "actionRefreshClean"
                                  << "Refresh clean score (equivalent to PDF export).";
}

void TestStatusTips::tips()
{
    QFETCH(QString, name);
    QFETCH(QString, tip);
    MainWindow window;
    QAction *hovered = action(window, name);
    QVERIFY(hovered);
    // The timer must be idle before the hover, so its running state afterwards can only come from
    // the hover itself.
    QVERIFY(!window.msgTimer->isActive());
    hovered->hover();
    QCOMPARE(window.myMsgLabel->text(), tip);
    QVERIFY(window.msgTimer->isActive());
    QCOMPARE(window.msgTimer->interval(), 3000);
    // The timer repeats rather than firing once; tipStaysThreeSecondsAfterTheLastHover relies on
    // it still running after the label empties.
    QVERIFY(!window.msgTimer->isSingleShot());
    // The label sits on the status bar.
    QCOMPARE(window.myMsgLabel->parentWidget(), window.statusBar());
}

void TestStatusTips::entriesOutsideTheTableShowNothing()
{
    MainWindow window;
    const QStringList withoutTip{
        "actionViewRecent",  "actionViewSamples",   "actionRunCommandFile", "actionOpenLog",
        "actionEnglish",     "actionJapanese",      "actionChinese",        "actionAbout",
        "actionOnlineHelp",  "actionStretchLittle", "actionCopySettings",   "actionMoveLyricsSN",
        "actionGoToMeasure", "actionPallete"};
    for (const QString &name : withoutTip) {
        QAction *hovered = action(window, name);
        QVERIFY2(hovered, qPrintable(name));
        hovered->hover();
        QVERIFY2(window.myMsgLabel->text().isEmpty(), qPrintable(name));
    }
    // Entries in the recent-file menu get no tip either. If the menu holds no entries, this loop
    // hovers nothing.
    for (QAction *recent : window.ui->menuOpenRecentFile->actions())
        recent->hover();
    QVERIFY(window.myMsgLabel->text().isEmpty());
    QVERIFY(!window.msgTimer->isActive());
    // Hovering nothing of the table leaves a shown tip alone.
    window.ui->actionSave->hover();
    action(window, QStringLiteral("actionAbout"))->hover();
    QCOMPARE(window.myMsgLabel->text(),
             QStringLiteral("Save active score to Velmora file(*.tnsx)."));
}

// Save, then Close 2 s later: the Close tip stays a full 3000 ms from its own
// hover, and the label is empty after that. The timer keeps running.
void TestStatusTips::tipStaysThreeSecondsAfterTheLastHover()
{
    // Worked timing: Save is hovered at t=0 and Close at t=2000. At t=3500 the Close tip must
    // still be shown, because the hover restarted the 3000 ms. It must be gone near t=5000, within
    // the 5000 ms wait.
    MainWindow window;
    const QString closeTip = QStringLiteral("Close active score.");
    window.ui->actionSave->hover();
    QTest::qWait(2000);
    QCOMPARE(window.myMsgLabel->text(),
             QStringLiteral("Save active score to Velmora file(*.tnsx)."));
    window.ui->actionClose->hover();
    QElapsedTimer sinceClose;
    sinceClose.start();
    QCOMPARE(window.myMsgLabel->text(), closeTip);
    // Past the first hover's 3000 ms the second tip is still there.
    QTest::qWait(1500);
    QCOMPARE(window.myMsgLabel->text(), closeTip);
    QTRY_VERIFY_WITH_TIMEOUT(window.myMsgLabel->text().isEmpty(), 5000);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(sinceClose.elapsed() >= 2850, qPrintable(QString::number(sinceClose.elapsed())));
    QVERIFY(window.msgTimer->isActive());
}

void TestStatusTips::tipsFollowTheLanguage()
{
    MainWindow window;
    // This loads the Japanese catalogue independently of the window, to produce the expected text.
    // translate() returns an empty string when there is no entry, hence the non-empty check before
    // comparing.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/languages/velmora_ja")));
    window.langJapanese();
    window.ui->actionSave->hover();
    const QString japanese =
        catalogue.translate("MainWindow", "Save active score to Velmora file(*.tnsx).");
    QVERIFY(!japanese.isEmpty());
    QCOMPARE(window.myMsgLabel->text(), japanese);
    // Switching back must bring the English tip back, not leave the Japanese one in place.
    window.langEnglish();
    window.ui->actionSave->hover();
    QCOMPARE(window.myMsgLabel->text(),
             QStringLiteral("Save active score to Velmora file(*.tnsx)."));
}

void TestStatusTips::aLongMessageNeverWidensTheWindow_data()
{
    QTest::addColumn<QString>("message");
    // The first row builds a realistic autosave failure message around a path with 116 repeated
    // characters. The other two rows are 250 Latin characters and 250 copies of one Japanese
    // character, whose wider glyphs take more room.
    const QString failed = QStringLiteral("Autosave failed: can't write file (%1): File name too "
                                          "long.");
    QTest::newRow("autosave of a 116-character name")
        << failed.arg(QStringLiteral("/home/user/velmora_autosave/") +
                      QString(116, QLatin1Char('n')) + QStringLiteral("_1-0a1b2c3d_autosave.tnsx"));
    QTest::newRow("250 characters") << QString(250, QLatin1Char('w'));
    QTest::newRow("250 Japanese characters") << QString(250, QChar(0x8b5c));
}

// A message longer than the window is wide is shown cut short in the
// status line; the window keeps its width, and its right edge stays on the
// screen.
void TestStatusTips::aLongMessageNeverWidensTheWindow()
{
    QFETCH(QString, message);
    MainWindow window;
    window.resize(1600, 900);
    window.show();
    // The wait for exposure lets the shown width settle before it is recorded as the reference.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int width = window.width();
    window.showScoreMessage(message);
    // Processing events and waiting briefly lets any layout change caused by the message take
    // effect before the width is compared.
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(window.width(), width);
    // The window's minimum width hint must stay below its width, so the message never raises the
    // minimum size.
    QCOMPARE(window.minimumSizeHint().width() < width, true);
    // The label keeps the whole text; the cutting short happens only in how it is drawn.
    QCOMPARE(window.myMsgLabel->text(), message);
    // Cut short across the window's width, not to nothing.
    QVERIFY(window.myMsgLabel->width() <= width);
    // The label must be narrower than the window but wider than half of it. For the 1600-wide
    // window asked for above, that means a width between 801 and 1600.
    QVERIFY2(window.myMsgLabel->width() > width / 2,
             qPrintable(QString::number(window.myMsgLabel->width())));
    // A second message does not widen it either, nor does one that goes.
    window.showScoreMessage(message + message);
    window.myMsgLabelClear();
    QCoreApplication::processEvents();
    QCOMPARE(window.width(), width);
}

VELMORA_TEST_MAIN(TestStatusTips)

} // namespace tst_status_tips
#include "tst_status_tips.moc"
