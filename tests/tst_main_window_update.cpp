// The main window's update imports: a revised MusicXML file merged into a
// copy of the open score, the open score's layout carried onto a newly
// imported file (chosen or handed off by MuseScore), their questions, and
// revised files that cannot be read or loaded.
#include "support/testenvironment.h"

#include "app/commandline.h"
#include "app/dialogimportexport.h"
#include "app/mainwindow.h"
#include "document/scorexmlmode.h"
#include "model/measure.h"
#include "model/note.h"
#include "model/part.h"
#include "model/score.h"
#include "support/messagecapture.h"
#include "support/modelbuilder.h"
#include "support/partwisetext.h"
#include "view/scene.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>

namespace tst_main_window_update {

using namespace TestSupport;

namespace {

// The count goes into %1; each test fills it with the number of measures and title texts it
// expects to change. For example, a revised second measure plus a new title gives arg(2).
const QString updatedMessage =
    QStringLiteral("%1 elements (measures and/or title texts) were updated.");
// This is the only text expected from every entry point in noScoreOpenCreatesNothing when no tab
// is open.
const QString noScoreMessage = QStringLiteral("No score is open!");
// This is the title of the file dialog that asks for the revised file, compared against the first
// recorded prompt.
const QString updateDialogTitle = QStringLiteral("Velmora: Import Update MusicXML file");

// This is the fixed file in the home folder that the hand-off update reads. init and cleanup
// delete it, so a file written by one test never feeds another.
QString handOffPath()
{
    return QDir::homePath() + QStringLiteral("/musescore_exported.musicxml");
}

// `count` measures of one C4 note each, measure i (from 0) holding
// `changed` instead where given.
QString measuresWith(int count, const QMap<int, QString> &changed = {})
{
    // Measure numbers start at 1 while indexes start at 0. So measuresWith(3, {{1, D}}) gives
    // measures 1 and 3 with C and measure 2 with D, because QMap::value returns the default C note
    // for keys not in the map.
    QString text;
    for (int m = 0; m < count; ++m)
        text += measureXml(m + 1, changed.value(m, noteXml(QStringLiteral("C"))));
    return text;
}

// The parent folders are created first, so callers can name paths in folders that don't exist yet.
// The path is returned so a call can sit inside revisedFile or an argument list.
QString writeText(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A file that cannot be opened, or a write reporting -1, ends the whole run through qFatal
    // rather than failing one test.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write a test file");
    return path;
}

// The fingering text serves two ways in these tests: as a plain finger number ("1", "2") or as a
// directive such as ".noPrev".
QString fingered(const QString &step, const QString &fingering)
{
    return noteXml(step, 1,
                   QStringLiteral("<notations><technical><fingering>%1</fingering></technical>"
                                  "</notations>")
                       .arg(fingering));
}

// The labels are collected in tab order, so a comparison checks both how many tabs there are and
// their order.
QStringList tabTexts(const MainWindow &window)
{
    QStringList texts;
    for (int i = 0; i < window.tabWidget->count(); ++i)
        texts << window.tabWidget->tabText(i);
    return texts;
}

// Measures of a revised file that differ from plain ones, by index.
using MeasureChanges = QMap<int, QString>;

// Only prompts of kind "information" are kept, so the count message is checked apart from warnings
// and questions.
QStringList informationTexts()
{
    return prompter().texts(QStringLiteral("information"));
}

} // namespace

// Each test builds its own MainWindow. The shared prompter answers file dialogs and questions from
// queued answers and records every prompt, which is why init, cleanup and openScore all reset it.
class TestMainWindowUpdate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noScoreOpenCreatesNothing_data();
    void noScoreOpenCreatesNothing();
    void updateIntoACopy();
    void updateWithoutFingeringsFromTheMenuSlot();
    void commandLineUpdateKeepsDirectives_data();
    void commandLineUpdateKeepsDirectives();
    void missingRevisedFileKeepsTheCopy();
    void unreadableOrRefusedRevisedFileRemovesTheCopy_data();
    void unreadableOrRefusedRevisedFileRemovesTheCopy();
    void refusedMergeRemovesTheCopy_data();
    void refusedMergeRemovesTheCopy();
    void updateOntoTheNewFile();
    void updateOntoTheNewFileNamedByTheSavedScore();
    void differingCountsAsk_data();
    void differingCountsAsk();
    void failedImportStopsTheUpdate_data();
    void failedImportStopsTheUpdate();
    void museScoreUpdate();

private:
    // Opens a score imported from `text` (written as `name` in a fresh
    // folder), drawn, and forgets the prompts of its opening.
    Score *openScore(MainWindow &window, const QString &text,
                     const QString &name = QStringLiteral("piece.xml"));
    // The revised file always goes to revised/revised.xml in the test's folder, so a second call
    // overwrites the first.
    QString revisedFile(const QString &text);

