/*
 * Helpers for tests of exclusive terminal access: a plain open that reports its errno, a query of
 * a terminal's exclusive flag, and a runner that performs an attempt with ordinary-user rights.
 * When the process is root, the attempt runs in a forked child, and its result comes back as the
 * child's exit status. NoDrop is kept for a child that could not give up its rights.
 */
#include "tests/support/OrdinaryUser.h"

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
/** Exit status of a child that could not become the ordinary user. */
constexpr int NoDrop = 255;
} // namespace

int plainOpenError(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

bool terminalIsExclusive(int fd)
{
    int exclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &exclusive) != 0) {
        ADD_FAILURE() << "TIOCGEXCL failed: errno " << errno;
        return false;
    }
    return exclusive != 0;
}

int runAsOrdinaryUser(int (*attempt)(void* context), void* context)
{
    if (::geteuid() != 0)
        return attempt(context);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed: errno " << errno;
        return -1;
    }
    if (child == 0) {
        // Groups first: once the user id is gone, so is the right to change them.
        if (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryUserId) != 0 || ::setuid(OrdinaryUserId) != 0)
            ::_exit(NoDrop);
        // Results outside 0..254 come back as 254, so they are never mistaken for NoDrop (255).
        const int result = attempt(context);
        ::_exit(result >= 0 && result < NoDrop ? result : NoDrop - 1);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            ADD_FAILURE() << "waitpid failed: errno " << errno;
            return -1;
        }
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) == NoDrop) {
        ADD_FAILURE() << "the child playing the ordinary user failed (status " << status << ")";
        return -1;
    }
    return WEXITSTATUS(status);
}
