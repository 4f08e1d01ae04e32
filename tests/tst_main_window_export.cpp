// The main window's export commands: SVG and PDF pages, plain MusicXML and
// MusicXML with note-name lyrics, to a file or to the MuseScore hand-off
// file; what a cancelled or failed export leaves, and the undo history.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "app/qtprompter.h"
#include "dialogs/messagetext.h"
#include "dialogs/partdialog.h"
#include "document/autosavefolder.h"
#include "document/safewrite.h"
#include "document/scorexmlmode.h"
#include "model/directive.h"
#include "model/note.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/earlierpages.h"
#include "support/messagecapture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <cstdio>
#include <tuple>

namespace tst_main_window_export {

namespace {

using TestSupport::prompter;

// The hand-off file sits at a fixed name in the user's home folder, not in a temporary folder.
// init() removes it before each case, so a case that checks whether it exists, or what it holds,
// sees only what that case wrote.
QString handOffPath()
{
    return QDir::homePath() + QStringLiteral("/velmora_exported.musicxml");
}

// Counts the captured log lines that carry the score generator's entry text. Each count stands for
// one regeneration made while `capture` was alive. For example, pagesToFile compares the count
// from a direct Score export with the count from the window's command.
int generations(const TestSupport::MessageCapture &capture)
{
    return capture.count(QStringLiteral("generateScore: entered----------."));
}

// A window with the corpus score that has lyrics open in one tab.
void openScore(MainWindow &window)
{
    // Imports the single-part pitches fixture without asking. It then regenerates once, so every
    // export below starts from a generated score and counts only the regenerations it makes
    // itself.
    QVERIFY(window.importXmlFile2(
        false, TestSupport::fixturePath(
                   QStringLiteral("corpus/lilypond-musicxml-testsuite/01a-Pitches-Pitches.xml"))));
    window.currentScore()->generateScore();
    // The corpus file names another creator than MuseScore.
    prompter().reset();
}

// Writes an earlier export's page ("old page") at each of `paths`.
bool writtenAsEarlierPages(const QStringList &paths)
{
    // Stops at the first page that cannot be opened or written and returns false; pages written
    // before it stay on disk. Every page gets the same "old page" bytes, which the SVG cases
    // compare against afterwards.
    for (const QString &page : paths) {
        QFile file(page);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(TestSupport::earlierExportPage("old page")) < 0)
            return false;
    }
    // Reached only when every path was written, including when `paths` is empty.
    return true;
}

// The start of a question asked again because the files `names` changed
// since the user answered.
QString changedSinceAnswered(const QStringList &names)
{
    // The count is the number of names, and each name goes on its own line indented by two spaces.
    // The trailing blank line lets a test append the earlier question unchanged. For example,
    // {"pitches_p041.svg"} gives "...changed 1 of these file(s) on disk:\n  pitches_p041.svg\n\n".
    return QStringLiteral("Since you answered, another window or program changed %1 of these "
                          "file(s) on disk:\n  %2\n\n")
        .arg(QString::number(names.size()), names.join(QStringLiteral("\n  ")));
}

QString pitchesPage(int number)
{
    // Pads the page number to at least three decimal digits with zeros. 3 gives "pitches_p003.svg"
    // and 120 gives "pitches_p120.svg"; a four-digit number would keep all four digits.
    return QStringLiteral("pitches_p%1.svg").arg(number, 3, 10, QLatin1Char('0'));
}

QStringList pitchesPages(const QList<int> &numbers)
{
    // Keeps the order of `numbers`, so the list of names matches the order the export is expected
    // to name the pages in.
    QStringList names;
    for (const int number : numbers)
        names << pitchesPage(number);
    return names;
}

QByteArray contents(const QString &path)
{
    // A file that cannot be opened reads as an empty array, so a missing file compares equal to an
    // empty one.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names of the elements of a written file that begin with "tarn-".
QStringList tarnElements(const QString &path)
{
    // When the bytes do not parse, the result is the single marker "unreadable". A comparison with
    // an empty list then fails instead of passing on a broken file.
    QDomDocument document;
    if (!document.setContent(contents(path)))
        return {QStringLiteral("unreadable")};
    QStringList found;
    // "*" matches every element in document order, nested ones included, so an element with the
    // prefix anywhere in the tree is found.
    const QDomNodeList all = document.elementsByTagName(QStringLiteral("*"));
    for (int i = 0; i < all.size(); ++i) {
        const QString tag = all.at(i).toElement().tagName();
        if (tag.startsWith(QLatin1String("tarn-")))
            found << tag;
    }
    return found;
}

bool moreIsOpen(MainWindow &window)
{
    // Looks the button up by object name. A missing button counts as closed, just like an
    // unchecked one.
    auto *more = window.partDialog->findChild<QAbstractButton *>(QStringLiteral("pushButtonMore"));
    return more && more->isChecked();
}

using Slot = void (MainWindow::*)();

// Answers every save picker with the toolkit's own dialog, in which the
// user types `typed` in `folder` and presses Save (a second showing of the
// dialog is cancelled), and every message box the picker shows with
// `boxAnswer`, keeping its text; the rest is scripted.
class TypingPrompter : public TestSupport::ScriptedPrompter
{
public:
    // The folder the dialog is pointed at before the name is typed, so the typed name is resolved
    // inside it.
    QString folder;
    // Typed as is into the dialog's name field. Any extension is left for the command to add.
    QString typed;
    // Clicked when the box offers it; otherwise the box's Ok is clicked.
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;
    // The text of every message box shown while the picker was open, in the order shown.
    QStringList boxTexts;
    // What the dialog said under the name when it was given up.
    QStringList notes;

    // Runs the real toolkit dialog through QtPrompter, so its name checks and notes run for real.
    // A 10 ms timer plays the user inside the dialog's modal loop. The timer is a local, so it
    // stops when this method returns and cannot act on a later dialog.
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        // How many times a visible dialog has been given a name. Any later tick that still finds a
        // dialog open treats it as refused: it records the note, if one is shown, and cancels.
        int dialogsShown = 0;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxTexts << box->text();
                // With boxAnswer Yes, a box offering Yes and No gets Yes, while a box offering
                // only Ok gets Ok. Message boxes are handled before the dialog because they are
                // modal over it.
                box->button(box->standardButtons() & boxAnswer ? boxAnswer : QMessageBox::Ok)
                    ->click();
                return;
            }
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            auto *name =
                dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            // Between ticks there may be no dialog yet, or one already closing; nothing is done
            // then.
            if (!dialog || !dialog->isVisible())
                return;
            // On a second visit the name was refused, and the dialog stayed open with its note
            // under the name. The note's text is kept for the test before the dialog is rejected.
            if (!name || dialogsShown++ > 0) {
                const auto *note = dialog->findChild<MessageText *>(QStringLiteral("nameProblem"));
                if (note && note->isVisible())
                    notes << note->toPlainText();
                dialog->reject();
                return;
            }
            // The folder is set before the name, so a relative name is taken inside `folder` and
            // not in the dialog's starting folder.
            dialog->setDirectory(folder);
            name->setText(typed);
            // Calls accept through the meta-object, so the dialog's own accept runs its checks on
            // the name, much as pressing Save would.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        user.start(10);
        // Returns whatever the real dialog returns: the path when accepted, or its result for a
        // rejected dialog.
        return QtPrompter().saveFileName(parent, caption, dir, filter);
    }
};

} // namespace

// Each private slot is one test function. A slot with a _data twin runs once per row added there.
class TestMainWindowExport : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void nothingWithoutScore();
    void namesTypedGetTheFormatsExtension_data();
    void namesTypedGetTheFormatsExtension();
    void nameOfDotsOnlyIsRefused();
    void nameTooLongIsRefusedWithItsReason_data();
    void nameTooLongIsRefusedWithItsReason();
    void nameNoteKeepsTheSaveDialogOnItsScreen();
    void existingTargetIsAskedAboutOnce();
    void exportNeverReplacesAScore_data();
    void exportNeverReplacesAScore();
    void pagesToFile_data();
    void pagesToFile();
    void cancelledSaveDialog_data();
    void cancelledSaveDialog();
    void unwritablePath_data();
    void unwritablePath();
    void plainMusicXml();
    void plainToMuseScore();
    void lyricsAskFirst_data();
    void lyricsAskFirst();
    void undoAfterExportUndoesTheEdit_data();
    void undoAfterExportUndoesTheEdit();
    void exportNeverReplacesTheImportedFile_data();
    void exportNeverReplacesTheImportedFile();
    void svgAsksOnceBeforeReplacingPages_data();
    void svgAsksOnceBeforeReplacingPages();
    void svgAsksAgainWhenPagesChangeMeanwhile_data();
    void svgAsksAgainWhenPagesChangeMeanwhile();
    void svgNamesEveryPageChangedSinceTheAnswer_data();
    void svgNamesEveryPageChangedSinceTheAnswer();
    void svgNeverWaitsForAnotherExport();
    void svgKeepsFilesItDidNotWrite();
};

