#include "platform/toolmessages.h"

#include <QString>
#include <QTextStream>

namespace ToolMessages {

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // Headless machines often have no runtime folder; the toolkit makes one.
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    QTextStream(stderr) << message << '\n';
}

} // namespace ToolMessages
