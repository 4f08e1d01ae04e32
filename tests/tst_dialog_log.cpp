// The log window and the remembered window geometry of the dialogs: the
// window shows whatever log it is given, Clear only asks for the log to be
// emptied, and the geometry is stored at every close and nowhere else.
#include "support/testenvironment.h"

#include "app/dialoglog.h"

#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace tst_dialog_log {

namespace {

// Opens a new QSettings on the same organization and application names each time it is called, so
// every check reads what the dialog has written by then.
QSettings logSettings()
{
    return QSettings(QStringLiteral("corvalin"), QStringLiteral("Velmora_LogDialog"));
}

void forgetGeometry()
{
    QSettings settings(QStringLiteral("corvalin"), QStringLiteral("Velmora_LogDialog"));
    // Removes every key in the log dialog's store. The test's init slot runs this before each
    // test, so no test starts with geometry left by an earlier one.
    settings.clear();
}

QTextBrowser *browser(DialogLog &dialog)
{
    // Looks the child up by its object name, so these helpers return null if the widget is
    // renamed.
    return dialog.findChild<QTextBrowser *>(QStringLiteral("textBrowserLog"));
}

QPushButton *button(DialogLog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

class TestDialogLog : public QObject
{
    Q_OBJECT

private slots:
    void init() { forgetGeometry(); }

    void constructionGivesFixedTitleAndFormSize();
    void setLogReplacesTheWholeText();
    void linesShowAsWritten_data();
    void linesShowAsWritten();
    void clearOnlyAsksForTheLogToBeEmptied();
    void closeButtonWritesGeometryThatTheNextInstanceRestores();
    void hidingWritesNothing();
    void closingKeepsTheResultCode();
    void unreadableStoredGeometryIsIgnored();
    void dialogsKeepApartStores();
};

void TestDialogLog::constructionGivesFixedTitleAndFormSize()
{
    DialogLog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Log Dialog"));
    // 400 by 300 is the size when nothing is stored, because init cleared the store.
    QCOMPARE(dialog.size(), QSize(400, 300));
    QCOMPARE(button(dialog, "pushButtonClear")->text(), QStringLiteral("Clear"));
    QCOMPARE(button(dialog, "pushButtonClose")->text(), QStringLiteral("Close"));
    QVERIFY(browser(dialog)->isReadOnly());
    QVERIFY(!dialog.isVisible());
}

void TestDialogLog::setLogReplacesTheWholeText()
{
    DialogLog dialog;
    dialog.setLog(QStringLiteral("first completed------------\n"));
    dialog.setLog(QStringLiteral("first completed------------\nsecond completed------------\n"));
    // Only the second string is shown, so setLog replaces the old text instead of appending to it.
    QCOMPARE(browser(dialog)->toPlainText(),
             QStringLiteral("first completed------------\nsecond completed------------\n"));
    // A null QString empties the browser, and setting the log never shows the window.
    dialog.setLog(QString());
    QVERIFY(browser(dialog)->toPlainText().isEmpty());
    QVERIFY(!dialog.isVisible());
}

// The log names the user's files, and a name may look like markup: the
// window shows every line as written, each on its own line, whatever the
// toolkit would guess of the text.
void TestDialogLog::linesShowAsWritten_data()
{
    // Each row is a whole log whose lines look like markup or entities; the browser must keep
    // every character as plain text.
    QTest::addColumn<QString>("log");
    const QString failed =
        QStringLiteral("Autosave failed: can't write file (/home/u/log<b>test_1-k_autosave.tnsx): "
                       "No space left on device.\n");
    QTest::newRow("autosave failure naming log<b>test")
        << failed + failed + QStringLiteral("tabChanged completed------------\n");
    QTest::newRow("a line break tag") << QStringLiteral("a<br>b\nopenFile completed\n");
    QTest::newRow("entities after a tag")
        << QStringLiteral("<i>x</i> &amp; y\n&lt;b&gt;\nsaveAs completed\n");
    QTest::newRow("an entity the toolkit reads as markup")
        << QStringLiteral("&lt;b&gt; &amp; more.tnsx\nsaved\n");
}

void TestDialogLog::linesShowAsWritten()
{
    QFETCH(QString, log);
    DialogLog dialog;
    dialog.setLog(log);
    QTextBrowser *shown = browser(dialog);
    QCOMPARE(shown->toPlainText(), log);
    // Line for line: a block per line, and the empty one after the last
    // line's end.
    const QStringList lines = log.split(QLatin1Char('\n'));
    // A log that ends in a newline splits into one more piece than it has lines. For example,
    // "a<br>b\nopenFile completed\n" gives "a<br>b", "openFile completed" and "", which are three
    // pieces to match the browser's three blocks.
    QCOMPARE(shown->document()->blockCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(shown->document()->findBlockByNumber(i).text(), lines.at(i));
}

void TestDialogLog::clearOnlyAsksForTheLogToBeEmptied()
{
    DialogLog dialog;
    dialog.setLog(QStringLiteral("undo completed--------------\n"));
    // The spy is attached after setLog, so only the click is counted.
    QSignalSpy cleared(&dialog, &DialogLog::sigClearLog);
    button(dialog, "pushButtonClear")->click();
    QCOMPARE(cleared.count(), 1);
    // The text stays as it was: the dialog empties nothing itself and leaves that to whoever
    // receives sigClearLog.
    QCOMPARE(browser(dialog)->toPlainText(), QStringLiteral("undo completed--------------\n"));
}

void TestDialogLog::closeButtonWritesGeometryThatTheNextInstanceRestores()
{
    {
        // This scope destroys the dialog before the store is read, so the write must already have
        // happened at the close.
        DialogLog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.resize(520, 410);
        // Showing and resizing write nothing; the first write comes with the close.
        QVERIFY(!logSettings().contains(QStringLiteral("geometry")));
        button(dialog, "pushButtonClose")->click();
        QVERIFY(!dialog.isVisible());
    }
    QVERIFY(!logSettings().value(QStringLiteral("geometry")).toByteArray().isEmpty());
    // The close stores one key, "geometry", and no other.
    QCOMPARE(logSettings().allKeys(), QStringList{QStringLiteral("geometry")});

    DialogLog again;
    // The new instance takes the size stored by the closed one instead of 400 by 300.
    QCOMPARE(again.size(), QSize(520, 410));
}

void TestDialogLog::hidingWritesNothing()
{
    DialogLog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(450, 320);
    // Neither hide nor accept counts as a close here, so the store stays empty even after a
    // resize.
    dialog.hide();
    dialog.show();
    dialog.accept();
    QVERIFY(!logSettings().contains(QStringLiteral("geometry")));
}

void TestDialogLog::closingKeepsTheResultCode()
{
    DialogLog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The result is set before closing so the test can check that close leaves it as Accepted.
    dialog.setResult(QDialog::Accepted);
    QVERIFY(dialog.close());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestDialogLog::unreadableStoredGeometryIsIgnored()
{
    // These bytes are not a saved geometry; the dialog falls back to its default size instead of
    // using them.
    logSettings().setValue(QStringLiteral("geometry"), QByteArray("not a geometry"));
    DialogLog dialog;
    QCOMPARE(dialog.size(), QSize(400, 300));
}

void TestDialogLog::dialogsKeepApartStores()
{
    // A dialog built with another application name writes only to its own store. The page store is
    // cleared at the end because init clears only the log store.
    GeometryDialog other(QStringLiteral("Velmora_Page"));
    other.resize(333, 222);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.close();
    QVERIFY(!logSettings().contains(QStringLiteral("geometry")));
    QSettings page(QStringLiteral("corvalin"), QStringLiteral("Velmora_Page"));
    QVERIFY(page.contains(QStringLiteral("geometry")));
    page.clear();
}

VELMORA_TEST_MAIN(TestDialogLog)

} // namespace tst_dialog_log
#include "tst_dialog_log.moc"
