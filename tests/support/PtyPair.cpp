/*
 * Opens a raw pseudo-terminal, keeps the non-blocking master and closes the slave descriptor, so
 * the program under test opens the slave by its path. send and receive loop over the master
 * against a deadline and poll in slices of at most 10 ms while it is not ready. drain calls
 * receive until one call brings nothing within the quiet time.
 */
#include "tests/support/PtyPair.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// Clamped at 0 so that poll never gets a negative, and so endless, timeout.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
} // namespace

PtyPair::PtyPair()
{
    int slave = -1;
    termios raw{};
    cfmakeraw(&raw);
    if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) {
        ADD_FAILURE() << "openpty failed: errno " << errno;
        master = -1;
        return;
    }
    char name[128] = {};
    if (::ptsname_r(master, name, sizeof name) != 0)
        ADD_FAILURE() << "ptsname_r failed: errno " << errno;
    slavePath = name;
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::close(slave);
}

PtyPair::~PtyPair()
{
    hangUp();
}

void PtyPair::hangUp()
{
    if (master >= 0)
        ::close(master);
    master = -1;
}

void PtyPair::send(const std::string& bytes) const
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) {
            ADD_FAILURE() << "write to the pty master failed: errno " << errno;
            return;
        }
        // The deadline is checked only after a write made no progress, so the test fails after 5 s
        // without one.
        if (msLeft(deadline) == 0) {
            ADD_FAILURE() << "the pty master took only " << done << " of " << bytes.size() << " bytes";
            return;
        }
        pollfd p{master, POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
}

std::string PtyPair::receive(size_t count, int timeoutMs) const
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string got;
    char buffer[4096];
    while (got.size() < count) {
        // Asks only for what is still missing, so no byte past count is taken from the master.
        const ssize_t n = ::read(master, buffer, std::min(sizeof buffer, count - got.size()));
        if (n > 0) {
            got.append(buffer, static_cast<size_t>(n));
            continue;
        }
        const int left = msLeft(deadline);
        if (left == 0)
            break;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{master, POLLIN, 0};
            ::poll(&p, 1, std::min(left, 10));
        } else {
            // EIO while no one holds the slave open: nothing to read yet.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return got;
}

std::string PtyPair::drain(int quietMs) const
{
    std::string got;
    for (;;) {
        // receive returns early only when a full 4096 bytes came, so an empty result means quietMs
        // of silence. For example, 10 bytes then silence take two calls: about 2 × quietMs in all.
        std::string more = receive(4096, quietMs);
        if (more.empty())
            return got;
        got += more;
    }
}
