#include "device/LcdFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

namespace {

using Frame = std::array<uint8_t, LcdFrameBytes>;
using Pixels = std::set<std::pair<int, int>>;

bool IsBlack(const RgbImage& image, int x, int y)
{
    const uint8_t* p = &image.rgb[(static_cast<size_t>(y) * image.width + x) * 3];
    if (p[0] == 0 && p[1] == 0 && p[2] == 0)
        return true;
    EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255) << "pixel " << x << "," << y << " neither black nor white";
    return false;
}

struct FrameCase
{
    const char* legend;
    std::vector<std::pair<int, uint8_t>> bytes; // frame byte index and value; the rest is 0x00
    Pixels black;
};

const FrameCase FrameCases[] = {
    {"all clear is white", {}, {}},
    {"byte 0 bit 0x80 is the top-left pixel", {{0, 0x80}}, {{0, 0}}},
    {"byte 0 bit 0x01 is row 7", {{0, 0x01}}, {{0, 7}}},
    {"byte 1 bit 0x80 is row 8", {{1, 0x80}}, {{0, 8}}},
    {"byte 3 bit 0x01 is the bottom-left pixel", {{3, 0x01}}, {{0, 31}}},
    {"byte 4 bit 0x80 starts the second column", {{4, 0x80}}, {{1, 0}}},
    {"last byte bit 0x01 is the bottom-right pixel", {{383, 0x01}}, {{95, 31}}},
    {"byte 382 0xA5", {{382, 0xA5}}, {{95, 16}, {95, 18}, {95, 21}, {95, 23}}},
};

TEST(LcdFrame, DecodesBitsAtEveryScale)
{
    for (const FrameCase& c : FrameCases) {
        SCOPED_TRACE(c.legend);
        Frame frame{};
        for (auto [index, value] : c.bytes)
            frame[index] = value;
        const RgbImage base = DrawLcdFrame(frame.data());
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE("scale " + std::to_string(k));
            const RgbImage image = ScaleImage(base, k);
            ASSERT_EQ(image.width, LcdWidth * k);
            ASSERT_EQ(image.height, LcdHeight * k);
            ASSERT_EQ(image.rgb.size(), static_cast<size_t>(image.width) * image.height * 3);
            int wrong = 0;
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x)
                    if (IsBlack(image, x, y) != c.black.count({x / k, y / k}) && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y;
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(LcdFrame, AllSetIsBlackAtEveryScale)
{
    Frame frame;
    frame.fill(0xFF);
    const RgbImage base = DrawLcdFrame(frame.data());
    for (int k = 1; k <= 4; ++k) {
        const RgbImage image = ScaleImage(base, k);
        ASSERT_EQ(image.rgb.size(), static_cast<size_t>(LcdWidth * k) * LcdHeight * k * 3);
        EXPECT_EQ(std::count(image.rgb.begin(), image.rgb.end(), 0), static_cast<long>(image.rgb.size())) << k;
    }
}

TEST(LcdFrame, ScaleKeepsColoursAndOrientation)
{
    // 3 × 2 with distinct colours: a swapped axis or channel shows.
    RgbImage src{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        src.rgb.insert(src.rgb.end(), {uint8_t(i), uint8_t(10 + i), uint8_t(20 + i)});
    const RgbImage out = ScaleImage(src, 3);
    ASSERT_EQ(out.width, 9);
    ASSERT_EQ(out.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            const int i = (y / 3) * 3 + x / 3;
            const uint8_t* p = &out.rgb[(y * 9 + x) * 3];
            EXPECT_EQ(p[0], i);
            EXPECT_EQ(p[1], 10 + i);
            EXPECT_EQ(p[2], 20 + i);
        }
    EXPECT_EQ(ScaleImage(src, 1).rgb, src.rgb);
    EXPECT_THROW(ScaleImage(src, 0), std::invalid_argument);
    src.rgb.pop_back();
    EXPECT_THROW(ScaleImage(src, 2), std::invalid_argument);
}

class ScreenshotFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-shots-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void touch(const std::string& name) { std::ofstream(dir + name) << "x"; }

    std::string dir;
};

TEST_F(ScreenshotFolder, FileNames)
{
    EXPECT_EQ(ScreenshotFileName(1, 1), "X1_1.jpg");
    EXPECT_EQ(ScreenshotFileName(4, 4294967295u), "X4_4294967295.jpg");
}

TEST_F(ScreenshotFolder, CreatedFolderStartsAtOne)
{
    touch("X1_5.jpg"); // a folder just created holds nothing; the number alone decides
    EXPECT_EQ(NextScreenshotNumber(0, false, dir), 1u);
    EXPECT_EQ(NextScreenshotNumber(7, false, dir), 1u);
}

TEST_F(ScreenshotFolder, FirstCaptureContinuesAfterEarlierRun)
{
    EXPECT_EQ(NextScreenshotNumber(0, true, dir), 1u) << "empty folder";

    // Names that are not ours do not count.
    for (const char* name : {"X5_9.jpg", "X1_09.jpg", "X1_0.jpg", "X1_3.png", "Y1_4.jpg", "X1_.jpg", "X1_4.jpg.bak",
                             "X1_+6.jpg", "X1_99999999999.jpg", "X1_4294967295.jpg", "x1_8.jpg", "X1_8.JPG"})
        touch(name);
    EXPECT_EQ(NextScreenshotNumber(0, true, dir), 1u) << "only foreign names";

    for (const char* name : {"X1_1.jpg", "X2_1.jpg", "X3_1.jpg", "X4_1.jpg", "X1_2.jpg", "X1_10.jpg"})
        touch(name);
    EXPECT_EQ(NextScreenshotNumber(0, true, dir), 11u) << "numbers compare as numbers";

    touch("X3_12.jpg"); // a capture whose X1 file was removed still holds number 12
    EXPECT_EQ(NextScreenshotNumber(0, true, dir), 13u);

    std::filesystem::create_directory(dir + "X2_20.jpg");
    EXPECT_EQ(NextScreenshotNumber(0, true, dir), 21u) << "a folder of that name is in the way too";

    // Later captures count up by one whatever the folder holds.
    EXPECT_EQ(NextScreenshotNumber(13, true, dir), 14u);
    EXPECT_EQ(NextScreenshotNumber(1, true, dir), 2u);
}

TEST_F(ScreenshotFolder, UnreadableFolderStartsAtOne)
{
    EXPECT_EQ(NextScreenshotNumber(0, true, dir + "missing/"), 1u);
}

} // namespace
