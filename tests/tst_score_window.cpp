// The score on screen: the window that holds the score view above its
// navigator, the scene's rectangle, desk, pages and guide line, and the
// navigator's overview, rectangle, clicks and wheel.
#include "support/testenvironment.h"

#include "model/measure.h"
#include "model/page.h"
#include "model/score.h"
#include "support/messagecapture.h"
#include "support/scorefile.h"
#include "view/navigator.h"
#include "view/scene.h"
#include "view/scorewindow.h"

#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QSplitter>
#include <QWheelEvent>

namespace tst_score_window {

namespace {

// Scene units per millimetre of page: every expectation below multiplies page millimetres by it.
// For example, a 200 mm page width becomes 944.762 scene units.
constexpr double s = 4.72381;
constexpr double pageW = 200.0; // mm
constexpr double pageH = 300.0;

// The colour expected wherever the scene's background shows no page, such as beyond a page's far
// corner or in the margin of the scene rectangle.
const QColor desk(155, 150, 135);
// The navigator's rectangle colour, with alpha 100 of 255; blend() lays it over the pixel read
// beneath to predict what the navigator shows.
const QColor navigatorColour(200, 0, 200, 100);

// Page geometry set by hand, as layout leaves it after `count` pages.
void setPages(Score &score, bool horizontal, bool roll, int count)
{
    Page *page = score.page;
    page->horizontal = horizontal;
    page->roll = roll;
    page->pageWidth = pageW;
    page->pageHeight = pageH;
    page->pageCount = count;
    // The score rectangle has to be computed before the scene rectangle is refreshed, because the
    // scene rectangle is the score rectangle widened by a margin (see sceneRectWidensScoreArea).
    page->calcScoreRect();
    score.scene->updateSceneRect();
}

// The scene region `source` drawn at `zoom` pixels per scene unit, over a
// transparent image.
QImage renderScene(Scene *scene, const QRectF &source, double zoom)
{
    // One image pixel covers 1/zoom scene units. At zoom 0.05, a three-page horizontal scene about
    // 4834 by 3017 units gives an image about 242 by 151 pixels.
    QImage image((source.size() * zoom).toSize(), QImage::Format_ARGB32);
    // Starting transparent means anything the scene leaves unpainted reads alpha 0, which the
    // plain render check relies on.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->render(&painter, QRectF(image.rect()), source);
    return image;
}

QColor pixelAt(const QImage &image, const QRectF &source, double zoom, const QPointF &scenePoint)
{
    // Maps a scene point to its image pixel. With source.x of -1000 and zoom 0.05, scene x 0 lands
    // on pixel 50; toPoint rounds to the nearest pixel.
    const QPointF p = (scenePoint - source.topLeft()) * zoom;
    return image.pixelColor(p.toPoint());
}

bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    // All four channels are checked, alpha included, each within the tolerance.
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// `top` with alpha over the opaque `under`.
QColor blend(const QColor &top, const QColor &under)
{
    // Worked example: navigatorColour over white gives a of about 0.392, so red is 200*0.392 +
    // 255*0.608, about 233. The result is (233, 155, 233) and opaque, which is what a grab of the
    // widget returns.
    const double a = top.alphaF();
    auto mix = [a](int t, int u) { return qRound(t * a + u * (1.0 - a)); };
    return QColor(mix(top.red(), under.red()), mix(top.green(), under.green()),
                  mix(top.blue(), under.blue()));
}

std::unique_ptr<Score> sampleScore()
{
    // Ownership comes back in a unique_ptr; ShownWindow releases it into the window.
    return TestSupport::generatedScore(TestSupport::samplePath(), 0, true);
}

// A shown window on the regenerated sample; the window owns the score.
struct ShownWindow
{
    ShownWindow()
    {
        // Without release(), the unique_ptr would delete the score at the end of the constructor
        // while the window still shows it. The destructor deletes only the window.
        score = sampleScore().release();
        window = new ScoreWindow(score);
        window->resize(900, 700);
        window->show();
        // Each test checks ok before it maps or grabs anything, because those results depend on an
        // exposed window.
        ok = QTest::qWaitForWindowExposed(window);
    }
    ~ShownWindow() { delete window; }

