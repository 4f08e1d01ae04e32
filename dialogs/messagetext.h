// The text of a message, shown as it is: nothing inserted, so that what the
// user selects and copies is the message itself. Lines break where the
// script allows (no line of Japanese or Chinese begins with a closing mark
// or a small kana), and a word longer than a line, a file name or a path,
// breaks between its characters instead of running past the edge. A text
// taller than the room it is given scrolls.
#pragma once

#include <QTextEdit>

class MessageText : public QTextEdit
{
    Q_OBJECT

public:
    // Shows `text`, as rich text where it reads as such (as a label does).
    explicit MessageText(const QString &text, QWidget *parent = nullptr);
    // Without a text yet, as a form makes it.
    explicit MessageText(QWidget *parent = nullptr);

    // As wide as the text unwrapped, up to a comfortable reading width; as
    // high as the whole text at that width.
    QSize sizeHint() const override;
    // A few characters wide and a few lines high: the text wraps to any
    // width, and scrolls where its window is kept smaller.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    // The height showing the whole text at `width`, without scrolling.
    int heightForWidth(int width) const override;

protected:
    // The text as it is, a no-break space in a file name kept: the
    // toolkit's plain text turns it into a space.
    QMimeData *createMimeDataFromSelection() const override;
    // Copy with nothing selected is left to the window (a message box then
    // copies its whole text).
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The width of the text unwrapped, up to a comfortable reading width.
    int preferredWidth() const;
};
