// The raster snap and the row checks of both channel grids: what each check
// accepts, what it rewrites (also in a row that fails), and the boxes of the
// table checks that run before a write.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ToneTables.h"
#include "tests/support/WindowFixture.h"

namespace {

TEST(RasterSnap, MovesUpByTheRemaindersAndKeepsRasterValues)
{
    struct Case {
        double in;
        const char* out;  // "%.5f" of the result
        bool moved;
        const char* legend;
    } cases[] = {
        {446.00625, "446.00625", false, "on the 6.25 kHz raster"},
        {446.005, "446.00500", false, "on the 5 kHz raster"},
        {446.001, "446.00500", true, "equal remainders take 5 kHz"},
        {446.006, "446.00625", true, "smaller 6.25 kHz remainder"},
        {400.0126, "400.01500", true, "remainders decide, not the nearer raster point"},
        {400.0051, "400.00625", true, "up to 6.25 kHz"},
        {462.5675, "462.56875", true, "up to 6.25 kHz, high"},
        {481.99999, "482.00000", true, "onto the top of the band"},
        {400.00001, "400.00500", true, "one hertz above the bottom"},
        {400.0000004, "400.00000", false, "half a hertz below rounds onto the raster"},
    };
    for (const Case& c : cases) {
        const RasterSnap s = SnapUpToRaster(c.in);
        EXPECT_EQ(FormatFixed5(s.mhz), c.out) << c.legend;
        EXPECT_EQ(s.moved, c.moved) << c.legend;
    }
    // A value on a raster comes back as the very argument, not cut to whole hertz.
    EXPECT_EQ(SnapUpToRaster(446.0050000001).mhz, 446.0050000001);

    // No 32-bit hertz value: nothing to snap to, and nothing undefined on the way.
    for (double v : {-1.0, 4295.0, std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity()}) {
        const RasterSnap s = SnapUpToRaster(v);
        EXPECT_FALSE(s.moved) << v;
        EXPECT_TRUE(s.mhz == v || (std::isnan(s.mhz) && std::isnan(v))) << v;
    }
}

TEST(RasterSnap, EveryRasterCellOfTheBandStaysAndGoesOutToTheHertz)
{
    // Every frequency of both rasters, as a cell holds it: the snap leaves it,
    // and neither the PCH nor the BPCH conversion loses a hertz on it.
    int checked = 0;
    for (uint32_t step : {5000u, 6250u}) {
        for (uint32_t hz = ChannelHzMin; hz <= ChannelHzMax; hz += step) {
            const double f = StrToDoubleDef(HzToCellText(hz), 0.0);
            ASSERT_FALSE(SnapUpToRaster(f).moved) << hz;
            ASSERT_EQ(PchHz(f), int64_t(hz)) << hz;
            ASSERT_EQ(BpchHz(f), int32_t(hz)) << hz;
            ++checked;
        }
    }
    EXPECT_EQ(checked, 16401 + 13121);
}

// ---- Row checks in the window ---------------------------------------------------------

class RowCheckTest : public WindowFixture
{
protected:
    const std::vector<std::string> validB = {"", "Name", "446.00625", "446.00625", "0.OFF", "0.OFF",
                                             "1.Name", "1.Narrow", "0.Low", "0. OFF", "1", "0", "1", "0", "1"};

