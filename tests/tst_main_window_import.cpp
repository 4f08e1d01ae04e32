// The main window's MusicXML imports: a new score from a chosen file, the
// imitating import through the environment file, the tuning prompts of new
// koto and sangen parts, the MuseScore hand-off, the command line's import,
// and files that cannot be read or loaded.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "dialogs/partdialog.h"
#include "dialogs/scaledialog.h"
#include "model/directive.h"
#include "model/note.h"
#include "model/notefonts.h"
#include "model/page.h"
#include "model/part.h"
#include "model/score.h"
#include "support/messagecapture.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTabWidget>
#include <QUndoStack>

namespace tst_main_window_import {

namespace {

using TestSupport::prompter;

QString fixture(const QString &name)
{
    return TestSupport::fixturePath(QStringLiteral("import/") + name);
}

// The environment file that the imitating import writes and reads lives in the home folder. init
// and cleanup delete it, so no test sees settings left behind by another.
QString envPath()
{
    return QDir::homePath() + QStringLiteral("/VelmoraEnv.xml");
}

// The hand-off imports read this file from the home folder. Tests copy a fixture here to feed
// them, and leaving it absent is the "missing" fault.
QString handOffPath()
{
    return QDir::homePath() + QStringLiteral("/musescore_exported.musicxml");
}

// Removes a file or a folder at `path`.
void removePath(const QString &path)
{
    // removeRecursively covers the case where a test made a folder at the path, as
    // failedEnvironmentWriteGoesOn does. QFile::remove then takes a plain file.
    QDir(path).removeRecursively();
    QFile::remove(path);
}

// The information text shown when the file's creating software is not recognised. creatorCheck
// expects exactly this one message for the fixture without a software entry, and none for the
// other fixture.
const QString unknownCreator =
    QStringLiteral("Imported MusicXML file was created by [Unknow] which is not tested by "
                   "Velmora. Please remake the musicxml file using MuseScore!");

// Prompts of one kind, in order.
QList<TestSupport::ScriptedPrompter::Prompt> promptsOf(const QString &kind)
{
    // Filters the prompter's record of every prompt shown, keeping their order, so tests can pick
    // the n-th prompt of one kind by index.
    QList<TestSupport::ScriptedPrompter::Prompt> found;
    for (const auto &prompt : std::as_const(prompter().prompts))
        if (prompt.kind == kind)
            found << prompt;
    return found;
}

int partDialogRuns(MainWindow &window)
{
    // Counts the dialogs whose title matches the part dialog's window title; each match adds the
    // bool's 1. Tests use it to show the dialog ran once per normal import and never after a
    // failed load or a command-line start.
    int runs = 0;
    for (const auto &prompt : promptsOf(QStringLiteral("dialog")))
        runs += prompt.title == window.partDialog->windowTitle();
    return runs;
}

QStringList childTags(const QDomElement &element)
{
    // Collects the direct child tag names in document order, so one QStringList compare checks
    // both which sections the environment file has and their order.
    QStringList tags;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        tags << child.tagName();
    return tags;
}

bool hasLiveDirective(const Note *note, const QString &text)
{
    // A directive counts only while its deleted flag is clear. The check after undo therefore
    // holds whether undo removes the directive or only marks it deleted.
    for (const Directive *directive : note->directives)
        if (!directive->deleted && directive->text == text)
            return true;
    return false;
}

// The scale editors opened, as (message, directive text).
struct ScaleEditorRecord
{
    // The text the scale dialog showed to the user.
    QString message;
    // The directive text the scale dialog was opened on.
    QString directive;
};

} // namespace

// Each slot builds its own MainWindow. The shared scripted prompter answers file dialogs, item
// lists and dialogs from queues filled before the call, and records each prompt for the checks
// that follow.
class TestMainWindowImport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importNewOpensADrawnUnsavedTab();
    void cancelledFileDialogCreatesNothing();
    void creatorCheck_data();
    void creatorCheck();
    void tuningPromptsForKotoAndSangenParts();
    void cancelledPromptAsksTheNextPart();
    void scaleEditorOpensOnTheAddedDirective();
    void noPromptsWithoutOk();
    void imitateCarriesTheActiveSettings();
    void imitateWithoutScoreUsesAnOlderFile();
    void imitateSwitchesAPartOn();
    void failedEnvironmentWriteGoesOn();
    void emptyPathCreatesNothing();
    void unreadableOrRefusedFileCreatesNothing_data();
    void unreadableOrRefusedFileCreatesNothing();
    void handOffNewAndImitate();
    void failedHandOffLeavesTheActiveScore_data();
    void failedHandOffLeavesTheActiveScore();
    void commandLineImportIsDrawn();
};