    // This is a fresh temporary folder per test. Resetting it in cleanup deletes the folder with
    // everything written there.
    std::unique_ptr<QTemporaryDir> folder;
};

void TestMainWindowUpdate::init()
{
    // Queued answers or recorded prompts left by an earlier test would otherwise be used or
    // counted here.
    prompter().reset();
    // QTemporaryDir replaces the XXXXXX with random characters, so each test gets its own folder
    // under the home path.
    folder = std::make_unique<QTemporaryDir>(QDir::homePath() + QStringLiteral("/update-XXXXXX"));
    // With no hand-off file present at the start, a hand-off update fails by default;
    // failedImportStopsTheUpdate relies on this.
    QFile::remove(handOffPath());
}

void TestMainWindowUpdate::cleanup()
{
    prompter().reset();
    folder.reset();
    QFile::remove(handOffPath());
}

Score *TestMainWindowUpdate::openScore(MainWindow &window, const QString &text, const QString &name)
{
    // Opened files sit in open/, so the update's expected path is open/<base>_update.tnsx. An
    // import that fails ends the run, since no test below is meaningful without an open score.
    const QString path = writeText(folder->filePath(QStringLiteral("open/") + name), text);
    if (!window.importNewFromPath(path))
        qFatal("the open score does not load");
    Score *score = window.currentScore();
    // Drawing the score here matters because the update tests check that the new tab's scene has
    // items.
    window.showNewScore(score);
    // The reset drops the opening's own prompts, so later checks on prompts().first() and
    // informationTexts see only the update's prompts.
    prompter().reset();
    return score;
}

QString TestMainWindowUpdate::revisedFile(const QString &text)
{
    return writeText(folder->filePath(QStringLiteral("revised/revised.xml")), text);
}

void TestMainWindowUpdate::noScoreOpenCreatesNothing_data()
{
    // slot 0 calls importUpdatePure2 directly, 1 the menu slot, 2 and 3 emit the dialog's two
    // update signals.
    QTest::addColumn<int>("slot");
    QTest::newRow("into a copy") << 0;
    QTest::newRow("into a copy, menu slot") << 1;
    QTest::newRow("onto the new file, from the dialog") << 2;
    QTest::newRow("MuseScore, from the dialog") << 3;
}

void TestMainWindowUpdate::noScoreOpenCreatesNothing()
{
    QFETCH(int, slot);
    MainWindow window;
    // A readable revised file, a hand-off file and a queued dialog answer are all provided. Any
    // refusal therefore comes from there being no score, not from a missing file or an empty
    // dialog.
    const QString path = revisedFile(partwiseText({measuresWith(2)}));
    writeText(handOffPath(), partwiseText({measuresWith(2)}));
    prompter().fileAnswers << path;
    switch (slot) {
    case 0:
        window.importUpdatePure2(path, false);
        break;
    case 1:
        window.importUpdatePure();
        break;
    case 2:
        emit window.dialogImportExport->sigImportUpdatePure();
        break;
    default:
        emit window.dialogImportExport->sigImportUpdateFromMuseScore();
        break;
    }
    // Only the no-score text may appear, with a plain title, and neither a tab nor a score number
    // may be created.
    QCOMPARE(prompter().texts(), QStringList{noScoreMessage});
    QCOMPARE(prompter().prompts.first().title, QStringLiteral("Velmora"));
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(window.scoreCounter, 0);
}

