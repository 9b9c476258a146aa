// The context menus of the two channel grids, and the channel-page choice of the
// device page while no radio is connected.

#include "app/Radio_Config_Tool.h"
#include "channels/CreatChForm.h"

namespace {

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

void TFormMain::ACH_ClearAllClick()
{
    Grid* g = AdvColumnGridACH;
    g->SetRowCount(2);
    for (int c = 1; c < g->ColCount(); ++c)
        g->setCells(c, 1, std::string());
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