// Runs before every test function and every data row. It clears the scripted answers and recorded
// prompts, and removes any hand-off file a previous row wrote.
void TestMainWindowExport::init()
{
    prompter().reset();
    QFile::remove(handOffPath());
    // Each case starts as a new run of the program.
    AutoSaveFolder::endInstance();
    QDir(AutoSaveFolder::path()).removeRecursively();
}

// A window with no score open must ignore every export command: it asks nothing, beeps nothing,
// and writes neither into the folder nor the hand-off file.
void TestMainWindowExport::nothingWithoutScore()
{
    MainWindow window;
    QTemporaryDir folder;
    // All six export commands, called in turn on the same empty window.
    for (Slot slot :
         {&MainWindow::exportSvgFile, &MainWindow::exportPdfFile,
          &MainWindow::exportMusicXMLFileClean, &MainWindow::exportToMuseScoreClean,
          &MainWindow::exportMusicXMLWithLyrics, &MainWindow::exportMusicXMLWithLyricsToMS}) {
        // A file answer and an Ok are queued in case a command does ask. If it did, it would get
        // them and could write, and the checks below would catch it.
        prompter().fileAnswers << folder.filePath(QStringLiteral("out.xml"));
        prompter().questionAnswers << QMessageBox::Ok;
        (window.*slot)();
        QVERIFY(prompter().prompts.isEmpty());
        QCOMPARE(prompter().beeps, 0);
        // Reset after each command, so one command's unused answers cannot be taken by the next.
        prompter().reset();
    }
    QVERIFY(QDir(folder.path()).isEmpty());
    QVERIFY(!QFile::exists(handOffPath()));
}

void TestMainWindowExport::namesTypedGetTheFormatsExtension_data()
{
    // Each row holds the command, the name typed in the dialog, and the only file expected in the
    // folder afterwards.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Save is included so its ".tnsx" rule is checked alongside the export formats.
    const QList<QPair<const char *, Slot>> commands{
        {"save", &MainWindow::saveFile},
        {"PDF", &MainWindow::exportPdfFile},
        {"SVG", &MainWindow::exportSvgFile},
        {"MusicXML", &MainWindow::exportMusicXMLFileClean},
        {"MusicXML with lyrics", &MainWindow::exportMusicXMLWithLyrics}};
    // Matched to `commands` by index. SVG writes pages, so the file expected is the first page:
    // "mypiece" gives "mypiece_p001.svg".
    const QStringList extensions{".tnsx", ".pdf", "_p001.svg", ".musicxml", ".musicxml"};
    for (int i = 0; i < commands.size(); ++i) {
        // Names with dots, spaces and a second extension. "gift.v2" becomes "gift.v2.pdf" for PDF,
        // and "gift.tnsx.pdf" becomes "gift.tnsx.pdf.tnsx" for Save.
        for (const char *typed : {"mypiece", "gift.v2", "Op. 5", "song.final", "gift.tnsx.pdf"}) {
            // For PDF, a typed name already ending in ".pdf" keeps it, so the general rule would
            // be wrong here. That row is added by hand below.
            if (extensions.at(i) == QLatin1String(".pdf") && QByteArray(typed).endsWith(".pdf"))
                continue; // below
            QTest::addRow("%s, %s", commands.at(i).first, typed)
                << commands.at(i).second << QString::fromLatin1(typed)
                << QString::fromLatin1(typed) + extensions.at(i);
        }
    }
    // A name already in the format's extension keeps it; so does another
    // extension of the same format.
    QTest::newRow("save, gift.tnsx") << Slot(&MainWindow::saveFile) << "gift.tnsx"
                                     << "gift.tnsx";
    QTest::newRow("PDF, gift.tnsx.pdf") << Slot(&MainWindow::exportPdfFile) << "gift.tnsx.pdf"
                                        << "gift.tnsx.pdf";
    QTest::newRow("MusicXML, gift.xml") << Slot(&MainWindow::exportMusicXMLFileClean) << "gift.xml"
                                        << "gift.xml";
    // A trailing dot does not double up: "gift." gives "gift.pdf", not "gift..pdf".
    QTest::newRow("PDF, a trailing dot") << Slot(&MainWindow::exportPdfFile) << "gift."
                                         << "gift.pdf";
}

// The name typed in the toolkit's own dialog is the one written, with the
// format's extension after any dot of its own: "gift.v2" is no PDF, and
// no score that File > Open would list.
void TestMainWindowExport::namesTypedGetTheFormatsExtension()
{
    // Drives the command through the real save dialog, with TypingPrompter typing the name.
    QFETCH(Slot, slot);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QTemporaryDir folder;
    MainWindow window;
    openScore(window);
    TypingPrompter typing;
    typing.folder = folder.path();
    typing.typed = typed;
    // The typing prompter is installed only around the command. The shared scripted prompter goes
    // back in before any check, so a failing check cannot leave a local object installed after
    // this function returns.
    Prompter::install(&typing);
    (window.*slot)();
    Prompter::install(&prompter());
    // Exactly one file, named as the row expects. A second file, or the typed name without its
    // extension, fails here.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    // Warnings are recorded by the scripted base the typing prompter derives from.
    QCOMPARE(typing.texts(QStringLiteral("warning")), QStringList());
    QCOMPARE(typing.boxTexts, QStringList());
}

// A name of dots only is refused by a message box from the dialog. The refused dialog is then
// cancelled by the typing prompter's second visit.
void TestMainWindowExport::nameOfDotsOnlyIsRefused()
{
    QTemporaryDir folder;
    MainWindow window;
    openScore(window);
    TypingPrompter typing;
    typing.folder = folder.path();
    typing.typed = QStringLiteral("...");
    Prompter::install(&typing);
    window.exportPdfFile();
    Prompter::install(&prompter());
    // Hidden files are listed too, because "..." or an extension on it could come out as a
    // dot-file.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(typing.boxTexts,
             QStringList{"\"...\" is not a file name: type a name with letters or digits."});
}

void TestMainWindowExport::nameTooLongIsRefusedWithItsReason_data()
{
    // Each row holds the command and the number of 'a's typed; the meaning of the other columns is
    // noted beside each one.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("refused"); // the name the reason names
    QTest::addColumn<QString>("where");   // "note", "warning", or "" when written
    QTest::addColumn<QString>("shorter"); // how much shorter the reason asks for
    // Long enough to be cut to every length the rows use.
    const QString a(300, QLatin1Char('a'));
    // Longer than the file system takes: the dialog's Save stays grey, and
    // the line under the name says why.
    QTest::newRow("save, 251 characters")
        << Slot(&MainWindow::saveFile) << 251 << a.left(251) + ".tnsx"
        << "note"
        << "1 byte shorter";
    // 262 + ".tnsx" is 267 bytes, 12 over the 255 bytes that the 251-character row implies (251 +
    // 5 = 256, refused as 1 byte too long).
    QTest::newRow("save, 262 characters")
        << Slot(&MainWindow::saveFile) << 262 << a.left(262) + ".tnsx"
        << "note"
        << "12 bytes shorter";
    // As long as the file system takes: saved.
    QTest::newRow("save, 250 characters")
        << Slot(&MainWindow::saveFile) << 250 << a.left(250) + ".tnsx"
        << ""
        << "";
    // The name chosen fits; its pages' names do not.
    QTest::newRow("SVG, 247 characters")
        << Slot(&MainWindow::exportSvgFile) << 247 << a.left(247) + "_p001.svg"
        << "warning"
        << "1 byte shorter";
    // 249 + 9 = 258 bytes, 3 over the limit.
    QTest::newRow("SVG, 249 characters")
        << Slot(&MainWindow::exportSvgFile) << 249 << a.left(249) + "_p001.svg"
        << "warning"
        << "3 bytes shorter";
}

