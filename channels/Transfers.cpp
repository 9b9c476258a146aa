// Channel table transfers.
#include "app/Radio_Config_Tool.h"

void TFormMain::TntButtonReadACHClick() {}
void TFormMain::TntButtonWriteACHClick() {}
void TFormMain::TntButtonReadBCHClick() {}
void TFormMain::TntButtonWriteBCHClick() {}
void TFormMain::SendAchChannel() {}
void TFormMain::SendBchChannel() {}
void TFormMain::onRchReply(const std::string&) {}
void TFormMain::onPchReply(const std::string&) {}
void TFormMain::onBrchReply(const std::string&) {}
