#include "app/statuslinelabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

StatusLineLabel::StatusLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

// The whole text stays the label's preferred width, which the status line
// gives it where the window has room; the window's width decides, never the
// label's, since only a minimum makes a window grow.
QSize StatusLineLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…M")),
            QLabel::minimumSizeHint().height()};
}

bool StatusLineLabel::cutShort() const
{
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

bool StatusLineLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && cutShort()) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void StatusLineLabel::paintEvent(QPaintEvent *event)
{
    if (!cutShort()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, room.width());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