// A name too long to be written is refused before anything is written,
// and the user is told why, never "No such file or directory".
void TestMainWindowExport::nameTooLongIsRefusedWithItsReason()
{
    // The reason is read from where the row says it appears: the note under the dialog's name
    // field, or the export's warning.
    QFETCH(Slot, slot);
    QFETCH(int, length);
    QFETCH(QString, refused);
    QFETCH(QString, where);
    QFETCH(QString, shorter);
    QTemporaryDir folder;
    MainWindow window;
    openScore(window);
    TypingPrompter typing;
    typing.folder = folder.path();
    typing.typed = QString(length, QLatin1Char('a'));
    // Ok, so the box shown when the dialog refuses a name is closed and not answered Yes.
    typing.boxAnswer = QMessageBox::Ok;
    Prompter::install(&typing);
    (window.*slot)();
    Prompter::install(&prompter());
    // A row with no reason expects the file written under the full name, and no note, box or
    // warning at all.
    if (where.isEmpty()) {
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{refused});
        QCOMPARE(typing.notes + typing.boxTexts + typing.texts("warning"), QStringList());
        return;
    }
    // A refused name leaves the folder empty, hidden files included, so nothing was written before
    // the refusal.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    const QStringList told =
        where == QLatin1String("note") ? typing.notes : typing.texts("warning");
    QCOMPARE(told.size(), 1);
    // The warning names the full path and then the bare name. The note names only the bare name,
    // since the dialog already shows the folder.
    const QString start = where == QLatin1String("warning")
                              ? QStringLiteral("Can't write file (%1)!:\nthe name %2 is too long")
                                    .arg(folder.filePath(refused), refused)
                              : QStringLiteral("The name %1 is too long").arg(refused);
    QVERIFY2(told.first().startsWith(start), qPrintable(told.first()));
    // The ending carries the number of bytes to cut, in the row's singular or plural form, e.g. ";
    // choose a name 1 byte shorter.".
    QVERIFY2(told.first().endsWith(QStringLiteral("; choose a name ") + shorter + QLatin1Char('.')),
             qPrintable(told.first()));
}

// The line under a name too long to be written wraps within the dialog,
// however long the name: the dialog stays on its screen with its Save and
// Cancel in view, and takes back its size once the name fits again.
void TestMainWindowExport::nameNoteKeepsTheSaveDialogOnItsScreen()
{
    // The dialog is opened straight through QtPrompter, not through a command, so only the
    // dialog's own layout is checked.
    QTemporaryDir folder;
    // What one typed name did to the dialog, recorded on the tick after it was typed.
    struct Seen
    {
        QRect frame;
        QString note;
        // Starts false, so a name whose tick never came does not pass the buttons check.
        bool buttonsInside = false;
        // Starts true and is set from the note only when the note is visible.
        bool noteWhole = true;
    };
    QList<Seen> seen;
    // A name that fits, a name 50 bytes too long, a name 1 byte too long, then one that fits
    // again. The size check at the end depends on this order.
    const QStringList typed{QStringLiteral("piece"), QString(300, QLatin1Char('a')),
                            QString(251, QLatin1Char('b')), QStringLiteral("piece")};
    QScreen *screen = nullptr;
    QTimer user;
    // Ticks every 50 ms. The first tick sets the folder and types the first name. Each later tick
    // records what the previous name did, then types the next. The tick after the last name
    // records it and rejects the dialog.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *note = dialog->findChild<MessageText *>(QStringLiteral("nameProblem"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(name && note && buttons);
        screen = dialog->screen();
        if (seen.isEmpty()) {
            dialog->setDirectory(folder.path());
            // At its smallest, the note has to make room for itself.
            dialog->resize(dialog->minimumSizeHint());
        } else {
            // What the last name typed made of the dialog.
            Seen &last = seen.last();
            last.frame = dialog->frameGeometry();
            last.note = note->isVisible() ? note->toPlainText() : QString();
            // The button box, mapped into the dialog's coordinates, must lie wholly inside the
            // dialog's rect, so Save and Cancel are not cut off.
            last.buttonsInside = buttons->isVisible() &&
                                 dialog->rect().contains(
                                     QRect(buttons->mapTo(dialog, QPoint(0, 0)), buttons->size()));
            // A note at least as high as its height for its width shows every wrapped line.
            last.noteWhole =
                !note->isVisible() || note->height() >= note->heightForWidth(note->width());
            // The second entry holds the 300-character name, so the picture shows the longest
            // note.
            if (seen.size() == 2)
                TestSupport::grabDialog(*dialog, QStringLiteral("save-dialog-name-too-long"));
        }
        if (seen.size() == typed.size()) {
            dialog->reject();
            return;
        }
        name->setText(typed.at(seen.size()));
        seen << Seen();
    });
    user.start(50);
    // The dialog ends rejected, so the picker returns an empty name and nothing is saved.
    QCOMPARE(QtPrompter().saveFileName(nullptr, QStringLiteral("Save"), folder.path(),
                                       QStringLiteral("Score files (*.tnsx)")),
             QString());
    user.stop();
    // One entry per typed name proves every tick after a name was recorded before the dialog
    // closed.
    QCOMPARE(seen.size(), typed.size());
    QVERIFY(screen);
    // Every frame must lie within the available area of the screen the dialog was last on.
    const QRect area = screen->availableGeometry();
    for (int i = 0; i < seen.size(); ++i) {
        const QString what = typed.at(i).left(10) + QStringLiteral(": ") + seen.at(i).note;
        QVERIFY2(area.contains(seen.at(i).frame), qPrintable(what));
        QVERIFY2(seen.at(i).buttonsInside, qPrintable(what));
        QVERIFY2(seen.at(i).noteWhole, qPrintable(what));
    }
    QCOMPARE(seen.at(0).note, QString());
    // 300 + ".tnsx" is 305 bytes, 50 over 255.
    QVERIFY2(seen.at(1).note.contains(QStringLiteral("choose a name 50 bytes shorter")),
             qPrintable(seen.at(1).note));
    QVERIFY2(seen.at(2).note.contains(QStringLiteral("choose a name 1 byte shorter")),
             qPrintable(seen.at(2).note));
    QCOMPARE(seen.at(3).note, QString());
    // As wide as it opened while the note was shown, and as high again
    // once the note is gone.
    QCOMPARE(seen.at(1).frame.width(), seen.at(0).frame.width());
    // Same width and height as at first, so the height the note took is given back once the name
    // fits.
    QCOMPARE(seen.at(3).frame.size(), seen.at(0).frame.size());
}

