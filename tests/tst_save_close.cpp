// Saving, duplicating and closing scores in the main window: the names a
// score is written under, what the window shows after a save, the questions
// about unsaved changes, the autosave files and timers, and what a failed
// or cancelled write leaves (the score unsaved, its tab open).
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "document/autosavefolder.h"
#include "document/safewrite.h"
#include "model/credit.h"
#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "platform/diskstamp.h"
#include "support/dialogshot.h"
#include "support/installedcatalogue.h"
#include "support/messagecapture.h"
#include "support/shownbox.h"
#include "ui_mainwindow.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>

namespace tst_save_close {

namespace {

// A path inside the Qt resource system, which is read-only, so a score with this file path has no
// place on disk to be written back to; saveWithoutRealName and closeWithoutWriteKeepsTheTab use it
// for the built-in sample.
const QString resourceSample = QStringLiteral(":/samples/Sakura Sakura (Shakuhachi Tozan).tnsx");
// The close question for a score that has a file name. closeQuestions, exitAsksFromTheLastTab and
// closeScoresOnLeftTabs fill %1 with the score's path and compare whole texts, so any change of
// wording in the window must be made here too.
const QString updatedQuestion = QStringLiteral("Score:\n %1 \nis updated. Do you want to save?");
// The close question for a score never written; closeQuestions fills %1 with the score's
// musicXmlFilePath, since such a score has no file path of its own.
const QString unsavedQuestion =
    QStringLiteral("Score:\n %1 \nis not saved yet. Do you want to save?");

// One scripted prompter serves the whole run: answers queued and prompts recorded by one case
// would reach the next, which is why init resets it and some cases reset it part way through.
TestSupport::ScriptedPrompter &prompter()
{
    return TestSupport::prompter();
}

// A score imported from the bundled MusicXML sample, never saved, with an
// autosave timer and the window's next score number; loaded, not drawn.
Score *importedScore(MainWindow &window)
{
    // Post-increments the window's counter, so each score made here takes the next number and
    // moves the counter by one; duplicateOpensAnUnsavedCopy checks that the copy continues the
    // same count.
    auto *score = new Score(QStringLiteral("test"), window.scoreCounter++, true);
    // The parse runs only when the read succeeded; if either step fails the score is freed and
    // null is returned, so every caller checks the pointer with QVERIFY before using it.
    if (!score->readMusicXmlFile(TestSupport::samplePath()) || !score->parseScoreXml(false)) {
        delete score;
        return nullptr;
    }
    return score;
}

// The imported score as if opened from the score file `path`.
Score *namedScore(MainWindow &window, const QString &path)
{
    // Only the name is set: nothing is written, so the path may not exist on disk, and
    // musicXmlFilePath still names the imported sample.
    Score *score = importedScore(window);
    if (score)
        score->filePath = path;
    return score;
}

// One edit on the undo stack: the score then has unsaved changes.
void edit(Score *score)
{
    // An empty QUndoCommand changes nothing in the model when pushed, yet leaves the stack
    // unclean; the tests read isClean() to tell a saved score from an unsaved one.
    score->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
}

// Writes a stand-in autosave file for the score; returns its path.
QString plantAutoSave(const Score *score)
{
    // The folder is made first, because init removes the autosave folder under the home folder
    // before every case.
    const QString path = score->autoSavePath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // If the file can't be opened nothing is written and the path is still returned; the tests
    // then see it through QFile::exists or contents, and compare against the "autosaved" bytes to
    // tell this file from one the program rewrote or emptied.
    if (file.open(QIODevice::WriteOnly))
        file.write("autosaved");
    return path;
}

// Returns an empty array for a missing or unreadable file, so a file never written compares equal
// to QByteArray(); saveAsOriginal and saveWithoutRealName rely on that.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file that holds a score document as this program writes it.
bool isScoreFile(const QString &path)
{
    // Decided by the root element text alone: a folder, a missing file or foreign bytes all give
    // false.
    return contents(path).contains("<score-partwise");
}

// A score without a timer counts as not autosaving.
bool autoSaveRuns(const Score *score)
{
    return score->autoSaveTimer && score->autoSaveTimer->isActive();
}

// Records, for each question, file picker and write of the guard's life,
// whether `score`'s autosave timer was running at that moment.
class TimerWatch
{
public:
    // Two hooks feed one list: onAsked fires for every prompt, questions and file pickers alike,
    // and the SafeWrite hook fires for every write, each adding the timer's state at that moment
    // in call order.
    explicit TimerWatch(const Score *score) : m_score(score)
    {
        prompter().onAsked = [this](const auto &) { states << autoSaveRuns(m_score); };
        SafeWrite::setFaultHook([this](const QString &) {
            states << autoSaveRuns(m_score);
            return QString();
        });
    }
    // Both hooks are cleared so later cases run without them; copying is deleted because the
    // lambdas capture this, and a copy's hooks would point at the object it came from.
    ~TimerWatch()
    {
        prompter().onAsked = nullptr;
        SafeWrite::setFaultHook({});
    }
    TimerWatch(const TimerWatch &) = delete;
    TimerWatch &operator=(const TimerWatch &) = delete;

    // One entry per question, picker or write, in the order they happened;
    // autoSaveTimerPausesWhileAskingAndWriting compares it with a list of expected states.
    QList<bool> states;

private:
    const Score *m_score;
};

using TestSupport::showBox;
using TestSupport::ShownBox;

// A file name of the most bytes a folder takes.
const QString longestName = QString(245, QLatin1Char('x')) + QStringLiteral(".tnsx");

} // namespace

// Each slot below runs after init, so every case starts with an empty prompter and no autosave
// folder.
class TestSaveClose : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveUntitledAsksForAName();
    void saveNamedWritesInPlace();
    void fileSavedByAnotherWindowIsAskedAbout_data();
    void fileSavedByAnotherWindowIsAskedAbout();
    void fileGoneOrReplacedIsAskedAbout_data();
    void fileGoneOrReplacedIsAskedAbout();
    void fileChangedWhileAskingIsAskedAgain();
    void sameSizeRewriteIsNeverReplacedSilently_data();
    void sameSizeRewriteIsNeverReplacedSilently();
    void questionBoxShowsItsWholeText_data();
    void questionBoxShowsItsWholeText();
    void noticesShowTheWholeName_data();
    void noticesShowTheWholeName();
    void saveWithoutRealName_data();
    void saveWithoutRealName();
    void saveAs();
    void saveAsOfReopenedAutoSave();
    void failedWriteKeepsTheScoreUnsaved_data();
    void failedWriteKeepsTheScoreUnsaved();
    void saveAsOriginal_data();
    void saveAsOriginal();
    void duplicateOpensAnUnsavedCopy();
    void duplicateIsDrawnOnScreen();
    void closeQuestions_data();
    void closeQuestions();
    void closingAnotherTabKeepsTheShownOne();
    void exitAsksFromTheLastTab();
    void closeScoresOnLeftTabs_data();
    void closeScoresOnLeftTabs();
    void closeFileForcedAsksNothing();
    void closeWithoutWriteKeepsTheTab_data();
    void closeWithoutWriteKeepsTheTab();
    void autoSaveTimerPausesWhileAskingAndWriting_data();
    void autoSaveTimerPausesWhileAskingAndWriting();
};

void TestSaveClose::init()
{
    // Drops the answers, prompts and beeps an earlier case left, so every count taken below starts
    // at zero.
    prompter().reset();
    // Autosave files an earlier case left behind would have the next window
    // ask about them at its start.
    QDir(QDir::homePath() + QStringLiteral("/velmora_autosave")).removeRecursively();
}

// Save of a score imported from MusicXML: the save dialog names it, and the
// autosave file named after the MusicXML file goes once it is written.
void TestSaveClose::saveUntitledAsksForAName()
{
    // The folder is declared before the window, so the window and its scores are destroyed first
    // and the folder is removed last.
    QTemporaryDir dir;
    MainWindow window;
    Score *score = importedScore(window);
    QVERIFY(score);
    // Puts the score in tab 0; the window's save and close commands below act on it from there.
    window.addScoreTab(score);
    edit(score);
    // Marks the score changed besides the undo edit, so the test can check the save clears that
    // flag too.
    score->setChanged(true);
    // Planted after the edit, so the later check shows that the save itself removed it.
    const QString autoSave = plantAutoSave(score);
    const QString path = dir.filePath(QStringLiteral("mine.tnsx"));
    // The queued answer is taken by the save dialog; with no other answer queued, a question asked
    // first would get none.
    prompter().fileAnswers << path;

    // Triggering the action goes through the menu's connection, not only through saveFile.
    window.ui->actionSave->trigger();

    // A single prompt, the dialog: a score never written is asked for a name and nothing else.
    QCOMPARE(prompter().prompts.size(), 1);
    const auto &asked = prompter().prompts.first();
    QCOMPARE(asked.kind, QStringLiteral("saveFileName"));
    QCOMPARE(asked.title, QStringLiteral("Velmora: Save file"));
    QCOMPARE(asked.filter, QStringLiteral("Velmora files (*.tnsx)"));
    // Beside the MusicXML file it came from, named after it.
    QCOMPARE(asked.folder,
             TestSupport::sourcePath(QStringLiteral("tools/samples/sakura-sakura.tnsx")));
    // The score document is written at the chosen path, not beside the MusicXML file the dialog
    // started at.
    QVERIFY(isScoreFile(path));
    QCOMPARE(score->filePath, path);
    // The title joins the prefix with the full path, while the tab shows only the base name
    // without the suffix.
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + path);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("mine"));
    QVERIFY(score->undoStack->isClean());
    QVERIFY(!score->changed);
    // The log's last line tells which save path ran; other cases tell the save, save-as and
    // duplicate paths apart by it.
    QVERIFY(score->logText.endsWith(QLatin1String("saveScoreFile completed--------------\n")));
    // Once the score is written its recovery file is no longer needed and is removed.
    QVERIFY(!QFile::exists(autoSave));
    // The timer runs again after the save, so later edits are still autosaved.
    QVERIFY(autoSaveRuns(score));
    // The written file goes to the front of the recent list.
    QCOMPARE(window.recentFiles.value(0), path);
}

