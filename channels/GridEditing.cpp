// Editing the two channel grids by hand. A typed frequency is checked against
// the band at once and moved to the nearest raster point; the A grid grows by
// its entry row as the user completes it; the B grid grows from its last row's
// number, offers the tones as an editable list with their legend above the grid,
// and sets a whole column from a right click on its header.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/FrequencyEdit.h"
#include "channels/ToneTables.h"

namespace {

/** Checks the typed frequency in cell (@p col, @p row) and snaps it onto the raster.
 *  True when the cell holds a snapped value afterwards; an empty cell stays as it is,
 *  a value outside the band is refused and emptied. */
bool editFrequencyCell(Grid* g, int col, int row)
{
    const std::string typed = g->Cells(col, row);
    if (typed.empty())
        return false;
    const double mhz = ReadMhzText(typed);
    if (!TypedMhzInRange(mhz)) {
        ShowFrequencyRangeError(typed);
        g->setCells(col, row, std::string());
        return false;
    }
    const std::string snapped = NearestRasterText(mhz);
    g->setCells(col, row, snapped);
    // Compared as numbers, so trailing zeros draw no notice. The typed text is read
    // as it stands: with a comma for its decimal mark it reads as 0 and draws one.
    if (StrToDoubleDef(typed, 0.0) != StrToDoubleDef(snapped, 1.0))
        ShowFrequencyAdjusted(typed, snapped);
    return true;
}

/** The choices a right click on the header of B column @p col offers (the first is preselected). */
const std::vector<std::string>* columnChoices(int col)
{
    switch (col) {
    case 4:
    case 5:
        return &ToneNames;
    case 6:
        return &ShowChItems;
    case 7:
        return &NarrowBandItems;
    case 8:
        return &TxPowerItems;
    case 9:
        return &ScramblerItems;
    default:
        return nullptr;
    }
}

} // namespace

void TFormMain::AdvColumnGridACHEditCellDone(int ACol, int ARow)
{
    Grid* g = AdvColumnGridACH;
    if ((ACol == 1 || ACol == 2) && ARow > 0 && ARow < g->RowCount() && editFrequencyCell(g, ACol, ARow)) {
        // On to the row's other frequency while it is still empty.
        const int other = ACol == 1 ? 2 : 1;
        if (g->Cells(other, ARow).empty())
            g->FocusCell(other, ARow);
    }
    // A completed last row gets the next entry row below it; its texts are not checked here.
    const int last = g->RowCount() - 1;
    if (ARow == last && !g->Cells(1, last).empty() && !g->Cells(2, last).empty() && g->RowCount() < AGridRowsMax) {
        AppendAEntryRow();
        g->FocusCell(1, g->RowCount() - 1);
    }
}

void TFormMain::AppendAEntryRow()
{
    Grid* g = AdvColumnGridACH;
    g->SetRowCount(g->RowCount() + 1);
    const int entry = g->RowCount() - 1;
    g->setCells(0, entry, std::to_string(entry));
    g->setCells(1, entry, std::string());
    g->setCells(2, entry, std::string());
}

void TFormMain::AdvColumnGridBCHEditCellDone(int ACol, int ARow)
{
    Grid* g = AdvColumnGridBCH;
    // Any edit may have spoilt the remembered row (also when it is the row just edited):
    // then there is nothing valid left to paste.
    if (NormalizeBchRow(BCHCopyRow) != BCHCopyRow)
        BCHCopyRow = 0;
    if ((ACol == 2 || ACol == 3) && ARow > 0 && ARow < g->RowCount())
        editFrequencyCell(g, ACol, ARow);
}

void TFormMain::AdvColumnGridBCHGetEditorType(int ACol, int, EditorType& AEditor)
{
    if (ACol != 4 && ACol != 5)
        return;
    // A tone may also be typed; it is checked with its row before a save or a write.
    Grid* g = AdvColumnGridBCH;
    AEditor = EditorType::ComboEdit;
    g->ClearComboString();
    for (const std::string& name : ToneNames)
        g->AddComboString(name);
}

void TFormMain::AdvColumnGridBCHMouseDown(Qt::MouseButton Button)
{
    Grid* g = AdvColumnGridBCH;
    const QPoint pointer = g->CursorPos();
    int col = -1;
    int row = -1;
    if (!g->ScreenToCell(pointer, col, row))
        return;

    if (col == 0) {
        g->SelectRows(row, 1);
        g->FocusCell(0, row);
        if (Button == Qt::RightButton || row == 0) {
            TntPopupMenuBCH->Popup(pointer);
            return;
        }
        // The last row's number adds a default row below it, once that row is a valid
        // channel; the row is normalised even when the table is full.
        if (g->RowCount() == row + 1 && NormalizeBchRow(row) == row && g->RowCount() < BGridRowsMax) {
            g->SetRowCount(g->RowCount() + 1);
            ResetBchRow(g->RowCount() - 1);
        }
        return;
    }

    if (row > 0 && (col == 4 || col == 5)) {
        PanelToneDescription->show();
        PanelKeyB->hide();
        return;
    }

    if (row != 0 || Button != Qt::RightButton)
        return;
    if (g->HasCheckBox(col, 1)) {
        // Tick all, unless at least half are ticked: then untick all.
        int ticked = 0;
        int unticked = 0;
        for (int r = 1; r < g->RowCount(); ++r)
            ++(g->Cells(col, r) == "1" ? ticked : unticked);
        const std::string text = ticked >= unticked ? "0" : "1";
        for (int r = 1; r < g->RowCount(); ++r)
            g->setCells(col, r, text);
        return;
    }
    const std::vector<std::string>* choices = columnChoices(col);
    if (!choices)
        return;
    InputTaskDialog* d = AdvInputTaskDialogForItem;
    const std::vector<std::string> headers = g->ColumnHeaders();
    d->InputItems.clear();
    d->Content = toQ("Use Same Setting for " + headers[size_t(col)]);
    for (const std::string& item : *choices)
        d->InputItems << toQ(item);
    d->InputText = d->InputItems.front();
    if (d->Execute() != 1 || d->InputText.isEmpty())
        return;
    const std::string chosen = fromQ(d->InputText);
    for (int r = 1; r < g->RowCount(); ++r)
        g->setCells(col, r, chosen);
}

void TFormMain::AdvColumnGridBCHComboCloseUp(int, int)
{
    PanelToneDescription->hide();
    PanelKeyB->show();
}
