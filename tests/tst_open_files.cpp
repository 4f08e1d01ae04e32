// Opening score files in the main window: the creating-version check, File >
// Open, the recent and sample actions, dropped files (on the window and on a
// score view), files that cannot be opened, and the recovery of autosaved
// files at start.
#include "support/testenvironment.h"

#include "app/commandline.h"
#include "app/dialogopenautosave.h"
#include "app/mainwindow.h"
#include "dialogs/messagetext.h"
#include "dialogs/partdialog.h"
#include "document/autosavefolder.h"
#include "document/scorexmlmode.h"
#include "model/page.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/messagecapture.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace tst_open_files {

namespace {

using TestSupport::prompter;

const QString sampleResource = QStringLiteral(":/samples/Sakura Sakura (Shakuhachi Tozan).tnsx");
const QString tooOld =
    QStringLiteral("Sorry, this file was too old. Please import the MusicXML file.");

QString sampleText()
{
    QFile file(sampleResource);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Makes the parent folders first, so paths in subfolders such as "a folder/…" or the autosave
// folder can be written. A failing mkpath is not checked on its own; it shows up as the open
// failing. Returns false when the open fails or the write reports -1.
bool writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

// The sample score file written to `path` after `change` edited its text.
QString writeScore(
    const QString &path,
    const std::function<QString(QString)> &change = [](QString text) { return text; })
{
    const QString text = change(sampleText());
    return writeText(path, text) ? path : QString();
}

// Replaces only this exact name-and-version attribute pair, so a sample holding other text is
// returned unchanged. With "1.2" the attribute becomes version="1.2".
QString withVersion(QString text, const QString &version)
{
    return text.replace(QStringLiteral("name=\"Velmora\" version=\"5.3.1\""),
                        QStringLiteral("name=\"Velmora\" version=\"%1\"").arg(version));
}

// init and cleanup delete this folder, so a window built in one case sees only the autosave files
// that case wrote.
QString autoSaveFolder()
{
    return QDir::homePath() + QStringLiteral("/velmora_autosave");
}

QStringList warnings()
{
    return prompter().texts(QStringLiteral("warning"));
}

// The comparison adds 0 or 1 per recorded prompt, so the result counts the prompts of kind
// "dialog" carrying exactly this title.
int dialogRuns(const QString &title)
{
    int runs = 0;
    for (const auto &prompt : std::as_const(prompter().prompts))
        runs += prompt.kind == QLatin1String("dialog") && prompt.title == title;
    return runs;
}

// Reach the protected drop handlers, as the toolkit does for a real drag.
struct WindowDropTarget : MainWindow
{
    using MainWindow::dropEvent;
};
// Never instantiated. Only its member pointer is taken, and that pointer has Score's own member
// type, so it can be called on a plain Score object.
struct ScoreDropTarget : Score
{
    using Score::dropEvent;
};

// Drops local files on the window, or on the score's view when `score` is
// given, as a file manager does.
void dropFiles(MainWindow &window, Score *score, const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(urls);
    // Drop point and action are fixed; all URLs are local files, as a file manager sends them.
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so the check below passes only when the handler itself accepts the drop.
    // Drops of files that then fail to open must still be accepted.
    event.setAccepted(false);
    if (score)
        (score->*(&ScoreDropTarget::dropEvent))(&event);
    else
        (window.*(&WindowDropTarget::dropEvent))(&event);
    QVERIFY(event.isAccepted());
}

} // namespace

// QtTest runs each private slot as a case. init runs before every case and cleanup after it, and
// each *_data slot feeds rows to the slot of the same name.
class TestOpenFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void versionCheck_data();
    void versionCheck();
    void openFromTheDialog();
    void cancelledOpenCreatesNothing();
    void autoSaveNamesStayOutOfRecentFilesOnlyThroughOpen();
    void sampleAction();
    void sendersThatAreNotActions();
    void unopenableFilesLeaveNoTab_data();
    void unopenableFilesLeaveNoTab();
    void drops_data();
    void drops();
    void droppedMusicXmlBesideAScoreImitatesIt();
    void droppedMusicXmlOnAnEmptyWindowRunsThePartDialog();
    void dropPathsKeepTheirLeadingSlash_data();
    void dropPathsKeepTheirLeadingSlash();
    void autoSaveRecovery_data();
    void autoSaveRecovery();
    void autoSaveRecoverySkipsARefusedFile();
    void autoSaveQuestion();
    void autoSaveQuestionShowsItsWholeText_data();
    void autoSaveQuestionShowsItsWholeText();
    void everyRefusalNamesTheFile_data();
    void everyRefusalNamesTheFile();
    void renamedPlainMusicXmlImports();

private:
    // One temporary folder serves all cases and rows, and it is removed with the test object.
    // Cases that reuse a file name therefore remove the old file first, since QFile::copy does not
    // overwrite.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

void TestOpenFiles::init()
{
    prompter().reset();
    // Each case starts as a new run of the program.
    AutoSaveFolder::endInstance();
    // A case that leaves autosave files behind would otherwise make the next window ask about
    // recovering them.
    QDir(autoSaveFolder()).removeRecursively();
    // openFromTheDialog and droppedMusicXmlOnAnEmptyWindowRunsThePartDialog write this environment
    // file. It is removed so its settings cannot reach the scores of later cases.
    QFile::remove(Score::velmoraEnvPath());
}

// Repeats the removals so nothing remains after the last case.
void TestOpenFiles::cleanup()
{
    prompter().reset();
    QDir(autoSaveFolder()).removeRecursively();
    QFile::remove(Score::velmoraEnvPath());
}

void TestOpenFiles::versionCheck_data()
{
    QTest::addColumn<QString>("version"); // "" keeps the sample's
    QTest::addColumn<QString>("remove");  // text cut from the file
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("warning");
    // A file that is no score at all passes the check; the loader says why.
    QTest::addColumn<bool>("passes");

    // These two strings are the exact `remove` values that versionCheck compares against.
    const QString property = QStringLiteral("tarn-property");
    const QString program = QStringLiteral("creation-program");
    // "ten" shows that a higher version than the sample's still passes. "version 1" with 1.2 is
    // refused with the too-old warning.
    QTest::newRow("current") << QString() << QString() << true << QString() << true;
    QTest::newRow("ten") << QStringLiteral("10.0") << QString() << true << QString() << true;
    QTest::newRow("version 1") << QStringLiteral("1.2") << QString() << false << tooOld << false;
    QTest::newRow("no property") << QString() << property << false << tooOld << false;
    QTest::newRow("no program") << QString() << program << false << tooOld << false;
    // A timewise root passes the version check without a warning. openFile2 then opens no tab and
    // the loader gives the one warning.
    QTest::newRow("other root") << QString() << QStringLiteral("root") << false << QString()
                                << true;
}

void TestOpenFiles::versionCheck()
{
    QFETCH(QString, version);
    QFETCH(QString, remove);
    QFETCH(bool, opens);
    QFETCH(QString, warning);
    QFETCH(bool, passes);

    const QString file = writeScore(path(QStringLiteral("version.tnsx")), [&](QString text) {
        if (!version.isEmpty())
            text = withVersion(text, version);
        if (remove == QLatin1String("tarn-property")) {
            // Cuts from the opening tag through the closing one; 16 is the length of
            // "</tarn-property>". If the opening tag is at 100 and the closing one at 200, the
            // characters 100 to 215 go.
            const qsizetype from = text.indexOf(QStringLiteral("<tarn-property>"));
            const qsizetype to = text.indexOf(QStringLiteral("</tarn-property>")) + 16;
            text.remove(from, to - from);
        } else if (remove == QLatin1String("creation-program")) {
            // Drops the self-closing element with whatever attributes it holds.
            text.remove(QRegularExpression(QStringLiteral("<creation-program[^>]*/>")));
        } else if (remove == QLatin1String("root")) {
            // Replacing every occurrence renames both the opening and the closing root tag, so the
            // file stays well-formed XML.
            text.replace(QStringLiteral("score-partwise"), QStringLiteral("score-timewise"));
        }
        return text;
    });
    QVERIFY(!file.isEmpty());

    MainWindow window;
    // The check is first run alone, and its warnings are compared. The prompter is then reset so
    // that the next count holds only what openFile2 reports: exactly one warning for a refused
    // file, not one from the check plus one from the loader.
    QCOMPARE(window.checkFileVersion(file), passes);
    QCOMPARE(warnings(), warning.isEmpty() ? QStringList() : QStringList{warning});
    prompter().reset();
    window.openFile2(file);
    QCOMPARE(window.tabWidget->count(), opens ? 1 : 0);
    QCOMPARE(warnings().size(), opens ? 0 : 1);
}

void TestOpenFiles::openFromTheDialog()
{
    const QString file = writeScore(path(QStringLiteral("Opened Score.tnsx")));
    // Settings an imitating import would carry; a score file keeps its own.
    {
        auto *score = new Score(QStringLiteral("test"), 99, false);
        QVERIFY(score->readFile(file) && score->parseScoreXml(false));
        QVERIFY(!score->page->horizontal);
        score->page->horizontal = true;
        score->page->measurePerLine = 7;
        QVERIFY(score->writeVelmoraEnv());
        delete score;
    }

    MainWindow window;
    // Queued as the file picker's answer, which openFile consumes.
    prompter().fileAnswers << file;
    // Created before openFile, so the first captured line is openFile's entry message.
    TestSupport::MessageCapture capture;
    window.openFile();

    QCOMPARE(capture.lines().value(0), QStringLiteral("openFile Entered."));
    // value(0) yields a default prompt when none was recorded, so a missing picker fails the
    // comparisons below instead of crashing.
    const auto picker = prompter().prompts.value(0);
    QCOMPARE(picker.kind, QStringLiteral("openFileName"));
    QCOMPARE(picker.title, QStringLiteral("Velmora: Open Velmora file"));
    QCOMPARE(picker.filter, QStringLiteral("Velmora files (*.tnsx)"));
    // The picker gets no starting folder.
    QCOMPARE(picker.folder, QString());

    QCOMPARE(window.tabWidget->count(), 1);
    // The tab shows the base name without the suffix; the window title shows the whole path.
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("Opened Score"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + file);
    Score *score = window.currentScore();
    QCOMPARE(score->filePath, file);
    QVERIFY(!score->page->horizontal);
    QVERIFY(score->page->measurePerLine != 7);
    QCOMPARE(score->zoomFactor, 0.6);
    QVERIFY(!score->scene->items().isEmpty());
    // A freshly opened score counts as unchanged; the opened path heads the recent list.
    QVERIFY(!score->changed);
    QCOMPARE(window.recentFiles.value(0), file);
    QVERIFY(warnings().isEmpty());
}

void TestOpenFiles::cancelledOpenCreatesNothing()
{
    MainWindow window;
    // Copied so the whole list can be compared afterwards. With no answer queued the picker
    // returns nothing, as on Cancel.
    const QStringList recent = window.recentFiles;
    window.openFile();
    QCOMPARE(prompter().texts(QStringLiteral("openFileName")).size(), 1);
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(window.recentFiles, recent);
    QVERIFY(warnings().isEmpty());
}

void TestOpenFiles::autoSaveNamesStayOutOfRecentFilesOnlyThroughOpen()
{
    const QString folder = path(QStringLiteral("recent"));
    const QString file = writeScore(folder + QStringLiteral("/Song_1_autosave.tnsx"));
    MainWindow window;
    // Emptied so that entries loaded with the window cannot decide the contains checks.
    window.recentFiles.clear();

    prompter().fileAnswers << file;
    // Opening an autosave name through File > Open adds a tab but leaves the recent list alone.
    // The recent action below does add it.
    window.openFile();
    QCOMPARE(window.tabWidget->count(), 1);
    QVERIFY(!window.recentFiles.contains(file));

    // openRecentFile moves the current folder to the file's folder, so the old one is restored at
    // the end for later cases.
    const QString before = QDir::currentPath();
    // openRecentFile reads the path from the sending action's data. The connection makes this
    // action the sender.
    QAction action;
    action.setData(file);
    connect(&action, &QAction::triggered, &window, &MainWindow::openRecentFile);
    action.trigger();
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.recentFiles.value(0), file);
    // Compared with the canonical path, because the current folder is read back with links
    // resolved.
    QCOMPARE(QDir::currentPath(), QFileInfo(folder).canonicalFilePath());
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + file);
    // Named after the score it stands for, not after its autosave file.
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("Song"));
    QVERIFY(window.currentScore()->logText.endsWith(
        QStringLiteral("openRecentFile completed--------------\n")));
    QDir::setCurrent(before);
}

