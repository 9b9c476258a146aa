// The channel-page choice of the device page while no radio is connected.

#include "app/Radio_Config_Tool.h"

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
