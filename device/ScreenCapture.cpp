// LCD screen capture.
#include "app/Radio_Config_Tool.h"

void TFormMain::ButtonGetScreenClick() {}
int TFormMain::ScreenCaptureStep() { return CaptureState(); }
void TFormMain::TntButtonSaveLCDClick() {}
