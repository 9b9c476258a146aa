// The screen capture in the real window against the simulated radio on a pty: the
// frame's way from the wire into the four pictures, the capture's answer to every
// count of waiting bytes, and the JPEG files on a desktop of the test's own.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/PressButton.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/SimWindowFixture.h"
#include "tests/support/TempDesktop.h"
#include "tools/sim/RadioLogic.h"

namespace {

using Frame = std::array<uint8_t, sim::LcdFrameSize>;

std::string Bytes(const Frame& frame)
{
    return std::string(reinterpret_cast<const char*>(frame.data()), frame.size());
}

Frame Pattern()
{
    Frame f{};
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = uint8_t(i * 37 + 11);
    return f;
}

bool Dark(QRgb pixel)
{
    return qGray(pixel) < 128;
}

class CaptureTest : public SimWindowFixture
{
protected:
    TempDesktop desktop;

    TFormMain& w() { return *window; }

    /** Presses "Get" and runs the step that sends the request. */
    void requestFrame()
    {
        w().ButtonGetScreen->Click();
        ASSERT_EQ(w().CaptureState(), 1);
        tick();
        ASSERT_EQ(w().CaptureState(), 2);
    }

    /** One whole capture with the radio's own frame: drawn on one tick, saved on the next. */
    void capture()
    {
        requestFrame();
        finishCapture();
    }

    /** With the request sent: the radio's frame arrives, is drawn on one tick and saved on the next. */
    void finishCapture()
    {
        radio->pump(1000, 1);
        tick();
        ASSERT_EQ(w().CaptureState(), 3);
        tick();
        ASSERT_EQ(w().CaptureState(), 0);
    }

    std::set<QString> shots() const
    {
        const QStringList names = QDir(desktop.folder()).entryList(QDir::Files);
        return {names.begin(), names.end()};
    }

    /** Every entry of the screenshot folder: hidden ones (a temporary file) and folders too. */
    std::set<QString> entries() const
    {
        const QStringList names = QDir(desktop.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                   | QDir::NoDotAndDotDot);
        return {names.begin(), names.end()};
    }

    /** The bytes of the file @p name in the screenshot folder. */
    QByteArray contents(const QString& name) const
    {
        QFile f(desktop.folder() + "/" + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
    }

    static QString shotName(int scale, uint32_t n) { return QStringLiteral("X%1_%2.jpg").arg(scale).arg(n); }

    static std::set<QString> shotsOf(std::vector<uint32_t> numbers)
    {
        std::set<QString> names;
        for (uint32_t n : numbers)
            for (int k = 1; k <= 4; ++k)
                names.insert(shotName(k, n));
        return names;
    }

    int screenbinsSent()
    {
        int n = 0;
        for (const auto& text : takeSent())
            n += text == "SCREENBIN";
        return n;
    }

    std::array<ImageBox*, 4> pictures() { return {w().ImageLCD, w().ImageLCDx2, w().ImageLCDx3, w().ImageLCDx4}; }
};

// ---- Frame layout ----------------------------------------------------------------------

struct LayoutCase {
    const char* legend;
    std::vector<std::pair<int, uint8_t>> bytes; // frame bytes set, the rest 0x00
    std::vector<std::pair<int, int>> black;     // pixels (x, y) expected black at scale 1
    bool allBlack = false;
};

TEST_F(CaptureTest, FramesAreDrawnIntoAllFourPicturesPixelByPixel)
{
    const std::vector<LayoutCase> cases = {
        {"all 0x00", {}, {}},
        {"all 0xFF", {}, {}, true},
        {"byte 0 = 0x80: top-left", {{0, 0x80}}, {{0, 0}}},
        {"byte 3 = 0x01: bottom of column 0", {{3, 0x01}}, {{0, 31}}},
        {"byte 4 = 0x80: top of column 1", {{4, 0x80}}, {{1, 0}}},
        {"rows 7 and 8 across the byte boundary", {{0, 0x01}, {1, 0x80}}, {{0, 7}, {0, 8}}},
        {"rows 23 and 24 across the byte boundary", {{2, 0x01}, {3, 0x80}}, {{0, 23}, {0, 24}}},
        {"corners of the last column", {{380, 0x80}, {383, 0x01}}, {{95, 0}, {95, 31}}},
    };
    startWithRadio();
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.legend);
        Frame frame{};
        if (c.allBlack)
            frame.fill(0xFF);
        for (auto [i, v] : c.bytes)
            frame[i] = v;
        radio->update([&](sim::RadioState& s) { s.lcd = frame; });

