// B system settings: Read SYS, Write SYS, the BSYS reply and the key rule.
// The 16 settings live only in their controls, as selection indexes in one
// fixed order shared by the command, the reply and the settings file.

#include <QString>
#include <algorithm>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "link/LinkState.h"

namespace {

void errorBox(const char* text)
{
    MessageBox(QString::fromLatin1(text), QStringLiteral("Error"), 16);
}

/** The selection, or @p fallback when there is none (the selector stays as it is). */
int indexOr(const ComboBox* c, int fallback)
{
    const int i = c->ItemIndex();
    return i >= 0 ? i : fallback;
}

/** The selection; a selector without one first gets @p fallback selected. */
int indexOrSelect(ComboBox* c, int fallback)
{
    if (c->ItemIndex() < 0)
        c->setItemIndex(fallback);
    return c->ItemIndex();
}

/** One key's rule: a key must have a function, and a function other than the other key's. */
void keyRule(ComboBox* changed, const ComboBox* other, const char* sameText)
{
    const int i = changed->ItemIndex();
    if (i < 0) {
        errorBox("You have to pick up a function");
        changed->setItemIndex(0);
    } else if (i > 0 && i == other->ItemIndex()) {
        errorBox(sameText);
        changed->setItemIndex(i - 1);
    }
}

} // namespace

void TFormMain::TntButtonReadBSYSClick()
{
    SendCommand("BSYS");
}

void TFormMain::TntButtonWriteBSYSClick()
{
    const int low = AdvComboBoxTxLowPower->ItemIndex();
    const int high = AdvComboBoxTxHighPower->ItemIndex();
    if (low < 0)
        return errorBox("Please correct Tx Low Power setting.");
    if (high < 0)
        return errorBox("Please correct Tx High Power setting.");
    if (high < low)
        return errorBox("Tx High Power must big than Tx Low Power.");
    SendBsys();
}

void TFormMain::SendBsys()
{
    const int values[16] = {
        AdvComboBoxTxPriCH->ItemIndex() >= 0 ? AdvComboBoxTxPriCH->ItemIndex() + 1 : 1,
        AdvComboBoxRxPriCH->ItemIndex() >= 0 ? AdvComboBoxRxPriCH->ItemIndex() + 1 : 1,
        indexOr(AdvComboBoxP1Func, 0),
        indexOr(AdvComboBoxP2Func, 0),
        indexOr(AdvComboBoxShowFFSKCount, 0),
        indexOrSelect(AdvComboBoxSQL, 3),
        indexOrSelect(AdvComboBoxVox, 3),
        indexOrSelect(AdvComboBoxTOT, 0),
        indexOrSelect(AdvComboBoxAPO, 0),
        indexOrSelect(AdvComboBoxSaveMode, 0),
        TntRadioGroupPttBeep->ItemIndex(),
        TntRadioGroupKeyBeep->ItemIndex(),
        TntRadioGroupRogerTone->ItemIndex(),
        TntRadioGroupMicGain->ItemIndex(),
        AdvComboBoxTxLowPower->ItemIndex(),
        AdvComboBoxTxHighPower->ItemIndex(),
    };
    std::string command = "BSYS";
    for (int v : values)
        command += ',' + std::to_string(v);
    SendCommand(command);
}

void TFormMain::AdvComboBoxP1FuncChange()
{
    keyRule(AdvComboBoxP1Func, AdvComboBoxP2Func, "Key 1 Function same with Key 2");
}

void TFormMain::AdvComboBoxP2FuncChange()
{
    keyRule(AdvComboBoxP2Func, AdvComboBoxP1Func, "Key 2 Function same with Key 1");
}

void TFormMain::onBsysReply(const std::string& line)
{
    // Out-of-range values leave a selector without a selection; the next Write SYS
    // answers that with its fallbacks or its refusal. The key rule does not run here.
    auto value = [&line](int n, int def) { return StrToIntDef(GetField(line, ",", n), def); };
    auto channel = [&value](int n) { return std::max(value(n, 1), 0) - 1; }; // no overflow below INT_MIN
    AdvComboBoxTxPriCH->setItemIndex(channel(3));
    AdvComboBoxRxPriCH->setItemIndex(channel(4));
    AdvComboBoxP1Func->setItemIndex(value(5, 0));
    AdvComboBoxP2Func->setItemIndex(value(6, 0));
    AdvComboBoxShowFFSKCount->setItemIndex(value(7, 0));
    AdvComboBoxSQL->setItemIndex(value(8, 3));
    AdvComboBoxVox->setItemIndex(value(9, 1));
    AdvComboBoxTOT->setItemIndex(value(10, 0));
    AdvComboBoxAPO->setItemIndex(value(11, 0));
    AdvComboBoxSaveMode->setItemIndex(value(12, 0));
    TntRadioGroupPttBeep->setItemIndex(value(13, 0));
    TntRadioGroupKeyBeep->setItemIndex(value(14, 0));
    TntRadioGroupRogerTone->setItemIndex(value(15, 0));
    TntRadioGroupMicGain->setItemIndex(value(16, 0));
    AdvComboBoxTxLowPower->setItemIndex(value(17, 0));
    AdvComboBoxTxHighPower->setItemIndex(value(18, 0));
    UpdateConnectionControls(true);
}