void TestMainWindowImport::init()
{
    // Empties the queued answers and the recorded prompts, then deletes both home-folder files, so
    // a test starts with nothing an import could read by accident.
    prompter().reset();
    removePath(envPath());
    removePath(handOffPath());
}

void TestMainWindowImport::cleanup()
{
    // Repeats the same clearing after each test, so a test that fails midway leaves nothing behind
    // for the next one.
    prompter().reset();
    removePath(envPath());
    removePath(handOffPath());
}

void TestMainWindowImport::importNewOpensADrawnUnsavedTab()
{
    MainWindow window;
    const QString path = fixture(QStringLiteral("import-OnePart.xml"));
    prompter().fileAnswers << path;
    // The new score must take the counter's value from before the import, and the counter must
    // then move on by exactly one.
    const int firstNumber = window.scoreCounter;
    TestSupport::MessageCapture capture;
    // importNew asks for the file through the prompter, and the queued path answers that file
    // dialog.
    window.importNew();

    const auto files = promptsOf(QStringLiteral("openFileName"));
    QCOMPARE(files.size(), 1);
    QCOMPARE(files.first().title, QStringLiteral("Velmora: Import MusicXML file"));
    QCOMPARE(files.first().filter, QStringLiteral("MusicXml files (*.xml *.musicxml *.mxl)"));

    QCOMPARE(window.tabWidget->count(), 1);
    Score *score = window.currentScore();
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("import-OnePart"));
    // The window title carries the full path after the product prefix, while the tab shows only
    // the base name without its extension.
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - ") + path);
    QCOMPARE(score->scoreNumber, firstNumber);
    QCOMPARE(window.scoreCounter, firstNumber + 1);
    QVERIFY(score->logText.contains(QStringLiteral("importNew completed-------------\n")));
    QCOMPARE(score->zoomFactor, 0.6);
    QVERIFY(!score->scene->items().isEmpty());
    // A fresh import counts as unsaved, yet it is not marked as changed since the last autosave.
    QVERIFY(score->changed);
    QVERIFY(!score->changedSinceAutoSave);
    QCOMPARE(partDialogRuns(window), 1);
    QVERIFY(promptsOf(QStringLiteral("information")).isEmpty());
    // This message appears on success too, so it marks the end of importXmlFile and is not a sign
    // of failure.
    QVERIFY(capture.contains(QStringLiteral("importXmlFile called, exit")));
}

void TestMainWindowImport::cancelledFileDialogCreatesNothing()
{
    MainWindow window;
    // Pointers to member functions let both entry points run through the same checks against one
    // window.
    for (auto import : {&MainWindow::importNew, &MainWindow::importImitate}) {
        // No file answer is queued, so each file dialog comes back without a path and the import
        // stops there.
        TestSupport::MessageCapture capture;
        (window.*import)();
        QCOMPARE(window.tabWidget->count(), 0);
        // The counter stays at 0, so a cancelled import does not use up a score number.
        QCOMPARE(window.scoreCounter, 0);
        QVERIFY(capture.contains(QStringLiteral("importXmlFile called, exit")));
    }
    QCOMPARE(partDialogRuns(window), 0);
}

void TestMainWindowImport::creatorCheck_data()
{
    QTest::addColumn<QString>("file");
    // The expected information texts, compared as a whole list: exactly these messages, in this
    // order.
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("no software") << "import-NoSoftware.xml" << QStringList{unknownCreator};
    QTest::newRow("MuseScore 3.2.3") << "import-OnePart.xml" << QStringList{};
}

