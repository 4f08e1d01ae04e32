// Switching the interface language at run time: the checked language, the
// texts of the window, its palette, tips, dialogs and the context menus of
// every open score, and what no switch touches.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "dialogs/partdialog.h"
#include "model/score.h"
#include "support/dialogshot.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTranslator>

#include <utility>

namespace tst_languages {

namespace {

// Texts and shortcuts no language switch may change: the Development menu
// and its entries, Run Command File, Open Log Dialog, the language entries,
// and every shortcut.
QStringList untouched(MainWindow &window)
{
    // The Development menu's title and every entry text come first, then the fixed actions' texts.
    QStringList result{window.ui->menuDevelopment->title()};
    for (QAction *entry : window.ui->menuDevelopment->actions())
        result << entry->text();
    for (QAction *fixed :
         {window.ui->actionRunCommandFile, window.ui->actionOpenLog, window.ui->actionJapanese,
          window.ui->actionEnglish, window.ui->actionChinese})
        result << fixed->text();
    // Shortcuts are recorded as objectName=shortcut, so a shortcut moving to another action also
    // changes the list. Only actions whose direct parent is the window are covered.
    for (QAction *a : window.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        result << a->objectName() + QLatin1Char('=') + a->shortcut().toString();
    return result;
}

// The texts of the buttons of `dialog`'s button boxes, sorted.
QStringList buttonTexts(const QWidget &dialog)
{
    QStringList texts;
    for (const QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
        for (const QAbstractButton *button : box->buttons())
            texts << button->text();
    }
    // Sorting makes the comparison independent of the order in which boxes and their buttons are
    // found.
    texts.sort();
    return texts;
}

// The order is English, Japanese, Chinese, so {true, false, false} means English alone is checked.
QList<bool> languageChecks(MainWindow &window)
{
    return {window.ui->actionEnglish->isChecked(), window.ui->actionJapanese->isChecked(),
            window.ui->actionChinese->isChecked()};
}

// The palette entry that gives `directive`, at any depth.
const QStandardItem *paletteEntry(const QStandardItemModel *palette, const QString &directive)
{
    // Walks the whole palette tree depth-first, using the list as a stack. It returns the first
    // entry whose Qt::UserRole + 1 data equals the directive, or nullptr if none does. Because
    // takeLast pops the most recent entry, the last top-level rows are searched first.
    QList<const QStandardItem *> pending;
    for (int row = 0; row < palette->rowCount(); ++row)
        pending.append(palette->item(row));
    while (!pending.isEmpty()) {
        const QStandardItem *item = pending.takeLast();
        if (item->data(Qt::UserRole + 1).toString() == directive)
            return item;
        for (int row = 0; row < item->rowCount(); ++row)
            pending.append(item->child(row));
    }
    return nullptr;
}

} // namespace

class TestLanguages : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void switchingBackAndForth_data();
    void switchingBackAndForth();
    void idleTitleFollowsLanguage();
    void englishAgainRetranslatesAgain();
    void slotsTrace();
    void qtOwnTextsFollow_data();
    void qtOwnTextsFollow();
};

// Qt runs init before each test function, so prompts left over from one test cannot answer the
// next.
void TestLanguages::init()
{
    TestSupport::prompter().reset();
}

void TestLanguages::switchingBackAndForth_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << "ja";
    QTest::newRow("Chinese") << "zh";
}

