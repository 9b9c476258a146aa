#pragma once
// The 16 B system settings as their controls hold them: selection indexes in
// the one order shared by the command, the reply and the settings file.

#include <array>

#include "app/Radio_Config_Tool.h"

inline std::array<int, 16> BsysSelections(const TFormMain& w)
{
    return {w.AdvComboBoxTxPriCH->ItemIndex(),       w.AdvComboBoxRxPriCH->ItemIndex(),
            w.AdvComboBoxP1Func->ItemIndex(),        w.AdvComboBoxP2Func->ItemIndex(),
            w.AdvComboBoxShowFFSKCount->ItemIndex(), w.AdvComboBoxSQL->ItemIndex(),
            w.AdvComboBoxVox->ItemIndex(),           w.AdvComboBoxTOT->ItemIndex(),
            w.AdvComboBoxAPO->ItemIndex(),           w.AdvComboBoxSaveMode->ItemIndex(),
            w.TntRadioGroupPttBeep->ItemIndex(),     w.TntRadioGroupKeyBeep->ItemIndex(),
            w.TntRadioGroupRogerTone->ItemIndex(),   w.TntRadioGroupMicGain->ItemIndex(),
            w.AdvComboBoxTxLowPower->ItemIndex(),    w.AdvComboBoxTxHighPower->ItemIndex()};
}
