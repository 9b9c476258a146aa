// Factory calibration sliders and the transmit test.

#include <array>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "link/LinkState.h"
#include "link/Wire.h"

std::array<TrackBar*, FactoryCount> TFormMain::FactorySliders() const
{
    return {AdvTrackBarLocalOSC,      AdvTrackBarTxPower10mW, AdvTrackBarTxPower500mW,
            AdvTrackBarTxPower1000mW, AdvTrackBarLNAShift,    AdvTrackBarSQLShift,
            AdvTrackBarModulationAudio, AdvTrackBarModulationTone};
}

void TFormMain::TntButtonRfactoryClick()
{
    SendCommand(Kind::RFactory);
}

void TFormMain::TntPageControlChange()
{
    // Opening the page refreshes the sliders from the radio.
    if (TntPageControl->ActivePage() == TntTabSheetFactory)
        SendCommand(Kind::RFactory);
}

void TFormMain::TntButtonWfactoryClick()
{
    FactorySettings values{};
    const auto sliders = FactorySliders();
    for (int k = 0; k < FactoryCount; ++k)
        values[k] = sliders[k]->Position();
    SendCommand(WFactoryCommand(values));
    // With the transmitter on, the radio needs TXON again to transmit with the new values.
    if (TxOnFlag() == 1)
        TntButtonTxOn->Click();
}

void TFormMain::AdvTrackBarLocalOSCMouseUp()
{
    TntButtonWfactoryClick();
}

void TFormMain::TntButtonLoadDefaultSettingClick()
{
    const bool fourWatt = DeviceVariant() > 2;
    AdvTrackBarLocalOSC->setPosition(512);
    AdvTrackBarTxPower10mW->setPosition(fourWatt ? 36 : 75);
    AdvTrackBarTxPower500mW->setPosition(fourWatt ? 340 : 400);
    AdvTrackBarTxPower1000mW->setPosition(fourWatt ? 770 : 525);
    AdvTrackBarLNAShift->setPosition(0);
    AdvTrackBarSQLShift->setPosition(0);
    AdvTrackBarModulationAudio->setPosition(0);
    AdvTrackBarModulationTone->setPosition(0);
    redrawFactoryPanel();
}

void TFormMain::TntButtonTxOnClick()
{
    SendCommand(Kind::TxOn);
}

void TFormMain::TntButtonTxOffClick()
{
    SendCommand(Kind::TxOff);
}

void TFormMain::onRFactoryReply(const std::string& line)
{
    // Missing or unreadable values count as 0; each slider clamps into its range.
    const FactorySettings values = DecodeRFactory(line);
    const auto sliders = FactorySliders();
    for (int k = 0; k < FactoryCount; ++k)
        sliders[k]->setPosition(values[k]);
    redrawFactoryPanel();
}

void TFormMain::onTxOnReply()
{
    TntButtonTxOn->Tag = 1;
}

void TFormMain::onTxOffReply()
{
    TntButtonTxOn->Tag = 0;
}

void TFormMain::redrawFactoryPanel()
{
    // One redraw of all eight sliders and labels instead of eight.
    TntPanelFacoryRight->hide();
    ProcessMessages();
    TntPanelFacoryRight->show();
}
