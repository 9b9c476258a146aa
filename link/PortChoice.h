#pragma once
// Which port entry the program picks: at start the first USB serial port whose
// number reads; in the port dialog the last USB entry is preselected. Entries
// are the port list's texts, "COM<n> (<device>)".

#include <string>
#include <vector>

/** Index of the first entry that holds "USBSER" and a port number above 0; -1 when none. */
int FirstUsbPortEntry(const std::vector<std::string>& entries);

/** The entry the port dialog preselects: the last one holding "USBSER", else current. */
std::string PreselectedPortEntry(const std::vector<std::string>& entries, const std::string& current);

/**
 * The port number of a port entry: the text between its first three characters and
 * its first blank, read as an integer with default 0 ("COM5 (USBSER000)" gives 5;
 * an entry without a blank gives 0). Above 0 is a port; 0 or below is none.
 */
int PortNumberOfEntry(const std::string& entry);