void TestMainWindowImport::creatorCheck()
{
    QFETCH(QString, file);
    QFETCH(QStringList, messages);
    MainWindow window;
    prompter().fileAnswers << fixture(file);
    window.importNew();
    QCOMPARE(prompter().texts(QStringLiteral("information")), messages);
    // The creator message does not stop the import; the score still opens with its one part.
    QCOMPARE(window.tabWidget->count(), 1);
    QCOMPARE(window.currentScore()->parts.size(), 1);
}

void TestMainWindowImport::tuningPromptsForKotoAndSangenParts()
{
    MainWindow window;
    prompter().fileAnswers << fixture(QStringLiteral("import-ThreeParts.xml"));
    // The user picks koto, sangen and koto for the three parts and ends the
    // part dialog with OK.
    prompter().dialogScripts << [&window](QDialog *) {
        // The part dialog runs after the score is made current, which is why the script can reach
        // the parts through the window and change their styles.
        Score *score = window.currentScore();
        score->parts.at(0)->changeNotationStyle(NotationStyle::KotoIkuta);
        score->parts.at(1)->changeNotationStyle(NotationStyle::SangenYamada);
        score->parts.at(2)->changeNotationStyle(NotationStyle::KotoSeiha);
        return 2;
    };
    QList<ScaleEditorRecord> editors;
    // Two scale-dialog scripts are used in queue order after the part dialog, one for each tuning
    // that gets added. Each records what the dialog showed and closes it with 0.
    for (int i = 0; i < 2; ++i) {
        prompter().dialogScripts << [&editors](QDialog *dialog) {
            // qobject_cast yields null for any other kind of dialog. That leaves empty strings,
            // which fail the compares below instead of crashing.
            auto *scale = qobject_cast<ScaleDialog *>(dialog);
            editors << ScaleEditorRecord{scale ? scale->message() : QString(),
                                         scale ? scale->directiveText() : QString()};
            return 0;
        };
    }
    // Item answers are taken in order: part 1 gets Koto 17 Strings, part 2 gets Sangen 2Agari, and
    // part 3 gets Koto 13 Strings.
    prompter().itemAnswers << QStringLiteral("Koto 17 Strings") << QStringLiteral("Sangen 2Agari")
                           << QStringLiteral("Koto 13 Strings");
    TestSupport::MessageCapture capture;
    window.importNew();

    const auto items = promptsOf(QStringLiteral("item"));
    // There are three prompts, one for each koto or sangen part, including part 3, whose answer
    // later finds no note.
    QCOMPARE(items.size(), 3);
    const QStringList koto{"Koto 13 Strings", "Koto 17 Strings", "Koto 20 Strings",
                           "Koto 25 Strings"};
    QCOMPARE(items.at(0).title, QStringLiteral("Koto Scale"));
    QCOMPARE(items.at(0).text, QStringLiteral("Select the numer of strings of Koto for Part: 1"));
    QCOMPARE(items.at(0).items, koto);
    // The koto list opens on its first entry, 13 strings.
    QCOMPARE(items.at(0).current, 0);
    QCOMPARE(items.at(1).title, QStringLiteral("Sangen/Shamisen Tuning"));
    QCOMPARE(items.at(1).text, QStringLiteral("Select a tuning method for Part 2"));
    QCOMPARE(items.at(1).items,
             (QStringList{"Sangen Honchoshi", "Sangen 2Agari", "Sangen 3Sagari"}));
    QCOMPARE(items.at(2).text, QStringLiteral("Select the numer of strings of Koto for Part: 3"));

    Score *score = window.currentScore();
    const QString koto17 = ".scale{-22,-20,-19,-17,-15,-14,-12,-10,-8,-7,-5,-3,-1,0,2,4,5}'Koto17'";
    const QString sangen2 = ".scaleSangen{4,11,16}'Sangen_2Agari'";
    // The second noteAt argument picks the part here: 0 for part 1, 1 for part 2.
    QVERIFY(hasLiveDirective(score->noteAt(0, 0, 0, 0), koto17));
    QVERIFY(hasLiveDirective(score->noteAt(0, 1, 0, 0), sangen2));
    // Part 3 has no first note of voice 1 in measure 1.
    QVERIFY(capture.contains(QStringLiteral("Note is null!")));
    QCOMPARE(score->undoStack->count(), 2);

    QCOMPARE(editors.size(), 2);
    QCOMPARE(editors.at(0).message,
             QStringLiteral(
                 "Edit scale for part: 1.\nSelect a scale note in the list and change pitch."));
    QCOMPARE(editors.at(0).directive, koto17);
    QCOMPARE(editors.at(1).message,
             QStringLiteral(
                 "Edit scale for part: 2.\nSelect a scale note in the list and change pitch."));
    QCOMPARE(editors.at(1).directive, sangen2);

    // Each tuning is one undo step.
    score->undoStack->undo();
    // Undo takes back only the last step, part 2's sangen tuning. Part 1's koto tuning stays.
    QVERIFY(!hasLiveDirective(score->noteAt(0, 1, 0, 0), sangen2));
    QVERIFY(hasLiveDirective(score->noteAt(0, 0, 0, 0), koto17));
}

