// The main window: its form (menus, actions, shortcuts, initial states), the
// texts it shows, its construction, the score tabs and the current score,
// the delayed refresh, the log window, the splitter and the command line.
#include "support/testenvironment.h"

#include "app/commandline.h"
#include "app/dialoglog.h"
#include "app/mainwindow.h"
#include "dialogs/dialogcontroller.h"
#include "drawing/breakitem.h"
#include "model/lyrics.h"
#include "model/measure.h"
#include "model/mepart.h"
#include "model/note.h"
#include "model/score.h"
#include "model/style.h"
#include "model/voice.h"
#include "support/installedcatalogue.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "support/scriptedprompter.h"
#include "ui_mainwindow.h"
#include "view/navigator.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QDir>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTranslator>
#include <QTreeView>
#include <QUndoStack>

#include <algorithm>

namespace tst_main_window {

namespace {

// Checks the main window and the form it is built on, using Qt Test functions and the tables
// below: scoreActions, the formActions rows and actionsInNoMenu. The form tests call setupUi on a
// plain QMainWindow so the form is seen without MainWindow's own changes. Most other tests build a
// fresh MainWindow, feed it scores from importedScore, and read the effects from three places: a
// MessageCapture of logged lines, the prompts recorded by TestSupport::prompter(), and the states
// of actions, tabs and dialogs. The screenshot tests also save images to a folder beside the test
// binary.
const QString sample = QStringLiteral("sakura-sakura.musicxml");

// The 24 actions that need an open score.
const QStringList scoreActions{"actionDelete",
                               "actionExportPdf",
                               "actionExportSvg",
                               "actionClose",
                               "actionCloseOtherScores",
                               "actionSave",
                               "actionSaveAs",
                               "actionSaveAsOriginal",
                               "actionDuplicate",
                               "actionProperty",
                               "actionLayoutController",
                               "actionSetPart",
                               "actionPageMeasure",
                               "actionStyle",
                               "actionCopySettings",
                               "actionPasteSettings",
                               "actionOutlineNoteFonts",
                               "actionOpenCurrentfolder",
                               "actionConvertLyricsToPitches",
                               "actionDeleteLyrics",
                               "actionOutputNoteNamesToLyrics",
                               "actionInsertSNPart",
                               "actionOpenLog",
                               "actionMultimeasureRests"};

// Every action of the form: object name, the form's text, its shortcut and
// the text the window shows (empty: the form's text stays).
struct FormAction
{
    // Object name, found with findChild among the window's direct children; it is also the data
    // tag of the matching formAction row.
    const char *name;
    // The form's own text, compared against QAction::text() on a plain QMainWindow, before
    // MainWindow renames anything.
    const char *formText;
    // Parsed with QKeySequence(QString). An empty string parses to the empty sequence, which
    // matches an action with no shortcut.
    const char *shortcut;
    // Used by displayedTexts only, where the window's text must equal it.
    const char *displayed;
};

// Seventy rows. formInitialStates checks that count against both the form's named actions and
// std::size of this array, so an action added to the form without a row here fails there.
const FormAction formActions[] = {
    {"actionOpen", "Open...-", "Ctrl+O", "Open..."},
    {"actionViewRecent", "View Recent...-", "", "View Recent..."},
    {"actionViewSamples", "View Samples...-", "", "View Samples..."},
    {"actionImportExport", "Import/Export MusicXML...-", "Ctrl+Shift+X",
     "Import/Export MusicXML..."},
    {"actionExportPdf", "Export PDF...-", "Ctrl+Shift+P", "Export PDF..."},
    {"actionExportSvg", "Export SVG...-", "", "Export SVG..."},
    {"actionSave", "Save-", "Ctrl+S", "Save"},
    {"actionSaveAs", "Save As...-", "Ctrl+Shift+S", "Save As..."},
    {"actionSaveAsOriginal", "Save As Original-", "Ctrl+Shift+O",
     "Save As Original File Name (without '_udate..' or '_copy..')"},
    {"actionDuplicate", "Duplicate-", "", "Duplicate"},
    {"actionProperty", "File property-", "", "File Property"},
    {"actionClearRecentFiles", "Clear Recent File List-", "", "Clear Recent File List"},
    {"actionClose", "Close-", "Ctrl+W", "Close"},
    {"actionCloseOtherScores", "Close Other Scores  on Left Tabs-", "",
     "Close Scores on Left Tabs"},
    {"actionRunCommandFile", "Run Command File...-", "", ""},
    {"actionExit", "Exit-", "Ctrl+Q", "Exit"},
    {"actionSetPart", "Part...-", "Ctrl+P", "Part..."},
    {"actionPageMeasure", "Page Settings...-", "Ctrl+M", "Measure and Page..."},
    {"actionStyle", "Stylel...-", "Ctrl+T", "Style..."},
    {"actionMultimeasureRests", "Multimeasure Rests-", "Ctrl+Shift+M", "Multimeasure Rests"},
    {"actionCopySettings", "Copy Settings-", "", "Copy Settings"},
    {"actionPasteSettings", "Paste Settings-", "", "Paste Settings..."},
    {"actionUndo", "Undo-", "Ctrl+Z", "Undo"},
    {"actionRedo", "Redo-", "Ctrl+Shift+Z", "Redo"},
    {"actionDelete", "Delete-", "Del", "Delete"},
    {"actionLayoutController", "Layout Controller-", "Ctrl+L", "Layout Controller..."},
    {"actionStretch", "Stretch Item-", "Ctrl+]", "Scale up"},
    {"actionStretchLittle", "Stretch by Small Degrees-", "Ctrl+Shift+]", "Scale up a little"},
    {"actionShorten", "Shorten Item-", "Ctrl+[", "Scale down"},
    {"actionShortenLittle", "Shorten by Small Degrees", "Ctrl+Shift+[", "Scale down a little"},
    {"actionMesSizeReset", "Reset All Measure Sizes-", "", "Reset All Measure Sizes"},
    {"actionArticulationPositionReset", "Reset Positions of Articulations-", "",
     "Reset All Articulation Positions"},
    {"actionLyricPositionReset", "Reset Positions of Lyrics-", "", "Reset All Lyrics Positions"},
    {"actionLineBreak", "Insert Line Break-", "Ctrl+Return", "Insert Stage Break"},
    {"actionPageBreak", "Insert Page Break-", "Ctrl+Shift+Return", "Insert Page Break"},
    {"actionWhitePageBreak", "Insert White Page Break-", "", "Insert White Page"},
    {"actionPallete", "Pallete", "F9", ""},
    {"actionNavigator", "Navigator-", "Ctrl+F10", "Navigator"},
    {"actionPalleteNew", "Pallete-", "Ctrl+F9", "Pallete"},
    {"actionRefresh", "Refresh-", "Ctrl+R", "Refresh"},
    {"actionRefreshClean", "Refresh Clean-", "", "Refresh Clean"},
    {"actionZoomIn", "Zoom In-", "Ctrl++", "Zoom In"},
    {"actionZoomOut", "Zoom Out-", "Ctrl+-", "Zoom Out"},
    {"actionZoomReset", "Reset Zoom-", "Ctrl+0", "Reset Zoom"},
    {"actionGoToMeasure", "Go To Measure-", "Ctrl+G", "Goto Measure"},
    {"actionGenerateMuseScorePlugins", "Generate MuseScore Plugin Files", "",
     "Generate MuseScore 3 Plugins..."},
    {"actionConvertLyricsToPitches", "Change Pitch (from Note Name in Lyric)", "",
     "Change Note Names and Pitches From Lyrics (Koto and Sangen)..."},
    {"actionDeleteLyrics", "Delete Lyrics-", "", "Delete Lyrics..."},
    {"actionOutputNoteNamesToLyrics", "Output Note Names to Lyrics -", "",
     "Output Note Names To Lyrics..."},
    {"actionMoveLyricsSN", "Move Lyrics to Note Positions (Staff Notation)-", "",
     "Move Lyrics (Staff Notation)..."},
    {"actionInsertSNPart", "Insert Staff Notation Part-", "",
     "Duplicate Part as Staff Notation ..."},
    {"actionOpenLog", "Open Log Dialog", "", ""},
    {"actionJapanese", "日本語", "", ""},
    {"actionEnglish", "English", "", ""},
    {"actionChinese", "中文", "", ""},
    {"actionOnlineHelp", "Online Help-", "", "Online Handbook"},
    {"actionAbout", "About", "", "About Velmora"},
    {"actionDebugSwitch2", "Debug Switch", "", ""},
    {"actionListUndoCommands2", "List Undo Stack", "", ""},
    {"actionOutputScoreInfo2", "Score Info", "", ""},
    {"actionOpenCurrentfolder", "Open current folder", "", ""},
    {"actionOutlineNoteFonts", "Outline note fonts and intervals", "", ""},
    {"actionSwitchOffAutoSaveMode", "Switch off auto save mode", "", ""},
    {"actionClean_Refresh", "Clean Refresh", "", ""},
    // In no menu.
    {"actionImportStandardStyle", "Import Standard Style...-", "", ""},
    {"actionReduceMeasures", "Reduce Measures-", "Alt+-", ""},
    {"actionEnlargeMeasures", "Enlarge Measures-", "Alt++", ""},
    {"actionImportUpdateNew", "ImportUpdateNew", "Ctrl+I", ""},
    {"actiondummy", "dummy", "", ""},
    {"actionClean_Mode", "Clean Mode-", "", ""},
};

// The same six names as the last rows of formActions. formAction expects exactly these to sit in
// no menu, and eachActionReachesItsSlotsOnce expects triggering them to log nothing.
const QStringList actionsInNoMenu{
    "actionImportStandardStyle", "actionReduceMeasures", "actionEnlargeMeasures",
    "actionImportUpdateNew",     "actiondummy",          "actionClean_Mode"};

// A menu's entries top to bottom: action or submenu object names, "-" for
// a separator.
QStringList entries(const QMenu *menu)
{
    QStringList result;
    // QMenu::actions() returns entries in the order shown. A submenu appears as its own QAction
    // whose menu() is set.
    for (QAction *action : menu->actions()) {
        // A submenu's action is reported by the submenu's object name, so menuEntries rows can
        // name menuOpenRecentFile or menuDevelopment directly.
        if (action->isSeparator())
            result << QStringLiteral("-");
        else if (action->menu())
            result << action->menu()->objectName();
        else
            result << action->objectName();
    }
    return result;
}

// Reads the bar's top-level menu texts in bar order. menusInOrder compares them with English
// titles, and no catalogue is installed there.
QStringList menuTitles(const QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles << action->text();
    return titles;
}

// Keeps only captured lines containing "MainWindow::". If one trigger leaves two equal lines among
// them, eachActionReachesItsSlotsOnce fails for that action.
QStringList standInLines(const TestSupport::MessageCapture &capture)
{
    QStringList lines;
    for (const QString &line : capture.lines()) {
        if (line.contains(QLatin1String("MainWindow::")))
            lines << line;
    }
    return lines;
}

// Searches direct children only. An unknown name gives null, so displayedTexts guards each lookup
// with QVERIFY2 before using it.
QAction *action(MainWindow &window, const QString &name)
{
    return window.findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
}

// A new score imported from `fileName` under tests/fixtures (the sample by
// default), generated and never saved; null when it does not load.
Score *importedScore(const QString &path = TestSupport::samplePath())
{
    // The extra arguments 0 and true go to TestSupport::generatedScore as they stand.
    auto score = TestSupport::generatedScore(path, 0, true);
    // release() gives up the smart pointer's ownership. Callers pass the raw pointer to
    // addScoreTab straight away.
    return score.release();
}

int generations(const TestSupport::MessageCapture &capture)
{
    // Counts captured lines equal to generateScore's entry message, one per regeneration of any
    // score. The refresh-timer tests read this count before and after the event loop runs.
    return capture.count(QStringLiteral("generateScore: entered----------."));
}

QString screenshotFolder()
{
    // Resolves ../screenshots next to the test executable's folder.
    const QString folder = QDir(QCoreApplication::applicationDirPath())
                               .absoluteFilePath(QStringLiteral("../screenshots"));
    // mkpath also succeeds when the folder already exists, so repeated runs overwrite the same
    // files.
    QDir().mkpath(folder);
    // cleanPath removes the '..' segment. Callers append '/name.png' to the result.
    return QDir::cleanPath(folder);
}

int distinctColours(const QImage &image)
{
    QSet<QRgb> colours;
    // Samples every third pixel in both directions: an 1100x800 grab gives 367x267 samples. A
    // result above one means the grab is not one flat colour.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

// The widget is shown, at least its minimum size hint, and lies inside
// `window`.
void checkPlacedInside(QWidget *widget, QWidget *window)
{
    // QVERIFY2 returns only from this helper. That is why the callers check
    // QTest::currentTestFailed() after each call and stop.
    QVERIFY2(widget, "missing widget");
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    // A widget below its minimum size hint was squeezed by its layout. The message names the class
    // and both sizes, e.g. 'QTabWidget 80x20 below 100x40'.
    const QSize hint = widget->minimumSizeHint();
    QVERIFY2(widget->width() >= hint.width() && widget->height() >= hint.height(),
             qPrintable(QStringLiteral("%1 %2x%3 below %4x%5")
                            .arg(widget->metaObject()->className())
                            .arg(widget->width())
                            .arg(widget->height())
                            .arg(hint.width())
                            .arg(hint.height())));
    // mapTo gives the widget's top-left in `window` coordinates, so `window` must be an ancestor.
    // A widget at (10,30) of size 200x100 passes only if the window is at least 210x130.
    const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
    QVERIFY2(window->rect().contains(inWindow), qPrintable(widget->metaObject()->className()));
}

} // namespace

// Each private slot is a Qt Test function, run in declaration order. A slot ending in _data
// supplies rows to the slot of the same name without that suffix, which then runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void formAction_data();
    void formAction();
    void formInitialStates();
    void formWindowAndMenuBar();
    void menusInOrder();
    void menuEntries_data();
    void menuEntries();
    void displayedTexts();
    void constructionWithoutScore();
    void windowIconComesFromTheSvg();
    void eachActionReachesItsSlotsOnce();
    void hoveredSlotsAreConnectedByName();
    void addScoreTabMakesItCurrent();
    void layoutResetsReachTheCurrentScore();
    void undoKeysFromEveryWindow_data();
    void undoKeysFromEveryWindow();
    void navigatorFollowsDisplayNavigator();
    void removingTheLastTab();
    void removingTheMiddleTabKeepsTabsAndListInStep();
    void tabChangedShowsTheImportedScore();
    void refreshTimer_data();
    void refreshTimer();
    void refreshTimerRestartGivesOneRegeneration();
    void refreshTimerWithTheTabGone();
    void refreshLogTitlesAndFillsTheLogWindow();
    void clearInTheLogWindowEmptiesTheScoreLog();
    void leftOutSyllablesShowInTheStatusLine();
    void resizeResetsTheSplitter();
    void forwardingSlotsWithoutTab_data();
    void forwardingSlotsWithoutTab();
    void refreshCleanDrawsOnceWithoutEditingAids();
    void commandLine_data();
    void commandLine();
    void undoAndRedoFollowTheScoreInFront();
    void screenshots();
    void translatedScreenshots_data();
    void translatedScreenshots();
};

// Qt Test calls this before every test function, and before every data row. Prompts recorded in
// one test therefore never count in the next. Tests that count prompts partway through reset the
// prompter again themselves.
void TestMainWindow::init()
{
    TestSupport::prompter().reset();
}

void TestMainWindow::formAction_data()
{
    // Three string columns, one row per formActions entry, tagged with its object name. Decoding
    // as UTF-8 keeps the non-Latin language labels intact.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formText");
    QTest::addColumn<QString>("shortcut");
    for (const FormAction &a : formActions)
        QTest::newRow(a.name) << QString::fromUtf8(a.name) << QString::fromUtf8(a.formText)
                              << QString::fromUtf8(a.shortcut);
}

// The form alone, set up on a plain window: its texts and shortcuts.
void TestMainWindow::formAction()
{
    QFETCH(QString, name);
    QFETCH(QString, formText);
    QFETCH(QString, shortcut);
    // A plain QMainWindow gets the form without MainWindow's constructor. So the texts compared
    // here are the form's, not the renamed ones that displayedTexts checks.
    QMainWindow plain;
    Ui::MainWindow form;
    form.setupUi(&plain);
    auto *a = plain.findChild<QAction *>(name, Qt::FindDirectChildrenOnly);
    QVERIFY(a);
    QCOMPARE(a->text(), formText);
    // An empty shortcut string builds an empty QKeySequence, matching an action with no shortcut.
    QCOMPARE(a->shortcut(), QKeySequence(shortcut));
    // An action added to a menu lists that menu among its associated objects. mainToolBar holds no
    // actions (see formWindowAndMenuBar), so a non-empty list here means the action is in a menu.
    const bool inMenu = !a->associatedObjects().isEmpty();
    QCOMPARE(inMenu, !actionsInNoMenu.contains(name));
}

void TestMainWindow::formInitialStates()
{
    QMainWindow plain;
    Ui::MainWindow form;
    form.setupUi(&plain);
    // Direct children include one action per menu, with an empty object name. The loop below skips
    // those.
    const QList<QAction *> actions =
        plain.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly);
    // The 70 actions and the menus' own actions; nothing else.
    int named = 0;
    // name: checkable, checked, enabled, visible
    const QHash<QString, QList<bool>> states{
        {"actionPallete", {true, false, false, false}},
        {"actionNavigator", {true, true, true, true}},
        {"actionOutlineNoteFonts", {true, false, true, true}},
        {"actionJapanese", {true, true, true, true}},
        {"actionEnglish", {true, false, true, true}},
        {"actionDebugSwitch2", {true, false, true, true}},
        {"actionPalleteNew", {true, true, true, true}},
        {"actionChinese", {true, false, true, true}},
        {"actionMultimeasureRests", {true, false, true, true}}};
    for (QAction *a : actions) {
        // Skipping unnamed actions leaves only the form's own actions in the count.
        if (a->objectName().isEmpty())
            continue;
        ++named;
        // An action not listed in states must be plain: not checkable, unchecked, enabled and
        // visible. For example, actionOpen must give {false, false, true, true}.
        const QList<bool> expected =
            states.value(a->objectName(), QList<bool>{false, false, true, true});
        const QList<bool> actual{a->isCheckable(), a->isChecked(), a->isEnabled(), a->isVisible()};
        QVERIFY2(actual == expected, qPrintable(a->objectName()));
        // No form action carries an icon or a status tip. The tips shown on hover come from the
        // window's hovered slots, which hoveredSlotsAreConnectedByName checks.
        QVERIFY2(a->icon().isNull() && a->statusTip().isEmpty(), qPrintable(a->objectName()));
    }
    // Both counts must stay equal. An action added to the form but left out of formActions fails
    // here, even though every existing row still passes formAction.
    QCOMPARE(named, 70);
    QCOMPARE(int(std::size(formActions)), 70);
    QCOMPARE(plain.windowTitle(), QStringLiteral("MainWindow"));
}

