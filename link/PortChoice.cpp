#include "link/PortChoice.h"

#include "platform/PortList.h"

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
    for (const std::string& entry : entries)
        if (isUsbEntry(entry))
            preselect = entry;
    return preselect;
}