        requestFrame();
        EXPECT_FALSE(w().ButtonGetScreen->isEnabled());
        radio->pump(1000, 1);
        tick();
        ASSERT_EQ(w().CaptureState(), 3);

        const std::set<std::pair<int, int>> black(c.black.begin(), c.black.end());
        const auto boxes = pictures();
        for (int k = 1; k <= 4; ++k) {
            const QImage& p = boxes[k - 1]->Picture();
            ASSERT_EQ(p.size(), QSize(96 * k, 32 * k)) << "scale " << k;
            int wrong = 0;
            for (int y = 0; y < p.height(); ++y)
                for (int x = 0; x < p.width(); ++x) {
                    const bool dark = c.allBlack || black.count({x / k, y / k});
                    const QRgb want = dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                    if (p.pixel(x, y) != want && wrong++ == 0)
                        ADD_FAILURE() << "scale " << k << ": pixel (" << x << ", " << y << ") should be "
                                      << (dark ? "black" : "white");
                }
            EXPECT_EQ(wrong, 0) << "scale " << k;
        }
        tick();
        ASSERT_EQ(w().CaptureState(), 0);
        EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
    }
    EXPECT_TRUE(responder->shown.empty());
}

// ---- The step for each count of waiting bytes --------------------------------------------

struct StepCase {
    const char* legend;
    std::string answer;   // what the radio sends in place of its frame
    int state;            // CaptureState after the tick that counts them
    int leftQueued;       // bytes still waiting after that tick
    std::string logLine;  // line added to the log, "" for none
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.legend;
}

class CaptureStepTest : public CaptureTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(CaptureStepTest, WaitingBytesDecideTheNextStep)
{
    const StepCase& c = GetParam();
    startWithRadio();
    radio->addFault(sim::Fault::replace(c.answer).on("SCREENBIN"));
    requestFrame();
    EXPECT_EQ(screenbinsSent(), 0); // not yet pumped
    radio->pump(1000, 1);
    EXPECT_EQ(screenbinsSent(), 1);
    ASSERT_EQ(radio->programInputQueued(), int(c.answer.size()));
    const int linesBefore = w().Memo->LineCount();

    tick();
    EXPECT_EQ(w().CaptureState(), c.state);
    EXPECT_EQ(radio->programInputQueued(), c.leftQueued);
    if (c.logLine.empty()) {
        EXPECT_EQ(w().Memo->LineCount(), linesBefore);
    } else {
        ASSERT_EQ(w().Memo->LineCount(), linesBefore + 1);
        EXPECT_EQ(w().Memo->Line(linesBefore), c.logLine);
    }
    EXPECT_TRUE(w().TimerSys->Enabled());
    EXPECT_FALSE(w().ButtonGetScreen->isEnabled());

    if (c.state == 1) {
        // Asked again at once; the radio's real frame then completes the capture.
        tick();
        EXPECT_EQ(w().CaptureState(), 2);
        radio->pump(1000, 1);
        EXPECT_EQ(screenbinsSent(), 1);
        tick();
        EXPECT_EQ(w().CaptureState(), 3);
    } else if (c.state == 3) {
        tick();
        EXPECT_EQ(w().CaptureState(), 0);
        EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
        EXPECT_EQ(shots(), shotsOf({1}));
    } else {
        // Still waiting: nothing more is sent, and what is queued stays queued.
        tick(3);
        radio->pump(20);
        EXPECT_EQ(screenbinsSent(), 0);
        EXPECT_EQ(w().CaptureState(), 2);
        EXPECT_EQ(radio->programInputQueued(), c.leftQueued);
    }
    EXPECT_TRUE(responder->shown.empty());
}

const std::string kFrame = Bytes(Pattern());