void TestMainWindow::formWindowAndMenuBar()
{
    QMainWindow plain;
    Ui::MainWindow form;
    form.setupUi(&plain);
    QCOMPARE(plain.objectName(), QStringLiteral("MainWindow"));
    // The form's stored size. Its 686 width is also the width of the menu bar, which sits at the
    // top, 24 high.
    QCOMPARE(plain.size(), QSize(686, 572));
    QCOMPARE(plain.font().pointSize(), 14);
    QCOMPARE(form.menuBar->geometry(), QRect(0, 0, 686, 24));
    QCOMPARE(plain.menuBar(), form.menuBar);
    QCOMPARE(plain.statusBar(), form.statusBar);
    QVERIFY(form.mainToolBar->actions().isEmpty());
    QCOMPARE(plain.toolBarArea(form.mainToolBar), Qt::TopToolBarArea);
    // The form's vertical layout stays empty. MainWindow makes its splitter the central widget
    // instead, which constructionWithoutScore checks.
    QCOMPARE(form.verticalLayout->count(), 0);
    // A submenu is parented to the menu it appears in, so menuDevelopment hangs under Help, while
    // Tools is parented directly to the bar.
    QCOMPARE(form.menuOpenRecentFile->parent(), form.menuFile);
    QCOMPARE(form.menuOpenSampleFile->parent(), form.menuFile);
    QCOMPARE(form.menuDevelopment->parent(), form.menuHelp);
    QCOMPARE(form.menuTools->parent(), form.menuBar);
}

