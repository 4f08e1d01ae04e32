// Whether the process of a page set still runs, judged by the owner its
// journal names, and the claims that let one process alone settle a set
// whose process ended.
#pragma once

#include <QString>
#include <QStringList>

namespace SafeWrite {

enum class SetState
{
    Ended,
    Running,
    Elsewhere, // of a process this one can't judge: left alone, with a message
    Gone,      // its journal went meanwhile
    Foreign,   // no journal stands at its name, or one that can't be opened: left alone,
               // with a message
};

struct Settling
{
    SetState state = SetState::Running;
    QString message; // for the user: what was kept, or why the set is left alone
    bool settled = false;
    bool toldBefore = false; // left alone, and told of already in this run
};

// Whether the file open as `fd` is the one named `path`.
bool sameFile(int fd, const QString &path);
// Settles the set of the journal at `journalPath` if its process has
// ended; leaves it alone otherwise.
Settling settleIfEnded(const QString &journalPath);
// Removes the claims of ended processes that no set uses any more; a line
// for the user for each odd file at a claim's name (see openSetFile).
QStringList removeEndedClaims(const QString &folder);

} // namespace SafeWrite
