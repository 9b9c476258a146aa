#include "channels/ChannelMath.h"

#include <limits>

#include "app/TextFunctions.h"

namespace {

// A double cut toward zero into 32 bits; INT32_MIN (the value an x86 cut
// gives) for anything that does not fit, so no input is undefined.
int32_t cutToInt32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

}  // namespace

RasterSnap SnapUpToRaster(double mhz)
{
    const double v = mhz * 1000000.0 + 0.5;
    if (!(v >= 0.0 && v < 4294967296.0))
        return {mhz, false};
    uint64_t hz = static_cast<uint32_t>(v);
    const uint64_t r5 = hz % 5000;
    const uint64_t r6 = hz % 6250;
    if (r5 == 0 || r6 == 0)
        return {mhz, false};
    // The raster is picked by the remainders, not by the distances; a tie takes 5 kHz.
    if (r5 >= r6)
        hz += 5000 - r5;
    else
        hz += 6250 - r6;
    return {static_cast<double>(hz) * 0.000001, true};
}

int32_t TruncHz(double mhz)
{
    return cutToInt32(mhz * 1000000.0);
}

int64_t PchHz(double mhz)
{
    int64_t hz = TruncHz(mhz);
    const int64_t d = hz % 10;
    if (d >= 1 && d <= 4)
        hz -= d;
    else if (d >= 5)
        hz += 10 - d;
    return hz;
}

int64_t PchHzOfCell(const std::string& cell)
{
    return PchHz(StrToDoubleDef(cell, 0.0));
}

int32_t BpchHz(double mhz)
{
    return cutToInt32(mhz * 1000000.0 + 0.5);
}

std::string HzToCellText(uint32_t hz)
{
    return FormatFixed5(static_cast<double>(hz) * 0.000001);
}

double ReadMhzText(const std::string& text)
{
    return StrToDoubleDef(ReplaceAll(text, ",", "."), 0.0);
}

uint32_t SnapToNearestRaster(double mhz)
{
    // In range 400..480 MHz the hertz fit; outside it there is nothing sensible to snap.
    const double v = mhz * 1000000.0;
    if (!(v >= 0.0 && v < 4294967296.0))
        return 0;
    const uint32_t hz = static_cast<uint32_t>(v);
    const uint32_t r5 = hz % 5000;
    const uint32_t r6 = hz % 6250;
    const uint32_t u5 = 5000 - r5;
    const uint32_t u6 = 6250 - r6;
    // Down before up, 5 kHz before 6.25 kHz: the first of equal distances wins.
    if (r5 <= r6 && r5 <= u5 && r5 <= u6)
        return hz - r5;
    if (r6 <= u5 && r6 <= u6)
        return hz - r6;
    if (u5 <= u6)
        return hz + u5;
    return hz + u6;
}

std::string NearestRasterText(double mhz)
{
    return HzToCellText(SnapToNearestRaster(mhz));
}