// The language, then English, then the language again, with two scores
// open: each switch leaves one language checked and every text that
// follows the language in it.
void TestLanguages::switchingBackAndForth()
{
    QFETCH(QString, language);
    // The expected strings are taken from the catalogue itself rather than written into the test,
    // so new or changed translations need no edit here.
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/languages/velmora_") + language));
    const auto translated = [&](const char *source) {
        return catalogue.translate("MainWindow", source);
    };
    const auto translatedScore = [&](const char *source) {
        return catalogue.translate("Score", source);
    };

    MainWindow window;
    // Both scores are released from their unique_ptrs before being handed to addScoreTab, so the
    // test does not delete them.
    Score *first = TestSupport::generatedScore(TestSupport::samplePath(), 0, true).release();
    Score *second = TestSupport::generatedScore(TestSupport::samplePath(), 5, true).release();
    QVERIFY(first && second);
    window.addScoreTab(first);
    window.addScoreTab(second);
    // Captured before any switch, this list is compared after every round to show that no switch
    // changed these texts.
    const QStringList fixed = untouched(window);
    QStandardItemModel *palette = window.palleteModel;
    const bool japanese = language == QLatin1String("ja");
    // In the languageChecks order: English off, then exactly one of Japanese and Chinese on.
    const QList<bool> chosenChecks{false, japanese, !japanese};

    // Rounds 0 and 2 switch to the row's language and round 1 switches to English, so round 2
    // proves that a language can be applied again after a return to English.
    for (int round = 0; round < 3; ++round) {
        const bool english = round == 1;
        if (english)
            window.langEnglish();
        else if (japanese)
            window.langJapanese();
        else
            window.langChinese();
        // In the English round the source text itself is expected. Otherwise the expected text is
        // the catalogue's translation under the MainWindow context, and under the Score context
        // for the scores' context menu actions.
        const auto expect = [&](const char *source) {
            return english ? QString::fromUtf8(source) : translated(source);
        };
        const auto expectScore = [&](const char *source) {
            return english ? QString::fromUtf8(source) : translatedScore(source);
        };
        const QList<bool> englishChecks{true, false, false};
        QCOMPARE(languageChecks(window), english ? englishChecks : chosenChecks);
        QCOMPARE(window.ui->menuFile->title(), expect("File"));
        QCOMPARE(window.ui->menuOpenRecentFile->title(), expect("Open Recent"));
        QCOMPARE(window.ui->actionSave->text(), expect("Save"));
        QCOMPARE(window.ui->actionAbout->text(), expect("About Velmora"));
        QCOMPARE(palette->item(0)->text(), expect("Inserted Symbols"));
        // Child 10 of top-level row 9 is a fixed position in the palette, so this index must
        // follow any change to the palette's layout.
        QCOMPARE(palette->item(9)->child(10)->text(),
                 expect("Long step down (Select one or two notes)"));
        // Entries whose English is a romanised term are translated too.
        for (const auto &[directive, source] :
             {std::pair{".Ru", "Ru"}, std::pair{".effect_S", "Meri + Suriage"}}) {
            const QStandardItem *entry = paletteEntry(palette, QString::fromLatin1(directive));
            QVERIFY2(entry, directive);
            QCOMPARE(entry->text(), expect(source));
            // The translated entry must not keep the romanised English word, so a catalogue that
            // simply copies the source would fail.
            QVERIFY(english || !entry->text().contains(QLatin1String(source)));
        }
        // Hovering the action shows its status tip in myMsgLabel, and that tip must follow the
        // language too.
        window.ui->actionClose->hover();
        QCOMPARE(window.myMsgLabel->text(), expect("Close active score."));
        QCOMPARE(window.partDialog->windowTitle(),
                 english ? QStringLiteral("Velmora: Part Settings")
                         : catalogue.translate("PartDialog", "Velmora: Part Settings"));
        // Both open scores are checked, not only the active one, so each score's context menu must
        // be retranslated.
        for (Score *score : {first, second}) {
            QCOMPARE(score->actDelete->text(), expectScore("Delete"));
            QCOMPARE(score->actFontProperty->text(), expectScore("Font Property"));
        }
        QCOMPARE(untouched(window), fixed);
        // This guards against a catalogue that returns the source text, which would let every
        // expect comparison above pass without any translation.
        if (!english) {
            QVERIFY(window.ui->menuFile->title() != QLatin1String("File"));
            QVERIFY(first->actFontProperty->text() != QLatin1String("Font Property"));
        }
    }
}

// The title shown with no score open follows the language, before the
// first score and after the last one closes.
void TestLanguages::idleTitleFollowsLanguage()
{
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral(":/languages/velmora_ja")));
    MainWindow window;
    window.langJapanese();
    QCOMPARE(window.windowTitle(), catalogue.translate("MainWindow", "Velmora - Welcome!"));
    // Adding and then removing the only score moves the title from the welcome text to the no-file
    // text, and that text must also be the translated one.
    window.addScoreTab(TestSupport::generatedScore(TestSupport::samplePath(), 0, true).release());
    window.removeScoreTab(0);
    const QString noFile = catalogue.translate("MainWindow", "Velmora - No file is open.");
    // Rejects an empty or untranslated catalogue entry, which would make the next comparison prove
    // nothing.
    QVERIFY(!noFile.isEmpty() && noFile != QLatin1String("Velmora - No file is open."));
    QCOMPARE(window.windowTitle(), noFile);
    window.langEnglish();
    QCOMPARE(window.windowTitle(), QStringLiteral("Velmora - No file is open."));
}

