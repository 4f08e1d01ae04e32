// A name of the user's (a file, a score) in a text the toolkit reads for a
// shortcut mark: a tab's text, a menu entry's text. There "&" marks the
// next character as the entry's shortcut and is not shown, so that
// "Rock & Roll" would show as "Rock  Roll" with the space underlined.
#pragma once

#include <QString>

namespace ShownName {

// `name` for such a text, to show as written: each "&" doubled, which the
// toolkit shows as one "&" and takes for no shortcut.
QString inMenuText(const QString &name);

} // namespace ShownName
