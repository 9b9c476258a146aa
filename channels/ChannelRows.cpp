// Channel rows of the two grids: the default B row, and the checks that decide
// whether a row is a valid channel while bringing it into its normal form.

#include "app/Radio_Config_Tool.h"
#include "channels/ToneTables.h"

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