INSTANTIATE_TEST_SUITE_P(
    Counts, CaptureStepTest,
    ::testing::Values(
        StepCase{"frame and CR LF (386)", kFrame + "\r\n", 3, 0, ""},
        StepCase{"frame without its CR LF (384)", kFrame, 1, 0, ""},
        StepCase{"frame and CR only (385)", kFrame + "\r", 1, 0, ""},
        StepCase{"one byte too many (387)", kFrame + "\r\n\n", 1, 0, ""},
        StepCase{"two frames (772)", kFrame + "\r\n" + kFrame + "\r\n", 1, 0, ""},
        StepCase{"386 bytes not ending in CR LF", kFrame + "\n\r", 2, 0, ""},
        StepCase{"7 bytes are logged", "NOFRAME", 2, 0, "Queue:7    :::::  NOFRAME"},
        StepCase{"7 bytes logged up to a zero byte", std::string("AB\0CDEF", 7), 2, 0, "Queue:7    :::::  AB"},
        StepCase{"6 bytes stay queued", "SHORT!", 2, 6, ""},
        StepCase{"8 bytes stay queued", "EIGHTBYT", 2, 8, ""},
        StepCase{"383 bytes stay queued", kFrame.substr(0, 383), 2, 383, ""}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        std::string name;
        for (const char* p = info.param.legend; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
        return name;
    });

TEST_F(CaptureTest, FrameArrivingInPiecesIsTakenWhenComplete)
{
    startWithRadio();
    radio->update([](sim::RadioState& s) { s.lcd = Pattern(); });
    radio->addFault(sim::Fault::splitAt({100, 300}, 20).on("SCREENBIN"));
    requestFrame();
    for (int queued : {100, 300}) {
        radio->pump(1000, queued == 100 ? 1 : 0);
        ASSERT_EQ(radio->programInputQueued(), queued);
        tick(2);
        EXPECT_EQ(w().CaptureState(), 2);
        EXPECT_EQ(radio->programInputQueued(), queued);
    }
    radio->pump(1000);
    tick();
    ASSERT_EQ(w().CaptureState(), 3);
    EXPECT_EQ(screenbinsSent(), 1);
    // Column 0 of the pattern: byte 0 = 11 = 0b00001011, so rows 4, 6 and 7 are black.
    const QImage& p = w().ImageLCD->Picture();
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(Dark(p.pixel(0, y)), y == 4 || y == 6 || y == 7) << "row " << y;
}

// At 9600 baud a tick can find exactly seven bytes of a frame still arriving.
// They are logged as the radio's short answer; the rest of the frame then sits
// in the queue, and after a quiet second the capture asks again.
TEST_F(CaptureTest, BrokenFrameIsAskedForAgainAfterAQuietSecond)
{
    startWithRadio();
    radio->update([](sim::RadioState& s) { s.lcd = Pattern(); });
    radio->addFault(sim::Fault::splitAt({7}, 20).on("SCREENBIN"));
    requestFrame();
    radio->pump(1000, 1);
    tick();
    EXPECT_EQ(w().CaptureState(), 2);
    radio->pump(1000);
    ASSERT_EQ(radio->programInputQueued(), 379);
    tick(100);
    EXPECT_EQ(w().CaptureState(), 2);
    tick();
    EXPECT_EQ(w().CaptureState(), 1);
    tick();
    radio->pump(1000, 1);
    EXPECT_EQ(screenbinsSent(), 2);
    tick();
    EXPECT_EQ(w().CaptureState(), 3);
}

TEST_F(CaptureTest, WithoutAFrameTheCaptureWaitsUntilThePortIsOpenedAgain)
{
    startWithRadio();
    radio->addFault(sim::Fault::silent().on("SCREENBIN"));
    requestFrame();
    for (int i = 0; i < 10; ++i) {
        radio->pump(5);
        tick(30);
    }
    EXPECT_EQ(w().CaptureState(), 2);
    EXPECT_FALSE(w().ButtonGetScreen->isEnabled());
    EXPECT_EQ(screenbinsSent(), 1);

    w().MainMenuOpen->Click();
    EXPECT_TRUE(ComPort.Opened);
    EXPECT_EQ(w().CaptureState(), 0);
    EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
    EXPECT_TRUE(responder->shown.empty());
}

// A radio unplugged while its frame arrives: the port closes as it does in every
// other state, the pictures saved before stay as they were, and after the next
// open "Get" captures again.
class CaptureHangUpTest : public CaptureTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(CaptureHangUpTest, ClosesThePortAndKeepsTheEarlierPictures)
{
    startWithRadio();
    radio->update([](sim::RadioState& s) { s.lcd = Pattern(); });
    capture();
    const std::set<QString> before = shots();
    ASSERT_EQ(before, shotsOf({1}));
    QFile first(desktop.folder() + "/X4_1.jpg");
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray firstBytes = first.readAll();
    first.close();

    const int arrived = GetParam(); // bytes of the frame (and its CR LF) in the queue
    if (arrived == 0)
        radio->addFault(sim::Fault::silent().on("SCREENBIN"));
    else
        radio->addFault(sim::Fault::splitAt({std::size_t(arrived)}, 20).on("SCREENBIN"));
    requestFrame();
    radio->pump(1000, 1);
    ASSERT_EQ(radio->programInputQueued(), arrived);
    radio->hangUp();
    tick();

    EXPECT_FALSE(ComPort.Opened);
    EXPECT_FALSE(w().TimerSys->Enabled());
    EXPECT_TRUE(w().MainMenuOpen->isVisible());
    EXPECT_FALSE(w().MainMenuClose->isVisible());
    EXPECT_EQ(w().MainMenuConnection->ImageIndex(), 0);
    EXPECT_TRUE(responder->shown.empty());
    tick(3); // stray ticks while closed change nothing
    EXPECT_FALSE(ComPort.Opened);
    EXPECT_EQ(shots(), before);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), firstBytes);
    first.close();

    ASSERT_TRUE(sim::repointLink(tree.roots().byIdDir + "/" + linkName, radio->replug()));
    w().MainMenuOpen->Click();
    ASSERT_TRUE(ComPort.Opened);
    EXPECT_EQ(w().CaptureState(), CaptureIdle);
    EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
    radio->clearFaults();
    capture();
    EXPECT_EQ(shots(), shotsOf({1, 2}));
}