// The second measure and the title changed; the copy takes both, keeps the
// open score's layout of the rest, and the open score stays as it was.
void TestMainWindowUpdate::updateIntoACopy()
{
    MainWindow window;
    Score *open = openScore(window, partwiseText({measuresWith(3)}, {"Title"}));
    // This layout value sits on measure 0, which the revised file leaves unchanged, so the copy
    // must bring it over from the open score.
    open->measures.at(0)->userScale = 1.25;
    // The saved text carries the time of writing: a fixed clock keeps two
    // writes a second apart equal.
    open->updateClock = [] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0)); };
    // The dump and the saved text are taken before the update and compared at the end, showing
    // that the open score was not touched.
    const QString openDump = dumpModel(open);
    const QString openText = open->buildScoreXml(ScoreXmlMode::ScoreFile);
    // The assertions below expect the copy to take the counter's value as it stood before the
    // update, and the counter to end two higher.
    const int firstNumber = window.scoreCounter;
    // Only measure index 1 (D instead of C) and the title differ, so two elements are expected to
    // update.
    const QString path = revisedFile(
        partwiseText({measuresWith(3, {{1, noteXml(QStringLiteral("D"))}})}, {"New Title"}));

    window.importUpdatePure2(path, false);

    // The copy's tab is the open file's base name with "_update" appended.
    QCOMPARE(tabTexts(window), (QStringList{"piece", "piece_update"}));
    Score *copy = window.currentScore();
    QVERIFY(copy != open);
    QCOMPARE(copy->scoreNumber, firstNumber);
    QCOMPARE(window.scoreCounter, firstNumber + 2);
    QCOMPARE(informationTexts(), QStringList{updatedMessage.arg(2)});
    // Measure 1 takes the revised note while measure 0 keeps C, so only changed measures are
    // replaced.
    QCOMPARE(copy->noteAt(1, 0, 0, 0)->step, QStringLiteral("D"));
    QCOMPARE(copy->noteAt(0, 0, 0, 0)->step, QStringLiteral("C"));
    QCOMPARE(copy->measures.at(0)->userScale, 1.25);
    QVERIFY(copy->document.toString(1).contains(QStringLiteral("New Title")));
    QVERIFY(copy->changed);
    QVERIFY(!copy->scene->items().isEmpty());
    // The copy is placed next to the open file with the .tnsx suffix, but is not written until
    // saved.
    QCOMPARE(copy->filePath, folder->filePath(QStringLiteral("open/piece_update.tnsx")));
    QVERIFY(!QFileInfo::exists(copy->filePath));
    QCOMPARE(dumpModel(open), openDump);
    QCOMPARE(open->buildScoreXml(ScoreXmlMode::ScoreFile), openText);
}

// The program's directives (written as fingering texts) are never in a
// revised file from MuseScore: the command line's update leaves them out of
// the comparison, so the measures that hold them stay with them.
void TestMainWindowUpdate::commandLineUpdateKeepsDirectives_data()
{
    QTest::addColumn<MeasureChanges>("revisedChanges");
    QTest::addColumn<int>("updated");
    // With no other change the count is 0, even though the open score's first measure holds a
    // directive that the revised file lacks. Changing measure index 1 makes it 1.
    QTest::newRow("nothing else changed") << MeasureChanges() << 0;
    QTest::newRow("another measure changed")
        << MeasureChanges{{1, noteXml(QStringLiteral("D"))}} << 1;
}

void TestMainWindowUpdate::commandLineUpdateKeepsDirectives()
{
    QFETCH(MeasureChanges, revisedChanges);
    QFETCH(int, updated);
    MainWindow window;
    // The open score's first note carries ".noPrev" as a fingering; the revised file has a bare C
    // there.
    Score *open =
        openScore(window, partwiseText({measuresWith(2, {{0, fingered("C", ".noPrev")}})}));
    // This checks that the fingering was read as one directive before the update, so the later
    // check on the copy means something.
    QCOMPARE(open->noteAt(0, 0, 0, 0)->directives.size(), 1);
    const QString path = revisedFile(partwiseText({measuresWith(2, revisedChanges)}));

    // The arguments are those of a start with -U and the revised path. runStartRequest performs
    // the update against the current score.
    window.runStartRequest(
        readCommandLine({QStringLiteral("velmora"), QStringLiteral("-U"), path}));

    QCOMPARE(informationTexts(), QStringList{updatedMessage.arg(updated)});
    Score *copy = window.currentScore();
    QVERIFY(copy != open);
    // The directive survives in the copy although the revised file has none on that measure.
    QCOMPARE(copy->noteAt(0, 0, 0, 0)->directives.size(), 1);
    if (updated)
        QCOMPARE(copy->noteAt(1, 0, 0, 0)->step, QStringLiteral("D"));
}