void TestOpenFiles::sampleAction()
{
    MainWindow window;
    QVERIFY(!window.sampleActions.isEmpty());
    // Sample actions carry their file path as data, and the opened score keeps that path.
    QAction *sample = window.sampleActions.first();
    sample->trigger();
    QCOMPARE(window.tabWidget->count(), 1);
    Score *score = window.currentScore();
    QCOMPARE(score->filePath, sample->data().toString());
    QVERIFY(score->logText.endsWith(QStringLiteral("openSampleFile completed--------------\n")));
}

void TestOpenFiles::sendersThatAreNotActions()
{
    MainWindow window;
    // Called directly, there is no sending action, and each call must log this debug message as
    // spelled. QtTest fails the case if an expected message does not appear.
    QTest::ignoreMessage(QtDebugMsg, "action emply");
    window.openRecentFile();
    QTest::ignoreMessage(QtDebugMsg, "action emply");
    window.openSampleFile();
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(warnings().isEmpty());
}

void TestOpenFiles::unopenableFilesLeaveNoTab_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("how");
    // 3 kinds by 4 ways give 12 rows, named like "missing open" or "refused mostRecent".
    for (const char *kind : {"missing", "folder", "refused"}) {
        for (const char *how : {"open", "recent", "click", "mostRecent"})
            QTest::addRow("%s %s", kind, how)
                << QString::fromLatin1(kind) << QString::fromLatin1(how);
    }
}

