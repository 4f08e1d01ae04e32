// Whose autosave files a start may offer and delete: only those the program
// wrote as autosave files, and only those of instances that no longer run.
// Scores made from a recovered score are saved where the user says, a clean
// session leaves nothing to recover, and two instances never share a file.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "dialogs/messagetext.h"
#include "document/autosavefolder.h"
#include "document/safewrite.h"
#include "model/score.h"
#include "platform/diskstamp.h"
#include "view/scorewindow.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QMap>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTabWidget>
#include <QUndoStack>

namespace tst_autosave_ownership {

using TestSupport::prompter;

namespace {

QString autoSaveFile(const QString &name)
{
    return AutoSaveFolder::path() + QLatin1Char('/') + name;
}

QString userFolder()
{
    return TestSupport::homePath() + QStringLiteral("/music");
}

// The bundled sample imported and written as a score file at `path`.
bool writeSampleScore(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    Score score(QStringLiteral("test"), 0, false);
    return score.readMusicXmlFile(TestSupport::samplePath()) && score.parseScoreXml(false) &&
           score.saveFileAs(path);
}

bool writeText(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A process id that no process holds any more: a child that has ended.
qint64 deadProcessId()
{
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    if (!child.waitForStarted())
        return 0;
    const qint64 pid = child.processId();
    child.kill();
    child.waitForFinished();
    return pid;
}

// The autosave files in the folder, by name (the lock files left out).
QStringList autoSaveNames()
{
    return QDir(AutoSaveFolder::path())
        .entryList({QStringLiteral("*_autosave.tnsx")}, QDir::Files, QDir::Name);
}

int recoveryQuestions()
{
    int count = 0;
    for (const auto &prompt : std::as_const(prompter().prompts))
        count += prompt.kind == QLatin1String("dialog");
    return count;
}

// How the question starts where a recovered score can't tell whether its
// file changed since the loss.
QString cantTell()
{
    return QStringLiteral("may have changed on disk since the window that closed");
}

// One edit on the undo stack.
void edit(Score *score)
{
    score->undoStack->push(new QUndoCommand(QStringLiteral("UpdateStyle")));
}

} // namespace

class TestAutoSaveOwnership : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void scoresMadeFromARecoveredScoreAreSavedWhereTheUserSays_data();
    void scoresMadeFromARecoveredScoreAreSavedWhereTheUserSays();
    void onlyFilesOfEndedInstancesAreOfferedAndDeleted_data();
    void onlyFilesOfEndedInstancesAreOfferedAndDeleted();
    void instancesWriteFilesOfTheirOwn();
    void aCleanSessionLeavesNothingToRecover_data();
    void aCleanSessionLeavesNothingToRecover();
    void unwritableFolderDeletesNothing();
    void aKilledInstancesLockAndListGoWithItsFiles_data();
    void aKilledInstancesLockAndListGoWithItsFiles();
    void aRecoveredScoreStandsForItsOriginal_data();
    void aRecoveredScoreStandsForItsOriginal();
    void aFileOpenInAnotherInstanceIsSaid_data();
    void aFileOpenInAnotherInstanceIsSaid();
    void theOpenFilesAreListedWhileOpen();
    void everyFileOfEveryKilledInstanceIsOffered_data();
    void everyFileOfEveryKilledInstanceIsOffered();
    void aRecoveredScoreAsksBeforeReplacingWorkSavedSince_data();
    void aRecoveredScoreAsksBeforeReplacingWorkSavedSince();
    void theLongestNamesAutosaveAndRecover_data();
    void theLongestNamesAutosaveAndRecover();
};

void TestAutoSaveOwnership::init()
{
    prompter().reset();
    AutoSaveFolder::endInstance();
    QDir(AutoSaveFolder::path()).removeRecursively();
    QDir(userFolder()).removeRecursively();
    QFile::remove(QDir::homePath() + QStringLiteral("/musescore_exported.musicxml"));
}

void TestAutoSaveOwnership::cleanup()
{
    DiskStamp::setChangeTimeFollowsModification(false);
    QFile::remove(AutoSaveFolder::path());
    prompter().reset();
}

void TestAutoSaveOwnership::scoresMadeFromARecoveredScoreAreSavedWhereTheUserSays_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("duplicate") << "duplicate"
                               << "_copy";
    QTest::newRow("update from a file") << "updateFromFile"
                                        << "_update";
    QTest::newRow("update from MuseScore") << "updateFromMuseScore"
                                           << "_update";
    QTest::newRow("note names to lyrics") << "noteNamesToLyrics"
                                          << "_lyric";
    QTest::newRow("staff-notation part") << "staffNotationPart"
                                         << "_duppart";
}