// The menu slot asks for the file and leaves fingering texts out of the
// comparison, where the command line's update counts them.
void TestMainWindowUpdate::updateWithoutFingeringsFromTheMenuSlot()
{
    MainWindow window;
    openScore(window, partwiseText({measuresWith(2, {{0, fingered("C", "1")}})}));
    const QString path = revisedFile(partwiseText({measuresWith(2, {{0, fingered("C", "2")}})}));

    // This direct call counts the fingering change from 1 to 2 as one updated measure.
    window.importUpdatePure2(path, false);
    QCOMPARE(informationTexts(), QStringList{updatedMessage.arg(1)});

    // Again from the open score, whose fingering still differs.
    window.tabWidget->setCurrentIndex(0);
    // The reset clears the first run's prompts, so prompts.first() below is the menu slot's file
    // dialog.
    prompter().reset();
    prompter().fileAnswers << path;
    // MessageCapture records the log output during the call, where the menu slot's ignore branch
    // announces itself.
    MessageCapture capture;
    window.importUpdatePure();
    QVERIFY(capture.contains(QStringLiteral("importUpdateIgnore Entered.")));
    const auto files = prompter().prompts;
    QCOMPARE(files.first().kind, QStringLiteral("openFileName"));
    QCOMPARE(files.first().title, updateDialogTitle);
    QCOMPARE(files.first().filter, QStringLiteral("MusicXml files (*.xml *.musicxml *.mxl)"));
    // The same revised file now reports 0, since fingerings are left out of the comparison.
    QCOMPARE(informationTexts(), QStringList{updatedMessage.arg(0)});
    // A second copy of the open score gets the same tab text as the first; names are not made
    // unique.
    QCOMPARE(tabTexts(window), (QStringList{"piece", "piece_update", "piece_update"}));
    QVERIFY(window.currentScore()->logText.endsWith(
        QStringLiteral("importUpdate completed-------------\n")));

    // A cancelled file dialog updates nothing.
    prompter().reset();
    // No file answer is queued this time, so the dialog returns nothing: no tab, no count message.
    window.importUpdatePure();
    QCOMPARE(window.tabWidget->count(), 3);
    QVERIFY(informationTexts().isEmpty());
}

void TestMainWindowUpdate::missingRevisedFileKeepsTheCopy()
{
    MainWindow window;
    Score *open = openScore(window, partwiseText({measuresWith(2)}));
    const QString openDump = dumpModel(open);
    // A path that doesn't exist still leaves a copy and reports 0 updates. The copy's dump equals
    // the open score's, so nothing was changed in it.
    window.importUpdatePure2(folder->filePath(QStringLiteral("no-such.xml")), false);
    QCOMPARE(tabTexts(window), (QStringList{"piece", "piece_update"}));
    QCOMPARE(informationTexts(), QStringList{updatedMessage.arg(0)});
    QCOMPARE(dumpModel(window.currentScore()), openDump);
}

void TestMainWindowUpdate::unreadableOrRefusedRevisedFileRemovesTheCopy_data()
{
    QTest::addColumn<bool>("folderInPlace");
    QTest::addColumn<QString>("messageStart");
    // A directory at the path exists but cannot be read as a file. The not-a-score fixture reaches
    // the loader instead, whose message may be anything, so its prefix is empty and startsWith
    // always matches.
    QTest::newRow("a folder at the path") << true << "Can't read file";
    QTest::newRow("not a score") << false << "";
}