// A score that already has a name is written there without any prompt, even though no file stood
// at that path before.
void TestSaveClose::saveNamedWritesInPlace()
{
    QTemporaryDir dir;
    MainWindow window;
    const QString path = dir.filePath(QStringLiteral("piece.tnsx"));
    Score *score = namedScore(window, path);
    QVERIFY(score);
    window.addScoreTab(score);
    window.tabWidget->setTabText(0, QStringLiteral("piece"));
    edit(score);
    const QString autoSave = plantAutoSave(score);

    // saveFile is called directly here, where saveUntitledAsksForAName went through the action.
    window.saveFile();

    // Neither dialog nor question: a path with no file on it, and no record of one, is written
    // without asking.
    QVERIFY(prompter().prompts.isEmpty());
    QVERIFY(isScoreFile(path));
    QCOMPARE(score->filePath, path);
    QVERIFY(score->undoStack->isClean());
    QVERIFY(score->logText.endsWith(QLatin1String("saveScoreFile completed--------------\n")));
    QVERIFY(!QFile::exists(autoSave));
    QVERIFY(autoSaveRuns(score));
    QCOMPARE(window.recentFiles.value(0), path);
}

// Two windows on one file: the second to save is asked (replace, save as,
// cancel), and nothing the first saved is replaced unless it says so.
void TestSaveClose::fileSavedByAnotherWindowIsAskedAbout_data()
{
    // The button the scripted prompter gives to the one question the first window asks.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    // The three buttons "Replace", "Save As..." and "Cancel", in order.
    QTest::newRow("replace") << QMessageBox::Yes;
    QTest::newRow("save as") << QMessageBox::No;
    QTest::newRow("cancel") << QMessageBox::Cancel;
}

// Both windows open the same file; the second window to save must not overwrite what the other
// wrote without asking.
void TestSaveClose::fileSavedByAnotherWindowIsAskedAbout()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.tnsx"));
    const QString other = dir.filePath(QStringLiteral("x-mine.tnsx"));
    {
        // A window of its own writes the file once, so both windows below open a real score file;
        // the score never gets a tab and is deleted by hand.
        MainWindow maker;
        Score *score = importedScore(maker);
        QVERIFY(score && score->saveFileAs(path));
        delete score;
    }
    MainWindow first;
    MainWindow second;
    // Each window reads the file into a Score of its own; the check below makes sure they are two
    // objects.
    first.openFile2(path);
    second.openFile2(path);
    Score *a = first.currentScore();
    Score *b = second.currentScore();
    QVERIFY(a && b && a != b);
    // Whatever the opens asked or recorded is dropped, so the counts below cover only the saves.
    prompter().reset();

    // B moves a credit and saves: the file is still the one B read.
    QVERIFY(!b->credits.isEmpty());
    // B's change is a moved credit, so its bytes differ from what A holds.
    b->credits.at(0)->setOffset(3.0, 4.0);
    edit(b);
    second.saveFile();
    // B's save asks nothing: the file on disk is still the one B read.
    QCOMPARE(prompter().prompts.size(), 0);
    // Kept to tell later whether A replaced B's bytes.
    const QByteArray savedByB = contents(path);
    QVERIFY(savedByB.contains("tarn-"));

    edit(a);
    // The answer is used by the question; the file answer is used only when Save As is chosen.
    prompter().questionAnswers << answer;
    prompter().fileAnswers << other;
    first.saveFile();
    const QStringList questions = prompter().texts(QStringLiteral("question"));
    // Exactly one question, whatever the answer.
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first(),
             QStringLiteral("The file %1 has changed on disk since this window opened or last "
                            "saved it: another window or program has saved it.\n\nReplace it "
                            "with the score of this window? What the other saved would be lost.")
                 .arg(path));
    // The question offers the three buttons, and Cancel is its default, so declining is the choice
    // taken without a deliberate answer.
    QCOMPARE(prompter().prompts.first().buttons,
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(prompter().prompts.first().defaultButton, QMessageBox::Cancel);
    // Replace: A's bytes stand in the file and A's stack is clean.
    if (answer == QMessageBox::Yes) {
        QVERIFY(contents(path) != savedByB);
        QVERIFY(a->undoStack->isClean());
        // Saved by A, the file is A's again: its next save asks nothing.
        edit(a);
        first.saveFile();
        // The prompter was not reset, so a count still at one means A's second save asked nothing.
        QCOMPARE(prompter().texts(QStringLiteral("question")).size(), 1);
    } else {
        // Save As and Cancel both leave B's bytes in the original file.
        QCOMPARE(contents(path), savedByB);
    }
    // The other file exists only when Save As was chosen, and only then does the score take its
    // name.
    QCOMPARE(QFile::exists(other), answer == QMessageBox::No);
    QCOMPARE(a->filePath, answer == QMessageBox::No ? other : path);
    // Only Cancel leaves A unsaved; Replace and Save As both write.
    QCOMPARE(a->undoStack->isClean(), answer != QMessageBox::Cancel);
}

void TestSaveClose::fileGoneOrReplacedIsAskedAbout_data()
{
    // True when a folder is made at the score's path after the file is deleted.
    QTest::addColumn<bool>("folder");
    // The expected question, with %1 for the score's path.
    QTest::addColumn<QString>("question");
    // Deleted file: the question offers to write the score at the same path again.
    QTest::newRow("deleted") << false
                             << "The file %1 is no longer there: it was deleted or moved since "
                                "this window opened or last saved it.\n\nSave the score there "
                                "again?";
    // A folder at the path: the score can't go there, so the question offers another name.
    QTest::newRow("a folder in its place")
        << true
        << "%1 is no longer the score's file: a folder or another kind of entry has taken its "
           "place, so the score can't be saved there.\n\nSave it under another name?";
}

// The first button saves: in place where the file was deleted, under
// another name where a folder stands in its place.
void TestSaveClose::fileGoneOrReplacedIsAskedAbout()
{
    // Both rows answer Yes, the first button; only the folder row uses the file answer.
    QFETCH(bool, folder);
    QFETCH(QString, question);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gone.tnsx"));
    const QString other = dir.filePath(QStringLiteral("elsewhere.tnsx"));
    MainWindow window;
    Score *score = importedScore(window);
    QVERIFY(score && score->saveFileAs(path));
    window.addScoreTab(score);
    // Removed after the save and after the tab is shown, so the window's record of the file no
    // longer matches the disk.
    QVERIFY(QFile::remove(path));
    // mkpath creates a folder whose name is exactly the score file's path.
    if (folder)
        QVERIFY(QDir().mkpath(path));
    edit(score);
    prompter().questionAnswers << QMessageBox::Yes;
    prompter().fileAnswers << other;
    window.saveFile();
    // Exactly one question, with the score's path filled in.
    QCOMPARE(prompter().texts(QStringLiteral("question")), QStringList{question.arg(path)});
    // The folder question offers Yes and No without Cancel; the deleted-file question offers all
    // three.
    QCOMPARE(prompter().prompts.first().buttons,
             folder ? QMessageBox::Yes | QMessageBox::No
                    : QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The folder stays where it was; the score goes to the chosen name there, and back to its own
    // path in the deleted row.
    QCOMPARE(QFileInfo(path).isDir(), folder);
    QCOMPARE(isScoreFile(folder ? other : path), true);
    QCOMPARE(QFile::exists(other), folder);
    // Either way the score counts as saved afterwards.
    QVERIFY(score->undoStack->isClean());
}

// The question was answered about the file as it was when asked; written
// again meanwhile, it is asked about once more.
void TestSaveClose::fileChangedWhileAskingIsAskedAgain()
{
    // A case where the file changes again while the question is open.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("busy.tnsx"));
    MainWindow window;
    Score *score = importedScore(window);
    QVERIFY(score && score->saveFileAs(path));
    window.addScoreTab(score);
    edit(score);
    int asked = 0;
    {
        // Overwritten before the save, so the first check already finds a change on disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("saved by another window");
    }
    // Each question shown rewrites the file, so an answer given always refers to a file that has
    // changed again since; the counter picks the text.
    prompter().onAsked = [&](const auto &) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(++asked == 1 ? "written while the first question was open" : "and again");
    };
    // Yes to the first question, then Cancel: a Yes given about an older state of the file must
    // lead to a second question, not to a write.
    prompter().questionAnswers << QMessageBox::Yes << QMessageBox::Cancel;
    window.saveFile();
    // Cleared at once, so the later reads of the file trigger no rewrite.
    prompter().onAsked = nullptr;
    // Two questions: the first answer was not taken as leave to replace the rewritten file.
    QCOMPARE(prompter().texts(QStringLiteral("question")).size(), 2);
    // The file holds the second rewrite: the save wrote nothing after the Cancel.
    QCOMPARE(contents(path), QByteArray("and again"));
    // The score stays unsaved.
    QVERIFY(!score->undoStack->isClean());
}

