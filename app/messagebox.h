// The toolkit's message box with its text shown by MessageText: the message
// as it is, plain text, so that a name copied out of it names the file; a
// long name or path wraps within the box, and a text too long for the
// screen, a long list of files, scrolls inside the box with its buttons in
// view. The default button has the first focus; Tab reaches the text, and
// Copy with nothing selected copies the whole message. The box with its
// frame stays within the screen's free area.
#pragma once

#include <QMessageBox>

class MessageText;

class MessageBox : public QMessageBox
{
    Q_OBJECT

public:
    MessageBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons,
               QWidget *parent);

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Puts the text in the place of the box's own label, which can only
    // break lines between words. The box lays itself out anew when its
    // style changes.
    void placeText();
    // As wide as the box is, or as its text reads well, and as high as its
    // whole text needs; a text taller than the screen then scrolls.
    void fitText();

    MessageText *shown;
};