INSTANTIATE_TEST_SUITE_P(BytesOfTheFrame, CaptureHangUpTest, ::testing::Values(0, 1, 7, 200, 384, 385, 386));

TEST_F(CaptureTest, WhileACaptureRunsTheTickDoesNothingElse)
{
    startWithRadio();
    // Due at once without the capture: the identification poll and the log limit.
    PollTicks = PollLimit - 1;
    ASSERT_EQ(w().IdentifyStep, 1);
    for (int i = 0; i < 1001; ++i)
        w().Memo->AddLine("line");
    radio->addFault(sim::Fault::silent().on("SCREENBIN"));
    requestFrame();
    // A reply line arrives while the capture waits.
    radio->send(sim::replyLine("DONE"));
    radio->pump(1000, 1);
    const int queued = radio->programInputQueued();
    ASSERT_GT(queued, 0);

    // (Fewer ticks than a partial frame may sit unchanged before it is asked for again.)
    for (int i = 0; i < 100; ++i) {
        tick();
        EXPECT_TRUE(w().TimerSys->Enabled());
    }
    radio->pump(50);
    EXPECT_EQ(screenbinsSent(), 1);
    EXPECT_EQ(PollTicks, PollLimit - 1);
    EXPECT_EQ(w().IdentifyStep, 1);
    EXPECT_FALSE(RxBuffer.has_value());
    EXPECT_EQ(radio->programInputQueued(), queued);
    EXPECT_EQ(w().Memo->LineCount(), 1001);
    EXPECT_EQ(w().CaptureState(), 2);
}

TEST_F(CaptureTest, GetWithThePortClosedDoesNothing)
{
    start();
    ASSERT_FALSE(ComPort.Opened);
    w().ButtonGetScreen->Click();
    tick(3);
    EXPECT_EQ(w().CaptureState(), 0);
    EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
    for (ImageBox* box : pictures())
        EXPECT_TRUE(box->Picture().isNull());
    EXPECT_TRUE(responder->shown.empty());
}

