// Reading and writing the B table through the real poll tick against the
// simulated radio: the whole table, the BRCH replies that end or bend a read,
// a row that fails in the middle of a write, and the Write SYS click that
// closes a write.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tests/channels/TransferFixture.h"

namespace {

using sim::Fault;

class TransferBTest : public TransferFixture
{
protected:
    /** Runs the event loop (and with it the real 10 ms timer) until @p done or 10 s have passed. */
    static bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
};

std::vector<std::string> brchRequests(int to)
{
    std::vector<std::string> r;
    for (int i = 1; i <= to; ++i)
        r.push_back("BRCH," + std::to_string(i));
    return r;
}

TEST_F(TransferBTest, ReadsAll32ChannelsThenAsksForTheSettings)
{
    TFormMain& w = open(sim::RadioState::defaults("B"));
    w.TntButtonReadBCH->Click();
    EXPECT_FALSE(w.AdvWiiProgressBarRBCH->isHidden());
    EXPECT_FALSE(w.TntButtonReadBSYS->isEnabled());
    EXPECT_EQ(finish(), 32);

    auto want = brchRequests(32);
    want.push_back("BSYS");
    EXPECT_EQ(sent(), want);
    ASSERT_EQ(w.AdvColumnGridBCH->RowCount(), 33);
    const auto table = radio->state().bTable;
    for (int r = 1; r <= 32; ++r)
        expectBRowIs(r, table[r - 1]);
    // One row by hand: slot 1 carries CTCSS ordinal 202, power 1 and scrambler 1.
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(1, 2), "CH02    ");
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(2, 2), "446.01875");
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(4, 2), "168.CTS71.9");
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(8, 2), "1.High");
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(9, 2), "1.Code 1");
    EXPECT_EQ(w.StatusProgressBar->Max(), 32);
    expectIdle();
}