void TestMainWindowImport::cancelledPromptAsksTheNextPart()
{
    MainWindow window;
    prompter().fileAnswers << fixture(QStringLiteral("import-ThreeParts.xml"));
    // Part 1 koto, part 2 in staff notation (not asked), part 3... is
    // sangen but has no note to take a tuning; part 2 is made sangen here.
    prompter().dialogScripts << [&window](QDialog *) {
        // By this code, part 1 becomes koto, part 2 shamisen and part 3 staff notation. Only parts
        // 1 and 2 are prompted.
        Score *score = window.currentScore();
        score->parts.at(0)->changeNotationStyle(NotationStyle::KotoSeiha);
        score->parts.at(1)->changeNotationStyle(NotationStyle::ShamisenBunka);
        score->parts.at(2)->changeNotationStyle(NotationStyle::StaffNotation);
        return 2;
    };
    // The empty answer cancels part 1's koto prompt. The import still goes on to part 2, which
    // gets Sangen 3Sagari.
    prompter().itemAnswers << QString() << QStringLiteral("Sangen 3Sagari");
    window.importNew();

    const auto items = promptsOf(QStringLiteral("item"));
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).title, QStringLiteral("Koto Scale"));
    QCOMPARE(items.at(1).title, QStringLiteral("Sangen/Shamisen Tuning"));
    Score *score = window.currentScore();
    // Only one undo step is made: the cancelled koto prompt adds nothing to undo.
    QCOMPARE(score->undoStack->count(), 1);
    QVERIFY(hasLiveDirective(score->noteAt(0, 1, 0, 0),
                             QStringLiteral(".scaleSangen{4,9,14}'Sangen_3Sagari'")));
}

// A note that already carries a directive keeps it first; the editor still
// opens on the tuning just added.
void TestMainWindowImport::scaleEditorOpensOnTheAddedDirective()
{
    MainWindow window;
    prompter().fileAnswers << fixture(QStringLiteral("import-OnePart.xml"));
    prompter().dialogScripts << [&window](QDialog *) {
        Score *score = window.currentScore();
        // The 'dolce' directive goes on the note before the tuning is added. Afterwards the note
        // holds two directives, with 'dolce' first.
        score->addDirectiveToNote(score->noteAt(0, 0, 0, 0), QStringLiteral("'dolce'"));
        score->parts.at(0)->changeNotationStyle(NotationStyle::KotoIkuta);
        return 2;
    };
    QString opened;
    // opened stays empty unless a ScaleDialog is shown, so the compare below also proves the
    // editor was opened.
    prompter().dialogScripts << [&opened](QDialog *dialog) {
        if (auto *scale = qobject_cast<ScaleDialog *>(dialog))
            opened = scale->directiveText();
        return 0;
    };
    prompter().itemAnswers << QStringLiteral("Koto 20 Strings");
    window.importNew();
    const Note *note = window.currentScore()->noteAt(0, 0, 0, 0);
    QCOMPARE(note->directives.size(), 2);
    // The editor shows the Koto20 directive, not 'dolce'. It is therefore opened on the directive
    // just added, not on the note's first one.
    QCOMPARE(opened,
             QStringLiteral(
                 ".scale{2,4,6,7,9,11,13,14,16,18,19,21,23,25,26,28,30,31,33,35,37}'Koto20'"));
}

