/*
 * Turns a raw LCD frame into an RGB picture, enlarges pictures by whole factors and names and
 * numbers the screenshot files. A capture draws the frame with DrawLcdFrame and scales it with
 * ScaleImage. NextScreenshotNumber scans the folder for names that ScreenshotFileName could have
 * produced and picks the number after the highest.
 */
#include "device/LcdFrame.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

RgbImage DrawLcdFrame(const uint8_t* frame)
{
    RgbImage image;
    image.width = LcdWidth;
    image.height = LcdHeight;
    // The picture starts all white (0xFF); only set bits are blackened below.
    image.rgb.assign(static_cast<size_t>(LcdWidth) * LcdHeight * 3, 0xFF);
    for (int x = 0; x < LcdWidth; ++x) {
        for (int y = 0; y < LcdHeight; ++y) {
            // Example: pixel (5, 10) is in byte 4*5 + 10/8 = 21, under mask 0x80 >> 2 = 0x20.
            if (frame[4 * x + y / 8] & (0x80 >> (y % 8)))
                std::memset(&image.rgb[(static_cast<size_t>(y) * LcdWidth + x) * 3], 0, 3);
        }
    }
    return image;
}

RgbImage ScaleImage(const RgbImage& src, int k)
{
    if (k < 1)
        throw std::invalid_argument("ScaleImage: scale must be at least 1, got " + std::to_string(k));
    if (src.width < 0 || src.height < 0
        || src.rgb.size() != static_cast<size_t>(src.width) * src.height * 3)
        throw std::invalid_argument("ScaleImage: pixel buffer does not match the picture's size");

    RgbImage out;
    out.width = src.width * k;
    out.height = src.height * k;
    const size_t outRow = static_cast<size_t>(out.width) * 3;
    out.rgb.resize(outRow * out.height);
    for (int y = 0; y < src.height; ++y) {
        // Build the first row of the block, then copy it k - 1 times below.
        const uint8_t* in = &src.rgb[static_cast<size_t>(y) * src.width * 3];
        // Source row y starts output block row y*k, so block rows never overlap.
        uint8_t* row = &out.rgb[static_cast<size_t>(y) * k * outRow];
        uint8_t* o = row;
        for (int x = 0; x < src.width; ++x, in += 3) {
            for (int i = 0; i < k; ++i, o += 3) {
                o[0] = in[0];
                o[1] = in[1];
                o[2] = in[2];
            }
        }
        for (int j = 1; j < k; ++j)
            std::memcpy(row + j * outRow, row, outRow);
    }
    return out;
}

std::string ScreenshotFileName(int scale, uint32_t n)
{
    return "X" + std::to_string(scale) + "_" + std::to_string(n) + ".jpg";
}

namespace {

// The number in a name we write ("X1_" to "X4_", decimal without leading zeros, ".jpg"),
// or 0 when the name is not one of ours.
uint32_t ScreenshotNumberOf(std::string_view name)
{
    // Eight characters is the shortest name that can match, as in "X1_1.jpg".
    if (name.size() < 8 || name[0] != 'X' || name[1] < '1' || name[1] > '4' || name[2] != '_'
        || !name.ends_with(".jpg"))
        return 0;
    // Takes the text between the "Xn_" prefix and ".jpg": "X2_15.jpg" (9 characters) gives
    // substr(3, 2) = "15".
    const std::string_view digits = name.substr(3, name.size() - 7);
    // Rejects "0" and leading zeros, which ScreenshotFileName never writes, so a match never
    // yields 0.
    if (digits.empty() || digits[0] == '0')
        return 0;
    uint32_t n = 0;
    // A value above UINT32_MAX fails with result_out_of_range and counts as not ours.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return 0;
    return n;
}

} // namespace

std::optional<uint32_t> NextScreenshotNumber(uint32_t current, bool folderExisted, const std::string& folder)
{
    if (!folderExisted)
        return 1;

    // The folder may hold an earlier run's pictures, or pictures put there since the
    // last capture.
    uint32_t highest = current;
    std::error_code ec;
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    // An error in opening or advancing stops the scan, keeping whatever highest was found so far.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        highest = std::max(highest, ScreenshotNumberOf(it->path().filename().native()));
    if (highest == UINT32_MAX)
        return std::nullopt;
    return highest + 1;
}
