// Applies the optional language file to the main window's captions.
#include "app/Radio_Config_Tool.h"

void TFormMain::ApplyLanguageFile() {}