void TestMainWindow::menusInOrder()
{
    MainWindow window;
    QCOMPARE(menuTitles(window.menuBar()), (QStringList{"File", "Settings", "Edit", "Layout",
                                                        "Display", "Tools", "Language", "Help"}));
}

void TestMainWindow::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("expected");
    // Each row gives a menu's object name and its entries as entries() reports them: action names,
    // submenu names, and '-' for each separator.
    QTest::newRow("File") << "menuFile"
                          << QStringList{"actionOpen", "-", "menuOpenRecentFile",
                                         "actionViewRecent", "-", "menuOpenSampleFile",
                                         "actionViewSamples", "-", "actionImportExport", "-",
                                         "actionExportPdf", "actionExportSvg", "-", "actionSave",
                                         "actionSaveAs", "actionSaveAsOriginal", "actionDuplicate",
                                         "-", "actionProperty", "actionClearRecentFiles", "-",
                                         "actionClose", "actionCloseOtherScores", "-",
                                         "actionRunCommandFile", "-", "actionExit", "-",
                                         // The window's own separator after the form's.
                                         "-"};
    QTest::newRow("Settings") << "menuSettings"
                              << QStringList{"actionSetPart",      "actionPageMeasure",       "-",
                                             "actionStyle",        "actionMultimeasureRests", "-",
                                             "actionCopySettings", "actionPasteSettings",     "-"};
    QTest::newRow("Edit") << "menuEdit"
                          << QStringList{"actionUndo", "actionRedo", "-", "actionDelete"};
    QTest::newRow("Layout") << "menuLayout"
                            << QStringList{"actionLayoutController",
                                           "-",
                                           "actionStretch",
                                           "actionStretchLittle",
                                           "actionShorten",
                                           "actionShortenLittle",
                                           "-",
                                           "actionMesSizeReset",
                                           "actionArticulationPositionReset",
                                           "actionLyricPositionReset",
                                           "-",
                                           "actionLineBreak",
                                           "actionPageBreak",
                                           "actionWhitePageBreak"};
    QTest::newRow("Display") << "menuDisplay"
                             << QStringList{"actionPallete",
                                            "actionNavigator",
                                            "actionPalleteNew",
                                            "-",
                                            "actionRefresh",
                                            "actionRefreshClean",
                                            "-",
                                            "actionZoomIn",
                                            "actionZoomOut",
                                            "actionZoomReset",
                                            "-",
                                            "actionGoToMeasure"};
    QTest::newRow("Tools") << "menuTools"
                           << QStringList{"actionGenerateMuseScorePlugins",
                                          "actionConvertLyricsToPitches",
                                          "actionDeleteLyrics",
                                          "actionOutputNoteNamesToLyrics",
                                          "actionMoveLyricsSN",
                                          "actionInsertSNPart",
                                          "-",
                                          "actionOpenLog"};
    QTest::newRow("Language") << "menuLanguage"
                              << QStringList{"actionJapanese", "actionEnglish", "-",
                                             "actionChinese"};
    // Help lists menuDevelopment as a submenu entry between separators. The Development row then
    // checks that submenu's own entries, which start with a separator.
    QTest::newRow("Help") << "menuHelp"
                          << QStringList{"actionOnlineHelp", "actionAbout", "-", "menuDevelopment",
                                         "-"};
    QTest::newRow("Development") << "menuDevelopment"
                                 << QStringList{"-",
                                                "actionDebugSwitch2",
                                                "actionListUndoCommands2",
                                                "actionOutputScoreInfo2",
                                                "actionOpenCurrentfolder",
                                                "actionOutlineNoteFonts",
                                                "-",
                                                "actionSwitchOffAutoSaveMode",
                                                "actionClean_Refresh"};
}