    Score *score = nullptr;
    ScoreWindow *window = nullptr;
    bool ok = false;
};

} // namespace

class TestScoreWindow : public QObject
{
    Q_OBJECT

private slots:
    void windowHoldsScoreAboveNavigator();
    void sceneRectWidensScoreArea_data();
    void sceneRectWidensScoreArea();
    void backgroundPaintsDeskAndPages_data();
    void backgroundPaintsDeskAndPages();
    void guideLineShownUntilCleared();
    void everyPaintReportsTheVisibleRectangle();
    void navigatorDrawsTheVisibleRectangle();
    void navigatorRefitsOnEveryThirdResize();
    void navigatorClickAndDragCentreTheView();
    void navigatorSelectsNothing();
    void navigatorWheel_data();
    void navigatorWheel();
};

void TestScoreWindow::windowHoldsScoreAboveNavigator()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Score *score = shown.score;
    QSplitter *splitter = shown.window->splitter;
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->widget(0), score);
    QCOMPARE(splitter->widget(1), shown.window->navigator);
    // The cast reaches QGraphicsView::scene(), because Score's data member named scene hides the
    // base function.
    QCOMPARE(static_cast<QGraphicsView *>(score)->scene(), score->scene);
    QCOMPARE(shown.window->navigator->scene(), score->scene);
    // The sizes given were a proportion: shown, the splitter has stretched
    // them to its own height.
    const QList<int> sizes = splitter->sizes();
    QVERIFY(sizes != QList<int>({550, 50}));
    // The score pane must be more than five times the navigator's height; both sizes are printed
    // if it is not.
    QVERIFY2(sizes.at(0) > 5 * sizes.at(1),
             qPrintable(QStringLiteral("%1 %2").arg(sizes.at(0)).arg(sizes.at(1))));

    // Hiding the navigator must leave the score view shown, and showing it again must bring it
    // back.
    shown.window->setNavigatorVisible(false);
    QVERIFY(!shown.window->navigator->isVisible());
    QVERIFY(score->isVisible());
    shown.window->setNavigatorVisible(true);
    QVERIFY(shown.window->navigator->isVisible());

    // The capture starts before close() so that the closing message is counted exactly once.
    TestSupport::MessageCapture capture;
    QVERIFY(shown.window->close());
    QCOMPARE(capture.count(QStringLiteral("ScoreWindow closed============")), 1);
}

void TestScoreWindow::sceneRectWidensScoreArea_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QRectF>("area"); // mm

    // Horizontal pages stand side by side, so three pages give 3 x 200 mm in width. With roll they
    // stack instead: 3 x 300 mm in height.
    QTest::newRow("horizontal, 3 pages side by side")
        << true << false << 3 << QRectF(0, 0, 600, 300);
    QTest::newRow("horizontal roll, 3 pages below") << true << true << 3 << QRectF(0, 0, 200, 900);
    QTest::newRow("vertical, 1 page") << false << false << 1 << QRectF(0, 0, 200, 300);
    // A vertical layout grows to the left of the first page: two extra pages start the area at
    // -400 mm.
    QTest::newRow("vertical, 3 pages to the left")
        << false << false << 3 << QRectF(-400, 0, 600, 300);
}

void TestScoreWindow::sceneRectWidensScoreArea()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, roll);
    QFETCH(int, pages);
    QFETCH(QRectF, area);

    Score score(QStringLiteral("test"), 1, false);
    setPages(score, horizontal, roll, pages);
    QCOMPARE(score.page->scoreRect, area);
    // The scene rectangle adds 1000 units at the left and right and 800 at the top and bottom. For
    // one vertical page this gives (-1000, -800, 2944.762, 3017.143).
    const QRectF expected(area.x() * s - 1000.0, area.y() * s - 800.0, area.width() * s + 2000.0,
                          area.height() * s + 1600.0);
    QCOMPARE(score.scene->sceneRect(), expected);
}

void TestScoreWindow::backgroundPaintsDeskAndPages_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("roll");
    QTest::addColumn<QList<QPointF>>("pageOrigins"); // mm

    const QList<QPointF> sideBySide = {{0, 0}, {200, 0}, {400, 0}};
    const QList<QPointF> below = {{0, 0}, {0, 300}, {0, 600}};
    const QList<QPointF> toTheLeft = {{0, 0}, {-200, 0}, {-400, 0}};
    QTest::newRow("horizontal") << true << false << sideBySide;
    QTest::newRow("horizontal roll") << true << true << below;
    QTest::newRow("vertical") << false << false << toTheLeft;
    // In these rows the roll flag leaves vertical placement unchanged: pages still go to the left.
    QTest::newRow("vertical roll") << false << true << toTheLeft;
}

