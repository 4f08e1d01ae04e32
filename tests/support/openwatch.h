// What a test puts where the program may open files, and sees whether it
// was opened: a character device (the null device's numbers) where this
// user may make one, a pipe otherwise; either is opened by a reader that
// does not wait. The kernel tells each open of a file in a watched folder,
// whatever the file is, before the program could read a byte of it.
#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// Makes a device at `path`, or a pipe where no device may be made; false
// when neither can be made. `device` says which.
bool makeDeviceOrPipe(const QString &path, bool &device);

// Whether a device or a pipe (as makeDeviceOrPipe makes) stands at `path`.
bool deviceOrPipeAt(const QString &path);

class OpenWatch
{
public:
    explicit OpenWatch(const QString &folder);
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    bool watching() const { return m_watch >= 0; }
    // The names of the folder's files opened since the watch began, or
    // since the last call, in order.
    QStringList opened();

private:
    int m_fd = -1;
    int m_watch = -1;
};

} // namespace TestSupport