void TestSaveClose::sameSizeRewriteIsNeverReplacedSilently_data()
{
    // True when the file is rewritten inside the save, through the SafeWrite hook, rather than
    // before it.
    QTest::addColumn<bool>("whileSaving");
    // True when the window's stamp is taken again after the rewrite.
    QTest::addColumn<bool>("sameIdentity");
    QTest::newRow("before the save") << false << false;
    QTest::newRow("while the save writes") << true << false;
    // Rewritten just after this window's save, within the tick of the file's
    // times: the identity the window took is the file's as it is now.
    QTest::newRow("within the time's resolution") << false << true;
}

// Another program rewrites the score file with other bytes of the same size
// and leaves its time as it was, as a file system keeping times to two
// seconds shows a rewrite within them. Before the save it is asked about;
// once the new file is written, just before it would take the file's
// place, the save is refused. The other program's bytes stay either way.
void TestSaveClose::sameSizeRewriteIsNeverReplacedSilently()
{
    // The file is rewritten so that its size and modification time both match what the window last
    // saw, leaving only the bytes to tell the difference.
    QFETCH(bool, whileSaving);
    QFETCH(bool, sameIdentity);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shared.tnsx"));
    MainWindow window;
    Score *score = importedScore(window);
    QVERIFY(score && score->saveFileAs(path));
    window.addScoreTab(score);
    edit(score);
    // Starts from the bytes this window wrote.
    QByteArray others = contents(path);
    // The offset of a known element in the written document, used to change one byte inside it.
    const int middle = others.indexOf("<part-list");
    QVERIFY(middle > 0);
    // The byte after the '<' goes from 'p' to 'P', turning "<part-list" into "<Part-list":
    // different bytes of the same length.
    others[middle + 1] = 'P';
    // The time before the rewrite, put back after it.
    const QDateTime time = QFileInfo(path).lastModified();
    // ReadWrite keeps the file's length, and an equal count of bytes is written from the start;
    // the flush comes before the time is set, so no later buffered write moves the time again.
    const auto rewrite = [&] {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QCOMPARE(file.write(others), others.size());
        QVERIFY(file.flush());
        QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    // In this row the rewrite happens when the save has written its new file and is about to put
    // it in the old one's place.
    if (whileSaving) {
        SafeWrite::setFaultHook([&](const QString &written) {
            // Only a write to the score's own path triggers the rewrite; any other write passes
            // unchanged.
            if (written == path)
                rewrite();
            return QString();
        });
    } else {
        // The bytes this window wrote, taken before the rewrite.
        const QByteArray saved = contents(path);
        rewrite();
        if (sameIdentity)
            score->fileStamp = DiskStamp::of(path, saved);
    }
    // Cancel answers any question, so no row gives leave to replace.
    prompter().questionAnswers << QMessageBox::Cancel;
    window.saveFile();
    // Cleared in every row, before the checks, so the hook does not reach later cases.
    SafeWrite::setFaultHook({});

    // The other program's bytes and time are still in place in every row.
    QCOMPARE(contents(path), others);
    QCOMPARE(QFileInfo(path).lastModified(), time);
    // The score keeps its unsaved changes.
    QVERIFY(!score->undoStack->isClean());
    // During the write there is no question: texts() with no kind covers every prompt, and the
    // only one is this notice.
    if (whileSaving) {
        QCOMPARE(prompter().texts(),
                 QStringList{QStringLiteral(
                                 "The file %1 has changed on disk while the score was being "
                                 "saved: another window or program has saved it.\n\nNothing was "
                                 "written, and the file keeps what the other saved. Save again to "
                                 "choose whether to replace it.")
                                 .arg(path)});
        // The next save asks.
        prompter().reset();
        prompter().questionAnswers << QMessageBox::Cancel;
        window.saveFile();
        QCOMPARE(contents(path), others);
    }
    // In every row the save that checks before writing asks exactly one question.
    QCOMPARE(prompter().texts(QStringLiteral("question")).size(), 1);
    QVERIFY(prompter()
                .texts(QStringLiteral("question"))
                .first()
                .startsWith(QStringLiteral("The file %1 has changed on disk").arg(path)));
    // Hidden files included, the folder holds only the score file, so a refused write leaves no
    // temporary file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"shared.tnsx"});
}

void TestSaveClose::questionBoxShowsItsWholeText_data()
{
    // "en" runs with the built-in texts; any other language installs its catalogue.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("onDisk"); // what became of the file meanwhile
    // The file name: a short one, or the longest a folder takes.
    QTest::addColumn<QString>("name");
    // Two languages, three disk states and two names give twelve rows.
    for (const char *language : {"en", "ja"}) {
        for (const char *onDisk : {"changed", "deleted", "folder"}) {
            QTest::addRow("%s, %s", language, onDisk) << language << onDisk << "x.tnsx";
            QTest::addRow("%s, %s, longest name", language, onDisk)
                << language << onDisk << longestName;
        }
    }
}

// The toolkit's own box, as the user sees it: the whole question with the
// whole name, every button whole and inside the box, in the user's
// language; Cancel is the default and Escape answers it, so nothing is
// written.
void TestSaveClose::questionBoxShowsItsWholeText()
{
    // Each row shows a real question box and checks its text, buttons and default as they appear
    // on screen.
    QFETCH(QString, language);
    QFETCH(QString, onDisk);
    QFETCH(QString, name);
    // Held for the whole case, so the translations stay in effect while the box is shown.
    std::unique_ptr<TestSupport::InstalledCatalogue> catalogue;
    if (language != QLatin1String("en")) {
        catalogue = std::make_unique<TestSupport::InstalledCatalogue>(language);
        QVERIFY(catalogue->isInstalled());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    MainWindow window;
    // The window is shown and exposed first, so the box opens over a real window.
    window.resize(900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Score *score = importedScore(window);
    QVERIFY(score && score->saveFileAs(path));
    window.addScoreTab(score);
    edit(score);
    // Removed in every row; the changed row writes other bytes at the path, the folder row makes a
    // folder there, and the deleted row leaves nothing.
    QVERIFY(QFile::remove(path));
    if (onDisk == QLatin1String("changed")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("saved by another window");
    } else if (onDisk == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }

    // Runs the save, reads the box shown and answers it with Escape; the name tags the picture,
    // for example "save-question-changed-en-long" for the changed row in English with the longest
    // name.
    const ShownBox shown = showBox(
        [&] { window.saveFile(); },
        QStringLiteral("save-question-%1-%2%3")
            .arg(onDisk, language, name == longestName ? QStringLiteral("-long") : QString()));
    const QString &shownText = shown.text;
    // A copy, since it is sorted below.
    QStringList labels = shown.buttons;
    const QStringList &cut = shown.cut;
    const QString &defaultLabel = shown.defaultButton;

    // Looked up in the window's context, so the expected texts follow whatever catalogue is
    // installed and are the source texts in English.
    const auto translated = [](const char *text) {
        return QCoreApplication::translate("MainWindow", text);
    };
    const char *question =
        onDisk == QLatin1String("changed")
            ? "The file %1 has changed on disk since this window opened or last saved it: "
              "another window or program has saved it.\n\nReplace it with the score of this "
              "window? What the other saved would be lost."
        : onDisk == QLatin1String("deleted")
            ? "The file %1 is no longer there: it was deleted or moved since this window opened "
              "or last saved it.\n\nSave the score there again?"
            : "%1 is no longer the score's file: a folder or another kind of entry has taken its "
              "place, so the score can't be saved there.\n\nSave it under another name?";
    // The path appears with native separators, as the box shows it.
    QCOMPARE(shownText, translated(question).arg(QDir::toNativeSeparators(path)));
    // Save As and Cancel appear in every state; the changed file adds Replace, the deleted one
    // adds Save, and the folder has only the two.
    QStringList expected{translated("Save As..."), translated("Cancel")};
    if (onDisk == QLatin1String("changed"))
        expected.prepend(translated("Replace"));
    else if (onDisk == QLatin1String("deleted"))
        expected.prepend(translated("Save"));
    // Both lists are sorted, so the check ignores the order in which the buttons stand.
    labels.sort();
    expected.sort();
    QCOMPARE(labels, expected);
    // With a catalogue installed, no button kept its English text.
    if (catalogue)
        QVERIFY(!labels.contains(QStringLiteral("Cancel")));
    // No label was cut short by the box's width.
    QCOMPARE(cut, QStringList());
    // Cancel is the default, the button Escape answered.
    QCOMPARE(defaultLabel, translated("Cancel"));
    // Escape wrote nothing and saved nothing.
    QVERIFY(!score->undoStack->isClean());
    // The changed row still holds the other window's bytes.
    if (onDisk == QLatin1String("changed"))
        QCOMPARE(contents(path), QByteArray("saved by another window"));
    // The folder is still a folder, and a deleted file stays deleted.
    QCOMPARE(QFileInfo(path).isDir(), onDisk == QLatin1String("folder"));
    QCOMPARE(QFileInfo::exists(path), onDisk != QLatin1String("deleted"));
}

void TestSaveClose::noticesShowTheWholeName_data()
{
    // Which notice the case brings up.
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("name");
    // The first three rows use the longest name.
    QTest::newRow("not writable") << "not writable" << longestName;
    QTest::newRow("open in another Velmora") << "open elsewhere" << longestName;
    QTest::newRow("file property") << "property" << longestName;
    // Names a guess at the text's kind would read as markup.
    QTest::newRow("not writable, a tag-like name") << "not writable"
                                                   << "a<b>c.tnsx";
    QTest::newRow("file property, a tag-like name") << "property"
                                                    << "a<b>c.tnsx";
    QTest::newRow("file property, a line break tag and an entity")
        << "property"
        << "Rock<br>Roll &amp; more.tnsx";
}

// A notice about a file shows the whole name as written inside the box, on
// its screen, the longest name as well as one holding < > &.
void TestSaveClose::noticesShowTheWholeName()
{
    // Each row brings up one notice about the file and checks that its whole name is read from the
    // box as written.
    QFETCH(QString, notice);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Score *score = importedScore(window);
    // A real file first, which each notice then reports on.
    QVERIFY(score && score->saveFileAs(path));
    std::function<void()> act;
    std::unique_ptr<QLockFile> otherInstance;
    if (notice == QLatin1String("not writable")) {
        // Read-only for the owner, so the next save fails and shows its notice.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        // Captured by reference and run inside showBox; the save is expected to fail.
        act = [&] { QVERIFY(!score->saveFileAs(path)); };
    } else if (notice == QLatin1String("property")) {
        // The file property notice needs no change on disk.
        act = [&] { score->showFileProperty(); };
    } else {
        // A running instance lists the file as open there.
        QVERIFY(QDir().mkpath(AutoSaveFolder::path()));
        otherInstance =
            std::make_unique<QLockFile>(AutoSaveFolder::path() + QStringLiteral("/aaaaaaaa.lock"));
        // A timeout of zero tries once and returns at once.
        QVERIFY(otherInstance->tryLock(0));
        QFile list(AutoSaveFolder::path() + QStringLiteral("/aaaaaaaa.open"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The canonical path in file-system encoding, one path per line, as the list holds it.
        list.write(QFile::encodeName(QFileInfo(path).canonicalFilePath()) + '\n');
        list.close();
        // Opening the same file here should then bring up the notice that it is open elsewhere.
        act = [&] { window.openFile2(path); };
    }
    // Every run of characters that is not a letter or digit becomes '-':
    // "notice-property-a<b>c.tnsx" is kept as "notice-property-a-b-c-tnsx".
    const ShownBox shown =
        showBox(act, QStringLiteral("notice-%1-%2")
                         .arg(notice, name == longestName ? QStringLiteral("long-name") : name)
                         .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")),
                                  QStringLiteral("-")));
    // The list is removed so later windows don't see the file as open elsewhere.
    QFile::remove(AutoSaveFolder::path() + QStringLiteral("/aaaaaaaa.open"));
    // Deleted by hand, since this score never got a tab.
    delete score;
    // The name as read off the box holds the path with native separators.
    QVERIFY2(shown.read.contains(QDir::toNativeSeparators(path)), qPrintable(shown.read));
    // Shown and copied as the message holds it.
    QCOMPARE(shown.read, shown.text);
    QCOMPARE(shown.copied, shown.text);
    // In the property notice the path is followed by a blank line and then the creator line.
    if (notice == QLatin1String("property"))
        QVERIFY2(shown.read.contains(path + QStringLiteral("\n\nCreated by")),
                 qPrintable(shown.read));
    // Nothing in the box was cut short.
    QCOMPARE(shown.cut, QStringList());
}

// A sample of the resources and a score reopened from its autosave file
// are saved only under a name the user chooses; a cancelled choice writes
// nothing at all.
void TestSaveClose::saveWithoutRealName_data()
{
    // True for a score reopened from its autosave file in the home folder.
    QTest::addColumn<bool>("fromAutoSave");
    // False when the dialog is cancelled.
    QTest::addColumn<bool>("named");
    QTest::newRow("sample, named") << false << true;
    QTest::newRow("sample, cancelled") << false << false;
    QTest::newRow("autosave, named") << true << true;
    QTest::newRow("autosave, cancelled") << true << false;
}

void TestSaveClose::saveWithoutRealName()
{
    // Neither kind of name may be written back to; the save must ask for a new one.
    QFETCH(bool, fromAutoSave);
    QFETCH(bool, named);
    QTemporaryDir dir;
    MainWindow window;
    // The autosave row names the score after its own recovery file; the other row uses the
    // resource sample.
    const QString original =
        fromAutoSave
            ? TestSupport::homePath() + QStringLiteral("/velmora_autosave/x_0_autosave.tnsx")
            : resourceSample;
    Score *score = namedScore(window, original);
    QVERIFY(score);
    window.addScoreTab(score);
    edit(score);
    // Planted only in the autosave row, where its path must be the score's own path: there the
    // score and its recovery file are one file.
    const QString autoSave = fromAutoSave ? plantAutoSave(score) : QString();
    if (fromAutoSave)
        QCOMPARE(autoSave, original);
    const QString path = dir.filePath(QStringLiteral("kept.tnsx"));
    // An empty answer counts as a cancelled dialog.
    prompter().fileAnswers << (named ? path : QString());

    window.saveFile();

    // Exactly one file picker in every row.
    QCOMPARE(prompter().texts(QStringLiteral("saveFileName")).size(), 1);
    // Both start beside the MusicXML file they came from, without the
    // autosave ending: a built-in sample can't be written at its own name.
    QCOMPARE(prompter().prompts.first().folder,
             QFileInfo(TestSupport::samplePath()).absolutePath() + QLatin1Char('/') +
                 (fromAutoSave ? QStringLiteral("x.tnsx") : QFileInfo(original).fileName()));
    // Cancelled, the score keeps its old name and its changes.
    QCOMPARE(score->filePath, named ? path : original);
    QCOMPARE(QFile::exists(path), named);
    QCOMPARE(score->undoStack->isClean(), named);
    // A score without a name of the user's is saved as a new one.
    const QString logLine = fromAutoSave ? QStringLiteral("saveScoreFile completed--------------")
                                         : QStringLiteral("saveAs completed-------------");
    QCOMPARE(score->logText.split('\n').contains(logLine), named);
    // Named, the recovery file is gone and reads as empty; cancelled, it keeps its bytes.
    if (fromAutoSave)
        QCOMPARE(contents(autoSave), named ? QByteArray() : QByteArray("autosaved"));
    // The timer runs afterwards whether the score was written or not.
    QVERIFY(autoSaveRuns(score));
}

// Save As cancelled first, then given a name.
void TestSaveClose::saveAs()
{
    QTemporaryDir dir;
    MainWindow window;
    const QString oldPath = dir.filePath(QStringLiteral("old.tnsx"));
    Score *score = namedScore(window, oldPath);
    QVERIFY(score);
    window.addScoreTab(score);
    edit(score);
    score->setChanged(true);
    const QString oldAutoSave = plantAutoSave(score);
    const QString logBefore = score->logText;

    // Cancelled: nothing at all.
    window.ui->actionSaveAs->trigger();
    // The only prompt is the dialog; with no answer queued it is cancelled.
    QCOMPARE(prompter().prompts.size(), 1);
    // The dialog starts at the score's current name.
    QCOMPARE(prompter().prompts.first().folder, oldPath);
    QCOMPARE(score->filePath, oldPath);
    QVERIFY(score->changed);
    QVERIFY(!score->undoStack->isClean());
    // Nothing was logged, so no save step ran.
    QCOMPARE(score->logText, logBefore);
    QVERIFY(QFile::exists(oldAutoSave));
    // No file at all was written in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());

    const QString path = dir.filePath(QStringLiteral("new.tnsx"));
    // This time the dialog returns a name.
    prompter().fileAnswers << path;
    window.ui->actionSaveAs->trigger();
    QVERIFY(isScoreFile(path));
    // Save As writes only the new name; the old path is still absent.
    QVERIFY(!QFile::exists(oldPath));
    QCOMPARE(score->filePath, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + path);
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("new"));
    QVERIFY(score->undoStack->isClean());
    QVERIFY(!score->changed);
    QVERIFY(score->logText.endsWith(QLatin1String("saveAs completed-------------\n")));
    // The recovery file named after the old path is removed.
    QVERIFY(!QFile::exists(oldAutoSave));
    QVERIFY(autoSaveRuns(score));
}

// Save As from a score whose file is its own recovery file.
void TestSaveClose::saveAsOfReopenedAutoSave()
{
    QTemporaryDir dir;
    MainWindow window;
    Score *score = namedScore(window, TestSupport::homePath() +
                                          QStringLiteral("/velmora_autosave/x_0_autosave.tnsx"));
    QVERIFY(score);
    window.addScoreTab(score);
    edit(score);
    const QString autoSave = plantAutoSave(score);
    // The score's autosave path is its file path, so the planted file is the file the score was
    // opened from.
    QCOMPARE(autoSave, score->filePath);
    prompter().fileAnswers << dir.filePath(QStringLiteral("x.tnsx"));
    // Saved under a chosen name in the temporary folder.
    window.saveAs();
    QVERIFY(isScoreFile(dir.filePath(QStringLiteral("x.tnsx"))));
    // Once written elsewhere, the recovery file the score came from is removed.
    QVERIFY(!QFile::exists(autoSave));
}

// A write that fails leaves the score exactly as unsaved as it was, under
// its old name and with its recovery file.
void TestSaveClose::failedWriteKeepsTheScoreUnsaved_data()
{
    // The score's file name inside the temporary folder; empty leaves it without a name, like an
    // imported score.
    QTest::addColumn<QString>("fileName"); // the score's; empty: imported
    QTest::addColumn<bool>("viaSaveAs");
    // The name given in the dialog; empty when no dialog is expected.
    QTest::addColumn<QString>("chosen"); // in the dialog, when one opens
    // A save in place into a folder that does not exist fails to write.
    QTest::newRow("save, missing folder") << "missing/piece.tnsx" << false << "";
    QTest::newRow("save untitled, missing folder") << "" << false << "missing/new.tnsx";
    // The chosen name is an existing folder, which can't be written as a file.
    QTest::newRow("save untitled, a folder") << "" << false << "folder";
    QTest::newRow("save as, a folder") << "piece.tnsx" << true << "folder";
    QTest::newRow("save as, missing folder") << "piece.tnsx" << true << "missing/new.tnsx";
}

void TestSaveClose::failedWriteKeepsTheScoreUnsaved()
{
    // Every row makes the write fail and checks that nothing about the score or window changed.
    QFETCH(QString, fileName);
    QFETCH(bool, viaSaveAs);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    // The folder chosen in the "a folder" rows.
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    MainWindow window;
    // An empty name leaves the path empty, as an imported score has it.
    const QString oldPath = fileName.isEmpty() ? QString() : dir.filePath(fileName);
    Score *score = importedScore(window);
    QVERIFY(score);
    // Replaces the name set by the import, so the score has exactly this name.
    score->filePath = oldPath;
    window.addScoreTab(score);
    // Set by hand, so the test can see that the failed save changed neither tab nor title.
    window.tabWidget->setTabText(0, QStringLiteral("shown"));
    window.setWindowTitle(QStringLiteral("Velmora - before"));
    edit(score);
    const QString autoSave = plantAutoSave(score);
    // The name the write was meant to take: the chosen one if any, else the score's own; the
    // answer is queued only when a dialog is expected.
    const QString target = chosen.isEmpty() ? oldPath : dir.filePath(chosen);
    if (!chosen.isEmpty())
        prompter().fileAnswers << target;

    if (viaSaveAs)
        window.saveAs();
    else
        window.saveFile();

    // Exactly one warning, beginning with the target the write failed on.
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(target)),
             qPrintable(warnings.first()));
    // The score keeps its old name, even when the dialog chose another.
    QCOMPARE(score->filePath, oldPath);
    QVERIFY(!score->undoStack->isClean());
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("shown"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - before"));
    QVERIFY(!score->logText.contains(QLatin1String("saveScoreFile completed")));
    QVERIFY(!score->logText.contains(QLatin1String("saveAs completed")));
    // The recovery file keeps its bytes.
    QCOMPARE(contents(autoSave), QByteArray("autosaved"));
    QVERIFY(autoSaveRuns(score));
    // A name that was never written is not added to the recent list.
    QVERIFY(!window.recentFiles.contains(target));
}

void TestSaveClose::saveAsOriginal_data()
{
    // The score's file name; the command takes the name without its "_update" or "_copy" ending.
    QTest::addColumn<QString>("fileName");
    // True when a file already stands at the target.
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("answer");
    // The name the score should be written under; empty when nothing is written.
    QTest::addColumn<QString>("written"); // empty: nothing written
    QTest::addColumn<QString>("warning");
    // True for a score imported from MusicXML at fileName and never saved.
    QTest::addColumn<bool>("imported"); // from MusicXML at fileName, never saved
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel << false;
    // "piece_update.tnsx" is written as "piece.tnsx".
    QTest::newRow("update") << "piece_update.tnsx" << false << yes << "piece.tnsx"
                            << "" << false;
    QTest::newRow("update, replace") << "piece_update.tnsx" << true << yes << "piece.tnsx"
                                     << "" << false;
    // An existing target and No to replacing it: nothing written, and the target keeps its bytes.
    QTest::newRow("update, keep") << "piece_update.tnsx" << true << no << ""
                                  << "" << false;
    QTest::newRow("update, cancel") << "piece_update.tnsx" << true << cancel << ""
                                    << "" << false;
    // Both endings go: "piece_copy_update.tnsx" also gives "piece.tnsx".
    QTest::newRow("copy then update") << "piece_copy_update.tnsx" << false << yes << "piece.tnsx"
                                      << "" << false;
    // A number after "_update" goes too.
    QTest::newRow("numbered update") << "piece_update2.tnsx" << false << yes << "piece.tnsx"
                                     << "" << false;
    // Only "_copy" goes; the dots after it stay: "piece_copy.v2.tnsx" gives "piece.v2.tnsx".
    QTest::newRow("copy, dots") << "piece_copy.v2.tnsx" << false << yes << "piece.v2.tnsx"
                                << "" << false;
    // Only the file's own name loses its ending; the folder keeps its name.
    QTest::newRow("folder holds the name")
        << "piece_update/piece_update.tnsx" << false << yes << "piece_update/piece.tnsx"
        << "" << false;
    // Without either ending the command warns and writes nothing.
    QTest::newRow("no suffix") << "piece.tnsx" << false << yes << ""
                               << "File name: (piece) does not have '_update...' nor '_copy' "
                                  "suffix!"
                               << false;
    // An ending in the folder's name alone does not count; the warning names only the base name.
    QTest::newRow("suffix in the folder only") << "x_copy/piece.tnsx" << false << yes << ""
                                               << "File name: (piece) does not have "
                                                  "'_update...' nor '_copy' suffix!"
                                               << false;
    // The score document never takes the place of the user's MusicXML file.
    QTest::newRow("imported MusicXML") << "piece_update.musicxml" << false << yes << "piece.tnsx"
                                       << "" << true;
    // Here a user's "piece.musicxml" stands beside it and must keep its bytes.
    QTest::newRow("imported MusicXML, its original there")
        << "piece_update.musicxml" << false << yes << "piece.tnsx"
        << "" << true;
}

void TestSaveClose::saveAsOriginal()
{
    // One action, checked for its warning, its question and what it writes or leaves.
    QFETCH(QString, fileName);
    QFETCH(bool, targetExists);
    QFETCH(int, answer);
    QFETCH(QString, written);
    QFETCH(QString, warning);
    QFETCH(bool, imported);
    QTemporaryDir dir;
    const QString source = dir.filePath(fileName);
    // Makes the subfolder that the folder rows need.
    QDir().mkpath(QFileInfo(source).path());
    const QString musicXml = dir.filePath(QStringLiteral("piece.musicxml"));
    // Only the row whose tag ends this way writes the user's MusicXML file.
    if (QString(QTest::currentDataTag()).endsWith(QLatin1String("its original there"))) {
        QFile file(musicXml);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's MusicXML");
    }
    // Rows that write nothing still check "piece.tnsx", which holds "older" when it existed
    // beforehand.
    const QString target = dir.filePath(written.isEmpty() ? QStringLiteral("piece.tnsx") : written);
    // A file already at the target, so the command asks whether to replace it.
    if (targetExists) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older");
    }
    MainWindow window;
    Score *score = namedScore(window, source);
    QVERIFY(score);
    // An imported score: the sample's MusicXML is copied to the source path, and the score has no
    // file name of its own, only the MusicXML one.
    if (imported) {
        QVERIFY(QFile::copy(TestSupport::samplePath(), source));
        score->filePath.clear();
        score->musicXmlFilePath = source;
    }
    window.addScoreTab(score);
    edit(score);
    const QString autoSave = plantAutoSave(score);
    // One answer queued; it is used only when the replace question is asked.
    prompter().questionAnswers << QMessageBox::StandardButton(answer);

    window.ui->actionSaveAsOriginal->trigger();

    // A warning appears only in the rows that expect one.
    QCOMPARE(prompter().texts(QStringLiteral("warning")),
             warning.isEmpty() ? QStringList() : QStringList{warning});
    // The replace question is asked only when the target already exists.
    QCOMPARE(prompter().texts(QStringLiteral("question")),
             targetExists
                 ? QStringList{QStringLiteral("File: '%1' already exists. Do you want to replace?")
                                   .arg(target)}
                 : QStringList());
    // Nothing written: the score keeps its name, its changes and its recovery file, and the target
    // is untouched.
    if (written.isEmpty()) {
        QCOMPARE(score->filePath, source);
        QCOMPARE(contents(target), targetExists ? QByteArray("older") : QByteArray());
        QVERIFY(!score->undoStack->isClean());
        QVERIFY(QFile::exists(autoSave));
    } else {
        // Written: the score takes the target's name and is saved.
        QVERIFY(isScoreFile(target));
        QCOMPARE(score->filePath, target);
        // QFileInfo::baseName stops at the first dot, so "piece.v2.tnsx" shows as "piece".
        QCOMPARE(window.tabWidget->tabText(0), QFileInfo(target).baseName());
        QVERIFY(score->undoStack->isClean());
        QVERIFY(score->logText.endsWith(QLatin1String("saveAs completed-------------\n")));
        QVERIFY(!QFile::exists(autoSave));
    }
    // An imported file stays as it was; a score file was never written.
    QCOMPARE(QFile::exists(source), imported);
    if (imported)
        QCOMPARE(contents(source), contents(TestSupport::samplePath()));
    // A user's MusicXML file that was there keeps its bytes.
    if (QFile::exists(musicXml))
        QCOMPARE(contents(musicXml), QByteArray("the user's MusicXML"));
    // The timer runs afterwards in every row.
    QVERIFY(autoSaveRuns(score));
}

void TestSaveClose::duplicateOpensAnUnsavedCopy()
{
    QTemporaryDir dir;
    // A subfolder, to show that the copy's name stays in the source's folder.
    QDir(dir.path()).mkdir(QStringLiteral("m"));
    MainWindow window;
    const QString path = dir.filePath(QStringLiteral("m/piece.tnsx"));
    Score *source = namedScore(window, path);
    QVERIFY(source);
    window.addScoreTab(source);
    // The source is drawn before it is duplicated.
    source->generateScore();
    // The copy must take this number, and the counter must then move by one.
    const int counterBefore = window.scoreCounter;

    window.ui->actionDuplicate->trigger();

    // The copy opens in a second tab, which becomes the current one.
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->currentIndex(), 1);
    Score *copy = window.currentScore();
    QVERIFY(copy != source);
    // The copy's name adds "_copy" to the source's base name.
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("piece_copy"));
    const QString copyPath = dir.filePath(QStringLiteral("m/piece_copy.tnsx"));
    // It takes that path in the same folder, yet the folder stays empty: nothing is written.
    QCOMPARE(copy->filePath, copyPath);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + copyPath);
    // The copy counts as changed, so closing it asks about saving.
    QVERIFY(copy->changed);
    // The copy's zoom factor is 0.6.
    QCOMPARE(copy->zoomFactor, 0.6);
    QVERIFY(copy->logText.endsWith(QLatin1String("duplicate completed--------------\n")));
    QCOMPARE(copy->scoreNumber, counterBefore);
    QCOMPARE(window.scoreCounter, counterBefore + 1);
    // The copy autosaves from the start.
    QVERIFY(autoSaveRuns(copy));
    // A model of its own, loaded from the source's document and drawn.
    QCOMPARE(copy->parts.size(), source->parts.size());
    QCOMPARE(copy->measures.size(), source->measures.size());
    // Different measure objects: the copy has a model of its own, not one shared with the source.
    QVERIFY(copy->measures.first() != source->measures.first());
    // More than ten scene items means the copy was drawn, not only loaded.
    QVERIFY(copy->scene->items().size() > 10);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("m"))).entryList(QDir::Files), QStringList());
    // Duplicating leaves nothing in the source's log.
    QVERIFY(!source->logText.contains(QLatin1String("duplicate")));
}

