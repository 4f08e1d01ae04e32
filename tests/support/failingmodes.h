// Makes every change of a file's mode fail as on a file system that keeps
// no modes (FAT through FUSE: ENOSYS), for as long as the guard lives. The
// test program's own chmod(), fchmod() and fchmodat() take the place of the
// C library's, for the program's code and every library it loads: a mode
// set by the file's name fails as one set through an open file does.
#pragma once

namespace TestSupport {

class FailingModes
{
public:
    FailingModes();
    ~FailingModes();
    FailingModes(const FailingModes &) = delete;
    FailingModes &operator=(const FailingModes &) = delete;

    // How many changes of a mode were refused while the guard lived.
    static int refused();
};

} // namespace TestSupport
