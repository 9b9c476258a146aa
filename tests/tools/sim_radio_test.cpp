// The simulated radio over its own pty, seen from the slave side the way the
// program sees it: plain open() and raw termios, no program code involved.

#include "tools/sim/SimRadio.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using sim::Fault;
using sim::replyLine;
using sim::SimRadio;

namespace {

using Clock = std::chrono::steady_clock;

// Opens the pty's slave side as the program opens its port. O_NOCTTY keeps it from becoming this
// process's controlling terminal, and O_NONBLOCK makes a read on an empty line return at once,
// which received() needs in order to stop. A negative result is open's own failure.
int openRaw(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fd;
    // cfmakeraw below turns off echo, line buffering and CR/LF mapping, so the "\r\n" framing and
    // the raw LCD frame bytes arrive exactly as the radio wrote them.
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    return fd;
}

// Whole milliseconds since t0, truncated toward zero.
long msSince(Clock::time_point t0)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

// Each test gets a fresh SimRadio, built before SetUp runs because it is a member, and fd on its
// slave side. The radio is served by explicit pump() calls on the test thread, or by its own
// thread after start().
class SimRadioTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fd = openRaw(radio.slavePath());
        // An assertion failing in SetUp skips the test body and prints the slave path.
        ASSERT_GE(fd, 0) << radio.slavePath();
    }
    void TearDown() override
    {
        // fd stays -1 when an open failed, here or in a test that reopens after a replug.
        if (fd >= 0)
            ::close(fd);
    }

    void writeRaw(const std::string& bytes)
    {
        // A short write fails the test, so a command is never half sent.
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // The tail is the literal "*hh", not a checksum. The parse test shows that only this exact
    // tail with CR LF counts as framed, while "*7A" still makes a command.
    void sendCommand(const std::string& command) { writeRaw("$PAVA82," + command + "*hh\r\n"); }

    // What is waiting for the program right now, without waiting.
    std::string received()
    {
        std::string out;
        char buf[8192];
        ssize_t n;
        // Drains until read returns 0 (end, as after a hang-up) or -1 (EAGAIN on the nonblocking
        // fd when nothing is waiting), so it never blocks.
        while ((n = ::read(fd, buf, sizeof buf)) > 0)
            out.append(buf, static_cast<std::size_t>(n));
        return out;
    }

    // Reads until @p want bytes have come or @p ms have passed.
    std::string readFor(std::size_t want, int ms)
    {
        std::string out;
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        // Each round waits at most 5 ms for input and then drains. The result may be longer than
        // want, or shorter when ms ran out.
        while (out.size() < want && Clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 5);
            out += received();
        }
        return out;
    }

    // One command, one pump: what the radio answered.
    std::string exchange(const std::string& command)
    {
        sendCommand(command);
        // Without a fault the radio reads and answers within this call, so the reply is already
        // queued when received() drains it. With a split or delay fault, only part of it is
        // queued, or none.
        radio.pump(1000, 1);
        return received();
    }

    SimRadio radio;
    int fd = -1;
};

}  // namespace

TEST(SimReplyLine, TailIsTheXorOfTheBodyInHex)
{
    // The tail covers everything between "$" and "*" and is written as two uppercase hex digits:
    // "PAVA82," XORs to 0x20 and "DONE" to 0x00, hence "*20".
    EXPECT_EQ(replyLine("INFO,B,1.4.2"), "$PAVA82,INFO,B,1.4.2*5B\r\n");
    EXPECT_EQ(replyLine("DONE"), "$PAVA82,DONE*20\r\n");
}