// The copy's tab as the user sees it: its name on the tab and its score
// drawn in the view. The picture is kept under build/look/s44/.
void TestSaveClose::duplicateIsDrawnOnScreen()
{
    // The copy is checked on a shown window: visible, its first measure in view and ink painted.
    QTemporaryDir dir;
    MainWindow window;
    // A small window, so only part of the page fits in the view.
    window.resize(520, 420);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Score *source = namedScore(window, dir.filePath(QStringLiteral("piece.tnsx")));
    QVERIFY(source);
    window.addScoreTab(source);
    window.duplicate();
    // Lets the view lay out, scroll and paint before it is measured and grabbed.
    QApplication::processEvents();
    Score *copy = window.currentScore();
    QVERIFY(copy != source);
    QVERIFY(copy->isVisible());
    // Its first measure is in sight (in vertical writing it stands at the
    // page's right edge, away from where a fresh view starts).
    const Measure *first = copy->measures.first();
    // The measure's position and size are multiplied by the page's scale factor to give scene
    // coordinates, comparable with the view's area.
    const double s = copy->page->scaleFactor;
    const QRectF firstArea(first->originX * s, first->originY * s, first->width * s,
                           first->height * s);
    // The viewport's rectangle mapped into the scene: the area in sight.
    const QRectF seen = copy->mapToScene(copy->viewport()->rect()).boundingRect();
    // On failure the message shows the area in sight.
    QVERIFY2(seen.intersects(firstArea), qPrintable(QStringLiteral("seen %1,%2 %3x%4")
                                                        .arg(seen.x())
                                                        .arg(seen.y())
                                                        .arg(seen.width())
                                                        .arg(seen.height())));
    // Ink in the view: more than the page's white and the backdrop.
    const QImage view = copy->viewport()->grab().toImage();
    // Every second pixel in each direction, a quarter of all pixels, is enough to count colours.
    QSet<QRgb> colours;
    for (int y = 0; y < view.height(); y += 2) {
        for (int x = 0; x < view.width(); x += 2)
            colours.insert(view.pixel(x, y));
    }
    // More than eight colours: the view holds drawn notation, not only blank page and backdrop.
    QVERIFY2(colours.size() > 8, qPrintable(QString::number(colours.size())));
    // The picture goes to look/s44 beside the build's application folder.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../look/s44");
    QDir().mkpath(folder);
    // The whole window is grabbed, so the tab's name appears in the picture.
    QVERIFY(window.grab().save(folder + QStringLiteral("/duplicate.png")));
}

