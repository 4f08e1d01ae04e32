// A name of the user's (a file, a score) in a text the toolkit reads for
// marks of its own, where it must still show as written.
// - A tab's text, a menu entry's text: "&" marks the next character as the
//   entry's shortcut and is not shown, so that "Rock & Roll" would show as
//   "Rock  Roll" with the space underlined.
// - A window's title: "[*]" marks where the window shows that its document
//   changed, and is not shown otherwise, so that "Song [*] v2" would show
//   as "Song  v2".
#pragma once

#include <QString>

namespace ShownName {

// `name` for such a text, to show as written: each "&" doubled, which the
// toolkit shows as one "&" and takes for no shortcut.
QString inMenuText(const QString &name);

// `name` for a window's title, to show as written: each "[*]" doubled,
// which the toolkit shows as one "[*]" and takes for no mark.
QString inWindowTitle(const QString &name);

} // namespace ShownName
