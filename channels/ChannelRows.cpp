// Channel rows of the two grids: the default B row, and the checks that decide
// whether a row is a valid channel while bringing it into its normal form.
// A check rewrites each cell as it goes and undoes nothing, so a row that fails
// keeps what the steps before the failing one wrote.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ToneTables.h"

namespace {

// Checks the frequency of cell (col, row) and rewrites it on the raster with
// five decimals; returns false when it lies outside the band.
bool normalizeFrequency(TFormMain& w, Grid* g, int col, int row)
{
    double f = ReadMhzText(g->Cells(col, row));
    if (!ChannelMhzInBand(f))
        return false;
    f = w.SnapFrequency(f);
    g->setCells(col, row, FormatFixed5(f));
    return true;
}

// The index of a tone cell (the text before its first "."), 1301 when it is none.
int toneIndex(const std::string& cell)
{
    return StrToIntDef(std::string_view(cell).substr(0, cell.find('.')), ToneCount);
}

// The digit a label cell begins with, @p def when it begins with none.
int labelIndex(const std::string& cell, int def)
{
    return StrToIntDef(std::string_view(cell).substr(0, 1), def);
}

}  // namespace

void TFormMain::ResetBchRow(int row)
{
    Grid* g = AdvColumnGridBCH;
    if (row < 1 || row >= g->RowCount())
        return;
    const std::string defaults[15] = {
        std::to_string(row), "", "", "", ToneNames[0], ToneNames[0], ShowChItems[1], NarrowBandItems[1],
        TxPowerItems[0], ScramblerItems[0], "1", "0", "1", "0", "1",
    };
    for (int c = 0; c < 15; ++c)
        g->setCells(c, row, defaults[c]);
}

double TFormMain::SnapFrequency(double mhz)
{
    const RasterSnap s = SnapUpToRaster(mhz);
    if (s.moved)
        FrequencyAdjusted = true;
    return s.mhz;
}

int TFormMain::NormalizeAchRow(int row)
{
    Grid* g = AdvColumnGridACH;
    if (row < 1 || row >= g->RowCount())
        return -1;
    if (!normalizeFrequency(*this, g, 1, row))
        return -2;
    if (!normalizeFrequency(*this, g, 2, row))
        return -3;
    return row;
}

int TFormMain::NormalizeBchRow(int row)
{
    Grid* g = AdvColumnGridBCH;
    if (row < 1 || row >= g->RowCount())
        return -1;
    g->setCells(0, row, std::to_string(row));
    g->setCells(1, row, (g->Cells(1, row).substr(0, 8) + "         ").substr(0, 8));
    if (!normalizeFrequency(*this, g, 2, row))
        return -2;
    if (!normalizeFrequency(*this, g, 3, row))
        return -3;
    for (int c = 4; c <= 5; ++c) {
        const int tone = toneIndex(g->Cells(c, row));
        if (tone < 0 || tone >= ToneCount)
            return -c;
    }
    for (int c = 6; c <= 8; ++c)
        if (labelIndex(g->Cells(c, row), 2) >= 2)
            return -c;
    if (labelIndex(g->Cells(9, row), 10) >= 10)
        return -9;
    for (int c = 10; c < g->ColCount(); ++c)
        g->setCells(c, row, g->Cells(c, row) == "1" ? "1" : "0");
    return row;
}

bool TFormMain::CheckAchFrequencies()
{
    Grid* g = AdvColumnGridACH;
    // The last row is the entry row; commas are not read as decimal marks here.
    for (int row = 1; row <= g->RowCount() - 2; ++row) {
        for (int c = 1; c <= 2; ++c) {
            const double f = StrToDoubleDef(g->Cells(c, row), 0.0);
            if (!ChannelMhzInBand(f)) {
                const char* which = c == 1 ? " Tx Frequency Error" : " Rx Frequency Error";
                MessageBox(toQ("The Channel " + std::to_string(row) + which), QStringLiteral("Error"), IconError);
                return false;
            }
        }
    }
    return true;
}

bool TFormMain::CheckBchChannels()
{
    Grid* g = AdvColumnGridBCH;
    for (int row = 1; row <= g->RowCount() - 2; ++row) {
        const int r = NormalizeBchRow(row);
        if (r != row) {
            ShowBchRowError(row, r);
            FrequencyAdjusted = false;
            return false;
        }
    }
    const int last = g->RowCount() - 1;
    if (NormalizeBchRow(last) == last) {
        ShowAdjustWarning();
        return true;
    }
    // Only the last row is bad: it goes silently, unless it is the only one.
    FrequencyAdjusted = false;
    if (last >= 2)
        g->SetRowCount(last);
    return false;
}

void TFormMain::ShowAdjustWarning()
{
    if (!FrequencyAdjusted)
        return;
    FrequencyAdjusted = false;
    MessageBox(QStringLiteral("Corvane Auto-Adjust Some Frequency."),
               QStringLiteral("The software has changed the frequency of errors!"), IconWarning);
}

void TFormMain::ShowBchRowError(int row, int code)
{
    // The failing column's header names what is wrong with the row.
    const std::vector<std::string> headers = AdvColumnGridBCH->ColumnHeaders();
    const std::size_t col = static_cast<std::size_t>(-code);
    MessageBox(toQ("The Channel " + std::to_string(row) + " Error. (" +
                   (col < headers.size() ? headers[col] : std::string()) + ")"),
               QStringLiteral("Error"), IconError);
}
