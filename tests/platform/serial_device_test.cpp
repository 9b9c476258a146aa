// The termios layer on its own, over a real pseudo-terminal: the line settings that
// reach the device, the time bounds of reads and writes, and exclusive access.

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/SerialDevice.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/PtyPair.h"

namespace {

using Clock = std::chrono::steady_clock;

/** Raw 8N1 without any flow control, as the radio's line needs. */
void expectRaw8N1(const termios& t, speed_t speed)
{
    EXPECT_EQ(cfgetispeed(&t), speed);
    EXPECT_EQ(cfgetospeed(&t), speed);
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | INPCK), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_cc[VMIN], 0);
    EXPECT_EQ(t.c_cc[VTIME], 1);
}

TEST(SerialDeviceSettings, BuildsRaw8N1ForKnownRatesAndRefusesOthers)
{
    const struct {
        int baud;
        speed_t speed;
    } rates[] = {{9600, B9600}, {1200, B1200}, {115200, B115200}, {4000000, B4000000}};
    for (const auto& r : rates) {
        SCOPED_TRACE(r.baud);
        termios t;
        ASSERT_TRUE(SerialDevice::buildLineSettings(r.baud, t));
        expectRaw8N1(t, r.speed);
    }
    for (int baud : {0, -9600, 9601, 12345}) {
        termios t;
        EXPECT_FALSE(SerialDevice::buildLineSettings(baud, t)) << baud;
    }
}

TEST(SerialDeviceSettings, OpenReplacesWhatTheLastUserLeft)
{
    PtyPair pty;
    {
        // A terminal program left the line cooked, echoing, with flow control on.
        const int fd = ::open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY);
        ASSERT_GE(fd, 0);
        termios t;
        ASSERT_EQ(::tcgetattr(fd, &t), 0);
        t.c_lflag |= ICANON | ECHO | ISIG;
        t.c_iflag |= IXON | IXOFF | ICRNL;
        t.c_oflag |= OPOST | ONLCR;
        t.c_cflag |= CRTSCTS | PARENB;
        cfsetspeed(&t, B115200);
        ASSERT_EQ(::tcsetattr(fd, TCSANOW, &t), 0);
        ::close(fd);
    }
    termios settings;
    ASSERT_TRUE(SerialDevice::buildLineSettings(9600, settings));
    const int fd = SerialDevice::openExclusive(pty.slavePath, settings);
    ASSERT_GE(fd, 0);
    termios applied;
    ASSERT_EQ(::tcgetattr(fd, &applied), 0);
    expectRaw8N1(applied, B9600);
    EXPECT_TRUE(::fcntl(fd, F_GETFL) & O_NONBLOCK);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);

    // No translation on the way: CR, LF and NUL pass as they are, both ways.
    const std::string bytes("a\r\nb\0\x11\x13", 7);
    ASSERT_EQ(SerialDevice::writeWithin(fd, bytes.data(), bytes.size(), 100), bytes.size());
    EXPECT_EQ(pty.receive(bytes.size()), bytes);
    pty.send(bytes);
    char back[16] = {};
    EXPECT_EQ(SerialDevice::readWithin(fd, back, bytes.size(), 1000), bytes.size());
    EXPECT_EQ(std::string(back, bytes.size()), bytes);
    SerialDevice::closeDevice(fd);
}

class SerialDeviceIo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SerialDevice::buildLineSettings(9600, settings));
        fd = SerialDevice::openExclusive(pty.slavePath, settings);
        ASSERT_GE(fd, 0) << "errno " << errno;
    }
    void TearDown() override { SerialDevice::closeDevice(fd); }

    PtyPair pty;
    termios settings{};
    int fd = -1;
};

TEST_F(SerialDeviceIo, ReadTakesWhatArrivesWithinItsTime)
{
    char buffer[16] = {};
    // Only three of ten bytes come: the read gives those three when time runs out.
    pty.send("abc");
    errno = 0;
    EXPECT_EQ(SerialDevice::readWithin(fd, buffer, 10, 100), 3u);
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_EQ(std::string(buffer, 3), "abc");

    // Bytes still on the way when the read starts are waited for.
    pty.send("0123");
    std::thread late([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        pty.send("456789");
    });
    const size_t got = SerialDevice::readWithin(fd, buffer, 10, 1000);
    late.join();
    EXPECT_EQ(got, 10u);
    EXPECT_EQ(std::string(buffer, got), "0123456789");
}