void TestMainWindowUpdate::unreadableOrRefusedRevisedFileRemovesTheCopy()
{
    QFETCH(bool, folderInPlace);
    QFETCH(QString, messageStart);
    MainWindow window;
    Score *open = openScore(window, partwiseText({measuresWith(2)}));
    const QString openDump = dumpModel(open);
    QString path = folder->filePath(QStringLiteral("revised.xml"));
    if (folderInPlace)
        QDir().mkpath(path);
    else
        path = fixturePath(QStringLiteral("import/import-NotAScore.xml"));

    window.importUpdatePure2(path, false);

    // The copy made for the update is removed again, leaving the open score as the only and
    // current tab.
    QCOMPARE(tabTexts(window), QStringList{"piece"});
    QCOMPARE(window.currentScore(), open);
    QCOMPARE(dumpModel(open), openDump);
    // Only the reader's or the loader's own message, no count.
    const QStringList texts = prompter().texts();
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.first().startsWith(messageStart), qPrintable(texts.first()));
    QVERIFY(!texts.first().contains(QStringLiteral("were updated")));
    QVERIFY(!texts.first().contains(QStringLiteral("Numbers of parts")));
}

void TestMainWindowUpdate::refusedMergeRemovesTheCopy_data()
{
    QTest::addColumn<QStringList>("revisedParts");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("texts");
    // Three parts against the open score's two are refused without a question. Three measures
    // against two ask once, and the queued Cancel refuses.
    QTest::newRow("part counts differ")
        << QStringList{measuresWith(2), measuresWith(2), measuresWith(2)}
        << QList<QMessageBox::StandardButton>{}
        << QStringList{"Can't Import Update: Numbers of parts are not the same: 2 vs 3."};
    QTest::newRow("measure counts declined")
        << QStringList{measuresWith(3), measuresWith(3)}
        << QList<QMessageBox::StandardButton>{QMessageBox::Cancel}
        << QStringList{"Numbers of measures of the original and the new scores are not the same: "
                       "2 v.s. 3.\n\nDo you really want to import?"};
}

void TestMainWindowUpdate::refusedMergeRemovesTheCopy()
{
    QFETCH(QStringList, revisedParts);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, texts);
    MainWindow window;
    // Two parts of two measures each give the "2 vs 3" numbers in both expected messages.
    Score *open = openScore(window, partwiseText({measuresWith(2), measuresWith(2)}));
    const QString openDump = dumpModel(open);
    // The answers are queued in order; each question takes the next one.
    prompter().questionAnswers.append(answers);
    window.importUpdatePure2(revisedFile(partwiseText(revisedParts)), false);
    QCOMPARE(tabTexts(window), QStringList{"piece"});
    QCOMPARE(window.currentScore(), open);
    QCOMPARE(dumpModel(open), openDump);
    QCOMPARE(prompter().texts(), texts);
}

// The new file is the base: its music, the old score's layout, a name next
// to the old score and nothing on disk yet.
void TestMainWindowUpdate::updateOntoTheNewFile()
{
    MainWindow window;
    Score *old = openScore(window, partwiseText({measuresWith(3)}), QStringLiteral("old.xml"));
    // The layout value sits on measure index 1, which the new file leaves as is. The note change
    // is on index 2, so layout and music come from different measures.
    old->measures.at(1)->userScale = 1.25;
    const QString oldDump = dumpModel(old);
    const QString path =
        revisedFile(partwiseText({measuresWith(3, {{2, noteXml(QStringLiteral("E"))}})}));
    prompter().fileAnswers << path;
    MessageCapture capture;

    emit window.dialogImportExport->sigImportUpdatePure();

    QCOMPARE(prompter().prompts.first().title, updateDialogTitle);
    // Equal part and measure counts mean the update proceeds without a question.
    QVERIFY(prompter().texts(QStringLiteral("question")).isEmpty());
    QCOMPARE(tabTexts(window), (QStringList{"old", "old_update"}));
    Score *updated = window.currentScore();
    const QString updatePath = folder->filePath(QStringLiteral("open/old_update.tnsx"));
    QCOMPARE(updated->filePath, updatePath);
    // The MusicXML path records the file that was imported, while filePath points next to the old
    // score.
    QCOMPARE(updated->musicXmlFilePath, path);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + updatePath);
    QVERIFY(!QFileInfo::exists(updatePath));
    QCOMPARE(updated->measures.at(1)->userScale, 1.25);
    QCOMPARE(updated->noteAt(2, 0, 0, 0)->step, QStringLiteral("E"));
    QVERIFY(updated->changed);
    QVERIFY(!updated->scene->items().isEmpty());
    // The log line lists the chosen path, the new score's file name and its MusicXML path, in that
    // order.
    QVERIFY(capture.contains(QStringLiteral("importUpdateFile2 path2, newScore->fileName, "
                                            "newScore->musicXmlFilePath = ") +
                             path + ", " + updatePath + ", " + path));
    QCOMPARE(dumpModel(old), oldDump);
}

