// What the program costs while it sits connected to an identified radio and
// nothing happens: the 10 ms poll timer keeps running, so its idle tick must be
// cheap. Measured against a bare Qt Widgets window, each in a child process of
// its own so neither's start-up or memory colours the other's figures.
//
// bench_idle_cost [seconds [rounds]]   (default 10 s, 1 round; offscreen platform)

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "app/Radio_Config_Tool.h"
#include "bench/RunSelf.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"
#include "tools/sim/SimRadio.h"


namespace {

using Clock = std::chrono::steady_clock;

/**
 * CPU time in seconds of this thread (@p wholeProcess false) or of every thread of
 * the process, as the scheduler counts it to the nanosecond. getrusage() samples at
 * the scheduler's tick, which says little about a thread that runs for tens of
 * microseconds every 10 ms.
 */
double cpuSeconds(bool wholeProcess)
{
    auto read = [](const std::string& path) {
        unsigned long long ns = 0;
        if (FILE* f = std::fopen(path.c_str(), "r")) {
            if (std::fscanf(f, "%llu", &ns) != 1)
                ns = 0;
            std::fclose(f);
        }
        return double(ns) / 1e9;
    };
    if (!wholeProcess)
        return read("/proc/thread-self/schedstat");
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        total += read(task.path().string() + "/schedstat");
    return total;
}

long peakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

/** Runs the event loop for @p ms milliseconds. */
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/** Runs the event loop until @p done holds or @p ms pass. */
template <class F>
bool runUntil(F done, int ms)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (!done() && Clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    return done();
}

/** One measured idle period: process and GUI-thread CPU as a share of one core. */
struct Figures {
    double wall = 0, process = 0, gui = 0;
};

Figures measureIdle(int seconds)
{
    const double p0 = cpuSeconds(true), t0 = cpuSeconds(false);
    const auto w0 = Clock::now();
    idle(seconds * 1000);
    Figures f;
    f.wall = std::chrono::duration<double>(Clock::now() - w0).count();
    f.process = (cpuSeconds(true) - p0) / f.wall;
    f.gui = (cpuSeconds(false) - t0) / f.wall;
    return f;
}

int runBare(int argc, char** argv, int seconds, bool withTimer)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("bare")));
    window.resize(1000, 700);
    window.show();
    // The floor of any 10 ms poll: the same timer with an empty handler.
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [] {});
    if (withTimer)
        timer.start(10);
    idle(500); // settle
    const Figures f = measureIdle(seconds);
    std::printf("%.6f %.6f %ld 0 0\n", f.process, f.gui, peakRssKb());
    return 0;
}

int runProgram(int argc, char** argv, int seconds)
{
    QApplication app(argc, argv);
    ScopedResponder responder;
    FakePortTree tree;
    sim::SimRadio radio;
    tree.addUsbLink("usb-Pava82_Radio_0001-if00", radio.slavePath());
    radio.start();

    auto window = std::make_unique<TFormMain>();
    window->show();
    TFormMain& w = *window;
    if (!ComPort.Opened || !runUntil([&] { return w.IdentifyStep == 0 && w.DeviceVariant() != 0; }, 5000)) {
        std::fprintf(stderr, "the radio was not identified\n");
        return 1;
    }
    idle(500); // the pass ends with one silent poll; let everything settle

    // Count the ticks and the time spent inside them.
    long ticks = 0;
    qint64 insideNs = 0;
    auto tickHandler = w.TimerSys->OnTimer;
    w.TimerSys->OnTimer = [&] {
        QElapsedTimer t;
        t.start();
        tickHandler();
        insideNs += t.nsecsElapsed();
        ++ticks;
    };
    const uint64_t sentBefore = radio.bytesReceived();
    const Figures f = measureIdle(seconds);
    const uint64_t sent = radio.bytesReceived() - sentBefore;
    radio.stop();
    if (sent != 0 || !ComPort.Opened)
        std::fprintf(stderr, "warning: not idle (%llu bytes sent, port %s)\n", (unsigned long long)sent,
                     ComPort.Opened ? "open" : "closed");
    std::printf("%.6f %.6f %ld %ld %.3f\n", f.process, f.gui, peakRssKb(), ticks,
                ticks ? double(insideNs) / double(ticks) / 1000.0 : 0.0);
    window.reset();
    return 0;
}

struct ChildResult {
    bool ok = false;
    double process = 0, gui = 0, usPerTick = 0;
    long rssKb = 0, ticks = 0;
};

ChildResult runChild(const char* mode, int seconds)
{
    ChildResult r;
    std::string text;
    r.ok = RunSelf({mode, std::to_string(seconds)}, text)
        && std::sscanf(text.c_str(), "%lf %lf %ld %ld %lf", &r.process, &r.gui, &r.rssKb, &r.ticks, &r.usPerTick)
            == 5;
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && std::strcmp(argv[1], "--bare") == 0)
        return runBare(1, argv, std::atoi(argv[2]), false);
    if (argc >= 3 && std::strcmp(argv[1], "--bare-timer") == 0)
        return runBare(1, argv, std::atoi(argv[2]), true);
    if (argc >= 3 && std::strcmp(argv[1], "--program") == 0)
        return runProgram(1, argv, std::atoi(argv[2]));

    const int seconds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 10;
    const int rounds = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 1;
    std::printf("idle for %d s per run, offscreen; CPU as a share of one core (scheduler time), peak RSS\n", seconds);
    std::printf("round  %-38s %9s %11s %10s\n", "", "process", "GUI thread", "peak RSS");
    for (int round = 1; round <= rounds; ++round) {
        const struct {
            const char* mode;
            const char* legend;
        } runs[] = {{"--bare", "bare Qt Widgets window"},
                    {"--bare-timer", "bare window, empty 10 ms timer"},
                    {"--program", "connected, identified, idle"}};
        for (const auto& run : runs) {
            const ChildResult r = runChild(run.mode, seconds);
            if (!r.ok) {
                std::fprintf(stderr, "the run %s failed\n", run.mode);
                return 1;
            }
            std::printf("%5d  %-38s %7.3f %% %9.3f %% %6.1f MiB\n", round, run.legend, 100 * r.process, 100 * r.gui,
                        r.rssKb / 1024.0);
            if (r.ticks > 0)
                std::printf("%5s  %-38s %7.3f %%  (%ld ticks, %.1f per second, %.2f us each)\n", "", "inside the tick",
                            100 * r.usPerTick * 1e-6 * double(r.ticks) / seconds, r.ticks,
                            double(r.ticks) / seconds, r.usPerTick);
        }
    }
    std::printf("(process includes the simulated radio's thread)\n");
    return 0;
}