// ---- Files -----------------------------------------------------------------------------

TEST_F(CaptureTest, SavedFilesAreJpegsOfThePictures)
{
    startWithRadio();
    capture();
    ASSERT_EQ(shots(), shotsOf({1}));
    const auto boxes = pictures();
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("scale " + std::to_string(k));
        QImageReader reader(desktop.folder() + QStringLiteral("/X%1_1.jpg").arg(k));
        EXPECT_EQ(reader.format(), "jpeg");
        const QImage file = reader.read();
        const QImage& shown = boxes[k - 1]->Picture();
        ASSERT_EQ(file.size(), QSize(96 * k, 32 * k));
        int wrong = 0;
        for (int y = 0; y < file.height(); ++y)
            for (int x = 0; x < file.width(); ++x)
                wrong += Dark(file.pixel(x, y)) != Dark(shown.pixel(x, y));
        EXPECT_EQ(wrong, 0);
    }
    // The radio's frame has a black border and a light inside.
    const QImage x4(desktop.folder() + "/X4_1.jpg");
    EXPECT_TRUE(Dark(x4.pixel(0, 0)));
    EXPECT_FALSE(Dark(x4.pixel(40, 40)));
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(CaptureTest, NumberingStartsAtOneInANewFolderAndAgainWhenItWasDeleted)
{
    startWithRadio();
    capture();
    EXPECT_EQ(shots(), shotsOf({1}));
    capture();
    EXPECT_EQ(shots(), shotsOf({1, 2}));
    ASSERT_TRUE(QDir(desktop.folder()).removeRecursively());
    capture();
    EXPECT_EQ(shots(), shotsOf({1}));
    EXPECT_TRUE(responder->shown.empty());
}

