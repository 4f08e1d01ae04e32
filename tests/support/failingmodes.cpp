/*
 * Gives this program its own chmod, fchmod and fchmodat. While a FailingModes guard lives, each
 * call fails with ENOSYS and is counted. Otherwise each call goes on to the next definition, found
 * through dlsym(RTLD_NEXT). The constructor clears the count before it turns failing on, and the
 * destructor only turns it off, so refused() can still be read after the guard is gone.
 */
#include "support/failingmodes.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>

namespace {

// Atomic, since a change of mode may come from any thread of the program.
std::atomic<bool> modesFail{false};
std::atomic<int> modesRefused{0};

bool refusedHere()
{
    if (!modesFail.load())
        return false;
    ++modesRefused;
    errno = ENOSYS;
    return true;
}

} // namespace

extern "C" int fchmod(int fd, mode_t mode)
{
    if (refusedHere())
        return -1;
    // The next definition is looked up once, on the first call that is let through.
    static const auto library =
        reinterpret_cast<int (*)(int, mode_t)>(::dlsym(RTLD_NEXT, "fchmod"));
    return library(fd, mode);
}

extern "C" int chmod(const char *path, mode_t mode)
{
    if (refusedHere())
        return -1;
    static const auto library =
        reinterpret_cast<int (*)(const char *, mode_t)>(::dlsym(RTLD_NEXT, "chmod"));
    return library(path, mode);
}

extern "C" int fchmodat(int dirfd, const char *path, mode_t mode, int flags)
{
    if (refusedHere())
        return -1;
    static const auto library =
        reinterpret_cast<int (*)(int, const char *, mode_t, int)>(::dlsym(RTLD_NEXT, "fchmodat"));
    return library(dirfd, path, mode, flags);
}

namespace TestSupport {

FailingModes::FailingModes()
{
    modesRefused = 0;
    modesFail = true;
}

FailingModes::~FailingModes()
{
    modesFail = false;
}

int FailingModes::refused()
{
    return modesRefused.load();
}

} // namespace TestSupport
