// A radio that falls silent, one that answers late, and one that is unplugged, in
// the middle of each of the four transfers: the request goes out again, unchanged,
// every 100 silent ticks, and the answer after the silence carries on without
// losing or doubling a channel; a late answer costs one repeat, although the radio
// answers both the request and its repeat; an unplugged radio closes the port and
// keeps the grid.

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <ostream>
#include <string>
#include <vector>

#include "app/TextFunctions.h"
#include "tests/channels/TransferFixture.h"
#include "tests/support/PressButton.h"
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

/** Starts a transfer of the case's kind through its button and checks what it left behind. */
class TransferRunFixture : public TransferFixture
{
protected:
    virtual const Case& run() const = 0;

    bool isA() const { return run().transfer == Transfer::ReadA || run().transfer == Transfer::WriteA; }
    /** The channels the transfer moves: @p rows, or the 32 of a B read. */
    int channels(int rows) const { return run().transfer == Transfer::ReadB ? 32 : rows; }

    /** Opens the window on the radio of the transfer, fills the grid and presses the button. */
    void begin(int rows = Rows)
    {
        const Transfer t = run().transfer;
        TFormMain& w = open(isA() ? aRadio(rows) : sim::RadioState::defaults("B"));
        switch (t) {
        case Transfer::ReadA:
            press(w, w.TntTabSheetAType, w.TntButtonReadACH);
            break;
        case Transfer::WriteA:
            radio->update([](sim::RadioState& s) { s.aTable.clear(); });
            fillAGrid(rows);
            press(w, w.TntTabSheetAType, w.TntButtonWriteACH);
            break;
        case Transfer::ReadB:
            press(w, w.TntTabSheetBType, w.TntButtonReadBCH);
            break;
        case Transfer::WriteB:
            fillBGrid(rows);
            press(w, w.TntTabSheetBType, w.TntButtonWriteBCH);
            break;
        }
        ASSERT_TRUE(TransferRunning());
    }

    /** The requests of a transfer of @p rows without a fault, each once, in order. */
    std::vector<std::string> requests(int rows) const
    {
        std::vector<std::string> r;
        for (int i = 1; i <= channels(rows); ++i)
            r.push_back(std::string(run().kind) + "," + std::to_string(i));
        return r;
    }

    /** The command after the last request: "PCHOK,n", "BSYS" or the first of the settings; none after an A read. */
    std::vector<std::string> ending(int rows) const
    {
        switch (run().transfer) {
        case Transfer::ReadA:
            return {};
        case Transfer::WriteA:
            return {"PCHOK," + std::to_string(rows)};
        case Transfer::ReadB:
            return {"BSYS"};
        case Transfer::WriteB:
            return {"BSYS,1"};
        }
        return {};
    }

    /** The heads of every command of a run of Rows rows, with request 3 sent @p times times. */
    std::vector<std::string> cleanRun(int times) const
    {
        std::vector<std::string> r = requests(Rows);
        r.insert(r.begin() + 3, times - 1, r[2]);
        for (const std::string& e : ending(Rows))
            r.push_back(e);
        return r;
    }

    /** The grid (reads) or the radio (writes) holds the whole table of @p rows, each channel once. */
    void expectWholeTable(int rows = Rows)
    {
        switch (run().transfer) {
        case Transfer::ReadA:
            expectAGridIs(radio->state().aTable);
            break;
        case Transfer::WriteA: {
            std::vector<sim::AChannel> table;
            for (int r = 1; r <= rows; ++r)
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
            for (int r = 1; r <= rows; ++r)
                EXPECT_EQ(table[r - 1], bRowWritten(r)) << r;
            break;
        }
        }
    }
};

class TransferFaultTest : public TransferRunFixture, public ::testing::WithParamInterface<Case>
{
protected:
    const Case& run() const override { return GetParam(); }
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
    const Grid* g = (isA()) ? a : b;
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

// ---- Late answers ----------------------------------------------------------------------------------

/** A transfer with the radio busy for longer than the repeat before the answers to some requests. */
struct LateCase {
    Case transfer;
    const char* legend;
    std::vector<int> late; ///< the channels whose first request is answered late
};

void PrintTo(const LateCase& c, std::ostream* os)
{
    *os << c.transfer.name << c.legend;
}

std::vector<LateCase> lateCases()
{
    std::vector<LateCase> r;
    for (const Case& c : cases) {
        r.push_back({c, "OneLateAnswer", {3}});
        r.push_back({c, "FourLateAnswers", {2, 5, 8, 11}});
    }
    return r;
}

class LateAnswerTest : public TransferRunFixture, public ::testing::WithParamInterface<LateCase>
{
protected:
    const Case& run() const override { return GetParam().transfer; }

    /**
     * Lets the radio answer until the transfer ends. While the radio holds an answer back
     * the program hears nothing more and repeats its request after 100 silent ticks; then
     * the radio answers what waited, in order: the request and its repeat.
     */
    void finishWithLateAnswers()
    {
        for (int n = 0; TransferRunning() && n < 400; ++n) {
            radio->pump(1000, 1);
            if (radio->pendingOutput() > 0) {
                tick(PollLimit + 1); // what came before the late answer, then the silence
                radio->pump(1000, 1);
            }
            tick();
        }
        EXPECT_FALSE(TransferRunning()) << "the transfer did not end";
    }
};

TEST_P(LateAnswerTest, EachLateAnswerCostsOneRepeatAndTheTableEndsExact)
{
    constexpr int rows = 12;
    ASSERT_NO_FATAL_FAILURE(begin(rows));
    for (const int channel : GetParam().late)
        radio->addFault(Fault::delay(1).on(GetParam().transfer.kind).forChannel(channel));
    finishWithLateAnswers();

    // The requests the radio took while the transfer ran: each once, a late one twice.
    std::vector<std::string> sent, expected;
    for (const auto& c : radio->takeCommands())
        sent.push_back(head(c.text));
    for (const std::string& request : requests(rows)) {
        expected.push_back(request);
        for (const int channel : GetParam().late)
            if (request == std::string(GetParam().transfer.kind) + "," + std::to_string(channel))
                expected.push_back(request);
    }
    EXPECT_EQ(sent, expected);
    // A transfer that ended before every request was answered would leave some for later.
    std::vector<std::string> after;
    for (const auto& c : received())
        after.push_back(head(c.text));
    EXPECT_EQ(after, ending(rows)) << "after the end only the transfer's last command goes out";
    expectWholeTable(rows);
    expectIdle();
    EXPECT_TRUE(responder->shown.empty());
}

INSTANTIATE_TEST_SUITE_P(EachTransfer, LateAnswerTest, ::testing::ValuesIn(lateCases()),
                         [](const ::testing::TestParamInfo<LateCase>& info) {
                             return std::string(info.param.transfer.name) + info.param.legend;
                         });

} // namespace
