// Reading and writing the A table through the real poll tick against the
// simulated radio: whole tables, the replies that end a read, the echoes that
// a write ignores, and the band selector.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/channels/TransferFixture.h"

namespace {

using sim::Fault;

class TransferATest : public TransferFixture {};

// Builds the expected request lines, for example "RCH,1" to "RCH,5" for 1 and 5.
std::vector<std::string> requests(const char* kind, int from, int to)
{
    std::vector<std::string> r;
    for (int i = from; i <= to; ++i)
        r.push_back(kind + std::to_string(i));
    return r;
}

TEST_F(TransferATest, ReadsTablesOfOneFiveAnd199Channels)
{
    TFormMain& w = open(aRadio(1));
    for (int n : {1, 5, 199}) {
        SCOPED_TRACE(n);
        // The simulated radio is refilled with an n-channel table before each read.
        radio->setState(aRadio(n, 0));
        w.AdvColumnGridACH->SetRowCount(300);  // rows past the table go
        w.TntButtonReadACH->Click();
        // Right after the click the read cursor points at channel 1, and the write button is
        // disabled until the read ends.
        EXPECT_EQ(ReadAIndex, 1);
        EXPECT_FALSE(w.AdvWiiProgressBarRACH->isHidden());
        EXPECT_FALSE(w.TntButtonWriteBCH->isEnabled());
        EXPECT_EQ(w.StatusProgressBar->Text(), "Read Channel");
        EXPECT_EQ(finish(), n);

        // A read asks for channels 1 to n one by one, and the grid then holds exactly the radio's
        // table.
        EXPECT_EQ(sent(), requests("RCH,", 1, n));  // 199 ends without asking for 200
        expectAGridIs(radio->state().aTable);
        EXPECT_EQ(w.StatusProgressBar->Max(), n);
        EXPECT_EQ(w.TntRadioGroupModulation->ItemIndex(), 0);
        expectIdle();
    }
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(TransferATest, ReadStopsAtTheFirstInvalidReply)
{
    // Judging by the legends, the reply fields after "RCH" are the total, the index, Tx hertz, Rx
    // hertz and the band. The read accepts only frequencies from 400000000 to 482000000 Hz and
    // indices from 1 to the total.
    struct Case {
        const char* legend;
        std::string reply;  // the answer to "RCH,2"
        int rows;           // grid rows right after it, header included
        std::string next;   // the request that follows it ("" = the read has ended)
    } cases[] = {
        {"Tx at the bottom limit", "RCH,9,2,400000000,430000000,1", 3, "RCH,3"},
        {"Rx at the top limit", "RCH,9,2,430000000,482000000,1", 3, "RCH,3"},
        {"Tx one hertz low", "RCH,9,2,399999999,430000000,1", 2, ""},
        {"Tx one hertz high", "RCH,9,2,482000001,430000000,1", 2, ""},
        {"Rx one hertz low", "RCH,9,2,430000000,399999999,1", 2, ""},
        {"Rx one hertz high", "RCH,9,2,430000000,482000001,1", 2, ""},
        {"index 0", "RCH,9,0,430000000,430000000,1", 2, ""},
        {"index 200", "RCH,250,200,430000000,430000000,1", 2, ""},
        {"index past the total", "RCH,9,10,430000000,430000000,1", 2, ""},
        {"index jumps ahead", "RCH,9,4,430000000,430000000,1", 5, "RCH,5"},
        {"index reaches the total", "RCH,4,4,430000000,430000000,1", 5, ""},
        {"fields that are no numbers", "RCH,9,two,430000000,430000000,1", 2, ""},
    };
    // The same nine-channel radio serves every case; the first exchange answers "RCH,1" normally
    // before the fault takes effect.
    TFormMain& w = open(aRadio(9));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        w.TntButtonReadACH->Click();
        exchange();
        // The fault replaces only the radio's next answer to an RCH request, so row 2 receives the
        // case's reply.
        radio->addFault(Fault::replace(sim::replyLine(c.reply)).on("RCH"));
        exchange();
        // A valid reply sizes the grid to its index plus the header: index 4 leaves 5 rows and the
        // read goes on with "RCH,5". When the index equals the total, the read ends instead.
        EXPECT_EQ(w.AdvColumnGridACH->RowCount(), c.rows);
        // Row 1 from the first exchange survives whatever happens to row 2.
        EXPECT_EQ(w.AdvColumnGridACH->Cells(1, 1), "400.00000");
        EXPECT_EQ(TransferRunning(), !c.next.empty());
        if (c.next.empty())
            expectIdle();
        finish();  // a read that goes on runs to the end of the radio's table
        const auto texts = sent();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[1], "RCH,2");
        if (c.next.empty())
            EXPECT_EQ(texts.size(), 2u);
        else
            EXPECT_EQ(texts[2], c.next);
    }
}