void TestMainWindow::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QStringList, expected);
    MainWindow window;
    // findChild searches recursively here (the default), because submenus such as menuDevelopment
    // are children of other menus, not of the window.
    auto *m = window.findChild<QMenu *>(menu);
    QVERIFY(m);
    QCOMPARE(entries(m), expected);
}

void TestMainWindow::displayedTexts()
{
    MainWindow window;
    for (const FormAction &a : formActions) {
        // For actionOpen the expected text is 'Open...', from the displayed column. For
        // actionRunCommandFile the displayed column is empty, so 'Run Command File...-' is
        // expected.
        const QString expected = QString::fromUtf8(*a.displayed ? a.displayed : a.formText);
        QAction *found = action(window, QString::fromUtf8(a.name));
        QVERIFY2(found, a.name);
        QCOMPARE(found->text(), expected);
        // Shortcuts stay as the form set them.
        QCOMPARE(found->shortcut(), QKeySequence(QString::fromUtf8(a.shortcut)));
    }
    // Submenu titles are checked separately, because formActions and entries() cover only actions.
    const QList<QPair<QString, QString>> titles{{"menuOpenRecentFile", "Open Recent"},
                                                {"menuOpenSampleFile", "Open Sample"},
                                                {"menuDevelopment", "Development"}};
    for (const auto &title : titles)
        QCOMPARE(window.findChild<QMenu *>(title.first)->title(), title.second);
    // With no stored language the window starts in English, the one
    // language checked.
    QVERIFY(window.ui->actionEnglish->isChecked());
    QVERIFY(!window.ui->actionJapanese->isChecked());
    QVERIFY(!window.ui->actionChinese->isChecked());
}

void TestMainWindow::constructionWithoutScore()
{
    // The capture starts before the window is built, so messages logged during construction are
    // seen as well.
    TestSupport::MessageCapture capture;
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(window.tabWidget->tabsClosable());
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Welcome!"));
    // Every scoreActions entry is disabled while no tab exists. addScoreTabMakesItCurrent checks
    // that they turn on with the first tab.
    for (const QString &name : scoreActions)
        QVERIFY2(!action(window, name)->isEnabled(), qPrintable(name));
    QVERIFY(!window.ui->actionUndo->isEnabled());
    QVERIFY(!window.ui->actionRedo->isEnabled());
    QVERIFY(!window.palleteFrame->isHidden());
    // The splitter replaces the form's central widget. It holds the palette frame at index 0 and
    // the tab widget at index 1.
    QCOMPARE(window.centralWidget(), window.centralSplitter);
    QCOMPARE(window.centralSplitter->widget(0), window.palleteFrame);
    QCOMPARE(window.centralSplitter->widget(1), window.tabWidget);
    QVERIFY(window.acceptDrops());
    // The page dialog is made before any score exists.
    QVERIFY(capture.contains(QStringLiteral("no score")));
    // Recent-file actions: 15, hidden, in Open Recent.
    QCOMPARE(window.ui->menuOpenRecentFile->actions().size(), MainWindow::recentFileCount);
    for (QAction *recent : window.ui->menuOpenRecentFile->actions())
        QVERIFY(!recent->isVisible());
    // One sample action per score of ":/samples": its base name, in name
    // order, with that score's own path as data.
    QStringList sampleFiles =
        QDir(QStringLiteral(":/samples")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY(!sampleFiles.isEmpty());
    // Case-insensitive name order, so 'b.tnsx' sorts before 'C.tnsx'; sampleActions must follow
    // the same order.
    std::sort(sampleFiles.begin(), sampleFiles.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(window.sampleActions.size(), sampleFiles.size());
    for (int i = 0; i < sampleFiles.size(); ++i) {
        const QString &file = sampleFiles.at(i);
        // Exactly one dot, at '.tnsx', so chopped(5) removes only the extension and leaves the
        // base name the action shows.
        QVERIFY2(file.endsWith(QLatin1String(".tnsx")) && file.count(QLatin1Char('.')) == 1,
                 qPrintable(file));
        const QString baseName = file.chopped(5);
        const QAction *s = window.sampleActions.at(i);
        QCOMPARE(s->text(), baseName);
        QCOMPARE(s->data().toString(), QStringLiteral(":/samples/") + baseName + ".tnsx");
        // The data path must also open from the resources, not just look right.
        QVERIFY(QFile::exists(s->data().toString()));
    }
    // The sample submenu holds exactly these actions, in the same order, and nothing else.
    QCOMPARE(window.ui->menuOpenSampleFile->actions(), window.sampleActions);
    // With the window as parent, Qt deletes the log dialog together with the window.
    QVERIFY(window.dialogLog->parent() == &window);
    QCOMPARE(window.dialogLog->windowTitle(), QStringLiteral("Log Dialog"));
    // F9 belongs to the hidden, disabled first Pallete action.
    QVERIFY(!window.ui->actionPallete->isEnabled() && !window.ui->actionPallete->isVisible());
    QVERIFY(window.ui->actionPalleteNew->isChecked() && window.ui->actionNavigator->isChecked());
}

// The icon is the scalable design: it draws at any size, exactly as the SVG
// draws, and is not blank. The PNG written beside it loads as well.
void TestMainWindow::windowIconComesFromTheSvg()
{
    MainWindow window;
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    // 512x512 is twice the PNG's 256x256, so an icon drawn from the PNG could not fill this size.
    const QSize large(512, 512);
    const QImage drawn = icon.pixmap(large).toImage();
    // A bitmap icon never draws above its own size (256 for the PNG).
    QCOMPARE(drawn.size(), large);
    const QImage fromSvg =
        QIcon(QStringLiteral(":/images/VelmoraIcon.svg")).pixmap(large).toImage();
    // Pixel-equal to an icon built from the SVG resource, so the window's icon draws exactly as
    // that file does.
    QCOMPARE(drawn, fromSvg);
    int inked = 0;
    // Samples every eighth pixel, 64x64 samples at 512. One sample with non-zero alpha shows the
    // icon is not fully transparent.
    for (int y = 0; y < drawn.height(); y += 8)
        for (int x = 0; x < drawn.width(); x += 8)
            inked += qAlpha(drawn.pixel(x, y)) > 0;
    QVERIFY(inked > 0);
    const QPixmap png(QStringLiteral(":/images/VelmoraIcon.png"));
    QVERIFY(!png.isNull());
    QCOMPARE(png.size(), QSize(256, 256));
}

// Each action reaches each slot at most once: the window connects only the
// actions the form does not already connect by name.
void TestMainWindow::eachActionReachesItsSlotsOnce()
{
    MainWindow window;
    // actionOpenLog is skipped in this loop. Other tests show that it opens the log window.
    for (QAction *a : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->objectName().isEmpty() || a->objectName() == QLatin1String("actionOpenLog"))
            continue;
        // A fresh capture for each action. removeDuplicates() returns how many lines it removed,
        // so any non-zero count means one slot logged twice for that single trigger.
        TestSupport::MessageCapture capture;
        a->trigger();
        QStringList lines = standInLines(capture);
        QVERIFY2(lines.removeDuplicates() == 0, qPrintable(a->objectName()));
    }
    {
        TestSupport::MessageCapture capture;
        // A single trigger of English must log its entry line exactly once.
        window.ui->actionEnglish->trigger();
        QCOMPARE(capture.count(QStringLiteral("langEngligh Entered.")), 1);
    }
    {
        // Insert Staff Notation Part asks once for the score; About runs
        // one box (titled in English again).
        TestSupport::MessageCapture capture;
        // actionInsertSNPart is in scoreActions and so starts disabled with no tab.
        // QAction::trigger() does nothing on a disabled action, hence the setEnabled first.
        action(window, QStringLiteral("actionInsertSNPart"))->setEnabled(true);
        action(window, QStringLiteral("actionInsertSNPart"))->trigger();
        QCOMPARE(capture.count(QStringLiteral("no score")), 1);
        // Reset between the two triggers, so only About's prompt is counted.
        TestSupport::prompter().reset();
        action(window, QStringLiteral("actionAbout"))->trigger();
        const auto &prompts = TestSupport::prompter().prompts;
        QCOMPARE(prompts.size(), 1);
        QCOMPARE(prompts.constFirst().kind, QStringLiteral("dialog"));
        QCOMPARE(prompts.constFirst().title, QStringLiteral("About Velmora"));
    }
    // In English again: Multimeasure Rests switches the score's rests once
    // per trigger, and Go To Measure asks once for the number.
    window.addScoreTab(importedScore());
    Score *score = window.currentScore();
    // Reading the flag before and after shows that one trigger flips it once. Two runs of the slot
    // would flip it back to where it started.
    const bool rests = score->style->multiMeasureRests;
    action(window, QStringLiteral("actionMultimeasureRests"))->trigger();
    QCOMPARE(score->style->multiMeasureRests, !rests);
    TestSupport::prompter().reset();
    action(window, QStringLiteral("actionGoToMeasure"))->trigger();
    QCOMPARE(TestSupport::prompter().texts(QStringLiteral("integer")),
             QStringList{QStringLiteral("Measure Number:")});
    window.removeScoreTab(0);
    // The five hub commands of the by-name eight ask once for the score.
    for (const char *name :
         {"actionRefreshClean", "actionSwitchOffAutoSaveMode", "actionClean_Refresh",
          "actionArticulationPositionReset", "actionLyricPositionReset"}) {
        TestSupport::MessageCapture capture;
        // Enabled first, because trigger() on a disabled action reaches no slot at all.
        action(window, QLatin1String(name))->setEnabled(true);
        action(window, QLatin1String(name))->trigger();
        QCOMPARE(capture.count(QStringLiteral("no score")), 1);
    }
    // The actions outside the menus reach nothing.
    for (const QString &name : actionsInNoMenu) {
        TestSupport::MessageCapture capture;
        // An empty capture means nothing logged anything for that trigger.
        action(window, name)->trigger();
        QVERIFY2(capture.lines().isEmpty(), qPrintable(name));
    }
}

void TestMainWindow::hoveredSlotsAreConnectedByName()
{
    MainWindow window;
    int connected = 0;
    for (QAction *a : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (a->objectName().isEmpty())
            continue;
        // Cleared before each hover, so text left by the previous action cannot count for this
        // one.
        window.myMsgLabel->clear();
        a->hover();
        // A slot named on_<object name>_hovered() is one that Qt's connect-by-name wires to that
        // action. indexOfSlot looks it up in the window's meta-object.
        const bool hasSlot = window.metaObject()->indexOfSlot(qPrintable(
                                 QStringLiteral("on_%1_hovered()").arg(a->objectName()))) >= 0;
        // Each hovered slot shows its tip; the other entries show none.
        QVERIFY2(window.myMsgLabel->text().isEmpty() != hasSlot, qPrintable(a->objectName()));
        connected += hasSlot;
    }
    // The number of named actions that have such a slot. Adding or removing a hovered slot changes
    // it.
    QCOMPARE(connected, 37);
}

void TestMainWindow::addScoreTabMakesItCurrent()
{
    MainWindow window;
    Score *score = importedScore();
    QVERIFY(score);
    window.addScoreTab(score);
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.scoreWindows.size(), 1);
    // An imported score that has never been saved is labelled 'new File'.
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("new File"));
    QCOMPARE(window.currentScore(), score);
    QCOMPARE(window.scoreWindows.first()->score, score);
    QCOMPARE(score->zoomFactor, 0.6);
    for (const QString &name : scoreActions)
        QVERIFY2(action(window, name)->isEnabled(), qPrintable(name));

    Score *second = importedScore();
    window.addScoreTab(second);
    // Each added tab becomes current: the second one is at index 1.
    QCOMPARE(window.tabWidget->currentIndex(), 1);
    QCOMPARE(window.currentScore(), second);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("new File"));
}

