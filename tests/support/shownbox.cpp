#include "support/shownbox.h"

#include "app/qtprompter.h"
#include "dialogs/messagetext.h"
#include "support/dialogshot.h"
#include "support/scriptedprompter.h"
#include "support/testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

namespace TestSupport {

namespace {

MessageText *textOf(QMessageBox &box)
{
    return box.findChild<MessageText *>(QStringLiteral("messageText"));
}

// Whether the text shows whole, or scrolls with its scroll bar at hand:
// no line wider than the text, none out of reach.
void lookAtText(QMessageBox &box, ShownBox &shown)
{
    MessageText *text = textOf(box);
    if (!text || !text->isVisible()) {
        shown.cut << QStringLiteral("the text");
        return;
    }
    // As shown: the toolkit's plain text would turn a no-break space into
    // a space.
    shown.read = text->document()
                     ->toRawText()
                     .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
                     .replace(QChar::LineSeparator, QLatin1Char('\n'));
    const QRect place(text->mapTo(&box, QPoint(0, 0)), text->size());
    const bool tooWide = text->document()->idealWidth() > text->viewport()->width();
    shown.scrolls = text->height() < text->heightForWidth(text->width());
    const QScrollBar *bar = text->verticalScrollBar();
    if (!box.rect().contains(place) || tooWide ||
        (shown.scrolls && (!bar->isVisible() || bar->maximum() <= 0)))
        shown.cut << QStringLiteral("the text");
    text->selectAll();
    text->copy();
    shown.copied = QGuiApplication::clipboard()->text();
    text->moveCursor(QTextCursor::Start);
}

// The box with its frame. Where the platform tells none, the desktop
// frames the box only once it shows, keeping its place for the frame's
// corner: the box then lies lower by a title bar, at least as tall as the
// smallest a usual desktop draws.
QRect framedPlace(const QWidget &box)
{
    constexpr int smallestTitleBar = 20;
    QRect framed = box.frameGeometry();
    if (framed == box.geometry())
        framed.setBottom(framed.bottom() + smallestTitleBar);
    return framed;
}

} // namespace

ShownBox showBox(const std::function<void()> &act, const QString &screenshot,
                 const std::function<void(QMessageBox &)> &look)
{
    ShownBox shown;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        user.stop();
        if (!QTest::qWaitForWindowExposed(box))
            shown.cut << QStringLiteral("box never shown");
        grabDialog(*box, screenshot);
        if (!box->screen()->availableGeometry().contains(framedPlace(*box)))
            shown.cut << QStringLiteral("the box");
        shown.size = box->size();
        shown.text = box->text();
        for (QAbstractButton *button : box->buttons()) {
            shown.buttons << button->text();
            const QRect place(button->mapTo(box, QPoint(0, 0)), button->size());
            if (!button->isVisible() || !box->rect().contains(place) ||
                button->width() < button->sizeHint().width())
                shown.cut << button->text();
        }
        lookAtText(*box, shown);
        if (box->defaultButton())
            shown.defaultButton = box->defaultButton()->text();
        if (look)
            look(*box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    user.start(10);
    QtPrompter boxes;
    Prompter::install(&boxes);
    act();
    Prompter::install(&prompter());
    return shown;
}

QString wrappedLineStarts(QMessageBox &box, int width)
{
    MessageText *text = textOf(box);
    if (!text)
        return QString(); // told as the text cut
    const QSize before = text->size();
    text->resize(width, text->heightForWidth(width));
    QString starts;
    const QTextDocument *document = text->document();
    document->size(); // laid out whole
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        for (int i = 1; i < lines->lineCount(); ++i)
            starts += block.text().at(lines->lineAt(i).textStart());
    }
    text->resize(before);
    return starts;
}

} // namespace TestSupport
