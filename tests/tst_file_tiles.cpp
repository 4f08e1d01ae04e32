// The preview tiles of score files and the dialog that shows them for the
// recent files and the samples: how many tiles, where they sit, what a
// tile's picture and name show, a click that opens the file, and the
// dialog's own end.
#include "support/testenvironment.h"

#include "app/dialogviewfile.h"
#include "app/fileview.h"
#include "app/mainwindow.h"
#include "model/page.h"
#include "model/score.h"
#include "support/dialogshot.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>

namespace tst_file_tiles {

namespace {

using TestSupport::prompter;

// Every score copy in these tests comes from this one sample in the resources.
// twoPageVerticalSheetShowsBothPages relies on it being a vertical score on JIS B4 double sheet
// paper, and it checks both before going on.
const QString sampleResource = QStringLiteral(":/samples/Sakura Sakura (Shakuhachi Tozan).tnsx");

// The tiles of the dialog, in grid order, with their rows and columns.
struct Tile
{
    FileView *view;
    // The grid cell as QGridLayout::getItemPosition reports it. The recent files test expects tile
    // k at row k / 3 and column k % 3, so tile 4 sits at row 1, column 1.
    int row;
    int column;
};

// Looks up the scroll area named "scrollArea" and the grid layout of the widget inside it. If
// either is missing, the result is an empty list, so a broken dialog shows up as a wrong tile
// count rather than a crash. Layout items whose widget is not a FileView are skipped, but they
// still take a place in the layout's item index.
QList<Tile> tilesOf(DialogViewFile &dialog)
{
    QList<Tile> tiles;
    auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    if (!area || !area->widget())
        return tiles;
    auto *grid = qobject_cast<QGridLayout *>(area->widget()->layout());
    if (!grid)
        return tiles;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        if (auto *view = qobject_cast<FileView *>(grid->itemAt(i)->widget()))
            tiles << Tile{view, row, column};
    }
    return tiles;
}

// Sends a single left-button press at local point (5, 5) through sendEvent, so the tile has
// handled it before press returns. No release follows, so the tests expect the press alone to emit
// sigClicked.
void press(QWidget *widget)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts the dark pixels (engraving) in a column band of `image`.
int inkIn(const QImage &image, int fromX, int toX)
{
    // Any pixel whose gray level is below 100 counts as ink, and each comparison adds 0 or 1.
    // Columns run from fromX up to but not including toX, and the caller must keep both inside the
    // image.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x)
            ink += qGray(image.pixel(x, y)) < 100;
    }
    return ink;
}

// Counts the white pixels (paper) in a column band of `image`.
int paperIn(const QImage &image, int fromX, int toX)
{
    // Only exact white counts as paper, so antialiased edges and tinted background do not add to
    // the count.
    int paper = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x)
            paper += image.pixel(x, y) == qRgb(255, 255, 255);
    }
    return paper;
}

} // namespace

class TestFileTiles : public QObject
{
    Q_OBJECT

private slots:
    // Clears the recorded prompts and scripts before each test function, because several tests
    // count or require an empty prompt list.
    void init();

    void recentFileTiles_data();
    void recentFileTiles();
    void sampleTiles();
    void tilePictureAndName();
    void twoPageVerticalSheetShowsBothPages();
    void unreadableFileGivesATile();
    void clickOpensTheFileAndTheDialogStays();
    void closingDeletesTheDialogAndItsTiles();
    void viewSamplesRunsTheDialog();
    void sampleDialogScreenshot();

private:
    // One folder for the whole test object, so files made by one test function or data row are
    // still there in the next. scoreCopies reuses them.
    QTemporaryDir m_dir;
    // `count` copies of the sample score under the temporary folder.
    QStringList scoreCopies(int count, const QString &prefix = QStringLiteral("score"));
};

void TestFileTiles::init()
{
    prompter().reset();
}

// Names the copies prefix plus index: count 3 with prefix "recent" gives recent0.tnsx,
// recent1.tnsx and recent2.tnsx. A file that already exists is kept, because QFile::copy will not
// overwrite it. If any copy fails, the whole result is an empty list, and callers catch that by
// comparing its size.
QStringList TestFileTiles::scoreCopies(int count, const QString &prefix)
{
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = m_dir.filePath(QStringLiteral("%1%2.tnsx").arg(prefix).arg(i));
        if (!QFile::exists(path) && !QFile::copy(sampleResource, path))
            return {};
        paths << path;
    }
    return paths;
}

