/*
 * Picks port entries by their text. An entry counts as USB when it holds "USBSER", and its port
 * number is the integer between its first three characters and its first blank.
 */
#include "link/PortChoice.h"

#include <string_view>

#include "app/TextFunctions.h"

namespace {
bool isUsbEntry(const std::string& entry)
{
    return entry.find("USBSER") != std::string::npos;
}
} // namespace

int FirstUsbPortEntry(const std::vector<std::string>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (isUsbEntry(entries[i]) && PortNumberOfEntry(entries[i]) > 0)
            return int(i);
    return -1;
}

std::string PreselectedPortEntry(const std::vector<std::string>& entries, const std::string& current)
{
    std::string preselect = current;
    // There is no break, so each later USB entry replaces the one before it and the last one wins.
    for (const std::string& entry : entries)
        if (isUsbEntry(entry))
            preselect = entry;
    return preselect;
}

int PortNumberOfEntry(const std::string& entry)
{
    if (entry.size() <= 3)
        return 0;
    // "COM12 (x)" leaves "12 (x)", whose blank at position 2 gives 12.
    const std::string_view rest = std::string_view(entry).substr(3);
    const size_t blank = rest.find(' ');
    // Without a blank nothing is kept, so the entry names no port.
    return StrToIntDef(blank == std::string_view::npos ? std::string_view() : rest.substr(0, blank), 0);
}
