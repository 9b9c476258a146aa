// The radio's LCD frame: decoding into a picture, the enlargements and the
// numbering of the screenshot files. Pure functions, no widgets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** Width of the radio's display in pixels. */
inline constexpr int LcdWidth = 96;
/** Height of the radio's display in pixels. */
inline constexpr int LcdHeight = 32;
/** Size of one LCD frame on the wire, without the closing CR LF. */
inline constexpr int LcdFrameBytes = 384;

/** A 24-bit RGB picture: 3 bytes per pixel (R, G, B), rows top to bottom, no padding. */
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;
};

/**
 * Draws an LCD frame of @c LcdFrameBytes bytes as a 96 × 32 picture.
 * Column x is held in bytes 4x to 4x + 3; pixel (x, y) is bit 0x80 >> (y mod 8)
 * of byte 4x + y / 8. A set bit is black, a clear bit white.
 */
RgbImage DrawLcdFrame(const uint8_t* frame);

/**
 * Enlarges @p src by the whole factor @p k: each pixel becomes a k × k block.
 * Throws std::invalid_argument when k < 1 or the picture's buffer does not match its size.
 */
RgbImage ScaleImage(const RgbImage& src, int k);

/** The screenshot file name for the picture of scale @p scale (1 to 4) and number @p n: "X1_7.jpg". */
std::string ScreenshotFileName(int scale, uint32_t n);

/**
 * The number under which the next capture's four files are written, or none when no
 * number can follow the highest one in use (4294967295, the largest a name can hold):
 * numbers never wrap round to 1, where earlier pictures may be.
 * @p current is the number last used in this run (0 before the first capture);
 * @p folderExisted tells whether @p folder was there before this capture (the caller
 * creates it when not). A created folder starts at 1. Otherwise the capture takes the
 * number after the higher of @p current and the highest number of any "X1_n.jpg" to
 * "X4_n.jpg" in the folder (a folder of such a name counts too), so the first capture of
 * a run continues after an earlier run, and files put in during the run are passed over.
 * A folder that cannot be read counts as empty (WriteJpeg still never replaces a file).
 * @p folder is a path in the file system's encoding, with or without a trailing '/'.
 */
std::optional<uint32_t> NextScreenshotNumber(uint32_t current, bool folderExisted, const std::string& folder);
