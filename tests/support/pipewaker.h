// A guard for a test that puts a pipe where the program may open files:
// were the program to open the pipe for reading and wait there for a
// writer, the guard, after a generous bound, opens the pipe's other end
// once and closes it, so that the program reads an empty file and goes on;
// the test then fails on woke() instead of hanging. No test depends on
// the bound: a program that never waits never meets it.
#pragma once

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace TestSupport {

class PipeWaker
{
public:
    explicit PipeWaker(const QString &pipe);
    ~PipeWaker();
    PipeWaker(const PipeWaker &) = delete;
    PipeWaker &operator=(const PipeWaker &) = delete;

    // Whether the program waited on the pipe until the guard woke it. The
    // guard keeps watching until it is destroyed.
    bool woke() const;

private:
    void watch();

    QString m_pipe;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_stopping = false;
    bool m_woke = false;
    std::thread m_thread;
};

} // namespace TestSupport
