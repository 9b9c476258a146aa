// The receive path of the poll timer, tick by tick against the simulated radio:
// framing, line cutting, the NUL and overflow rules, the bound of RxBuffer, the
// log limit, the capture branch, a dispatch that runs ticks of its own, and a
// radio unplugged mid-session.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LineCutter.h"
#include "link/LinkState.h"
#include "tests/support/SimWindowFixture.h"

namespace {

/** A reply line whose only effect is to set the customer-code edit to @p value. */
std::string customerCode(const std::string& value)
{
    return "$PAVA82,CUSTOMERCODE," + value + "*hh\r\n";
}

class ProtocolReceiveTest : public SimWindowFixture
{
protected:
    /** The window connected to the radio, with the identification pass switched off. */
    TFormMain& open()
    {
        TFormMain& w = startWithRadio();
        w.IdentifyStep = 0;
        return w;
    }

    /** Puts @p bytes into the program's receive queue and runs one tick. */
    void receive(const std::string& bytes)
    {
        radio->send(bytes);
        radio->pump(1000);
        tick();
    }

    std::vector<std::string> memoLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < window->Memo->LineCount(); ++i)
            lines.push_back(window->Memo->Line(i));
        return lines;
    }

    void TearDown() override
    {
        ComPort.ForcedQueueCount = 0;
        SimWindowFixture::TearDown();
    }
};

TEST_F(ProtocolReceiveTest, CommandsAreFramedByteForByteAndDroppedWhileClosed)
{
    open();
    const std::vector<std::string> commands = {"INFO", "RCH,5", "BSYS,3,5,1,4,10,5,2,2,1,2,1,0,1,1,0,2", "",
                                               "RADIOID,\xE9t\xE9 *,"};
    for (const std::string& c : commands)
        SendCommand(c);
    radio->pump(1000, int(commands.size()));
    const auto got = radio->takeCommands();
    ASSERT_EQ(got.size(), commands.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
        EXPECT_EQ(got[i].raw, "$PAVA82," + commands[i] + "*hh\r\n") << "command " << i;

    window->MainMenuClose->Click();
    SendCommand("INFO");
    radio->pump(50);
    EXPECT_EQ(radio->commandCount(), 0u);
}

TEST_F(ProtocolReceiveTest, LinesAreCutAtTheirLineFeedAndBeforeTheirLastStar)
{
    struct Case {
        const char* legend;
        std::vector<std::string> reads;      // one tick after each
        std::vector<std::size_t> logged;     // log size after each read
        std::vector<std::string> log;        // the log at the end
        std::string customer;                // the edit at the end ("-": never dispatched)
        std::string left;                    // RxBuffer at the end
    };
    const std::string pre = "$PAVA82,CUSTOMERCODE,";
    const Case cases[] = {
        {"whole line in one read", {customerCode("77")}, {1}, {pre + "77"}, "77", ""},
        {"split over three reads", {"$PAVA82,CUST", "OMERCODE,7", "8*hh\r\n"}, {0, 0, 1}, {pre + "78"}, "78", ""},
        {"two lines in one read, in order", {customerCode("1") + customerCode("2")}, {2}, {pre + "1", pre + "2"},
         "2", ""},
        {"a line and a half", {customerCode("3") + "$PAVA82,CUS", "TOMERCODE,4*hh\r\n"}, {1, 2},
         {pre + "3", pre + "4"}, "4", ""},
        {"tail after the star belongs to no field", {pre + "5*41\r\n"}, {1}, {pre + "5"}, "5", ""},
        {"two stars: only the last one cuts", {pre + "8*9*hh\r\n"}, {1}, {pre + "8*9"}, "8*9", ""},
        {"no star: neither logged nor dispatched", {pre + "10\r\n"}, {0}, {}, "-", ""},
        {"a star after the line feed is no part of the line", {pre + "13\r\n*hh\n"}, {1}, {""}, "-", ""},
        {"noise before the prefix: logged only", {"~#" + customerCode("11")}, {1}, {"~#" + pre + "11"}, "-", ""},
        {"kind compared with case", {"$PAVA82,customercode,12*hh\r\n"}, {1}, {"$PAVA82,customercode,12"}, "-", ""},
        {"kind compared whole", {"$PAVA82,CUSTOMERCODEX,12*hh\r\n"}, {1}, {"$PAVA82,CUSTOMERCODEX,12"}, "-", ""},
        {"NUL ends the read's text",
         {customerCode("5") + "$PAVA82,CUST" + std::string(1, '\0') + "OMERCODE,6*hh\r\n", "OMERCODE,7*hh\r\n"},
         {1, 2}, {pre + "5", pre + "7"}, "7", ""},
        {"unfinished text waits", {customerCode("9") + "$PAVA82,CU"}, {1}, {pre + "9"}, "9", "$PAVA82,CU"},
    };

    TFormMain& w = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        w.Memo->Clear();
        w.EditCustomerCode->SetText("-");
        RxBuffer.reset();
        for (std::size_t i = 0; i < c.reads.size(); ++i) {
            receive(c.reads[i]);
            EXPECT_EQ(std::size_t(w.Memo->LineCount()), c.logged[i]) << "after read " << i;
        }
        EXPECT_EQ(memoLines(), c.log);
        EXPECT_EQ(w.EditCustomerCode->Text(), c.customer);
        ASSERT_TRUE(RxBuffer.has_value());
        EXPECT_EQ(*RxBuffer, c.left);
        EXPECT_TRUE(w.TimerSys->Enabled());
    }
    EXPECT_EQ(radio->commandCount(), 0u);
}