// Styles that take no tuning, and a part dialog not ended with OK, ask
// nothing.
void TestMainWindowImport::noPromptsWithoutOk()
{
    // Results 0 and 1 keep koto and sangen styles but end the part dialog without OK. Result 2
    // ends with OK but sets Fue, staff notation and TozanTrad, none of which takes a tuning.
    for (int result : {0, 1, 2}) {
        MainWindow window;
        // Each round makes a fresh window and resets the prompter, so prompts from one round
        // cannot count in the next.
        prompter().reset();
        prompter().fileAnswers << fixture(QStringLiteral("import-ThreeParts.xml"));
        prompter().dialogScripts << [&window, result](QDialog *) {
            Score *score = window.currentScore();
            const int code = result == 2 ? NotationStyle::Fue : NotationStyle::KotoIkuta;
            for (Part *part : std::as_const(score->parts))
                part->changeNotationStyle(code);
            score->parts.at(1)->changeNotationStyle(result == 2 ? NotationStyle::StaffNotation
                                                                : NotationStyle::SangenIkuta);
            score->parts.at(2)->changeNotationStyle(result == 2 ? NotationStyle::TozanTrad
                                                                : NotationStyle::KotoIkuta);
            return result;
        };
        window.importNew();
        // On failure, the message prints the result code, which shows which round broke.
        QVERIFY2(promptsOf(QStringLiteral("item")).isEmpty(), qPrintable(QString::number(result)));
        // No undo step means no tuning directive was added in any round.
        QCOMPARE(window.currentScore()->undoStack->count(), 0);
    }
}

void TestMainWindowImport::imitateCarriesTheActiveSettings()
{
    MainWindow window;
    // importXmlFile2 loads the path directly, without a file dialog. false makes it a plain
    // import, and true makes it an imitating one, as later tests show.
    QVERIFY(window.importXmlFile2(false, fixture(QStringLiteral("import-OnePart.xml"))));
    Score *active = window.currentScore();
    // These three settings are changed on the active score so that the imitating import has
    // something to carry over.
    active->parts.at(0)->changeNotationStyle(NotationStyle::Fue);
    active->parts.at(0)->partName = QStringLiteral("Imitated");
    active->page->measurePerLine = 3;

    const QString three = fixture(QStringLiteral("import-ThreeParts.xml"));
    prompter().fileAnswers << three;
    // importImitate writes the active score's settings to the environment file, then imports the
    // chosen file with them applied.
    window.importImitate();

    QFile file(envPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument env;
    QVERIFY(env.setContent(&file));
    const QDomElement root = env.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("tarnwick-env"));
    QCOMPARE(childTags(root), (QStringList{"tarn-page", "tarn-style", "tarn-part"}));
    // The exact, ordered list of per-part settings written. Adding, removing or moving any one of
    // them breaks this compare.
    const QStringList partChildren{"part-name",
                                   "part-abbreviation",
                                   "part-output",
                                   "part-collapse",
                                   "note-output",
                                   "notation-style",
                                   "instrument-key",
                                   "note-font-name",
                                   "note-font-size",
                                   "part-width-scale",
                                   "boundary-left-bottom",
                                   "boundary-right-top",
                                   "time-ticks",
                                   "time-ticks-16th",
                                   "lyrics-font",
                                   "lyrics-output",
                                   "whole-rest-output",
                                   "slur-output",
                                   "staff-note-output",
                                   "staff-note-tie-stop-output",
                                   "staff-note-beams",
                                   "staff-note-inverse-order",
                                   "staff-note-octave-inst",
                                   "staff-note-breath-mark",
                                   "staff-note-tremolo-line",
                                   "staff-note-extension-bar-dot",
                                   "staff-note-rest-note",
                                   "staff-note-lyric-start",
                                   "align-in-time",
                                   "note-interval",
                                   "note-width-1",
                                   "note-width-2",
                                   "note-width-4",
                                   "note-width-8",
                                   "note-width-16",
                                   "note-width-32"};
    QCOMPARE(childTags(root.firstChildElement(QStringLiteral("tarn-part"))), partChildren);

    // The imitating import opens a second tab beside the active score instead of replacing it.
    QCOMPARE(window.tabWidget->count(), 2);
    Score *imitating = window.currentScore();
    QVERIFY(imitating != active);
    QVERIFY(imitating->logText.contains(QStringLiteral("importDup completed-------------\n")));
    // All three changed settings reappear on the new score's first part and page.
    QCOMPARE(imitating->parts.at(0)->notationStyle, int(NotationStyle::Fue));
    QCOMPARE(imitating->parts.at(0)->partName, QStringLiteral("Imitated"));
    QCOMPARE(imitating->page->measurePerLine, 3);

    // A plain import removes the file first and takes none of it.
    prompter().fileAnswers << three;
    window.importNew();
    // The plain import deletes the environment file, which is why none of its settings reach this
    // score.
    QVERIFY(!QFile::exists(envPath()));
    Score *plain = window.currentScore();
    QCOMPARE(plain->parts.size(), 3);
    QVERIFY(plain->parts.at(0)->notationStyle != NotationStyle::Fue);
    QVERIFY(plain->page->measurePerLine != 3);
    // The parts beyond the file's one tarn-part kept the plain settings.
    for (int p = 1; p < 3; ++p) {
        QCOMPARE(imitating->parts.at(p)->notationStyle, plain->parts.at(p)->notationStyle);
        QCOMPARE(imitating->parts.at(p)->partName, plain->parts.at(p)->partName);
    }
}