void TestAutoSaveOwnership::scoresMadeFromARecoveredScoreAreSavedWhereTheUserSays()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    // Left by an instance that crashed: no lock holds it.
    const QString recovered = autoSaveFile(QStringLiteral("piece_0-0badf00d_autosave.tnsx"));
    QVERIFY(writeSampleScore(recovered));
    const QString saved = userFolder() + QStringLiteral("/kept.tnsx");
    QVERIFY(QDir().mkpath(userFolder()));
    {
        prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
        MainWindow window;
        QCOMPARE(window.tabWidget->count(), 1);
        QCOMPARE(window.currentScore()->filePath, recovered);

        if (command == QLatin1String("duplicate")) {
            window.duplicate();
        } else if (command == QLatin1String("updateFromFile")) {
            prompter().fileAnswers << TestSupport::samplePath();
            window.importUpdateFile2();
        } else if (command == QLatin1String("updateFromMuseScore")) {
            QVERIFY(QFile::copy(TestSupport::samplePath(),
                                QDir::homePath() + QStringLiteral("/musescore_exported.musicxml")));
            window.importUpdateFromMuseScore2();
        } else if (command == QLatin1String("noteNamesToLyrics")) {
            window.outputNoteNamesToLyrics();
        } else {
            prompter().integerAnswers << 1;
            window.on_actionInsertSNPart_triggered();
        }
        QCOMPARE(window.tabWidget->count(), 2);
        // Named after the score the user had, not after its autosave file.
        QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("piece") + suffix);

        prompter().prompts.clear();
        prompter().fileAnswers << saved;
        window.saveFile();
        QList<TestSupport::ScriptedPrompter::Prompt> asked;
        for (const auto &prompt : std::as_const(prompter().prompts)) {
            if (prompt.kind == QLatin1String("saveFileName"))
                asked << prompt;
        }
        QCOMPARE(asked.size(), 1);
        // In the folder of the MusicXML file it came from, else in the
        // Documents folder.
        const QString source = window.currentScore()->musicXmlFilePath;
        const QString folder =
            source.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                             : QFileInfo(source).absolutePath();
        QCOMPARE(asked.first().folder,
                 folder + QStringLiteral("/piece") + suffix + QStringLiteral(".tnsx"));
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(window.currentScore()->filePath, saved);
        // Nothing but autosave files, locks and the list of open files went
        // into the folder.
        for (const QString &name : QDir(AutoSaveFolder::path()).entryList(QDir::Files))
            QVERIFY2(AutoSaveFolder::isAutoSaveName(name) ||
                         name.endsWith(QLatin1String(".lock")) ||
                         name.endsWith(QLatin1String(".open")),
                     qPrintable(name));
    }
    // The program ends; at its next start the user deletes what is left.
    AutoSaveFolder::endInstance();
    prompter().reset();
    prompter().dialogScripts << [](QDialog *) { return int(QDialog::Rejected); };
    {
        MainWindow next;
        QCOMPARE(recoveryQuestions(), 1);
        QCOMPARE(next.tabWidget->count(), 0);
    }
    QVERIFY(QFileInfo::exists(saved));
    QCOMPARE(autoSaveNames(), QStringList());
}

void TestAutoSaveOwnership::onlyFilesOfEndedInstancesAreOfferedAndDeleted_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Cancel") << int(QDialog::Rejected);
    QTest::newRow("OK") << int(QDialog::Accepted);
}