TEST_F(CaptureTest, FirstCaptureIntoAnExistingFolderFollowsTheEarlierRun)
{
    ASSERT_TRUE(QDir().mkpath(desktop.folder()));
    for (const char* name : {"X1_1.jpg", "X3_7.jpg"}) {
        QFile f(desktop.folder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("earlier run");
    }
    startWithRadio();
    capture();
    capture();
    std::set<QString> expected = shotsOf({8, 9});
    expected.insert("X1_1.jpg");
    expected.insert("X3_7.jpg");
    EXPECT_EQ(shots(), expected);
    QFile old(desktop.folder() + "/X1_1.jpg");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier run");
}

// Without a home folder there is no desktop: the pictures go into the folder in the
// current directory, not into the desktop that Qt names from the missing home.
TEST_F(CaptureTest, WithoutAHomeThePicturesGoToTheCurrentDirectory)
{
    // A desktop named from $HOME, which Qt takes as "/" when HOME is missing or empty:
    // the test's own desktop folder then, not "/Desktop".
    ASSERT_TRUE(QDir().mkpath(desktop.config()));
    QFile dirs(desktop.config() + "/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME" + QFile::encodeName(desktop.desktop()) + "\"\n");
    dirs.close();
    startWithRadio();
    const QString oldDir = QDir::currentPath();
    for (const bool unset : {true, false}) {
        SCOPED_TRACE(unset ? "HOME unset" : "HOME empty");
        QTemporaryDir current;
        ASSERT_TRUE(current.isValid());
        ASSERT_TRUE(QDir::setCurrent(current.path()));
        const QByteArray home = qgetenv("HOME");
        if (unset)
            qunsetenv("HOME");
        else
            qputenv("HOME", "");

        press(w(), w().TntTabSheetScreen, w().ButtonGetScreen);
        tick(); // the frame asked for
        finishCapture();
        qputenv("HOME", home);
        QDir::setCurrent(oldDir);

        const QStringList saved = QDir(current.filePath("Pava82_screenshot")).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(saved, QStringList({"X1_1.jpg", "X2_1.jpg", "X3_1.jpg", "X4_1.jpg"}));
        EXPECT_FALSE(QImage(current.filePath("Pava82_screenshot/X4_1.jpg")).isNull());
    }
    EXPECT_FALSE(QFileInfo::exists(desktop.desktop()));
    EXPECT_TRUE(responder->shown.empty());
}

// ---- Numbering: no picture is ever written over ---------------------------------------------

struct NumberingStep {
    const char* dropped; // put into the folder just before this capture ("name/": a folder), or nullptr
    uint32_t number;     // number the capture saves under; 0: it shows the box and saves nothing
};

struct NumberingCase {
    const char* legend;
    std::vector<const char*> earlier; // in the folder before the run
    std::vector<NumberingStep> steps; // one capture each
};

void PrintTo(const NumberingCase& c, std::ostream* os)
{
    *os << c.legend;
}

class CaptureNumberingTest : public CaptureTest, public ::testing::WithParamInterface<NumberingCase> {};

// Every capture takes the number after the highest one in use, in the folder or in this
// run; a file the run did not write (each holds its own name) is never written over.
TEST_P(CaptureNumberingTest, NoPictureIsWrittenOver)
{
    const NumberingCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(desktop.folder()));
    std::set<QString> expected;
    std::set<QString> foreign; // files the run did not write
    const auto put = [&](QString name) {
        if (name.endsWith('/')) {
            name.chop(1);
            ASSERT_TRUE(QDir(desktop.folder()).mkdir(name));
        } else {
            QFile f(desktop.folder() + "/" + name);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
            foreign.insert(name);
        }
        expected.insert(name);
    };
    for (const char* name : c.earlier)
        put(name);
    startWithRadio();

    size_t boxes = 0;
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const NumberingStep& step = c.steps[i];
        SCOPED_TRACE("capture " + std::to_string(i + 1));
        if (step.dropped)
            put(step.dropped);
        capture();
        if (step.number == 0)
            ++boxes;
        else
            expected.merge(shotsOf({step.number}));
        EXPECT_EQ(responder->shown.size(), boxes);
        if (step.number == 0 && responder->shown.size() == boxes) {
            const ShownDialog& box = responder->shown.back();
            EXPECT_EQ(box.kind, ShownDialog::Kind::Exception);
            EXPECT_TRUE(box.text.contains(desktop.folder())) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains("4294967295")) << box.text.toStdString();
        }
        EXPECT_EQ(entries(), expected);
        for (const QString& name : foreign)
            EXPECT_EQ(contents(name), name.toUtf8()) << name.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, CaptureNumberingTest,
    ::testing::Values(
        NumberingCase{"TopNumberTakenNoNumberCanFollow",
                      {"X1_4294967294.jpg", "X1_4294967295.jpg", "X1_1.jpg", "X4_1.jpg"},
                      {{nullptr, 0}, {nullptr, 0}}},
        NumberingCase{"LastFreeNumberThenNoneNotOneAgain",
                      {"X2_4294967294.jpg", "X1_1.jpg", "X4_1.jpg"},
                      {{nullptr, 4294967295u}, {nullptr, 0}}},
        NumberingCase{"PicturesPutInDuringTheRunAreFollowed",
                      {},
                      {{nullptr, 1}, {"X2_2.jpg", 3}, {"X4_9.jpg", 10}, {nullptr, 11}}},
        // A folder named like the next capture's second picture is taken too: that capture moves
        // on to the number after it rather than stopping half-way.
        NumberingCase{"FolderUnderAPictureNameCountsAsTaken", {}, {{nullptr, 1}, {"X2_2.jpg/", 3}}}),
    [](const ::testing::TestParamInfo<NumberingCase>& info) { return std::string(info.param.legend); });

// ---- Saves that fail -------------------------------------------------------------------------

struct SaveFailure {
    const char* legend;
    int capturesBefore;   // captures that succeed before the way is blocked
    const char* blocker;  // path under the home folder that is in the way, or nullptr
    bool blockerIsFile;
    bool fileSizeLimit;   // a limit on file sizes lets the capture's first picture through, not its second
    int picturesSaved;    // pictures of the failed capture (scale 1 up) saved before the failure
    uint32_t nextNumber;  // number of the next capture once the way is clear
};

void PrintTo(const SaveFailure& c, std::ostream* os)
{
    *os << c.legend;
}