void TestOpenFiles::unopenableFilesLeaveNoTab()
{
    QFETCH(QString, kind);
    QFETCH(QString, how);

    QString file = path(QStringLiteral("bad.tnsx"));
    // "missing" creates nothing, and "folder" is a directory carrying the score suffix.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("refused")) {
        // Right root and version, broken further on: only the loader sees it.
        const QString text = sampleText();
        // The first half of the sample keeps the root and version near its start, so the version
        // check passes and the loader fails.
        QVERIFY(writeText(file, text.left(text.size() / 2)));
    }

    MainWindow window;
    window.recentFiles.clear();
    if (how == QLatin1String("open")) {
        prompter().fileAnswers << file;
        window.openFile();
    } else if (how == QLatin1String("recent")) {
        QAction action;
        action.setData(file);
        connect(&action, &QAction::triggered, &window, &MainWindow::openRecentFile);
        action.trigger();
    } else if (how == QLatin1String("click")) {
        window.clickOpenFile(file);
    } else {
        // Appended and opened as the most recent file. The list may keep the entry here, which the
        // check below allows for this way only.
        window.recentFiles << file;
        window.openMostRecentFile();
    }

    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(window.scoreWindows.isEmpty());
    QVERIFY(!window.recentFiles.contains(file) || how == QLatin1String("mostRecent"));
    const QStringList reported = warnings();
    QCOMPARE(reported.size(), 1);
    // The loader's refusal has other wording, so only read failures are held to this prefix.
    if (kind != QLatin1String("refused"))
        QVERIFY2(reported.first().startsWith(QStringLiteral("Can't read file (%1)!:\n").arg(file)),
                 qPrintable(reported.first()));
    // Removes whichever was made, folder or file, since every row uses the same name in the shared
    // folder.
    QDir(file).removeRecursively();
    QFile::remove(file);
}

