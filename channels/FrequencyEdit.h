#pragma once
// The boxes of a typed frequency, shared by the grid cells and the generation
// dialog: the range error and the notice that the value was moved onto the raster.

#include <string>

/** The range error box: "Freqency " + @p typed + " Mhz Not Allow!", error icon. */
void ShowFrequencyRangeError(const std::string& typed);

/** The notice that a typed frequency changed: "Adjust Freq From " + old + "To " + new + " MHz.", no icon. */
void ShowFrequencyAdjusted(const std::string& oldText, const std::string& newText);