void TestFileTiles::recentFileTiles_data()
{
    QTest::addColumn<int>("others"); // entries of another suffix first
    QTest::addColumn<int>("scores");
    QTest::addColumn<int>("tiles");
    // The expected counts fit a limit of fifteen entries, with entries of another suffix taken out
    // after the limit: 20 scores give 15 tiles, and 3 others plus 20 scores give 15 − 3 = 12.
    QTest::newRow("twenty scores") << 0 << 20 << 15;
    QTest::newRow("three others first") << 3 << 20 << 12;
    QTest::newRow("fewer than the limit") << 1 << 4 << 4;
    QTest::newRow("none") << 0 << 0 << 0;
}

void TestFileTiles::recentFileTiles()
{
    QFETCH(int, others);
    QFETCH(int, scores);
    QFETCH(int, tiles);

    MainWindow window;
    // Empties the list first so that only entries added by this row reach the dialog.
    window.recentFiles.clear();
    for (int i = 0; i < others; ++i)
        window.recentFiles << m_dir.filePath(QStringLiteral("other%1.musicxml").arg(i));
    const QStringList copies = scoreCopies(scores);
    QCOMPARE(copies.size(), scores);
    window.recentFiles << copies;

    DialogViewFile dialog(true, &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Recently Opened Files"));
    QCOMPARE(dialog.size(), QSize(1000, 600));
    const QList<Tile> found = tilesOf(dialog);
    QCOMPARE(found.size(), tiles);
    // Tiles fill rows of three from left to right, and the k-th tile holds the k-th score copy.
    // The other entries are therefore dropped without shifting the order of the scores.
    for (int k = 0; k < found.size(); ++k) {
        QCOMPARE(found.at(k).row, k / 3);
        QCOMPARE(found.at(k).column, k % 3);
        QCOMPARE(found.at(k).view->filePath(), copies.at(k));
    }
    // The missing .musicxml entries raise no prompt, whereas a missing score file gives a warning
    // in unreadableFileGivesATile.
    QVERIFY(prompter().prompts.isEmpty());
}

void TestFileTiles::sampleTiles()
{
    MainWindow window;
    DialogViewFile dialog(false, &window);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Velmora: Sample Files"));
    // QDir sorts by name by default, so the first tile should show the alphabetically first
    // sample.
    const QStringList samples = QDir(QStringLiteral(":/samples")).entryList();
    QVERIFY(!samples.isEmpty());
    const QList<Tile> found = tilesOf(dialog);
    QCOMPARE(found.size(), qMin(int(samples.size()), DialogViewFile::sampleLimit));
    QCOMPARE(found.first().view->filePath(), QStringLiteral(":/samples/") + samples.first());
    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
    QVERIFY(close);
    QCOMPARE(close->text(), QStringLiteral("Close"));
    auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    // The grid widget follows the viewport's size instead of keeping a fixed one.
    QVERIFY(area->widgetResizable());
}

void TestFileTiles::tilePictureAndName()
{
    const QString path = m_dir.filePath(QStringLiteral("Kojo.no.Tsuki.tnsx"));
    // The copy fails if the file already exists, so an existing file is also accepted.
    QVERIFY(QFile::copy(sampleResource, path) || QFile::exists(path));
    // Reads the same file into a Score only to get the page sizes the tile's picture is expected
    // to match.
    Score score(QString(), 0, false);
    QVERIFY(score.readFile(path) && score.parseScoreXml(false));
    const Page &page = *score.page;
    const double s = page.scaleFactor;
    // Paper sizes from PaperA3DoubleA4 up are double sheets, which are drawn as two pages side by
    // side, so the expected width doubles.
    const bool twoPages = page.paperSize >= PaperA3DoubleA4;
    const double renderedWidth = (twoPages ? 2 : 1) * page.pageWidth;

    FileView tile;
    tile.setScale(0.2);
    tile.setFile(path);
    QCOMPARE(tile.filePath(), path);
    // The int() conversions truncate. For example, with pageWidth 500, pageHeight 700 and
    // scaleFactor 2 on a single sheet, the pixmap would be 0.2 × 500 × 2 = 200 wide and 0.2 × 700
    // × 2 = 280 high.
    QCOMPARE(tile.pixmap().size(),
             QSize(int(0.2 * renderedWidth * s), int(0.2 * page.pageHeight * s)));
    auto *picture = tile.findChild<QLabel *>(QStringLiteral("labelPixmap"));
    auto *name = tile.findChild<QLabel *>(QStringLiteral("labelFilePath"));
    QVERIFY(picture && name);
    QCOMPARE(picture->size(), tile.pixmap().size());
    // The name shown is the part of the file name before its first dot, so Kojo.no.Tsuki.tnsx
    // gives "Kojo".
    QCOMPARE(name->text(), QStringLiteral("Kojo"));
    QCOMPARE(tile.size(), tile.sizeHint());
    // Equal minimum and maximum sizes keep the grid from stretching or squeezing the tiles.
    QCOMPARE(tile.minimumSize(), tile.maximumSize());
    QVERIFY(inkIn(tile.pixmap().toImage(), 0, tile.pixmap().width()) > 0);
}

void TestFileTiles::twoPageVerticalSheetShowsBothPages()
{
    // The vertical sample, one measure a line: more than one page.
    const QString path = m_dir.filePath(QStringLiteral("TwoPages.tnsx"));
    {
        // The Score is inside its own block so that it is destroyed after saving and before the
        // file is read again.
        Score source(QString(), 0, false);
        QVERIFY(source.readFile(sampleResource) && source.parseScoreXml(false));
        QVERIFY(!source.page->horizontal);
        QCOMPARE(source.page->paperSize, int(PaperJisB4DoubleJisB5));
        // One measure per line makes the saved sample spill onto a second page.
        source.page->measurePerLine = 1;
        QVERIFY(source.saveFileAs(path));
    }
    {
        Score check(QString(), 0, false);
        // The page count is only checked after generateScore has laid the score out again from the
        // saved file.
        QVERIFY(check.readFile(path) && check.parseScoreXml(false) && check.generateScore());
        QVERIFY(check.page->pageCount >= 2);
    }

    FileView tile;
    tile.setScale(0.2);
    tile.setFile(path);
    const QImage image = tile.pixmap().toImage();
    // The picture is written next to the build for inspection by eye, and mkpath creates the
    // folder if needed.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + QStringLiteral("/tile-two-pages.png")));
    // Two pixels on each side of the middle are left out, so the seam between the pages is not
    // counted in either half.
    const int half = image.width() / 2;
    // Each half shows a sheet of paper with engraving on it: the second page
    // lies left of the first, so a region starting at the origin would show
    // the first page beside the empty background.
    for (const auto &[from, to] : {std::pair{0, half - 2}, std::pair{half + 2, image.width()}}) {
        // Each half must be at least one third pure white and hold more than 200 ink pixels. An
        // empty background half fails the first check, and a blank page fails the second.
        const int area = (to - from) * image.height();
        QVERIFY2(paperIn(image, from, to) > area / 3, qPrintable(QString::number(from)));
        QVERIFY2(inkIn(image, from, to) > 200, qPrintable(QString::number(from)));
    }
}

void TestFileTiles::unreadableFileGivesATile()
{
    MainWindow window;
    window.recentFiles = {m_dir.filePath(QStringLiteral("gone.tnsx"))};
    DialogViewFile dialog(true, &window);
    const QList<Tile> found = tilesOf(dialog);
    QCOMPARE(found.size(), 1);
    // A file that cannot be read still gets a tile with a picture, plus exactly one warning.
    QVERIFY(!found.first().view->pixmap().isNull());
    QCOMPARE(prompter().texts(QStringLiteral("warning")).size(), 1);
}

void TestFileTiles::clickOpensTheFileAndTheDialogStays()
{
    MainWindow window;
    window.recentFiles = scoreCopies(2, QStringLiteral("click"));
    // Made on the heap and shown, as the main window would, so that clicking it does not close or
    // delete it.
    auto *dialog = new DialogViewFile(true, &window);
    dialog->show();
    const QList<Tile> found = tilesOf(*dialog);
    QCOMPARE(found.size(), 2);
    QSignalSpy clicked(found.at(1).view, &FileView::sigClicked);
    press(found.at(1).view);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(window.tabWidget->count(), 1);
    // The opened file was the second entry, yet it now equals the first, so opening moves it to
    // the front of recentFiles.
    QCOMPARE(window.currentScore()->filePath, window.recentFiles.value(0));
    QCOMPARE(window.currentScore()->filePath, found.at(1).view->filePath());
    QVERIFY(dialog->isVisible());
    // The dialog was never closed, so the test deletes it itself.
    delete dialog;
}

void TestFileTiles::closingDeletesTheDialogAndItsTiles()
{
    MainWindow window;
    window.recentFiles = scoreCopies(1, QStringLiteral("close"));
    for (bool byButton : {true, false}) {
        // QPointer becomes null when its object is destroyed, which lets the test see that both
        // the dialog and its tile are gone.
        QPointer<DialogViewFile> dialog = new DialogViewFile(true, &window);
        dialog->show();
        QPointer<FileView> tile = tilesOf(*dialog).value(0).view;
        QVERIFY(tile);
        if (byButton)
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose"))->click();
        else
            dialog->close();
        // Deletion on close is deferred, so posted deletions must be run before the pointers can
        // be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!dialog);
        QVERIFY(!tile);
    }
}

void TestFileTiles::viewSamplesRunsTheDialog()
{
    MainWindow window;
    QPointer<QDialog> shown;
    int tiles = 0;
    // The script stands in for the user while the dialog is shown. It records the dialog, counts
    // its tiles, presses the first one, and answers Rejected.
    prompter().dialogScripts << [&](QDialog *dialog) {
        shown = dialog;
        const QList<FileView *> views = dialog->findChildren<FileView *>();
        tiles = views.size();
        if (!views.isEmpty())
            press(views.first());
        return int(QDialog::Rejected);
    };
    window.viewSamples();
    // Showing the dialog is the only prompt recorded. The press opened a score as a tab without
    // any further prompt.
    QCOMPARE(prompter().texts().size(), 1);
    QCOMPARE(prompter().prompts.first().title, QStringLiteral("Velmora: Sample Files"));
    QVERIFY(tiles > 0);
    QCOMPARE(window.tabWidget->count(), 1);
    // After the deferred deletions run, the dialog the script saw is destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shown);

    // Cleared between the two halves so that prompts.value(0) is the recent files dialog.
    prompter().reset();
    window.recentFiles = scoreCopies(3, QStringLiteral("recent"));
    prompter().dialogScripts << [&](QDialog *dialog) {
        tiles = dialog->findChildren<FileView *>().size();
        return int(QDialog::Rejected);
    };
    window.viewRecent();
    QCOMPARE(prompter().prompts.value(0).title, QStringLiteral("Velmora: Recently Opened Files"));
    QCOMPARE(tiles, 3);
}

void TestFileTiles::sampleDialogScreenshot()
{
    MainWindow window;
    DialogViewFile dialog(false, &window);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    TestSupport::grabDialog(dialog, QStringLiteral("view-samples"));
    TestSupport::checkShownInside(
        dialog, {QStringLiteral("scrollArea"), QStringLiteral("pushButtonClose")});
    auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
    auto *close = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
    // Close stays below the tiles, which scroll above it.
    QVERIFY(close->geometry().top() >= area->geometry().bottom());
    const QList<Tile> found = tilesOf(dialog);
    QVERIFY(!found.isEmpty());
    auto *picture = found.first().view->findChild<QLabel *>(QStringLiteral("labelPixmap"));
    QVERIFY(picture->isVisible());
    const QRect shown(picture->mapTo(area->viewport(), QPoint(0, 0)), picture->size());
    QVERIFY(area->viewport()->rect().intersects(shown));
    // Rounds up to whole rows: 7 tiles give (7 + 2) / 3 = 3 rows.
    const int tileRows = (found.size() + 2) / 3;
    // The scroll bar is only required when the rows are taller than the viewport.
    if (tileRows * found.first().view->height() > area->viewport()->height())
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
}

VELMORA_TEST_MAIN(TestFileTiles)

} // namespace tst_file_tiles
#include "tst_file_tiles.moc"
