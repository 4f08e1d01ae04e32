// The question asked at start when autosaved files were left behind by a run
// that did not end normally: OK (accepted) reopens them, Cancel, Escape and
// the close box (rejected) have them deleted. The caller runs it modally and
// acts on the result; the dialog itself changes nothing. It opens wide and
// high enough for its whole text, every name in full, as far as its screen
// allows; past that the text scrolls.
//
// Owns its form.
#pragma once

#include <QDialog>

namespace Ui {
class DialogOpenAutoSave;
}

class DialogOpenAutoSave : public QDialog
{
    Q_OBJECT

public:
    explicit DialogOpenAutoSave(QWidget *parent = nullptr);
    ~DialogOpenAutoSave() override;

    // Sets the title and the question in the current language.
    void retranslate();
    // The files the question is about, listed under it by name.
    void setFiles(const QStringList &paths);

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sizes the dialog for its whole text within its screen: as wide as the
    // form unless the text would then be taller than the screen, else just
    // as wide as the text needs.
    void fitText();
    // The dialog's height at `width` with the whole text in view.
    int heightShowingAll(int width) const;

    Ui::DialogOpenAutoSave *ui;
    QStringList files;
};
