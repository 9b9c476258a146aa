// The port list against a fake device tree: which ports are listed, in which
// order, and the numbers they get and keep for the run.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/PortList.h"
#include "tests/support/FakePortTree.h"

namespace {

using Entries = std::vector<std::string>;

TEST(PortList, ListsUsbDevicesFirstThenBuiltInPortsWithHardware)
{
    FakePortTree tree;
    const std::string zeta = tree.addUsbLink("usb-Zeta_Serial-if00-port0");
    const std::string alpha = tree.addUsbLink("usb-Alpha_Radio-if00", "../../dev-alpha");
    std::ofstream(tree.roots().devDir + "/dev-alpha").put('\0');
    tree.addUsbLink("pci-Some_Card-port0");              // not a USB device
    tree.addUsbLink("usb-Unplugged-if00", "/nonexistent"); // link left behind by a removal
    tree.addTtyS(10, 4);
    tree.addTtyS(0, 4);
    tree.addTtyS(1, 0);     // the kernel's legacy entry without a UART
    tree.addTtyS(2, 1);
    tree.addTtyS(5, "abc"); // unreadable type
    std::ofstream(tree.roots().devDir + "/ttyS3").put('\0'); // no sysfs entry at all
    std::ofstream(tree.roots().devDir + "/ttySA0").put('\0');
    std::ofstream(tree.roots().devDir + "/ttyUSB0").put('\0'); // only through its by-id link

    const Entries expected = {
        "COM1 (USBSER usb-Alpha_Radio-if00)",
        "COM2 (USBSER usb-Zeta_Serial-if00-port0)",
        "COM3 (ttyS0)",
        "COM4 (ttyS2)",
        "COM5 (ttyS10)",
    };
    EXPECT_EQ(PortList::instance().entries(), expected);

    auto& list = PortList::instance();
    EXPECT_EQ(list.pathForNumber(1), alpha) << "the link itself, not its target";
    EXPECT_EQ(list.pathForNumber(2), zeta);
    EXPECT_EQ(list.pathForNumber(3), tree.roots().devDir + "/ttyS0");
    EXPECT_EQ(list.pathForNumber(5), tree.roots().devDir + "/ttyS10");
    for (int n : {0, -1, 6})
        EXPECT_EQ(list.pathForNumber(n), "") << n;
}

TEST(PortList, NumbersStayWithTheirPathForTheRun)
{
    FakePortTree tree;
    auto& list = PortList::instance();
    tree.addUsbLink("usb-B_Radio-if00");
    tree.addTtyS(0, 4);
    ASSERT_EQ(list.entries(), (Entries{"COM1 (USBSER usb-B_Radio-if00)", "COM2 (ttyS0)"}));

    // A device that sorts first still gets the next free number.
    tree.addUsbLink("usb-A_Radio-if00");
    EXPECT_EQ(list.entries(),
              (Entries{"COM3 (USBSER usb-A_Radio-if00)", "COM1 (USBSER usb-B_Radio-if00)", "COM2 (ttyS0)"}));

    // Unplugged: gone from the list, but its number still names its link.
    tree.removeUsbLink("usb-B_Radio-if00");
    EXPECT_EQ(list.entries(), (Entries{"COM3 (USBSER usb-A_Radio-if00)", "COM2 (ttyS0)"}));
    EXPECT_EQ(list.pathForNumber(1), tree.roots().byIdDir + "/usb-B_Radio-if00");

    // Plugged in again behind the same link: the same number.
    tree.addUsbLink("usb-B_Radio-if00");
    EXPECT_EQ(list.entries(),
              (Entries{"COM3 (USBSER usb-A_Radio-if00)", "COM1 (USBSER usb-B_Radio-if00)", "COM2 (ttyS0)"}));

    list.reset();
    EXPECT_EQ(list.pathForNumber(1), "");
    EXPECT_EQ(list.entries(),
              (Entries{"COM1 (USBSER usb-A_Radio-if00)", "COM2 (USBSER usb-B_Radio-if00)", "COM3 (ttyS0)"}));
}

TEST(PortList, MissingFoldersGiveNoEntries)
{
    FakePortTree tree;
    std::filesystem::remove_all(tree.roots().byIdDir); // no USB serial device since boot
    tree.addTtyS(0, 4);
    EXPECT_EQ(PortList::instance().entries(), (Entries{"COM1 (ttyS0)"}));

    std::filesystem::remove_all(tree.roots().sysTtyDir);
    EXPECT_TRUE(PortList::instance().entries().empty());
}

} // namespace