// How a tab is closed (its button or Close), what its score is and the
// answer given: the question asked, whether the tab goes, what is written
// and the autosave file.
void TestSaveClose::closeQuestions_data()
{
    // True for the tab's close button, false for the Close command.
    QTest::addColumn<bool>("byButton");
    // True for a score with a file name, false for one imported and never saved.
    QTest::addColumn<bool>("named");
    QTest::addColumn<bool>("changed");
    // The button given to the question, if one is asked.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question"); // %1: the score's path; empty: none
    QTest::addColumn<bool>("closed");
    // True when a score file should exist at the path afterwards.
    QTest::addColumn<bool>("written");
    // The log's expected ending; empty when nothing is written.
    QTest::addColumn<QString>("logLine");
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel;
    // The button asks even about an unchanged score that was never written; Close does not.
    QTest::newRow("button, untitled unchanged, cancel")
        << true << false << false << cancel << unsavedQuestion << false << false << "";
    QTest::newRow("button, untitled unchanged, no")
        << true << false << false << no << unsavedQuestion << true << false << "";
    QTest::newRow("close, untitled unchanged")
        << false << false << false << cancel << "" << true << false << "";
    // An unchanged score with a name closes without a question.
    QTest::newRow("button, named unchanged")
        << true << true << false << cancel << "" << true << false << "";
    QTest::newRow("button, named changed, cancel")
        << true << true << true << cancel << updatedQuestion << false << false << "";
    QTest::newRow("button, named changed, no")
        << true << true << true << no << updatedQuestion << true << false << "";
    // Each way of closing logs its own save path: the button ends with saveScoreFile, Close with
    // saveFile, and an untitled score with saveAs.
    QTest::newRow("button, named changed, yes")
        << true << true << true << yes << updatedQuestion << true << true
        << "saveScoreFile completed--------------\n";
    QTest::newRow("close, named changed, cancel")
        << false << true << true << cancel << updatedQuestion << false << false << "";
    QTest::newRow("close, named changed, no")
        << false << true << true << no << updatedQuestion << true << false << "";
    QTest::newRow("close, named changed, yes")
        << false << true << true << yes << updatedQuestion << true << true
        << "saveFile completed--------------\n";
    QTest::newRow("close, untitled changed, yes")
        << false << false << true << yes << unsavedQuestion << true << true
        << "saveAs completed--------------\n";
    QTest::newRow("close, untitled changed, no")
        << false << false << true << no << unsavedQuestion << true << false << "";
    QTest::newRow("button, untitled changed, yes")
        << true << false << true << yes << unsavedQuestion << true << true
        << "saveAs completed--------------\n";
}

