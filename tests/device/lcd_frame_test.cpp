/*
 * Checks the LCD helpers: DrawLcdFrame turns a packed frame into a pure black-and-white RgbImage,
 * ScaleImage enlarges it by whole factors, and ScreenshotFileName and NextScreenshotNumber name
 * the captures. Pixel tests decode a frame once and compare every pixel at scales 1 to 4 against
 * the set of base pixels expected black. NextNumber builds each case in its own subfolder of a
 * fresh temporary folder and asks twice, with and without a trailing slash.
 */
#include "device/LcdFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Frame = std::array<uint8_t, LcdFrameBytes>;
using Pixels = std::set<std::pair<int, int>>;

// Any pixel neither pure black nor pure white is reported as a failure and then counted as white,
// so grey from a bad scale cannot pass unseen.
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

// Byte 4x + y/8 holds column x for rows 8(y/8) to 8(y/8) + 7, top row in bit 0x80. Byte 382 = 4 ×
// 95 + 2 is column 95, rows 16 to 23, and the set bits 0x80, 0x20, 0x04, 0x01 of 0xA5 give rows
// 16, 18, 21, 23.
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
            // Every scaled pixel x, y copies base pixel x/k, y/k; count gives 0 or 1, compared
            // with IsBlack's answer.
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
        // Every byte zero means every channel of every pixel is black.
        EXPECT_EQ(std::count(image.rgb.begin(), image.rgb.end(), 0), static_cast<long>(image.rgb.size())) << k;
    }
}

TEST(LcdFrame, ScaleKeepsColoursAndOrientation)
{
    // 3 × 2 with distinct colours: a swapped axis or channel shows.
    RgbImage src{3, 2, {}};
    // Source pixel i gets (i, 10 + i, 20 + i), so all eighteen values differ.
    for (int i = 0; i < 6; ++i)
        src.rgb.insert(src.rgb.end(), {uint8_t(i), uint8_t(10 + i), uint8_t(20 + i)});
    const RgbImage out = ScaleImage(src, 3);
    ASSERT_EQ(out.width, 9);
    ASSERT_EQ(out.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 9; ++x) {
            // Index of the source pixel that scaled pixel x, y must copy, e.g. x 7, y 4 gives 1 ×
            // 3 + 2 = 5.
            const int i = (y / 3) * 3 + x / 3;
            const uint8_t* p = &out.rgb[(y * 9 + x) * 3];
            EXPECT_EQ(p[0], i);
            EXPECT_EQ(p[1], 10 + i);
            EXPECT_EQ(p[2], 20 + i);
        }
    // Scale 1 returns the same bytes; scale 0 is refused, and so is an image whose byte count no
    // longer matches 3 × 2 × 3 = 18.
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

    std::string dir;
};

TEST_F(ScreenshotFolder, FileNames)
{
    EXPECT_EQ(ScreenshotFileName(1, 1), "X1_1.jpg");
    // The number is written in full up to UINT32_MAX, with no padding or wrapping.
    EXPECT_EQ(ScreenshotFileName(4, 4294967295u), "X4_4294967295.jpg");
}

struct NumberCase
{
    const char* legend;
    std::vector<const char*> entries; // in the folder ("name/": a folder)
    uint32_t current;                 // number last used in this run
    bool folderExisted;
    std::optional<uint32_t> next;
};

const NumberCase NumberCases[] = {
    {"created folder starts at 1: it holds nothing, the number alone decides", {"X1_5.jpg"}, 7, false, 1},
    {"created folder starts at 1 after the top number too", {}, UINT32_MAX, false, 1},
    {"first capture into an empty folder", {}, 0, true, 1},
    {"names that are not ours do not count",
     {"X5_9.jpg", "X1_09.jpg", "X1_0.jpg", "X1_3.png", "Y1_4.jpg", "X1_.jpg", "X1_4.jpg.bak", "X1_+6.jpg",
      "X1_99999999999.jpg", "X1_4294967296.jpg", "x1_8.jpg", "X1_8.JPG", ".X1_8.jpg.tmp123456"},
     0, true, 1},
    {"numbers compare as numbers", {"X1_1.jpg", "X2_1.jpg", "X3_1.jpg", "X4_1.jpg", "X1_2.jpg", "X1_10.jpg"}, 0, true,
     11},
    {"a capture whose X1 file was removed still holds its number", {"X1_10.jpg", "X3_12.jpg"}, 0, true, 13},
    {"a folder of that name is in the way too", {"X1_10.jpg", "X2_20.jpg/"}, 0, true, 21},
    {"later capture: the run's number is the higher", {"X1_5.jpg"}, 13, true, 14},
    {"later capture: a picture put in since is the higher", {"X1_1.jpg", "X3_20.jpg"}, 2, true, 21},
    {"the last free number", {"X4_4294967294.jpg", "X1_1.jpg"}, 0, true, 4294967295u},
    {"the folder holds the top number: none follows, 1 is not taken again", {"X2_4294967295.jpg", "X1_1.jpg"}, 0,
     true, std::nullopt},
    {"the folder holds the top number, later capture", {"X4_4294967295.jpg"}, 5, true, std::nullopt},
    {"the run has reached the top number, the folder is empty", {}, UINT32_MAX, true, std::nullopt},
};

TEST_F(ScreenshotFolder, NextNumber)
{
    int i = 0;
    for (const NumberCase& c : NumberCases) {
        SCOPED_TRACE(c.legend);
        // Each case gets its own numbered subfolder, so entries of one case cannot reach the next.
        const std::string folder = dir + std::to_string(++i);
        std::filesystem::create_directory(folder);
        for (std::string name : c.entries) {
            if (name.ends_with('/'))
                std::filesystem::create_directory(folder + "/" + name);
            else
                std::ofstream(folder + "/" + name) << "x";
        }
        // Asked twice so the answer cannot depend on how the folder path ends.
        EXPECT_EQ(NextScreenshotNumber(c.current, c.folderExisted, folder), c.next) << "without a trailing '/'";
        EXPECT_EQ(NextScreenshotNumber(c.current, c.folderExisted, folder + "/"), c.next) << "with a trailing '/'";
    }
}

TEST_F(ScreenshotFolder, UnreadableFolderCountsAsEmpty)
{
    // A missing folder reads as empty, so only current decides: 0 gives 1, 4 gives 5, and the top
    // number gives none.
    EXPECT_EQ(NextScreenshotNumber(0, true, dir + "missing/"), 1u);
    EXPECT_EQ(NextScreenshotNumber(4, true, dir + "missing/"), 5u);
    EXPECT_EQ(NextScreenshotNumber(UINT32_MAX, true, dir + "missing/"), std::nullopt);
}

} // namespace