TEST_F(ProtocolReceiveTest, FullReadIsTakenAndAnOverfullQueueIsPurgedUnread)
{
    TFormMain& w = open();

    // 4095 bytes waiting: one read takes the whole line.
    const std::string value(4095 - customerCode("").size(), '7');
    receive(customerCode(value));
    EXPECT_EQ(w.EditCustomerCode->Text(), value);
    EXPECT_EQ(w.Memo->LineCount(), 1);

    // 4096 waiting (a pty stops at 4095, so the count is forced): the queue and the
    // unfinished text go, nothing is read, logged or polled, the timer keeps running.
    receive("$PAVA82,CUST");
    ASSERT_EQ(*RxBuffer, "$PAVA82,CUST");
    radio->send(customerCode("1"));
    radio->pump(1000);
    ComPort.ForcedQueueCount = 4096;
    PollTicks = 42;
    tick();
    ComPort.ForcedQueueCount = 0;
    EXPECT_EQ(*RxBuffer, "");
    EXPECT_EQ(w.Memo->LineCount(), 1);
    EXPECT_EQ(w.EditCustomerCode->Text(), value);
    EXPECT_EQ(PollTicks, 42u);
    EXPECT_TRUE(w.TimerSys->Enabled());
    ASSERT_TRUE(ComPort.UpdateStatus());
    EXPECT_EQ(ComPort.Status.cbInQue, 0u);

    // The rest of a line cut off by the purge fails the prefix test.
    receive("OMERCODE,2*hh\r\n");
    EXPECT_EQ(memoLines().back(), "OMERCODE,2");
    EXPECT_EQ(w.EditCustomerCode->Text(), value);
}

TEST_F(ProtocolReceiveTest, TextWithoutLineFeedKeepsOnlyItsNewestBytes)
{
    TFormMain& w = open();
    std::string stream;
    for (int i = 0; i < 4; ++i) {
        std::string junk;
        for (int k = 0; k < 3000; ++k)
            junk += char('a' + (i * 3000 + k) % 26);
        stream += junk;
        receive(junk);
        ASSERT_LE(RxBuffer->size(), RxBufferLimit);
    }
    EXPECT_EQ(*RxBuffer, stream.substr(stream.size() - RxBufferLimit));

    // The junk ends as one (logged, undispatched) line; the next line gets through.
    receive("*\n" + customerCode("31"));
    ASSERT_EQ(w.Memo->LineCount(), 2);
    EXPECT_EQ(w.Memo->Line(0), stream.substr(stream.size() - RxBufferLimit));
    EXPECT_EQ(w.EditCustomerCode->Text(), "31");
    EXPECT_EQ(*RxBuffer, "");
}

TEST_F(ProtocolReceiveTest, EveryOpenStartsWithAnEmptyReceiveBuffer)
{
    TFormMain& w = open();
    receive("$PAVA82,CUSTOMERCODE,7*hh\r\n$PAVA82,CUSTOMER");
    ASSERT_EQ(*RxBuffer, "$PAVA82,CUSTOMER");
    EXPECT_EQ(w.EditCustomerCode->Text(), "7");

    // Bytes of the connection that ended never join the next one's.
    w.MainMenuClose->Click();
    w.MainMenuOpen->Click();
    ASSERT_TRUE(ComPort.Opened);
    EXPECT_EQ(*RxBuffer, "");
    w.IdentifyStep = 0;
    receive("CODE,21*hh\r\n");
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"$PAVA82,CUSTOMERCODE,7", "CODE,21"}));
    EXPECT_EQ(w.EditCustomerCode->Text(), "7");

    // Within a connection an unfinished line still waits for its end.
    receive("$PAVA82,CUSTOMER");
    receive("CODE,21*hh\r\n");
    EXPECT_EQ(w.EditCustomerCode->Text(), "21");
}

// A handler that returns the controls to idle and then shows a message box lets
// ticks run inside the box. Those ticks must carry on with the lines still
// waiting, and the interrupted tick must not handle any of them again.
class BoxRunsTicks : public RecordingResponder
{
public:
    std::function<void()> insideBox;
    int messageBox(const QString& text, const QString& caption, int flags) override
    {
        const int r = RecordingResponder::messageBox(text, caption, flags);
        if (auto f = std::exchange(insideBox, nullptr))
            f();
        return r;
    }
};