// Closes one tab in the way and state the row gives and checks questions, beeps, tabs, files and
// timer.
void TestSaveClose::closeQuestions()
{
    QFETCH(bool, byButton);
    QFETCH(bool, named);
    QFETCH(bool, changed);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    QFETCH(QString, logLine);
    QTemporaryDir dir;
    MainWindow window;
    const QString path = dir.filePath(QStringLiteral("piece.tnsx"));
    // An imported score keeps its MusicXML name, which the untitled question shows.
    Score *score = named ? namedScore(window, path) : importedScore(window);
    QVERIFY(score);
    window.addScoreTab(score);
    if (changed)
        edit(score);
    const QString autoSave = plantAutoSave(score);
    prompter().questionAnswers << QMessageBox::StandardButton(answer);
    // An untitled score answered Yes is asked for a name; it is written at the same path a named
    // score would take.
    if (!named)
        prompter().fileAnswers << path;
    // QPointer becomes null once the tab's window is deleted, which may happen later in the event
    // loop.
    QPointer<ScoreWindow> tab = window.scoreWindows.first();

    // Emitting the signal acts like a click on the tab's close button.
    if (byButton)
        emit window.tabWidget->tabCloseRequested(0);
    else
        window.ui->actionClose->trigger();

    // Named scores are asked about by path, untitled ones by their MusicXML path; for rows without
    // a question the text is unused.
    const QString asked = question.arg(named ? path : score->musicXmlFilePath);
    QCOMPARE(prompter().texts(QStringLiteral("question")),
             question.isEmpty() ? QStringList() : QStringList{asked});
    // Each question comes with one beep.
    QCOMPARE(prompter().beeps, question.isEmpty() ? 0 : 1);
    QCOMPARE(window.tabWidget->count(), closed ? 0 : 1);
    QCOMPARE(window.scoreWindows.size(), closed ? 0 : 1);
    // A score file stands at the path only in the rows that wrote it.
    QCOMPARE(isScoreFile(path), written);
    if (!logLine.isEmpty())
        QVERIFY2(score->logText.endsWith(logLine), qPrintable(score->logText));
    // Kept only while the score keeps unsaved changes: however a score
    // closes, nothing of it is left to recover.
    const bool autoSaveKept = !closed;
    QCOMPARE(QFile::exists(autoSave), autoSaveKept);
    // A closed score's timer stops, and its tab window is deleted, waited for with QTRY_VERIFY.
    if (closed) {
        QVERIFY(!autoSaveRuns(score));
        QTRY_VERIFY(!tab);
    } else {
        QVERIFY(autoSaveRuns(score));
    }
}

