/*
 * The constructor notes the dialog's visibility and More switch; the destructor restores them only
 * for a dialog first hidden.
 */
#include "app/partdialogshown.h"

#include "dialogs/partdialog.h"

PartDialogShownForTheCommand::PartDialogShownForTheCommand(PartDialog *dialog)
    : dialog(dialog), wasOpen(dialog->isVisible()), moreWasChecked(dialog->isMoreChecked())
{
}

PartDialogShownForTheCommand::~PartDialogShownForTheCommand()
{
    if (wasOpen)
        return;
    dialog->hide();
    dialog->setMoreChecked(moreWasChecked);
}
