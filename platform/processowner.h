// Who a process is, written down so that another process can tell later
// whether it still runs: the machine's name, the boot it runs in, the
// process-id space it sees, its process id, the time it started and the
// machine's own id. Where a file's lock says nothing (file systems that
// take no locks, users or sandboxes that keep their locks apart), such a
// record is what tells a live writer from one that ended.
//
// A record is judged by what identifies the kernel (its boot id) and the
// machine (its machine id): the name is the user's to change, and two
// machines may share one, so it serves the messages only. A machine id is
// 32 hex digits; anything else ("uninitialized", nothing) tells no machine.
// Records of earlier versions lack the machine id: one of another boot is
// judged as those versions judged it, by the machine's name. Fields a later
// version adds after it are passed over.
#pragma once

#include <QByteArray>
#include <QString>

namespace ProcessOwner {

// This process's record: one word of printable ASCII, no spaces.
QByteArray thisProcess();

enum class State
{
    Running,
    Ended,          // gone, or the machine has started again since
    OtherMachine,   // of another machine: nothing here tells
    UnknownMachine, // of another boot, and nothing tells whether of this machine
    Unseen,         // of this kernel, in a process space this one can't see into
    Unreadable      // not a record
};

State stateOf(const QByteArray &record);

// The machine's name in a record, for a message; empty when unreadable.
QString machineOf(const QByteArray &record);

// This process's record in brief, short enough for a file's name: its
// process id and start, and short hashes of its boot, process space and
// machine id, joined by "-" (letters, digits and "-" only). It is judged
// as the whole record is, by what it holds; Unreadable for any other text.
QByteArray thisProcessInBrief();
State stateOfBrief(const QByteArray &brief);

} // namespace ProcessOwner