void TestAutoSaveOwnership::onlyFilesOfEndedInstancesAreOfferedAndDeleted()
{
    QFETCH(int, answer);
    // Another instance that runs: its lock is held.
    const QString live = autoSaveFile(QStringLiteral("live_0-aaaaaaaa_autosave.tnsx"));
    QVERIFY(writeSampleScore(live));
    QLockFile liveLock(autoSaveFile(QStringLiteral("aaaaaaaa.lock")));
    QVERIFY(liveLock.tryLock(0));
    // An instance that crashed: its lock names a process that is gone.
    const QString dead = autoSaveFile(QStringLiteral("dead_0-bbbbbbbb_autosave.tnsx"));
    QVERIFY(writeSampleScore(dead));
    const qint64 pid = deadProcessId();
    QVERIFY(pid > 0);
    const QString deadLock = autoSaveFile(QStringLiteral("bbbbbbbb.lock"));
    QVERIFY(writeText(deadLock, QByteArray::number(pid) + "\nvelmora\n" +
                                    QSysInfo::machineHostName().toUtf8() + '\n'));
    // A lock that cannot be read: its writer cannot be judged.
    const QString unknown = autoSaveFile(QStringLiteral("unknown_0-cccccccc_autosave.tnsx"));
    QVERIFY(writeSampleScore(unknown));
    QVERIFY(writeText(autoSaveFile(QStringLiteral("cccccccc.lock")), "\x01garbage"));
    // Not an autosave file at all.
    const QString other = autoSaveFile(QStringLiteral("notes_copy.tnsx"));
    QVERIFY(writeSampleScore(other));
    // An instance that crashed after reopening the file above: it wrote
    // into that file only, so its own lock has no file of its key.
    QVERIFY(writeText(autoSaveFile(QStringLiteral("dddddddd.lock")),
                      QByteArray::number(pid) + "\nvelmora\n" +
                          QSysInfo::machineHostName().toUtf8() + '\n'));

    QString listed;
    prompter().dialogScripts << [&](QDialog *dialog) {
        listed = dialog->findChild<MessageText *>(QStringLiteral("label"))->toPlainText();
        return answer;
    };
    MainWindow window;
    QCOMPARE(recoveryQuestions(), 1);
    QVERIFY(listed.contains(QStringLiteral("dead_0-bbbbbbbb_autosave.tnsx")));
    for (const QString &name :
         {QStringLiteral("live_"), QStringLiteral("unknown_"), QStringLiteral("notes_copy")})
        QVERIFY2(!listed.contains(name), qPrintable(name));

    const bool opened = answer == QDialog::Accepted;
    QCOMPARE(window.tabWidget->count(), opened ? 1 : 0);
    QCOMPARE(QFileInfo::exists(dead), opened);
    for (const QString &kept : {live, unknown, other})
        QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
    // The ended instance's lock is now this one's while it keeps its file.
    QLockFile again(deadLock);
    QCOMPARE(again.tryLock(0), !opened);
    again.unlock();
    QVERIFY(liveLock.isLocked());

    // This run ends: of the locks only those of the running instance and
    // of the one that cannot be judged are left in the folder.
    if (opened)
        prompter().questionAnswers << QMessageBox::No; // close without saving
    QVERIFY(window.exitProg());
    AutoSaveFolder::endInstance();
    const QStringList locksLeft =
        QDir(AutoSaveFolder::path()).entryList({QStringLiteral("*.lock")}, QDir::Files, QDir::Name);
    QCOMPARE(locksLeft,
             QStringList({QStringLiteral("aaaaaaaa.lock"), QStringLiteral("cccccccc.lock")}));
}

void TestAutoSaveOwnership::instancesWriteFilesOfTheirOwn()
{
    // Another instance's file for a score of the same name and number.
    const QString theirs = autoSaveFile(QStringLiteral("piece_0-aaaaaaaa_autosave.tnsx"));
    QVERIFY(writeText(theirs, "theirs"));
    QLockFile theirLock(autoSaveFile(QStringLiteral("aaaaaaaa.lock")));
    QVERIFY(theirLock.tryLock(0));

    Score score(QStringLiteral("test"), 0, true);
    QVERIFY(score.readMusicXmlFile(TestSupport::samplePath()));
    QVERIFY(score.parseScoreXml(false));
    score.filePath = userFolder() + QStringLiteral("/piece.tnsx");
    score.setChanged(true);
    score.autoSave();
    const QString mine = score.autoSavePath();
    QVERIFY(mine != theirs);
    QVERIFY(mine.contains(AutoSaveFolder::instanceKey()));
    QVERIFY(QFileInfo::exists(mine));
    QFile file(theirs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("theirs"));
}

void TestAutoSaveOwnership::aCleanSessionLeavesNothingToRecover_data()
{
    QTest::addColumn<QString>("closing");
    QTest::newRow("tab close button") << "tab";
    QTest::newRow("Close") << "close";
    QTest::newRow("Exit") << "exit";
}

void TestAutoSaveOwnership::aCleanSessionLeavesNothingToRecover()
{
    QFETCH(QString, closing);
    const QString path = userFolder() + QStringLiteral("/piece.tnsx");
    QVERIFY(writeSampleScore(path));
    {
        MainWindow window;
        window.openFile2(path);
        Score *score = window.currentScore();
        QVERIFY(score);
        edit(score);
        score->autoSave();
        QVERIFY(QFileInfo::exists(score->autoSavePath()));
        window.saveFile();
        QVERIFY(!QFileInfo::exists(score->autoSavePath()));
        QVERIFY(!score->changedSinceAutoSave);
        // The tick after the save has nothing to write.
        score->autoSave();
        QCOMPARE(autoSaveNames(), QStringList());
        if (closing == QLatin1String("tab"))
            window.closeTab(0);
        else if (closing == QLatin1String("close"))
            window.closeFile();
        else
            QVERIFY(window.exitProg());
        QCOMPARE(window.tabWidget->count(), 0);
        QCOMPARE(prompter().texts(QStringLiteral("question")), QStringList());
    }
    AutoSaveFolder::endInstance();
    MainWindow next;
    QCOMPARE(recoveryQuestions(), 0);
    QCOMPARE(prompter().beeps, 0);
}

