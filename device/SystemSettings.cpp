// B system settings: Read SYS, Write SYS, the BSYS reply and the key rule.
// The 16 settings live only in their controls, as selection indexes in one
// fixed order shared by the command, the reply and the settings file.

#include <QString>
#include <array>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "link/LinkState.h"
#include "link/Wire.h"

namespace {

void errorBox(const char* text)
{
    MessageBox(QString::fromLatin1(text), QStringLiteral("Error"), IconError);
}

/** One of the 16 system-setting controls: a selector or a radio group. */
struct SettingControl {
    ComboBox* combo = nullptr;
    RadioGroup* group = nullptr;

    int index() const { return combo ? combo->ItemIndex() : group->ItemIndex(); }
    void select(int i) const
    {
        if (combo)
            combo->setItemIndex(i);
        else
            group->setItemIndex(i);
    }
};

/** The controls in wire order (BsysSetting). */
std::array<SettingControl, BsysCount> settingControls(const TFormMain& w)
{
    return {{
        {w.AdvComboBoxTxPriCH, nullptr},
        {w.AdvComboBoxRxPriCH, nullptr},
        {w.AdvComboBoxP1Func, nullptr},
        {w.AdvComboBoxP2Func, nullptr},
        {w.AdvComboBoxShowFFSKCount, nullptr},
        {w.AdvComboBoxSQL, nullptr},
        {w.AdvComboBoxVox, nullptr},
        {w.AdvComboBoxTOT, nullptr},
        {w.AdvComboBoxAPO, nullptr},
        {w.AdvComboBoxSaveMode, nullptr},
        {nullptr, w.TntRadioGroupPttBeep},
        {nullptr, w.TntRadioGroupKeyBeep},
        {nullptr, w.TntRadioGroupRogerTone},
        {nullptr, w.TntRadioGroupMicGain},
        {w.AdvComboBoxTxLowPower, nullptr},
        {w.AdvComboBoxTxHighPower, nullptr},
    }};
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
    SendCommand(Kind::Bsys);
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
    // A control without a selection sends its fallback; some also show it from now on.
    const auto controls = settingControls(*this);
    BsysSettings values{};
    for (int k = 0; k < BsysCount; ++k) {
        const BsysRule& rule = BsysRules[k];
        int v = controls[k].index();
        if (v < 0 && rule.sendFallback >= 0) {
            if (rule.selectFallback) {
                controls[k].select(rule.sendFallback);
                v = controls[k].index();
            } else {
                v = rule.sendFallback;
            }
        }
        values[k] = v;
    }
    SendCommand(BsysCommand(values));
}

BsysSettings TFormMain::BsysSelections() const
{
    const auto controls = settingControls(*this);
    BsysSettings values{};
    for (int k = 0; k < BsysCount; ++k)
        values[k] = controls[k].index();
    return values;
}

void TFormMain::SetBsysSelections(const BsysSettings& values)
{
    const auto controls = settingControls(*this);
    for (int k = 0; k < BsysCount; ++k)
        controls[k].select(values[k]);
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
    SetBsysSelections(DecodeBsys(line));
    // Read SYS is locked during a transfer, so a reply that comes in one is a late answer:
    // the transfer goes on to its end, which returns the controls itself.
    if (!TransferRunning())
        UpdateConnectionControls(true);
}
