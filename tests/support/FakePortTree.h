#pragma once
// A throw-away folder tree in the shape of /dev/serial/by-id, /dev and
// /sys/class/tty, so port-list tests do not depend on the machine's ports.

#include <string>

#include "platform/PortList.h"

/** Temporary port tree; points PortList::instance() at itself while it lives. */
class FakePortTree
{
public:
    /** Creates the tree and applies it to PortList::instance(), forgetting its numbers. */
    FakePortTree();
    /** Removes the tree, gives PortList back the real roots and forgets the numbers. */
    ~FakePortTree();
    FakePortTree(const FakePortTree&) = delete;
    FakePortTree& operator=(const FakePortTree&) = delete;

    /** The three folders of the tree. */
    const PortRoots& roots() const { return m_roots; }

    /**
     * Adds the by-id link @p name pointing at @p target (absolute, or relative to the
     * by-id folder as udev writes it). An empty @p target gets a fresh device file
     * in the dev folder named after the link.
     * @return the link's path.
     */
    std::string addUsbLink(const std::string& name, const std::string& target = {});
    /** Removes the by-id link @p name: the device was unplugged. */
    void removeUsbLink(const std::string& name);
    /** Adds /dev/ttyS<index> and its sysfs port type @p typeValue (0 = no UART). */
    void addTtyS(int index, int typeValue);
    /** As above with the type file's text as given (say "4", "0" or junk). */
    void addTtyS(int index, const std::string& typeValue);

private:
    std::string m_top;
    PortRoots m_roots;
};
