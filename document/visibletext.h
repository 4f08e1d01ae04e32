// Text from a file shown inside a message. A character that shows nothing
// or breaks the line (a line or paragraph separator, NEL, a control or
// format character) would hide the value or split the message; it is
// written as its code, "\u2028", instead.
#pragma once

#include <QString>
#include <QStringView>

namespace VisibleText {

// `text` with each such character written as its code.
QString of(QStringView text);

} // namespace VisibleText