// Layout > Reset All ... Positions reset every lyric (or notation) of the
// score shown, as one undo step.
void TestMainWindow::layoutResetsReachTheCurrentScore()
{
    MainWindow window;
    Score *score = importedScore();
    QVERIFY(score);
    window.addScoreTab(score);
    window.ui->actionLyricPositionReset->trigger();
    // One trigger pushes one command onto the score's stack, so the whole reset undoes as a single
    // step.
    QCOMPARE(score->undoStack->count(), 1);
    QCOMPARE(score->undoStack->text(0), QStringLiteral("resetMoveCommand"));
    const QUndoCommand *step = score->undoStack->command(0);
    // At least one child, so the sample must have lyrics. Every child must be a lyric reset and
    // nothing else.
    QVERIFY(step->childCount() > 0);
    for (int i = 0; i < step->childCount(); ++i)
        QCOMPARE(step->child(i)->text(), QStringLiteral("LyricMoveReset"));
}

// Ctrl+Z and Ctrl+Shift+Z reach the score in front from the main window and
// from the program's modeless windows, whichever has the focus.
void TestMainWindow::undoKeysFromEveryWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << QStringLiteral("main");
    QTest::newRow("layout controller") << QStringLiteral("controller");
    QTest::newRow("log window") << QStringLiteral("log");
}

void TestMainWindow::undoKeysFromEveryWindow()
{
    QFETCH(QString, window);
    // Shown and exposed, because window activation and key delivery below need a real on-screen
    // window.
    MainWindow main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.addScoreTab(importedScore());
    main.addScoreTab(importedScore());
    Score *front = main.currentScore();
    // first() is the tab added first, now behind the current one.
    Score *behind = main.scoreWindows.first()->score;
    // The score behind also gets index 1. A shortcut reaching the wrong stack would therefore show
    // up as a change there.
    behind->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    // The reset runs on the front score only, giving it one step to undo: index 1.
    main.ui->actionLyricPositionReset->trigger();
    QCOMPARE(front->undoStack->index(), 1);

    QWidget *focused = &main;
    if (window == QLatin1String("controller")) {
        main.ui->actionLayoutController->trigger();
        focused = main.dialogController;
    } else if (window == QLatin1String("log")) {
        main.ui->actionOpenLog->trigger();
        focused = main.dialogLog;
    }
    focused->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(focused));
    // Keys go to the focus widget when there is one, as a real key press would.
    QWidget *target = focused->focusWidget() ? focused->focusWidget() : focused;

    // Ctrl+Z moves the front stack from 1 to 0, and the stack behind must stay at 1. Ctrl+Shift+Z
    // then brings the front back to 1.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(front->undoStack->index(), 0);
    QCOMPARE(behind->undoStack->index(), 1);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(front->undoStack->index(), 1);
    QCOMPARE(behind->undoStack->index(), 1);
}

void TestMainWindow::navigatorFollowsDisplayNavigator()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addScoreTab(importedScore());
    // Display > Navigator starts checked, so the first tab's navigator is visible.
    QVERIFY(window.scoreWindows.at(0)->navigator->isVisible());
    window.ui->actionNavigator->trigger(); // now unchecked
    QVERIFY(!window.scoreWindows.at(0)->navigator->isVisible());
    window.addScoreTab(importedScore());
    // A tab added while the action is unchecked starts with its navigator hidden. isHidden() looks
    // at the widget's own flag, unlike isVisible(), which also depends on its parents.
    QVERIFY(window.scoreWindows.at(1)->navigator->isHidden());
    window.ui->actionNavigator->trigger();
    QVERIFY(window.scoreWindows.at(1)->navigator->isVisible());
    // With no tab the action only changes its own check mark.
    window.removeScoreTab(1);
    window.removeScoreTab(0);
    window.ui->actionNavigator->trigger();
    QVERIFY(!window.ui->actionNavigator->isChecked());
}

