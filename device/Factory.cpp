// Factory calibration sliders and the transmit test.
#include "app/Radio_Config_Tool.h"

void TFormMain::TntButtonRfactoryClick() {}
void TFormMain::TntPageControlChange() {}
void TFormMain::TntButtonWfactoryClick() {}
void TFormMain::AdvTrackBarLocalOSCMouseUp() {}
void TFormMain::TntButtonLoadDefaultSettingClick() {}
void TFormMain::TntButtonTxOnClick() {}
void TFormMain::TntButtonTxOffClick() {}
void TFormMain::onRFactoryReply(const std::string&) {}
void TFormMain::onTxOnReply() {}
void TFormMain::onTxOffReply() {}
void TFormMain::redrawFactoryPanel() {}