class CaptureSaveFailureTest : public CaptureTest, public ::testing::WithParamInterface<SaveFailure> {};

// The save's error is shown by the button's guarded handler; the capture still ends,
// so "Get", the timer and the link go on working. A picture appears only when written
// whole: the one that failed leaves nothing behind, not even a temporary file.
TEST_P(CaptureSaveFailureTest, ErrorIsShownAndLaterCapturesWork)
{
    const SaveFailure& c = GetParam();
    startWithRadio();
    for (int i = 0; i < c.capturesBefore; ++i)
        capture();
    const QString blocker = c.blocker ? QFileInfo(desktop.desktop()).path() + "/" + c.blocker : QString();
    if (c.blocker && c.blockerIsFile) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(blocker).path()));
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    } else if (c.blocker) {
        ASSERT_TRUE(QDir().mkpath(blocker));
    }
    requestFrame();
    radio->pump(1000, 1);
    tick();
    ASSERT_EQ(w().CaptureState(), 3);
    {
        std::optional<FileSizeLimit> limit;
        if (c.fileSizeLimit) {
            // The same frame as the first capture's: its pictures are as large.
            const qint64 first = QFileInfo(desktop.folder() + "/X1_1.jpg").size();
            const qint64 second = QFileInfo(desktop.folder() + "/X2_1.jpg").size();
            ASSERT_LT(first, second);
            limit.emplace(rlim_t((first + second) / 2));
            ASSERT_TRUE(limit->ok());
        }
        tick();
    }

    ASSERT_EQ(responder->shown.size(), 1u);
    const QString box = responder->shown[0].text;
    EXPECT_EQ(responder->shown[0].kind, ShownDialog::Kind::Exception);
    EXPECT_EQ(responder->shown[0].caption, ApplicationTitle());
    EXPECT_TRUE(box.contains("Pava82_screenshot")) << box.toStdString();
    const uint32_t failed = uint32_t(c.capturesBefore) + 1;
    if (c.fileSizeLimit) {
        EXPECT_TRUE(box.contains(shotName(c.picturesSaved + 1, failed))) << box.toStdString();
        EXPECT_TRUE(box.contains("File too large")) << box.toStdString();
    }
    EXPECT_EQ(w().CaptureState(), 0);
    EXPECT_TRUE(w().ButtonGetScreen->isEnabled());
    EXPECT_TRUE(w().TimerSys->Enabled());
    EXPECT_TRUE(ComPort.Opened);
    std::vector<uint32_t> before;
    for (int i = 1; i <= c.capturesBefore; ++i)
        before.push_back(uint32_t(i));
    std::set<QString> expected = shotsOf(before);
    for (int k = 1; k <= c.picturesSaved; ++k) {
        expected.insert(shotName(k, failed));
        EXPECT_EQ(contents(shotName(k, failed)), contents(shotName(k, 1))) << "saved whole, scale " << k;
    }
    EXPECT_EQ(entries(), expected) << "nothing under the failing name, and no temporary file";

    // The link still receives and dispatches.
    radio->send(sim::replyLine("DONE"));
    radio->pump(1000);
    tick();
    EXPECT_EQ(w().Memo->Line(w().Memo->LineCount() - 1), "$PAVA82,DONE");

    if (c.blocker && c.blockerIsFile) {
        ASSERT_TRUE(QFile::remove(blocker));
    } else if (c.blocker) {
        ASSERT_TRUE(QDir(blocker).removeRecursively());
    }
    capture();
    for (const QString& name : shotsOf({c.nextNumber}))
        EXPECT_TRUE(QFile::exists(desktop.folder() + "/" + name)) << name.toStdString();
    EXPECT_EQ(responder->shown.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Blocked, CaptureSaveFailureTest,
    ::testing::Values(SaveFailure{"DesktopIsAFile", 0, "Desktop", true, false, 0, 1},
                      SaveFailure{"FolderNameIsAFile", 0, "Desktop/Pava82_screenshot", true, false, 0, 1},
                      SaveFailure{"SecondPictureBeyondTheFileSizeLimit", 1, nullptr, false, true, 1, 3}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.legend); });

} // namespace
