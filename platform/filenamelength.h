// How long a file name the program can write: the file system's own limit
// (255 bytes on most). A longer name can't be written at all, and the
// system then names some other fault ("No such file or directory"). A save
// writes its new content unnamed (Linux) and a set of pages (an SVG export)
// stages its pages under names of its own, so no write needs room beside
// the name it replaces.
#pragma once

#include <QString>

namespace FileNameLength {

// The longest name, in UTF-8 bytes, of a file the program can write in
// `folder` (a folder not there yet counts as one of its parent's kind).
int longestIn(const QString &folder);

// Empty when the file name of `path` can be written; else why not, in a
// sentence that names the limit and how much is too much.
QString tooLong(const QString &path);

} // namespace FileNameLength
