// The steps every writer of SafeWrite shares: writing the bytes whole,
// having them reach the disk, and the test seams asked before a target is
// replaced.
#pragma once

#include "document/safewrite.h"

class QFileDevice;

namespace SafeWrite {

bool writeAll(QFileDevice &file, const QByteArray &bytes, QString &error);
bool syncToDisk(QFileDevice &file, QString &error);
FaultHook &faultHook();
FaultHook &replaceFaultHook();
FaultHook &syncFaultHook();

} // namespace SafeWrite
