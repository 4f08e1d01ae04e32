#include "app/dialogopenautosave.h"

#include "ui_dialogopenautosave.h"

#include "dialogs/screenfit.h"

#include <QFileInfo>
#include <QLayout>
#include <QPushButton>

#include <algorithm>

DialogOpenAutoSave::DialogOpenAutoSave(QWidget *parent)
    : QDialog(parent), ui(new Ui::DialogOpenAutoSave)
{
    ui->setupUi(this);
    // The text is reached with Tab; the keys go first to the answer.
    ui->buttonBox->button(QDialogButtonBox::Ok)->setFocus();
    retranslate();
}

DialogOpenAutoSave::~DialogOpenAutoSave()
{
    delete ui;
}

void DialogOpenAutoSave::retranslate()
{
    ui->retranslateUi(this);
    setWindowTitle(tr("Velmora: Open Auto Save Files"));
    QString text = tr("The last session seems to have ended abnormally.\n\nDo you want to "
                      "open auto-saved files?\n\nIf Cancel is selected, they will be "
                      "deleted.");
    if (!files.isEmpty()) {
        QStringList names;
        for (const QString &path : std::as_const(files))
            names << QFileInfo(path).fileName();
        text += QStringLiteral("\n\n") + names.join(QLatin1Char('\n'));
    }
    // Plain text: a name keeps its spaces as written.
    ui->label->setPlainText(text);
}

void DialogOpenAutoSave::setFiles(const QStringList &paths)
{
    files = paths;
    retranslate();
}

void DialogOpenAutoSave::fitText()
{
    const QSize largest = ScreenFit::largestClientSize(this);
    layout()->activate();
    int width = std::min(std::max(this->width(), minimumSizeHint().width()), largest.width());
    if (heightShowingAll(width) > largest.height()) {
        // The narrowest width that shows it all; at the widest the text
        // that is still too tall scrolls.
        int tooNarrow = width;
        width = largest.width();
        while (width - tooNarrow > 1) {
            const int middle = (tooNarrow + width) / 2;
            if (heightShowingAll(middle) > largest.height())
                tooNarrow = middle;
            else
                width = middle;
        }
    }
    resize(width, std::min(heightShowingAll(width), largest.height()));
}

int DialogOpenAutoSave::heightShowingAll(int width) const
{
    // The margins and the buttons keep their room whatever the width.
    const QSize around = size() - ui->label->size();
    return around.height() + ui->label->heightForWidth(width - around.width());
}

// Sized before it is shown: a scroll bar the text needed at the form's
// size would stay once the text fits.
void DialogOpenAutoSave::setVisible(bool visible)
{
    if (visible && !isVisible())
        fitText();
    QDialog::setVisible(visible);
}

void DialogOpenAutoSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ScreenFit::fitToScreen(this);
}