// The dialog is told not to ask about the name as typed; the question comes
// once, about the file that would really be replaced.
void TestMainWindowExport::existingTargetIsAskedAboutOnce()
{
    // Both the name as typed and the name the export writes already exist. If the dialog asked
    // about the typed name, there would be a second box, about "gift.v2".
    QTemporaryDir folder;
    const QString score = folder.filePath(QStringLiteral("gift.v2"));
    const QString pdf = folder.filePath(QStringLiteral("gift.v2.pdf"));
    for (const QString &path : {score, pdf}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    MainWindow window;
    openScore(window);
    TypingPrompter typing;
    typing.folder = folder.path();
    typing.typed = QStringLiteral("gift.v2");
    // No first: the export must leave the PDF's bytes as they were.
    typing.boxAnswer = QMessageBox::No;
    Prompter::install(&typing);
    window.exportPdfFile();
    QCOMPARE(typing.boxTexts, QStringList{pdf + " already exists.\nDo you want to replace it?"});
    QCOMPARE(contents(pdf), QByteArray("kept"));

    typing.boxTexts.clear();
    // Yes on the second run: the PDF is replaced, and the box still names the PDF only.
    typing.boxAnswer = QMessageBox::Yes;
    window.exportPdfFile();
    Prompter::install(&prompter());
    QCOMPARE(typing.boxTexts, QStringList{pdf + " already exists.\nDo you want to replace it?"});
    // "%PDF" is the header every PDF file starts with, so the old bytes are gone.
    QVERIFY(contents(pdf).startsWith("%PDF"));
    // The file named as typed is never touched in either run.
    QCOMPARE(contents(score), QByteArray("kept"));
}

void TestMainWindowExport::exportNeverReplacesAScore_data()
{
    // Each row holds the export command and the name of the file it is aimed at.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("target");
    const QList<QPair<const char *, Slot>> commands{
        {"PDF", &MainWindow::exportPdfFile},
        {"SVG", &MainWindow::exportSvgFile},
        {"MusicXML", &MainWindow::exportMusicXMLFileClean},
        {"MusicXML with lyrics", &MainWindow::exportMusicXMLWithLyrics}};
    // Three targets per format: a new name with the score extension, the score's own saved file,
    // and a copy of that score under a ".pdf" name.
    for (const auto &command : commands) {
        QTest::addRow("%s, a .tnsx name", command.first) << command.second << "new.tnsx";
        QTest::addRow("%s, the score's own file", command.first) << command.second << "own";
        QTest::addRow("%s, a score by another name", command.first)
            << command.second << "other.pdf";
    }
}

// Named on purpose (a command file, a folder answer that keeps its name),
// a score file is still never the target of an export.
void TestMainWindowExport::exportNeverReplacesAScore()
{
    // The Score's own export methods are called with the path, bypassing the dialog. The slot only
    // picks which method and which MusicXML mode.
    QFETCH(Slot, slot);
    QFETCH(QString, target);
    QTemporaryDir folder;
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    const QString own = folder.filePath(QStringLiteral("own.tnsx"));
    QVERIFY(score->saveFileAs(own));
    // A score under an export's extension; it must still be recognised as a score.
    QVERIFY(QFile::copy(own, folder.filePath(QStringLiteral("other.pdf"))));
    const QByteArray saved = contents(own);
    // "own" maps to the file just saved; the other targets are used as named.
    const QString path =
        folder.filePath(target == QLatin1String("own") ? QStringLiteral("own.tnsx") : target);
    if (slot == Slot(&MainWindow::exportPdfFile))
        QVERIFY(!score->exportPdfFile(path));
    else if (slot == Slot(&MainWindow::exportSvgFile))
        QVERIFY(!score->exportSvgFile(path));
    else
        QVERIFY(!score->exportMusicXMLFile(path, slot == Slot(&MainWindow::exportMusicXMLFileClean)
                                                     ? ScoreXmlMode::PlainMusicXml
                                                     : ScoreXmlMode::NoteNameLyrics));
    // One warning, with the path and the reason, from the shared scripted prompter.
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Can't export to (%1)!").arg(path)),
             qPrintable(warnings.first()));
    QVERIFY(warnings.first().contains(QStringLiteral("an export never replaces a score")));
    QCOMPARE(contents(own), saved);
    // A target that existed keeps the score's bytes. "new.tnsx" must not be created at all.
    if (target != QLatin1String("new.tnsx"))
        QCOMPARE(contents(path), saved);
    else
        QVERIFY(!QFile::exists(path));
    // The listing is sorted by name, so exactly these two files means nothing else was written.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"other.pdf", "own.tnsx"}));
}

void TestMainWindowExport::pagesToFile_data()
{
    // Each row holds the command, the title and filter of its save dialog, the name answered, the
    // file expected, and the last log line.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("log");
    // Answered "pitches.svg", the SVG export writes the one page as "pitches_p001.svg".
    QTest::newRow("SVG") << Slot(&MainWindow::exportSvgFile) << "Velmora: Export SVG"
                         << "SVG files (*.svg)"
                         << "pitches.svg"
                         << "pitches_p001.svg"
                         << "exportSvgFile completed--------------\n";
    QTest::newRow("PDF") << Slot(&MainWindow::exportPdfFile) << "Velmora: Export PDF"
                         << "PDF files (*.pdf)"
                         << "pitches.pdf"
                         << "pitches.pdf"
                         << "exportPdfFile completed--------------\n";
}

void TestMainWindowExport::pagesToFile()
{
    QFETCH(Slot, slot);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QString, log);
    MainWindow window;
    openScore(window);
    // pagesToFile checks that the window command regenerates no more than the export does by
    // itself.
    Score *score = window.currentScore();
    QTemporaryDir folder;

    // The regenerations the export makes itself, called directly.
    int ownGenerations = 0;
    {
        TestSupport::MessageCapture capture;
        if (slot == Slot(&MainWindow::exportSvgFile))
            QVERIFY(score->exportSvgFile(folder.filePath(QStringLiteral("direct.svg"))));
        else
            QVERIFY(score->exportPdfFile(folder.filePath(QStringLiteral("direct.pdf"))));
        ownGenerations = generations(capture);
    }
    // At least one, or the equality below would prove nothing.
    QVERIFY(ownGenerations > 0);

    prompter().fileAnswers << folder.filePath(chosen);
    TestSupport::MessageCapture capture;
    (window.*slot)();
    // `value(0)` gives a default prompt when none was recorded, so the kind check fails instead of
    // crashing.
    const auto &prompt = prompter().prompts.value(0);
    QCOMPARE(prompt.kind, QStringLiteral("saveFileName"));
    QCOMPARE(prompt.title, title);
    QCOMPARE(prompt.filter, filter);
    // The dialog is opened with no starting folder passed in.
    QVERIFY(prompt.folder.isEmpty());
    // A size above zero proves the file was written with content, not only created.
    QVERIFY(QFileInfo(folder.filePath(written)).size() > 0);
    QVERIFY(score->logText.endsWith(log));
    // Equal counts: the command adds no regeneration of its own around the export.
    QCOMPARE(generations(capture), ownGenerations);
}

void TestMainWindowExport::cancelledSaveDialog_data()
{
    // The same four commands in every row: two page formats and the two MusicXML files.
    QTest::addColumn<Slot>("slot");
    QTest::newRow("SVG") << Slot(&MainWindow::exportSvgFile);
    QTest::newRow("PDF") << Slot(&MainWindow::exportPdfFile);
    QTest::newRow("plain MusicXML") << Slot(&MainWindow::exportMusicXMLFileClean);
    QTest::newRow("with lyrics") << Slot(&MainWindow::exportMusicXMLWithLyrics);
}

// No file answer is queued, so the scripted save picker is left unanswered, which the commands
// treat as cancelled. The Ok answers the question the lyrics command asks first.
void TestMainWindowExport::cancelledSaveDialog()
{
    QFETCH(Slot, slot);
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    const QString log = score->logText;
    prompter().questionAnswers << QMessageBox::Ok;
    (window.*slot)();
    // One save prompt, so a cancelled dialog is not reopened.
    QCOMPARE(prompter().texts(QStringLiteral("saveFileName")).size(), 1);
    // An unchanged log means the command stopped before logging completion.
    QCOMPARE(score->logText, log);
    QVERIFY(prompter().texts(QStringLiteral("warning")).isEmpty());
}

void TestMainWindowExport::unwritablePath_data()
{
    // Each row holds the command and what stands in the way of writing the file.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("place");
    const QList<QPair<const char *, Slot>> commands{
        {"SVG", &MainWindow::exportSvgFile},
        {"PDF", &MainWindow::exportPdfFile},
        {"plain MusicXML", &MainWindow::exportMusicXMLFileClean},
        {"with lyrics", &MainWindow::exportMusicXMLWithLyrics}};
    // Two failures per command: a path in folders that do not exist, and a path that is itself a
    // folder.
    for (const auto &entry : commands) {
        QTest::addRow("%s, missing folder", entry.first) << entry.second << "missing";
        QTest::addRow("%s, a folder", entry.first) << entry.second << "folder";
    }
}

void TestMainWindowExport::unwritablePath()
{
    QFETCH(Slot, slot);
    QFETCH(QString, place);
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    const QString log = score->logText;
    QTemporaryDir folder;
    // Several levels of missing folders, so the failure is not one that creating a single folder
    // would avoid.
    QString path = folder.filePath(QStringLiteral("no/such/folder/out.pdf"));
    if (place == QLatin1String("folder")) {
        // Named like the file an SVG export writes, too.
        path = folder.filePath(QStringLiteral("blocked.pdf"));
        QVERIFY(QDir().mkpath(path));
        // The SVG export writes "blocked_p001.svg", so that name is made a folder too. Otherwise
        // the SVG row would write its page and not fail.
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("blocked_p001.svg"))));
    }
    prompter().fileAnswers << path;
    // Ok answers the lyrics command's first question.
    prompter().questionAnswers << QMessageBox::Ok;
    (window.*slot)();
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    // One warning, whose start is the same whatever the format.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().startsWith(QStringLiteral("Can't write file (")),
             qPrintable(warnings.first()));
    // A failed write must not log the completion line.
    QCOMPARE(score->logText, log);
}

