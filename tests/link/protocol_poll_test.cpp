// The poll of the silent ticks, tick by tick against the simulated radio: the
// identification pass after an open, and the re-send of a running transfer's
// request after each silence of 100 ticks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/SimWindowFixture.h"

namespace {

using Texts = std::vector<std::string>;

class ProtocolPollTest : public SimWindowFixture
{
protected:
    /** Ticks until one polls (PollTicks back at 0); the number of ticks it took. */
    int ticksUntilPoll(int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            tick();
            if (PollTicks == 0)
                return n;
        }
        return limit + 1;
    }

    /** Lets the radio hear what went out; at least @p count commands are awaited. */
    Texts heard(int count = 1)
    {
        radio->pump(1000, count);
        return takeSent();
    }

    /**
     * Ticks @p n times and lets the radio hear what went out: @p expected commands
     * are waited for; with none expected, a short while shows that none came.
     */
    Texts tickAndCollect(int n, int expected = 0)
    {
        tick(n);
        if (expected > 0)
            return heard(expected);
        radio->pump(20);
        return takeSent();
    }
};

TEST_F(ProtocolPollTest, SilentRadioGetsEachIdentificationQueryOnceAHundredTicksApart)
{
    radio = std::make_unique<sim::SimRadio>();
    radio->addFault(sim::Fault::silent().always());
    tree.addUsbLink(linkName, radio->slavePath());
    TFormMain& w = start();
    ASSERT_TRUE(ComPort.Opened);

    const Texts queries = {"INFO", "DEVICE_TYPE", "RADIOID", "DEVICESN", "AREACODE", "PCODE"};
    for (std::size_t i = 0; i < queries.size(); ++i) {
        const int wait = i == 0 ? 10 : 100;
        EXPECT_TRUE(tickAndCollect(wait - 1).empty()) << "before " << queries[i];
        EXPECT_EQ(tickAndCollect(1, 1), Texts{queries[i]});
    }
    // One more poll ends the pass without sending; later polls send nothing.
    EXPECT_EQ(w.IdentifyStep, 7);
    EXPECT_TRUE(tickAndCollect(100).empty());
    EXPECT_EQ(w.IdentifyStep, 0);
    EXPECT_TRUE(tickAndCollect(300).empty());
    EXPECT_EQ(w.Memo->LineCount(), 0);
    EXPECT_TRUE(ComPort.Opened);
}

TEST_F(ProtocolPollTest, AnsweringRadioIsIdentifiedAtTheSpeedOfItsReplies)
{
    TFormMain& w = startWithRadio();
    tick(10);
    for (int reply = 0; reply < 6; ++reply) {
        exchange();  // the radio answers, the tick receives
        tick();      // the first silent tick polls at once
    }
    EXPECT_EQ(takeSent(), (Texts{"INFO", "DEVICE_TYPE", "RADIOID", "DEVICESN", "AREACODE", "PCODE"}));
    ASSERT_EQ(w.Memo->LineCount(), 6);
    EXPECT_EQ(w.Memo->Line(5).rfind("$PAVA82,PCODE,", 0), 0u);
    EXPECT_EQ(w.IdentifyStep, 0);
    EXPECT_TRUE(tickAndCollect(250).empty());

    // What the replies did: a B radio with its values on the device page.
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");
    EXPECT_EQ(w.DeviceVariant(), 4);
    EXPECT_TRUE(w.TntTabSheetBType->TabVisible());
    EXPECT_EQ(w.EditPCODE->Text(), "PCM0123456789ABC");
}

TEST_F(ProtocolPollTest, RunningReadAsksAgainAfterEveryHundredSilentTicks)
{
    TFormMain& w = startWithRadio();
    radio->addFault(sim::Fault::silent().on("BRCH").always());
    w.IdentifyStep = 0;
    ReadBIndex = 5;
    PollTicks = 0;

    EXPECT_EQ(ticksUntilPoll(250), 100);
    EXPECT_EQ(heard(), Texts{"BRCH,5"});
    EXPECT_EQ(ticksUntilPoll(250), 100);
    EXPECT_EQ(heard(), Texts{"BRCH,5"});

    // Any received byte starts the wait anew: bytes that make no line, or a line
    // of another kind.
    for (const std::string bytes : {"zz", "$PAVA82,DONE*hh\r\n"}) {
        SCOPED_TRACE(bytes);
        tick(60);
        radio->send(bytes);
        radio->pump(1000);
        tick();
        EXPECT_EQ(PollTicks, 0u);
        EXPECT_EQ(ticksUntilPoll(250), 100);
        EXPECT_EQ(heard(), Texts{"BRCH,5"});
    }
}

TEST_F(ProtocolPollTest, PollPicksTheFirstThingThatWaits)
{
    struct Case {
        const char* legend;
        int identifyStep;
        uint8_t readA, readB;
        Texts sent;
        int identifyAfter;
        uint8_t readAAfter, readBAfter;
    } cases[] = {
        {"identification before a transfer", 5, 3, 0, {"AREACODE"}, 6, 3, 0},
        {"end of the pass before a transfer", 7, 3, 0, {}, 0, 3, 0},
        {"A read before B read", 0, 3, 4, {"RCH,3"}, 0, 3, 4},
        {"last A row asked", 0, 199, 0, {"RCH,199"}, 0, 199, 0},
        {"past the A table: the read just ends", 0, 200, 4, {}, 0, 0, 4},
        {"last B row asked", 0, 0, 32, {"BRCH,32"}, 0, 0, 32},
        {"past the B table: the read just ends", 0, 0, 33, {}, 0, 0, 0},
        {"nothing waits", 0, 0, 0, {}, 0, 0, 0},
    };
    TFormMain& w = startWithRadio();
    radio->addFault(sim::Fault::silent().always());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        w.IdentifyStep = c.identifyStep;
        ReadAIndex = c.readA;
        ReadBIndex = c.readB;
        PollTicks = PollLimit - 1;
        EXPECT_EQ(tickAndCollect(1, int(c.sent.size())), c.sent);
        EXPECT_EQ(PollTicks, 0u);
        EXPECT_EQ(w.IdentifyStep, c.identifyAfter);
        EXPECT_EQ(ReadAIndex, c.readAAfter);
        EXPECT_EQ(ReadBIndex, c.readBAfter);
        EXPECT_TRUE(w.TimerSys->Enabled());
    }
}

TEST_F(ProtocolPollTest, ReceivingTickArmsThePollByTransferState)
{
    TFormMain& w = startWithRadio();
    w.IdentifyStep = 0;
    for (const bool transfer : {false, true}) {
        SCOPED_TRACE(transfer);
        ReadAIndex = transfer ? 2 : 0;
        PollTicks = 55;
        radio->send("noise");
        radio->pump(1000);
        tick();
        EXPECT_EQ(PollTicks, transfer ? 0u : PollLimit);
    }
    // A closed port found by a silent tick is closed through the menu; nothing polls.
    ComPort.Close();
    PollTicks = PollLimit - 1;
    w.TntPageControl->setActivePage(w.TntTabSheetFactory);
    tick();
    EXPECT_EQ(w.TntPageControl->ActivePage(), w.TntTabSheetPava82);
    EXPECT_FALSE(w.TimerSys->Enabled());
    EXPECT_EQ(PollTicks, PollLimit - 1);
    EXPECT_EQ(ReadAIndex, 0);
}

} // namespace
