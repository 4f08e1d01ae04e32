// The label of the status line, where menu tips and the scores' words are
// shown. A message can be longer than the window is wide (an autosave
// failure names a whole path): the label never asks the window for more
// room than a few characters, and shows what does not fit with an ellipsis
// in its middle, so that the start and the reason at the end stay in
// view; the whole text is its tooltip. text() is always the whole text.
#pragma once

#include <QLabel>

class StatusLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLineLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // True when the whole text does not fit the label's width.
    bool cutShort() const;
};