void TestMainWindow::removingTheLastTab()
{
    MainWindow window;
    window.addScoreTab(importedScore());
    // Checked before the removal, so the test can see that closing the last tab clears it.
    window.ui->actionMultimeasureRests->setChecked(true);
    // A QPointer becomes null once its ScoreWindow is destroyed, which shows when the deletion
    // actually happens.
    QPointer<ScoreWindow> gone = window.scoreWindows.first();
    window.removeScoreTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(window.scoreWindows.isEmpty());
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - No file is open."));
    for (const QString &name : scoreActions)
        QVERIFY2(!action(window, name)->isEnabled(), qPrintable(name));
    QVERIFY(!window.ui->actionMultimeasureRests->isChecked());
    // Deleted from the event loop, not at once.
    QVERIFY(gone);
    // QTRY_VERIFY spins the event loop until the deferred deletion has run, or until its timeout.
    QTRY_VERIFY(!gone);
    // A stale index does nothing.
    window.removeScoreTab(0);
    window.removeScoreTab(-1);
}

void TestMainWindow::removingTheMiddleTabKeepsTabsAndListInStep()
{
    MainWindow window;
    Score *scores[3];
    // A reference to each array slot, so scores[i] keeps the score added i-th.
    for (Score *&score : scores) {
        score = importedScore();
        window.addScoreTab(score);
    }
    // The middle tab is made current, so removing it forces the window to show another score.
    window.tabWidget->setCurrentIndex(1);
    // The removed score has something to undo, the others not yet.
    scores[1]->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    QPointer<ScoreWindow> removed = window.scoreWindows.at(1);
    window.removeScoreTab(1);
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.scoreWindows.size(), 2);
    // After the removal, tab order and scoreWindows order still match: widget(i) is
    // scoreWindows.at(i).
    for (int i = 0; i < 2; ++i)
        QCOMPARE(window.tabWidget->widget(i), window.scoreWindows.at(i));
    // The cast holds because only addScoreTab filled the tabs.
    auto *shown = static_cast<ScoreWindow *>(window.tabWidget->currentWidget());
    QCOMPARE(window.currentScore(), shown->score);
    QVERIFY(shown->score != scores[1]);
    // tabChanged logged on the score now shown, not on the one removed.
    QVERIFY(shown->score->logText.endsWith(QLatin1String("tabChanged completed------------\n")));

    // The removed score's stack empties as it is deleted; Undo stays with
    // the score shown.
    shown->score->undoStack->push(new QUndoCommand(QStringLiteral("UpdatePart")));
    // This push enables Undo for the score shown. The same check after the deletion shows that the
    // removed score's stack emptying does not switch Undo off.
    QVERIFY(window.ui->actionUndo->isEnabled());
    QTRY_VERIFY(!removed);
    QVERIFY(window.ui->actionUndo->isEnabled());
}

void TestMainWindow::tabChangedShowsTheImportedScore()
{
    MainWindow window;
    Score *first = importedScore();
    window.addScoreTab(first);
    Score *second = importedScore();
    // An imported score has no file path yet, so the window title uses musicXmlFilePath instead.
    QVERIFY(second->filePath.isEmpty());
    // Something to undo, nothing to redo.
    second->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    second->outlineNoteFonts = true;
    window.addScoreTab(second);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + second->musicXmlFilePath);
    QVERIFY(window.ui->actionUndo->isEnabled());
    QVERIFY(!window.ui->actionRedo->isEnabled());
    QVERIFY(window.ui->actionOutlineNoteFonts->isChecked());
    QVERIFY(second->logText.endsWith(QLatin1String("tabChanged completed------------\n")));

    // Giving the first score a file path makes the title use that path after switching back to it.
    first->filePath = QStringLiteral("/scores/piece.tnsx");
    // Something to redo, nothing to undo.
    first->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    // Push then undo leaves count 1 at index 0: redo is possible, undo is not.
    first->undoStack->undo();
    window.tabWidget->setCurrentIndex(0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - /scores/piece.tnsx"));
    QVERIFY(!window.ui->actionUndo->isEnabled());
    QVERIFY(window.ui->actionRedo->isEnabled());
    // The first score keeps outlineNoteFonts false, so the check mark follows whichever score is
    // switched to.
    QVERIFY(!window.ui->actionOutlineNoteFonts->isChecked());
}

void TestMainWindow::refreshTimer_data()
{
    // Only a command text ending in 'Refresh', matched case-sensitively, leads to a regeneration.
    // 'NotationMove Refresh' gives one; 'UpdatePage', 'Refresh notes' and 'NotationMove refresh'
    // give none.
    QTest::addColumn<QString>("commandText");
    QTest::addColumn<int>("regenerations");
    QTest::newRow("ends in Refresh") << "NotationMove Refresh" << 1;
    QTest::newRow("UpdatePage") << "UpdatePage" << 0;
    QTest::newRow("Refresh inside") << "Refresh notes" << 0;
    QTest::newRow("lower case") << "NotationMove refresh" << 0;
}

void TestMainWindow::refreshTimer()
{
    QFETCH(QString, commandText);
    QFETCH(int, regenerations);
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    TestSupport::MessageCapture capture;
    // On an empty stack, this first push turns can-undo from false to true. That change is what
    // starts the delayed refresh.
    score->undoStack->push(new QUndoCommand(commandText));
    QVERIFY(window.ui->actionUndo->isEnabled());
    // Never from inside the signal: only from the event loop.
    QCOMPARE(generations(capture), 0);
    // The timer's short delay, longer on a busy machine.
    QTest::qWait(50);
    // For rows expecting 0, this passes at once. The 50 ms wait before it gives a wrongly started
    // timer time to fire and be caught.
    QTRY_COMPARE(generations(capture), regenerations);
    // A push that leaves can-undo true starts nothing.
    score->undoStack->push(new QUndoCommand(QStringLiteral("SlurMove Refresh")));
    QTest::qWait(50);
    QCOMPARE(generations(capture), regenerations);
}

void TestMainWindow::refreshTimerRestartGivesOneRegeneration()
{
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    TestSupport::MessageCapture capture;
    score->undoStack->push(new QUndoCommand(QStringLiteral("WedgeMove Refresh")));
    // Calling canUndo(true) twice by hand restarts the timer. Only one regeneration may follow,
    // and the count is checked again after 50 ms more.
    window.canUndo(true);
    window.canUndo(true);
    QTRY_COMPARE(generations(capture), 1);
    QTest::qWait(50);
    QCOMPARE(generations(capture), 1);
}

void TestMainWindow::refreshTimerWithTheTabGone()
{
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    score->undoStack->push(new QUndoCommand(QStringLiteral("WedgeMove Refresh")));
    // The push armed the timer. Removing the tab before it fires leaves the timer with no score to
    // refresh.
    window.removeScoreTab(0);
    // The capture starts after the removal, so only the timer's messages are counted.
    TestSupport::MessageCapture capture;
    // The timer has run once it says so; a loaded machine may take a while.
    QTRY_VERIFY(capture.contains(QStringLiteral("no score")));
    QCOMPARE(generations(capture), 0);
}

void TestMainWindow::refreshLogTitlesAndFillsTheLogWindow()
{
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    // The browser is found by object name inside the log dialog.
    auto *browser = window.dialogLog->findChild<QTextBrowser *>(QStringLiteral("textBrowserLog"));
    // appendLog alone updates the dialog's title and text, without showing the dialog.
    score->appendLog(QStringLiteral("zoomIn completed------------\n"));
    // The imported score has no file path, so the title takes 'sakura-sakura' from the sample's
    // name.
    QCOMPARE(window.dialogLog->windowTitle(), QStringLiteral("Log Dialog: sakura-sakura"));
    QCOMPARE(browser->toPlainText(), score->logText);
    QVERIFY(score->logText.endsWith(QLatin1String("zoomIn completed------------\n")));
    QVERIFY(!window.dialogLog->isVisible());
    // A score file names the window by its own base name.
    score->filePath = QStringLiteral("/scores/my.piece.tnsx");
    // refreshLog shows exactly the text it is given, here 'x', in place of the score's log.
    window.refreshLog(QStringLiteral("x"));
    // Only the last suffix is removed: '/scores/my.piece.tnsx' gives 'my.piece'.
    QCOMPARE(window.dialogLog->windowTitle(), QStringLiteral("Log Dialog: my.piece"));
    QCOMPARE(browser->toPlainText(), QStringLiteral("x"));

    window.ui->actionOpenLog->trigger();
    QVERIFY(window.dialogLog->isVisible());
}