void TestAutoSaveOwnership::unwritableFolderDeletesNothing()
{
    // A file where the folder should be: nothing can be written there.
    QVERIFY(writeText(AutoSaveFolder::path(), "a file of the user's"));
    MainWindow window;
    QCOMPARE(recoveryQuestions(), 0);
    const QString path = userFolder() + QStringLiteral("/piece.tnsx");
    QVERIFY(writeSampleScore(path));
    window.openFile2(path);
    Score *score = window.currentScore();
    QVERIFY(score);
    // Said once, at the first score opened: an import and a second file
    // add nothing.
    const QString told =
        QStringLiteral("The autosave folder %1 can't be written, so the scores opened here are "
                       "not autosaved, and other running Velmoras can't see which files are open "
                       "here.\n\nMake the folder writable, or save your work often.")
            .arg(AutoSaveFolder::path());
    QCOMPARE(prompter().texts(QStringLiteral("warning")), QStringList{told});
    QString creator;
    QVERIFY(window.openImportTab(TestSupport::samplePath(), &creator));
    QCOMPARE(window.tabWidget->count(), 2);
    window.tabWidget->setCurrentIndex(0);
    QCOMPARE(window.currentScore(), score);
    edit(score);
    score->autoSave();
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 2);
    QCOMPARE(warnings.first(), told);
    QVERIFY(
        warnings.last().startsWith(QStringLiteral("Can't write file (") + score->autoSavePath()));
    QFile file(AutoSaveFolder::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("a file of the user's"));
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 1);
}

void TestAutoSaveOwnership::aKilledInstancesLockAndListGoWithItsFiles_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("recovered and saved") << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialog::Rejected);
}

// An instance killed with a score open leaves its autosave file, its lock
// and its list of open files. Once its file is recovered and saved under
// the user's name, or deleted by Cancel, nothing of it is left.
void TestAutoSaveOwnership::aKilledInstancesLockAndListGoWithItsFiles()
{
    QFETCH(int, answer);
    const QString left = autoSaveFile(QStringLiteral("piece_0-bbbbbbbb_autosave.tnsx"));
    QVERIFY(writeSampleScore(left));
    const QString lock = autoSaveFile(QStringLiteral("bbbbbbbb.lock"));
    QVERIFY(writeText(lock, QByteArray::number(deadProcessId()) + "\nvelmora\n" +
                                QSysInfo::machineHostName().toUtf8() + '\n'));
    const QString list = autoSaveFile(QStringLiteral("bbbbbbbb.open"));
    QVERIFY(writeText(list, (userFolder() + QStringLiteral("/piece.tnsx\n")).toUtf8()));
    prompter().dialogScripts << [answer](QDialog *) { return answer; };
    MainWindow window;
    QCOMPARE(recoveryQuestions(), 1);
    if (answer == QDialog::Accepted) {
        QCOMPARE(window.tabWidget->count(), 1);
        const QString saved = userFolder() + QStringLiteral("/piece.tnsx");
        QVERIFY(QDir().mkpath(userFolder()));
        prompter().fileAnswers << saved;
        window.saveFile();
        QVERIFY(QFileInfo::exists(saved));
    }
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY2(!QFileInfo::exists(lock), "lock");
    QVERIFY2(!QFileInfo::exists(list), "list");
}

void TestAutoSaveOwnership::aRecoveredScoreStandsForItsOriginal_data()
{
    QTest::addColumn<QString>("original"); // in the user's folder, or a built-in sample
    QTest::addColumn<QString>("offered");  // in the user's folder, or in Documents
    QTest::newRow("score file") << "gift.tnsx"
                                << "gift.tnsx";
    QTest::newRow("imported MusicXML file") << "gift.musicxml"
                                            << "gift.tnsx";
    // A built-in sample can't be written: saved as a new score would be.
    QTest::newRow("built-in sample") << ":/samples/Sakura Sakura (Shakuhachi Tozan).tnsx"
                                     << "{documents}/Sakura Sakura (Shakuhachi Tozan).tnsx";
}