TEST_F(SerialDeviceIo, WriteGivesUpWhenTheLineDoesNotDrain)
{
    // Nobody reads the master: the pty's buffer fills and the write must stop.
    const std::string block(1 << 20, 'x');
    errno = 0;
    const size_t written = SerialDevice::writeWithin(fd, block.data(), block.size(), 100);
    EXPECT_LT(written, block.size());
    EXPECT_EQ(errno, ETIMEDOUT);
    EXPECT_EQ(pty.drain().size(), written);
}

TEST_F(SerialDeviceIo, HangUpEndsWaitsAndFailsTheStatus)
{
    uint32_t count = 0;
    pty.send("xyz");
    ASSERT_TRUE(waitUntil([&] { return SerialDevice::bytesWaiting(fd, count) && count == 3; }));
    pty.hangUp();

    errno = 0;
    EXPECT_FALSE(SerialDevice::bytesWaiting(fd, count));
    EXPECT_NE(errno, 0);

    // A read must not sit out its time on a device that is gone.
    char buffer[16];
    const auto start = Clock::now();
    SerialDevice::readWithin(fd, buffer, sizeof buffer, 10000);
    const size_t written = SerialDevice::writeWithin(fd, "abc", 3, 10000);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(written, 0u);
}

TEST_F(SerialDeviceIo, OnlyOneOpenerAtATime)
{
    // Also from this process, and also as root, which TIOCEXCL does not stop.
    errno = 0;
    EXPECT_LT(SerialDevice::openExclusive(pty.slavePath, settings), 0);
    EXPECT_EQ(errno, EBUSY);

    SerialDevice::closeDevice(fd);
    fd = SerialDevice::openExclusive(pty.slavePath, settings);
    EXPECT_GE(fd, 0) << "closing must give the port free again";
}

/** errno of a plain open of @p path by an ordinary user, as a terminal program would do it. */
int plainOpenErrorAsUser(const std::string& path)
{
    return asOrdinaryUser([&path] { return plainOpenError(path); });
}

TEST_F(SerialDeviceIo, OtherProgramsAreKeptOutAndLetInAfterClose)
{
    ASSERT_EQ(::chmod(pty.slavePath.c_str(), 0666), 0);
    EXPECT_EQ(plainOpenErrorAsUser(pty.slavePath), EBUSY);

    // A pty slave keeps its flags across a close: the exclusive flag must not outlive us.
    SerialDevice::closeDevice(fd);
    fd = -1;
    EXPECT_EQ(plainOpenErrorAsUser(pty.slavePath), 0);
}

// The exclusive flag belongs to the terminal, not to a descriptor: whoever is turned
// away must leave the holder's flag as it was, or the port is open to everyone.

TEST_F(SerialDeviceIo, RootTurnedAwayLeavesTheHolderExclusive)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root gets past TIOCEXCL to the lock";
    ASSERT_EQ(::chmod(pty.slavePath.c_str(), 0666), 0);
    // The kernel lets root in, so it is the lock that turns this open away.
    ASSERT_EQ(plainOpenError(pty.slavePath), 0);
    errno = 0;
    EXPECT_LT(SerialDevice::openExclusive(pty.slavePath, settings), 0);
    EXPECT_EQ(errno, EBUSY);

    EXPECT_TRUE(terminalIsExclusive(fd));
    EXPECT_EQ(plainOpenErrorAsUser(pty.slavePath), EBUSY);
}

TEST_F(SerialDeviceIo, UserTurnedAwayLeavesTheHolderExclusive)
{
    ASSERT_EQ(::chmod(pty.slavePath.c_str(), 0666), 0);
    const int error = asOrdinaryUser([&] {
        const int other = SerialDevice::openExclusive(pty.slavePath, settings);
        if (other < 0)
            return errno;
        ::close(other);
        return 0;
    });
    EXPECT_EQ(error, EBUSY);

    // The kernel turned that open away before any lock was tried; it still does.
    EXPECT_TRUE(terminalIsExclusive(fd));
    EXPECT_EQ(plainOpenErrorAsUser(pty.slavePath), EBUSY);
}

} // namespace
