// Device page: identity, country type, radio ID, FSK text, customer and area code.
#include "app/Radio_Config_Tool.h"

void TFormMain::TntButtonCountryReadClick() {}
void TFormMain::TntButtonCountryWriteClick() {}
void TFormMain::TntButtonWriteRADIOIDClick() {}
void TFormMain::TntButtonWirtePCODEClick() {}
void TFormMain::TntButtonSendFSKClick() {}
void TFormMain::EditFSKDataACHChange() {}
void TFormMain::TntButtonReadCustomerCodeClick() {}
void TFormMain::TntButtonWriteCustomerCodeClick() {}
void TFormMain::TntButtonReadAreaCodeClick() {}
void TFormMain::TntButtonWriteAreaCodeClick() {}
void TFormMain::onInfoReply(const std::string&) {}
void TFormMain::onDateTimeReply(const std::string&) {}
void TFormMain::onDeviceSnReply(const std::string&) {}
void TFormMain::onAreaCodeReply(const std::string&) {}
void TFormMain::onCustomerCodeReply(const std::string&) {}
void TFormMain::onRadioIdReply(const std::string&) {}
void TFormMain::onPcodeReply(const std::string&) {}
void TFormMain::onDeviceTypeReply(const std::string&) {}