void TestOpenFiles::drops_data()
{
    // `newTabs` is 1 only for the two .tnsx rows. `logged` equals `open` there and is false
    // elsewhere.
    QTest::addColumn<QString>("name"); // "" for a missing .tnsx, "/" for a folder
    QTest::addColumn<bool>("scoreOpen");
    QTest::addColumn<bool>("onView");
    QTest::addColumn<int>("newTabs");
    QTest::addColumn<bool>("logged");

    // On the window, rows run with and without an open score; on a view, only with one. That makes
    // 3 settings of 8 rows each, 24 in all.
    for (bool onView : {false, true}) {
        const char *where = onView ? "view" : "window";
        // A score view exists only beside an open score.
        for (bool open : onView ? QList<bool>{true} : QList<bool>{false, true}) {
            const char *state = open ? "open" : "empty";
            QTest::addRow("tnsx %s %s", state, where)
                << QStringLiteral("Dropped.tnsx") << open << onView << 1 << open;
            QTest::addRow("japanese name with space %s %s", state, where)
                << QStringLiteral("a folder/さくら さくら.tnsx") << open << onView << 1 << open;
            // The content is the MusicXML fixture, but the upper-case suffix is refused, so the
            // suffix alone decides here.
            QTest::addRow("upper-case suffix %s %s", state, where)
                << QStringLiteral("Dropped.MUSICXML") << open << onView << 0 << false;
            QTest::addRow("text file %s %s", state, where)
                << QStringLiteral("notes.txt") << open << onView << 0 << false;
            QTest::addRow("missing score %s %s", state, where)
                << QString() << open << onView << 0 << false;
            QTest::addRow("folder %s %s", state, where)
                << QStringLiteral("/") << open << onView << 0 << false;
            QTest::addRow("missing musicxml %s %s", state, where)
                << QStringLiteral("missing.musicxml") << open << onView << 0 << false;
            QTest::addRow("refused musicxml %s %s", state, where)
                << QStringLiteral("refused.xml") << open << onView << 0 << false;
        }
    }
}

void TestOpenFiles::drops()
{
    QFETCH(QString, name);
    QFETCH(bool, scoreOpen);
    QFETCH(bool, onView);
    QFETCH(int, newTabs);
    QFETCH(bool, logged);

    QString file;
    if (name.isEmpty()) {
        file = path(QStringLiteral("missing.tnsx"));
    } else if (name == QLatin1String("/")) {
        file = path(QStringLiteral("folder.musicxml"));
        QVERIFY(QDir().mkpath(file));
    } else if (name == QLatin1String("refused.xml")) {
        file = path(name);
        QVERIFY(writeText(file, QStringLiteral("<?xml version=\"1.0\"?><opus/>")));
    } else if (name.endsWith(QLatin1String(".tnsx"))) {
        file = writeScore(path(name));
    } else if (name != QLatin1String("missing.musicxml")) {
        file = path(name);
        // QFile::copy does not replace an existing file, and the shared folder keeps files from
        // earlier rows.
        QFile::remove(file);
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("import/import-OnePart.xml")),
                            file));
    } else {
        file = path(name);
    }
    QVERIFY(!file.isEmpty());

    MainWindow window;
    Score *open = nullptr;
    if (scoreOpen) {
        window.openFile2(writeScore(path(QStringLiteral("Open.tnsx"))));
        open = window.currentScore();
        QVERIFY(open);
        // A known log lets the check below see exactly what the drop appends.
        open->logText = QStringLiteral("before\n");
        // The saved text carries the time of writing: a fixed clock keeps two
        // writes a second apart equal.
        open->updateClock = [] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)); };
    }
    // A snapshot of the open score, compared after the drop to show the score is left as it was.
    const QString openText = open ? open->buildScoreXml(ScoreXmlMode::ScoreFile) : QString();
    const int tabs = window.tabWidget->count();
    // Clears what opening the first score recorded, so only the drop's warnings and dialogs are
    // counted.
    prompter().reset();

    dropFiles(window, onView ? open : nullptr, {file});

    QCOMPARE(window.tabWidget->count(), tabs + newTabs);
    // No row runs the part dialog: the .tnsx rows open directly, and the MusicXML rows fail first.
    QCOMPARE(dialogRuns(window.partDialog->windowTitle()), 0);
    if (newTabs)
        QCOMPARE(window.tabWidget->tabText(tabs), QFileInfo(file).baseName());
    if (open) {
        // In these rows `logged` only holds together with a new tab, so the open score's log is
        // expected to stay "before\n". The completion line goes to the new score's log.
        const QString expected =
            logged && !newTabs ? QStringLiteral("before\ndropOpenFile completed-------------\n")
                               : QStringLiteral("before\n");
        QCOMPARE(open->logText, expected);
        QCOMPARE(open->buildScoreXml(ScoreXmlMode::ScoreFile), openText);
    }
    if (newTabs && logged)
        QVERIFY(window.currentScore()->logText.endsWith(
            QStringLiteral("dropOpenFile completed-------------\n")));
    // Every file that is not opened is named in one warning.
    if (!newTabs) {
        QCOMPARE(warnings().size(), 1);
        QVERIFY2(warnings().first().contains(file), qPrintable(warnings().first()));
    }
    // Only the folder row leaves a directory here; for the other rows the call finds no folder.
    QDir(file).removeRecursively();
}

