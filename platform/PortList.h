#pragma once
// The serial ports of the machine as numbered entries "COM<n> (...)". Linux has no
// port numbers, so the list hands them out: a number once given to a device path
// names that path for the rest of the run, so a replugged radio keeps its number.

#include <string>
#include <unordered_map>
#include <vector>

/** Where the port list looks; tests point it at a fake tree. */
struct PortRoots {
    /** udev's links for USB serial devices, named after the device. */
    std::string byIdDir = "/dev/serial/by-id";
    /** Device nodes of the built-in ports (ttyS*). */
    std::string devDir = "/dev";
    /** The kernel's tty classes; ttyS<n>/type is 0 when no UART is behind the port. */
    std::string sysTtyDir = "/sys/class/tty";
};

/** The machine's serial ports, numbered for the run. */
class PortList
{
public:
    /** The one list of the program. */
    static PortList& instance();

    /** Looks in @p roots from now on; the numbers given so far stay. */
    void setRoots(const PortRoots& roots);
    /** The roots in use. */
    const PortRoots& roots() const { return m_roots; }
    /** Forgets every number given (tests only). */
    void reset();

    /**
     * One entry per serial port present now: first the USB serial devices as
     * "COM<n> (USBSER <by-id link name>)", then the built-in ports with hardware
     * behind them as "COM<n> (ttyS<k>)"; each group sorted by name.
     */
    std::vector<std::string> entries();

    /** The device path that number @p n names; "" for a number never given. */
    std::string pathForNumber(int n) const;

private:
    int numberFor(const std::string& path);

    PortRoots m_roots;
    /** Path of number n at index n - 1. */
    std::vector<std::string> m_paths;
    std::unordered_map<std::string, int> m_numbers;
};
