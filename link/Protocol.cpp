// The poll timer's tick, line cutting and the reply dispatcher.
// A read may hold half a line or several lines, and a reply handler may show a
// message box whose loop runs further ticks before the cutting loop that called
// it resumes; so a line leaves RxBuffer before its handler runs, and every loop
// looks at RxBuffer afresh after each dispatch.

#include <string>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LineCutter.h"
#include "link/LinkState.h"
#include "link/Wire.h"

namespace {

/** Size of the tick's read buffer; this many bytes waiting are thrown away unread. */
constexpr uint32_t ReadBufferSize = 4096;
/** A log holding more lines than this is emptied at the end of a tick. */
constexpr int MemoLineLimit = 1000;

/**
 * Hands every complete line in RxBuffer to the dispatcher, in order. A line is
 * taken out of the buffer before its handler runs, and nothing of the buffer is
 * held across the call, so ticks nested in a handler's message box go on where
 * this one stopped and no line is handled twice.
 */
void cutLines(TFormMain& w)
{
    while (RxBuffer) {
        std::optional<std::string> line = TakeReplyLine(*RxBuffer);
        if (!line)
            break;
        w.ProcessReply(*line);
    }
    if (RxBuffer)
        BoundUnfinishedLine(*RxBuffer);
}

/** One poll after a silence: the next identification query, or the running transfer's request again. */
void poll(TFormMain& w)
{
    PollTicks = 0;
    if (w.IdentifyStep != 0) {
        const int step = w.IdentifyStep++;
        if (step >= 1 && step <= int(IdentifyQueries.size()))
            SendCommand(IdentifyQueries[step - 1]);
        else if (step > int(IdentifyQueries.size()))
            w.IdentifyStep = 0;
    } else {
        w.RepeatTransferRequest();
    }
}

} // namespace

void TFormMain::TimerSysTimer()
{
    // A radio unplugged in any state closes the port: the controls go to the closed state.
    const bool hungUp = ComPort.Opened && !ComPort.UpdateStatus() && ComPort.LastError != 0;

    // A capture owns the port while it runs; the tick only advances it.
    if (CaptureState() > CaptureIdle) {
        if (hungUp)
            MainMenuClose->Click();
        else if (ComPort.Opened) {
            TimerSys->setEnabled(false);
            ScreenCaptureStep();
            TimerSys->setEnabled(true);
        }
        return;
    }

    if (hungUp)
        MainMenuClose->Click(); // the device is gone; the silent path below finds the port closed

    const uint32_t waiting = ComPort.Status.cbInQue;
    if (waiting > 0 && ComPort.Opened) {
        if (!RxBuffer)
            RxBuffer.emplace();
        if (waiting >= ReadBufferSize) {
            // More than one read can take: the radio is out of step; start afresh.
            PurgeReceived();
            return;
        }
        char bytes[ReadBufferSize];
        const uint32_t got = ComPort.Read(bytes, waiting);
        // No tick may start from a handler's message box until the handler allows it.
        TimerSys->setEnabled(false);
        AppendRead(*RxBuffer, bytes, got);
        cutLines(*this);
        // Bytes came: a transfer waits a full time-out again; otherwise the next silent tick polls.
        PollTicks = TransferRunning() ? 0 : PollLimit;
    } else {
        if (!ComPort.Opened) {
            MainMenuClose->Click();
            return;
        }
        if (++PollTicks >= PollLimit)
            poll(*this);
    }

    if (Memo->LineCount() > MemoLineLimit)
        Memo->Clear();
    TimerSys->setEnabled(true);
}

void TFormMain::ProcessReply(const std::string& line)
{
    Memo->AddLine(line);

    const std::string kind = ReplyKind(line);
    if (kind.empty())
        return;

    // Compared byte for byte, in this order; the first equal kind wins.
    if (kind == Kind::Rch)
        onRchReply(line);
    else if (kind == Kind::Brch)
        onBrchReply(line);
    else if (kind == Kind::Bsys)
        onBsysReply(line);
    else if (kind == Kind::Pch)
        onPchReply(line);
    else if (kind == Kind::Bpch)
        ; // echo of a written B channel: a B write moves on with the BRCH reply
    else if (kind == Kind::Info)
        onInfoReply(line);
    else if (kind == Kind::DateTime)
        onDateTimeReply(line);
    else if (kind == Kind::DeviceSn)
        onDeviceSnReply(line);
    else if (kind == Kind::AreaCode)
        onAreaCodeReply(line);
    else if (kind == Kind::CustomerCode)
        onCustomerCodeReply(line);
    else if (kind == Kind::RFactory)
        onRFactoryReply(line);
    else if (kind == Kind::RadioId)
        onRadioIdReply(line);
    else if (kind == Kind::Pcode)
        onPcodeReply(line);
    else if (kind == Kind::DeviceType)
        onDeviceTypeReply(line);
    else if (kind == Kind::TxOn)
        onTxOnReply();
    else if (kind == Kind::TxOff)
        onTxOffReply();
    else if (kind == Kind::Done || kind == Kind::SendFfskOk) {
        // acknowledges a write or an FSK text; nothing waits for it
    }
}

void TFormMain::MemoDblClick()
{
    Memo->Clear();
}