// plainMusicXml exports to a file the user chose: the dialog's title and filter are checked, and
// the file must be MusicXML with none of the program's own "tarn-" elements.
void TestMainWindowExport::plainMusicXml()
{
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plain.musicxml"));
    prompter().fileAnswers << path;
    TestSupport::MessageCapture capture;
    // The capture is started before the command, so its entry message and regenerations are both
    // counted.
    window.exportMusicXMLFileClean();
    QVERIFY(capture.contains(QStringLiteral("exportMusicXMLFileClean entered.")));
    const auto &prompt = prompter().prompts.value(0);
    QCOMPARE(prompt.title, QStringLiteral("Velmora: Export pure MusicXML file"));
    QCOMPARE(prompt.filter, QStringLiteral("MusicXML files (*.musicxml *.xml)"));
    // The root of a partwise MusicXML document.
    QVERIFY(contents(path).contains("<score-partwise"));
    QCOMPARE(tarnElements(path), QStringList());
    QVERIFY(score->logText.endsWith(
        QStringLiteral("exportMusicXMLFileClean completed--------------\n")));
    // At least one regeneration: the command does not write from a stale score.
    QVERIFY(generations(capture) >= 1);
}

// plainToMuseScore writes the same plain MusicXML, but to the hand-off path and with no dialog.
void TestMainWindowExport::plainToMuseScore()
{
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    TestSupport::MessageCapture capture;
    window.exportToMuseScoreClean();
    QVERIFY(prompter().prompts.isEmpty());
    QVERIFY(contents(handOffPath()).contains("<score-partwise"));
    QCOMPARE(tarnElements(handOffPath()), QStringList());
    QVERIFY(score->logText.endsWith(
        QStringLiteral("exportToMuseScoreClean completed--------------\n")));
    QVERIFY(generations(capture) >= 1);
}

void TestMainWindowExport::lyricsAskFirst_data()
{
    // Each row holds the destination, the answer to the question, and whether Part Settings were
    // open before.
    QTest::addColumn<bool>("toMuseScore");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("openBefore"); // Part Settings open before the command
    QTest::newRow("file, Cancel") << false << false << false;
    QTest::newRow("file, OK") << false << true << false;
    QTest::newRow("MuseScore, Cancel") << true << false << false;
    QTest::newRow("MuseScore, OK") << true << true << false;
    QTest::newRow("file, OK, Part Settings open") << false << true << true;
    QTest::newRow("MuseScore, Cancel, Part Settings open") << true << false << true;
}

// The lyrics exports first show the Part dialog with its More section open and ask whether to go
// on. Afterwards the dialog must be as it was before the command.
void TestMainWindowExport::lyricsAskFirst()
{
    QFETCH(bool, toMuseScore);
    QFETCH(bool, agree);
    QFETCH(bool, openBefore);
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    const QString log = score->logText;
    if (openBefore)
        window.partDialog->show();
    // The output switches are in view while the user is asked; the dialog
    // is as it was once the command has ended.
    bool shownWhileAsked = false;
    // Called as each prompt is recorded. At the question, it notes whether the dialog and its More
    // section are showing at that moment.
    prompter().onAsked = [&](const TestSupport::ScriptedPrompter::Prompt &prompt) {
        if (prompt.kind == QLatin1String("question"))
            shownWhileAsked = window.partDialog->isVisible() && moreIsOpen(window);
    };
    QTemporaryDir folder;
    const QString path =
        toMuseScore ? handOffPath() : folder.filePath(QStringLiteral("lyrics.musicxml"));
    // The file answer is queued in every row. On Cancel, and in the hand-off rows, it is never
    // used.
    prompter().questionAnswers << (agree ? QMessageBox::Ok : QMessageBox::Cancel);
    prompter().fileAnswers << path;
    if (toMuseScore)
        window.exportMusicXMLWithLyricsToMS();
    else
        window.exportMusicXMLWithLyrics();
    // Cleared so the callback, which captures locals by reference, cannot run after this case.
    prompter().onAsked = nullptr;

    QVERIFY(shownWhileAsked);
    // Visible afterwards only when it was visible before; the same holds for More below.
    QCOMPARE(window.partDialog->isVisible(), openBefore);
    QCOMPARE(moreIsOpen(window), openBefore);
    // One beep, which comes with the question.
    QCOMPARE(prompter().beeps, 1);
    const auto &question = prompter().prompts.value(0);
    QCOMPARE(question.kind, QStringLiteral("question"));
    QCOMPARE(question.title, QStringLiteral("Velmora"));
    QCOMPARE(question.text,
             QStringLiteral(
                 "This command will use Part dialog's output settings.\nPress Ok to continue."));
    QCOMPARE(question.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Cancel stops at the question: nothing else is asked, no file is written, and nothing is
    // logged.
    if (!agree) {
        QCOMPARE(prompter().prompts.size(), 1);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(score->logText, log);
        return;
    }
    // Only the export to a file shows a save dialog, as the second prompt.
    if (!toMuseScore) {
        const auto &save = prompter().prompts.value(1);
        QCOMPARE(save.title, QStringLiteral("Velmora: Export MusicXML With Lyrics"));
        QCOMPARE(save.filter, QStringLiteral("MusicXML files (*.musicxml *.xml)"));
    }
    QVERIFY(score->logText.endsWith(
        toMuseScore ? QStringLiteral("exportMusicXMLWithLyricsToMS completed--------------\n")
                    : QStringLiteral("exportMusicXMLWithLyrics completed--------------\n")));
    // The file is the note-name lyrics build of the settings the score holds.
    const QString direct = folder.filePath(QStringLiteral("direct.musicxml"));
    QVERIFY(score->exportMusicXMLFile(direct, ScoreXmlMode::NoteNameLyrics));
    QCOMPARE(contents(path), contents(direct));
    const QString plain = folder.filePath(QStringLiteral("plain.musicxml"));
    QVERIFY(score->exportMusicXMLFile(plain, ScoreXmlMode::PlainMusicXml));
    QVERIFY(contents(path) != contents(plain));
}

void TestMainWindowExport::undoAfterExportUndoesTheEdit_data()
{
    // Each row holds one of the four MusicXML commands, to a file or to the hand-off file.
    QTest::addColumn<Slot>("slot");
    QTest::newRow("plain to file") << Slot(&MainWindow::exportMusicXMLFileClean);
    QTest::newRow("plain to MuseScore") << Slot(&MainWindow::exportToMuseScoreClean);
    QTest::newRow("lyrics to file") << Slot(&MainWindow::exportMusicXMLWithLyrics);
    QTest::newRow("lyrics to MuseScore") << Slot(&MainWindow::exportMusicXMLWithLyricsToMS);
}

// An export must neither add to nor clear the undo history. Undo right after it must undo the last
// edit made before it.
void TestMainWindowExport::undoAfterExportUndoesTheEdit()
{
    QFETCH(Slot, slot);
    MainWindow window;
    openScore(window);
    Score *score = window.currentScore();
    // Indices 0, 0, 0, 0 pick the first note of the fixture. It is read again after the export to
    // check it is the same object.
    Note *note = score->noteAt(0, 0, 0, 0);
    QVERIFY(note);
    // The edit whose undo is tested: one undo command on the stack.
    Directive *added = score->addDirectiveToNote(note, QStringLiteral("'dolce'"));
    QVERIFY(added && !added->deleted);
    QTemporaryDir folder;
    prompter().fileAnswers << folder.filePath(QStringLiteral("out.musicxml"));
    // Ok answers the lyrics commands' question; the plain commands leave it unused.
    prompter().questionAnswers << QMessageBox::Ok;
    (window.*slot)();
    QVERIFY(score->logText.contains(QStringLiteral(" completed--------------\n")));
    QCOMPARE(score->noteAt(0, 0, 0, 0), note);
    // Still one entry: the export pushed no command onto the stack and did not clear it.
    QCOMPARE(score->undoStack->count(), 1);
    score->undoStack->undo();
    // Undo reaches the directive, so the export's work did not replace the edited note.
    QVERIFY(added->deleted);
}

void TestMainWindowExport::exportNeverReplacesTheImportedFile_data()
{
    // Each row holds the command, the name of the imported file, the name answered in the dialog,
    // and how the score was opened.
    QTest::addColumn<Slot>("slot");
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("recovered"); // from the autosave of a window that ended
    // The imported file is named as each format would write it: for SVG that is the first page,
    // "song_p001.svg".
    const QList<std::tuple<const char *, Slot, QString>> commands{
        {"PDF", &MainWindow::exportPdfFile, "song.pdf"},
        {"SVG", &MainWindow::exportSvgFile, "song_p001.svg"},
        {"MusicXML", &MainWindow::exportMusicXMLFileClean, "song.musicxml"},
        {"MusicXML with lyrics", &MainWindow::exportMusicXMLWithLyrics, "song.musicxml"}};
    // Four ways to name the same file: by its own name, through "sub/..", through a symbolic link,
    // and from a score recovered from its autosave.
    for (const auto &[name, slot, imported] : commands) {
        QTest::addRow("%s, its name", name) << slot << imported << imported << false;
        QTest::addRow("%s, through ..", name) << slot << imported << "sub/../" + imported << false;
        QTest::addRow("%s, a link to it", name)
            << slot << imported << QString(imported).replace(QLatin1String("song"), "link")
            << false;
        QTest::addRow("%s, recovered, its name", name) << slot << imported << imported << true;
    }
}

// The MusicXML file a score was imported from (the user's MuseScore export,
// the file Update reads) is never the target of an export, by any name: it
// is refused with one warning and kept, by the score recovered after a
// crash as by the one imported. Named like the first SVG page, it is that
// page too.
void TestMainWindowExport::exportNeverReplacesTheImportedFile()
{
    QFETCH(Slot, slot);
    QFETCH(QString, imported);
    QFETCH(QString, chosen);
    QFETCH(bool, recovered);
    QTemporaryDir folder;
    // "sub" must exist for "sub/../" to resolve to the folder.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    const QString importedPath = folder.filePath(imported);
    const QString link = QString(imported).replace(QLatin1String("song"), "link");
    QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral(
                            "corpus/lilypond-musicxml-testsuite/01a-Pitches-Pitches.xml")),
                        importedPath));
    // The link points at the imported file, so an export through it would overwrite the import.
    QVERIFY(QFile::link(importedPath, folder.filePath(link)));
    const QByteArray kept = contents(importedPath);
    // Recovery is staged as a previous run: a score read from the file, marked changed and
    // autosaved, goes out of scope. The instance is ended, so the next window finds the autosave
    // and offers to restore it.
    if (recovered) {
        {
            Score score(QStringLiteral("test"), 0, true);
            QVERIFY(score.readMusicXmlFile(importedPath));
            QVERIFY(score.parseScoreXml(false));
            score.setChanged(true);
            score.autoSave();
        }
        AutoSaveFolder::endInstance();
        // Accepts the dialog the new window shows for the autosaved score.
        prompter().dialogScripts << [](QDialog *) { return int(QDialog::Accepted); };
    }
    MainWindow window;
    if (recovered)
        QVERIFY(window.currentScore() && AutoSaveFolder::contains(window.currentScore()->filePath));
    else
        QVERIFY(window.importXmlFile2(false, importedPath));
    // Clears whatever opening the score asked, so the checks see only the export.
    prompter().reset();
    const QString path = folder.filePath(chosen);
    prompter().fileAnswers << path;
    prompter().questionAnswers << QMessageBox::Ok;
    (window.*slot)();
    const QStringList warnings = prompter().texts(QStringLiteral("warning"));
    QCOMPARE(warnings.size(), 1);
    // The same wording for every route to the file, with the path as chosen, not as resolved.
    QCOMPARE(warnings.first(),
             QStringLiteral("Can't export to (%1)!:\nit is the MusicXML file this score was "
                            "imported from, and an export never replaces a score. Choose another "
                            "name.")
                 .arg(path));
    QCOMPARE(contents(importedPath), kept);
    // Still a link, so the export did not replace it with a file of its own.
    QVERIFY(QFileInfo(folder.filePath(link)).isSymLink());
    QStringList files{imported, link};
    files.sort();
    // Only the import and the link, so nothing was written beside them; "sub" is a folder and is
    // not listed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
}

