// The serial-port object over a real pseudo-terminal that the port list finds behind
// a by-id link, as the radio's USB port is found: open, write, bytes waiting, read,
// purge, close, exclusive access and the unplugged radio.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

#include "link/ComPort.h"
#include "link/PortChoice.h"
#include "platform/PortList.h"
#include "tests/support/FakePortTree.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/PtyPair.h"

namespace {

// The by-id link name the fake port tree gives the pseudo-terminal; the unplug and replug tests
// reuse it so the port list sees the same radio again.
const std::string RadioLink = "usb-Pava82_Radio-if00";

class ComPortTest : public ::testing::Test
{
protected:
    // Links the pty's slave end under the radio's by-id name, then requires the list to hold
    // exactly that one entry with a port number above zero; SetPort only stores number and baud,
    // so each test opens the port itself.
    void SetUp() override
    {
        tree.addUsbLink(RadioLink, radio->slavePath);
        const auto entries = PortList::instance().entries();
        ASSERT_EQ(entries.size(), 1u);
        number = PortNumberOfEntry(entries[0]);
        ASSERT_GT(number, 0);
        port.SetPort(number, 9600);
    }
    void TearDown() override
    {
        // Closes only what a test left open, so tests that end closed or never open don't close
        // twice.
        if (port.Opened)
            port.Close();
    }

    /** Waits until the port reports @p n bytes waiting. */
    bool waitForWaiting(uint32_t n)
    {
        // A failed status call counts as not yet, and the count must equal n exactly, not just
        // reach it.
        return waitUntil([&] { return port.UpdateStatus() && port.Status.cbInQue == n; });
    }

    std::string read(uint32_t count)
    {
        std::string buffer(count, '\0');
        // Shrinks the buffer to the byte count Read returns, so a short read gives a shorter
        // string.
        buffer.resize(port.Read(buffer.data(), count));
        return buffer;
    }

    FakePortTree tree;
    // Held by pointer so the hang-up test can put a fresh pty pair in place while the fixture
    // lives.
    std::unique_ptr<PtyPair> radio = std::make_unique<PtyPair>();
    Class_com_port port;
    int number = 0;
};

TEST_F(ComPortTest, StartsClosed)
{
    // Never given SetPort, so it shows the defaults: closed, handle -1, number and baud 0.
    const Class_com_port fresh;
    EXPECT_FALSE(fresh.Opened);
    EXPECT_EQ(fresh.Handle, -1);
    EXPECT_EQ(fresh.PortNumber, 0);
    EXPECT_EQ(fresh.BaudRate, 0);
}

TEST_F(ComPortTest, OpenWriteWaitReadPurgeClose)
{
    ASSERT_TRUE(port.Open()) << "errno " << port.LastError;
    EXPECT_TRUE(port.Opened);
    EXPECT_GE(port.Handle, 0);
    // Dcb holds the terminal settings applied by Open; SetPort's 9600 must appear as the B9600
    // output speed.
    EXPECT_EQ(cfgetospeed(&port.Dcb), speed_t(B9600));

    const std::string line = "$PAVA82,INFO*hh\r\n";
    port.Write(line.data(), uint32_t(line.size()));
    EXPECT_EQ(radio->receive(line.size()), line);

    radio->send("$PAVA82,INFO,");
    // 13 is the length of "$PAVA82,INFO,".
    ASSERT_TRUE(waitForWaiting(13));
    EXPECT_EQ(read(13), "$PAVA82,INFO,");

    radio->send("noise");
    ASSERT_TRUE(waitForWaiting(5));
    // Drops the five noise bytes, so the line sent next is read alone.
    port.PurgeRx();
    ASSERT_TRUE(port.UpdateStatus());
    EXPECT_EQ(port.Status.cbInQue, 0u);
    radio->send("A*hh\n");
    ASSERT_TRUE(waitForWaiting(5));
    EXPECT_EQ(read(5), "A*hh\n");

    // A new number while open is only stored; the open device stays in use.
    port.SetPort(number + 7, 9600);
    EXPECT_EQ(port.PortNumber, number + 7);
    // The write still reaches the same pty although the stored number now names no port.
    port.Write("X", 1);
    EXPECT_EQ(radio->receive(1), "X");

    port.Close();
    EXPECT_FALSE(port.Opened);
    EXPECT_EQ(port.Handle, -1);
}

TEST_F(ComPortTest, WriteDoesNothingWhileClosedOrForNoBytes)
{
    port.Write("closed", 6);
    ASSERT_TRUE(port.Open());
    port.Write("empty", 0);
    port.Write("open", 4);
    port.Close();
    port.Write("closed again", 12);
    // Only the four bytes written while open with a nonzero count reach the radio.
    EXPECT_EQ(radio->drain(), "open");
}

TEST_F(ComPortTest, ReadWaitsBrieflyForBytesStillOnTheWay)
{
    ASSERT_TRUE(port.Open());
    radio->send("abc");
    ASSERT_TRUE(waitForWaiting(3));
    EXPECT_EQ(read(10), "abc");

    radio->send("0123");
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        radio->send("456789");
    });
    // Four bytes wait when this read of ten starts and six more arrive about 5 ms later; getting
    // all ten shows Read waits briefly instead of returning the first four.
    const std::string got = read(10);
    late.join();
    EXPECT_EQ(got, "0123456789");
}

