#include "platform/SerialDevice.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace SerialDevice {

namespace {

using Clock = std::chrono::steady_clock;

/** Time left until @p deadline, never negative. */
timespec remaining(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return timespec{0, 0};
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
    return timespec{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
}

/**
 * Waits until @p fd is ready for @p events or the deadline passes.
 * @return the revents seen; 0 on time-out (errno ETIMEDOUT) or failure (errno set).
 */
short waitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd p{fd, events, 0};
        const timespec left = remaining(deadline);
        const int r = ppoll(&p, 1, &left, nullptr);
        if (r > 0)
            return p.revents;
        if (r == 0) {
            errno = ETIMEDOUT;
            return 0;
        }
        if (errno != EINTR)
            return 0;
    }
}

/**
 * Moves @p count bytes with the non-blocking call @p step (given how many are done, it
 * returns what read() or write() returns), waiting for @p event between calls, until
 * all are moved, @p timeoutMs pass after the start (errno ETIMEDOUT) or an error ends it
 * (errno set; EIO when the descriptor reports no longer being ready, e.g. a hang-up).
 * @return the bytes moved.
 */
template <typename Step>
size_t moveWithin(int fd, short event, size_t count, int timeoutMs, Step step)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = step(done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            break;
        const short ev = waitFor(fd, event, deadline);
        if (ev == 0)
            break;
        if ((ev & event) == 0) {
            errno = EIO;
            break;
        }
    }
    return done;
}

} // namespace

speed_t speedForBaud(int baud)
{
    switch (baud) {
    case 50: return B50;
    case 75: return B75;
    case 110: return B110;
    case 134: return B134;
    case 150: return B150;
    case 200: return B200;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 1800: return B1800;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1152000: return B1152000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 2500000: return B2500000;
    case 3000000: return B3000000;
    case 3500000: return B3500000;
    case 4000000: return B4000000;
    default: return B0;
    }
}

bool buildLineSettings(int baud, termios& settings)
{
    const speed_t speed = speedForBaud(baud);
    if (speed == B0)
        return false;
    std::memset(&settings, 0, sizeof settings);
    // Built from nothing rather than from what the last user of the device left.
    settings.c_cflag = CS8 | CREAD | CLOCAL | HUPCL;
    // Reads and writes are bounded by poll deadlines; VTIME says the same for
    // anyone who reads the descriptor blocking.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 1;
    cfsetispeed(&settings, speed);
    cfsetospeed(&settings, speed);
    return true;
}

int openExclusive(const std::string& path, const termios& settings)
{
    // Non-blocking: a port without carrier would otherwise hang the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // TIOCEXCL is a flag of the terminal, not of this descriptor. Root passes it and
    // is turned away only here, by the holder's lock: the holder's flag stays as it is.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // A flag already set (left by a crashed holder, or set by a program that takes
    // no lock) is not ours to clear when this open fails.
    int wasExclusive = 0;
    if (::ioctl(fd, TIOCGEXCL, &wasExclusive) != 0)
        wasExclusive = 0;
    if (::ioctl(fd, TIOCEXCL) != 0 || ::tcsetattr(fd, TCSANOW, &settings) != 0) {
        const int error = errno;
        if (wasExclusive == 0)
            ::ioctl(fd, TIOCNXCL);
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

void closeDevice(int fd)
{
    if (fd < 0)
        return;
    // A pseudo-terminal keeps its flags across a close of its slave side, so the
    // exclusive flag must go before the descriptor does, or the port stays barred.
    ::ioctl(fd, TIOCNXCL);
    ::close(fd);
}

size_t writeWithin(int fd, const void* data, size_t count, int timeoutMs)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    return moveWithin(fd, POLLOUT, count, timeoutMs,
                      [&](size_t done) { return ::write(fd, bytes + done, count - done); });
}

size_t readWithin(int fd, void* buffer, size_t count, int timeoutMs)
{
    auto* bytes = static_cast<unsigned char*>(buffer);
    return moveWithin(fd, POLLIN, count, timeoutMs, [&](size_t done) {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n == 0)
            errno = EIO; // end of file on a tty: the other side is gone
        return n == 0 ? ssize_t(-1) : n;
    });
}

bool bytesWaiting(int fd, uint32_t& count)
{
    // One call a tick: on a hung-up tty (an unplugged adapter, a pty whose
    // master closed) the kernel answers every ioctl with EIO.
    int n = 0;
    if (::ioctl(fd, FIONREAD, &n) != 0)
        return false;
    count = n > 0 ? static_cast<uint32_t>(n) : 0;
    return true;
}

bool discardInput(int fd)
{
    return ::tcflush(fd, TCIFLUSH) == 0;
}

} // namespace SerialDevice