void TestScoreWindow::backgroundPaintsDeskAndPages()
{
    QFETCH(bool, horizontal);
    QFETCH(bool, roll);
    QFETCH(QList<QPointF>, pageOrigins);

    Score score(QStringLiteral("test"), 1, false);
    // The page count is taken from the number of origins listed, so each row's list fixes the
    // layout.
    setPages(score, horizontal, roll, int(pageOrigins.size()));
    const QRectF source = score.scene->sceneRect();
    // This zoom keeps the images small while leaving each probe several pixels from any page edge.
    const double zoom = 0.05;

    // Inside each page, and beside it (past its far corner, where no page
    // of the row or column stands).
    QList<QPointF> inside;
    QList<QPointF> outside;
    for (const QPointF &origin : pageOrigins) {
        // Probes sit at each page's centre and 15 mm in from its origin corner: about 71 scene
        // units, or 3.5 pixels at this zoom.
        inside << (origin + QPointF(pageW / 2, pageH / 2)) * s << (origin + QPointF(15, 15)) * s;
        // Probes sit 20 mm up and left of each origin. This falls above a row of pages, or left of
        // a column, where only the desk shows.
        outside << (origin + QPointF(-20, -20)) * s;
    }
    // A probe 100 scene units inside the bottom-right corner of the scene rectangle (5 pixels at
    // this zoom) lies in the margin beyond every page.
    outside << source.bottomRight() - QPointF(100, 100);

    const QImage decorated = renderScene(score.scene, source, zoom);
    for (const QPointF &p : inside)
        QCOMPARE(pixelAt(decorated, source, zoom, p), QColor(Qt::white));
    for (const QPointF &p : outside)
        QCOMPARE(pixelAt(decorated, source, zoom, p), desk);

    // What the exports see: nothing behind the items.
    score.page->setScreenDecorations(false);
    const QImage plain = renderScene(score.scene, source, zoom);
    // With decorations off, both page and desk probes must stay fully transparent.
    for (const QPointF &p : inside + outside)
        QCOMPARE(pixelAt(plain, source, zoom, p).alpha(), 0);
}

void TestScoreWindow::guideLineShownUntilCleared()
{
    Score score(QStringLiteral("test"), 1, false);
    setPages(score, true, false, 1);
    // Decorations are turned off so that only the guide line can paint over the transparent image.
    score.page->setScreenDecorations(false);
    // At zoom 1 each pixel is one scene unit. The probe at (150, 150) lies inside the line, which
    // runs from x 110 to 190.
    const QRectF source(100, 100, 100, 100);
    const QPointF onLine(150, 150);
    score.scene->setGuideLine(QLineF(110, 150, 190, 150));

    const QImage with = renderScene(score.scene, source, 1.0);
    // The line is one unit wide and may fall across two pixel rows: one of
    // them carries its full colour.
    const QColor above = pixelAt(with, source, 1.0, onLine - QPointF(0, 1));
    const QColor at = pixelAt(with, source, 1.0, onLine);
    // The row with the higher alpha is the one the stroke covers fully.
    const QColor stroke = at.alpha() >= above.alpha() ? at : above;
    QVERIFY2(near(stroke, QColor(255, 0, 50, 125)), qPrintable(stroke.name(QColor::HexArgb)));

    score.scene->clearGuideLine();
    const QImage without = renderScene(score.scene, source, 1.0);
    // After clearing, both rows the line could have touched must be empty.
    QCOMPARE(pixelAt(without, source, 1.0, onLine).alpha(), 0);
    QCOMPARE(pixelAt(without, source, 1.0, onLine - QPointF(0, 1)).alpha(), 0);
}

void TestScoreWindow::everyPaintReportsTheVisibleRectangle()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Score *score = shown.score;
    // Sets the score view to its reset zoom before the spy starts recording.
    score->zoomReset();
    QSignalSpy spy(score, &Score::sigScoreRepainted);

    // The expected rectangle is built from the view widget's own width and height, mapped to scene
    // coordinates.
    const auto expectedRect = [score]() {
        const QPointF a = score->mapToScene(0, 0);
        const QPointF b = score->mapToScene(score->width(), score->height());
        return QRectF(a, QSizeF(b.x() - a.x(), b.y() - a.y()));
    };
    // repaint() paints at once, so the signal has been emitted before the spy is read.
    score->viewport()->repaint();
    QVERIFY(!spy.isEmpty());
    const QRectF first = spy.last().at(0).toRectF();
    QCOMPARE(first, expectedRect());
    // The page's visible fields must hold the same rectangle the signal carried.
    QCOMPARE(QRectF(score->page->visibleX, score->page->visibleY, score->page->visibleWidth,
                    score->page->visibleHeight),
             first);

    // Scrolling alone repaints and moves the rectangle.
    spy.clear();
    // Moves the centre by 200 scene units right and 100 down, without any zoom change.
    score->centerOn(score->mapToScene(score->viewport()->rect().center()) + QPointF(200, 100));
    score->viewport()->repaint();
    QVERIFY(!spy.isEmpty());
    const QRectF scrolled = spy.last().at(0).toRectF();
    QCOMPARE(scrolled, expectedRect());
    // A horizontal shift within 2 units of 200 allows for the view snapping to whole pixels.
    QVERIFY(qAbs(scrolled.x() - first.x() - 200) < 2);
    QCOMPARE(score->page->visibleX, scrolled.x());
}

