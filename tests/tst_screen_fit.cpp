// A window opens wholly on its screen whatever its stored or designed size
// and place; a size the screen can't hold gives way. A message box shows its
// message as it is, whole and within the box, and scrolls a text taller
// than the screen.
#include "support/testenvironment.h"

#include "app/qtprompter.h"
#include "dialogs/screenfit.h"
#include "model/score.h"
#include "platform/prompter.h"
#include "support/installedcatalogue.h"
#include "support/shownbox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

namespace tst_screen_fit {

namespace {

// A Japanese file path of 250 bytes, as a composer might name a score.
QString japanesePathOf250Bytes()
{
    const QString folder = QStringLiteral("/home/haruka/楽譜/");
    const QString title =
        QStringLiteral("宮城道雄「春の海」箏と尺八のための二重奏・第一稿ーちょっと"
                       "速めの浄書用スコア（演奏会版）、");
    const QString suffix = QStringLiteral("_01.tnsx");
    QString path = folder;
    for (int i = 0; (path + suffix).toUtf8().size() < 250; ++i)
        path += title.at(i % title.size());
    return path + suffix;
}

QString safeWrite(const char *text)
{
    return QCoreApplication::translate("SafeWrite", text);
}

// What an export says of a page set another computer's export is writing,
// naming the set's hidden files, in the language installed.
QString leftAloneMessage()
{
    const QString folder = QStringLiteral("/home/haruka/楽譜/春の海");
    const QString stem = QStringLiteral(".velmora-set-k3v9qa");
    const auto line = [](const QString &name, const QString &role) {
        return safeWrite("  %1 (%2)").arg(name, role);
    };
    const QStringList files{
        line(stem + QStringLiteral(".journal"), safeWrite("its record")),
        line(stem + QStringLiteral("-1"), safeWrite("its new %1").arg("haru_p001.svg")),
        line(stem + QStringLiteral("-1.old"),
             safeWrite("%1 as it was before that export").arg("haru_p001.svg")),
    };
    return safeWrite("An export on another computer (named %1) is writing pages into %2, or ended "
                     "there before it settled them")
               .arg(QStringLiteral("studio-pc"), folder) +
           safeWrite(": its files are left as they are. Exporting into that folder again from "
                     "where that export ran settles them. Otherwise, once no export runs into "
                     "that folder, its hidden files there may be removed; a copy of a page as it "
                     "was before that export may first be renamed to the page's name to have "
                     "that page back:\n%1")
               .arg(files.join(QLatin1Char('\n')));
}

// What a one-page SVG export says of the 187 pages of an earlier 188-page
// export it removed.
QString removedPagesMessage()
{
    QStringList names;
    for (int page = 2; page <= 188; ++page)
        names << Score::tr("%1 (%2)").arg(
            QStringLiteral("haru_p%1.svg").arg(page, 3, 10, QLatin1Char('0')),
            Score::tr("beyond its last page"));
    return Score::tr("The SVG export removed %n page(s) of an earlier export: %1.", nullptr,
                     int(names.size()))
        .arg(names.join(Score::tr(", ")));
}

// What opening a file that can't be read says.
QString readFailure(const QString &path)
{
    return QCoreApplication::translate("Score", "Can't read file (%1)!:\n%2.")
        .arg(path, QStringLiteral("No such file or directory"));
}

QString replaceQuestion(const QString &path)
{
    return QCoreApplication::translate("QtPrompter",
                                       "%1 already exists.\nDo you want to replace it?")
        .arg(path);
}

// Marks no line of Japanese or Chinese may begin with: closing marks and
// small kana.
const QString neverFirst = QStringLiteral("。、，．：；！？」』）】〕〉》’”,.:;!?)]}"
                                          "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶー");

} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT

private slots:
    void windowLiesOnItsScreen_data();
    void windowLiesOnItsScreen();
    void messageBoxShowsTheMessageAsItIs_data();
    void messageBoxShowsTheMessageAsItIs();
    void messageBoxIsReadFromTheKeyboard_data();
    void messageBoxIsReadFromTheKeyboard();
    void inputLabelShowsItsTextAsWritten_data();
    void inputLabelShowsItsTextAsWritten();
};