// English is already checked at start. Texts overwritten with "changed" must be restored by
// triggering English again, so choosing the current language still rebuilds every text.
void TestLanguages::englishAgainRetranslatesAgain()
{
    MainWindow window;
    QVERIFY(window.ui->actionEnglish->isChecked());
    window.ui->actionSave->setText(QStringLiteral("changed"));
    window.palleteModel->item(0)->setText(QStringLiteral("changed"));
    window.ui->actionEnglish->trigger();
    QCOMPARE(languageChecks(window), (QList<bool>{true, false, false}));
    QCOMPARE(window.ui->actionSave->text(), QStringLiteral("Save"));
    QCOMPARE(window.palleteModel->item(0)->text(), QStringLiteral("Inserted Symbols"));
}

void TestLanguages::slotsTrace()
{
    MainWindow window;
    // MessageCapture counts logged messages while it exists. Each triggered slot must log its
    // entry message exactly once.
    TestSupport::MessageCapture capture;
    window.ui->actionChinese->trigger();
    window.ui->actionJapanese->trigger();
    window.ui->actionEnglish->trigger();
    QCOMPARE(capture.count(QStringLiteral("langChinese Entered.")), 1);
    QCOMPARE(capture.count(QStringLiteral("langEngligh Entered.")), 1);
    QCOMPARE(languageChecks(window), (QList<bool>{true, false, false}));
    // Back in English, no catalogue of the window's is left in force.
    QCOMPARE(QCoreApplication::translate("MainWindow", "File"), QStringLiteral("File"));
}

void TestLanguages::qtOwnTextsFollow_data()
{
    QTest::addColumn<QString>("language");
    // Each list is given in sorted order, because buttonTexts sorts what it reads.
    QTest::addColumn<QStringList>("buttons"); // the save dialog's, sorted
    QTest::newRow("Japanese") << "ja"
                              << QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存")};
    QTest::newRow("Chinese") << "zh" << QStringList{QStringLiteral("保存"), QStringLiteral("取消")};
}

// Qt's own dialogs and buttons speak the language chosen, and English again
// after English is chosen.
void TestLanguages::qtOwnTextsFollow()
{
    QFETCH(QString, language);
    QFETCH(QStringList, buttons);
    MainWindow window;
    // The English baseline dialog lives in its own block, so it is destroyed before the language
    // changes.
    QStringList english;
    {
        QFileDialog dialog(&window, QStringLiteral("Velmora: Save file"), QString(),
                           QStringLiteral("Velmora files (*.tnsx)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        english = buttonTexts(dialog);
    }
    QVERIFY(english.contains(QStringLiteral("&Save")));
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;

    if (language == QLatin1String("ja"))
        window.langJapanese();
    else
        window.langChinese();
    QFileDialog dialog(&window, QStringLiteral("Velmora: Save file"), QString(),
                       QStringLiteral("Velmora files (*.tnsx)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Forcing the non-native dialog keeps its buttons as Qt widgets inside a QDialogButtonBox, so
    // they can be shown, grabbed and read back.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    // The grab waits until the window is exposed, so the picture shows the drawn dialog.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabDialog(dialog, QStringLiteral("save-dialog-") + language);
    QCOMPARE(buttonTexts(dialog), buttons);
    // Only the absence of the English Yes and No texts is checked here, not their exact
    // translations.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Velmora"), QStringLiteral("?"), yesNo);
    for (const QString &text : buttonTexts(box))
        QVERIFY2(text != QLatin1String("&Yes") && text != QLatin1String("&No"), qPrintable(text));
    dialog.close();

    window.langEnglish();
    // A new dialog made after the switch to English must show exactly the English baseline
    // buttons, which shows that no Qt translation is still in force.
    QFileDialog again(&window);
    again.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(buttonTexts(again), english);
}

VELMORA_TEST_MAIN(TestLanguages)

} // namespace tst_languages
#include "tst_languages.moc"
