// Poll timer, line cutting and reply dispatch.
#include "app/Radio_Config_Tool.h"

void TFormMain::TimerSysTimer() {}
void TFormMain::ProcessReply(const std::string&) {}
void TFormMain::MemoDblClick() { Memo->Clear(); }