TEST(SimParseLine, TellsCommandsFskAndStrayLinesApart)
{
    struct Case {
        const char* legend;
        std::string line;
        std::string text;
        bool command, fsk, framed;
    };
    // Framed needs both the literal "*hh" tail and CR LF. The text ends at the last star, except
    // for FSK, whose text keeps every star and comma. A line without a star, or with bytes before
    // "$", is no command and keeps its whole text without the line ending.
    const Case cases[] = {
        {"framed as the program frames", "$PAVA82,RCH,1*hh\r\n", "RCH,1", true, false, true},
        {"other tail", "$PAVA82,RCH,1*7A\r\n", "RCH,1", true, false, false},
        {"no CR", "$PAVA82,INFO*hh\n", "INFO", true, false, false},
        {"two stars: cut at the last", "$PAVA82,RADIOID,a*b*hh\r\n", "RADIOID,a*b", true, false, true},
        {"FSK keeps its * and ,", "$PAVA82,FSK,a*b,c\r\n", "FSK,a*b,c", true, true, false},
        {"no star", "$PAVA82,INFO\r\n", "$PAVA82,INFO", false, false, false},
        {"leading noise", "xx$PAVA82,INFO*hh\r\n", "xx$PAVA82,INFO*hh", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        const sim::ReceivedLine r = sim::parseLine(c.line);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.command, c.command);
        EXPECT_EQ(r.fsk, c.fsk);
        EXPECT_EQ(r.framed, c.framed);
    }
}

TEST_F(SimRadioTest, AnswersTheIdentificationQueriesAndRecordsThem)
{
    const sim::RadioState s = radio.state();
    const std::pair<std::string, std::string> cases[] = {
        {"INFO", "INFO,B,1.4.2"},
        {"DEVICE_TYPE", "DEVICE_TYPE," + s.country},
        {"RADIOID", "RADIOID," + s.radioId},
        {"DEVICESN", "DEVICESN," + s.serialNumber},
        {"AREACODE", "AREACODE," + s.areaCode},
        {"PCODE", "PCODE," + s.pcmCode},
        {"CUSTOMERCODE", "CUSTOMERCODE," + s.customerCode},
        {"DATETIME", "DATETIME," + s.releaseTime},
    };
    for (const auto& [query, body] : cases) {
        SCOPED_TRACE(query);
        EXPECT_EQ(exchange(query), replyLine(body));
    }
    const std::vector<sim::Command> record = radio.commands();
    // Eight queries give eight records: the radio's own replies are not read back as commands.
    ASSERT_EQ(record.size(), std::size(cases));  // our own answers never come back as input
    EXPECT_EQ(record[0].text, "INFO");
    EXPECT_EQ(record[0].raw, "$PAVA82,INFO*hh\r\n");
    EXPECT_TRUE(record[0].framed);
    std::size_t rawBytes = 0;
    for (const sim::Command& c : record)
        rawBytes += c.raw.size();
    // bytesReceived counts raw bytes with their framing, the sum of every record's raw line.
    EXPECT_EQ(radio.bytesReceived(), rawBytes);
}

TEST_F(SimRadioTest, DeviceWritesStoreTheTextAsSentAndAnswerDone)
{
    // The values keep trailing spaces, a leading space, hex notation and a sign. The read-back
    // must return each one byte for byte, so the radio stores the text as sent.
    const std::pair<std::string, std::string> cases[] = {
        {"DEVICE_TYPE", "USA_GMRS"}, {"RADIOID", "AB      "}, {"PCODE", "12345           "},
        {"AREACODE", " 0x2A"},       {"CUSTOMERCODE", "-5"},
    };
    for (const auto& [kind, value] : cases) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(exchange(kind + "," + value), replyLine("DONE"));
        EXPECT_EQ(exchange(kind), replyLine(kind + "," + value));
    }
    const sim::RadioState s = radio.state();
    EXPECT_EQ(s.country, "USA_GMRS");
    EXPECT_EQ(s.areaCode, " 0x2A");
}