TEST_F(TransferBTest, OddBrchRepliesDuringARead)
{
    struct Cell {
        int col, row;
        const char* text;
    };
    struct Case {
        const char* legend;
        std::string reply;  // the answer to "BRCH,2"
        int rows;           // grid rows right after it
        bool goesOn;        // the read asks for channel 3 (and ends with "BSYS")
        std::vector<Cell> cells;
    } cases[] = {
        {"channel 257 is channel 1", "BRCH,257,430000000,430000000,0,0,X,1,1,0,0,1,0,1,0,1", 2, true,
         {{1, 1, "X"}, {2, 1, "430.00000"}}},
        {"channel 0 ends the read", "BRCH,0,430000000,430000000,0,0,X,1,1,0,0,1,0,1,0,1", 2, false,
         {{1, 1, "CH01    "}}},
        {"channel 33 ends the read", "BRCH,33,430000000,430000000,0,0,X,1,1,0,0,1,0,1,0,1", 2, false, {}},
        {"unknown tones, short name, scrambler 13, show 2",
         "BRCH,2,430000000,430000000,305419896,4294967295,AB,2,3,2,13,0,0,0,0,0", 3, true,
         {{1, 2, "AB"}, {4, 2, "0.OFF"}, {5, 2, "0.OFF"}, {6, 2, "0.Number"}, {7, 2, "1.Narrow"},
          {8, 2, "0.Low"}, {9, 2, "0. OFF"}}},
    };
    TFormMain& w = open(sim::RadioState::defaults("B"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        w.TntButtonReadBCH->Click();
        exchange();
        radio->addFault(Fault::replace(sim::replyLine(c.reply)).on("BRCH"));
        exchange();
        EXPECT_EQ(w.AdvColumnGridBCH->RowCount(), c.rows);
        for (const Cell& x : c.cells)
            EXPECT_EQ(w.AdvColumnGridBCH->Cells(x.col, x.row), x.text) << x.col << "," << x.row;
        EXPECT_EQ(TransferRunning(), c.goesOn);
        if (!c.goesOn)
            expectIdle();
        finish();
        const auto texts = sent();
        if (c.goesOn) {
            auto want = brchRequests(32);
            want.push_back("BSYS");
            EXPECT_EQ(texts, want);
        } else {
            EXPECT_EQ(texts, brchRequests(2));
        }
        tick();  // the settings reply, if any
    }
}

TEST_F(TransferBTest, WritesTablesOfOneAnd32RowsThenClicksWriteSys)
{
    const sim::RadioState before = sim::RadioState::defaults("B");
    TFormMain& w = open(before);
    for (int n : {1, 32}) {
        SCOPED_TRACE(n);
        radio->setState(before);
        fillBGrid(n);
        if (n == 32)
            w.AdvColumnGridBCH->setCells(1, 5, "A,B*C");
        w.TntButtonWriteBCH->Click();
        EXPECT_EQ(WriteBIndex, 1);
        EXPECT_FALSE(w.AdvCircularProgressWBCH->isHidden());
        EXPECT_EQ(w.StatusProgressBar->Text(), "Write Channel");
        EXPECT_EQ(finish(), n);

        const auto texts = sent();
        ASSERT_EQ(texts.size(), std::size_t(n) + 1);
        for (int r = 1; r <= n; ++r)
            EXPECT_EQ(texts[r - 1].substr(0, 5 + std::to_string(r).size() + 1), "BPCH," + std::to_string(r) + ",");
        EXPECT_EQ(texts.back(), "BSYS,1,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2");

        const auto table = radio->state().bTable;
        for (int r = 1; r <= 32; ++r) {
            sim::BChannel want = r <= n ? bRowWritten(r) : before.bTable[r - 1];
            if (n == 32 && r == 5)
                want.name = "A B C   ";
            EXPECT_EQ(table[r - 1], want) << "slot " << r - 1;
        }
        for (int r = 1; r <= n; ++r)
            expectBRowIs(r, table[r - 1]);  // each row as the radio echoed it
        EXPECT_EQ(w.AdvColumnGridBCH->RowCount(), n + 1);
        EXPECT_EQ(w.StatusProgressBar->Max(), n + 1);
        expectIdle();
    }
    EXPECT_TRUE(responder->shown.empty());
}

// "Read SYS" is locked during a transfer, so only a late answer to it can arrive in one:
// it sets the settings and the write goes on to its end, with those settings.
TEST_F(TransferBTest, LateSettingsReplyDuringAWriteEndsNothing)
{
    sim::RadioState before = sim::RadioState::defaults("B");
    before.bsys = {3, 7, 1, 2, 1, 4, 2, 0, 3, 0, 1, 0, 1, 1, 0, 1};
    TFormMain& w = open(before);
    fillBGrid(5);
    radio->addFault(Fault::delay(50).on("BSYS"));
    w.TntButtonReadBSYS->Click();
    radio->pump(1000, 1); // heard; the answer is held back
    w.TntButtonWriteBCH->Click();
    exchange();           // the late settings, then the answer to row 1
    EXPECT_EQ(WriteBIndex, 2);
    finish();

    const auto texts = sent();
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "BSYS");
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(texts[r].substr(0, 7), "BPCH," + std::to_string(r) + ",");
    EXPECT_EQ(texts[6], "BSYS,3,7,1,2,1,4,2,0,3,0,1,0,1,1,0,1"); // the settings the late reply set
    const auto table = radio->state().bTable;
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(table[r - 1], bRowWritten(r)) << "slot " << r - 1;
    expectIdle();
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(TransferBTest, RowThatFailsInTheMiddleEndsTheWriteWithoutSettings)
{
    const sim::RadioState before = sim::RadioState::defaults("B");
    TFormMain& w = open(before);
    fillBGrid(3);
    // The radio stores row 1 but answers with channel 2 and a Tx of 0 Hz, which
    // the grid takes; row 2 then fails its check when it is due.
    radio->addFault(
        Fault::replace(sim::replyLine("BRCH,2,0,446000000,0,0,Bad,1,1,0,0,1,0,1,0,1")).on("BPCH"));
    w.TntButtonWriteBCH->Click();
    exchange();

    EXPECT_EQ(responder->texts(), QStringList{"The Channel 2 Error. (Tx Freq. )"});
    EXPECT_EQ(responder->shown[0].caption, "Error");
    EXPECT_EQ(responder->shown[0].flags, 16);
    expectIdle();
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 1u);  // no row 2, no settings
    EXPECT_EQ(texts[0].substr(0, 7), "BPCH,1,");
    const auto table = radio->state().bTable;
    EXPECT_EQ(table[0], bRowWritten(1));
    EXPECT_EQ(table[1], before.bTable[1]);
    EXPECT_EQ(w.AdvColumnGridBCH->Cells(2, 2), "0.00000");
}

