// The context menus of the two channel grids, and the channel-page choice of the
// device page while no radio is connected. A remembered row is a row number, not
// a copy of its texts: Paste takes what that row holds when it runs, and neither
// a delete nor a clear moves the number.

#include "app/Radio_Config_Tool.h"
#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
#include "channels/CreatChForm.h"

namespace {

/** Works out which items of a grid's menu apply to @p popupRow: Delete for a data row,
 *  Copy for a valid one (@p valid normalises it), Paste while the remembered row and the
 *  menu's row lie inside the grid. The create item and Clear All always apply. */
template <class Valid>
void enableRowItems(const Grid* g, int popupRow, int copyRow, MenuItem* copy, MenuItem* past, MenuItem* del,
                    Valid valid)
{
    copy->setEnabled(false);
    del->setEnabled(false);
    if (popupRow > 0) {
        del->setEnabled(true);
        if (valid(popupRow) == popupRow)
            copy->setEnabled(true);
    }
    past->setEnabled(copyRow > 0 && copyRow < g->RowCount() && popupRow >= 1 && popupRow < g->RowCount());
}

/** Copies the cells after the number from row @p from to row @p to; the number stays. */
void copyRowTexts(Grid* g, int from, int to)
{
    for (int c = NumberColumn + 1; c < g->ColCount(); ++c)
        g->setCells(c, to, g->Cells(c, from));
}

/** Empties the cells after the number of row @p row. */
void emptyRowTexts(Grid* g, int row)
{
    for (int c = NumberColumn + 1; c < g->ColCount(); ++c)
        g->setCells(c, row, std::string());
}

/** Moves the texts of the rows below @p row up by one, over @p row; the numbers stay where
 *  they are and the last row keeps its texts (the caller drops or resets it). */
void shiftRowsUp(Grid* g, int row)
{
    for (int i = row; i < g->RowCount() - 1; ++i)
        copyRowTexts(g, i + 1, i);
}

/** Whether @p row is a data row of @p g. */
bool isDataRow(const Grid* g, int row)
{
    return row >= 1 && row < g->RowCount();
}

/** Shows the generation dialog without waiting for it; a visible one only comes to the front. */
void showCreateChannels()
{
    if (!FormCreateChannels)
        return;
    FormCreateChannels->show();
    FormCreateChannels->raise();
    FormCreateChannels->activateWindow();
}

} // namespace

void TFormMain::ACH_CreatChannelsClick()
{
    showCreateChannels();
}

void TFormMain::BCH_CreatChannelsClick()
{
    showCreateChannels();
}

void TFormMain::TntPopupMenuACHPopup()
{
    ACHPopupRow = AdvColumnGridACH->Row();
    enableRowItems(AdvColumnGridACH, ACHPopupRow, ACHCopyRow, ACH_Copy, ACH_Past, ACH_Delete,
                   [this](int row) { return NormalizeAchRow(row); });
}

void TFormMain::ACH_CopyClick()
{
    ACHCopyRow = ACHPopupRow;
}

void TFormMain::ACH_PastClick()
{
    Grid* g = AdvColumnGridACH;
    ACHPopupRow = g->Row();
    // Never onto the header row: Paste is offered only for data rows.
    if (!isDataRow(g, ACHPopupRow))
        return;
    copyRowTexts(g, ACHCopyRow, ACHPopupRow);
    // A valid paste onto the entry row completes it: a new entry row follows. The focus stays.
    if (ACHPopupRow == g->RowCount() - 1 && g->RowCount() < AGridRowsMax &&
        NormalizeAchRow(ACHPopupRow) == ACHPopupRow)
        AppendAEntryRow();
}

void TFormMain::ACH_DeleteClick()
{
    Grid* g = AdvColumnGridACH;
    ACHPopupRow = g->Row();
    const int row = ACHPopupRow;
    if (!isDataRow(g, row))
        return;
    const int last = g->RowCount() - 1;
    if (row == last) {
        // The last row stays as the entry row, emptied.
        emptyRowTexts(g, row);
        return;
    }
    shiftRowsUp(g, row);
    g->SetRowCount(last);
}

void TFormMain::TntPopupMenuBCHPopup()
{
    BCHPopupRow = AdvColumnGridBCH->Row();
    enableRowItems(AdvColumnGridBCH, BCHPopupRow, BCHCopyRow, BCH_Copy, BCH_Past, BCH_Delete,
                   [this](int row) { return NormalizeBchRow(row); });
}

void TFormMain::BCH_CopyClick()
{
    BCHCopyRow = BCHPopupRow;
}

void TFormMain::BCH_PastClick()
{
    Grid* g = AdvColumnGridBCH;
    BCHPopupRow = g->Row();
    // The row is taken as it is: no check, and the table does not grow.
    if (isDataRow(g, BCHPopupRow))
        copyRowTexts(g, BCHCopyRow, BCHPopupRow);
}

void TFormMain::BCH_DeleteClick()
{
    Grid* g = AdvColumnGridBCH;
    BCHPopupRow = g->Row();
    const int row = BCHPopupRow;
    if (!isDataRow(g, row))
        return;
    // Also of the only row: the table may be left without a channel row.
    const int last = g->RowCount() - 1;
    shiftRowsUp(g, row);
    ResetBchRow(last);
    g->SetRowCount(last);
}

void TFormMain::ACH_ClearAllClick()
{
    Grid* g = AdvColumnGridACH;
    g->SetRowCount(2);
    // Also after a file of the header alone, where row 1 is new and has no number yet.
    g->setCells(AchColNumber, 1, "1");
    emptyRowTexts(g, 1);
}

void TFormMain::BCL_ClearAllClick()
{
    Grid* g = AdvColumnGridBCH;
    for (int r = 1; r < g->RowCount(); ++r)
        ResetBchRow(r);
    g->SetRowCount(2);
    // Also after the only row was deleted: row 1 comes back as the default row.
    ResetBchRow(1);
    g->setTopRow(1);
}

void TFormMain::TntRadioGroupPava82TypeClick()
{
    TntTabSheetAType->setTabVisible(false);
    TntTabSheetBType->setTabVisible(false);
    const int index = TntRadioGroupPava82Type->ItemIndex();
    if (index == 0)
        TntTabSheetAType->setTabVisible(true);
    else if (index == 1)
        TntTabSheetBType->setTabVisible(true);
}