TEST_F(SimRadioTest, ATableReadWriteAndItsEnd)
{
    sim::RadioState s = radio.state();
    s.aTable = {{400000000, 400000000}, {482000000, 470000000}};
    s.aBand = 0;
    radio.setState(s);

    // The reply carries the table size, the index asked, the two frequencies and aBand: entry 2 of
    // 2 gives "RCH,2,2,482000000,470000000,0".
    EXPECT_EQ(exchange("RCH,2"), replyLine("RCH,2,2,482000000,470000000,0"));
    // Beyond the table: the total and no frequencies, which the program takes as the end.
    EXPECT_EQ(exchange("RCH,3"), replyLine("RCH,2,3,0,0,0"));

    // Writing index 3 on a two-entry table appends a third entry, and the line is echoed back as
    // the answer.
    EXPECT_EQ(exchange("PCH,3,440012500,445012500"), replyLine("PCH,3,440012500,445012500"));
    EXPECT_EQ(radio.state().aTable.size(), 3u);
    // After PCHOK,1,1 the table holds one entry and aBand is 1, as the reads below show.
    EXPECT_EQ(exchange("PCHOK,1,1"), replyLine("DONE"));
    s = radio.state();
    ASSERT_EQ(s.aTable.size(), 1u);
    EXPECT_EQ(s.aBand, 1);
    EXPECT_EQ(exchange("RCH,1"), replyLine("RCH,1,1,400000000,400000000,1"));

    // Malformed writes change nothing and get no answer.
    for (const char* bad : {"PCH,0,440000000,440000000", "PCH,200,440000000,440000000", "PCH,1,440000000",
                            "PCH,1,4.4e8,440000000", "PCH,1, 440000000,440000000", "PCHOK,200,1", "RCH,x"}) {
        // The malformed lines, in turn: index 0 and index 200 out of range, a missing frequency,
        // exponent notation, a leading space, a PCHOK index out of range, and a letter for an
        // index. None may reach the table.
        SCOPED_TRACE(bad);
        EXPECT_EQ(exchange(bad), "");
    }
    EXPECT_EQ(radio.state().aTable, s.aTable);
}

TEST_F(SimRadioTest, BTableRoundTripThroughBpchAndBrch)
{
    const std::string values = "7,446093750,446093750,51472,257,Ab-Cd  1,1,0,1,9,1,0,1,0,1";
    // The write is answered with the same fields under BRCH, just as a read of that channel
    // answers.
    EXPECT_EQ(exchange("BPCH," + values), replyLine("BRCH," + values));
    EXPECT_EQ(exchange("BRCH,7"), replyLine("BRCH," + values));

    // Channel numbers start at 1, so channel 7 sits at index 6.
    const sim::BChannel c = radio.state().bTable[6];
    EXPECT_EQ(c.number, 7);
    EXPECT_EQ(c.txTone, 51472u);
    EXPECT_EQ(c.name, "Ab-Cd  1");
    EXPECT_EQ(c.scrambler, 9);

    // A name holding a comma makes 16 fields; channels outside 1-32 do not exist.
    for (const char* bad : {"BPCH,7,446093750,446093750,0,0,A,B,1,0,1,9,1,0,1,0,1",
                            "BPCH,33,446093750,446093750,0,0,ABCDEFGH,1,0,1,9,1,0,1,0,1", "BRCH,0",
                            "BRCH,33"}) {
        // Valid values hold 15 fields, and the name "A,B" splits them into 16.
        SCOPED_TRACE(bad);
        EXPECT_EQ(exchange(bad), "");
    }
    EXPECT_EQ(radio.state().bTable[6], c);
}

TEST_F(SimRadioTest, SettingsFactoryAndTransmitter)
{
    EXPECT_EQ(exchange("BSYS,1,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2"), replyLine("DONE"));
    EXPECT_EQ(exchange("BSYS"), replyLine("BSYS,1,1,0,0,3,3,3,1,4,1,0,1,0,0,1,2"));
    EXPECT_EQ(exchange("WFACTORY,512,75,400,525,0,0,-10,40"), replyLine("DONE"));
    EXPECT_EQ(exchange("RFACTORY"), replyLine("RFACTORY,512,75,400,525,0,0,-10,40"));
    // BSYS with 3 of its 16 fields and WFACTORY with 7 of its 8 get no answer.
    EXPECT_EQ(exchange("BSYS,1,2,3"), "");
    EXPECT_EQ(exchange("WFACTORY,1,2,3,4,5,6,7"), "");

    EXPECT_EQ(exchange("TXON"), replyLine("TXON"));
    EXPECT_TRUE(radio.state().txOn);
    EXPECT_EQ(exchange("TXOFF"), replyLine("TXOFF"));
    EXPECT_FALSE(radio.state().txOn);
}

