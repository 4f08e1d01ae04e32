#include "dialogs/messagetext.h"

#include "dialogs/screenfit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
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

// The text `selection` holds as it is, a no-break space kept, with the
// lines it spans ending in line feeds.
QMimeData *mimeDataOf(const QTextCursor &selection)
{
    QString text = selection.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    auto *data = new QMimeData;
    data->setText(text);
    data->setHtml(selection.selection().toHtml());
    return data;
}

} // namespace

MessageText::MessageText(const QString &text, QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Reached with Tab as well as a click. Return and Escape, which the text
    // leaves alone, still answer the window.
    setFocusPolicy(Qt::StrongFocus);
    setTabChangesFocus(true);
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
    setPlainText(text);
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
    return mimeDataOf(textCursor());
}

void MessageText::copyText()
{
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QGuiApplication::clipboard()->setMimeData(
        mimeDataOf(textCursor().hasSelection() ? textCursor() : all));
}

bool MessageText::scrollFor(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool toEnd = modifiers == Qt::ControlModifier &&
                       (event->key() == Qt::Key_Home || event->key() == Qt::Key_End);
    if (modifiers != Qt::NoModifier && !toEnd)
        return false;
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Up:
        action = QAbstractSlider::SliderSingleStepSub;
        break;
    case Qt::Key_Down:
        action = QAbstractSlider::SliderSingleStepAdd;
        break;
    case Qt::Key_PageUp:
        action = QAbstractSlider::SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = QAbstractSlider::SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = QAbstractSlider::SliderToMinimum;
        break;
    case Qt::Key_End:
        action = QAbstractSlider::SliderToMaximum;
        break;
    default:
        return false;
    }
    verticalScrollBar()->triggerAction(action);
    return true;
}

void MessageText::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyText();
        event->accept();
        return;
    }
    if (scrollFor(event)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}
