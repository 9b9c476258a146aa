#pragma once
// A file-size limit (ulimit -f) for the test process while it lives: the way a test
// makes a disk "fill up" part-way through a file. Writes past the limit fail with EFBIG
// (SIGXFSZ is ignored meanwhile); the earlier limit and signal handler come back after.

#include <csignal>

#include <sys/resource.h>

class FileSizeLimit
{
public:
    /** Limits every file the process writes to @p bytes; ok() tells whether that worked. */
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            return;
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        if (m_ok)
            ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    /** Whether the limit is in force. */
    bool ok() const { return m_ok; }

private:
    struct rlimit m_saved {};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_ok = false;
};