void TestOpenFiles::droppedMusicXmlBesideAScoreImitatesIt()
{
    MainWindow window;
    window.openFile2(writeScore(path(QStringLiteral("Open.tnsx"))));
    Score *open = window.currentScore();
    QVERIFY(open);
    // With an open score beside it, the dropped MusicXML copies that score's 7 measures per line
    // and skips the part dialog.
    open->page->measurePerLine = 7;
    const QString file = path(QStringLiteral("Beside.musicxml"));
    QVERIFY(
        QFile::copy(TestSupport::fixturePath(QStringLiteral("import/import-OnePart.xml")), file));
    dropFiles(window, nullptr, {file});
    QCOMPARE(window.tabWidget->count(), 2);
    Score *dropped = window.currentScore();
    QVERIFY(dropped != open);
    QCOMPARE(dropped->page->measurePerLine, 7);
    QCOMPARE(dropped->musicXmlFilePath, file);
    QVERIFY(!dropped->scene->items().isEmpty());
    QCOMPARE(dialogRuns(window.partDialog->windowTitle()), 0);
}

void TestOpenFiles::droppedMusicXmlOnAnEmptyWindowRunsThePartDialog()
{
    MainWindow window;
    const QString file = path(QStringLiteral("Empty Window.xml"));
    QVERIFY(
        QFile::copy(TestSupport::fixturePath(QStringLiteral("import/import-OnePart.xml")), file));
    // The old environment file must not reach a plain import.
    {
        auto *score = new Score(QStringLiteral("test"), 99, false);
        QVERIFY(score->readMusicXmlFile(file) && score->parseScoreXml(false));
        score->page->measurePerLine = 7;
        QVERIFY(score->writeVelmoraEnv());
        delete score;
    }
    int runs = 0;
    // Queued before the drop and run for the dialog the window shows. `runs` is captured by
    // reference, so its count is visible after the drop.
    prompter().dialogScripts << [&](QDialog *) {
        ++runs;
        return 2; // the part dialog's OK
    };
    dropFiles(window, nullptr, {file});
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(runs, 1);
    QCOMPARE(dialogRuns(window.partDialog->windowTitle()), 1);
    Score *score = window.currentScore();
    // An imported score starts as changed and keeps its own measures per line, not the 7 from the
    // environment file.
    QVERIFY(score->changed);
    QVERIFY(score->page->measurePerLine != 7);
    QVERIFY(!score->scene->items().isEmpty());
}

void TestOpenFiles::dropPathsKeepTheirLeadingSlash_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("opened");
    // Only a slash before a drive letter is dropped: "/C:/a/b.txt" gives "C:/a/b.txt". Unix and
    // relative paths pass through as they are.
    QTest::newRow("linux") << QStringLiteral("/home/a/b.txt") << QStringLiteral("/home/a/b.txt");
    QTest::newRow("drive") << QStringLiteral("/C:/a/b.txt") << QStringLiteral("C:/a/b.txt");
    QTest::newRow("relative") << QStringLiteral("a/b.txt") << QStringLiteral("a/b.txt");
}

void TestOpenFiles::dropPathsKeepTheirLeadingSlash()
{
    QFETCH(QString, given);
    QFETCH(QString, opened);
    MainWindow window;
    // Captures the log line that reports the path; no file is needed for it.
    TestSupport::MessageCapture capture;
    window.dropOpenFile(given);
    QVERIFY2(capture.contains(QStringLiteral("dropOpenFile:filePath = ") + opened),
             qPrintable(capture.lines().join(QLatin1Char('\n'))));
}

