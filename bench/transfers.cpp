// How close the four table transfers come to the speed of the serial line.
// The real program (offscreen window, its own 10 ms poll timer and event loop)
// reads and writes an A table of 199 channels and a B table of 32 against the
// simulated radio, which answers at once and paces its bytes at 9600 baud.
// Each transfer is timed from the click to the tick that handles the radio's
// last answer (the answer to PCHOK, BSYS or the settings write included), and
// set against the time its bytes need on the line: bytes x 10 bits / 9600.
//
// bench_transfers   (offscreen platform)

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ToneTables.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"
#include "tools/sim/SimRadio.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double BitsPerByte = 10.0;
constexpr double Baud = 9600.0;

struct Result {
    const char* name;
    double seconds = 0;
    uint64_t toRadio = 0, fromRadio = 0;
    int exchanges = 0;
    long ticks = 0;
    double insideTicks = 0;  // seconds spent in the tick handler
    bool ok = false;
};

/** Runs the event loop until @p done holds after a tick, or @p ms pass; returns when it held. */
class TickWatch
{
public:
    explicit TickWatch(TFormMain& w)
        : m_w(w)
        , m_tick(w.TimerSys->OnTimer)
    {
        m_limit.setSingleShot(true);
        QObject::connect(&m_limit, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        m_w.TimerSys->OnTimer = [this] {
            const auto t0 = Clock::now();
            m_tick();
            const auto t1 = Clock::now();
            m_inside += std::chrono::duration<double>(t1 - t0).count();
            ++m_ticks;
            if (m_done && !m_doneAt && m_done()) {
                m_doneAt = t1;
                m_loop.quit();
            }
        };
    }
    ~TickWatch() { m_w.TimerSys->OnTimer = m_tick; }

    /** Starts counting; @p done is checked after every tick. */
    void arm(std::function<bool()> done)
    {
        m_done = std::move(done);
        m_doneAt.reset();
        m_ticks = 0;
        m_inside = 0;
    }
    bool wait(int ms)
    {
        if (!m_doneAt) {
            m_limit.start(ms);
            m_loop.exec();
            m_limit.stop();
        }
        m_done = nullptr;
        return m_doneAt.has_value();
    }
    Clock::time_point doneAt() const { return *m_doneAt; }
    long ticks() const { return m_ticks; }
    double inside() const { return m_inside; }

private:
    TFormMain& m_w;
    std::function<void()> m_tick;
    std::function<bool()> m_done;
    std::optional<Clock::time_point> m_doneAt;
    QEventLoop m_loop;
    QTimer m_limit;
    long m_ticks = 0;
    double m_inside = 0;
};

bool lastLogLineStarts(TFormMain& w, const char* prefix)
{
    const int n = w.Memo->LineCount();
    return n > 0 && w.Memo->Line(n - 1).rfind(prefix, 0) == 0;
}

Result measure(const char* name, TFormMain& w, sim::SimRadio& radio, TickWatch& watch, Button* start,
               std::function<bool()> done)
{
    Result r{name};
    w.Memo->Clear();
    radio.clearCommands();
    const uint64_t in0 = radio.bytesReceived(), out0 = radio.bytesSent();
    watch.arm(std::move(done));
    const auto t0 = Clock::now();
    start->Click();
    r.ok = watch.wait(120000);
    if (r.ok)
        r.seconds = std::chrono::duration<double>(watch.doneAt() - t0).count();
    r.toRadio = radio.bytesReceived() - in0;
    r.fromRadio = radio.bytesSent() - out0;
    r.exchanges = int(radio.commandCount());
    r.ticks = watch.ticks();
    r.insideTicks = watch.inside();
    return r;
}

/** Opens the port again, as after plugging in another radio, and waits for its identification. */
bool identify(TFormMain& w, TickWatch& watch, const char* type)
{
    w.MainMenuClose->Click();
    w.MainMenuOpen->Click();
    watch.arm([&w, type] { return w.IdentifyStep == 0 && w.AdvStringGridInfo->Cells(1, 0) == type; });
    return ComPort.Opened && watch.wait(10000);
}

void fillA(TFormMain& w, int n)
{
    Grid* g = w.AdvColumnGridACH;
    g->SetRowCount(n + 2);
    for (int r = 1; r <= n; ++r) {
        g->setCells(0, r, std::to_string(r));
        g->setCells(1, r, FormatFixed5((410000000 + r * 43750) / 1e6));
        g->setCells(2, r, FormatFixed5((470000000 - r * 25000) / 1e6));
    }
    for (int c = 0; c < 3; ++c)
        g->setCells(c, n + 1, c == 0 ? std::to_string(n + 1) : std::string());
}

void fillB(TFormMain& w)
{
    Grid* g = w.AdvColumnGridBCH;
    g->SetRowCount(33);
    for (int r = 1; r <= 32; ++r) {
        w.ResetBchRow(r);
        g->setCells(1, r, "Bench " + std::to_string(r));
        g->setCells(2, r, FormatFixed5((446000000 + r * 12500) / 1e6));
        g->setCells(3, r, FormatFixed5((446000000 + r * 6250) / 1e6));
        g->setCells(4, r, ToneNames[r * 37]);
        g->setCells(5, r, ToneNames[r * 11]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScopedResponder responder;
    FakePortTree tree;

    sim::RadioState aState = sim::RadioState::defaults("A", "1.3.0");
    aState.aTable.clear();
    for (uint32_t i = 0; i < 199; ++i)
        aState.aTable.push_back({400000000u + i * 312500u, 481000000u - i * 125000u});
    sim::SimRadio radio(aState);
    tree.addUsbLink("usb-Pava82_Radio_0001-if00", radio.slavePath());
    radio.setPacing(true);
    radio.start();

    auto window = std::make_unique<TFormMain>();
    window->show();
    TFormMain& w = *window;
    TickWatch watch(w);
    watch.arm([&w] { return w.IdentifyStep == 0 && w.AdvStringGridInfo->Cells(1, 0) == "A"; });
    if (!ComPort.Opened || !watch.wait(10000)) {
        std::fprintf(stderr, "the A radio was not identified\n");
        return 1;
    }

    Result results[4];
    results[0] = measure("read A, 199 channels", w, radio, watch, w.TntButtonReadACH, [] { return !TransferRunning(); });
    const bool readA = w.AdvColumnGridACH->RowCount() == 200;

    fillA(w, 199);
    results[1] = measure("write A, 199 channels", w, radio, watch, w.TntButtonWriteACH,
                         [&w] { return !TransferRunning() && lastLogLineStarts(w, "$PAVA82,DONE"); });
    const auto aTable = radio.state().aTable;
    const bool wroteA = aTable.size() == 199 && aTable[198].txHz == 410000000u + 199 * 43750u;

    radio.setState(sim::RadioState::defaults("B", "1.4.2"));
    if (!identify(w, watch, "B")) {
        std::fprintf(stderr, "the B radio was not identified\n");
        return 1;
    }
    results[2] = measure("read B, 32 channels", w, radio, watch, w.TntButtonReadBCH,
                         [&w] { return !TransferRunning() && lastLogLineStarts(w, "$PAVA82,BSYS,"); });
    const bool readB = w.AdvColumnGridBCH->RowCount() == 33 && w.AdvColumnGridBCH->Cells(1, 32) == "CH32    ";

    fillB(w);
    results[3] = measure("write B, 32 channels", w, radio, watch, w.TntButtonWriteBCH,
                         [&w] { return !TransferRunning() && lastLogLineStarts(w, "$PAVA82,DONE"); });
    const bool wroteB = radio.state().bTable[31].name == "Bench 32";
    radio.stop();

    std::printf("9600 baud, 10 bits a byte; the radio answers at once and paces its own bytes\n\n");
    std::printf("%-22s %9s %9s %9s %9s %9s %7s %9s %9s %9s\n", "transfer", "time s", "to radio", "from", "bytes",
                "wire s", "ratio", "both-way", "wait/exch", "tick us");
    bool allOk = readA && wroteA && readB && wroteB && responder->shown.empty();
    for (const Result& r : results) {
        const uint64_t bytes = r.toRadio + r.fromRadio;
        const double wire = double(bytes) * BitsPerByte / Baud;
        // What the line does not explain: the time from a reply's last byte to the next request.
        const double fromWire = double(r.fromRadio) * BitsPerByte / Baud;
        const double wait = r.exchanges ? (r.seconds - fromWire) / r.exchanges * 1000.0 : 0.0;
        // The pty hands the program's own bytes over at once; on a real line they take their time too.
        const double bothWay = (r.seconds + double(r.toRadio) * BitsPerByte / Baud) / wire;
        std::printf("%-22s %9.3f %9llu %9llu %9llu %9.3f %7.3f %9.3f %7.2fms %9.1f%s\n", r.name, r.seconds,
                    (unsigned long long)r.toRadio, (unsigned long long)r.fromRadio, (unsigned long long)bytes, wire,
                    r.seconds / wire, bothWay, wait, r.ticks ? r.insideTicks / double(r.ticks) * 1e6 : 0.0,
                    r.ok ? "" : "  (did not finish)");
        allOk = allOk && r.ok;
    }
    std::printf("\nratio: time / wire time of all bytes; both-way: as if the program's bytes were paced as well\n");
    std::printf("wait/exch: time per exchange beyond the radio's own bytes on the line (the program's reaction)\n");
    std::printf("tick us: average time inside one poll tick during the transfer\n");
    if (!allOk)
        std::printf("warning: a transfer did not end as expected (A read %d, A write %d, B read %d, B write %d, "
                    "%d boxes)\n",
                    readA, wroteA, readB, wroteB, int(responder->shown.size()));
    window.reset();
    return allOk ? 0 : 1;
}
