#pragma once
// Which port entry the program picks: at start the first USB serial port whose
// number reads; in the port dialog the last USB entry is preselected.

#include <string>
#include <vector>

/** Index of the first entry that holds "USBSER" and a port number above 0; -1 when none. */
int FirstUsbPortEntry(const std::vector<std::string>& entries);

/** The entry the port dialog preselects: the last one holding "USBSER", else current. */
std::string PreselectedPortEntry(const std::vector<std::string>& entries, const std::string& current);