    void setBRow(int row, const std::vector<std::string>& cells)
    {
        for (int c = 0; c < int(cells.size()); ++c)
            window->AdvColumnGridBCH->setCells(c, row, cells[c]);
    }
    std::vector<std::string> bRow(int row) const
    {
        std::vector<std::string> cells;
        for (int c = 0; c < 15; ++c)
            cells.push_back(window->AdvColumnGridBCH->Cells(c, row));
        return cells;
    }
};

TEST_F(RowCheckTest, AchRowAcceptsTheBandAndRewritesItsFrequencies)
{
    struct Case {
        const char* tx;
        const char* rx;
        int result;  // 1 = valid
        const char* txAfter;
        const char* rxAfter;
        bool adjusted;
    } cases[] = {
        {"400,1", "400", 1, "400.10000", "400.00000", false},
        {"482.0", "446.001", 1, "482.00000", "446.00500", true},
        {"482.00001", "446.0", -2, "482.00001", "446.0", false},
        {"399.99999", "446.0", -2, "399.99999", "446.0", false},
        {"", "446.0", -2, "", "446.0", false},
        // The failing Rx leaves the Tx cell rewritten and snapped.
        {"446.006", "abc", -3, "446.00625", "abc", true},
    };
    auto& w = start();
    Grid* g = w.AdvColumnGridACH;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tx) + " / " + c.rx);
        w.FrequencyAdjusted = false;
        g->setCells(0, 1, "7");
        g->setCells(1, 1, c.tx);
        g->setCells(2, 1, c.rx);
        EXPECT_EQ(w.NormalizeAchRow(1), c.result);
        EXPECT_EQ(g->Cells(1, 1), c.txAfter);
        EXPECT_EQ(g->Cells(2, 1), c.rxAfter);
        EXPECT_EQ(g->Cells(0, 1), "7");  // the number column is not the A check's business
        EXPECT_EQ(w.FrequencyAdjusted, c.adjusted);
    }
    // A raster value leaves a set flag set.
    w.FrequencyAdjusted = true;
    g->setCells(1, 1, "446.00625");
    g->setCells(2, 1, "446.005");
    EXPECT_EQ(w.NormalizeAchRow(1), 1);
    EXPECT_TRUE(w.FrequencyAdjusted);

    for (int row : {0, -1, 2, 3}) {
        EXPECT_EQ(w.NormalizeAchRow(row), -1) << row;
        EXPECT_EQ(w.NormalizeBchRow(row), -1) << row;
    }
    EXPECT_EQ(g->Cells(1, 1), "446.00625");
}

TEST_F(RowCheckTest, BchRowChecksEachColumnAndKeepsWhatEarlierStepsWrote)
{
    struct Case {
        int col;
        const char* text;
        int result;  // 1 = valid
        const char* legend;
    } cases[] = {
        {4, "171.CTS79.7", 1, "index before the first point"},
        {4, "5", 1, "a bare index"},
        {5, "1300.TONE E #", 1, "last tone"},
        {4, "1301.X", -4, "index past the table"},
        {4, "-3.X", -4, "negative index"},
        {4, "", -4, "empty tone"},
        {5, "OFF", -5, "no index"},
        {6, "1.Name", 1, "label"},
        {6, "2.X", -6, "label 2"},
        {7, "", -7, "empty label"},
        {8, " 1.High", -8, "label that begins with a blank"},
        {9, "9.Code 9", 1, "scrambler 9"},
        {6, "9.Code 9", -6, "a scrambler text in a label column"},
        {9, "A", -9, "scrambler letter"},
        {2, "", -2, "empty Tx"},
        {3, "482.00001", -3, "Rx above the band"},
    };
    auto& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        std::vector<std::string> cells = validB;
        cells[c.col] = c.text;
        setBRow(1, cells);
        EXPECT_EQ(w.NormalizeBchRow(1), c.result);
    }

    // A row that fails at the receive tone keeps its number, padded name and
    // snapped frequencies, but its check boxes are not normalised.
    std::vector<std::string> cells = validB;
    cells[1] = "AB";
    cells[2] = "446,006";
    cells[5] = "x";
    cells[11] = "true";
    setBRow(1, cells);
    w.FrequencyAdjusted = false;
    EXPECT_EQ(w.NormalizeBchRow(1), -5);
    EXPECT_EQ(bRow(1)[0], "1");
    EXPECT_EQ(bRow(1)[1], "AB      ");
    EXPECT_EQ(bRow(1)[2], "446.00625");
    EXPECT_EQ(bRow(1)[11], "true");
    EXPECT_TRUE(w.FrequencyAdjusted);

    // A valid row: name cut or padded to 8, check boxes "1" or "0".
    const std::pair<const char*, const char*> names[] = {{"ABCDEFGHIJ", "ABCDEFGH"}, {"", "        "}};
    for (auto [name, after] : names) {
        cells = validB;
        cells[1] = name;
        cells[10] = "1";
        cells[11] = "true";
        cells[12] = "yes";
        cells[13] = "";
        cells[14] = "0";
        setBRow(1, cells);
        EXPECT_EQ(w.NormalizeBchRow(1), 1);
        const auto row = bRow(1);
        EXPECT_EQ(row[1], after);
        EXPECT_EQ(std::vector<std::string>(row.begin() + 10, row.end()),
                  (std::vector<std::string>{"1", "0", "0", "0", "0"}));
    }
}