void TestScreenFit::windowLiesOnItsScreen_data()
{
    QTest::addColumn<QRect>("placed");
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<bool>("keepsSize");
    QTest::newRow("past the right and bottom edges") << QRect(1000, 700, 900, 600) << false << true;
    QTest::newRow("above and left of the screen") << QRect(-300, -50, 500, 400) << false << true;
    QTest::newRow("larger than the screen") << QRect(0, 0, 2000, 1500) << false << false;
    QTest::newRow("fixed size larger than the screen") << QRect(10, 10, 1600, 900) << true << false;
}

void TestScreenFit::windowLiesOnItsScreen()
{
    QFETCH(QRect, placed);
    QFETCH(bool, fixedSize);
    QFETCH(bool, keepsSize);
    QDialog window;
    if (fixedSize)
        window.setFixedSize(placed.size());
    window.resize(placed.size());
    window.move(placed.topLeft());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ScreenFit::fitToScreen(&window);
    QTest::qWait(20);
    const QRect area = ScreenFit::screenOf(&window)->availableGeometry();
    QVERIFY2(area.contains(window.frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())));
    QCOMPARE(window.size() == placed.size(), keepsSize);
}

void TestScreenFit::messageBoxShowsTheMessageAsItIs_data()
{
    QTest::addColumn<QString>("language"); // of the catalogue installed
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("path"); // the name it holds
    QTest::addColumn<bool>("scrolls");
    const QString scores = QStringLiteral("/home/haruka/scores/");
    const QString asciiPath = scores + QString(225, QLatin1Char('x')) + QStringLiteral(".tnsx");
    QCOMPARE(asciiPath.toUtf8().size(), 250);
    QCOMPARE(japanesePathOf250Bytes().toUtf8().size(), 250);
    QTest::newRow("English prose naming hidden files") << "en"
                                                       << "left alone" << QString() << false;
    QTest::newRow("long ASCII path") << "en"
                                     << "replace" << asciiPath << false;
    QTest::newRow("path with no-break spaces")
        << "en"
        << "replace"
        << scores + QStringLiteral("Haru\u00a0no\u00a0Umi_for_koto_and_shakuhachi_1929.tnsx")
        << false;
    QTest::newRow("Japanese path of 250 bytes") << "ja"
                                                << "replace" << japanesePathOf250Bytes() << false;
    QTest::newRow("Japanese prose") << "ja"
                                    << "left alone" << QString() << false;
    QTest::newRow("Chinese prose") << "zh"
                                   << "left alone" << QString() << false;
    QTest::newRow("187 removed pages") << "en"
                                       << "removed pages" << QString() << true;
    QTest::newRow("187 removed pages, Japanese") << "ja"
                                                 << "removed pages" << QString() << true;
    // Names as Linux allows them, which a guess at the text's kind reads as
    // markup.
    QTest::newRow("tag-like name on the first line")
        << "en"
        << "read failure" << scores + QStringLiteral("a<b>c.musicxml") << false;
    QTest::newRow("name holding a line break tag and an entity")
        << "en"
        << "replace" << scores + QStringLiteral("Rock<br>Roll &amp; more.tnsx") << false;
    QString japaneseTagged = japanesePathOf250Bytes();
    japaneseTagged.insert(japaneseTagged.lastIndexOf(QLatin1Char('/')) + 1, QStringLiteral("<i>"));
    QTest::newRow("Japanese path holding a tag") << "ja"
                                                 << "read failure" << japaneseTagged << false;
}