TEST_F(TransferBTest, WriteSysRefusalLeavesTheTableWrittenAndTheSettingsNot)
{
    TFormMain& w = open(sim::RadioState::defaults("B"));
    fillBGrid(2);
    w.AdvComboBoxTxLowPower->setItemIndex(-1);
    w.TntButtonWriteBCH->Click();
    finish();
    EXPECT_EQ(responder->texts(), QStringList{"Please correct Tx Low Power setting."});
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].substr(0, 7), "BPCH,2,");
    EXPECT_EQ(radio->state().bTable[1], bRowWritten(2));
    expectIdle();
}

TEST_F(TransferBTest, WriteRefusesAnotherRadioAndIgnoresInvalidReplies)
{
    TFormMain& w = open(sim::RadioState::defaults("B"));
    fillBGrid(2);
    w.AdvStringGridInfo->setCells(1, 0, "A");
    w.TntButtonWriteBCH->Click();
    EXPECT_EQ(responder->texts(), QStringList{"Device is Not Type B"});
    EXPECT_FALSE(TransferRunning());

    w.AdvStringGridInfo->setCells(1, 0, "B");
    // The radio does not hear row 1 (nor its first two repeats); replies of its own
    // that are no valid channel come in between.
    radio->addFault(Fault::silent().on("BPCH").repeat(3));
    w.TntButtonWriteBCH->Click();
    const auto first = received();
    ASSERT_EQ(first.size(), 1u);
    for (const char* bad : {"BRCH,0,446000000,446000000,0,0,X,1,1,0,0,1,0,1,0,1", "BRCH,289"}) {
        SCOPED_TRACE(bad);
        radio->send(sim::replyLine(bad));
        radio->pump(1000);
        tick();
        EXPECT_EQ(WriteBIndex, 1);
        tick(PollLimit - 1);
        EXPECT_EQ(linesWaiting(), 0);
        tick();
        const auto again = received();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].raw, first[0].raw);  // the same row, byte for byte
    }
    tick(PollLimit);  // this repeat is heard
    finish();
    EXPECT_EQ(radio->state().bTable[1], bRowWritten(2));
    expectIdle();
}

TEST_F(TransferBTest, RealTimerReadsAndWritesTheWholeTable)
{
    TFormMain& w = open(sim::RadioState::defaults("B"));
    radio->start();
    w.TntButtonReadBCH->Click();
    ASSERT_TRUE(runUntil([&] { return !TransferRunning(); }));
    ASSERT_TRUE(runUntil([&] { return w.Memo->LineCount() > 0 && w.Memo->Line(w.Memo->LineCount() - 1).find("BSYS") != std::string::npos; }));
    const auto table = radio->state().bTable;
    for (int r = 1; r <= 32; ++r)
        expectBRowIs(r, table[r - 1]);

    fillBGrid(32);
    w.TntButtonWriteBCH->Click();
    ASSERT_TRUE(runUntil([&] { return !TransferRunning(); }));
    ASSERT_TRUE(runUntil([&] { return radio->commandCount() > 0 && radio->commands().back().kind() == "BSYS"; }));
    const auto written = radio->state().bTable;
    for (int r = 1; r <= 32; ++r)
        EXPECT_EQ(written[r - 1], bRowWritten(r)) << r;
    radio->stop();
    EXPECT_TRUE(responder->shown.empty());
}

} // namespace