void TestSaveClose::closingAnotherTabKeepsTheShownOne()
{
    QTemporaryDir dir;
    MainWindow window;
    // Three named scores in tabs 0, 1 and 2.
    Score *scores[3];
    for (int i = 0; i < 3; ++i) {
        scores[i] = namedScore(window, dir.filePath(QStringLiteral("p%1.tnsx").arg(i)));
        QVERIFY(scores[i]);
        window.addScoreTab(scores[i]);
    }
    // Tab 1 is shown, and its title is kept to compare after the closes.
    window.tabWidget->setCurrentIndex(1);
    const QString title = window.windowTitle();
    // The first one is saved as it closes: its own tab, not the shown one.
    edit(scores[0]);
    // Yes answers the question for the changed score in tab 0.
    prompter().questionAnswers << QMessageBox::Yes;
    emit window.tabWidget->tabCloseRequested(0);
    // The score of the closing tab is written, not the one shown.
    QVERIFY(isScoreFile(dir.filePath(QStringLiteral("p0.tnsx"))));
    // The shown tab and title stay as they were.
    QCOMPARE(window.currentScore(), scores[1]);
    QCOMPARE(window.windowTitle(), title);
    // With tab 0 gone, index 1 now holds the third score, unchanged, which closes without a
    // question while the shown one stays.
    emit window.tabWidget->tabCloseRequested(1);
    QCOMPARE(window.currentScore(), scores[1]);
    QCOMPARE(window.tabWidget->count(), 1);
}

// On exit the window asks about each unsaved score from the last tab back and stops at the first
// Cancel.
void TestSaveClose::exitAsksFromTheLastTab()
{
    QTemporaryDir dir;
    MainWindow window;
    // The window is shown, so the check that a refused close leaves it visible means something.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList paths;
    // Three named scores, each changed.
    for (int i = 0; i < 3; ++i) {
        paths << dir.filePath(QStringLiteral("p%1.tnsx").arg(i));
        Score *score = namedScore(window, paths.last());
        QVERIFY(score);
        window.addScoreTab(score);
        edit(score);
    }
    window.tabWidget->setCurrentIndex(0);
    // A recent list stored, then cleared: the refused exit still stores it.
    QFile existing(dir.filePath(QStringLiteral("recent.tnsx")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.close();
    window.addRecentFile(existing.fileName());
    // The window's settings store, read here apart from the window.
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Main"));
    QCOMPARE(settings.value(QStringLiteral("recentFiles")).toStringList(),
             QStringList{existing.fileName()});
    // Yes answers the question about clearing the recent list.
    prompter().questionAnswers << QMessageBox::Yes;
    window.clearRecentFiles();
    prompter().reset();
    // No to the question about the last tab's score, which then closes unsaved, and Cancel to the
    // next one, which stops the exit.
    prompter().questionAnswers << QMessageBox::No << QMessageBox::Cancel;

    // Refused: close() returns false.
    QVERIFY(!window.close());

    // After sync the store shows the cleared list, written even though the exit was refused.
    settings.sync();
    QCOMPARE(settings.value(QStringLiteral("recentFiles")).toStringList(), QStringList());
    // Asked about the last tab first, then the middle one; after the Cancel the first tab is never
    // asked about.
    QCOMPARE(prompter().texts(QStringLiteral("question")),
             (QStringList{updatedQuestion.arg(paths[2]), updatedQuestion.arg(paths[1])}));
    // Two tabs stay, and the shown one is the score that answered Cancel.
    QCOMPARE(window.tabWidget->count(), 2);
    QVERIFY(window.isVisible());
    QCOMPARE(window.tabWidget->currentIndex(), 1);
    // The kept score's timer runs again.
    QVERIFY(autoSaveRuns(window.currentScore()));

    // Nothing left unsaved: every tab goes, and so does the window.
    for (ScoreWindow *tab : std::as_const(window.scoreWindows))
        tab->score->undoStack->setClean();
    prompter().reset();
    // Now the exit goes through: every tab closes, nothing is asked and the window hides.
    QVERIFY(window.exitProg());
    QCOMPARE(window.tabWidget->count(), 0);
    QVERIFY(prompter().prompts.isEmpty());
    QVERIFY(!window.isVisible());
}

void TestSaveClose::closeScoresOnLeftTabs_data()
{
    QTest::addColumn<int>("current");
    // The first answer is for the question about all scores on the left; the rest go to the
    // per-score questions.
    QTest::addColumn<QList<int>>("answers"); // the first: the question on all
    QTest::addColumn<QStringList>("left");   // tab texts, in order
    QTest::addColumn<QString>("shown");
    // Whether each tab's recovery file should still exist afterwards.
    QTest::addColumn<QList<bool>>("autoSaveLeft"); // per tab, before the command
    using B = QList<bool>;
    const int yes = QMessageBox::Yes;
    const int no = QMessageBox::No;
    const int cancel = QMessageBox::Cancel;
    // No tabs on the left of the first one: nothing is asked and nothing closes.
    QTest::newRow("first tab") << 0 << QList<int>{} << QStringList{"p0", "p1", "p2", "p3"} << "p0"
                               << B{true, true, true, true};
    // Yes closes both left tabs without saving and removes their recovery files.
    QTest::newRow("yes") << 2 << QList<int>{yes} << QStringList{"p2", "p3"} << "p2"
                         << B{false, false, true, true};
    // Cancel keeps every tab and every recovery file.
    QTest::newRow("cancel") << 2 << QList<int>{cancel} << QStringList{"p0", "p1", "p2", "p3"}
                            << "p2" << B{true, true, true, true};
    // Per score from right to left: p2 no, p1 cancel (kept), p0 no.
    QTest::newRow("no, one kept") << 3 << QList<int>{no, no, cancel, no} << QStringList{"p1", "p3"}
                                  << "p3" << B{false, true, false, true};
}

void TestSaveClose::closeScoresOnLeftTabs()
{
    QFETCH(int, current);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, left);
    QFETCH(QString, shown);
    QFETCH(QList<bool>, autoSaveLeft);
    QTemporaryDir dir;
    MainWindow window;
    QStringList autoSaves;
    QStringList paths;
    // Four named, changed scores, each with a recovery file and tab text p0 to p3.
    for (int i = 0; i < 4; ++i) {
        paths << dir.filePath(QStringLiteral("p%1.tnsx").arg(i));
        Score *score = namedScore(window, paths.last());
        QVERIFY(score);
        window.addScoreTab(score);
        window.tabWidget->setTabText(i, QStringLiteral("p%1").arg(i));
        edit(score);
        autoSaves << plantAutoSave(score);
    }
    window.tabWidget->setCurrentIndex(current);
    for (int answer : answers)
        prompter().questionAnswers << QMessageBox::StandardButton(answer);

    // Closes only the tabs left of the current one; tabs to its right stay.
    window.ui->actionCloseOtherScores->trigger();

    // The expected questions: the general one whenever answers are queued and, after No, one for
    // each left score from right to left.
    QStringList asked;
    if (!answers.isEmpty())
        asked << "Do you want to close all scores on the left hand side tabs without saving?";
    if (answers.value(0) == QMessageBox::No) {
        for (int i = current - 1; i >= 0; --i)
            asked << updatedQuestion.arg(paths[i]);
    }
    QCOMPARE(prompter().texts(QStringLiteral("question")), asked);
    QStringList texts;
    for (int i = 0; i < window.tabWidget->count(); ++i)
        texts << window.tabWidget->tabText(i);
    // The tabs that stay, in order.
    QCOMPARE(texts, left);
    QCOMPARE(window.scoreWindows.size(), left.size());
    // The tab that was shown is still shown.
    QCOMPARE(window.tabWidget->tabText(window.tabWidget->currentIndex()), shown);
    for (int i = 0; i < 4; ++i)
        QVERIFY2(QFile::exists(autoSaves[i]) == autoSaveLeft[i], qPrintable(autoSaves[i]));
    // Nothing was saved.
    for (const QString &path : paths)
        QVERIFY(!QFile::exists(path));
}

// The forced close of the current tab asks nothing, even about an unsaved score.
void TestSaveClose::closeFileForcedAsksNothing()
{
    MainWindow window;
    Score *first = importedScore(window);
    Score *second = importedScore(window);
    QVERIFY(first && second);
    window.addScoreTab(first);
    window.addScoreTab(second);
    edit(second);
    const QString autoSave = plantAutoSave(second);
    // Catches the messages the window logs, checked at the end.
    TestSupport::MessageCapture capture;
    // The second tab is current, so that is the one closed.
    window.closeFileForced();
    QVERIFY(prompter().prompts.isEmpty());
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.currentScore(), first);
    // The forced close keeps the recovery file, while the ordinary closes in closeQuestions remove
    // it.
    QVERIFY(QFile::exists(autoSave));
    // Its timer is stopped.
    QVERIFY(!autoSaveRuns(second));
    QVERIFY(capture.contains(QStringLiteral("closeFileForced tab = 1")));
    // Removed here, so its file does not stay on after the case.
    QFile::remove(autoSave);
}

