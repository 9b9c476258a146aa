#include "channels/FrequencyEdit.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Text.h"

void ShowFrequencyRangeError(const std::string& typed)
{
    MessageBox(toQ("Freqency " + typed + " Mhz Not Allow!"),
               QStringLiteral("Freqency Range form 400.00000 to 480.00000 Mhz"), IconError);
}

void ShowFrequencyAdjusted(const std::string& oldText, const std::string& newText)
{
    // No blank before "To": the old text runs straight into it.
    MessageBox(toQ("Adjust Freq From " + oldText + "To " + newText + " MHz."), QStringLiteral("Frequency Adjusted"),
               IconNone);
}