TEST_F(SimRadioTest, ScreenbinSendsTheFrameAndCrLf)
{
    radio.update([](sim::RadioState& s) {
        s.lcd.fill(0);
        s.lcd[0] = 0x80;
        s.lcd[383] = '\n';  // frame bytes are raw: a line feed among them is just a byte
    });
    const std::string got = exchange("SCREENBIN");
    // The reply is the frame plus CR LF, with no "$PAVA82" framing. Byte 383 is the frame's last
    // and the two bytes from 384 end the reply, so LcdFrameSize is 384.
    ASSERT_EQ(got.size(), sim::LcdFrameSize + 2);
    EXPECT_EQ(static_cast<unsigned char>(got[0]), 0x80);
    EXPECT_EQ(got[383], '\n');
    EXPECT_EQ(got.substr(384), "\r\n");
}

TEST_F(SimRadioTest, FskLineAndStrayLines)
{
    // The FSK body holds a star and a comma. The radio answers SENDFFSKOK and keeps everything
    // after "FSK," as fskText.
    writeRaw("$PAVA82,FSK,Hi *, there\r\n");
    radio.pump(1000, 1);
    EXPECT_EQ(received(), replyLine("SENDFFSKOK"));
    EXPECT_EQ(radio.state().fskText, "Hi *, there");

    // Noise, a line without "*" and an unknown kind are recorded but not answered.
    writeRaw("garbage\r\n$PAVA82,INFO\r\n$PAVA82,NOPE*hh\r\n");
    // Three lines go out in one write, and the pump is asked for three commands, one per line.
    radio.pump(1000, 3);
    EXPECT_EQ(received(), "");
    const std::vector<std::string> texts = radio.commandTexts();
    // Unframed lines are recorded with their whole text, and the framed one with its kind and
    // fields only. NOPE is recorded even though its kind is unknown.
    EXPECT_EQ(texts, (std::vector<std::string>{"FSK,Hi *, there", "garbage", "$PAVA82,INFO", "NOPE"}));
    EXPECT_EQ(radio.commands()[0].kind(), "FSK");
}