void TestMainWindowUpdate::updateOntoTheNewFileNamedByTheSavedScore()
{
    MainWindow window;
    Score *old = openScore(window, partwiseText({measuresWith(2)}), QStringLiteral("old.xml"));
    const QString saved = folder->filePath(QStringLiteral("saved/Sakura.tnsx"));
    QDir().mkpath(QFileInfo(saved).path());
    // After saving under another name and folder, the update's name and place come from the saved
    // path, not from old.xml.
    QVERIFY(old->saveFileAs(saved));
    // This drops any prompts from saving, so the update's file answer is the first to be used.
    prompter().reset();
    prompter().fileAnswers << revisedFile(partwiseText({measuresWith(2)}));
    window.importUpdateFile2();
    QCOMPARE(window.tabWidget->count(), 2);
    QCOMPARE(window.tabWidget->tabText(1), QStringLiteral("Sakura_update"));
    QCOMPARE(window.currentScore()->filePath,
             folder->filePath(QStringLiteral("saved/Sakura_update.tnsx")));
    // Only the new tab gets the derived name; the old score keeps its saved path.
    QCOMPARE(old->filePath, saved);
}

void TestMainWindowUpdate::differingCountsAsk_data()
{
    QTest::addColumn<bool>("museScore");
    QTest::addColumn<QStringList>("newParts");
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("kept");
    // These messages say "1 vs 2" and "2 vs 4" because the old score has one part of two measures.
    const QString parts =
        QStringLiteral("Number of parts are different! (1 vs 2) \nParts with the same part number "
                       "should correspond each other.\nDo you really want to import?");
    const QString measures = QStringLiteral(
        "Number of measures are different! (2 vs 4) \nMeasures with the same measure number "
        "should correspond each other.\nDo you really want to import?");
    using Answers = QList<QMessageBox::StandardButton>;
    // Every case is added once for the file source and once for the hand-off source, with a name
    // prefix telling them apart. The parts question comes before the measures question, so No on
    // parts means no measures question, and Yes on parts leads on to the measures question.
    for (bool museScore : {false, true}) {
        const char *kind = museScore ? "MuseScore: " : "file: ";
        QTest::addRow("%sparts, No", kind)
            << museScore << QStringList{measuresWith(2), measuresWith(2)}
            << Answers{QMessageBox::No} << QStringList{parts} << false;
        QTest::addRow("%sparts, Yes", kind)
            << museScore << QStringList{measuresWith(2), measuresWith(2)}
            << Answers{QMessageBox::Yes} << QStringList{parts} << true;
        QTest::addRow("%smeasures, Cancel", kind)
            << museScore << QStringList{measuresWith(4)} << Answers{QMessageBox::Cancel}
            << QStringList{measures} << false;
        QTest::addRow("%sboth, Yes then No", kind)
            << museScore << QStringList{measuresWith(4), measuresWith(4)}
            << Answers{QMessageBox::Yes, QMessageBox::No} << QStringList{parts, measures} << false;
        QTest::addRow("%sboth, Yes twice", kind)
            << museScore << QStringList{measuresWith(4), measuresWith(4)}
            << Answers{QMessageBox::Yes, QMessageBox::Yes} << QStringList{parts, measures} << true;
    }
}

