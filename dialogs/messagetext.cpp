#include "dialogs/messagetext.h"

#include "dialogs/screenfit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace {

// Lines of text a message keeps in view however little room it is given.
constexpr int linesAlwaysShown = 3;

// Characters of a line that still reads comfortably, and of the narrowest
// line that still reads.
constexpr int charactersPerLine = 60;
constexpr int charactersAtLeast = 12;

} // namespace

MessageText::MessageText(const QString &text, QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // The keys stay with the window's buttons: Return and Escape answer it.
    setFocusPolicy(Qt::ClickFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Read as a label's text, on the window's own background.
    viewport()->setAutoFillBackground(false);
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setBrush(group, QPalette::Text, colours.brush(group, QPalette::WindowText));
    setPalette(colours);
    document()->setDocumentMargin(0);
    // The script's own line breaks, which keep a closing mark or a small
    // kana off a line's start; between any two characters only within a
    // word longer than the line.
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setText(text);
}

MessageText::MessageText(QWidget *parent) : MessageText(QString(), parent) {}

QSize MessageText::sizeHint() const
{
    const int width = preferredWidth();
    return QSize(width, heightForWidth(width));
}

QSize MessageText::minimumSizeHint() const
{
    const QMargins around = contentsMargins();
    const int width =
        std::min(preferredWidth(), charactersAtLeast * fontMetrics().averageCharWidth() +
                                       around.left() + around.right());
    const int fewLines = linesAlwaysShown * fontMetrics().lineSpacing() + contentsMargins().top() +
                         contentsMargins().bottom();
    return QSize(width, std::min(heightForWidth(width), fewLines));
}

bool MessageText::hasHeightForWidth() const
{
    return true;
}

int MessageText::heightForWidth(int width) const
{
    const QMargins around = contentsMargins();
    // Laid out apart: the shown document keeps the layout of its own width.
    const std::unique_ptr<QTextDocument> laidOut(document()->clone());
    laidOut->setTextWidth(std::max(1, width - around.left() - around.right()));
    return qCeil(laidOut->size().height()) + around.top() + around.bottom();
}

int MessageText::preferredWidth() const
{
    const std::unique_ptr<QTextDocument> unwrapped(document()->clone());
    unwrapped->setTextWidth(-1);
    const int reading = std::min(charactersPerLine * fontMetrics().averageCharWidth(),
                                 ScreenFit::largestClientSize(window()).width() / 2);
    const QMargins around = contentsMargins();
    return std::min(qCeil(unwrapped->idealWidth()), reading) + around.left() + around.right();
}

QMimeData *MessageText::createMimeDataFromSelection() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(textCursor().selection().toHtml());
    return data;
}

void MessageText::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
