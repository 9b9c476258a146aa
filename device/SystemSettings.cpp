// B system settings: Read SYS, Write SYS, the BSYS reply and the key rule.
#include "app/Radio_Config_Tool.h"

void TFormMain::TntButtonReadBSYSClick() {}
void TFormMain::TntButtonWriteBSYSClick() {}
void TFormMain::SendBsys() {}
void TFormMain::AdvComboBoxP1FuncChange() {}
void TFormMain::AdvComboBoxP2FuncChange() {}
void TFormMain::onBsysReply(const std::string&) {}