TEST_F(ProtocolReceiveTest, TicksInsideAHandlersBoxHandleEachLineOnceInOrder)
{
    TFormMain& w = open();
    BoxRunsTicks boxes;
    setDialogResponder(&boxes);
    bool timerRanDuringHandler = true;
    boxes.insideBox = [&] {
        timerRanDuringHandler = w.TimerSys->Enabled();
        w.UpdateConnectionControls(true); // as a handler ending a transfer does
        radio->send("1*hh\r\n" + customerCode("2") + "$PAVA82,RADIOID,X*hh\r\n");
        radio->pump(1000);
        tick(2); // the box's message loop
    };

    // The unknown country type shows a box while two more lines are waiting.
    receive("$PAVA82,DEVICE_TYPE,NOWHERE*hh\r\n" + customerCode("0") + "$PAVA82,CUSTOMERCODE,");
    setDialogResponder(&*responder);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_FALSE(timerRanDuringHandler);
    EXPECT_EQ(memoLines(), (std::vector<std::string>{"$PAVA82,DEVICE_TYPE,NOWHERE", "$PAVA82,CUSTOMERCODE,0",
                                                     "$PAVA82,CUSTOMERCODE,1", "$PAVA82,CUSTOMERCODE,2",
                                                     "$PAVA82,RADIOID,X"}));
    EXPECT_EQ(w.EditCustomerCode->Text(), "2");
    EXPECT_EQ(w.EditRadioIDACH->Text(), "X");
    EXPECT_EQ(*RxBuffer, "");
    EXPECT_TRUE(w.TimerSys->Enabled());
}

TEST_F(ProtocolReceiveTest, LogIsEmptiedPastAThousandLines)
{
    TFormMain& w = open();
    for (int i = 0; i < 999; ++i)
        w.Memo->AddLine("x");
    receive(customerCode("1"));
    EXPECT_EQ(w.Memo->LineCount(), 1000);
    tick();
    EXPECT_EQ(w.Memo->LineCount(), 1000);

    // The receiving tick that logs line 1001 empties the log at its end.
    receive(customerCode("2"));
    EXPECT_EQ(w.Memo->LineCount(), 0);
    EXPECT_EQ(w.EditCustomerCode->Text(), "2");

    // So does a silent one.
    for (int i = 0; i < 1001; ++i)
        w.Memo->AddLine("x");
    tick();
    EXPECT_EQ(w.Memo->LineCount(), 0);

    w.Memo->AddLine("x");
    w.MemoDblClick();
    EXPECT_EQ(w.Memo->LineCount(), 0);
}

TEST_F(ProtocolReceiveTest, CaptureTickOnlyAdvancesTheCapture)
{
    TFormMain& w = open();
    for (int i = 0; i < 1001; ++i)
        w.Memo->AddLine("x");
    // Waiting for the frame, with a reply line in the queue: the tick leaves the
    // bytes, the poll count and the log alone and keeps the timer running.
    w.ButtonGetScreen->Tag = 2;
    radio->send(customerCode("5"));
    radio->pump(1000);
    PollTicks = 7;
    w.TimerSys->setEnabled(false);
    tick();
    EXPECT_EQ(PollTicks, 7u);
    EXPECT_EQ(w.Memo->LineCount(), 1001);
    EXPECT_EQ(w.EditCustomerCode->Text(), "");
    EXPECT_TRUE(w.TimerSys->Enabled());

    // With the port closed a capture tick does nothing at all, not even close.
    ComPort.Close();
    w.TntPageControl->setActivePage(w.TntTabSheetFactory);
    tick();
    EXPECT_EQ(w.TntPageControl->ActivePage(), w.TntTabSheetFactory);
    EXPECT_EQ(w.CaptureState(), 2);
}

TEST_F(ProtocolReceiveTest, UnpluggedRadioClosesTheConnectionAndCanComeBack)
{
    TFormMain& w = open();
    receive("$PAVA82,CUSTOMER");
    radio->hangUp();
    tick();
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_FALSE(w.TimerSys->Enabled());
    EXPECT_TRUE(w.MainMenuOpen->isVisible());
    EXPECT_EQ(w.MainMenuConnection->ImageIndex(), 0);
    EXPECT_TRUE(responder->shown.empty());
    tick(); // a stray tick while closed only closes again
    EXPECT_FALSE(ComPort.Opened);

    // Plugged in again under the same by-id name: it opens and identifies.
    ASSERT_TRUE(sim::repointLink(tree.roots().byIdDir + "/" + linkName, radio->replug()));
    w.MainMenuOpen->Click();
    ASSERT_TRUE(ComPort.Opened);
    EXPECT_TRUE(w.TimerSys->Enabled());
    tick(10);
    exchange();
    EXPECT_EQ(takeSent(), std::vector<std::string>{"INFO"});
    // The unfinished line from before the unplugging is gone: the reply is understood.
    ASSERT_EQ(w.Memo->LineCount(), 1);
    EXPECT_EQ(w.Memo->Line(0), "$PAVA82,INFO,B,1.4.2");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");
    tick();
    radio->pump(1000, 1);
    EXPECT_EQ(takeSent(), std::vector<std::string>{"DEVICE_TYPE"});
}

} // namespace
