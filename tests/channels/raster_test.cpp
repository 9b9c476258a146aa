// Typed frequencies: the range test and the nearest-point raster snap of the
// grid cells and the generation dialog.

#include <gtest/gtest.h>

#include <string>

#include "channels/ChannelMath.h"

namespace {

// ReadMhzText turns the typed text into megahertz and TypedMhzInRange accepts 400 to 480
// inclusive; the cases show that surrounding blanks are allowed, a single comma reads as the
// decimal point, and a second comma, a minus sign, an exponent, letters or empty text all fail.
TEST(TypedFrequency, RangeTestReadsACommaAsTheDecimalMark)
{
    const struct {
        const char* typed;
        bool inRange;
    } cases[] = {
        {"400", true},        {"480", true},        {"480.00000", true}, {"480.00001", false},
        {"399.99999", false}, {"450,0125", true},   {"abc", false},      {"", false},
        {"4,5,0", false},     {" 450.0 ", true},    {"-450.0", false},   {"1e3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TypedMhzInRange(ReadMhzText(c.typed)), c.inRange) << '"' << c.typed << '"';
    // Beyond passing the range test, the comma text must give the same number as the dotted form.
    EXPECT_DOUBLE_EQ(ReadMhzText("450,0125"), 450.0125);
}

// NearestRasterText picks the closer of the nearest 5 kHz and 6.25 kHz points and prints it with
// five decimals; when two candidates are equally far, the lower one wins.
TEST(TypedFrequency, SnapsToTheNearestRasterPointAndTiesGoDown)
{
    const struct {
        double mhz;
        const char* text;
        const char* legend;
    } cases[] = {
        {450.0125, "450.01250", "on the 6.25 kHz raster (the product falls a hair short)"},
        {450.0126, "450.01250", "1 Hz above it"},
        {450.0025, "450.00000", "2.5 kHz from 450.000 and from 450.005: down"},
        {450.01125, "450.01000", "1.25 kHz from 450.010 and from 450.0125: down"},
        {450.01375, "450.01250", "1.25 kHz from 450.0125 and from 450.015: down"},
        {450.0225, "450.02000", "2.5 kHz down or up on 5 kHz, 2.5 kHz up on 6.25 kHz: down"},
        {450.0075, "450.00625", "1.25 kHz down to 6.25 kHz beats 2.5 kHz to 5 kHz"},
        {450.0049, "450.00500", "up to the next 5 kHz"},
        {446.00625, "446.00625", "a PMR channel"},
        {480.0, "480.00000", "the upper limit"},
        {400.0, "400.00000", "the lower limit"},
        {479.99999, "480.00000", "up across to the limit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NearestRasterText(c.mhz), c.text) << c.legend;
    // SnapToNearestRaster gives the snapped point as whole hertz in an unsigned integer: 450.0125
    // MHz becomes 450012500.
    EXPECT_EQ(SnapToNearestRaster(450.0125), 450012500u);
}

} // namespace