void TestScoreWindow::navigatorDrawsTheVisibleRectangle()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Navigator *navigator = shown.window->navigator;
    // Uses the page's own scale factor, so the region starts 10 mm into the first page.
    const double s0 = shown.score->page->scaleFactor;
    // The middle of the first page, on white, away from the notes.
    const QRectF region(10 * s0, 10 * s0, 100 * s0, 100 * s0);
    const QPoint probe = navigator->mapFromScene(region.center());

    // An empty rectangle first, so that the pixel under the probe is read without the overlay.
    navigator->navigateRect(QRectF());
    const QColor under = navigator->grab().toImage().pixelColor(probe);
    navigator->navigateRect(region);
    // navigateRect stores its rectangle in the navigator page's visible fields.
    QCOMPARE(navigator->page->visibleX, region.x());
    QCOMPARE(navigator->page->visibleHeight, region.height());
    const QColor over = navigator->grab().toImage().pixelColor(probe);
    // A tolerance of 3 covers rounding in blend() and in the widget's own compositing.
    QVERIFY2(near(over, blend(navigatorColour, under), 3),
             qPrintable(over.name() + QLatin1Char(' ') + under.name()));
}

void TestScoreWindow::navigatorRefitsOnEveryThirdResize()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Navigator *navigator = shown.window->navigator;
    const Page *page = shown.score->page;
    const QRectF area(page->scoreRect.x() * s, page->scoreRect.y() * s, page->scoreRect.width() * s,
                      page->scoreRect.height() * s);
    const QRectF seen = navigator->mapToScene(navigator->viewport()->rect()).boundingRect();
    // A 2-unit slack allows for rounding at the edges of the fitted viewport.
    QVERIFY2(seen.adjusted(-2, -2, 2, 2).contains(area), "the whole score area is in view");
    const QTransform fitted = navigator->transform();

    for (int call = 0; call < 6; ++call) {
        // Resetting makes m11 equal to 1.0, so any other value afterwards shows that a refit
        // happened.
        navigator->resetTransform();
        const int before = navigator->resizeCount;
        navigator->navigateRect(QRectF(0, 0, 10, 10));
        // Each navigateRect call adds exactly two to the resize counter.
        QCOMPARE(navigator->resizeCount, before + 2);
        // A refit happens when either new count reaches a multiple of 3. Counts starting at 0, 2,
        // 4, 6, 8 and 10 refit on 0, 2, 6 and 8 only: two calls out of every three.
        const bool refits = before % 3 == 0 || (before + 1) % 3 == 0;
        QCOMPARE(navigator->transform().m11() != 1.0, refits);
        if (refits)
            QVERIFY(qFuzzyCompare(navigator->transform().m11(), fitted.m11()));
    }
}

void TestScoreWindow::navigatorClickAndDragCentreTheView()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Score *score = shown.score;
    score->zoomReset();
    Navigator *navigator = shown.window->navigator;
    QSignalSpy spy(navigator, &Navigator::sigNaviPos);
    const auto viewCentre = [score]() {
        return score->mapToScene(score->viewport()->rect().center());
    };
    // The view centres to the nearest pixels: 1 / 0.6 scene units each.
    const double pixel = 3 / 0.6;

    // The press lands 10 pixels right of centre, so it names a scene point away from the current
    // centre.
    const QPoint press = navigator->viewport()->rect().center() + QPoint(10, 0);
    QTest::mousePress(navigator->viewport(), Qt::LeftButton, {}, press);
    QCOMPARE(spy.size(), 1);
    const QPointF pressed = spy.last().at(0).toPointF();
    // The signal carries the press point mapped into scene coordinates.
    QCOMPARE(pressed, navigator->mapToScene(press));
    QVERIFY(QLineF(viewCentre(), pressed).length() < pixel);
    QTest::mouseRelease(navigator->viewport(), Qt::LeftButton, {}, press);
    QVERIFY(score->scene->selectedItems().isEmpty());

    const QPoint to = press + QPoint(-30, 0);
    const auto move = [&](Qt::MouseButtons buttons) {
        // The event carries no button change, only the buttons held. A move with no button held
        // must emit nothing and leave the view as it was.
        QMouseEvent event(QEvent::MouseMove, to, navigator->viewport()->mapToGlobal(to),
                          Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(navigator->viewport(), &event);
    };
    spy.clear();
    move(Qt::NoButton);
    QVERIFY(spy.isEmpty());
    QVERIFY(QLineF(viewCentre(), pressed).length() < pixel);
    move(Qt::LeftButton);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.last().at(0).toPointF(), navigator->mapToScene(to));
    QVERIFY(QLineF(viewCentre(), navigator->mapToScene(to)).length() < pixel);
}

