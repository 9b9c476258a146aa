// A radio that falls silent, and one that is unplugged, in the middle of each
// of the four transfers: the request goes out again, unchanged, every 100
// silent ticks, and the answer after the silence carries on without losing or
// doubling a channel; an unplugged radio closes the port and keeps the grid.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <ostream>
#include <string>
#include <vector>

#include "app/TextFunctions.h"
#include "tests/channels/TransferFixture.h"
#include "tests/support/TempDesktop.h"

namespace {

using sim::Fault;

enum class Transfer { ReadA, WriteA, ReadB, WriteB };

struct Case {
    const char* name;
    Transfer transfer;
    const char* kind;  // the request the radio stops answering
};

const Case cases[] = {
    {"ReadA", Transfer::ReadA, "RCH"},
    {"WriteA", Transfer::WriteA, "PCH"},
    {"ReadB", Transfer::ReadB, "BRCH"},
    {"WriteB", Transfer::WriteB, "BPCH"},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

// Rows of the write tests; the reads take the radio's 5 A or 32 B channels.
constexpr int Rows = 5;

/** A command up to its second field: "RCH,3", "PCH,3", "BSYS,1", "PCHOK,5". */
std::string head(const std::string& text)
{
    const std::size_t first = text.find(',');
    return first == std::string::npos ? text : text.substr(0, text.find(',', first + 1));
}

class TransferFaultTest : public TransferFixture, public ::testing::WithParamInterface<Case>
{
protected:
    /** Opens the window on the radio of the transfer, fills the grid and starts it. */
    void begin()
    {
        const Transfer t = GetParam().transfer;
        const bool a = t == Transfer::ReadA || t == Transfer::WriteA;
        TFormMain& w = open(a ? aRadio(Rows) : sim::RadioState::defaults("B"));
        switch (t) {
        case Transfer::ReadA:
            w.TntButtonReadACH->Click();
            break;
        case Transfer::WriteA:
            radio->update([](sim::RadioState& s) { s.aTable.clear(); });
            fillAGrid(Rows);
            w.TntButtonWriteACH->Click();
            break;
        case Transfer::ReadB:
            w.TntButtonReadBCH->Click();
            break;
        case Transfer::WriteB:
            fillBGrid(Rows);
            w.TntButtonWriteBCH->Click();
            break;
        }
        ASSERT_TRUE(TransferRunning());
    }

    /** The heads of every command of a clean run, with request 3 sent @p times times. */
    std::vector<std::string> cleanRun(int times) const
    {
        std::vector<std::string> r;
        const Transfer t = GetParam().transfer;
        const int n = t == Transfer::ReadB ? 32 : Rows;
        const std::string kind = std::string(GetParam().kind) + ",";
        for (int i = 1; i <= n; ++i)
            for (int k = 0; k < (i == 3 ? times : 1); ++k)
                r.push_back(kind + std::to_string(i));
        if (t == Transfer::WriteA)
            r.push_back("PCHOK," + std::to_string(Rows));
        if (t == Transfer::ReadB)
            r.push_back("BSYS");
        if (t == Transfer::WriteB)
            r.push_back("BSYS,1");
        return r;
    }

    /** The grid (reads) or the radio (writes) holds the whole table, each channel once. */
    void expectWholeTable()
    {
        switch (GetParam().transfer) {
        case Transfer::ReadA:
            expectAGridIs(radio->state().aTable);
            break;
        case Transfer::WriteA: {
            std::vector<sim::AChannel> table;
            for (int r = 1; r <= Rows; ++r)
                table.push_back({aRowHz(r, false), aRowHz(r, true)});
            EXPECT_EQ(radio->state().aTable, table);
            break;
        }
        case Transfer::ReadB: {
            ASSERT_EQ(window->AdvColumnGridBCH->RowCount(), 33);
            const auto table = radio->state().bTable;
            for (int r = 1; r <= 32; ++r)
                expectBRowIs(r, table[r - 1]);
            break;
        }
        case Transfer::WriteB: {
            const auto table = radio->state().bTable;
            for (int r = 1; r <= Rows; ++r)
                EXPECT_EQ(table[r - 1], bRowWritten(r)) << r;
            break;
        }
        }
    }
};

TEST_P(TransferFaultTest, SilentRadioGetsTheSameRequestEvery100TicksAndTheTransferGoesOn)
{
    begin();
    exchange();
    exchange();
    // Request 3 is on its way; the radio hears neither it nor its first repeat.
    radio->addFault(Fault::silent().on(GetParam().kind).repeat(2));
    radio->pump(1000, 1);
    std::vector<sim::Command> log = radio->takeCommands();
    ASSERT_EQ(log.size(), 3u);
    const std::string request = log.back().raw;

    for (int repeat = 1; repeat <= 2; ++repeat) {
        SCOPED_TRACE(repeat);
        tick(PollLimit - 1);
        EXPECT_EQ(linesWaiting(), 0);
        EXPECT_TRUE(TransferRunning());
        tick();
        radio->pump(1000, 1);  // the second repeat is answered
        auto again = radio->takeCommands();
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].raw, request);
        log.push_back(again[0]);
    }
    tick();
    finish();
    for (auto& c : received())
        log.push_back(std::move(c));

    std::vector<std::string> heads;
    for (const auto& c : log)
        heads.push_back(head(c.text));
    EXPECT_EQ(heads, cleanRun(3));
    expectWholeTable();
    expectIdle();
    EXPECT_TRUE(responder->shown.empty());
}

