// The main window's persistent settings (geometry, language, navigator,
// recent files, version texts) and its Open Recent submenu.
#include "support/testenvironment.h"

#include "app/mainwindow.h"
#include "dialogs/screenfit.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace tst_window_settings {

namespace {

// The tests read and seed the window's settings through this store; each call makes a new
// QSettings that the caller owns, so every caller wraps it in a QScopedPointer.
QSettings *newStore()
{
    return new QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_Main"));
}

// A fresh store for each read sees what the window wrote since the last read; a missing key gives
// an invalid QVariant, whose toInt() is 0 and toStringList() empty.
QVariant stored(const QString &key)
{
    const QScopedPointer<QSettings> store(newStore());
    return store->value(key);
}

// Seeds one key before a window is made; deleting the QSettings at scope end lets Qt write the
// value out before the window reads it.
void store(const QString &key, const QVariant &value)
{
    const QScopedPointer<QSettings> settings(newStore());
    settings->setValue(key, value);
}

// The texts of the visible Open Recent entries, top to bottom.
QStringList shownRecent(MainWindow &window)
{
    QStringList texts;
    for (QAction *action : window.ui->menuOpenRecentFile->actions()) {
        // The menu always holds recentFileCount actions and hides the unused ones, so only visible
        // actions count as entries.
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

// The order is English, Japanese, Chinese, as in the rows of storedLanguage_data; {false, true,
// false} means only Japanese is checked.
QList<bool> languageChecks(MainWindow &window)
{
    return {window.ui->actionEnglish->isChecked(), window.ui->actionJapanese->isChecked(),
            window.ui->actionChinese->isChecked()};
}

} // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts with an empty store, a reset prompter
    // and a new temporary folder.
    void init();

    void firstRunGivesTheDefaults();
    void writeStoresEveryKey();
    void noLanguageCheckedWritesNoLanguage();
    void storedLanguage_data();
    void storedLanguage();
    void storedNavigatorAndMuseScoreVersion();
    void storedGeometryIsRestored();
    void brokenGeometryIsIgnored();
    void geometryOfALargerScreenFitsThisOne();
    void storedRecentFiles_data();
    void storedRecentFiles();
    void addingAFileAgainMovesItToTheFront();
    void sixteenFilesAreStoredAndFifteenShown();
    void aDeletedFileLeavesMenuThenStore();
    void clearRecentFiles_data();
    void clearRecentFiles();
    void closingWritesTheSettings();

private:
    // A file of that name in a folder that lives as long as the test.
    QString existingFile(const QString &name);
    // Replaced in init; resetting deletes the previous QTemporaryDir, which removes its folder and
    // the files existingFile made there.
    QScopedPointer<QTemporaryDir> folder;
};

void TestWindowSettings::init()
{
    TestSupport::prompter().reset();
    const QScopedPointer<QSettings> settings(newStore());
    // With the store cleared, every MainWindow below starts as on a first run unless the test
    // seeds keys with store().
    settings->clear();
    folder.reset(new QTemporaryDir);
}

QString TestWindowSettings::existingFile(const QString &name)
{
    const QString path = folder->filePath(name);
    QFile file(path);
    // An empty path comes back when the file cannot be made.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // A minimal root element; the recent-file tests rely on the file existing, since entries whose
    // files are gone are dropped.
    file.write("<score-partwise/>");
    return path;
}

void TestWindowSettings::firstRunGivesTheDefaults()
{
    MainWindow window;
    QCOMPARE(languageChecks(window), (QList<bool>{true, false, false}));
    QCOMPARE(window.ui->menuFile->title(), QStringLiteral("File"));
    QVERIFY(window.ui->actionNavigator->isChecked());
    QVERIFY(window.recentFiles.isEmpty());
    // The menu's actions exist even when no recent file is in use.
    QCOMPARE(window.ui->menuOpenRecentFile->actions().size(), MainWindow::recentFileCount);
    QVERIFY(shownRecent(window).isEmpty());
    // V2 is the default version text when nothing is stored.
    QCOMPARE(window.museScoreVersion, QStringLiteral("V2"));
    // Reading wrote nothing.
    const QScopedPointer<QSettings> settings(newStore());
    // Constructing the window only reads: no key was written.
    QVERIFY(settings->allKeys().isEmpty());
}

void TestWindowSettings::writeStoresEveryKey()
{
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    MainWindow window;
    window.recentFiles = {a};
    window.ui->actionNavigator->setChecked(false);
    window.museScoreVersion = QStringLiteral("V3");
    window.writeSettings();

    const QScopedPointer<QSettings> settings(newStore());
    // Seven keys: geometry, language, navigator, recentFiles, applicationpath, programversion and
    // musescoreversion; a key added to writeSettings changes this count.
    QCOMPARE(settings->allKeys().size(), 7);
    QVERIFY(!settings->value("geometry").toByteArray().isEmpty());
    QCOMPARE(settings->value("geometry").toByteArray(), window.saveGeometry());
    // English was checked by default, and it is written as 0.
    QCOMPARE(settings->value("language").toInt(), 0);
    QCOMPARE(settings->value("navigator").toBool(), false);
    QCOMPARE(settings->value("recentFiles").toStringList(), QStringList{a});
    QCOMPARE(settings->value("applicationpath").toString(), QCoreApplication::applicationDirPath());
    QCOMPARE(settings->value("programversion").toString(), QStringLiteral("5.3.1"));
    QCOMPARE(settings->value("musescoreversion").toString(), QStringLiteral("V3"));
}

void TestWindowSettings::noLanguageCheckedWritesNoLanguage()
{
    store(QStringLiteral("language"), 1);
    MainWindow window;
    // Stored 1 is no language the program writes: the form's Japanese stays
    // checked; uncheck it as well to leave none.
    window.ui->actionJapanese->setChecked(false);
    QCOMPARE(languageChecks(window), (QList<bool>{false, false, false}));
    window.writeSettings();
    // With no language action checked, writeSettings leaves the stored 1 as it was.
    QCOMPARE(stored(QStringLiteral("language")).toInt(), 1);
    // The other keys are still written: navigator was never stored, so this true comes from the
    // window's checked default.
    QVERIFY(stored(QStringLiteral("navigator")).toBool());
}

void TestWindowSettings::storedLanguage_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QList<bool>>("checks");
    // The suffix of the translation file under :/languages/velmora_; empty means the English texts
    // are expected.
    QTest::addColumn<QString>("catalogue");
    // What the next writeSettings stores, so a stored 1 or 7 comes back as 2.
    QTest::addColumn<int>("written");
    QTest::newRow("English") << QVariant(0) << QList<bool>{true, false, false} << QString() << 0;
    // Stored 0, 2 and 3 select English, Japanese and Chinese; 1 is not among them.
    QTest::newRow("Japanese") << QVariant(2) << QList<bool>{false, true, false} << "ja" << 2;
    QTest::newRow("Chinese") << QVariant(3) << QList<bool>{false, false, true} << "zh" << 3;
    // Never written by the program: no slot runs, the form's "日本語" stays
    // checked over English texts, and the next write stores Japanese.
    QTest::newRow("one") << QVariant(1) << QList<bool>{false, true, false} << QString() << 2;
    // 7 behaves like 1: the form's checked Japanese action stays and the texts remain English.
    QTest::newRow("unknown") << QVariant(7) << QList<bool>{false, true, false} << QString() << 2;
    // A string that does not convert to a number reads as 0, which selects English.
    QTest::newRow("not a number") << QVariant(QStringLiteral("Japanese"))
                                  << QList<bool>{true, false, false} << QString() << 0;
}