void TestScoreWindow::navigatorSelectsNothing()
{
    ShownWindow shown;
    QVERIFY(shown.ok);
    Navigator *navigator = shown.window->navigator;
    // A measure's selectable area, a few pixels wide in the overview.
    QGraphicsItem *measure = shown.score->displayedMeasures.at(1)->measureItem;
    QVERIFY(measure && (measure->flags() & QGraphicsItem::ItemIsSelectable));
    const QPoint at = navigator->mapFromScene(measure->sceneBoundingRect().center());
    // Confirms the item lies under the point, so a plain view's click would select it.
    QVERIFY(navigator->items(at).contains(measure));

    QTest::mouseClick(navigator->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(navigator->viewport(), Qt::LeftButton, {}, at);
    // A click, a double-click and a stray release together must still select nothing.
    QTest::mouseRelease(navigator->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(shown.score->scene->selectedItems().isEmpty());
}

void TestScoreWindow::navigatorWheel_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<double>("zoom"); // factor of the score view's zoom
    QTest::addColumn<bool>("accepted");

    const int ctrl = int(Qt::ControlModifier);
    // A delta of 120 is one wheel step; away from the user, the score's zoom grows by a factor of
    // 1.05.
    QTest::newRow("Ctrl, away from the user") << ctrl << QPoint(0, 120) << 1.05 << true;
    QTest::newRow("Ctrl, towards the user")
        << ctrl << QPoint(0, -120) << 0.9523809523809523 << true;
    // A zero delta zooms out, like a step towards the user, by a factor of 1/1.05.
    QTest::newRow("Ctrl, delta 0") << ctrl << QPoint(0, 0) << 0.9523809523809523 << true;
    // X11 turns the delta sideways while Alt is held.
    QTest::newRow("Ctrl and Alt, away, turned sideways")
        << (ctrl | int(Qt::AltModifier)) << QPoint(120, 0) << 1.05 << true;
    // Without Ctrl the event is left unaccepted and both zooms stay as they were.
    QTest::newRow("no Ctrl") << int(Qt::NoModifier) << QPoint(0, 120) << 1.0 << false;
}

void TestScoreWindow::navigatorWheel()
{
    QFETCH(int, modifiers);
    QFETCH(QPoint, delta);
    QFETCH(double, zoom);
    QFETCH(bool, accepted);

    ShownWindow shown;
    QVERIFY(shown.ok);
    Score *score = shown.score;
    score->zoomReset();
    Navigator *navigator = shown.window->navigator;
    // Saved so the test can show that the wheel zooms only the score view, never the navigator.
    const QTransform navigatorView = navigator->transform();
    QSignalSpy spy(navigator, &Navigator::sigNaviMagnify);

    TestSupport::MessageCapture capture;
    const QPointF at = navigator->viewport()->rect().center();
    QWheelEvent event(at, navigator->viewport()->mapToGlobal(at), QPoint(), delta, Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(navigator->viewport(), &event);

    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(capture.count(QStringLiteral("Navigator wheelEvent")), 1);
    QCOMPARE(capture.count(QStringLiteral("wheelEvent")), 1);
    QCOMPARE(spy.size(), accepted ? 1 : 0);
    if (accepted)
        QCOMPARE(spy.last().at(0).toBool(), zoom > 1.0);
    // The reset zoom is 0.6. One step away gives 0.63, and one step towards gives about 0.5714.
    QVERIFY(qFuzzyCompare(score->zoomFactor, 0.6 * zoom));
    QVERIFY(qFuzzyCompare(score->transform().m11(), 0.6 * zoom));
    QCOMPARE(navigator->transform(), navigatorView);
}

VELMORA_TEST_MAIN(TestScoreWindow)

} // namespace tst_score_window
#include "tst_score_window.moc"
