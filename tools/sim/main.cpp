// pava82-sim: the simulated radio on a pty, for trying the program by hand.
// Prints the slave path (and points --link at it), then serves until killed.
// SIGUSR1 unplugs the radio, SIGUSR2 plugs it in again on a fresh pty.

#include "tools/sim/SimRadio.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <unistd.h>

namespace {

void usage(std::FILE* to)
{
    std::fputs("usage: pava82-sim [--type A|B] [--firmware VERSION] [--link PATH] [--pace] [--log]\n"
               "  --type A|B       radio type reported by INFO (default B)\n"
               "  --firmware VER   firmware version reported by INFO (default 1.4.2)\n"
               "  --link PATH      keep a symbolic link at PATH pointing to the slave side\n"
               "  --pace           send at 9600 baud instead of all at once\n"
               "  --log            print every line received to standard output\n"
               "Signals: USR1 unplugs the radio, USR2 plugs it in on a fresh pty, INT/TERM end.\n",
               to);
}

// The received line as printable text: control bytes and bytes from 0x7F up as \xNN.
std::string printable(const std::string& raw)
{
    std::string out;
    for (unsigned char ch : raw) {
        if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        }
    }
    return out;
}

bool pointLink(const std::string& link, const std::string& target)
{
    if (link.empty())
        return true;
    if (sim::repointLink(link, target))
        return true;
    std::fprintf(stderr, "pava82-sim: cannot point %s to %s: %s\n", link.c_str(), target.c_str(),
                 std::strerror(errno));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string type = "B";
    std::string firmware = "1.4.2";
    std::string link;
    bool pace = false;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--type" && hasValue && (std::string(argv[i + 1]) == "A" || std::string(argv[i + 1]) == "B")) {
            type = argv[++i];
        } else if (arg == "--firmware" && hasValue) {
            firmware = argv[++i];
        } else if (arg == "--link" && hasValue) {
            link = argv[++i];
        } else if (arg == "--pace") {
            pace = true;
        } else if (arg == "--log") {
            log = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(stdout);
            return 0;
        } else {
            usage(stderr);
            return 2;
        }
    }

    // The signals are taken by sigtimedwait below, so block them before the
    // radio's thread starts and inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2})
        sigaddset(&signals, s);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        sim::SimRadio radio(sim::RadioState::defaults(type, firmware));
        radio.setPacing(pace);
        std::printf("%s\n", radio.slavePath().c_str());
        std::fflush(stdout);
        if (!pointLink(link, radio.slavePath()))
            return 1;
        radio.start();

        int exitCode = 0;
        for (;;) {
            const timespec tick{0, 100'000'000};
            const int sig = sigtimedwait(&signals, nullptr, &tick);
            if (log) {
                for (const sim::Command& c : radio.takeCommands())
                    std::printf("<- %s\n", printable(c.raw).c_str());
                std::fflush(stdout);
            } else {
                radio.clearCommands();  // a long session would keep every line otherwise
            }
            if (sig == SIGUSR1) {
                radio.hangUp();
                std::printf("unplugged\n");
                std::fflush(stdout);
            } else if (sig == SIGUSR2) {
                const std::string path = radio.replug();
                std::printf("%s\n", path.c_str());
                std::fflush(stdout);
                pointLink(link, path);
            } else if (sig > 0) {
                break;
            } else if (sig < 0 && errno != EAGAIN && errno != EINTR) {
                std::perror("pava82-sim: sigtimedwait");
                exitCode = 1;
                break;
            }
        }
        radio.stop();
        // Remove the link only while it is still ours.
        char target[4096];
        const ssize_t n = link.empty() ? -1 : ::readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && std::string(target, static_cast<std::size_t>(n)) == radio.slavePath())
            ::unlink(link.c_str());
        return exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pava82-sim: %s\n", e.what());
        return 1;
    }
}
