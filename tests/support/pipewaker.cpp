#include "support/pipewaker.h"

#include <QFile>

#include <chrono>

#include <fcntl.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// Far past anything the program does with a few small files.
constexpr std::chrono::seconds wakeBound(60);

} // namespace

PipeWaker::PipeWaker(const QString &pipe) : m_pipe(pipe), m_thread([this] { watch(); }) {}

PipeWaker::~PipeWaker()
{
    {
        const std::lock_guard<std::mutex> locked(m_mutex);
        m_stopping = true;
    }
    m_done.notify_all();
    m_thread.join();
}

bool PipeWaker::woke() const
{
    const std::lock_guard<std::mutex> locked(m_mutex);
    return m_woke;
}

void PipeWaker::watch()
{
    const QByteArray name = QFile::encodeName(m_pipe);
    std::unique_lock<std::mutex> locked(m_mutex);
    while (!m_stopping) {
        if (m_done.wait_for(locked, wakeBound, [this] { return m_stopping; }))
            return;
        // A writer's end opens at once only while a reader waits on the pipe.
        const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            m_woke = true;
            ::close(fd);
        }
    }
}

} // namespace TestSupport