// The box holds the message itself: what it shows and what the user copies
// out of it is the message, nothing inserted or read as markup. Every line
// lies within the box, which lies on its screen with its buttons; a list
// too long for the screen scrolls. A line of Japanese or Chinese begins
// with no closing mark or small kana, however wide the text is laid out.
// CTest runs it on a screen of 1280x800 and again on one of 1600x1000.
void TestScreenFit::messageBoxShowsTheMessageAsItIs()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(QString, path);
    QFETCH(bool, scrolls);
    std::unique_ptr<TestSupport::InstalledCatalogue> catalogue;
    if (language != QLatin1String("en")) {
        catalogue = std::make_unique<TestSupport::InstalledCatalogue>(language);
        QVERIFY(catalogue->isInstalled());
    }
    const QString text = message == QLatin1String("left alone")      ? leftAloneMessage()
                         : message == QLatin1String("removed pages") ? removedPagesMessage()
                         : message == QLatin1String("read failure")  ? readFailure(path)
                                                                     : replaceQuestion(path);

    QStringList badStarts;
    const auto lookAtLineStarts = [&](QMessageBox &box) {
        if (language == QLatin1String("en"))
            return; // a long Latin name breaks between any two characters
        for (int width = 200; width <= 500; width += 2) {
            const QString starts = TestSupport::wrappedLineStarts(box, width);
            for (const QChar first : starts) {
                if (neverFirst.contains(first))
                    badStarts << QStringLiteral("%1 px: %2").arg(width).arg(first);
            }
        }
    };
    const TestSupport::ShownBox shown = TestSupport::showBox(
        [&] { Prompter::instance().information(nullptr, QStringLiteral("Velmora"), text); },
        QStringLiteral("message-%1")
            .arg(QString::fromUtf8(QTest::currentDataTag()))
            .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-")),
        lookAtLineStarts);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    qDebug() << "box" << shown.size << "on a screen of" << screen;
    // Every fault of the box at once.
    QStringList faults;
    if (shown.text != text)
        faults << QStringLiteral("the box's text is not the message");
    if (shown.read != text)
        faults << QStringLiteral("the box shows another text");
    if (shown.copied != text)
        faults << QStringLiteral("the text copied out is not the message");
    for (const QString &part : shown.cut)
        faults << part + QStringLiteral(" cut or out of reach");
    if (shown.scrolls != scrolls)
        faults << (scrolls ? QStringLiteral("no scrolling") : QStringLiteral("scrolls"));
    faults << badStarts;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

void TestScreenFit::messageBoxIsReadFromTheKeyboard_data()
{
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<bool>("toText"); // Tab pressed until the text has the focus
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<bool>("scrolls");   // the key scrolls the text
    QTest::addColumn<bool>("copiesAll"); // the key puts the whole message on the clipboard
    // The button that answers: the key's, else Escape's, pressed after it.
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    const QMessageBox::StandardButtons three =
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    const QMessageBox::StandardButtons ok = QMessageBox::Ok;
    QTest::newRow("Return on the first focus")
        << three << false << QKeySequence(Qt::Key_Return) << false << false << QMessageBox::Yes;
    QTest::newRow("Return on the first focus, one button")
        << ok << false << QKeySequence(Qt::Key_Return) << false << false << QMessageBox::Ok;
    QTest::newRow("Escape on the first focus")
        << three << false << QKeySequence(Qt::Key_Escape) << false << false << QMessageBox::Cancel;
    QTest::newRow("Return in the text")
        << three << true << QKeySequence(Qt::Key_Return) << false << false << QMessageBox::Yes;
    QTest::newRow("Escape in the text")
        << three << true << QKeySequence(Qt::Key_Escape) << false << false << QMessageBox::Cancel;
    QTest::newRow("PageDown in the text")
        << three << true << QKeySequence(Qt::Key_PageDown) << true << false << QMessageBox::Cancel;
    QTest::newRow("Down in the text")
        << three << true << QKeySequence(Qt::Key_Down) << true << false << QMessageBox::Cancel;
    QTest::newRow("Down in the text, one button")
        << ok << true << QKeySequence(Qt::Key_Down) << true << false << QMessageBox::Ok;
    QTest::newRow("Copy on the first focus") << three << false << QKeySequence(QKeySequence::Copy)
                                             << false << true << QMessageBox::Cancel;
    QTest::newRow("Copy in the text, nothing selected")
        << three << true << QKeySequence(QKeySequence::Copy) << false << true
        << QMessageBox::Cancel;
}

