// How long a file name the program can write: the file system's own limit
// (255 bytes on most) less the room a write takes beside a file. A set of
// pages (an SVG export) writes each page aside as ".<name>.XXXXXX" and
// keeps the old page as ".<name>.XXXXXX.old" while the set replaces an
// older one: a page name that leaves no room for those can't be written at
// all, and the system then names some other fault ("No such file or
// directory"). A single file needs no such room where the system writes
// its new content unnamed (Linux), and its own limit holds.
#pragma once

#include <QString>

namespace FileNameLength {

// The room, in bytes, a page of a set takes beside its name.
constexpr int pageSetRoom = 12;

// The longest name, in UTF-8 bytes, of a file the program can write in
// `folder` with `room` bytes beside it (a folder not there yet counts as
// one of its parent's kind).
int longestIn(const QString &folder, int room = 0);

// Empty when the file name of `path` can be written with `room` bytes
// beside it; else why not, in a sentence that names the limit and how much
// is too much.
QString tooLong(const QString &path, int room = 0);

} // namespace FileNameLength
