// Channel rows of the two grids: the default B row, and the checks that decide
// whether a row is a valid channel while bringing it into its normal form.
// A check rewrites each cell as it goes and undoes nothing, so a row that fails
// keeps what the steps before the failing one wrote.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
#include "channels/GridRows.h"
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

}  // namespace

BchCells BchRowCells(const Grid* g, int row)
{
    BchCells cells;
    for (int c = 0; c < BchColumns; ++c)
        cells[c] = g->Cells(c, row);
    return cells;
}

void SetBchRowCells(Grid* g, int row, const BchCells& cells)
{
    for (int c = 0; c < BchColumns; ++c)
        g->setCells(c, row, cells[c]);
}

void TFormMain::ResetBchRow(int row)
{
    if (row >= 1 && row < AdvColumnGridBCH->RowCount())
        SetBchRowCells(AdvColumnGridBCH, row, DefaultBchRow(row));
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
    // The A codes are -2 and -3, as the B row's frequency codes.
    if (!normalizeFrequency(*this, g, AchColTxFreq, row))
        return -2;
    if (!normalizeFrequency(*this, g, AchColRxFreq, row))
        return -3;
    return row;
}

int TFormMain::NormalizeBchRow(int row)
{
    Grid* g = AdvColumnGridBCH;
    if (row < 1 || row >= g->RowCount())
        return -1;
    // A failing column is returned negated, so that it names its header.
    g->setCells(BchColNumber, row, std::to_string(row));
    g->setCells(BchColName, row, (g->Cells(BchColName, row).substr(0, 8) + "         ").substr(0, 8));
    for (int c : {BchColTxFreq, BchColRxFreq})
        if (!normalizeFrequency(*this, g, c, row))
            return -c;
    for (int c : {BchColTxTone, BchColRxTone}) {
        const int tone = ToneIndexOfCell(g->Cells(c, row), ToneCount);
        if (tone < 0 || tone >= ToneCount)
            return -c;
    }
    for (int c : {BchColShowCh, BchColNarrowBand, BchColTxPower})
        if (ChoiceIndexOfCell(g->Cells(c, row), 2) >= 2)
            return -c;
    if (ChoiceIndexOfCell(g->Cells(BchColScrambler, row), 10) >= 10)
        return -BchColScrambler;
    for (int c = BchColEmphasis; c < g->ColCount(); ++c)
        g->setCells(c, row, g->Cells(c, row) == "1" ? "1" : "0");
    return row;
}

bool TFormMain::CheckAchFrequencies()
{
    Grid* g = AdvColumnGridACH;
    // The last row is the entry row; commas are not read as decimal marks here.
    for (int row = 1; row <= g->RowCount() - 2; ++row) {
        for (int c : {AchColTxFreq, AchColRxFreq}) {
            const double f = StrToDoubleDef(g->Cells(c, row), 0.0);
            if (!ChannelMhzInBand(f)) {
                const char* which = c == AchColTxFreq ? " Tx Frequency Error" : " Rx Frequency Error";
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