TEST_F(ComPortTest, OpenFailsQuietlyWhereThereIsNoPort)
{
    // A device that went after the list was made, and a path that is no terminal.
    // (Not a hung-up pty: its /dev/pts number may already belong to another test run.)
    const std::string gone = tree.roots().devDir + "/ttyUSB7";
    // An ordinary file stands where a device was, so the link has a target while the list is
    // built; it is removed after the numbers are taken.
    std::ofstream(gone).put('\0');
    tree.addUsbLink("usb-Gone-if00", gone);
    tree.addUsbLink("usb-Plain_File-if00");
    const auto entries = PortList::instance().entries();
    // The gone link, the radio and the plain file, in that order, so index 0 is the gone device
    // and index 2 the file.
    ASSERT_EQ(entries.size(), 3u);
    const int goneNumber = PortNumberOfEntry(entries[0]);
    const int fileNumber = PortNumberOfEntry(entries[2]);
    std::filesystem::remove(gone);

    const struct {
        const char* legend;
        int port;
        int baud;
    } cases[] = {
        {"number never given", number + 5, 9600},
        {"number 0", 0, 9600},
        {"negative number", -1, 9600},
        {"device behind the link is gone", goneNumber, 9600},
        {"no terminal behind the link", fileNumber, 9600},
        {"baud rate without a line speed", number, 12345},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        Class_com_port p;
        p.SetPort(c.port, c.baud);
        EXPECT_FALSE(p.Open());
        EXPECT_FALSE(p.Opened);
        EXPECT_EQ(p.Handle, -1);
        EXPECT_NE(p.LastError, 0);
    }
}

TEST_F(ComPortTest, SecondOpenOfTheSamePortFails)
{
    ASSERT_TRUE(port.Open());
    Class_com_port other;
    other.SetPort(number, 9600);
    EXPECT_FALSE(other.Open());
    // The fixture's port already holds the pty, so a second object in the same process is refused
    // with EBUSY.
    EXPECT_EQ(other.LastError, EBUSY);
    EXPECT_EQ(other.Handle, -1);

    // The holder is not disturbed by the attempt, and other programs are still kept out.
    port.Write("still mine", 10);
    EXPECT_EQ(radio->receive(10), "still mine");
    EXPECT_TRUE(terminalIsExclusive(port.Handle));
    // Opening the slave for everyone lets the ordinary user reach it, so EBUSY there comes from
    // the terminal's exclusive mode, not from file permissions.
    ASSERT_EQ(::chmod(radio->slavePath.c_str(), 0666), 0);
    const std::string& path = radio->slavePath;
    EXPECT_EQ(asOrdinaryUser([&path] { return plainOpenError(path); }), EBUSY);

    port.Close();
    EXPECT_TRUE(other.Open()) << "errno " << other.LastError;
    other.Close();
    EXPECT_TRUE(port.Open()) << "a closed port opens again";
}

TEST_F(ComPortTest, OpenOverAnOpenPortKeepsNoStaleHold)
{
    ASSERT_TRUE(port.Open());
    // Opening an already open port must succeed and keep writes working.
    ASSERT_TRUE(port.Open()) << "errno " << port.LastError;
    port.Write("Z", 1);
    EXPECT_EQ(radio->receive(1), "Z");
    port.Close();

    Class_com_port other;
    other.SetPort(number, 9600);
    // A single Close freed the port, so the second Open left no earlier descriptor holding it.
    EXPECT_TRUE(other.Open()) << "the first descriptor still holds the port";
    other.Close();
}

TEST_F(ComPortTest, StatusFailsOnceTheRadioHangsUp)
{
    // One pass with nothing waiting and one with ten bytes waiting, each on a new pty pair under
    // the same link, as a hung-up pair cannot be reused.
    for (const std::string pending : {"", "$PAVA82,IN"}) {
        SCOPED_TRACE(pending.empty() ? "nothing pending" : "bytes pending");
        radio = std::make_unique<PtyPair>();
        tree.removeUsbLink(RadioLink);
        tree.addUsbLink(RadioLink, radio->slavePath);
        ASSERT_TRUE(port.Open()) << "errno " << port.LastError;
        ASSERT_TRUE(port.UpdateStatus());
        if (!pending.empty()) {
            radio->send(pending);
            ASSERT_TRUE(waitForWaiting(uint32_t(pending.size())));
        }

        radio->hangUp();
        // Cleared so the next check proves UpdateStatus itself set an error.
        port.LastError = 0;
        EXPECT_FALSE(port.UpdateStatus());
        EXPECT_NE(port.LastError, 0);
        // After the hang-up no bytes are reported and Read returns none, even when bytes were
        // pending before it.
        EXPECT_EQ(port.Status.cbInQue, 0u);
        char buffer[16];
        EXPECT_EQ(port.Read(buffer, sizeof buffer), 0u);
        port.Write("lost", 4);

        port.Close();
        EXPECT_FALSE(port.Opened);
        EXPECT_EQ(port.Handle, -1);
    }
}

TEST_F(ComPortTest, StatusFailsWhileClosed)
{
    // A port that was never opened has no status, and the failure still sets LastError.
    EXPECT_FALSE(port.UpdateStatus());
    EXPECT_NE(port.LastError, 0);
}

TEST_F(ComPortTest, RepluggedRadioKeepsItsNumber)
{
    ASSERT_TRUE(port.Open());
    radio->hangUp();
    ASSERT_FALSE(port.UpdateStatus());
    port.Close();
    tree.removeUsbLink(RadioLink);
    // With its link removed the radio drops out of the list.
    EXPECT_TRUE(PortList::instance().entries().empty());

    PtyPair replugged;
    tree.addUsbLink(RadioLink, replugged.slavePath);
    const auto entries = PortList::instance().entries();
    ASSERT_EQ(entries.size(), 1u);
    // The replugged pty under the same link name gets the old number, so the stored port number
    // still reaches the radio.
    EXPECT_EQ(PortNumberOfEntry(entries[0]), number);
    ASSERT_TRUE(port.Open()) << "errno " << port.LastError;
    port.Write("back", 4);
    EXPECT_EQ(replugged.receive(4), "back");
}

} // namespace