void TestOpenFiles::autoSaveRecovery_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("folder");
    // With -1 no script is queued, so any dialog the window ran would still show up in the counts
    // below.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("left");

    // The two names differ in case, so the case-insensitive sort below keeps them in this order.
    const QStringList two{QStringLiteral("Alpha_1_autosave.tnsx"),
                          QStringLiteral("beta_2_autosave.tnsx")};
    const QStringList other{QStringLiteral("notes.txt")};
    QTest::newRow("no folder") << QStringList() << false << -1 << 0 << QStringList();
    QTest::newRow("empty folder") << QStringList() << true << -1 << 0 << QStringList();
    QTest::newRow("two, OK") << two << true << int(QDialog::Accepted) << 2 << two;
    // Cancel deletes the autosave files but keeps other files in the folder, as "mixed, Cancel"
    // shows.
    QTest::newRow("two, Cancel") << two << true << int(QDialog::Rejected) << 0 << QStringList();
    // Only files the program wrote as autosave files are offered.
    QTest::newRow("other") << other << true << -1 << 0 << other;
    QTest::newRow("mixed, Cancel") << (two + other) << true << int(QDialog::Rejected) << 0 << other;
}

void TestOpenFiles::autoSaveRecovery()
{
    QFETCH(QStringList, files);
    QFETCH(bool, folder);
    QFETCH(int, answer);
    QFETCH(int, tabs);
    QFETCH(QStringList, left);

    if (folder)
        QVERIFY(QDir().mkpath(autoSaveFolder()));
    for (const QString &name : files) {
        const QString file = autoSaveFolder() + QLatin1Char('/') + name;
        if (name.endsWith(QLatin1String(".tnsx")))
            QVERIFY(!writeScore(file).isEmpty());
        else
            QVERIFY(writeText(file, QStringLiteral("kept")));
    }
    QString asked;
    if (answer >= 0) {
        // Records the title and answers the question the window's constructor asks.
        prompter().dialogScripts << [&](QDialog *dialog) {
            asked = dialog->windowTitle();
            return answer;
        };
    }

    MainWindow window;
    // A question comes with one beep; no question, no beep.
    QCOMPARE(prompter().beeps, answer >= 0 ? 1 : 0);
    QCOMPARE(dialogRuns(QStringLiteral("Velmora: Open Auto Save Files")), answer >= 0 ? 1 : 0);
    QCOMPARE(window.tabWidget->count(), tabs);
    // Recovered scores open in the order of `files`. Each is marked changed and changed since the
    // last autosave, and none enters the recent list.
    for (int i = 0; i < tabs; ++i) {
        const Score *score = window.scoreWindows.at(i)->score;
        QCOMPARE(score->filePath, autoSaveFolder() + QLatin1Char('/') + files.at(i));
        QVERIFY(score->changed);
        QVERIFY(score->changedSinceAutoSave);
        QVERIFY(!window.recentFiles.contains(score->filePath));
    }
    // The folder exists afterwards exactly when the case made it.
    QCOMPARE(QDir(autoSaveFolder()).exists(), folder);
    // Sorted by name ignoring case, to match the order of the `left` lists.
    QStringList found =
        QDir(autoSaveFolder()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // This instance's lock.
    found.removeIf([](const QString &name) { return name.endsWith(QLatin1String(".lock")); });
    QCOMPARE(found, left);
    QVERIFY(warnings().isEmpty());
}

void TestOpenFiles::autoSaveRecoverySkipsARefusedFile()
{
    // A version-1.0 autosave file is refused with the too-old warning. The other file still opens,
    // and the window ends with one tab.
    QVERIFY(!writeScore(autoSaveFolder() + QStringLiteral("/a_1_autosave.tnsx"), [](QString text) {
                 return withVersion(text, QStringLiteral("1.0"));
             }).isEmpty());
    QVERIFY(!writeScore(autoSaveFolder() + QStringLiteral("/b_2_autosave.tnsx")).isEmpty());
    // Queued before the window is built, since its constructor asks the question.
    prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
    MainWindow window;
    QCOMPARE(warnings(), QStringList{tooOld});
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.currentScore()->filePath,
             autoSaveFolder() + QStringLiteral("/b_2_autosave.tnsx"));
    QVERIFY(window.currentScore()->changed);
}

void TestOpenFiles::autoSaveQuestion()
{
    DialogOpenAutoSave dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Open Auto Save Files"));
    auto *label = dialog.findChild<MessageText *>(QStringLiteral("label"));
    QVERIFY(label);
    QCOMPARE(label->toPlainText(),
             QStringLiteral("The last session seems to have ended abnormally.\n\nDo you want "
                            "to open auto-saved files?\n\nIf Cancel is selected, they will "
                            "be deleted."));
    QCOMPARE(dialog.font().pointSize(), 15);
    QCOMPARE(label->font().pointSize(), 15);
    QCOMPARE(dialog.size(), QSize(400, 145));

    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabDialog(dialog, QStringLiteral("autosave-question"));
    TestSupport::checkShownInside(dialog, {QStringLiteral("label"), QStringLiteral("buttonBox")});
    // OK has the first focus; Tab reaches the text too.
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(buttons->button(QDialogButtonBox::Ok)));
    // At most 4 Tab presses; if the text never takes focus, the comparison below fails.
    for (int tabs = 0; dialog.focusWidget() != label && tabs < 4; ++tabs)
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
    QCOMPARE(dialog.focusWidget(), static_cast<QWidget *>(label));
    for (QAbstractButton *button : buttons->buttons()) {
        QVERIFY(button->isVisible());
        // Each button's rectangle in dialog coordinates must lie inside the dialog and be no
        // narrower than its minimum size hint.
        const QRect inWindow(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        QVERIFY(dialog.rect().contains(inWindow));
        QVERIFY(button->width() >= button->minimumSizeHint().width());
    }

    // OK accepts; Cancel, Escape and the close box all reject.
    buttons->button(QDialogButtonBox::Ok)->click();
    // OK closes the dialog with an accepted result.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<std::function<void()>> rejections{
        [&] { buttons->button(QDialogButtonBox::Cancel)->click(); },
        [&] { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [&] { dialog.close(); },
    };
    for (const auto &reject : rejections) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Set to something else before each rejection, so Rejected can only come from that
        // rejection.
        dialog.setResult(42);
        reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
    }
}

