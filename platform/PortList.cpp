/*
 * Lists the machine's serial ports as "COM<n>" entries: USB serial links under byIdDir first, then
 * ttyS nodes under devDir whose sysfs type is nonzero, each group in natural name order. numberFor
 * hands out numbers from 1 in the order paths are first seen and keeps them in m_numbers and
 * m_paths. pathForNumber maps an entry's number back to its device path until reset(). setRoots
 * changes only where entries() looks.
 */
#include "platform/PortList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>


namespace fs = std::filesystem;

namespace {

/** Names compared with digit runs taken as numbers, so ttyS2 comes before ttyS10. */
bool naturalLess(const std::string& a, const std::string& b)
{
    // Walks both names in step; a digit run in each is compared as a number, any other character
    // byte by byte.
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i] >= '0' && a[i] <= '9';
        const bool db = b[j] >= '0' && b[j] <= '9';
        if (da && db) {
            size_t ei = i;
            size_t ej = j;
            while (ei < a.size() && a[ei] >= '0' && a[ei] <= '9')
                ++ei;
            while (ej < b.size() && b[ej] >= '0' && b[ej] <= '9')
                ++ej;
            // Leading zeros aside, the longer run is the larger number.
            size_t si = i;
            size_t sj = j;
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            // For "ttyS2" against "ttyS10" the runs "2" and "10" have lengths 1 and 2, so ttyS2
            // comes first.
            if (ei - si != ej - sj)
                return ei - si < ej - sj;
            // Runs of equal length compare as text in numeric order.
            const int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0)
                return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // The loop ends when either name is used up, so the one with less left over is smaller. Equal
    // remainders fall back to plain comparison, which still orders "ttyS01" and "ttyS1".
    if (a.size() - i != b.size() - j)
        return a.size() - i < b.size() - j;
    return a < b;
}

/** Names in @p dir that @p keep accepts; none when the folder is missing. */
template <typename Keep>
std::vector<std::string> namesIn(const std::string& dir, Keep keep)
{
    std::vector<std::string> names;
    std::error_code ec;
    // An error opening or stepping the folder ends the loop with the names found so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (keep(name, it->path()))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), naturalLess);
    return names;
}

/** "ttyS" followed by digits only. */
bool isTtySName(const std::string& name)
{
    // The size test rejects a bare "ttyS" with no digits.
    if (name.size() <= 4 || name.compare(0, 4, "ttyS") != 0)
        return false;
    return std::all_of(name.begin() + 4, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/** The kernel keeps ttyS entries without a UART; their port type reads 0. */
bool hasUart(const std::string& sysTtyDir, const std::string& name)
{
    std::ifstream in(fs::path(sysTtyDir) / name / "type");
    long type = 0;
    // A missing or unreadable type file counts as no UART.
    return static_cast<bool>(in >> type) && type != 0;
}

} // namespace

PortList& PortList::instance()
{
    static PortList list;
    return list;
}

void PortList::setRoots(const PortRoots& roots)
{
    m_roots = roots;
}

void PortList::reset()
{
    m_paths.clear();
    m_numbers.clear();
}

int PortList::numberFor(const std::string& path)
{
    // try_emplace leaves a path's existing number untouched; a new path gets size + 1, matching
    // its index in m_paths.
    const auto [it, added] = m_numbers.try_emplace(path, static_cast<int>(m_paths.size()) + 1);
    if (added)
        m_paths.push_back(path);
    return it->second;
}

std::vector<std::string> PortList::entries()
{
    std::vector<std::string> list;

    // A link whose device has gone (udev has not caught up yet) is no port.
    const auto usb = namesIn(m_roots.byIdDir, [](const std::string& name, const fs::path& path) {
        std::error_code ec;
        // exists follows the link, so a dangling one is dropped; the error_code keeps a failure
        // from throwing.
        return name.compare(0, 4, "usb-") == 0 && fs::exists(path, ec);
    });
    for (const std::string& name : usb) {
        const int n = numberFor((fs::path(m_roots.byIdDir) / name).string());
        list.push_back("COM" + std::to_string(n) + " (USBSER " + name + ")");
    }

    const auto builtIn = namesIn(m_roots.devDir, [this](const std::string& name, const fs::path&) {
        return isTtySName(name) && hasUart(m_roots.sysTtyDir, name);
    });
    for (const std::string& name : builtIn) {
        const int n = numberFor((fs::path(m_roots.devDir) / name).string());
        list.push_back("COM" + std::to_string(n) + " (" + name + ")");
    }
    return list;
}

std::string PortList::pathForNumber(int n) const
{
    // Zero, negatives and numbers not yet given yield an empty string.
    if (n < 1 || static_cast<size_t>(n) > m_paths.size())
        return {};
    return m_paths[static_cast<size_t>(n) - 1];
}
