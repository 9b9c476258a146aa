#pragma once
// Channel rows written straight into the grids of the real window, for tests that need
// a table to act on, and the rows read back as one text for comparing whole rows.

#include <string>

#include "app/Radio_Config_Tool.h"
#include "channels/ChannelRow.h"
#include "platform/ui/Grid.h"

/** The cells of @p row from column @p from on, as one text ("1|446.00625|446.00625|"). */
inline std::string rowText(Grid* g, int row, int from = 0)
{
    std::string text;
    for (int c = from; c < g->ColCount(); ++c)
        text += g->Cells(c, row) + '|';
    return text;
}

/** Gives the A grid @p rows rows, numbered, each holding the channel 446.00625 / 446.00625 MHz. */
inline void fillA(Grid* g, int rows)
{
    g->SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        g->setCells(0, r, std::to_string(r));
        g->setCells(1, r, "446.00625");
        g->setCells(2, r, "446.00625");
    }
}

/** As fillA(), but rows can be told apart (row r holds 4rr.00000 / 4rr.00625 MHz, rr its last
 *  two digits) and the last row is an empty entry row. */
inline void fillADistinct(Grid* g, int rows)
{
    fillA(g, rows);
    for (int r = 1; r < rows; ++r) {
        const bool entry = r == rows - 1;
        const std::string mhz = "4" + std::to_string(r % 100 / 10) + std::to_string(r % 10);
        g->setCells(1, r, entry ? "" : mhz + ".00000");
        g->setCells(2, r, entry ? "" : mhz + ".00625");
    }
}

/** Gives the B grid @p rows rows: default channels named CH1, CH2, ... on 446.00625 MHz. */
inline void fillB(TFormMain& w, int rows)
{
    Grid* g = w.AdvColumnGridBCH;
    g->SetRowCount(rows);
    for (int r = 1; r < rows; ++r) {
        w.ResetBchRow(r);
        g->setCells(BchColName, r, "CH" + std::to_string(r));
        g->setCells(BchColTxFreq, r, "446.00625");
        g->setCells(BchColRxFreq, r, "446.00625");
    }
}