// An instance autosaves a changed score and ends without saving it; the
// next start recovers it. Its tab and its Save speak of the file it was
// made from, in that file's folder, not of the autosave file.
void TestAutoSaveOwnership::aRecoveredScoreStandsForItsOriginal()
{
    QFETCH(QString, original);
    QFETCH(QString, offered);
    const bool builtIn = original.startsWith(QLatin1String(":/"));
    const QString source = builtIn ? original : userFolder() + QLatin1Char('/') + original;
    if (builtIn) {
        QVERIFY(QDir().mkpath(userFolder()));
    } else if (source.endsWith(QLatin1String(".tnsx"))) {
        QVERIFY(writeSampleScore(source));
    } else {
        QVERIFY(QDir().mkpath(userFolder()));
        QVERIFY(QFile::copy(TestSupport::samplePath(), source));
    }
    {
        Score score(QStringLiteral("test"), 4, true);
        QVERIFY(source.endsWith(QLatin1String(".tnsx")) ? score.readFile(source)
                                                        : score.readMusicXmlFile(source));
        QVERIFY(score.parseScoreXml(false));
        score.setChanged(true);
        score.autoSave();
        QCOMPARE(autoSaveNames().size(), 1);
    }
    AutoSaveFolder::endInstance();
    // The working folder is not the original's.
    QVERIFY(QDir::currentPath() != userFolder());

    prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), 1);
    QVERIFY(AutoSaveFolder::contains(window.currentScore()->filePath));
    QCOMPARE(window.tabWidget->tabText(0), QFileInfo(source).baseName());
    window.saveFile();
    QList<TestSupport::ScriptedPrompter::Prompt> asked;
    for (const auto &prompt : std::as_const(prompter().prompts)) {
        if (prompt.kind == QLatin1String("saveFileName"))
            asked << prompt;
    }
    QCOMPARE(asked.size(), 1);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(asked.first().folder,
             offered.startsWith(QLatin1String("{documents}"))
                 ? QString(offered).replace(QStringLiteral("{documents}"), documents)
                 : userFolder() + QLatin1Char('/') + offered);
    // Cancelled: the recovered file stays the score's.
    QVERIFY(QFileInfo::exists(window.currentScore()->filePath));
}

// What another instance lists as open: its running (or ended) lock and its
// list of files.
void TestAutoSaveOwnership::aFileOpenInAnotherInstanceIsSaid_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("listed"); // relative to the user's folder
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("said");
    QTest::newRow("open in a running instance") << true << "piece.tnsx"
                                                << "piece.tnsx" << true;
    QTest::newRow("reached through a link to its folder") << true << "piece.tnsx"
                                                          << "../linked/piece.tnsx" << true;
    QTest::newRow("another file open there") << true << "other.tnsx"
                                             << "piece.tnsx" << false;
    QTest::newRow("listed by an instance that ended") << false << "piece.tnsx"
                                                      << "piece.tnsx" << false;
}

void TestAutoSaveOwnership::aFileOpenInAnotherInstanceIsSaid()
{
    QFETCH(bool, running);
    QFETCH(QString, listed);
    QFETCH(QString, opened);
    QFETCH(bool, said);
    const QString path = userFolder() + QStringLiteral("/piece.tnsx");
    QVERIFY(writeSampleScore(path));
    QVERIFY(writeSampleScore(userFolder() + QStringLiteral("/other.tnsx")));
    QVERIFY(QFile::link(userFolder(), TestSupport::homePath() + QStringLiteral("/linked")));
    const QString list = autoSaveFile(QStringLiteral("aaaaaaaa.open"));
    QVERIFY(writeText(
        list,
        QFileInfo(userFolder() + QLatin1Char('/') + listed).canonicalFilePath().toUtf8() + '\n'));
    QLockFile lock(autoSaveFile(QStringLiteral("aaaaaaaa.lock")));
    if (running) {
        QVERIFY(lock.tryLock(0));
    } else {
        QVERIFY(writeText(lock.fileName(), QByteArray::number(deadProcessId()) + "\nvelmora\n" +
                                               QSysInfo::machineHostName().toUtf8() + '\n'));
    }

    MainWindow window;
    const QString shown = QDir::cleanPath(userFolder() + QLatin1Char('/') + opened);
    window.openFile2(shown);
    QFile::remove(TestSupport::homePath() + QStringLiteral("/linked"));
    QVERIFY(window.currentScore());
    const QString message = QStringLiteral("%1 is also open in another Velmora that is running."
                                           "\n\nEach window keeps its own changes: a save here "
                                           "asks before it replaces what was saved there.")
                                .arg(window.currentScore()->filePath);
    QCOMPARE(prompter().texts(QStringLiteral("information")),
             said ? QStringList{message} : QStringList());
    // The list of an instance that ended is gone; a running one's stays.
    QCOMPARE(QFileInfo::exists(list), running);
}