// A regeneration that changes which syllables are left out tells it in the
// status line, as in the log.
void TestMainWindow::leftOutSyllablesShowInTheStatusLine()
{
    MainWindow window;
    // This fixture yields at least 64 syllables, and its first generation already leaves some of
    // them out.
    Score *score = importedScore(
        TestSupport::fixturePath(QStringLiteral("lyrics/lyrics-SixtyFourTenLetterSyllables.xml")));
    window.addScoreTab(score);
    const QString leftOut = score->leftOutLyricsLine();
    QVERIFY(leftOut.contains(QStringLiteral("left out")));
    // The status line is still empty after the first generation. It shows a message only once what
    // is left out changes.
    QVERIFY(window.myMsgLabel->text().isEmpty());

    QStringList texts;
    const QList<Note *> notes = score->measures.at(0)->parts.at(0)->voices.at(0)->notes;
    // Each syllable's text is saved in note order and then replaced by 'a', which changes what the
    // next generation leaves out.
    for (Note *note : notes) {
        for (Lyrics *lyric : std::as_const(note->lyrics)) {
            texts.append(lyric->text);
            lyric->text = QStringLiteral("a");
        }
    }
    QVERIFY(texts.size() >= 64);
    score->generateScore();
    const QString fewer = window.myMsgLabel->text();
    QVERIFY(!fewer.isEmpty());
    QVERIFY(fewer != leftOut);
    // The status-line text is also the last line of the score's log.
    QVERIFY(score->logText.endsWith(fewer + QLatin1Char('\n')));

    int i = 0;
    // Restored in the same order the texts were saved, so each lyric gets back its own text.
    for (Note *note : notes) {
        for (Lyrics *lyric : std::as_const(note->lyrics))
            lyric->text = texts.at(i++);
    }
    score->generateScore();
    // Back to the original syllables, the label shows the original line again, so it follows each
    // change in both directions.
    QCOMPARE(window.myMsgLabel->text(), leftOut);
}

void TestMainWindow::clearInTheLogWindowEmptiesTheScoreLog()
{
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    score->appendLog(QStringLiteral("refresh completed------------\n"));
    auto *browser = window.dialogLog->findChild<QTextBrowser *>(QStringLiteral("textBrowserLog"));
    QVERIFY(!browser->toPlainText().isEmpty());
    // Clear empties both the score's log and the browser, while the title still names the score.
    window.dialogLog->findChild<QPushButton *>(QStringLiteral("pushButtonClear"))->click();
    QVERIFY(score->logText.isEmpty());
    QVERIFY(browser->toPlainText().isEmpty());
    QCOMPARE(window.dialogLog->windowTitle(), QStringLiteral("Log Dialog: sakura-sakura"));

    // With every tab gone, Clear finds nothing to empty.
    window.removeScoreTab(0);
    window.dialogLog->findChild<QPushButton *>(QStringLiteral("pushButtonClear"))->click();
}

void TestMainWindow::resizeResetsTheSplitter()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Uneven sizes are set first, so the check below can see the resize reset them.
    window.centralSplitter->setSizes({400, 300});
    window.resize(1000, 700);
    // QTRY_COMPARE waits for the window system to apply the new width.
    QTRY_COMPARE(window.width(), 1000);
    const QList<int> sizes = window.centralSplitter->sizes();
    const int handle = window.centralSplitter->handleWidth();
    // At 1000 pixels wide, the first pane gets 160, give or take one. The second gets the rest:
    // 840, minus the handle width and up to one pixel of rounding.
    QVERIFY2(qAbs(sizes.at(0) - 160) <= 1, qPrintable(QString::number(sizes.at(0))));
    QVERIFY2(sizes.at(1) <= 840 && sizes.at(1) >= 840 - handle - 1,
             qPrintable(QString::number(sizes.at(1))));
}

void TestMainWindow::forwardingSlotsWithoutTab_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("asksForScore");
    // With no tab, each of these slots must report 'no score' exactly once. displayNavigator only
    // changes its own check mark and reports nothing.
    for (const char *slot :
         {"zoomIn", "zoomOut", "zoomReset", "refresh", "on_actionRefreshClean_triggered",
          "scoreProperty", "outlineNoteFonts", "on_actionClean_Refresh_triggered",
          "on_actionSwitchOffAutoSaveMode_triggered", "clearLog", "refreshOnTimer",
          "updateSplitterOrientation"})
        QTest::newRow(slot) << QString::fromLatin1(slot) << true;
    QTest::newRow("displayNavigator") << "displayNavigator" << false;
}

void TestMainWindow::forwardingSlotsWithoutTab()
{
    QFETCH(QString, slot);
    QFETCH(bool, asksForScore);
    MainWindow window;
    TestSupport::MessageCapture capture;
    // Called as a plain member function. The other names go through QMetaObject::invokeMethod,
    // which finds only slots and invokable methods; it returns false for an unknown name, which
    // fails the QVERIFY.
    if (slot == QLatin1String("updateSplitterOrientation"))
        window.updateSplitterOrientation();
    else
        QVERIFY(QMetaObject::invokeMethod(&window, qPrintable(slot)));
    // One report, no regeneration, no prompt and the welcome title unchanged: each slot stops at
    // its score check.
    QCOMPARE(capture.count(QStringLiteral("no score")), asksForScore ? 1 : 0);
    QCOMPARE(generations(capture), 0);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - Welcome!"));
    QVERIFY(TestSupport::prompter().prompts.isEmpty());
}

void TestMainWindow::refreshCleanDrawsOnceWithoutEditingAids()
{
    MainWindow window;
    Score *score = importedScore();
    window.addScoreTab(score);
    // userBreakType is set to 1 on the first measure, so a plain refresh draws one BreakItem in
    // the scene.
    score->measures.first()->userBreakType = 1;
    auto breakMarks = [score] {
        int count = 0;
        for (QGraphicsItem *item : score->scene->items())
            count += dynamic_cast<BreakItem *>(item) != nullptr;
        return count;
    };
    window.refresh();
    QCOMPARE(breakMarks(), 1);
    window.ui->actionRefreshClean->trigger();
    QCOMPARE(breakMarks(), 0);
    // cleanOutput is back to false after the clean refresh, so the next plain Refresh draws the
    // break again.
    QVERIFY(!score->cleanOutput);
    window.ui->actionRefresh->trigger();
    QCOMPARE(breakMarks(), 1);
}

void TestMainWindow::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("problem"); // told to the user, naming the file

    // Static, so the folder and its files outlive this data function and still exist when
    // commandLine runs each row. QTemporaryDir removes the folder when it is destroyed at program
    // exit.
    static QTemporaryDir dir;
    const QString xml = dir.filePath(QStringLiteral("piece.xml"));
    const QString musicxml = dir.filePath(QStringLiteral("piece.musicxml"));
    const QString capitals = dir.filePath(QStringLiteral("piece.MUSICXML"));
    const QString text = dir.filePath(QStringLiteral("piece.txt"));
    const QString compressed = dir.filePath(QStringLiteral("piece.mxl"));
    // Opening for writing creates each file empty. These paths exist, while 'missing' is never
    // created.
    for (const QString &path : {xml, musicxml, capitals, text, compressed}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString missing = dir.filePath(QStringLiteral("missing.musicxml"));
    // argv[0] only; readCommandLine receives it as the first argument.
    const QString program = QStringLiteral("/usr/bin/velmora");

    // Extension .xml or .musicxml with '-I' gives Import; '-U' gives Update. The path must be the
    // third argument.
    QTest::newRow("-I .xml") << QStringList{program, "-I", xml} << int(StartRequest::Import)
                             << false;
    QTest::newRow("-I .musicxml") << QStringList{program, "-I", musicxml}
                                  << int(StartRequest::Import) << false;
    QTest::newRow("-U .musicxml") << QStringList{program, "-U", musicxml}
                                  << int(StartRequest::Update) << false;
    // The reader refuses a compressed file with its own message.
    QTest::newRow("-I .mxl") << QStringList{program, "-I", compressed} << int(StartRequest::Import)
                             << false;
    QTest::newRow("-U .xml") << QStringList{program, "-U", xml} << int(StartRequest::Update)
                             << false;
    // The extension check is case-sensitive: '.MUSICXML' gives Nothing, with a problem that names
    // the file.
    QTest::newRow("capitals") << QStringList{program, "-I", capitals} << int(StartRequest::Nothing)
                              << true;
    QTest::newRow("other extension")
        << QStringList{program, "-I", text} << int(StartRequest::Nothing) << true;
    // Only '-I' and '-U' count as options. '-i' and '/I' give Nothing, with no problem text.
    QTest::newRow("-i") << QStringList{program, "-i", xml} << int(StartRequest::Nothing) << false;
    QTest::newRow("/I") << QStringList{program, "/I", xml} << int(StartRequest::Nothing) << false;
    QTest::newRow("missing file") << QStringList{program, "-I", missing}
                                  << int(StartRequest::Nothing) << true;
    // With anything other than three arguments the result is Nothing, silently, whatever the
    // arguments are.
    QTest::newRow("program only") << QStringList{program} << int(StartRequest::Nothing) << false;
    QTest::newRow("one argument") << QStringList{program, xml} << int(StartRequest::Nothing)
                                  << false;
    QTest::newRow("three arguments")
        << QStringList{program, "-I", xml, "extra"} << int(StartRequest::Nothing) << false;
    QTest::newRow("none") << QStringList{} << int(StartRequest::Nothing) << false;
}