void TestMainWindowImport::imitateWithoutScoreUsesAnOlderFile()
{
    {
        // This window writes the environment file and is destroyed at the end of the block. The
        // second window therefore starts with no active score.
        MainWindow window;
        QVERIFY(window.importXmlFile2(false, fixture(QStringLiteral("import-OnePart.xml"))));
        window.currentScore()->parts.at(0)->changeNotationStyle(NotationStyle::TozanTrad);
        window.writeVelmoraEnv();
    }
    QFile file(envPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's bytes are kept so the check below can tell whether importImitate rewrote it.
    const QByteArray before = file.readAll();
    file.close();

    MainWindow window;
    prompter().fileAnswers << fixture(QStringLiteral("import-NoSoftware.xml"));
    // With no active score, importImitate leaves the file byte for byte as it was and takes
    // TozanTrad from it.
    window.importImitate();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(window.currentScore()->parts.at(0)->notationStyle, int(NotationStyle::TozanTrad));
}

void TestMainWindowImport::imitateSwitchesAPartOn()
{
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, fixture(QStringLiteral("import-ThreeParts.xml"))));
    // Every part is switched off in the active score before the imitating import of the same file.
    for (Part *part : std::as_const(window.currentScore()->parts))
        part->partOutput = false;
    QVERIFY(window.importXmlFile2(true, fixture(QStringLiteral("import-ThreeParts.xml"))));
    const Score *imitating = window.currentScore();
    // In the imitating score, part 1 comes back on while part 2 stays off.
    QVERIFY(imitating->parts.at(0)->partOutput);
    QVERIFY(!imitating->parts.at(1)->partOutput);
}

void TestMainWindowImport::failedEnvironmentWriteGoesOn()
{
    MainWindow window;
    QVERIFY(window.importXmlFile2(false, fixture(QStringLiteral("import-OnePart.xml"))));
    // A folder at the environment path makes the write fail.
    QVERIFY(QDir().mkpath(envPath()));
    prompter().fileAnswers << fixture(QStringLiteral("import-OnePart.xml"));
    window.importImitate();
    // The write is reported first (the loader then says it cannot read a
    // folder).
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    QVERIFY(!warnings.isEmpty());
    // The failed write's warning comes first and names the path through arg. Later warnings may
    // follow it.
    QVERIFY2(
        warnings.first().startsWith(QStringLiteral("Can't write file (%1)!:\n").arg(envPath())),
        qPrintable(warnings.first()));
    // The import still goes on: a second tab opens, and its log shows that the imitating path
    // completed.
    QCOMPARE(window.tabWidget->count(), 2);
    QVERIFY(window.currentScore()->logText.contains(QStringLiteral("importDup completed")));
}