void TestWindowSettings::storedLanguage()
{
    QFETCH(QVariant, value);
    QFETCH(QList<bool>, checks);
    QFETCH(QString, catalogue);
    QFETCH(int, written);
    store(QStringLiteral("language"), value);
    QString file = QStringLiteral("File");
    QString clear = QStringLiteral("Clear Recent File List");
    if (!catalogue.isEmpty()) {
        // Not installed: it only supplies the translated texts to compare the window against.
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/languages/velmora_") + catalogue));
        file = translator.translate("MainWindow", "File");
        clear = translator.translate("MainWindow", "Clear Recent File List");
        // QTranslator::translate gives an empty string for a missing entry, so this fails if the
        // catalogue loads but lacks these texts.
        QVERIFY(file != QLatin1String("File") && !clear.isEmpty());
    }
    {
        // Made in its own scope so that its destructor runs before the translation check below.
        MainWindow window;
        QCOMPARE(languageChecks(window), checks);
        QCOMPARE(window.ui->menuFile->title(), file);
        QCOMPARE(window.ui->actionClearRecentFiles->text(), clear);
        window.writeSettings();
    }
    // Read after the window is gone, so its writeSettings call is the last write.
    QCOMPARE(stored(QStringLiteral("language")).toInt(), written);
    // The window's translator leaves with it.
    QCOMPARE(QCoreApplication::translate("MainWindow", "File"), QStringLiteral("File"));
}

void TestWindowSettings::storedNavigatorAndMuseScoreVersion()
{
    store(QStringLiteral("navigator"), false);
    store(QStringLiteral("musescoreversion"), QStringLiteral("V3"));
    {
        MainWindow window;
        QVERIFY(!window.ui->actionNavigator->isChecked());
        QCOMPARE(window.museScoreVersion, QStringLiteral("V3"));
    }
    // An empty stored version keeps the default.
    store(QStringLiteral("musescoreversion"), QString());
    // An empty stored string counts as no value, so the window keeps V2.
    MainWindow window;
    QCOMPARE(window.museScoreVersion, QStringLiteral("V2"));
}

