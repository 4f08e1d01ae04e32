/*
 * Two checks for dialog tests, both reporting through QVERIFY, whose failure returns from the
 * helper and not from the test that called it. grabDialog saves a picture of the dialog, then
 * fails when the picture holds too few colours to be a painted window. checkShownInside fails when
 * the dialog's frame leaves its screen's available area, or when a named child is missing, hidden,
 * outside the window or smaller than its minimum size hint. Inside a scroll area, a child also
 * fails when scrolling cannot bring the whole of it into view.
 */
#include "support/dialogshot.h"

#include "dialogs/screenfit.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTest>
#include <QWidget>

namespace TestSupport {

void grabDialog(QWidget &dialog, const QString &name)
{
    // The file is saved before the colour check, so a blank dialog still leaves its picture behind
    // to look at.
    const QImage image = dialog.grab().toImage();
    // One level above the test program's own folder. mkpath also succeeds when the folder already
    // exists.
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    // A window with its frame, texts and buttons shows several colours; a
    // blank or unpainted one a single colour or two.
    QSet<QRgb> colours;
    // Every third pixel each way: a 300x200 picture gives 100 by 67, that is 6700 samples, about a
    // ninth of its pixels.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    }
    // Nine or more distinct colours pass; the dialog's name goes into the failure message.
    QVERIFY2(colours.size() > 8, qPrintable(name));
}

namespace {

// A rectangle at 10,20 of 300 by 200 reads "10,20 300x200".
QString placeText(const QRect &box)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height());
}

} // namespace

// scrollArea may be null; every named child then has to fit the window itself.
void checkShownInside(const QWidget &dialog, const QStringList &names, QScrollArea *scrollArea)
{
    const QScreen *screen = ScreenFit::screenOf(&dialog);
    QVERIFY(screen);
    // frameGeometry includes the window's frame, and availableGeometry leaves out the desktop's
    // panels.
    QVERIFY2(screen->availableGeometry().contains(dialog.frameGeometry()),
             qPrintable(QStringLiteral("window at %1 off the screen %2")
                            .arg(placeText(dialog.frameGeometry()),
                                 placeText(screen->availableGeometry()))));
    const QRect window = dialog.rect();
    const QWidget *viewport = scrollArea ? scrollArea->viewport() : nullptr;
    // The viewport's rectangle in the dialog's own coordinates, or the whole window when there is
    // no scroll area.
    const QRect visible =
        viewport ? QRect(viewport->mapTo(&dialog, QPoint(0, 0)), viewport->size()) : window;
    for (const QString &name : names) {
        const QWidget *widget = dialog.findChild<QWidget *>(name);
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        QRect box(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        // A child inside the viewport may lie past the window's edge until it is scrolled to, so
        // only the check after scrolling applies to it.
        QVERIFY2((viewport && viewport->isAncestorOf(widget)) || window.contains(box),
                 qPrintable(QStringLiteral("%1 at %2 in %3x%4")
                                .arg(name, placeText(box))
                                .arg(window.width())
                                .arg(window.height())));
        if (viewport && viewport->isAncestorOf(widget)) {
            // A field below the fold is reachable by scrolling to it: the
            // whole field, not only its text cursor, which is all that
            // ensureWidgetVisible() brings into view of an input field.
            const QRect inContent(widget->mapTo(scrollArea->widget(), QPoint(0, 0)),
                                  widget->size());
            // Margins of half the size plus one around the centre: a 200x30 field asks for 101 and
            // 16, the whole field and a pixel beside it.
            scrollArea->ensureVisible(inContent.center().x(), inContent.center().y(),
                                      inContent.width() / 2 + 1, inContent.height() / 2 + 1);
            // Scrolling moved the content, so the place is taken again before it is compared with
            // the view.
            box = QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
            QVERIFY2(visible.contains(box),
                     qPrintable(QStringLiteral("%1 at %2 beyond the view %3")
                                    .arg(name, placeText(box), placeText(visible))));
        }
        const QSize least = widget->minimumSizeHint();
        QVERIFY2(widget->width() >= least.width() && widget->height() >= least.height(),
                 qPrintable(name));
    }
}

} // namespace TestSupport