void TestOpenFiles::autoSaveQuestionShowsItsWholeText_data()
{
    QTest::addColumn<QStringList>("names");

    // Autosave names of the most bytes a folder takes, in a script that
    // breaks between its characters and in one that breaks nowhere.
    const QString suffix = QStringLiteral("_1-k_autosave.tnsx");
    // The suffix has 18 characters, so the Latin name is 232 letters plus the suffix: 250
    // characters, 250 UTF-8 bytes.
    const QString latin = QString(250 - suffix.size(), QLatin1Char('a')) + suffix;
    // Dividing by 3 counts each repeated character as three bytes: 232/3 gives 77 of them, and
    // 77*3+18 = 249 bytes.
    const QString kana = QString((250 - suffix.size()) / 3, QChar(0x3042)) + suffix;
    QStringList several;
    QStringList many;
    // Runs `first` over the ten letters b to k. Replacing the first character makes every name
    // distinct.
    for (char16_t first = u'b'; first < u'b' + 10; ++first) {
        // The first six letters alternate: even codes such as 'b' take the kana name, odd ones the
        // Latin name. `many` holds ten kana names.
        if (several.size() < 6)
            several << QString(first % 2 ? latin : kana).replace(0, 1, QChar(first));
        many << QString(kana).replace(0, 1, QChar(first));
    }
    QTest::newRow("one short name") << QStringList{QStringLiteral("sakura_1-k_autosave.tnsx")};
    QTest::newRow("six long names") << several;
    QTest::newRow("ten long names") << many;
    // Names as Linux allows them: markup, an entity and two spaces kept.
    QTest::newRow("names holding < > & and two spaces")
        << QStringList{QStringLiteral("a<b>c_1-k_autosave.tnsx"),
                       QStringLiteral("Rock<br>Roll &amp;  more_2-k_autosave.tnsx")};
}

// The question with every name it asks about, each whole, and OK and Cancel
// in view, on its screen. CTest runs it on a screen of 1280x800 and again on
// one of 1600x1000.
void TestOpenFiles::autoSaveQuestionShowsItsWholeText()
{
    QFETCH(QStringList, names);

    // No files are written; setFiles only receives the paths that the question lists.
    DialogOpenAutoSave dialog;
    QStringList paths;
    for (const QString &name : names)
        paths << autoSaveFolder() + QLatin1Char('/') + name;
    dialog.setFiles(paths);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QSize screen = dialog.screen()->size();
    TestSupport::checkShownInside(dialog, {QStringLiteral("label"), QStringLiteral("buttonBox")});
    auto *label = dialog.findChild<MessageText *>(QStringLiteral("label"));
    QVERIFY(label);
    // The label must be at least as high as its text needs at its width. The message prints the
    // sizes involved, to show which screen failed.
    QVERIFY2(label->height() >= label->heightForWidth(label->width()),
             qPrintable(QStringLiteral("%1 px high for text of %2 px at %3 px wide, in %4x%5 on "
                                       "a screen of %6x%7")
                            .arg(label->height())
                            .arg(label->heightForWidth(label->width()))
                            .arg(label->width())
                            .arg(dialog.width())
                            .arg(dialog.height())
                            .arg(screen.width())
                            .arg(screen.height())));
    // None of it scrolled out of view or under the buttons.
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    // The label's bottom edge must not reach below the top of the button box.
    QVERIFY(label->mapTo(&dialog, QPoint(0, label->height())).y() <=
            buttons->mapTo(&dialog, QPoint(0, 0)).y());
    for (QAbstractButton *button : buttons->buttons())
        QVERIFY(
            dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())));
    // The names must appear joined by newlines as given, so "<br>" and "&amp;" show as typed and
    // are not read as markup.
    QVERIFY(label->toPlainText().endsWith(names.join(QLatin1Char('\n'))));
    // A shot is taken only for the six-name row, named after the screen size.
    if (names.size() == 6)
        TestSupport::grabDialog(dialog, QStringLiteral("autosave-question-long-names-%1x%2")
                                            .arg(screen.width())
                                            .arg(screen.height()));
}

