// The names of the user's files as the tab bar, the menus and the window
// titles show them. The toolkit reads "&" in a tab's or a menu entry's text
// as the mark of a shortcut, and "[*]" in a window's title as the place of
// its changed-document mark: a name holding one ("Rock<br>Roll &amp;
// more.tnsx", "Song [*] v2.tnsx") must still show as written, with no
// character taken for a shortcut and nothing taken for the mark.
#include "support/testenvironment.h"

#include "app/dialoglog.h"
#include "app/mainwindow.h"
#include "model/score.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWindow>

namespace tst_shown_names {

namespace {

using TestSupport::prompter;

const QString sampleScore = QStringLiteral(":/samples/Sakura Sakura (Shakuhachi Tozan).tnsx");

// `text` as a tab or a menu entry draws it: an "&" is not drawn and
// underlines the character after it, "&&" draws one "&", and an "&" at the
// end is dropped.
QString drawn(const QString &text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i == text.size())
            break;
        shown += text.at(i);
    }
    return shown;
}

// The title the toolkit gives the window of `widget`, as the desktop
// shows it.
QString shownTitle(QWidget &widget)
{
    widget.winId();
    return widget.windowHandle() ? widget.windowHandle()->title() : QString();
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

// Brings the score named `file` into `window` in the way `how` names,
// its files in `folder`; false when the way is unknown.
bool bringIn(MainWindow &window, const QString &how, const QString &folder, const QString &file)
{
    const QString path = folder + QLatin1Char('/') + file;
    const QString xml = TestSupport::fixturePath(QStringLiteral("writer/Writer-EditableItems.xml"));
    if (how == QLatin1String("open") || how == QLatin1String("duplicate") ||
        how == QLatin1String("save")) {
        if (!copyFile(sampleScore, path))
            return false;
        window.openFile2(path);
        if (how == QLatin1String("duplicate"))
            window.ui->actionDuplicate->trigger();
        if (how == QLatin1String("save")) {
            // Written back under its own name.
            window.currentScore()->setChanged(true);
            window.saveFile();
            return !window.currentScore()->changed;
        }
        return true;
    }
    if (how == QLatin1String("save as")) {
        const QString plain = folder + QStringLiteral("/plain.tnsx");
        if (!copyFile(sampleScore, plain))
            return false;
        window.openFile2(plain);
        prompter().fileAnswers << path;
        window.saveAs();
        return true;
    }
    if (how == QLatin1String("import") || how == QLatin1String("update")) {
        if (!copyFile(xml, path) || !window.importNewFromPath(path))
            return false;
        if (how == QLatin1String("update")) {
            prompter().fileAnswers << path;
            window.importUpdateFile2();
        }
        return true;
    }
    return false;
}

} // namespace

class TestShownNames : public QObject
{
    Q_OBJECT

private slots:
    void init() { prompter().reset(); }

    void namesShowAsWrittenInTheTabTitlesAndOpenRecent_data();
    void namesShowAsWrittenInTheTabTitlesAndOpenRecent();
};

void TestShownNames::namesShowAsWrittenInTheTabTitlesAndOpenRecent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("file");
    // The name the current tab shows.
    QTest::addColumn<QString>("tab");
    // The file Open Recent shows first; none where the way lists none.
    QTest::addColumn<QString>("recent");
    // The file the window's title names, in the same folder.
    QTest::addColumn<QString>("titled");

    const auto row = [](const char *tag, const QString &how, const QString &file,
                        const QString &tab, const QString &recent, const QString &titled) {
        QTest::newRow(tag) << how << file << tab << recent << titled;
    };
    const QString markup = QStringLiteral("Rock<br>Roll &amp; more");
    row("opened, markup and an entity", "open", markup + ".tnsx", markup, markup + ".tnsx",
        markup + ".tnsx");
    row("opened, one ampersand", "open", "a&b.tnsx", "a&b", "a&b.tnsx", "a&b.tnsx");
    row("opened, two ampersands", "open", "&&.tnsx", "&&", "&&.tnsx", "&&.tnsx");
    row("saved as, markup and an entity", "save as", markup + ".tnsx", markup, markup + ".tnsx",
        markup + ".tnsx");
    row("saved as, ampersand last", "save as", "end&.tnsx", "end&", "end&.tnsx", "end&.tnsx");
    row("duplicated", "duplicate", "Rock & Roll.tnsx", "Rock & Roll_copy", "Rock & Roll.tnsx",
        "Rock & Roll_copy.tnsx");
    row("imported", "import", "a&b.xml", "a&b", QString(), "a&b.xml");
    row("updated", "update", "&amp;&.xml", "&amp;&_update", QString(), "&amp;&_update.tnsx");
    // "[*]" in a window's title is the toolkit's changed-document mark.
    const QString marked = QStringLiteral("Song [*] v2");
    row("opened, a change mark", "open", marked + ".tnsx", marked, marked + ".tnsx",
        marked + ".tnsx");
    row("opened, a change mark alone", "open", "[*].tnsx", "[*]", "[*].tnsx", "[*].tnsx");
    row("saved, a change mark", "save", marked + ".tnsx", marked, marked + ".tnsx",
        marked + ".tnsx");
    row("saved, a change mark alone", "save", "[*].tnsx", "[*]", "[*].tnsx", "[*].tnsx");
    row("saved as, a change mark", "save as", marked + ".tnsx", marked, marked + ".tnsx",
        marked + ".tnsx");
    row("saved as, a change mark alone", "save as", "[*].tnsx", "[*]", "[*].tnsx", "[*].tnsx");
    row("duplicated, two change marks", "duplicate", "[*][*].tnsx", "[*][*]_copy", "[*][*].tnsx",
        "[*][*]_copy.tnsx");
    row("imported, a change mark", "import", marked + ".xml", marked, QString(), marked + ".xml");
    row("updated, a change mark", "update", "[*].xml", "[*]_update", QString(), "[*]_update.tnsx");
}

void TestShownNames::namesShowAsWrittenInTheTabTitlesAndOpenRecent()
{
    QFETCH(QString, how);
    QFETCH(QString, file);
    QFETCH(QString, tab);
    QFETCH(QString, recent);
    QFETCH(QString, titled);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    MainWindow window;
    QVERIFY(bringIn(window, how, folder.path(), file));
    QCOMPARE(prompter().texts(QStringLiteral("warning")), QStringList());

    QCOMPARE(shownTitle(window), QStringLiteral("Velmora - ") + folder.filePath(titled));
    // The log window takes its title from the score's next line.
    window.currentScore()->appendLog(QStringLiteral("shown\n"));
    QCOMPARE(shownTitle(*window.dialogLog), QStringLiteral("Log Dialog: ") + tab);

    const int current = window.tabWidget->currentIndex();
    QVERIFY(current >= 0);
    QCOMPARE(drawn(window.tabWidget->tabText(current)), tab);
    // No character of the name is taken for the tab's shortcut.
    QCOMPARE(QKeySequence::mnemonic(window.tabWidget->tabText(current)), QKeySequence());

    if (recent.isEmpty())
        return;
    const QAction *first = window.ui->menuOpenRecentFile->actions().value(0);
    QVERIFY(first && first->isVisible());
    QCOMPARE(drawn(first->text()), QStringLiteral("1 ") + recent);
    // The entry's own number stays its shortcut, and none of the name.
    QCOMPARE(QKeySequence::mnemonic(first->text()), QKeySequence(Qt::ALT | Qt::Key_1));
}

VELMORA_TEST_MAIN(TestShownNames)

} // namespace tst_shown_names
#include "tst_shown_names.moc"
