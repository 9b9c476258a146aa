// Editing the two channel grids by hand. A typed frequency is checked against
// the band at once and moved to the nearest raster point; the A grid grows by
// its entry row as the user completes it; the B grid grows from its last row's
// number, offers the tones as an editable list with their legend above the grid,
// and sets a whole column from a right click on its header.

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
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

/** Adds a default row below the last B row @p last once that row is a valid channel and the
 *  grid is not full; the row is normalised even when the table is full. The focus stays. */
void growBelowLastRow(TFormMain& w, int last)
{
    Grid* g = w.AdvColumnGridBCH;
    if (w.NormalizeBchRow(last) == last && g->RowCount() < BGridRowsMax) {
        g->SetRowCount(g->RowCount() + 1);
        w.ResetBchRow(g->RowCount() - 1);
    }
}

/** A press on the number of B row @p row (the header row included): selects the row; a right
 *  press, or any press on the header cell, opens the B menu for it at @p pointer; any other
 *  press on the last row's number may add a row below it. */
void pressRowNumber(TFormMain& w, int row, Qt::MouseButton button, const QPoint& pointer)
{
    Grid* g = w.AdvColumnGridBCH;
    g->SelectRows(row, 1);
    g->FocusCell(BchColNumber, row);
    if (button == Qt::RightButton || row == 0)
        w.TntPopupMenuBCH->Popup(pointer);
    else if (row == g->RowCount() - 1)
        growBelowLastRow(w, row);
}

/** The tone legend in place of the B keys (@p shown), or the keys back in its place. */
void showToneLegend(TFormMain& w, bool shown)
{
    w.PanelToneDescription->setVisible(shown);
    w.PanelKeyB->setVisible(!shown);
}

/** Ticks every box of check-box column @p col, unless at least half are ticked: then unticks them all. */
void flipColumnChecks(Grid* g, int col)
{
    int ticked = 0;
    int unticked = 0;
    for (int r = 1; r < g->RowCount(); ++r)
        ++(g->Cells(col, r) == "1" ? ticked : unticked);
    const std::string text = ticked >= unticked ? "0" : "1";
    for (int r = 1; r < g->RowCount(); ++r)
        g->setCells(col, r, text);
}

/** Offers the choices of B column @p col in the item dialog and writes the one picked into every
 *  row. Columns without choices (the name and the frequencies) offer nothing. */
void setColumnFromDialog(TFormMain& w, int col)
{
    const std::vector<std::string>* choices = BchColumnChoices(col);
    if (!choices)
        return;
    Grid* g = w.AdvColumnGridBCH;
    InputTaskDialog* d = w.AdvInputTaskDialogForItem;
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

} // namespace

void TFormMain::AdvColumnGridACHEditCellDone(int ACol, int ARow)
{
    Grid* g = AdvColumnGridACH;
    if ((ACol == AchColTxFreq || ACol == AchColRxFreq) && ARow > 0 && ARow < g->RowCount()
        && editFrequencyCell(g, ACol, ARow)) {
        // On to the row's other frequency while it is still empty.
        const int other = ACol == AchColTxFreq ? AchColRxFreq : AchColTxFreq;
        if (g->Cells(other, ARow).empty())
            g->FocusCell(other, ARow);
    }
    // A completed last row gets the next entry row below it; its texts are not checked here.
    const int last = g->RowCount() - 1;
    if (ARow == last && !g->Cells(AchColTxFreq, last).empty() && !g->Cells(AchColRxFreq, last).empty()
        && g->RowCount() < AGridRowsMax) {
        AppendAEntryRow();
        g->FocusCell(AchColTxFreq, g->RowCount() - 1);
    }
}

void TFormMain::AppendAEntryRow()
{
    Grid* g = AdvColumnGridACH;
    g->SetRowCount(g->RowCount() + 1);
    const int entry = g->RowCount() - 1;
    g->setCells(AchColNumber, entry, std::to_string(entry));
    g->setCells(AchColTxFreq, entry, std::string());
    g->setCells(AchColRxFreq, entry, std::string());
}

void TFormMain::AdvColumnGridBCHEditCellDone(int ACol, int ARow)
{
    Grid* g = AdvColumnGridBCH;
    // Any edit may have spoilt the remembered row (also when it is the row just edited):
    // then there is nothing valid left to paste.
    if (NormalizeBchRow(BCHCopyRow) != BCHCopyRow)
        BCHCopyRow = 0;
    if ((ACol == BchColTxFreq || ACol == BchColRxFreq) && ARow > 0 && ARow < g->RowCount())
        editFrequencyCell(g, ACol, ARow);
}

void TFormMain::AdvColumnGridBCHGetEditorType(int ACol, int, EditorType& AEditor)
{
    if (ACol != BchColTxTone && ACol != BchColRxTone)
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
    if (col == BchColNumber)
        pressRowNumber(*this, row, Button, pointer);
    else if (row > 0 && (col == BchColTxTone || col == BchColRxTone))
        showToneLegend(*this, true);
    else if (row == 0 && Button == Qt::RightButton && g->HasCheckBox(col, 1))
        flipColumnChecks(g, col);
    else if (row == 0 && Button == Qt::RightButton)
        setColumnFromDialog(*this, col);
    // Any other press is the grid's own: an editor, a drop-down or a check box.
}

void TFormMain::AdvColumnGridBCHComboCloseUp(int, int)
{
    showToneLegend(*this, false);
}