// This instance's own list names the files of its tabs: the one opened,
// then the name it is saved as; a closed score's file no longer.
void TestAutoSaveOwnership::theOpenFilesAreListedWhileOpen()
{
    const QString path = userFolder() + QStringLiteral("/piece.tnsx");
    const QString renamed = userFolder() + QStringLiteral("/renamed.tnsx");
    QVERIFY(writeSampleScore(path));
    MainWindow window;
    const QString list = autoSaveFile(AutoSaveFolder::instanceKey() + QStringLiteral(".open"));
    const auto listedFiles = [&list] {
        QFile file(list);
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    };
    QCOMPARE(listedFiles(), QStringList());
    window.openFile2(path);
    QVERIFY(window.currentScore());
    QCOMPARE(listedFiles(), QStringList{QFileInfo(path).canonicalFilePath()});
    prompter().fileAnswers << renamed;
    window.saveAs();
    QCOMPARE(window.currentScore()->filePath, renamed);
    QCOMPARE(listedFiles(), QStringList{QFileInfo(renamed).canonicalFilePath()});
    window.closeTab(0);
    QCOMPARE(window.tabWidget->count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFileInfo::exists(list));

    // The program ends with a score open: its instance ends first, then
    // the window goes; neither a list nor a new lock is left behind.
    {
        MainWindow last;
        last.openFile2(renamed);
        QVERIFY(last.currentScore());
        QVERIFY(QFileInfo::exists(list));
        AutoSaveFolder::endInstance();
    }
    QCOMPARE(QDir(AutoSaveFolder::path())
                 .entryList({QStringLiteral("*.open"), QStringLiteral("*.lock")}, QDir::Files),
             QStringList());
}

void TestAutoSaveOwnership::everyFileOfEveryKilledInstanceIsOffered_data()
{
    QTest::addColumn<QList<int>>("scoresPerWindow");
    QTest::addColumn<int>("answer");
    QTest::newRow("one window, two scores, OK") << QList<int>{2} << int(QDialog::Accepted);
    QTest::newRow("one window, two scores, Cancel") << QList<int>{2} << int(QDialog::Rejected);
    QTest::newRow("two windows, five scores, OK") << QList<int>{3, 2} << int(QDialog::Accepted);
    QTest::newRow("two windows, five scores, Cancel") << QList<int>{3, 2} << int(QDialog::Rejected);
}

// Windows killed with several edited scores each leave an autosave file
// per score, their locks and their lists of open files. The next start
// asks once about all of them: OK opens every one, Cancel deletes every
// one; the files the user saved are not touched, and a start after that
// has nothing left to offer.
void TestAutoSaveOwnership::everyFileOfEveryKilledInstanceIsOffered()
{
    QFETCH(QList<int>, scoresPerWindow);
    QFETCH(int, answer);
    const qint64 pid = deadProcessId();
    QVERIFY(pid > 0);
    QStringList left;
    QMap<QString, QByteArray> userFiles;
    for (int window = 0; window < scoresPerWindow.size(); ++window) {
        const QString key = QString(8, QLatin1Char("bc"[window]));
        QByteArray openList;
        for (int score = 1; score <= scoresPerWindow.at(window); ++score) {
            const QString base = QStringLiteral("piece%1%2").arg(window).arg(score);
            const QString saved = userFolder() + QLatin1Char('/') + base + QStringLiteral(".tnsx");
            QVERIFY(writeSampleScore(saved));
            QFile file(saved);
            QVERIFY(file.open(QIODevice::ReadOnly));
            userFiles.insert(saved, file.readAll());
            openList += QFileInfo(saved).canonicalFilePath().toUtf8() + '\n';
            left << autoSaveFile(
                QStringLiteral("%1_%2-%3_autosave.tnsx").arg(base).arg(score).arg(key));
            QVERIFY(writeSampleScore(left.last()));
        }
        QVERIFY(writeText(autoSaveFile(key + QStringLiteral(".lock")),
                          QByteArray::number(pid) + "\nvelmora\n" +
                              QSysInfo::machineHostName().toUtf8() + '\n'));
        QVERIFY(writeText(autoSaveFile(key + QStringLiteral(".open")), openList));
    }

    QString listed;
    prompter().dialogScripts << [&](QDialog *dialog) {
        listed = dialog->findChild<MessageText *>(QStringLiteral("label"))->toPlainText();
        return answer;
    };
    {
        MainWindow window;
        QCOMPARE(recoveryQuestions(), 1);
        for (const QString &path : std::as_const(left))
            QVERIFY2(listed.contains(QFileInfo(path).fileName()), qPrintable(path));
        if (answer == QDialog::Accepted) {
            QCOMPARE(window.tabWidget->count(), left.size());
            QStringList opened;
            for (int tab = 0; tab < window.tabWidget->count(); ++tab) {
                window.tabWidget->setCurrentIndex(tab);
                opened << window.currentScore()->filePath;
                QVERIFY(window.currentScore()->changedSinceAutoSave);
            }
            QCOMPARE(opened, left);
            // The user closes them without saving.
            for (int tab = 0; tab < left.size(); ++tab)
                prompter().questionAnswers << QMessageBox::No;
            QVERIFY(window.exitProg());
        } else {
            QCOMPARE(window.tabWidget->count(), 0);
        }
        QCOMPARE(autoSaveNames(), QStringList());
    }
    AutoSaveFolder::endInstance();
    for (auto it = userFiles.cbegin(); it != userFiles.cend(); ++it) {
        QFile file(it.key());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(file.readAll() == it.value(), qPrintable(it.key()));
    }
    // Neither a lock nor a list of open files, hidden or not, is left.
    QCOMPARE(QDir(AutoSaveFolder::path()).entryList(QDir::Files | QDir::Hidden), QStringList());

    prompter().reset();
    MainWindow next;
    QCOMPARE(recoveryQuestions(), 0);
    QCOMPARE(prompter().beeps, 0);
}

