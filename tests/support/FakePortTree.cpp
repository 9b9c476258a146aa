/*
 * Builds a throw-away folder tree under the system temp directory and points the PortList
 * singleton at it while the object lives. The test then adds or removes by-id links and ttyS
 * device files with sysfs type files inside that tree. Both the constructor and the destructor
 * reset PortList, so nothing it learned from one tree carries into the next.
 */
#include "tests/support/FakePortTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

FakePortTree::FakePortTree()
{
    // mkdtemp rewrites the six X's in place, so afterwards pattern holds the path of the folder it
    // created.
    std::string pattern = (fs::temp_directory_path() / "corvane-ports-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        ADD_FAILURE() << "mkdtemp failed for " << pattern;
    m_top = pattern;
    m_roots.byIdDir = m_top + "/dev/serial/by-id";
    m_roots.devDir = m_top + "/dev";
    m_roots.sysTtyDir = m_top + "/sys/class/tty";
    fs::create_directories(m_roots.byIdDir);
    fs::create_directories(m_roots.sysTtyDir);
    PortList::instance().setRoots(m_roots);
    PortList::instance().reset();
}

FakePortTree::~FakePortTree()
{
    PortList::instance().setRoots(PortRoots{});
    PortList::instance().reset();
    std::error_code ec;
    fs::remove_all(m_top, ec);
}

std::string FakePortTree::addUsbLink(const std::string& name, const std::string& target)
{
    std::string to = target;
    // With no target, a one-byte file named dev-<name> is made in the dev folder, so the link
    // points at something that exists.
    if (to.empty()) {
        to = m_roots.devDir + "/dev-" + name;
        std::ofstream(to).put('\0');
    }
    const std::string link = m_roots.byIdDir + "/" + name;
    std::error_code ec;
    fs::create_symlink(to, link, ec);
    if (ec)
        ADD_FAILURE() << "cannot link " << link << ": " << ec.message();
    return link;
}

void FakePortTree::removeUsbLink(const std::string& name)
{
    std::error_code ec;
    fs::remove(m_roots.byIdDir + "/" + name, ec);
}

void FakePortTree::addTtyS(int index, int typeValue)
{
    addTtyS(index, std::to_string(typeValue));
}

void FakePortTree::addTtyS(int index, const std::string& typeValue)
{
    const std::string name = "ttyS" + std::to_string(index);
    std::ofstream(m_roots.devDir + "/" + name).put('\0');
    fs::create_directories(m_roots.sysTtyDir + "/" + name);
    std::ofstream(m_roots.sysTtyDir + "/" + name + "/type") << typeValue << '\n';
}