// A radio that answers late answers the request and its repeat: a B read takes
// the second answer as a repeat, so it still reads all 32 channels into the grid.
TEST_F(TransferFixture, LateAnswerDuringBReadLosesNoChannel)
{
    TFormMain& w = open(sim::RadioState::defaults("B"));
    w.TntButtonReadBCH->Click();
    exchange();
    exchange();
    radio->addFault(Fault::delay(1).on("BRCH"));
    radio->pump(1000, 1); // request 3 heard, its answer held back
    tick(PollLimit);      // the repeat goes out
    radio->pump(1000, 1); // the late answer and the answer to the repeat
    tick();
    finish();

    std::vector<std::string> heads;
    for (const auto& c : radio->takeCommands())
        heads.push_back(c.text);
    for (const auto& c : received())
        heads.push_back(c.text);
    std::vector<std::string> expected;
    for (int i = 1; i <= 32; ++i)
        expected.push_back("BRCH," + std::to_string(i));
    expected.insert(expected.begin() + 2, "BRCH,3");
    expected.push_back("BSYS");
    EXPECT_EQ(std::vector<std::string>(heads.end() - 34, heads.end()), expected);
    ASSERT_EQ(w.AdvColumnGridBCH->RowCount(), 33);
    const auto table = radio->state().bTable;
    for (int r = 1; r <= 32; ++r)
        expectBRowIs(r, table[r - 1]);
}

// A capture empties the port's queue before it asks for the frame. Half a reply that
// had arrived must go with it: joined to the repeated reply after the capture, it would
// put shifted fields into the row and the read would end as if all went well.
TEST_F(TransferFixture, CaptureDuringABReadDropsTheHalfReplyItCutOff)
{
    TempDesktop desktop;
    TFormMain& w = open(sim::RadioState::defaults("B"));
    w.TntButtonReadBCH->Click();
    for (int i = 0; i < 4; ++i)
        exchange();
    radio->addFault(Fault::rewriteWith([](const sim::Command&, const std::string& answer) {
                        return answer.substr(0, answer.size() / 2);
                    }).on("BRCH"));
    exchange(); // half of the answer to "BRCH,5" arrives, the rest never does
    ASSERT_EQ(ReadBIndex, 5);

    w.ButtonGetScreen->Click();
    tick();               // the queue is emptied and the frame asked for
    radio->pump(1000, 1); // the frame
    tick();               // drawn
    tick();               // saved
    ASSERT_EQ(w.CaptureState(), CaptureIdle);
    tick(PollLimit);      // the read asks for channel 5 again
    finish();

    ASSERT_EQ(w.AdvColumnGridBCH->RowCount(), 33);
    const auto table = radio->state().bTable;
    for (int r = 1; r <= 32; ++r)
        expectBRowIs(r, table[r - 1]);
    expectIdle();
    EXPECT_TRUE(responder->shown.empty());
    const QStringList shots = QDir(desktop.folder()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(shots, QStringList({"X1_1.jpg", "X2_1.jpg", "X3_1.jpg", "X4_1.jpg"}));
    for (const QString& name : shots)
        EXPECT_FALSE(QImage(desktop.folder() + "/" + name).isNull()) << name.toStdString();
}

TEST_P(TransferFaultTest, UnpluggedRadioClosesThePortAndTheGridKeepsWhatCame)
{
    begin();
    exchange();
    exchange();
    Grid* a = window->AdvColumnGridACH;
    Grid* b = window->AdvColumnGridBCH;
    const Grid* g = (GetParam().transfer == Transfer::ReadA || GetParam().transfer == Transfer::WriteA) ? a : b;
    std::vector<std::string> before;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            before.push_back(g->Cells(c, r));

    radio->addFault(Fault::hangUp().on(GetParam().kind));
    radio->pump(1000, 1);
    ASSERT_FALSE(radio->plugged());
    tick();

    TFormMain& w = *window;
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_FALSE(TransferRunning());
    EXPECT_FALSE(w.TimerSys->Enabled());
    EXPECT_TRUE(w.MainMenuOpen->isVisible());
    EXPECT_FALSE(w.TntButtonReadACH->isEnabled());
    EXPECT_FALSE(w.TntButtonWriteBCH->isEnabled());
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(w.AdvWiiProgressBarRACH->isHidden());
    EXPECT_TRUE(w.AdvCircularProgressWACH->isHidden());
    EXPECT_TRUE(w.AdvWiiProgressBarRBCH->isHidden());
    EXPECT_TRUE(w.AdvCircularProgressWBCH->isHidden());

    // Whatever came before the radio went stays: two channels read, or the table as written.
    std::vector<std::string> after;
    for (int r = 0; r < g->RowCount(); ++r)
        for (int c = 0; c < g->ColCount(); ++c)
            after.push_back(g->Cells(c, r));
    EXPECT_EQ(after, before);
    if (GetParam().transfer == Transfer::ReadA) {
        expectAGridIs({aChannel(0), aChannel(1)});
    } else if (GetParam().transfer == Transfer::ReadB) {
        EXPECT_EQ(b->RowCount(), 3);
    }

    tick(PollLimit + 1);  // later ticks find the port closed and do nothing more
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_TRUE(responder->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EachTransfer, TransferFaultTest, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