void TestAutoSaveOwnership::aRecoveredScoreAsksBeforeReplacingWorkSavedSince_data()
{
    QTest::addColumn<int>("copies");      // windows that had the file open when lost
    QTest::addColumn<bool>("savedSince"); // another window saved the file after the loss
    QTest::addColumn<bool>("recordKept"); // false: an autosave file of an earlier version
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // Yes: "Replace"
    QTest::addColumn<QString>("asked"); // the start of the question's reason; empty: none
    QTest::addColumn<bool>("replaced"); // the last recovered copy's save replaced the file
    QTest::addColumn<bool>("timesTell"); // false: a disk whose change time a program can set
    const QString changed = QStringLiteral("has changed on disk since the window that closed");
    const QString untold = QStringLiteral("already exists, and this recovered score does not");
    QTest::newRow("as the lost window left it")
        << 1 << false << true << QMessageBox::Cancel << QString() << true << true;
    QTest::newRow("saved since, cancelled")
        << 1 << true << true << QMessageBox::Cancel << changed << false << true;
    QTest::newRow("saved since, replaced")
        << 1 << true << true << QMessageBox::Yes << changed << true << true;
    QTest::newRow("autosave file of an earlier version")
        << 1 << false << false << QMessageBox::Cancel << untold << false << true;
    QTest::newRow("two recovered copies of one file")
        << 2 << false << true << QMessageBox::Cancel << changed << false << true;
    QTest::newRow("as the lost window left it, on a disk whose times can't tell")
        << 1 << false << true << QMessageBox::Yes << cantTell() << true << false;
}

