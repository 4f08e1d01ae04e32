// The text of a message, shown as it is: plain text, never read as markup
// (a file may be named "a<b>c"), nothing inserted, so that what the user
// selects and copies is the message itself. Lines break where the script
// allows (no line of Japanese or Chinese begins with a closing mark or a
// small kana), and a word longer than a line, a file name or a path, breaks
// between its characters instead of running past the edge. A text taller
// than the room it is given scrolls, and is read from the keyboard too: Tab
// reaches it, the arrow and page keys scroll it, and copying with nothing
// selected copies the whole text.
#pragma once

#include <QTextEdit>

class MessageText : public QTextEdit
{
    Q_OBJECT

public:
    // Shows `text` as plain text; set a later text with setPlainText.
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

    // Puts the selected text on the clipboard, or the whole text where
    // nothing is selected.
    void copyText();

protected:
    // The text as it is, a no-break space in a file name kept: the
    // toolkit's plain text turns it into a space.
    QMimeData *createMimeDataFromSelection() const override;
    // Copy copies the whole text where nothing is selected. Without Shift
    // the arrow, page, Home and End keys scroll the text as a reader
    // expects, rather than move an unseen cursor within it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The width of the text unwrapped, up to a comfortable reading width.
    int preferredWidth() const;
    // Scrolls for a reading key; false for any other key.
    bool scrollFor(const QKeyEvent *event);
};