void TestMainWindowImport::emptyPathCreatesNothing()
{
    MainWindow window;
    TestSupport::MessageCapture capture;
    // An empty path returns false in both modes, logs one not-found line per call, and shows no
    // prompt.
    QVERIFY(!window.importXmlFile2(false, QString()));
    QVERIFY(!window.importXmlFile2(true, QString()));
    QCOMPARE(window.tabWidget->count(), 0);
    QCOMPARE(capture.count(QStringLiteral("importXmlFile2 file is not found path=")), 2);
    QVERIFY(prompter().prompts.isEmpty());

    // Every new score takes the next number.
    QVERIFY(window.importXmlFile2(false, fixture(QStringLiteral("import-OnePart.xml"))));
    // importNewFromPath and importXmlFile2 draw from the same counter, so the two scores get
    // consecutive numbers.
    QVERIFY(window.importNewFromPath(fixture(QStringLiteral("import-OnePart.xml"))));
    QCOMPARE(window.scoreWindows.at(0)->score->scoreNumber + 1,
             window.scoreWindows.at(1)->score->scoreNumber);
}

void TestMainWindowImport::unreadableOrRefusedFileCreatesNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("warningStart");
    // The expected warning start for each row. The refused row gives an empty one; startsWith of
    // an empty string is always true, so that row checks only the warning count.
    QTest::newRow("missing") << QDir::homePath() + "/no-such-file.xml"
                             << "Can't read file (";
    // The home folder is a folder, not a file, and fails to read with the same message as a
    // missing file.
    QTest::newRow("folder") << QDir::homePath() << "Can't read file (";
    QTest::newRow("refused") << fixture(QStringLiteral("import-NotAScore.xml")) << "";
}

void TestMainWindowImport::unreadableOrRefusedFileCreatesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, warningStart);
    // Three ways in: importXmlFile2, importNewFromPath, and importNew through the file dialog.
    // importNew returns nothing, so result is set to false by hand to pass the shared check.
    for (int way = 0; way < 3; ++way) {
        MainWindow window;
        prompter().reset();
        bool result = true;
        if (way == 0)
            result = window.importXmlFile2(false, path);
        else if (way == 1)
            result = window.importNewFromPath(path);
        else {
            prompter().fileAnswers << path;
            window.importNew();
            result = false;
        }
        QVERIFY(!result);
        QCOMPARE(window.tabWidget->count(), 0);
        QCOMPARE(window.scoreWindows.size(), 0);
        // The reader's or loader's own message, and nothing after it.
        QCOMPARE(prompter().texts(QStringLiteral("warning")).size(), 1);
        QVERIFY(prompter().texts(QStringLiteral("warning")).first().startsWith(warningStart));
        // Nothing is shown after the failure: no creator message, no part dialog and no tuning
        // prompt, since no score was made.
        QVERIFY(prompter().texts(QStringLiteral("information")).isEmpty());
        QCOMPARE(partDialogRuns(window), 0);
        QVERIFY(promptsOf(QStringLiteral("item")).isEmpty());
    }
}

void TestMainWindowImport::handOffNewAndImitate()
{
    MainWindow window;
    // QFile::copy does not overwrite an existing file. It relies on init having deleted the
    // hand-off file.
    QVERIFY(QFile::copy(fixture(QStringLiteral("import-OnePart.xml")), handOffPath()));
    prompter().dialogScripts << [&window](QDialog *) {
        // The part becomes SangenIkuta, so the hand-off asks one sangen prompt, answered with
        // Honchoshi.
        window.currentScore()->parts.at(0)->changeNotationStyle(NotationStyle::SangenIkuta);
        return 2;
    };
    prompter().itemAnswers << QStringLiteral("Sangen Honchoshi");
    window.importNewMuseScore();
    QCOMPARE(window.tabWidget->count(), 1);
    Score *fresh = window.currentScore();
    QCOMPARE(promptsOf(QStringLiteral("item")).size(), 1);
    QVERIFY(hasLiveDirective(fresh->noteAt(0, 0, 0, 0),
                             QStringLiteral(".scaleSangen{4,9,16}'Sangen_Honchoshi'")));
    QVERIFY(fresh->logText.contains(QStringLiteral("importNewMuseScore completed-------------\n")));
    QCOMPARE(partDialogRuns(window), 1);
    QVERIFY(fresh->changed);
    // The tab takes the hand-off file's base name.
    QCOMPARE(window.tabWidget->tabText(0), QStringLiteral("musescore_exported"));
    QVERIFY(!fresh->scene->items().isEmpty());

    // The active score's first part is set to Doremi before the imitating hand-off, which must
    // carry it over.
    fresh->parts.at(0)->changeNotationStyle(NotationStyle::Doremi);
    window.importImitateMuseScore();
    QCOMPARE(window.tabWidget->count(), 2);
    Score *imitating = window.currentScore();
    QVERIFY(
        imitating->logText.contains(QStringLiteral("importDupMuseScore completed-------------\n")));
    // Unlike the fresh hand-off above, the imitating hand-off leaves its score unchanged.
    QVERIFY(!imitating->changed);
    QCOMPARE(imitating->parts.at(0)->notationStyle, int(NotationStyle::Doremi));
    // The count is still 1, so the imitating hand-off shows no part dialog.
    QCOMPARE(partDialogRuns(window), 1);
    QVERIFY(!imitating->scene->items().isEmpty());
}

