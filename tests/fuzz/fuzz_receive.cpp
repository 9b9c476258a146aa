// Arbitrary bytes from the radio, arriving in arbitrary pieces, through the real
// receive path: each piece is written to a pseudo-terminal that the real main
// window has open as its port, then one tick of the poll timer reads it, cuts
// lines and hands them to the reply handlers, or, while a screen capture runs,
// assembles the frame, reads the radio's short answer, purges a stale frame and
// writes the JPEG files. The same pieces also go through the line cutter alone.
// Nothing may crash or misbehave.
//
// Input layout: bytes are taken from the front as the stream; the bytes at the
// back choose the state at the start (a transfer, the identification or a step
// of the capture) and the size of every piece (see FuzzedDataProvider). A
// transfer is started by its button, a write on a table of a few valid rows, so
// that the radio's echoes have rows to go on with. tests/fuzz/receive_seeds.py
// writes seeds in this layout; tests/fuzz/receive.dict holds the words of
// the replies and whole echoes of a write.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "link/ComPort.h"
#include "link/LineCutter.h"
#include "link/LinkState.h"
#include "platform/ui/Dialogs.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/PtyPair.h"

namespace {

struct Harness
{
    // The capture saves its pictures on the desktop: a throw-away one.
    QTemporaryDir home;
    QApplication* app = nullptr;
    FakePortTree tree;
    PtyPair radio;
    RecordingResponder responder;
    std::unique_ptr<TFormMain> window;
};

Harness* H = nullptr;

uint32_t queued()
{
    int n = 0;
    return ::ioctl(ComPort.Handle, FIONREAD, &n) == 0 && n > 0 ? uint32_t(n) : 0;
}

/** Whatever the program wrote to the radio is thrown away, so its writes never stall. */
void drainRadio()
{
    char sink[4096];
    while (::read(H->radio.master, sink, sizeof sink) > 0) {
    }
}

/** Writes @p size bytes to the radio's side and waits until the program's queue holds them. */
bool deliver(const uint8_t* bytes, size_t size)
{
    if (queued() > 0)
        ::tcflush(ComPort.Handle, TCIFLUSH); // left by a tick that did not read
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(H->radio.master, bytes + done, size - done);
        if (n > 0)
            done += size_t(n);
        else if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (queued() < size) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
    }
    return true;
}

/** Tables that a write sends whole: four A channels, three B channels. */
void fillTables(TFormMain& w)
{
    Grid* a = w.AdvColumnGridACH;
    a->SetRowCount(5);
    for (int r = 1; r < 5; ++r) {
        a->setCells(0, r, std::to_string(r));
        a->setCells(1, r, FormatFixed5(430.0 + r * 0.5));
        a->setCells(2, r, FormatFixed5(435.0 + r * 0.5));
    }
    Grid* b = w.AdvColumnGridBCH;
    b->SetRowCount(4);
    for (int r = 1; r < 4; ++r) {
        w.ResetBchRow(r);
        b->setCells(1, r, "N" + std::to_string(r));
        b->setCells(2, r, FormatFixed5(446.0 + r * 0.0125));
        b->setCells(3, r, FormatFixed5(446.0 + r * 0.0125));
    }
}

/** The connection open and idle, with the link state as a fresh open leaves it. */
void resetWindow(TFormMain& w)
{
    if (!ComPort.Opened)
        w.MainMenuOpen->Click();
    if (!ComPort.Opened)
        std::abort(); // the harness lost its port: every later input would test nothing
    ComPort.PurgeRx();
    drainRadio();
    w.UpdateConnectionControls(true);
    w.ButtonGetScreen->Tag = CaptureIdle;
    w.ButtonGetScreen->setEnabled(true);
    w.IdentifyStep = 0;
    PollTicks = 0;
    RxBuffer.reset();
    w.Memo->Clear();
    H->responder.shown.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    H = new Harness;
    qputenv("HOME", QFile::encodeName(H->home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(H->home.path() + "/.config"));
    H->app = new QApplication(*argc, *argv);
    setDialogResponder(&H->responder);
    H->tree.addUsbLink("usb-Pava82_Radio_0001-if00", H->radio.slavePath);
    H->window = std::make_unique<TFormMain>();
    H->window->show();
    if (!ComPort.Opened)
        std::abort();
    // libFuzzer leaves through exit(): remove the fake port tree then.
    std::atexit([] { delete H; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TFormMain& w = *H->window;
    resetWindow(w);

    FuzzedDataProvider in(data, size);
    // Replies mean different things while a transfer, the identification or a capture runs.
    switch (in.ConsumeIntegralInRange<int>(0, 8)) {
    case 1: w.TntButtonReadACH->Click(); break;
    case 2: w.TntButtonReadBCH->Click(); break;
    case 3:
        fillTables(w);
        w.AdvStringGridInfo->setCells(1, 0, "A");
        w.TntButtonWriteACH->Click();
        break;
    case 4:
        fillTables(w);
        w.AdvStringGridInfo->setCells(1, 0, "B");
        w.TntButtonWriteBCH->Click();
        break;
    case 5: w.IdentifyStep = 1; break;
    case 6: w.ButtonGetScreenClick(); break;                      // request due
    case 7: w.ButtonGetScreen->Tag = CaptureWaitingFrame; break; // frame awaited
    case 8: w.ButtonGetScreen->Tag = CaptureSaveDue; break;       // save due
    default: break;
    }
    if (TransferRunning())
        w.UpdateConnectionControls(false);

    std::string cutterBuffer;
    while (in.remaining_bytes() > 0 && ComPort.Opened) {
        // Mostly small pieces, as at 9600 baud; now and then a large one, a frame's
        // worth, or a run of silent ticks (a capture purges a frame stale for a second).
        const uint8_t c = in.ConsumeIntegral<uint8_t>();
        const size_t piece = c < 16 ? 0 : c < 208 ? 1 + c % 32 : c < 224 ? 384 + c % 4 : 1 + size_t(c - 224) * 128;
        const int silentTicks = c < 4 ? 100 : 1;
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(piece);

        // The cutter alone: lines come out whole, and the unfinished rest stays bounded.
        AppendRead(cutterBuffer, reinterpret_cast<const char*>(bytes.data()), bytes.size());
        while (auto line = TakeReplyLine(cutterBuffer))
            if (line->find('\n') != std::string::npos)
                std::abort();
        BoundUnfinishedLine(cutterBuffer);
        if (cutterBuffer.size() > RxBufferLimit || cutterBuffer.find('\n') != std::string::npos)
            std::abort();

        if (!bytes.empty() && !deliver(bytes.data(), bytes.size()))
            std::abort();
        for (int t = 0; t < silentTicks && ComPort.Opened; ++t)
            w.TimerSysTimer();
        drainRadio();
    }
    // Keep the desktop small: pictures saved by this input go.
    QDir(H->home.path() + "/Desktop").removeRecursively();
    QCoreApplication::sendPostedEvents();
    return 0;
}