void TestMainWindowExport::svgAsksOnceBeforeReplacingPages_data()
{
    // Each row holds the name answered, the files present before the export, the answer given, and
    // the question expected.
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("question");
    // %1 is the folder, filled in by the test. The one-page score writes p001, so p003 is a page
    // of an earlier export beyond the new last page.
    const QString both = QStringLiteral(
        "The SVG export replaces 1 existing file(s) in %1:\n  pitches_p001.svg\nIt removes 1 "
        "page(s) of an earlier export that it does not write again:\n  pitches_p003.svg (beyond "
        "its last page)\nDo you want to replace them?");
    QTest::newRow("a page and one beyond, No")
        << "pitches.svg" << QStringList{"pitches_p001.svg", "pitches_p003.svg"} << QMessageBox::No
        << both;
    QTest::newRow("a page and one beyond, Yes")
        << "pitches.svg" << QStringList{"pitches_p001.svg", "pitches_p003.svg"} << QMessageBox::Yes
        << both;
    // The save dialog asked about the page chosen in it.
    QTest::newRow("only the page chosen")
        << "pitches_p001.svg" << QStringList{"pitches_p001.svg"} << QMessageBox::No << QString();
    QTest::newRow("no page yet") << "pitches.svg" << QStringList{} << QMessageBox::No << QString();
    // Refused as PDF export refuses it, before anything is asked.
    QTest::newRow("a page that holds a score")
        << "pitches.svg" << QStringList{"pitches_p001.svg", "pitches_p003.svg"} << QMessageBox::Yes
        << "score";
}

// Export SVG asks once before it replaces page files or removes those of
// an earlier export beyond its own; No leaves every file as it was.
void TestMainWindowExport::svgAsksOnceBeforeReplacingPages()
{
    QFETCH(QString, chosen);
    QFETCH(QStringList, existing);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, question);
    MainWindow window;
    openScore(window);
    QTemporaryDir folder;
    // The page holding a score expects a warning and no question.
    const bool scorePage = question == QLatin1String("score");
    if (scorePage) {
        question.clear();
        QVERIFY(window.currentScore()->saveFileAs(folder.filePath(QStringLiteral("own.tnsx"))));
        // The score is saved under its own name, then renamed to p001, so it is recognised as a
        // score by its content.
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("own.tnsx")),
                              folder.filePath(existing.first())));
    }
    QMap<QString, QByteArray> before;
    for (const QString &name : existing) {
        QFile file(folder.filePath(name));
        // A file already there, the score, keeps its bytes; the others get earlier-export bytes.
        if (!file.exists()) {
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(TestSupport::earlierExportPage("old page"));
            file.close();
        }
        before.insert(name, contents(folder.filePath(name)));
    }
    // Clears the prompts and answers of opening and saving before the export.
    prompter().reset();
    prompter().fileAnswers << folder.filePath(chosen);
    prompter().questionAnswers << answer;
    window.exportSvgFile();
    if (scorePage) {
        const QString page = folder.filePath(existing.first());
        QCOMPARE(prompter().texts(QStringLiteral("warning")),
                 QStringList{QStringLiteral("Can't export to (%1)!:\nit holds a score, and an "
                                            "export never replaces a score. Choose another name.")
                                 .arg(page)});
    }
    // One question at most, with the folder filled in; none when the row expects none.
    const QStringList asked = prompter().texts(QStringLiteral("question"));
    QCOMPARE(asked, question.isEmpty() ? QStringList() : QStringList{question.arg(folder.path())});
    QCOMPARE(prompter().texts(QStringLiteral("warning")).isEmpty(), !scorePage);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // A refusal, or No to the question, leaves the same files with the same bytes.
    if (scorePage || (!question.isEmpty() && answer == QMessageBox::No)) {
        QCOMPARE(files, existing);
        for (const QString &name : existing)
            QCOMPARE(contents(folder.filePath(name)), before.value(name));
        return;
    }
    // Otherwise p001 is the new SVG and p003 is gone.
    QCOMPARE(files, QStringList{"pitches_p001.svg"});
    QVERIFY(contents(folder.filePath(files.first())).contains("<svg"));
}