void TestMainWindowImport::failedHandOffLeavesTheActiveScore_data()
{
    QTest::addColumn<QString>("fault");
    // "missing" leaves the hand-off file absent, as init deleted it. "refused" puts the fixture
    // the loader rejects there.
    QTest::newRow("missing") << "missing";
    QTest::newRow("refused") << "refused";
}

void TestMainWindowImport::failedHandOffLeavesTheActiveScore()
{
    QFETCH(QString, fault);
    MainWindow window;
    const QString path = fixture(QStringLiteral("import-OnePart.xml"));
    QVERIFY(window.importXmlFile2(false, path));
    Score *active = window.currentScore();
    // The extra log line gives the active score a log of its own, so any rewrite by a failed
    // hand-off would show in the compare.
    active->appendLog(QStringLiteral("edited\n"));
    // Snapshot of the tab, log, document and title, taken before the hand-off, to prove none of
    // them is touched.
    const QString tabText = window.tabWidget->tabText(0);
    const QString log = active->logText;
    const QString document = active->document.toString();
    const QString title = window.windowTitle();
    if (fault == QLatin1String("refused"))
        QVERIFY(QFile::copy(fixture(QStringLiteral("import-NotAScore.xml")), handOffPath()));

    for (auto handOff : {&MainWindow::importNewMuseScore, &MainWindow::importImitateMuseScore}) {
        // The reset makes the warning and prompt counts below belong to this hand-off alone.
        prompter().reset();
        (window.*handOff)();
        QCOMPARE(window.tabWidget->count(), 1);
        QCOMPARE(window.currentScore(), active);
        QCOMPARE(window.tabWidget->tabText(0), tabText);
        QCOMPARE(window.windowTitle(), title);
        // Both file paths stay as the direct import left them.
        QCOMPARE(active->musicXmlFilePath, path);
        QVERIFY(active->filePath.isEmpty());
        QCOMPARE(active->logText, log);
        QCOMPARE(active->document.toString(), document);
        QVERIFY(!active->changed);
        // Each failed hand-off shows exactly one warning.
        QCOMPARE(prompter().texts(QStringLiteral("warning")).size(), 1);
        QCOMPARE(partDialogRuns(window), 0);
        QVERIFY(promptsOf(QStringLiteral("item")).isEmpty());
    }
}

void TestMainWindowImport::commandLineImportIsDrawn()
{
    MainWindow window;
    // A missing path returns false and opens no tab.
    QVERIFY(!window.importFromCommandLine(QDir::homePath() + QStringLiteral("/missing.xml")));
    QCOMPARE(window.tabWidget->count(), 0);

    QVERIFY(window.importFromCommandLine(fixture(QStringLiteral("import-OnePart.xml"))));
    Score *score = window.currentScore();
    QVERIFY(score);
    QVERIFY(!score->scene->items().isEmpty());
    // The command-line import uses the same zoom factor as importNew.
    QCOMPARE(score->zoomFactor, 0.6);
    // No part dialog and no prompt for a start from the command line.
    QCOMPARE(partDialogRuns(window), 0);
}

VELMORA_TEST_MAIN(TestMainWindowImport)

} // namespace tst_main_window_import
#include "tst_main_window_import.moc"