TEST_F(TransferATest, EmptyTableLeavesTheGridAlone)
{
    TFormMain& w = open(aRadio(0));
    fillAGrid(3);
    w.TntButtonReadACH->Click();
    // With nothing read, the grid keeps its three filled rows plus the header and entry rows.
    EXPECT_EQ(finish(), 1);  // "RCH,0,1,0,0,1": a total of 0 admits no index
    EXPECT_EQ(w.AdvColumnGridACH->RowCount(), 5);
    EXPECT_EQ(w.AdvColumnGridACH->Cells(1, 2), FormatFixed5(aRowHz(2, false) / 1e6));
    expectIdle();
}

TEST_F(TransferATest, BandFieldSetsTheSelectorAndTheWriteSendsItBack)
{
    struct Case {
        int band;
        int item;
    } cases[] = {{0, 0}, {1, 1}, {7, 1}, {-5, -1}};
    TFormMain& w = open(aRadio(2));
    for (const Case& c : cases) {
        radio->update([&](sim::RadioState& s) { s.aBand = c.band; });
        w.TntButtonReadACH->Click();
        finish();
        EXPECT_EQ(w.TntRadioGroupModulation->ItemIndex(), c.item) << c.band;
    }
    received();
    w.TntButtonWriteACH->Click();
    finish();
    const auto texts = sent();
    ASSERT_FALSE(texts.empty());
    // The write returns the selector's item as it is, so the cleared selection goes out as -1.
    EXPECT_EQ(texts.back(), "PCHOK,2,-1");
}

