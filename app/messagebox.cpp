#include "app/messagebox.h"

#include "dialogs/messagetext.h"
#include "dialogs/screenfit.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

MessageBox::MessageBox(Icon icon, const QString &title, const QString &text,
                       StandardButtons buttons, QWidget *parent)
    : QMessageBox(icon, title, text, buttons, parent), shown(new MessageText(text, this))
{
    // The box's own label, hidden, holds the text too: never read as markup.
    setTextFormat(Qt::PlainText);
    shown->setObjectName(QStringLiteral("messageText"));
    placeText();
}

void MessageBox::placeText()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || grid->indexOf(shown) >= 0)
        return;
    const int at = grid->indexOf(label);
    if (at < 0)
        return;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    shown->setFont(label->font());
    label->hide();
    // Beside the icon in the middle, as the label stands, when the text is
    // shorter than the icon.
    grid->addWidget(shown, row, column, rows, columns, Qt::AlignVCenter);
}

void MessageBox::fitText()
{
    layout()->activate();
    const int width = std::max(this->width(), layout()->totalSizeHint().width());
    setFixedSize(width, layout()->totalHeightForWidth(width));
    ScreenFit::fitToScreen(this);
}

void MessageBox::changeEvent(QEvent *event)
{
    QMessageBox::changeEvent(event);
    if (event->type() == QEvent::StyleChange) {
        placeText();
        if (isVisible())
            fitText();
    }
}

// The box has sized itself as for its own label, and stands over its
// parent.
void MessageBox::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    fitText();
    // The text takes focus only when the user moves to it: the keys go
    // first to the button that answers.
    QAbstractButton *first = defaultButton();
    if (!first && !buttons().isEmpty())
        first = buttons().constFirst();
    if (first && (!focusWidget() || focusWidget() == shown))
        first->setFocus(Qt::ActiveWindowFocusReason);
}

// The frame the window manager adds once the box shows moves the box.
void MessageBox::moveEvent(QMoveEvent *event)
{
    QMessageBox::moveEvent(event);
    if (isVisible())
        ScreenFit::fitToScreen(this);
}

// Copy with nothing selected copies the whole message, wherever the focus.
void MessageBox::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        shown->copyText();
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

// The box sizes itself anew, as for its own label, whenever its layout asks.
bool MessageBox::event(QEvent *event)
{
    const bool handled = QMessageBox::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitText();
    return handled;
}