TEST_F(RowCheckTest, AchTableCheckSkipsTheEntryRowAndReadsNoComma)
{
    auto& w = start();
    Grid* g = w.AdvColumnGridACH;
    EXPECT_TRUE(w.CheckAchFrequencies());  // only the entry row

    g->SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        g->setCells(1, r, "446.00625");
        g->setCells(2, r, "446.00625");
    }
    g->setCells(1, 3, "junk");  // the last row is never looked at
    EXPECT_TRUE(w.CheckAchFrequencies());

    g->setCells(2, 2, "400,1");
    EXPECT_FALSE(w.CheckAchFrequencies());
    g->setCells(1, 1, "482.00001");
    EXPECT_FALSE(w.CheckAchFrequencies());
    ASSERT_EQ(responder->shown.size(), 2u);
    EXPECT_EQ(responder->shown[0].text, "The Channel 2 Rx Frequency Error");
    EXPECT_EQ(responder->shown[1].text, "The Channel 1 Tx Frequency Error");
    EXPECT_EQ(responder->shown[1].caption, "Error");
    EXPECT_EQ(responder->shown[1].flags, 16);
    EXPECT_EQ(g->Cells(2, 2), "400,1");
}

TEST_F(RowCheckTest, BchTableCheckReportsTheFirstBadRowOrDropsABadLastRow)
{
    auto& w = start();
    Grid* g = w.AdvColumnGridBCH;
    auto fill = [&](int rows) {
        g->SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            setBRow(r, validB);
    };

    // A bad row before the last: its box names the column; earlier rows stay normalised.
    fill(3);
    g->setCells(2, 1, "446.001");
    g->setCells(9, 2, "A");
    EXPECT_FALSE(w.CheckBchChannels());
    EXPECT_FALSE(w.FrequencyAdjusted);
    EXPECT_EQ(g->Cells(2, 1), "446.00500");
    EXPECT_EQ(g->RowCount(), 4);
    ASSERT_EQ(responder->texts(), QStringList{"The Channel 2 Error. (Scrambler)"});
    EXPECT_EQ(responder->shown[0].flags, 16);

    fill(3);
    g->setCells(2, 3, "");
    g->setCells(2, 2, "");
    EXPECT_FALSE(w.CheckBchChannels());
    EXPECT_EQ(responder->texts().back(), "The Channel 2 Error. (Tx Freq. )");

    // Only the last row is bad: it goes without a word.
    responder->shown.clear();
    fill(3);
    g->setCells(9, 3, "A");
    EXPECT_FALSE(w.CheckBchChannels());
    EXPECT_EQ(g->RowCount(), 3);
    EXPECT_TRUE(responder->shown.empty());

    // ... unless it is the only row.
    fill(1);
    g->setCells(3, 1, "");
    EXPECT_FALSE(w.CheckBchChannels());
    EXPECT_EQ(g->RowCount(), 2);

    // All valid with a moved frequency: the warning comes once and clears the flag.
    fill(2);
    g->setCells(3, 2, "446.006");
    EXPECT_TRUE(w.CheckBchChannels());
    ASSERT_EQ(responder->shown.size(), 1u);
    EXPECT_EQ(responder->shown[0].text, "Corvane Auto-Adjust Some Frequency.");
    EXPECT_EQ(responder->shown[0].caption, "The software has changed the frequency of errors!");
    EXPECT_EQ(responder->shown[0].flags, 48);
    EXPECT_FALSE(w.FrequencyAdjusted);
    w.ShowAdjustWarning();
    EXPECT_EQ(responder->shown.size(), 1u);
}

} // namespace
