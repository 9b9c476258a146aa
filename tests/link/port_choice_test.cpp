// Which port entry is picked, and the port number an entry names.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/PortChoice.h"

namespace {

TEST(PortNumberOfEntry, ReadsTheTextBetweenTheThirdCharacterAndTheFirstBlank)
{
    const struct {
        const char* entry;
        int number;
    } cases[] = {
        {"COM5 (USBSER000)", 5},
        {"COM12 (Serial0)", 12},
        {"COM3 (USBSER usb-Pava82_Radio-if00)", 3},
        {"COM 1", 0},         // the offered fallback entries name no port
        {"COM 60", 0},
        {"COM7", 0},          // no blank: nothing is kept
        {"", 0},
        {"COM", 0},
        {"COMx (ttyS0)", 0},
        {"COM5x (ttyS0)", 0},
        {"COM-2 (ttyS0)", -2}, // read as written; the caller rejects it
        {"COM$1F (ttyS0)", 31},
        {"XYZ9 (USBSER)", 9},  // the first three characters are not looked at
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortNumberOfEntry(c.entry), c.number) << '"' << c.entry << '"';
}

TEST(PortChoice, FirstReadableUsbEntryWinsAtStart)
{
    struct Case {
        std::vector<std::string> entries;
        int expected;
        const char* legend;
    } cases[] = {
        {{}, -1, "no ports"},
        {{"COM1 (ttyS0)", "COM2 (ttyS1)"}, -1, "no USB entry"},
        {{"COMx (USBSER usb-a)", "COM7 (USBSER usb-b)"}, 1, "unreadable number skipped"},
        {{"COM0 (USBSER usb-a)", "COM-2 (USBSER usb-b)", "COM3 (usbser)"}, -1, "no number above 0, case counts"},
        {{"COM12 (USBSER001)"}, 0, "number of two digits"},
        {{"COM4(USBSER)"}, -1, "no blank: empty number text"},
        {{"COM1 (ttyS0)", "COM5 (USBSER usb-a)", "COM6 (USBSER usb-b)"}, 1, "first of two"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstUsbPortEntry(c.entries), c.expected) << c.legend;
}

TEST(PortChoice, DialogPreselectsTheLastUsbEntry)
{
    EXPECT_EQ(PreselectedPortEntry({"COM1 (USBSER a)", "COM2 (ttyS0)", "COM3 (USBSER b)"}, "COM 1"),
              "COM3 (USBSER b)");
    EXPECT_EQ(PreselectedPortEntry({"COM2 (ttyS0)"}, "COM9 (x)"), "COM9 (x)");
}

} // namespace