void TestMainWindowExport::svgAsksAgainWhenPagesChangeMeanwhile_data()
{
    // Each row holds when the page changes, the answer given the second time, the page that
    // changes, and the name answered.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QMessageBox::StandardButton>("secondAnswer");
    QTest::addColumn<QString>("changed");
    QTest::addColumn<QString>("chosen");
    const QString chosen = QStringLiteral("pitches.svg");
    // Three moments: while the first question is open, while the new page is being written, and
    // just before it replaces the old one.
    for (const char *when : {"while asked", "while drawn", "just before it is replaced"}) {
        QTest::addRow("%s, Yes again", when)
            << QString::fromLatin1(when) << QMessageBox::Yes << "pitches_p001.svg" << chosen;
        QTest::addRow("%s, No the second time", when)
            << QString::fromLatin1(when) << QMessageBox::No << "pitches_p001.svg" << chosen;
    }
    // Still a page of an earlier export, so removed all the same.
    QTest::newRow("the page beyond the last, while asked, No the second time")
        << "while asked" << QMessageBox::No << "pitches_p003.svg" << chosen;
    // The save dialog asked about it before it changed.
    QTest::newRow("the page chosen in the dialog, while asked, No the second time")
        << "while asked" << QMessageBox::No << "pitches_p001.svg" << "pitches_p001.svg";
}

