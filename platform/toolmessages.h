// The messages of the command-line tools: the program's progress lines go
// to the debug output, so that a tool run shows only warnings and its own
// report.
#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

namespace ToolMessages {

// A message handler for qInstallMessageHandler: warnings and worse to
// stderr, debug and information lines dropped.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace ToolMessages
