#include "app/qtprompter.h"

#include "app/messagebox.h"
#include "dialogs/messagetext.h"
#include "dialogs/screenfit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace {

// The toolkit's message box, as its static functions show it, with the
// text as it is, wrapping within it.
QMessageBox::StandardButton
showBox(QMessageBox::Icon icon, QWidget *parent, const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton)
{
    MessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.exec();
    return box.standardButton(box.clickedButton());
}

} // namespace

void QtPrompter::information(QWidget *parent, const QString &title, const QString &text)
{
    showBox(QMessageBox::Information, parent, title, text, QMessageBox::Ok);
}

void QtPrompter::warning(QWidget *parent, const QString &title, const QString &text)
{
    showBox(QMessageBox::Warning, parent, title, text, QMessageBox::Ok);
}

QMessageBox::StandardButton QtPrompter::question(QWidget *parent, const QString &title,
                                                 const QString &text,
                                                 QMessageBox::StandardButtons buttons,
                                                 QMessageBox::StandardButton defaultButton)
{
    return showBox(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

int QtPrompter::choose(QWidget *parent, const QString &title, const QString &text,
                       const QStringList &buttons, int defaultIndex, int escape)
{
    MessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton *> shown;
    for (int i = 0; i < buttons.size(); ++i) {
        const QMessageBox::ButtonRole role =
            i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        shown << box.addButton(buttons.at(i), role);
    }
    if (defaultIndex >= 0 && defaultIndex < shown.size())
        box.setDefaultButton(qobject_cast<QPushButton *>(shown.at(defaultIndex)));
    if (escape >= 0 && escape < shown.size())
        box.setEscapeButton(shown.at(escape));
    box.exec();
    const int chosen = shown.indexOf(box.clickedButton());
    return chosen >= 0 ? chosen : escape;
}

QString QtPrompter::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

namespace {

// The sizes of a save dialog around the line that says why a name is
// refused.
struct NoteSizes
{
    QSize withoutNote; // before the line was shown
    QSize withNote;    // as showing the line left the dialog
};

// Shows `problem` under the name, or hides the line when it is empty. The
// line wraps within the dialog, which grows only in height, as far as its
// screen allows; the height is taken back when the line goes, unless the
// user has sized the dialog meanwhile.
void showNameProblem(QFileDialog &dialog, MessageText *note, const QString &problem,
                     NoteSizes &sizes)
{
    const bool wasShown = !note->isHidden();
    const bool show = !problem.isEmpty();
    if (!show && !wasShown)
        return;
    if (show && !wasShown)
        sizes.withoutNote = dialog.size();
    note->setPlainText(problem);
    note->setVisible(show);
    if (!dialog.isVisible())
        return;
    // At once, not at the next turn of the event loop.
    dialog.layout()->activate();
    if (show) {
        // A window's layout keeps it no smaller than its minimum, which
        // leaves out the height the wrapped lines take.
        const int needed = dialog.layout()->minimumHeightForWidth(dialog.width());
        if (needed > dialog.height())
            dialog.resize(dialog.width(), needed);
        ScreenFit::fitToScreen(&dialog);
        sizes.withNote = dialog.size();
    } else if (dialog.size() == sizes.withNote && sizes.withoutNote.isValid()) {
        dialog.resize(sizes.withoutNote.expandedTo(dialog.minimumSize()));
    }
}

// Qt's own save dialog greys Save for a name longer than the file system
// takes, and says nothing: a line under the name says why, and a name too
// long for the room a write takes beside it is told there as well.
void sayWhyANameIsRefused(QFileDialog &dialog, const QString &filter)
{
    auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!name || !grid)
        return; // the desktop's own dialog
    auto *note = new MessageText(QString(), &dialog);
    note->setObjectName(QStringLiteral("nameProblem"));
    // As wide as the dialog, whatever the line's length.
    note->setSizePolicy(QSizePolicy::Ignored, note->sizePolicy().verticalPolicy());
    note->hide();
    grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    auto sizes = std::make_shared<NoteSizes>();
    QObject::connect(name, &QLineEdit::textChanged, note,
                     [&dialog, note, filter, sizes](const QString &typed) {
                         QString problem;
                         if (!typed.trimmed().isEmpty())
                             Prompter::withFormatSuffix(dialog.directory().absoluteFilePath(typed),
                                                        filter, problem);
                         showNameProblem(dialog, note, problem, *sizes);
                     });
}

} // namespace

QString QtPrompter::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter)
{
    // The dialog would ask about replacing the name as typed ("gift.v2"),
    // not the file that will be written ("gift.v2.pdf"): the question is
    // asked here, once the name has its format's extension.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(defaultSuffix(filter));
    sayWhyANameIsRefused(dialog, filter);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        QString problem;
        const QString path = withFormatSuffix(dialog.selectedFiles().constFirst(), filter, problem);
        if (!problem.isEmpty()) {
            warning(parent, caption, problem);
            continue;
        }
        if (!QFileInfo::exists(path))
            return path;
        const auto answer =
            question(parent, caption,
                     QCoreApplication::translate("QtPrompter",
                                                 "%1 already exists.\nDo you want to replace it?")
                         .arg(QDir::toNativeSeparators(path)),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return path;
        dialog.selectFile(path);
    }
}

QString QtPrompter::existingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QFont QtPrompter::font(bool *ok, const QFont &initial, QWidget *parent, const QString &title)
{
    return QFontDialog::getFont(ok, initial, parent, title);
}

namespace {

// The toolkit's input dialog asking with `label`, shown as plain text (it
// may name a file), as its static functions show it.
void askWith(QInputDialog &dialog, const QString &title, const QString &label)
{
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    for (auto *shown : dialog.findChildren<QLabel *>())
        shown->setTextFormat(Qt::PlainText);
}

} // namespace

QString QtPrompter::item(QWidget *parent, const QString &title, const QString &label,
                         const QStringList &items, int current, bool *ok)
{
    QInputDialog dialog(parent);
    askWith(dialog, title, label);
    dialog.setComboBoxItems(items);
    dialog.setComboBoxEditable(false);
    dialog.setTextValue(items.value(current));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = chosen;
    return chosen ? dialog.textValue() : items.value(current);
}

int QtPrompter::integer(QWidget *parent, const QString &title, const QString &label, int value,
                        int minimum, int maximum, int step, bool *ok)
{
    QInputDialog dialog(parent);
    askWith(dialog, title, label);
    dialog.setIntRange(minimum, maximum);
    dialog.setIntStep(step);
    dialog.setIntValue(value);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = chosen;
    return chosen ? dialog.intValue() : value;
}

void QtPrompter::beep()
{
    QApplication::beep();
}

int QtPrompter::runDialog(QDialog *dialog)
{
    return dialog->exec();
}

QAction *QtPrompter::menu(QMenu *popup, const QPoint &pos)
{
    return popup->exec(pos);
}
