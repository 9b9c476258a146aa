#include "tests/support/XSession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
// Generous: the machine may be busy building and testing in parallel.
constexpr auto StartTimeout = std::chrono::seconds(30);

/**
 * Starts @p argv with @p env (nullptr: ours), its output going to @p logFd and
 * @p keepFd left open in it. The child is killed when this process ends.
 */
pid_t spawn(const std::vector<std::string>& argv, char** env, int logFd, int keepFd = -1)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    char** envp = env ? env : environ;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    // The child: only async-signal-safe calls until exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent)
        ::_exit(127);
    const int devNull = ::open("/dev/null", O_RDONLY);
    if (devNull >= 0)
        ::dup2(devNull, 0);
    ::dup2(logFd, 1);
    ::dup2(logFd, 2);
    if (keepFd >= 0)
        ::fcntl(keepFd, F_SETFD, 0);
    ::execvpe(args[0], args.data(), envp);
    ::_exit(127);
}

bool exited(pid_t pid)
{
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

void stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid = -1;
}

/** What the file open as @p fd holds, from its start. */
std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    ssize_t n = 0;
    for (off_t at = 0; (n = ::pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
        text.append(buffer, size_t(n));
    return text;
}

/** Whether a window manager that follows the desktop conventions has taken the screen. */
bool windowManagerRuns(Display* d)
{
    return windowProperty(d, DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1;
}

} // namespace

std::vector<long> windowProperty(void* display, unsigned long window, const char* name, unsigned long type)
{
    auto* d = static_cast<Display*>(display);
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    if (XGetWindowProperty(d, Window(window), XInternAtom(d, name, False), 0, 1024, False, Atom(type), &actualType,
                           &format, &count, &after, &data) == Success &&
        actualType == type && format == 32) {
        const auto* values = reinterpret_cast<const long*>(data); // 32-bit items come as longs
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

std::unique_ptr<XSession> XSession::start(std::string& error, int width, int height)
{
    std::unique_ptr<XSession> s(new XSession);
    // What the two programs print goes to a file without a name, read when they fail.
    char logName[] = "/tmp/corvane-xsession-XXXXXX";
    const int logFd = ::mkstemp(logName);
    if (logFd < 0) {
        error = std::string("cannot create a log file: ") + std::strerror(errno);
        return nullptr;
    }
    ::unlink(logName);
    const auto fail = [&](const std::string& why) {
        error = why + "\n--- Xvfb and openbox said:\n" + readAll(logFd);
        ::close(logFd);
        return nullptr;
    };

    // Xvfb writes the display number it found free into the pipe once it accepts clients.
    int numberPipe[2];
    if (::pipe2(numberPipe, O_CLOEXEC) != 0)
        return fail(std::string("pipe: ") + std::strerror(errno));
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    s->m_server = spawn({"Xvfb", "-displayfd", std::to_string(numberPipe[1]), "-screen", "0", screen, "-nolisten", "tcp"},
                        nullptr, logFd, numberPipe[1]);
    ::close(numberPipe[1]);
    std::string number;
    const auto deadline = Clock::now() + StartTimeout;
    while (number.empty() || number.back() != '\n') {
        pollfd p{numberPipe[0], POLLIN, 0};
        const int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        if (left <= 0 || ::poll(&p, 1, left) <= 0)
            break;
        char c = 0;
        if (::read(numberPipe[0], &c, 1) != 1)
            break;
        number += c;
    }
    ::close(numberPipe[0]);
    if (number.empty() || number.back() != '\n')
        return fail("Xvfb did not start (is the package xvfb installed?)");
    number.pop_back();
    s->m_display = ":" + number;
    ::setenv("DISPLAY", s->m_display.c_str(), 1);

    s->m_windowManager = spawn({"openbox", "--sm-disable"}, nullptr, logFd);
    Display* d = XOpenDisplay(s->m_display.c_str());
    if (!d)
        return fail("cannot connect to Xvfb on " + s->m_display);
    bool ready = false;
    while (!(ready = windowManagerRuns(d)) && Clock::now() < deadline) {
        if (exited(s->m_windowManager)) {
            s->m_windowManager = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(d);
    if (!ready)
        return fail("openbox did not take the screen (is the package openbox installed?)");
    ::close(logFd);
    return s;
}

XSession::~XSession()
{
    stop(m_windowManager);
    stop(m_server);
}
