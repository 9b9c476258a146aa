#pragma once
// Number work of the channel tables that needs no window: the raster snap of
// the row checks and the hertz values that go out in PCH and BPCH. A frequency
// cell holds MHz with five decimals, which as a double can fall a hair short of
// the whole hertz; every conversion here is written so that such a value never
// loses a hertz.

#include <cstdint>
#include <string>

#include "link/RadioLimits.h"

/** The band of both channel tables in MHz, as the row checks and writes take it. */
inline constexpr double ChannelMhzMin = ChannelHzMin / 1e6;
inline constexpr double ChannelMhzMax = ChannelHzMax / 1e6;

/** Whether @p mhz lies within the band, both ends included. */
inline bool ChannelMhzInBand(double mhz)
{
    return mhz >= ChannelMhzMin && mhz <= ChannelMhzMax;
}

/** Rows (header included) the grids grow to by editing: a loaded file may hold more. */
inline constexpr int AGridRowsMax = AChannelsMax + 1;
inline constexpr int BGridRowsMax = BChannelsMax + 1;

/** Result of the upward raster snap. */
struct RasterSnap {
    double mhz;  ///< the snapped frequency; the argument itself when it lay on a raster
    bool moved;  ///< the value was moved up onto a raster
};

/**
 * Snaps @p mhz up onto the 5 kHz or the 6.25 kHz raster. The value is taken to
 * the nearest whole hertz; if that lies on either raster the argument comes
 * back unchanged. Otherwise it moves up to the next multiple of 5 kHz when the
 * 5 kHz remainder is at least the 6.25 kHz one, else to the next multiple of
 * 6.25 kHz. A value whose hertz do not fit in 32 bits (or NaN) comes back
 * unchanged: there is no raster for it.
 */
RasterSnap SnapUpToRaster(double mhz);

/** Lowest and highest frequency a user may type into a frequency cell or start edit, in MHz. */
inline constexpr double TypedMhzMin = 400.0;
inline constexpr double TypedMhzMax = 480.0;

/**
 * A frequency text as a cell or an edit holds it, in MHz: every "," taken as ".", then
 * read locale-free with the default 0 (an unreadable text reads as 0).
 */
double ReadMhzText(const std::string& text);

/** Whether @p mhz lies within TypedMhzMin..TypedMhzMax, both ends included. */
inline bool TypedMhzInRange(double mhz)
{
    return mhz >= TypedMhzMin && mhz <= TypedMhzMax;
}

/**
 * The nearest point of the 5 kHz or the 6.25 kHz raster to @p mhz (which passed
 * the range test), in hertz. The hertz are taken truncated; of the four
 * candidates down 5 kHz, down 6.25 kHz, up 5 kHz and up 6.25 kHz the first with
 * the least distance wins, so a value on a raster stays and a tie goes down.
 */
uint32_t SnapToNearestRaster(double mhz);

/** The text a frequency cell or start edit gets after the snap: "%.5f" MHz of SnapToNearestRaster. */
std::string NearestRasterText(double mhz);

/** @p mhz in hertz, truncated to 32 bits; INT32_MIN when it does not fit (or is NaN). */
int32_t TruncHz(double mhz);

/**
 * The hertz a PCH command carries for @p mhz: truncated, then moved to the
 * nearest multiple of 10 Hz with halves upwards (so 446.00625 MHz, whose
 * product truncates to 446006249, goes out as 446006250).
 */
int64_t PchHz(double mhz);

/** The hertz a PCH command carries for an A frequency cell in normal form (a "." for its decimal mark). */
int64_t PchHzOfCell(const std::string& cell);

/** The hertz a BPCH command carries for @p mhz: the nearest whole hertz, halves upwards. */
int32_t BpchHz(double mhz);

/** Hertz as the cell text of a frequency: MHz with five decimals. */
std::string HzToCellText(uint32_t hz);