void TestWindowSettings::storedGeometryIsRestored()
{
    QByteArray geometry;
    {
        // This window is destroyed before the second is made, so the second can get its size only
        // from the store.
        MainWindow first;
        first.resize(640, 430);
        first.move(40, 30);
        first.writeSettings();
        geometry = stored(QStringLiteral("geometry")).toByteArray();
    }
    QVERIFY(!geometry.isEmpty());
    MainWindow second;
    QCOMPARE(second.size(), QSize(640, 430));
    // Saving the restored geometry gives the same bytes as were stored.
    QCOMPARE(second.saveGeometry(), geometry);
}

// A window sized on a larger screen (1600 x 1000 against 1280 x 800) opens
// wholly on this one: its title bar and its bottom strip on the screen.
void TestWindowSettings::geometryOfALargerScreenFitsThisOne()
{
    QRect area;
    {
        MainWindow first;
        area = ScreenFit::screenOf(&first)->availableGeometry();
        // 5/4 of the available area: on 1280 x 800 this is 1600 x 1000, too large to fit.
        first.resize(area.width() * 5 / 4, area.height() * 5 / 4);
        first.move(area.topLeft());
        first.writeSettings();
    }
    MainWindow second;
    // Frame geometry includes the title bar and is settled only once the window is shown and
    // exposed.
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    const QRect frame = second.frameGeometry();
    // On failure the message gives the frame's position and size and the area's size.
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 on %5x%6")
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
}

void TestWindowSettings::brokenGeometryIsIgnored()
{
    QSize formSize;
    {
        MainWindow plain;
        // The size the form gives with nothing stored, to compare against.
        formSize = plain.size();
    }
    // Bytes restoreGeometry cannot read; the window keeps its form size.
    store(QStringLiteral("geometry"), QByteArray("not a geometry"));
    store(QStringLiteral("navigator"), false);
    MainWindow window;
    QCOMPARE(window.size(), formSize);
    // The keys after it are still read.
    QVERIFY(!window.ui->actionNavigator->isChecked());
}

void TestWindowSettings::storedRecentFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("shown");
    // Entries show as &n followed by the file name, in stored order; & marks the digit as the
    // action's shortcut key.
    QTest::newRow("list") << "list" << QStringList{"&1 b.tnsx", "&2 a.tnsx"};
    // An INI store keeps a one-entry list as a plain string.
    QTest::newRow("one entry") << "one" << QStringList{"&1 a.tnsx"};
    // A value that is neither a list nor a string gives no entries, as does the byte array below.
    QTest::newRow("size") << "size" << QStringList{};
    QTest::newRow("bytes") << "bytes" << QStringList{};
    // gone.tnsx is never made, so both of its copies are dropped and only a.tnsx remains.
    QTest::newRow("missing files") << "missing" << QStringList{"&1 a.tnsx"};
}

void TestWindowSettings::storedRecentFiles()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    const QString b = existingFile(QStringLiteral("b.tnsx"));
    // A path in the folder with no file behind it.
    const QString gone = folder->filePath(QStringLiteral("gone.tnsx"));
    QVariant value;
    if (kind == QLatin1String("list"))
        value = QStringList{b, a};
    else if (kind == QLatin1String("one"))
        value = QStringList{a};
    else if (kind == QLatin1String("size"))
        value = QSize(3, 4);
    else if (kind == QLatin1String("bytes"))
        value = QByteArray("abc");
    else
        value = QStringList{gone, a, gone};
    store(QStringLiteral("recentFiles"), value);

    MainWindow window;
    QCOMPARE(shownRecent(window), shown);
    // recentFiles holds only what is shown: dropped entries leave the list too.
    QCOMPARE(window.recentFiles.size(), shown.size());
}

void TestWindowSettings::addingAFileAgainMovesItToTheFront()
{
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    const QString b = existingFile(QStringLiteral("b.tnsx"));
    MainWindow window;
    window.addRecentFile(a);
    window.addRecentFile(b);
    window.addRecentFile(a);
    QCOMPARE(window.recentFiles, (QStringList{a, b}));
    QCOMPARE(shownRecent(window), (QStringList{"&1 a.tnsx", "&2 b.tnsx"}));
    // Each action carries the full path as its data, while its text shows only the file name.
    QAction *first = window.ui->menuOpenRecentFile->actions().first();
    QCOMPARE(first->data().toString(), a);
    QCOMPARE(window.ui->menuOpenRecentFile->actions().at(1)->data().toString(), b);
    // Each addition writes the store.
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), (QStringList{a, b}));
    QCOMPARE(stored(QStringLiteral("language")).toInt(), 0);
    // The comparison is exact: another spelling is another entry.
    const QString other = existingFile(QStringLiteral("A.tnsx"));
    // A.tnsx differs from a.tnsx only in case yet is added as a new front entry.
    window.addRecentFile(other);
    QCOMPARE(window.recentFiles, (QStringList{other, a, b}));
}