// A page another program rewrites after Export SVG asked before replacing
// it (while the question is open, while the pages are drawn, or just before
// the page takes its place) is found changed before it is replaced: the
// user is asked again, named as changed since the answer, and No keeps
// what that program wrote and every other file.
void TestMainWindowExport::svgAsksAgainWhenPagesChangeMeanwhile()
{
    // Both pages start as earlier-export pages. The first answer is Yes, and the one change, made
    // at the moment the row names, must bring a second question.
    QFETCH(QString, when);
    QFETCH(QMessageBox::StandardButton, secondAnswer);
    QFETCH(QString, changed);
    QFETCH(QString, chosen);
    MainWindow window;
    openScore(window);
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("pitches_p001.svg"));
    const QString beyond = folder.filePath(QStringLiteral("pitches_p003.svg"));
    QVERIFY(writtenAsEarlierPages({first, beyond}));
    const QByteArray rewritten =
        TestSupport::earlierExportPage("rewritten by another program " + when.toUtf8());
    prompter().reset();
    prompter().fileAnswers << folder.filePath(chosen);
    prompter().questionAnswers << QMessageBox::Yes << secondAnswer;
    bool done = false;
    // Runs once whichever hook calls it first, so the second question is about one change only.
    const auto rewrite = [&] {
        if (done)
            return;
        done = true;
        QFile file(folder.filePath(changed));
        // Truncated and written in place, so the page's bytes change under its old name.
        if (file.open(QIODevice::ReadWrite | QIODevice::Truncate))
            file.write(rewritten);
    };
    if (when == QLatin1String("while asked")) {
        prompter().onAsked = [&](const TestSupport::ScriptedPrompter::Prompt &prompt) {
            if (prompt.kind == QLatin1String("question"))
                rewrite();
        };
    } else {
        // The write hooks are set process-wide, and this one only makes the change.
        const SafeWrite::FaultHook hook = [&](const QString &) {
            rewrite();
            return QString();
        };
        if (when == QLatin1String("while drawn"))
            SafeWrite::setFaultHook(hook);
        else
            SafeWrite::setReplaceFaultHook(hook);
    }
    window.exportSvgFile();
    // Everything hooked is cleared before the checks, so a failed check cannot leave a hook set
    // for later cases.
    prompter().onAsked = nullptr;
    SafeWrite::setFaultHook({});
    SafeWrite::setReplaceFaultHook({});

    QVERIFY(done);
    const QStringList asked = prompter().texts(QStringLiteral("question"));
    QCOMPARE(asked.size(), 2);
    // When the changed page is the one chosen, the first question did not name it, because the
    // dialog asked. The second question then names it as replaced. For example: "The SVG export
    // replaces 1 existing file(s) in <folder>:\n  pitches_p001.svg\n".
    const QString chosenNamed =
        chosen == changed ? QStringLiteral("The SVG export replaces 1 existing file(s) in %1:\n"
                                           "  %2\n")
                                .arg(folder.path(), chosen)
                          : QString();
    // The second question is the changed-page header, then that line if any, then the first
    // question word for word.
    QCOMPARE(asked.at(1), changedSinceAnswered({changed}) + chosenNamed + asked.at(0));
    QCOMPARE(prompter().texts(QStringLiteral("warning")), QStringList());
    // No keeps the other program's bytes in the changed page and the old bytes in the other, and
    // both files remain.
    if (secondAnswer == QMessageBox::No) {
        for (const QString &page : {first, beyond})
            QCOMPARE(contents(page), page.endsWith(changed)
                                         ? rewritten
                                         : TestSupport::earlierExportPage("old page"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
        return;
    }
    // Yes: p001 holds the drawn page and p003 is removed.
    QVERIFY(contents(first).contains("<path"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"pitches_p001.svg"});
}

void TestMainWindowExport::svgNamesEveryPageChangedSinceTheAnswer_data()
{
    // Pages of an earlier export, pitches_p001 onwards, over which the
    // one-page score is exported; the pages another program writes anew
    // (at `when`), and those it writes again with the bytes they held; the
    // pages it writes while the export is drawn after the second answer,
    // and the answer to the question then asked.
    QTest::addColumn<int>("earlier");
    // Each row holds how many earlier pages there are, when they change, which change, which are
    // written again unchanged, which change after the second answer, and the last answer.
    QTest::addColumn<QString>("when");
    QTest::addColumn<QList<int>>("changed");
    QTest::addColumn<QList<int>>("sameBytes");
    QTest::addColumn<QList<int>>("changedAfter");
    QTest::addColumn<QMessageBox::StandardButton>("lastAnswer");
    // Pages 1 to 63, for the row where every earlier page changes.
    QList<int> all;
    for (int number = 1; number <= 63; ++number)
        all << number;
    // 99 lies beyond every page of a 63-page export, so it is changed only in rows with 99 earlier
    // pages.
    const QList<int> three{41, 63, 99};
    // p063 is renamed over with its own bytes, so it is a new file with the same bytes and must
    // not be named as changed.
    QTest::newRow("one changed while asked, one written again with its bytes")
        << 99 << "while asked" << QList<int>{41} << QList<int>{63} << QList<int>{}
        << QMessageBox::Yes;
    QTest::newRow("three changed while drawn")
        << 99 << "while drawn" << three << QList<int>{} << QList<int>{} << QMessageBox::Yes;
    QTest::newRow("all 63 changed while drawn")
        << 63 << "while drawn" << all << QList<int>{} << QList<int>{} << QMessageBox::Yes;
    // The pages the set had taken the places of before it met p041 are
    // put back: the same bytes, not changes of another program.
    QTest::newRow("three changed just before the replacing")
        << 99 << "just before it is replaced" << three << QList<int>{} << QList<int>{}
        << QMessageBox::Yes;
    // Page 50 changes after the second Yes, so a third question names only it.
    QTest::newRow("three changed, then one after the answer, No")
        << 99 << "while drawn" << three << QList<int>{} << QList<int>{50} << QMessageBox::No;
    QTest::newRow("three changed, then one after the answer, Yes")
        << 99 << "while drawn" << three << QList<int>{} << QList<int>{50} << QMessageBox::Yes;
}

// Other programs write several pages after Export SVG was answered Yes: the
// question asked again counts and names every page whose bytes changed,
// and no other; Yes replaces (or removes) only what that question, and the
// one before, told of. A page written after that answer is asked about
// again, and No keeps every file as it then was. A file of another program
// named like a page is kept byte for byte throughout.
void TestMainWindowExport::svgNamesEveryPageChangedSinceTheAnswer()
{
    // Starts from `earlier` pages plus p120, a file another program wrote. Records every file's
    // expected bytes as the other programs change them, then compares the folder with that record.
    QFETCH(int, earlier);
    QFETCH(QString, when);
    QFETCH(QList<int>, changed);
    QFETCH(QList<int>, sameBytes);
    QFETCH(QList<int>, changedAfter);
    QFETCH(QMessageBox::StandardButton, lastAnswer);
    MainWindow window;
    openScore(window);
    QTemporaryDir folder;
    // Updated by every change made below. After No, the folder must match it file for file.
    QMap<QString, QByteArray> expected; // every file's bytes if nothing is replaced
    for (int number = 1; number <= earlier; ++number)
        expected.insert(pitchesPage(number), TestSupport::earlierExportPage("old page"));
    const QString other = QStringLiteral("pitches_p120.svg");
    // Not earlier-export bytes, so never taken for a page to remove.
    expected.insert(other, "notes of another program\n");
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QFile file(folder.filePath(it.key()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(it.value()), it.value().size());
    }
    // Another program's writes: other bytes in place, or the same bytes
    // through a new file renamed over the page.
    const auto rewrite = [&](const QList<int> &pages) {
        for (const int number : pages) {
            const QByteArray bytes =
                TestSupport::earlierExportPage("rewritten " + QByteArray::number(number));
            QFile file(folder.filePath(pitchesPage(number)));
            // Expected bytes are updated only when the write succeeded.
            if (file.open(QIODevice::ReadWrite | QIODevice::Truncate) && file.write(bytes) > 0)
                expected.insert(pitchesPage(number), bytes);
        }
    };
    const auto writeAgain = [&](const QList<int> &pages) {
        for (const int number : pages) {
            const QString page = folder.filePath(pitchesPage(number));
            // The copy goes to a ".sync" name and is renamed over the page, so the page becomes a
            // new file with the bytes it already held.
            QFile copy(page + QStringLiteral(".sync"));
            if (copy.open(QIODevice::WriteOnly) && copy.write(contents(page)) > 0) {
                copy.close();
                std::rename(QFile::encodeName(copy.fileName()).constData(),
                            QFile::encodeName(page).constData());
            }
        }
    };
    // The first wave of changes: pages rewritten, and pages written again with their same bytes.
    const auto changeFirst = [&] {
        rewrite(changed);
        writeAgain(sameBytes);
    };
    prompter().reset();
    prompter().fileAnswers << folder.filePath(QStringLiteral("pitches.svg"));
    // Yes to the first and second questions; the third answer is the row's, asked only when pages
    // change after the second.
    prompter().questionAnswers << QMessageBox::Yes << QMessageBox::Yes << lastAnswer;
    prompter().onAsked = [&](const TestSupport::ScriptedPrompter::Prompt &prompt) {
        // Only at the first question, so the second question is not changed under itself.
        if (when == QLatin1String("while asked") && prompt.kind == QLatin1String("question") &&
            prompter().texts(QStringLiteral("question")).size() == 1)
            changeFirst();
    };
    // Each drawing adds the score's one page to the set.
    int drawn = 0;
    // The first drawing follows the first answer and the second follows the second. Example: in
    // "then one after the answer", draw 1 changes 41, 63 and 99, and draw 2 changes 50.
    SafeWrite::setFaultHook([&](const QString &) {
        ++drawn;
        if (drawn == 1 && when == QLatin1String("while drawn"))
            changeFirst();
        else if (drawn == 2)
            rewrite(changedAfter);
        return QString();
    });
    bool replacing = false;
    // Only the first replacement makes the change. The pages already replaced before p041 are put
    // back with their own bytes, which must not be taken for changes.
    SafeWrite::setReplaceFaultHook([&](const QString &) {
        if (!replacing && when == QLatin1String("just before it is replaced"))
            changeFirst();
        replacing = true;
        return QString();
    });
    // A snapshot before any change, compared below to prove the changes happened.
    const QMap<QString, QByteArray> untouched = expected;
    window.exportSvgFile();
    prompter().onAsked = nullptr;
    SafeWrite::setFaultHook({});
    SafeWrite::setReplaceFaultHook({});

    const QStringList asked = prompter().texts(QStringLiteral("question"));
    // Two questions, or three when pages changed after the second answer.
    QCOMPARE(asked.size(), changedAfter.isEmpty() ? 2 : 3);
    QVERIFY(asked.at(0).startsWith(QStringLiteral("The SVG export replaces 1 existing file(s)")));
    // The second question names exactly the changed pages, in page order. Pages written again with
    // their own bytes are left out.
    QCOMPARE(asked.at(1), changedSinceAnswered(pitchesPages(changed)) + asked.at(0));
    if (!changedAfter.isEmpty())
        QCOMPARE(asked.at(2), changedSinceAnswered(pitchesPages(changedAfter)) + asked.at(0));
    QVERIFY(expected != untouched);
    QMap<QString, QByteArray> found;
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
        found.insert(name, contents(folder.filePath(name)));
    // After No, every file, including the changed pages and p120, is as the other programs left
    // it.
    if (lastAnswer == QMessageBox::No) {
        QCOMPARE(found, expected);
        return;
    }
    // After Yes only the new p001 and p120 remain: every earlier page beyond p001 is removed,
    // changed or not.
    QCOMPARE(found.keys(), (QStringList{pitchesPage(1), other}));
    QVERIFY(found.value(pitchesPage(1)).contains("<path"));
    QCOMPARE(found.value(other), expected.value(other));
}

// While another export writes pages of the same name into the folder,
// Export SVG does not wait for it on the window's thread: it refuses at
// once, with the reason, and writes nothing.
void TestMainWindowExport::svgNeverWaitsForAnotherExport()
{
    // A FileSet begun on "pitches" in the folder stands for a second export in progress for the
    // same name.
    MainWindow window;
    openScore(window);
    QTemporaryDir folder;
    SafeWrite::FileSet other;
    QString error;
    QVERIFY2(other.begin(folder.path(), QStringLiteral("pitches"), error), qPrintable(error));
    // Whatever the other set created is listed here, so the check below is about the command
    // alone.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    prompter().reset();
    prompter().fileAnswers << folder.filePath(QStringLiteral("pitches.svg"));
    QElapsedTimer took;
    took.start();
    window.exportSvgFile();
    // Ten seconds is far above a refusal and below a wait for the other set, which is never ended
    // while the command runs.
    QVERIFY2(took.elapsed() < 10000, qPrintable(QString::number(took.elapsed())));
    // The path named is the first page's, the file the command would have written first.
    QCOMPARE(prompter().texts(QStringLiteral("warning")),
             QStringList{QStringLiteral("Can't write file (%1)!:\nanother export is writing files "
                                        "of this name in the folder.")
                             .arg(folder.filePath(QStringLiteral("pitches_p001.svg")))});
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

// A file of another program named like a page beyond the export's last
// one is neither listed as a page of an earlier export nor removed: it is
// named once, after the export, and kept byte for byte.
void TestMainWindowExport::svgKeepsFilesItDidNotWrite()
{
    // p003 holds earlier-export bytes; p040 holds bytes of another program, also beyond the
    // one-page export.
    MainWindow window;
    openScore(window);
    QTemporaryDir folder;
    const QString beyond = folder.filePath(QStringLiteral("pitches_p003.svg"));
    const QString other = folder.filePath(QStringLiteral("pitches_p040.svg"));
    for (const auto &[path, bytes] : {std::pair{beyond, TestSupport::earlierExportPage("old page")},
                                      std::pair{other, QByteArray("notes of another program\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    prompter().reset();
    prompter().fileAnswers << folder.filePath(QStringLiteral("pitches.svg"));
    prompter().questionAnswers << QMessageBox::Yes;
    window.exportSvgFile();

    // Only removal is asked about; p001 did not exist, so nothing is replaced and p040 is not
    // named.
    QCOMPARE(prompter().texts(QStringLiteral("question")),
             QStringList{QStringLiteral("It removes 1 page(s) of an earlier export that it does "
                                        "not write again:\n  pitches_p003.svg (beyond its last "
                                        "page)\nDo you want to replace them?")});
    // After the export, the removal is reported as done.
    QCOMPARE(prompter().texts(QStringLiteral("information")),
             QStringList{QStringLiteral("The SVG export removed 1 page(s) of an earlier export: "
                                        "pitches_p003.svg (beyond its last page).")});
    // The file kept is named once, as a warning, after the export.
    QCOMPARE(prompter().texts(QStringLiteral("warning")),
             QStringList{QStringLiteral("The SVG export kept 1 file(s) named like its pages, "
                                        "which Velmora did not write:\n  pitches_p040.svg "
                                        "(beyond its last page)")});
    // The new p001 and the kept p040; p003 is gone.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"pitches_p001.svg", "pitches_p040.svg"}));
    QCOMPARE(contents(other), QByteArray("notes of another program\n"));
}

VELMORA_TEST_MAIN(TestMainWindowExport)

} // namespace tst_main_window_export
#include "tst_main_window_export.moc"