TEST_F(TransferATest, WritesTablesOfOneFiveAnd199Channels)
{
    TFormMain& w = open(aRadio(3));
    for (int n : {1, 5, 199}) {
        SCOPED_TRACE(n);
        fillAGrid(n);
        // The selector alternates with n, so the PCHOK line must carry 0 or 1 to match.
        w.TntRadioGroupModulation->setItemIndex(n % 2);
        w.TntButtonWriteACH->Click();
        EXPECT_EQ(WriteAIndex, 1);
        EXPECT_FALSE(w.AdvCircularProgressWACH->isHidden());
        EXPECT_EQ(w.StatusProgressBar->Text(), "Write Channel");
        EXPECT_EQ(w.StatusProgressBar->Max(), n + 1);  // the entry row is cut first
        EXPECT_EQ(finish(), n);

        std::vector<std::string> want;
        std::vector<sim::AChannel> table;
        for (int r = 1; r <= n; ++r) {
            // Each row goes out as its channel number, Tx hertz and Rx hertz, and one PCHOK line
            // with the count and band closes the write.
            want.push_back("PCH," + std::to_string(r) + ',' + std::to_string(aRowHz(r, false)) + ',' +
                           std::to_string(aRowHz(r, true)));
            table.push_back({aRowHz(r, false), aRowHz(r, true)});
        }
        want.push_back("PCHOK," + std::to_string(n) + ',' + std::to_string(n % 2));
        EXPECT_EQ(sent(), want);
        EXPECT_EQ(radio->state().aTable, table);
        EXPECT_EQ(radio->state().aBand, n % 2);
        expectAGridIs(table);
        expectIdle();
    }
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(TransferATest, WriteRefusesAnotherRadioAndCutsAtTheFirstBadRow)
{
    TFormMain& w = open(aRadio(3));
    fillAGrid(4);
    // Cell 1 of the info row holds the radio type; anything but "A" stops the write with a box and
    // leaves the grid untouched.
    w.AdvStringGridInfo->setCells(1, 0, "B");
    w.TntButtonWriteACH->Click();
    EXPECT_EQ(responder->texts(), QStringList{"Device is Not Type A"});
    EXPECT_EQ(responder->shown[0].flags, 16);
    EXPECT_EQ(w.AdvColumnGridACH->RowCount(), 6);

    // Row 3 is bad: rows 3 on go silently; row 2 is snapped and the warning comes once.
    responder->shown.clear();
    w.AdvStringGridInfo->setCells(1, 0, "A");
    // The comma text is snapped to 446.005 MHz, while the Rx of 500 MHz is above the band, so row
    // 3 and everything after it go.
    w.AdvColumnGridACH->setCells(1, 2, "446,001");
    w.AdvColumnGridACH->setCells(2, 3, "500");
    w.TntButtonWriteACH->Click();
    EXPECT_EQ(responder->texts(), QStringList{"Corvane Auto-Adjust Some Frequency."});
    finish();
    EXPECT_EQ(w.AdvColumnGridACH->RowCount(), 3);
    const auto texts = sent();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], "PCH,2,446005000," + std::to_string(aRowHz(2, true)));
    // Only rows 1 and 2 are sent, so the closing line gives a count of 2.
    EXPECT_EQ(texts[2], "PCHOK,2,1");

    // Nothing valid left: nothing happens.
    w.AdvColumnGridACH->setCells(1, 1, "");
    w.TntButtonWriteACH->Click();
    EXPECT_EQ(w.AdvColumnGridACH->RowCount(), 1);
    EXPECT_FALSE(TransferRunning());
    EXPECT_TRUE(sent().empty());
}

TEST_F(TransferATest, WriteIgnoresAnInvalidEchoAndRepeatsTheRow)
{
    TFormMain& w = open(aRadio(3));
    fillAGrid(3);
    w.TntButtonWriteACH->Click();
    exchange();
    // These echoes give index 0, index 200, a Tx one hertz below the band and an Rx one hertz
    // above it; each is ignored.
    const std::string bad[] = {"PCH,0,430000000,430000000", "PCH,200,430000000,430000000",
                               "PCH,2,399999999,430000000", "PCH,2,430000000,482000001"};
    for (const std::string& b : bad) {
        SCOPED_TRACE(b);
        radio->addFault(Fault::replace(sim::replyLine(b)).on("PCH"));
        exchange();
        // An ignored echo leaves the cursor on row 2 and the write still running.
        EXPECT_EQ(WriteAIndex, 2);
        EXPECT_FALSE(w.TntButtonWriteACH->isEnabled());
        tick(PollLimit - 1);
        EXPECT_EQ(linesWaiting(), 0);  // handles nothing: nothing was sent
        tick();                        // the 100th silent tick repeats row 2
    }
    finish();
    // After the repeats, the radio still ends with exactly the three rows.
    EXPECT_EQ(radio->state().aTable.size(), 3u);
    expectAGridIs(radio->state().aTable);
    expectIdle();
}

TEST_F(TransferATest, EchoOutsideAWriteStillMovesTheCursor)
{
    // The handlers do not ask which transfer runs: a stray valid echo sends the next row.
    TFormMain& w = open(aRadio(3));
    fillAGrid(2);
    // This is a valid echo of row 1 with no write started, and it alone sends row 2.
    w.onPchReply("$PAVA82,PCH,1,430000000,430000000");
    EXPECT_EQ(WriteAIndex, 2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"PCH,2," + std::to_string(aRowHz(2, false)) + ',' +
                                                std::to_string(aRowHz(2, true))}));
}

} // namespace
