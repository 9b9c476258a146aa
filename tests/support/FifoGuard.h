#pragma once
// A named pipe handed to code that must never wait for a writer. Should the code wait
// anyway, the guard opens the pipe for writing once its bound has passed and closes it
// again: the reader sees the end of the file, and the test fails instead of hanging.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FifoGuard
{
public:
    /** Makes the named pipe @p path and watches it for @p bound. */
    explicit FifoGuard(const std::string& path, std::chrono::milliseconds bound = std::chrono::seconds(10))
        : m_made(::mkfifo(path.c_str(), 0644) == 0)
    {
        m_watch = std::thread([this, path, bound] {
            const auto deadline = std::chrono::steady_clock::now() + bound;
            while (!m_done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (std::chrono::steady_clock::now() < deadline)
                    continue;
                // Opens only while a reader waits on the other end.
                const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    m_released = true;
                }
            }
        });
    }
    ~FifoGuard()
    {
        m_done = true;
        m_watch.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    /** The pipe was made. */
    bool made() const { return m_made; }
    /** A reader waited for a writer and had to be let go. */
    bool released() const { return m_released; }

private:
    bool m_made;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_released{false};
    std::thread m_watch;
};