void TestMainWindow::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(bool, problem);
    TestSupport::MessageCapture capture;
    const StartRequest request = readCommandLine(arguments);
    QCOMPARE(int(request.action), action);
    QCOMPARE(!request.problem.isEmpty(), problem);
    // Every row that has a problem puts the file at index 2, and the problem text must contain it.
    if (problem)
        QVERIFY(request.problem.contains(arguments.at(2)));
    // The path is empty for Nothing; otherwise it is the file argument exactly as given.
    QCOMPARE(request.path, action == StartRequest::Nothing ? QString() : arguments.at(2));
    QStringList logged;
    // readCommandLine logs each argument with its index, with two spaces after '=', e.g. 'main i,
    // argv[i] =  1 -I'. The capture must hold exactly these lines and nothing else.
    for (int i = 0; i < arguments.size(); ++i)
        logged << QStringLiteral("main i, argv[i] =  %1 %2").arg(i).arg(arguments.at(i));
    QCOMPARE(capture.lines(), logged);
}

void TestMainWindow::undoAndRedoFollowTheScoreInFront()
{
    MainWindow window;
    QAction *undo = window.ui->actionUndo;
    QAction *redo = window.ui->actionRedo;
    // Pair of (Undo enabled, Redo enabled), read fresh at each call.
    const auto states = [&] { return QPair<bool, bool>(undo->isEnabled(), redo->isEnabled()); };
    using States = QPair<bool, bool>;

    Score *edited = importedScore();
    window.addScoreTab(edited);
    edited->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    edited->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
    // Two pushes and one undo leave index 1 of 2, so Undo and Redo are both possible.
    edited->undoStack->undo();
    QCOMPARE(states(), States(true, true));

    // A new score in front has nothing to undo; edits behind it change
    // nothing.
    Score *fresh = importedScore();
    window.addScoreTab(fresh);
    QCOMPARE(states(), States(false, false));
    // redo on the score behind moves its stack to index 2 and leaves the actions alone.
    edited->undoStack->redo();
    QCOMPARE(states(), States(false, false));

    window.tabWidget->setCurrentIndex(0);
    // Back in front, that score has nothing left to redo: (true, false).
    QCOMPARE(states(), States(true, false));

    // The last tab gone, and the next score opened: nothing to undo.
    window.removeScoreTab(1);
    window.removeScoreTab(0);
    QCOMPARE(states(), States(false, false));
    // A new score's empty stack leaves both actions off.
    window.addScoreTab(importedScore());
    QCOMPARE(states(), States(false, false));
}

void TestMainWindow::screenshots()
{
    MainWindow window;
    // The same size as in translatedScreenshots, so the two sets of images can be compared side by
    // side.
    window.resize(1100, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Score *score = importedScore();
    window.addScoreTab(score);
    score->appendLog(QStringLiteral("importNew completed-------------\n"));
    // processEvents lets layout and painting settle before any size is checked.
    QApplication::processEvents();
    ScoreWindow *scoreWindow = window.scoreWindows.first();
    for (QWidget *widget :
         {static_cast<QWidget *>(window.menuBar()), static_cast<QWidget *>(window.palleteFrame),
          static_cast<QWidget *>(window.palleteView), static_cast<QWidget *>(window.tabWidget),
          static_cast<QWidget *>(score), static_cast<QWidget *>(scoreWindow->navigator)}) {
        checkPlacedInside(widget, &window);
        // checkPlacedInside fails by returning from itself, so the loop stops here at the first
        // failure.
        if (QTest::currentTestFailed())
            return;
    }
    const QImage shot = window.grab().toImage();
    QVERIFY(distinctColours(shot) > 1);
    QVERIFY(shot.save(screenshotFolder() + QStringLiteral("/main-window.png")));

    // openLog shows the log dialog. The checks below need it exposed.
    window.openLog();
    DialogLog *log = window.dialogLog;
    QVERIFY(QTest::qWaitForWindowExposed(log));
    for (const char *name : {"textBrowserLog", "pushButtonClear", "pushButtonClose"}) {
        checkPlacedInside(log->findChild<QWidget *>(QLatin1String(name)), log);
        if (QTest::currentTestFailed())
            return;
    }
    const QImage logShot = log->grab().toImage();
    QVERIFY(distinctColours(logShot) > 1);
    QVERIFY(logShot.save(screenshotFolder() + QStringLiteral("/log-dialog.png")));
}

void TestMainWindow::translatedScreenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("Chinese") << "zh";
}

// Built with a catalogue installed, the window shows its words, and every
// menu title still fits on the bar: none is pushed into its overflow button.
void TestMainWindow::translatedScreenshots()
{
    QFETCH(QString, language);
    // The catalogue is built before the window, so the window takes its texts from it.
    const TestSupport::InstalledCatalogue catalogue(language);
    QVERIFY(catalogue.isInstalled());
    const QTranslator &translator = catalogue.translator;
    MainWindow window;
    window.resize(1100, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.addScoreTab(importedScore());
    QApplication::processEvents();
    // Looks up the translation of 'File' in context 'MainWindow'. It must exist and differ from
    // the English word, or comparing the menu title would prove nothing.
    const QString file = translator.translate("MainWindow", "File");
    QVERIFY(!file.isEmpty() && file != QLatin1String("File"));
    QCOMPARE(window.ui->menuFile->title(), file);
    QMenuBar *bar = window.menuBar();
    for (QAction *menu : bar->actions()) {
        if (menu->isVisible())
            QVERIFY2(bar->rect().contains(bar->actionGeometry(menu)), qPrintable(menu->text()));
    }
    for (QWidget *widget : {static_cast<QWidget *>(bar), static_cast<QWidget *>(window.tabWidget),
                            static_cast<QWidget *>(window.currentScore())}) {
        checkPlacedInside(widget, &window);
        if (QTest::currentTestFailed())
            return;
    }
    const QImage shot = window.grab().toImage();
    QVERIFY(distinctColours(shot) > 1);
    QVERIFY(shot.save(screenshotFolder() + QStringLiteral("/main-window-%1.png").arg(language)));

    QMenu *fileMenu = window.ui->menuFile;
    // Popped up just below the bar's left end, in global coordinates.
    fileMenu->popup(window.mapToGlobal(QPoint(0, bar->height())));
    QVERIFY(QTest::qWaitForWindowExposed(fileMenu));
    QVERIFY(fileMenu->grab().save(screenshotFolder() +
                                  QStringLiteral("/file-menu-%1.png").arg(language)));
    // Hidden, so the popup does not stay open after the test ends.
    fileMenu->hide();
}

VELMORA_TEST_MAIN(TestMainWindow)

} // namespace tst_main_window
#include "tst_main_window.moc"