TEST_F(SimRadioTest, ContentFaultsReshapeTheAnswer)
{
    const std::string info = replyLine("INFO,B,1.4.2");
    struct Case {
        const char* legend;
        Fault fault;
        std::string expected;
    };
    const Case cases[] = {
        {"noise before the line", Fault::noise("\x01zz"), "\x01zz" + info},
        {"no star", Fault::noStar(), "$PAVA82,INFO,B,1.4.2\r\n"},
        {"replaced", Fault::replace("$PAVA82,INFO,C,9*00\r\n"), "$PAVA82,INFO,C,9*00\r\n"},
        {"rewritten", Fault::rewriteWith([](const sim::Command& c, const std::string& a) { return c.text + "|" + a; }),
         "INFO|" + info},
        {"flood then the line", Fault::flood(5000, "ab"), [&] {
             // The filler grows by "ab" until it holds at least 5000 bytes, which is 2500 pairs
             // and exactly 5000, and the normal reply follows it.
             std::string filler;
             while (filler.size() < 5000)
                 filler += "ab";
             return filler + info;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        // Each case adds a fault that acts on the next answer only, so the exchange that follows
        // must come back clean.
        radio.addFault(c.fault);
        sendCommand("INFO");
        radio.pump(1000, 1);
        // The program's queue holds at most 4095 bytes at a time, so read on until all arrived.
        EXPECT_EQ(readFor(c.expected.size(), 1000), c.expected);
        EXPECT_EQ(exchange("INFO"), info);  // each fault acted once
    }
}

TEST_F(SimRadioTest, FaultsWaitForTheirKindAndCanStay)
{
    // The first two PCH commands go unanswered and unstored, and the third is served. The BSYS
    // noise fault stays until clearFaults().
    radio.addFault(Fault::silent().on("PCH").repeat(2));
    radio.addFault(Fault::noise("#").on("BSYS").always());

    EXPECT_EQ(exchange("INFO"), replyLine("INFO,B,1.4.2"));
    EXPECT_EQ(exchange("PCH,1,440000000,440000000"), "");  // not heard: not stored either
    EXPECT_EQ(exchange("PCH,1,440000000,440000000"), "");
    EXPECT_EQ(radio.state().aTable[0].txHz, 430000000u);
    EXPECT_EQ(exchange("PCH,1,440000000,440000000"), replyLine("PCH,1,440000000,440000000"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(exchange("BSYS").substr(0, 9), "#$PAVA82,");
    radio.clearFaults();
    EXPECT_EQ(exchange("BSYS").front(), '$');
    // Eight commands: INFO, three PCH and four BSYS, counting the two PCH that went unanswered.
    EXPECT_EQ(radio.commandCount(), 8u);  // the unheard commands are on record
}

TEST_F(SimRadioTest, PumpStepsThroughPausesOneCallEach)
{
    const std::string line = replyLine("RCH,16,1,430000000,430000000,1");

    // The reply is split in three with pauses between the pieces. Each pump call sends one piece,
    // so the line arrives in thirds: size/3, then up to 2*size/3, then the rest.
    radio.addFault(Fault::split(3, 50));
    sendCommand("RCH,1");
    EXPECT_EQ(radio.pump(1000, 1), 1);
    std::string got = received();
    EXPECT_EQ(got, line.substr(0, line.size() / 3));
    radio.pump();
    got += received();
    EXPECT_EQ(got, line.substr(0, 2 * line.size() / 3));
    radio.pump();
    EXPECT_EQ(got + received(), line);

    radio.addFault(Fault::delay(500));
    sendCommand("RCH,1");
    radio.pump(1000, 1);
    EXPECT_EQ(received(), "");  // late: the next pump sends it
    // The delayed reply waits whole in the radio's output queue, at the full line length.
    EXPECT_EQ(radio.pendingOutput(), line.size());
    const auto t0 = Clock::now();
    radio.pump();
    EXPECT_LT(msSince(t0), 400);  // a pause costs a call, not wall time
    EXPECT_EQ(received(), line);

    // Merge: the first answer waits for the second, then both go out together.
    radio.addFault(Fault::merge(2));
    // After merge(2) the TXON reply is held until the TXOFF reply is ready, so this pump sends
    // nothing.
    sendCommand("TXON");
    radio.pump(1000, 1);
    EXPECT_EQ(received(), "");
    sendCommand("TXOFF");
    radio.pump(1000, 1);
    EXPECT_EQ(received(), replyLine("TXON") + replyLine("TXOFF"));

    // These bytes are queued directly rather than as a reply, and the next pump writes them.
    radio.send("raw", 30);
    radio.pump();
    EXPECT_EQ(received(), "raw");
    EXPECT_EQ(radio.pump(0), 0);  // nothing to do: no wait
}

TEST_F(SimRadioTest, HangUpAndReplug)
{
    // The hang-up acts on the RCH command, so the INFO before it is still answered.
    radio.addFault(Fault::hangUp().on("RCH"));
    EXPECT_EQ(exchange("INFO"), replyLine("INFO,B,1.4.2"));
    sendCommand("RCH,1");
    radio.pump(1000, 1);
    EXPECT_FALSE(radio.plugged());
    EXPECT_EQ(radio.slavePath(), "");

    // What the program's serial layer meets: status queries fail, reads see the end.
    int waiting = 0;
    // FIONREAD fails with EIO on the hung-up pty. errno is saved at once, before the expectation
    // macros run other code.
    const int status = ::ioctl(fd, FIONREAD, &waiting);
    const int error = errno;
    EXPECT_EQ(status, -1);
    EXPECT_EQ(error, EIO);
    char ch;
    // read returns 0, end of file, rather than blocking or EAGAIN.
    EXPECT_EQ(::read(fd, &ch, 1), 0);
    EXPECT_EQ(radio.pump(0), 0);
    EXPECT_EQ(radio.programInputQueued(), -1);

    ::close(fd);
    // replug gives the radio a new slave path. The old fd was closed first because it belongs to
    // the hung-up pty.
    const std::string path = radio.replug();
    ASSERT_FALSE(path.empty());
    const std::filesystem::path link = std::filesystem::temp_directory_path() / ("pava82-sim-test-" + std::to_string(::getpid()));
    // The link is first pointed at a missing target and then moved to the new pty. The fd opened
    // through it stays valid after the link is removed.
    ASSERT_TRUE(sim::repointLink(link.string(), "/nonexistent"));
    ASSERT_TRUE(sim::repointLink(link.string(), path));
    fd = openRaw(link.string());
    std::filesystem::remove(link);
    ASSERT_GE(fd, 0);
    // State from before the hang-up is kept.
    EXPECT_EQ(exchange("INFO"), replyLine("INFO,B,1.4.2"));  // the radio kept its memory

    radio.hangUp();
    radio.hangUp();  // twice is harmless
    radio.send("lost");
    // After a hang-up, send drops its bytes instead of queueing them.
    EXPECT_EQ(radio.pendingOutput(), 0u);
}

TEST_F(SimRadioTest, ThreadServesSplitsAndStopsPromptly)
{
    // From here the radio serves on its own thread, and a pump() on the test thread throws
    // logic_error while it runs.
    radio.start();
    sendCommand("INFO");
    EXPECT_TRUE(radio.waitForCommands(1, 2000));
    EXPECT_EQ(readFor(replyLine("INFO,B,1.4.2").size(), 2000), replyLine("INFO,B,1.4.2"));

    // Split in wall time: the whole line cannot be here before both pauses passed.
    radio.addFault(Fault::split(3, 40));
    const std::string line = replyLine("BSYS,3,5,1,4,10,5,2,2,1,2,1,0,1,1,0,2");
    const auto t0 = Clock::now();
    sendCommand("BSYS");
    const std::string first = readFor(1, 2000);
    EXPECT_LT(first.size(), line.size());
    EXPECT_EQ(first + readFor(line.size() - first.size(), 2000), line);
    // Two pauses of 40 ms lie between the three pieces, so about 80 ms pass; 75 leaves room for
    // timer rounding.
    EXPECT_GE(msSince(t0), 75);

    EXPECT_THROW(radio.pump(0), std::logic_error);
    // Fewer than 10 commands have arrived, so the wait ends false after 20 ms.
    EXPECT_FALSE(radio.waitForCommands(10, 20));

    // A hang-up and a replug while the thread serves.
    const std::string path = radio.replug();
    ::close(fd);
    fd = openRaw(path);
    ASSERT_GE(fd, 0);
    sendCommand("TXON");
    EXPECT_EQ(readFor(replyLine("TXON").size(), 2000), replyLine("TXON"));

    const auto t1 = Clock::now();
    radio.stop();
    EXPECT_LT(msSince(t1), 500);
    EXPECT_FALSE(radio.running());
}

TEST_F(SimRadioTest, PacingHoldsTheFrameTo9600Baud)
{
    radio.setPacing(true);
    radio.start();
    const auto t0 = Clock::now();
    sendCommand("SCREENBIN");
    const std::string first = readFor(1, 1000);
    // Paced output trickles, so the first read sees a byte or a few rather than the whole frame.
    EXPECT_LT(first.size(), 20u);  // a byte or a few, not the frame at once
    const std::string frame = first + readFor(sim::LcdFrameSize + 2 - first.size(), 3000);
    const long ms = msSince(t0);
    radio.stop();
    EXPECT_EQ(frame.size(), sim::LcdFrameSize + 2);
    // 386 bytes at 10 bits each is 3860 bits. At 9600 baud that takes about 402 ms, and 380 leaves
    // room for timing slack.
    EXPECT_GE(ms, 380);  // 386 bytes of 10 bits at 9600 baud: about 402 ms
    EXPECT_EQ(radio.bytesSent(), sim::LcdFrameSize + 2);
    // The radio received only the one framed command, 22 bytes.
    EXPECT_EQ(radio.bytesReceived(), std::string("$PAVA82,SCREENBIN*hh\r\n").size());
}
