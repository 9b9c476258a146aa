#pragma once
// The window as the grid benchmarks use it: the B page shown without a radio, with
// a full table to click in.

#include "app/Radio_Config_Tool.h"
#include "link/RadioLimits.h"

/** Shows the B page as the type selector shows it without a radio and fills its table with
 *  BChannelsMax default rows; the B grid. */
inline Grid* ShowFullBPage(TFormMain& w)
{
    w.TntRadioGroupPava82Type->setItemIndex(1);
    w.TntRadioGroupPava82TypeClick();
    w.TntPageControl->setActivePage(w.TntTabSheetBType);
    Grid* b = w.AdvColumnGridBCH;
    b->SetRowCount(BChannelsMax + 1);
    for (int r = 1; r <= BChannelsMax; ++r)
        w.ResetBchRow(r);
    return b;
}