// Windows with a score file open are lost after autosaving it; at the next
// start their scores are recovered and saved over that file. Work another
// window saved there after the loss, or a recovered copy saved just
// before, is replaced only after the changed-on-disk question. Where the
// disk's times never settle the lost window's record of the file (a file
// system whose change time a program can set, or one outside those whose
// kernel is known to move it), the recovered score can't tell: every save
// of it over the file asks, and says so.
void TestAutoSaveOwnership::aRecoveredScoreAsksBeforeReplacingWorkSavedSince()
{
    QFETCH(int, copies);
    QFETCH(bool, savedSince);
    QFETCH(bool, recordKept);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, asked);
    QFETCH(bool, replaced);
    QFETCH(bool, timesTell);
    DiskStamp::setChangeTimeFollowsModification(!timesTell);
    const QString source = userFolder() + QStringLiteral("/piece.tnsx");
    QVERIFY(writeSampleScore(source));
    const bool settles = timesTell && DiskStamp::changeTimeMovesOnWrite(source);
    const bool everyCopyAsked = recordKept && !settles;
    if (everyCopyAsked) {
        asked = cantTell();
        replaced = answer == QMessageBox::Yes;
    }
    // The lost windows read the file long enough before their autosave for
    // its times to tell it: the record is settled, as after any real edit.
    if (recordKept && settles)
        QTest::qSleep(2100);
    for (int copy = 0; copy < copies; ++copy) {
        Score score(QStringLiteral("test"), copy + 1, true);
        QVERIFY(score.readFile(source));
        QVERIFY(score.parseScoreXml(false));
        score.setChanged(true);
        score.autoSave();
    }
    AutoSaveFolder::endInstance();
    QCOMPARE(autoSaveNames().size(), copies);
    if (!recordKept) {
        const QString left = autoSaveFile(autoSaveNames().first());
        QFile file(left);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        const QRegularExpression recorded(QStringLiteral("<autosave-source [^>]*inode=[^>]*>"));
        QVERIFY(text.contains(recorded));
        text.replace(recorded, QStringLiteral("<autosave-source>"));
        QVERIFY(writeText(left, text.toUtf8()));
    }
    if (savedSince) {
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY(
            SafeWrite::replaceFile(source, file.readAll() + "<!-- saved elsewhere -->\n", error));
    }

    prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), copies);
    QByteArray before;
    for (int tab = 0; tab < copies; ++tab) {
        window.tabWidget->setCurrentIndex(tab);
        QFile file(source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
        prompter().reset();
        prompter().fileAnswers << source;
        // Only the last copy's save may be asked about, where the record
        // settles.
        if (tab == copies - 1 || everyCopyAsked)
            prompter().questionAnswers << answer;
        window.saveFile();
        QCOMPARE(prompter().texts(QStringLiteral("saveFileName")).size(), 1);
        const QStringList questions = prompter().texts(QStringLiteral("question"));
        if ((tab < copies - 1 && !everyCopyAsked) || asked.isEmpty()) {
            QCOMPARE(questions, QStringList());
        } else {
            QCOMPARE(questions.size(), 1);
            QVERIFY2(
                questions.first().startsWith(QStringLiteral("The file %1 ").arg(source) + asked),
                qPrintable(questions.first()));
        }
    }
    QFile file(source);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    QCOMPARE(after != before, replaced);
    // Saved, the score is the file's; else it stays the recovered one.
    QCOMPARE(window.currentScore()->filePath == source, replaced);
    QCOMPARE(AutoSaveFolder::contains(window.currentScore()->filePath), !replaced);
}

void TestAutoSaveOwnership::theLongestNamesAutosaveAndRecover_data()
{
    QTest::addColumn<QString>("name"); // 255 bytes, the most a file name holds
    QTest::newRow("Latin letters") << QString(250, QLatin1Char('a')) + QStringLiteral(".tnsx");
    QTest::newRow("Japanese") << QStringLiteral("a") + QString(83, QChar(0x8b5c)) +
                                     QStringLiteral(".tnsx");
    QTest::newRow("outside the basic plane") << QStringLiteral("ab") +
                                                    QString::fromUcs4(U"\U00020B9F").repeated(62) +
                                                    QStringLiteral(".tnsx");
}

// A score saved under the longest name a file can have is autosaved, and
// the next start recovers it under that name.
void TestAutoSaveOwnership::theLongestNamesAutosaveAndRecover()
{
    QFETCH(QString, name);
    QCOMPARE(QFile::encodeName(name).size(), 255);
    const QString source = userFolder() + QLatin1Char('/') + name;
    QVERIFY(writeSampleScore(source));
    {
        Score score(QStringLiteral("test"), 12, true);
        QVERIFY(score.readFile(source));
        QVERIFY(score.parseScoreXml(false));
        score.setChanged(true);
        score.autoSave();
        QVERIFY(!score.changedSinceAutoSave);
    }
    QCOMPARE(prompter().texts(QStringLiteral("warning")), QStringList());
    QCOMPARE(autoSaveNames().size(), 1);
    const QString written = autoSaveNames().first();
    QVERIFY(QFile::encodeName(written).size() <= 255 - 7);
    QVERIFY(written.endsWith(QStringLiteral("_12-") + AutoSaveFolder::instanceKey() +
                             QStringLiteral("_autosave.tnsx")));
    AutoSaveFolder::endInstance();

    prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
    MainWindow window;
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.tabWidget->tabText(0), QFileInfo(source).baseName());
    window.saveFile();
    QCOMPARE(prompter().prompts.last().kind, QStringLiteral("saveFileName"));
    QCOMPARE(prompter().prompts.last().folder, source);
}

VELMORA_TEST_MAIN(TestAutoSaveOwnership)

} // namespace tst_autosave_ownership
#include "tst_autosave_ownership.moc"
