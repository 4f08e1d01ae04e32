// A message box of the windowed program as its user sees it: what it says,
// what copying gives, whether anything is cut off or off the screen.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QMessageBox;

namespace TestSupport {

struct ShownBox
{
    QString text;   // the box's text
    QString read;   // its text as the box shows it, rich text rendered
    QString copied; // what selecting the whole text and copying it gives
    QStringList buttons;
    QString defaultButton;
    QStringList cut;      // what the user can't see whole or reach
    bool scrolls = false; // the text is taller than its room and scrolls
    QSize size;           // of the box
};

// Runs `act` with the program's real prompter installed and hands the
// first message box it shows to `user`, who must close it.
void whenBoxShows(const std::function<void()> &act, const std::function<void(QMessageBox &)> &user);

// The first message box shown while `act` runs, with the program's real
// prompter installed; `look` (if given) looks further at the shown box
// before the user closes it with Escape. Its picture is kept under
// `screenshot`.
ShownBox showBox(const std::function<void()> &act, const QString &screenshot,
                 const std::function<void(QMessageBox &)> &look = {});

// The first character of each line of the box's text that begins where a
// line was wrapped (not where the text or a line of its own begins), the
// text laid out `width` pixels wide as the box lays it out; none where the
// box lacks its text (ShownBox::cut tells it).
QString wrappedLineStarts(QMessageBox &box, int width);

} // namespace TestSupport