// A save before closing that writes nothing (the write failed, or the
// name was not given) keeps the tab and the score's unsaved state.
void TestSaveClose::closeWithoutWriteKeepsTheTab_data()
{
    QTest::addColumn<QString>("how");
    // "missing/..." makes the write fail; the autosave name is placed in the home folder.
    QTest::addColumn<QString>("fileName"); // "" for the resource sample
    // Answers in the order the questions come.
    QTest::addColumn<QList<int>>("answers");
    // The first four rows answer Yes to saving, and the write then fails.
    QTest::newRow("button, failed write") << "button"
                                          << "missing/p.tnsx" << QList<int>{QMessageBox::Yes};
    QTest::newRow("close, failed write") << "close"
                                         << "missing/p.tnsx" << QList<int>{QMessageBox::Yes};
    // For the left tabs, No to closing all without saving, then Yes to saving this score.
    QTest::newRow("left tabs, failed write")
        << "left"
        << "missing/p.tnsx" << QList<int>{QMessageBox::No, QMessageBox::Yes};
    QTest::newRow("exit, failed write") << "exit"
                                        << "missing/p.tnsx" << QList<int>{QMessageBox::Yes};
    // The resource sample answered Yes: the file picker opens with no answer queued, so no name is
    // given.
    QTest::newRow("button, sample not named") << "button"
                                              << "" << QList<int>{QMessageBox::Yes};
    QTest::newRow("close, sample not named") << "close"
                                             << "" << QList<int>{QMessageBox::Yes};
    // A score reopened from its recovery file also needs a name of the user's; none is given.
    QTest::newRow("close, autosave not named")
        << "close"
        << "velmora_autosave/x_0_autosave.tnsx" << QList<int>{QMessageBox::Yes};
}

void TestSaveClose::closeWithoutWriteKeepsTheTab()
{
    // Each way of closing, with a save that writes nothing, must leave the tab and the score's
    // unsaved state.
    QFETCH(QString, how);
    QFETCH(QString, fileName);
    QFETCH(QList<int>, answers);
    QTemporaryDir dir;
    MainWindow window;
    // Only the autosave row's path lies in the home folder.
    const bool inHome = fileName.startsWith(QLatin1String("velmora_autosave"));
    const QString path = fileName.isEmpty() ? resourceSample
                         : inHome           ? TestSupport::homePath() + '/' + fileName
                                            : dir.filePath(fileName);
    Score *score = namedScore(window, path);
    QVERIFY(score);
    window.addScoreTab(score);
    window.tabWidget->setTabText(0, QStringLiteral("kept"));
    edit(score);
    const QString autoSave = plantAutoSave(score);
    // The left row adds a second tab to the right, so the kept score is on the left of another
    // tab.
    if (how == QLatin1String("left")) {
        Score *right = importedScore(window);
        QVERIFY(right);
        window.addScoreTab(right);
    }
    for (int answer : answers)
        prompter().questionAnswers << QMessageBox::StandardButton(answer);

    // Set only by the exit row; false also for every other way of closing.
    bool exited = false;
    if (how == QLatin1String("button"))
        emit window.tabWidget->tabCloseRequested(0);
    else if (how == QLatin1String("close"))
        window.closeFile();
    else if (how == QLatin1String("left"))
        window.closeOtherFiles();
    else
        exited = window.exitProg();

    // The exit was refused.
    QVERIFY(!exited);
    // The score's tab stays; in the left row the right tab stays too.
    QCOMPARE(window.scoreWindows.size(), how == QLatin1String("left") ? 2 : 1);
    QCOMPARE(window.scoreWindows.first()->score, score);
    // The tab text set by hand is unchanged.
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("kept"));
    QCOMPARE(score->filePath, path);
    QVERIFY(!score->undoStack->isClean());
    // The recovery file keeps its bytes.
    QCOMPARE(contents(autoSave), QByteArray("autosaved"));
    QVERIFY(autoSaveRuns(score));
    const int warnings = prompter().texts(QStringLiteral("warning")).size();
    // Only the failed write warns; a cancelled name shows no warning.
    QCOMPARE(warnings, fileName.startsWith(QLatin1String("missing")) ? 1 : 0);
    // Removed here, as some rows place it in the home folder.
    QFile::remove(autoSave);
}

// The timer is off whenever the user is asked or a file written, and runs
// again when the tab stays.
void TestSaveClose::autoSaveTimerPausesWhileAskingAndWriting_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("named");
    QTest::addColumn<QList<int>>("answers");
    // How many questions, file pickers and writes the watch should record.
    QTest::addColumn<int>("events"); // questions, pickers and writes seen
    // A named save is one write; untitled save and Save As add a picker first; the close rows ask
    // one question, and the untitled Yes adds a picker.
    QTest::newRow("save") << "save" << true << QList<int>{} << 1;
    QTest::newRow("save untitled") << "save" << false << QList<int>{} << 2;
    QTest::newRow("save as") << "saveAs" << true << QList<int>{} << 2;
    QTest::newRow("button, cancel") << "button" << true << QList<int>{QMessageBox::Cancel} << 1;
    QTest::newRow("button untitled, yes, cancelled name")
        << "button" << false << QList<int>{QMessageBox::Yes} << 2;
    QTest::newRow("close, cancel") << "close" << true << QList<int>{QMessageBox::Cancel} << 1;
}

void TestSaveClose::autoSaveTimerPausesWhileAskingAndWriting()
{
    QFETCH(QString, how);
    QFETCH(bool, named);
    QFETCH(QList<int>, answers);
    QFETCH(int, events);
    QTemporaryDir dir;
    MainWindow window;
    // A named score with a path in the temporary folder, or an untitled imported one.
    Score *score =
        named ? namedScore(window, dir.filePath(QStringLiteral("p.tnsx"))) : importedScore(window);
    QVERIFY(score);
    window.addScoreTab(score);
    edit(score);
    for (int answer : answers)
        prompter().questionAnswers << QMessageBox::StandardButton(answer);
    // The button rows get no file answer, so the untitled picker is cancelled.
    if (how != QLatin1String("button"))
        prompter().fileAnswers << dir.filePath(QStringLiteral("q.tnsx"));
    // The timer runs before the action, so each false state recorded below comes from the action.
    QVERIFY(autoSaveRuns(score));
    {
        // Scoped, so the watch's hooks are removed before the final checks.
        TimerWatch watch(score);
        if (how == QLatin1String("save"))
            window.saveFile();
        else if (how == QLatin1String("saveAs"))
            window.saveAs();
        else if (how == QLatin1String("button"))
            emit window.tabWidget->tabCloseRequested(0);
        else
            window.closeFile();
        // Save As asks before it stops the timer; everything after is
        // done with the timer off.
        QList<bool> expected(events, false);
        // Only Save As records a running timer, at its picker.
        if (how == QLatin1String("saveAs"))
            expected[0] = true;
        // Each event in order against the expected timer state.
        QCOMPARE(watch.states, expected);
    }
    // Every row leaves the tab open, and the timer runs again afterwards.
    QCOMPARE(window.tabWidget->count(), 1);
    QVERIFY(autoSaveRuns(score));
}

VELMORA_TEST_MAIN(TestSaveClose)

} // namespace tst_save_close
#include "tst_save_close.moc"
