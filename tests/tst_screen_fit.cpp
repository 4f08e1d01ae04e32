// A window opens wholly on its screen whatever its stored or designed size
// and place; a size the screen can't hold gives way. A message box shows its
// message as it is, whole and within the box, and scrolls a text taller
// than the screen.
#include "dialogs/screenfit.h"
#include "model/score.h"
#include "platform/prompter.h"
#include "support/installedcatalogue.h"
#include "support/shownbox.h"
#include "support/testenvironment.h"

#include <QCoreApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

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
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("English prose naming hidden files") << "en"
                                                       << "left alone" << false;
    QTest::newRow("long ASCII path") << "en"
                                     << "ASCII path" << false;
    QTest::newRow("path with no-break spaces") << "en"
                                               << "no-break path" << false;
    QTest::newRow("Japanese path of 250 bytes") << "ja"
                                                << "Japanese path" << false;
    QTest::newRow("Japanese prose") << "ja"
                                    << "left alone" << false;
    QTest::newRow("Chinese prose") << "zh"
                                   << "left alone" << false;
    QTest::newRow("187 removed pages") << "en"
                                       << "removed pages" << true;
    QTest::newRow("187 removed pages, Japanese") << "ja"
                                                 << "removed pages" << true;
}

// The box holds the message itself: what it shows and what the user copies
// out of it is the message, nothing inserted. Every line lies within the
// box, which lies on its screen with its buttons; a list too long for the
// screen scrolls. A line of Japanese or Chinese begins with no closing mark
// or small kana, however wide the text is laid out. CTest runs it on a
// screen of 1280x800 and again on one of 1600x1000.
void TestScreenFit::messageBoxShowsTheMessageAsItIs()
{
    QFETCH(QString, language);
    QFETCH(QString, message);
    QFETCH(bool, scrolls);
    std::unique_ptr<TestSupport::InstalledCatalogue> catalogue;
    if (language != QLatin1String("en")) {
        catalogue = std::make_unique<TestSupport::InstalledCatalogue>(language);
        QVERIFY(catalogue->isInstalled());
    }
    const QString path =
        message == QLatin1String("ASCII path")
            ? QStringLiteral("/home/haruka/scores/") + QString(225, QLatin1Char('x')) +
                  QStringLiteral(".tnsx")
        : message == QLatin1String("no-break path")
            ? QStringLiteral("/home/haruka/scores/Haru\u00a0no\u00a0Umi_for_koto_and_"
                             "shakuhachi_1929.tnsx")
            : japanesePathOf250Bytes();
    if (message != QLatin1String("no-break path"))
        QCOMPARE(path.toUtf8().size(), 250);
    const QString text = message == QLatin1String("left alone")      ? leftAloneMessage()
                         : message == QLatin1String("removed pages") ? removedPagesMessage()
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
        QStringLiteral("message-%1-%2").arg(language, message).replace(QLatin1Char(' '), '-'),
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

VELMORA_TEST_MAIN(TestScreenFit)

} // namespace tst_screen_fit

#include "tst_screen_fit.moc"
