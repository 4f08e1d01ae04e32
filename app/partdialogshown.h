// The part dialog a command shows for its question about the output
// switches (the note-name exports and Output Note Names To Lyrics) goes
// again when the command ends, however it ends, as it was before: a dialog
// the user had open stays open, with its switches as they were shown.
#pragma once

class PartDialog;

class PartDialogShownForTheCommand
{
public:
    explicit PartDialogShownForTheCommand(PartDialog *dialog);
    ~PartDialogShownForTheCommand();
    PartDialogShownForTheCommand(const PartDialogShownForTheCommand &) = delete;
    PartDialogShownForTheCommand &operator=(const PartDialogShownForTheCommand &) = delete;

private:
    PartDialog *dialog;
    bool wasOpen;
    bool moreWasChecked;
};