void TestWindowSettings::sixteenFilesAreStoredAndFifteenShown()
{
    QStringList added;
    // f1 to f16, made and then added in that order.
    for (int i = 1; i <= 16; ++i)
        added << existingFile(QStringLiteral("f%1.tnsx").arg(i));
    MainWindow window;
    for (const QString &path : std::as_const(added))
        window.addRecentFile(path);
    QStringList newestFirst(added.rbegin(), added.rend());
    // All 16 are kept, newest first.
    QCOMPARE(window.recentFiles, newestFirst);
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), newestFirst);
    const QStringList shown = shownRecent(window);
    // The menu has only recentFileCount actions, so 15 of the 16 stored entries show.
    QCOMPARE(shown.size(), 15);
    QCOMPARE(shown.first(), QStringLiteral("&1 f16.tnsx"));
    QCOMPARE(shown.last(), QStringLiteral("&15 f2.tnsx"));
    // The last action is for f2 (added.at(1)); f1, the oldest, is stored but not shown.
    QCOMPARE(window.ui->menuOpenRecentFile->actions().last()->data().toString(), added.at(1));
}

void TestWindowSettings::aDeletedFileLeavesMenuThenStore()
{
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    const QString b = existingFile(QStringLiteral("b.tnsx"));
    MainWindow window;
    window.addRecentFile(a);
    window.addRecentFile(b);
    QVERIFY(QFile::remove(a));
    // Refreshing the menu drops the removed file from the menu and from recentFiles, but the store
    // keeps b, a until writeSettings.
    window.updateRecentFileActions();
    QCOMPARE(shownRecent(window), QStringList{"&1 b.tnsx"});
    QCOMPARE(window.recentFiles, QStringList{b});
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), (QStringList{b, a}));
    window.writeSettings();
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), QStringList{b});
}

void TestWindowSettings::clearRecentFiles_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("cleared");
    QTest::newRow("No") << QMessageBox::No << false;
    QTest::newRow("Yes") << QMessageBox::Yes << true;
    // Closing the box answers like No.
    QTest::newRow("closed") << QMessageBox::NoButton << false;
}

void TestWindowSettings::clearRecentFiles()
{
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, cleared);
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    const QString b = existingFile(QStringLiteral("b.tnsx"));
    MainWindow window;
    window.addRecentFile(a);
    window.addRecentFile(b);
    TestSupport::ScriptedPrompter &prompter = TestSupport::prompter();
    prompter.reset();
    // The scripted prompter answers the next question with this button instead of showing a box.
    prompter.questionAnswers.enqueue(answer);
    window.ui->actionClearRecentFiles->trigger();

    // One beep goes with the question.
    QCOMPARE(prompter.beeps, 1);
    QCOMPARE(prompter.prompts.size(), 1);
    const auto &question = prompter.prompts.first();
    QCOMPARE(question.kind, QStringLiteral("question"));
    QCOMPARE(question.title, QStringLiteral("Velmora"));
    QCOMPARE(question.text, QStringLiteral("Do you really want to clear recent file list ?"));
    QCOMPARE(question.buttons, QMessageBox::Yes | QMessageBox::No);

    const QStringList before{b, a};
    // Only Yes empties the list; No and closing the box keep b, a.
    QCOMPARE(window.recentFiles, cleared ? QStringList() : before);
    QCOMPARE(shownRecent(window).size(), cleared ? 0 : 2);
    // The store follows only at the next write.
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), before);
    // Only this write brings the store in line with the list.
    window.writeSettings();
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(),
             cleared ? QStringList() : before);
}

void TestWindowSettings::closingWritesTheSettings()
{
    const QString a = existingFile(QStringLiteral("a.tnsx"));
    MainWindow window;
    window.show();
    // Set after show, so that the close handling has changed values to write.
    window.recentFiles = {a};
    window.ui->actionNavigator->setChecked(false);
    // close() returns true when the window accepts closing; the writes checked below happen during
    // it.
    QVERIFY(window.close());
    QCOMPARE(stored(QStringLiteral("recentFiles")).toStringList(), QStringList{a});
    QCOMPARE(stored(QStringLiteral("navigator")).toBool(), false);
    // The stored geometry equals what the closed window saves now, so it was written when the
    // window closed.
    QCOMPARE(stored(QStringLiteral("geometry")).toByteArray(), window.saveGeometry());
}

VELMORA_TEST_MAIN(TestWindowSettings)

} // namespace tst_window_settings
#include "tst_window_settings.moc"