// A message too long for the screen is read without a mouse: the button
// that answers has the first focus, Tab reaches the text, the arrow and
// page keys scroll it, and Return and Escape answer from anywhere. Copy
// with nothing selected copies the whole message, as a message box does.
void TestScreenFit::messageBoxIsReadFromTheKeyboard()
{
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(bool, toText);
    QFETCH(QKeySequence, key);
    QFETCH(bool, scrolls);
    QFETCH(bool, copiesAll);
    QFETCH(QMessageBox::StandardButton, answer);
    const QString text = removedPagesMessage();
    const QMessageBox::StandardButton defaultButton =
        buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::NoButton;
    QStringList faults;
    QMessageBox::StandardButton answered = QMessageBox::NoButton;
    const auto ask = [&] {
        answered = Prompter::instance().question(nullptr, QStringLiteral("Velmora"), text, buttons,
                                                 defaultButton);
    };
    TestSupport::whenBoxShows(ask, [&](QMessageBox &shownBox) {
        QMessageBox *box = &shownBox;
        if (!QTest::qWaitForWindowExposed(box))
            faults << QStringLiteral("box never shown");
        auto *shown = box->findChild<QTextEdit *>(QStringLiteral("messageText"));
        QVERIFY(shown);
        const QAbstractButton *first = box->defaultButton();
        if (!first)
            first = box->buttons().constFirst();
        if (box->focusWidget() != first)
            faults << QStringLiteral("the first focus is not on %1").arg(first->text());
        for (int tabs = 0; toText && box->focusWidget() != shown && tabs < 8; ++tabs)
            QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
        if (toText && box->focusWidget() != shown)
            faults << QStringLiteral("Tab never reaches the text");
        QGuiApplication::clipboard()->clear();
        const int top = shown->verticalScrollBar()->value();
        QTest::keySequence(box->focusWidget(), key);
        if (box->isVisible()) {
            if ((shown->verticalScrollBar()->value() > top) != scrolls)
                faults << (scrolls ? QStringLiteral("the text doesn't scroll")
                                   : QStringLiteral("the text scrolls"));
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        }
        const QString copied = QGuiApplication::clipboard()->text();
        if ((copied == text) != copiesAll)
            faults << QStringLiteral("copied: \"%1\"").arg(copied.left(80));
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(answered, answer);
}

void TestScreenFit::inputLabelShowsItsTextAsWritten_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("label");
    const QString asked = QStringLiteral("File Path: %1\nSelect scale name:");
    QTest::newRow("item, a tag-like name")
        << "item" << asked.arg(QStringLiteral("/home/haruka/scales/a<b>c.tnsx"));
    QTest::newRow("item, a line break tag")
        << "item" << asked.arg(QStringLiteral("/home/haruka/Rock<br>Roll.tnsx"));
    QTest::newRow("integer, a tag-like name") << "integer" << QStringLiteral("Part <b>2</b>:");
}

// A prompt's label reads as written, whatever markup a name in it holds.
void TestScreenFit::inputLabelShowsItsTextAsWritten()
{
    QFETCH(QString, input);
    QFETCH(QString, label);
    QString read;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        user.stop();
        for (QLabel *shown : dialog->findChildren<QLabel *>()) {
            // As a screen reader reads it: the text a label shows.
            if (QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(shown))
                read += reader->text(QAccessible::Name);
        }
        dialog->reject();
    });
    user.start(10);
    QtPrompter prompts;
    bool ok = true;
    if (input == QLatin1String("item"))
        prompts.item(nullptr, QStringLiteral("Velmora"), label, {QStringLiteral("A")}, 0, &ok);
    else
        prompts.integer(nullptr, QStringLiteral("Velmora"), label, 1, 1, 9, 1, &ok);
    QVERIFY(!ok);
    QCOMPARE(read, label);
}

VELMORA_TEST_MAIN(TestScreenFit)

} // namespace tst_screen_fit

#include "tst_screen_fit.moc"