void TestMainWindowUpdate::differingCountsAsk()
{
    QFETCH(bool, museScore);
    QFETCH(QStringList, newParts);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, kept);
    MainWindow window;
    Score *old = openScore(window, partwiseText({measuresWith(2)}), QStringLiteral("old.xml"));
    const QString oldDump = dumpModel(old);
    const QString text = partwiseText(newParts);
    // The hand-off source reads the fixed home file; the file source needs the dialog's answer
    // instead.
    if (museScore)
        writeText(handOffPath(), text);
    else
        prompter().fileAnswers << revisedFile(text);
    prompter().questionAnswers.append(answers);

    if (museScore)
        window.importUpdateFromMuseScore2();
    else
        window.importUpdateFile2();

    const auto asked = prompter().prompts;
    QStringList texts;
    // Only question prompts are collected. Each one must carry the plain title and the Yes, No and
    // Cancel buttons.
    for (const auto &prompt : asked) {
        if (prompt.kind != QStringLiteral("question"))
            continue;
        texts << prompt.text;
        QCOMPARE(prompt.title, QStringLiteral("Velmora"));
        QCOMPARE(prompt.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(texts, questions);
    // The new tab is added only when every question was answered Yes; the old score is unchanged
    // either way.
    if (kept)
        QCOMPARE(tabTexts(window), (QStringList{"old", "old_update"}));
    else
        QCOMPARE(tabTexts(window), QStringList{"old"});
    QCOMPARE(dumpModel(old), oldDump);
}

void TestMainWindowUpdate::failedImportStopsTheUpdate_data()
{
    QTest::addColumn<bool>("museScore");
    QTest::newRow("onto the new file") << false;
    QTest::newRow("MuseScore") << true;
}

// A new file that cannot be loaded stops the update before any question;
// the old score keeps its tab, name and document.
void TestMainWindowUpdate::failedImportStopsTheUpdate()
{
    QFETCH(bool, museScore);
    MainWindow window;
    Score *old = openScore(window, partwiseText({measuresWith(2)}), QStringLiteral("old.xml"));
    const QString oldFile = old->filePath;
    // The file path and document text are taken before the update, to show that neither changes.
    const QString oldDocument = old->document.toString(1);
    // The hand-off file is missing; the chosen one is no score.
    prompter().fileAnswers << fixturePath(QStringLiteral("import/import-NotAScore.xml"));

    if (museScore)
        window.importUpdateFromMuseScore();
    else
        window.importUpdateFile2();

    // The failure is reported by exactly one warning and asks nothing.
    QVERIFY(prompter().texts(QStringLiteral("question")).isEmpty());
    QCOMPARE(prompter().texts(QStringLiteral("warning")).size(), 1);
    QCOMPARE(tabTexts(window), QStringList{"old"});
    QCOMPARE(window.currentScore(), old);
    QCOMPARE(old->filePath, oldFile);
    QCOMPARE(old->document.toString(1), oldDocument);
}

// The hand-off update with equal counts: no question, the "_update" tab
// next to the old one, carrying its layout, drawn from its first measure.
void TestMainWindowUpdate::museScoreUpdate()
{
    MainWindow window;
    Score *old = openScore(window, partwiseText({measuresWith(2)}), QStringLiteral("old.xml"));
    old->measures.at(0)->userScale = 1.25;
    // The hand-off file changes measure 0's note to G. The old score's layout on that same measure
    // must still carry over to the new tab.
    writeText(handOffPath(), partwiseText({measuresWith(2, {{0, noteXml(QStringLiteral("G"))}})}));

    emit window.dialogImportExport->sigImportUpdateFromMuseScore();

    QVERIFY(prompter().texts(QStringLiteral("question")).isEmpty());
    QCOMPARE(tabTexts(window), (QStringList{"old", "old_update"}));
    Score *updated = window.currentScore();
    const QString updatePath = folder->filePath(QStringLiteral("open/old_update.tnsx"));
    QCOMPARE(updated->filePath, updatePath);
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + updatePath);
    QVERIFY(!QFileInfo::exists(updatePath));
    // The layout comes from the old score while the note comes from the hand-off file, both on
    // measure 0.
    QCOMPARE(updated->measures.at(0)->userScale, 1.25);
    QCOMPARE(updated->noteAt(0, 0, 0, 0)->step, QStringLiteral("G"));
    QVERIFY(!updated->scene->items().isEmpty());
}

VELMORA_TEST_MAIN(TestMainWindowUpdate)

} // namespace tst_main_window_update
#include "tst_main_window_update.moc"