void TestOpenFiles::everyRefusalNamesTheFile_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content"); // a null array: no file at all
    QTest::addColumn<QString>("reason");     // a part of the warning besides the name

    // The explicit length 10 keeps the embedded zero bytes, which a plain C string would cut off.
    const QByteArray zip("PK\x03\x04\x14\x00\x00\x00\x08\x00", 10);
    const struct
    {
        const char *kind;
        const char *name;
        QByteArray content;
    } scoreFiles[] = {
        {"empty", "empty.tnsx", QByteArray("")},
        {"not XML", "words.tnsx", QByteArray("just some words")},
        {"timewise", "timewise.tnsx",
         QByteArray("<?xml version=\"1.0\"?><score-timewise version=\"3.1\"/>")},
        {"undeclared prefix", "prefix.tnsx",
         QByteArray("<?xml version=\"1.0\"?><x:score-partwise version=\"3.1\"/>")},
    };
    // 4 broken score files by 4 routes give 16 rows. Their reason is empty, which every warning
    // contains, so only the file name is checked.
    for (const auto &file : scoreFiles) {
        for (const char *route : {"open", "recent", "drop", "recovery"})
            QTest::addRow("%s, %s", file.kind, route)
                << QString::fromLatin1(route) << QString::fromLatin1(file.name) << file.content
                << QString();
    }
    const QString export_ = QStringLiteral("export it from MuseScore as uncompressed MusicXML");
    // The same bytes under two suffixes, on four routes, all expect the export advice.
    for (const char *route : {"import", "drop", "command file", "command line -I"}) {
        QTest::addRow("compressed, %s", route)
            << QString::fromLatin1(route) << QStringLiteral("piece.mxl") << zip << export_;
        QTest::addRow("compressed named .musicxml, %s", route)
            << QString::fromLatin1(route) << QStringLiteral("piece.musicxml") << zip << export_;
    }
    QTest::newRow("dropped PDF") << "drop"
                                 << "piece.pdf" << QByteArray("%PDF-1.4") << ".tnsx";
    QTest::newRow("missing, command line -I")
        << "command line -I"
        << "missing.musicxml" << QByteArray() << "does not exist";
    QTest::newRow("missing, command line -U")
        << "command line -U"
        << "missing.musicxml" << QByteArray() << "does not exist";
    QTest::newRow("text, command line -U")
        << "command line -U"
        << "notes.txt" << QByteArray("words") << "not a MusicXML file";
}

void TestOpenFiles::everyRefusalNamesTheFile()
{
    QFETCH(QString, route);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);

    // Recovery needs the file in the autosave folder under an autosave name, for example
    // "empty_0-dddddddd_autosave.tnsx".
    QString file = path(name);
    if (route == QLatin1String("recovery"))
        file = autoSaveFolder() + QLatin1Char('/') + QFileInfo(name).baseName() +
               QStringLiteral("_0-dddddddd_autosave.tnsx");
    // Starts from no file; a null `content` leaves it missing.
    QFile::remove(file);
    if (!content.isNull()) {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(content), content.size());
    }
    // Queued before the window is built, because recovery asks its question in the constructor.
    if (route == QLatin1String("recovery"))
        prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };

    MainWindow window;
    if (route == QLatin1String("open")) {
        prompter().fileAnswers << file;
        window.openFile();
    } else if (route == QLatin1String("recent")) {
        QAction action;
        action.setData(file);
        connect(&action, &QAction::triggered, &window, &MainWindow::openRecentFile);
        action.trigger();
    } else if (route == QLatin1String("drop")) {
        dropFiles(window, nullptr, {file});
    } else if (route == QLatin1String("import")) {
        prompter().fileAnswers << file;
        window.importNew();
    } else if (route == QLatin1String("command file")) {
        const QString commands = path(QStringLiteral("commands.txt"));
        // The command file holds a single import line naming the file.
        QVERIFY(writeText(commands, QStringLiteral("-Import new:") + file));
        window.runCommandFile2(commands);
    } else if (route.startsWith(QLatin1String("command line"))) {
        // Parsed as a command line of program name, flag and file, then run as the start request.
        window.runStartRequest(readCommandLine(
            {QStringLiteral("velmora"),
             route.endsWith(QLatin1Char('I')) ? QStringLiteral("-I") : QStringLiteral("-U"),
             file}));
    }

    QCOMPARE(window.tabWidget->count(), 0);
    const QStringList reported = warnings();
    QCOMPARE(reported.size(), 1);
    // The name is looked for in native separators, the form the warnings show it in.
    QVERIFY2(reported.first().contains(QDir::toNativeSeparators(file)),
             qPrintable(reported.first()));
    QVERIFY2(reported.first().contains(reason), qPrintable(reported.first()));
    QFile::remove(file);
}

void TestOpenFiles::renamedPlainMusicXmlImports()
{
    // The file from TestSupport::samplePath() under a .mxl name. Importing it must add a tab
    // without any warning.
    const QString file = path(QStringLiteral("renamed.mxl"));
    QFile::remove(file);
    QVERIFY(QFile::copy(TestSupport::samplePath(), file));
    MainWindow window;
    prompter().fileAnswers << file;
    window.importNew();
    QCOMPARE(window.tabWidget->count(), 1);
    QVERIFY(warnings().isEmpty());
}

VELMORA_TEST_MAIN(TestOpenFiles)

} // namespace tst_open_files
#include "tst_open_files.moc"
