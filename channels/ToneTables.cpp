// The tone table is built at compile time from the radio's tone lists, so the
// codes are constant data and a wrong list fails the build (count or duplicate
// codes) instead of shifting every index that the channel files rely on.

#include "channels/ToneTables.h"

#include <algorithm>
#include <bit>

namespace {

enum class Range : uint8_t { Off, DcsI, DcsN, Ctcss, SpecialDcsI, SpecialDcsN, SpecialCtcss, SpecialTone };

// One tone: its range picks the form of the name; `value` is the DCS code, the
// frequency in tenths of a hertz, or the letter of a special tone.
struct ToneDef
{
    Range range = Range::Off;
    uint16_t value = 0;
    uint32_t code = 0;
};

constexpr uint32_t toneCode(uint32_t value, uint32_t ordinal, uint32_t kind)
{
    return value << 16 | ordinal << 8 | kind;
}

constexpr uint32_t KindDcsI = 0x01, KindSpecialDcsI = 0x02, KindDcsN = 0x04,
                   KindSpecialDcsN = 0x08, KindCtcss = 0x10, KindSpecialCtcss = 0x20;
// Each special range takes the ordinal one above the last of its standard range.
constexpr uint32_t OrdinalSpecialDcsI = 84, OrdinalSpecialDcsN = 184, OrdinalSpecialCtcss = 252;

// Standard DCS codes, the same list and order for the I and the N range.
constexpr uint16_t kDcsCodes[] = {
    23,  25,  26,  31,  32,  43,  47,  51,  54,  65,  71,  72,  73,  74,  114, 115, 116,
    125, 131, 132, 134, 143, 152, 155, 156, 162, 165, 172, 174, 205, 223, 226, 243, 244,
    245, 251, 261, 263, 265, 271, 306, 311, 315, 331, 343, 346, 351, 364, 365, 371, 411,
    412, 413, 423, 431, 432, 445, 464, 465, 466, 503, 506, 516, 532, 546, 565, 606, 612,
    624, 627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};

// Standard CTCSS tones in tenths of a hertz, in the radio's order (not ascending:
// the last 13 were added after the first 38).
constexpr uint16_t kCtcssTenths[] = {
    670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035,
    1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622,
    1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503, 693,
    625,  1598, 1655, 1713, 1773, 1835, 1899, 1966, 1995, 2065, 2291, 2541};

constexpr uint16_t kSpecialDcsICodes[] = {36,  53,  122, 145, 212, 225, 246, 255, 266, 274,
                                          325, 332, 356, 446, 452, 454, 455, 462, 523, 526};
constexpr uint16_t kSpecialDcsNCodes[] = {36,  53,  122, 145, 212, 225, 246, 252, 255, 266,
                                          274, 325, 332, 446, 452, 454, 455, 462, 523, 526};

// Special CTCSS set: one mask per whole hertz from 60 Hz up, bit d set when
// hertz + d/10 belongs to it. The set is the radio's list, not a formula.
constexpr int kSpecialCtcssFirstHz = 60;
constexpr uint16_t kSpecialCtcssMask[] = {
    0x3FF, 0x3FF, 0x3DF, 0x3FF, 0x37F, 0x3FF, 0x3FF, 0x3FE, 0x3FF, 0x3F7, // 60 Hz
    0x3FF, 0x1FF, 0x3FF, 0x2FF, 0x3EF, 0x3FE, 0x37F, 0x07E, 0x3BF, 0x3BF, // 70 Hz
    0x3DF, 0x3F7, 0x39E, 0x1FB, 0x3DF, 0x36D, 0x37B, 0x3FB, 0x39D, 0x3BD, // 80 Hz
    0x1DE, 0x1D7, 0x2F7, 0x3BB, 0x2EE, 0x3DD, 0x1DD, 0x367, 0x36E, 0x36D, // 90 Hz
    0x2EE, 0x2ED, 0x36D, 0x34E, 0x3B6, 0x1B6, 0x2DB, 0x1A9, 0x1BB, 0x35B, // 100 Hz
    0x1B6, 0x16D, 0x2DB, 0x1AD, 0x26B, 0x35A, 0x2DA, 0x2B5, 0x2B5, 0x2B5, // 110 Hz
    0x2D6, 0x2D6, 0x356, 0x16A, 0x2AD, 0x2D6, 0x16A, 0x2A5, 0x15A, 0x355, // 120 Hz
    0x2AA, 0x055, 0x2AD, 0x35A, 0x2AA, 0x16A, 0x155, 0x2D5, 0x2AA, 0x2AA, // 130 Hz
    0x2AA, 0x2A2, 0x2A2, 0x2AA, 0x2AA, 0x34A, 0x2AA, 0x2AA, 0x152, 0x155, // 140 Hz
    0x2AA, 0x2AA, 0x154, 0x2A5, 0x256, 0x2AA, 0x154, 0x2AA, 0x154, 0x2A9, // 150 Hz
    0x154, 0x12A, 0x151, 0x2A5, 0x152, 0x10A, 0x2A5, 0x054, 0x152, 0x12A, // 160 Hz
    0x2A9, 0x152, 0x14A, 0x029, 0x129, 0x12B, 0x129, 0x121, 0x129, 0x0A5, // 170 Hz
    0x0A5, 0x0A5, 0x129, 0x259, 0x294, 0x094, 0x121, 0x149, 0x24A, 0x092, // 180 Hz
    0x0A4, 0x0A9, 0x029, 0x24A, 0x092, 0x325, 0x094, 0x129, 0x252, 0x104, // 190 Hz
    0x24A, 0x094, 0x249, 0x094, 0x125, 0x252, 0x104, 0x092, 0x099, 0x029, // 200 Hz
    0x012, 0x249, 0x164, 0x092, 0x249, 0x124, 0x0A4, 0x249, 0x124, 0x124, // 210 Hz
    0x292, 0x124, 0x092, 0x092, 0x249, 0x012, 0x249, 0x248, 0x224, 0x224, // 220 Hz
    0x124, 0x122, 0x112, 0x092, 0x091, 0x089, 0x089, 0x249, 0x224, 0x224, // 230 Hz
    0x244, 0x0C4, 0x092, 0x092, 0x112, 0x322, 0x244, 0x248, 0x048, 0x089, // 240 Hz
    0x092, 0x112, 0x224, 0x244, 0x244, 0x048, 0x091, 0x112, 0x094, 0x122, // 250 Hz
    0x244, 0x088, 0x251, 0x048, 0x111, 0x222, 0x0C4, 0x122, 0x044, 0x089, // 260 Hz
};

// Tones A to E reuse the special encodings of tones that are missing from the
// special lists: DCSI 252, DCSN 356 and 77.7, 142.3 and 209.8 Hz.
constexpr uint32_t kSpecialToneCodes[] = {
    toneCode(252, OrdinalSpecialDcsI, KindSpecialDcsI),
    toneCode(356, OrdinalSpecialDcsN, KindSpecialDcsN),
    toneCode(777, OrdinalSpecialCtcss, KindSpecialCtcss),
    toneCode(1423, OrdinalSpecialCtcss, KindSpecialCtcss),
    toneCode(2098, OrdinalSpecialCtcss, KindSpecialCtcss),
};

constexpr int specialCtcssCount()
{
    int n = 0;
    for (uint16_t m : kSpecialCtcssMask)
        n += std::popcount(m);
    return n;
}
static_assert(specialCtcssCount() == 1038, "special CTCSS set must hold 1038 tones (indexes 258..1295)");

constexpr std::array<ToneDef, ToneCount> buildToneDefs()
{
    std::array<ToneDef, ToneCount> t{};
    size_t i = 1; // entry 0 is the off entry, all zero
    for (uint32_t p = 0; p < std::size(kDcsCodes); ++p)
        t[i++] = {Range::DcsI, kDcsCodes[p], toneCode(0, 1 + p, KindDcsI)};
    for (uint32_t p = 0; p < std::size(kDcsCodes); ++p)
        t[i++] = {Range::DcsN, kDcsCodes[p], toneCode(0, 101 + p, KindDcsN)};
    for (uint32_t p = 0; p < std::size(kCtcssTenths); ++p)
        t[i++] = {Range::Ctcss, kCtcssTenths[p], toneCode(0, 201 + p, KindCtcss)};
    for (uint16_t c : kSpecialDcsICodes)
        t[i++] = {Range::SpecialDcsI, c, toneCode(c, OrdinalSpecialDcsI, KindSpecialDcsI)};
    for (uint16_t c : kSpecialDcsNCodes)
        t[i++] = {Range::SpecialDcsN, c, toneCode(c, OrdinalSpecialDcsN, KindSpecialDcsN)};
    for (size_t h = 0; h < std::size(kSpecialCtcssMask); ++h) {
        for (int d = 0; d < 10; ++d) {
            if (kSpecialCtcssMask[h] >> d & 1) {
                const auto tenths = static_cast<uint16_t>((kSpecialCtcssFirstHz + h) * 10 + d);
                t[i++] = {Range::SpecialCtcss, tenths,
                          toneCode(tenths, OrdinalSpecialCtcss, KindSpecialCtcss)};
            }
        }
    }
    for (uint16_t letter = 0; letter < std::size(kSpecialToneCodes); ++letter)
        t[i++] = {Range::SpecialTone, letter, kSpecialToneCodes[letter]};
    return t;
}

constexpr std::array<ToneDef, ToneCount> kToneDefs = buildToneDefs();
static_assert(kToneDefs[ToneCount - 1].range == Range::SpecialTone, "tone lists must fill the table exactly");

// A code maps back to one tone only if no two entries share it.
constexpr bool codesDistinct()
{
    std::array<uint32_t, ToneCount> c{};
    for (int i = 0; i < ToneCount; ++i)
        c[i] = kToneDefs[i].code;
    std::sort(c.begin(), c.end());
    return std::adjacent_find(c.begin(), c.end()) == c.end();
}
static_assert(codesDistinct(), "tone codes must be distinct");

// Hertz with one decimal, whole hertz without ".0" ("67", "71.9").
std::string frequencyText(unsigned tenths)
{
    std::string s = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        s += '.';
        s += static_cast<char>('0' + tenths % 10);
    }
    return s;
}

std::string toneText(const ToneDef& d)
{
    switch (d.range) {
    case Range::Off: return "OFF";
    case Range::DcsI: return "DCS" + std::to_string(d.value) + "I";
    case Range::DcsN: return "DCS" + std::to_string(d.value) + "N";
    case Range::Ctcss: return "CTS" + frequencyText(d.value);
    case Range::SpecialDcsI: return "DCS" + std::to_string(d.value) + "I #";
    case Range::SpecialDcsN: return "DCS" + std::to_string(d.value) + "N #";
    case Range::SpecialCtcss: return "CTS" + frequencyText(d.value) + " #";
    case Range::SpecialTone: return std::string("TONE ") + static_cast<char>('A' + d.value) + " #";
    }
    return {};
}

} // namespace

constexpr std::array<uint32_t, ToneCount> ToneCodes = [] {
    std::array<uint32_t, ToneCount> c{};
    for (int i = 0; i < ToneCount; ++i)
        c[i] = kToneDefs[i].code;
    return c;
}();

// Constant-initialised, so another file's static initialiser may call
// InitToneTables before ours runs without its work being wiped afterwards.
constinit std::vector<std::string> ToneNames;
constinit std::vector<std::string> ShowChItems;
constinit std::vector<std::string> NarrowBandItems;
constinit std::vector<std::string> TxPowerItems;
constinit std::vector<std::string> ScramblerItems;

void InitToneTables()
{
    if (!ToneNames.empty())
        return;
    ToneNames.reserve(ToneCount);
    for (int i = 0; i < ToneCount; ++i)
        ToneNames.push_back(std::to_string(i) + "." + toneText(kToneDefs[i]));

    ShowChItems = {"0.Number", "1.Name"};
    NarrowBandItems = {"0.Wide", "1.Narrow"};
    TxPowerItems = {"0.Low", "1.High"};
    ScramblerItems = {"0. OFF",   "1.Code 1", "2.Code 2", "3.Code 3", "4.Code 4",
                      "5.Code 5", "6.Code 6", "7.Code 7", "8.Code 8", "9.Code 9"};
}

namespace {
[[maybe_unused]] const bool toneTablesReady = (InitToneTables(), true);
}

int ToneIndexOfCode(uint32_t code)
{
    const auto it = std::find(ToneCodes.begin(), ToneCodes.end(), code);
    return it == ToneCodes.end() ? 0 : static_cast<int>(it - ToneCodes.begin());
}

std::string ToneLegendText()
{
    return "Tone Off : 0\r\n"
           "DCSI : 1~83\r\n"
           "DCSN : 84~166\r\n"
           "CTCSS : 167~217\r\n"
           "Special DCSI : 218~237\r\n"
           "Special DCSN : 238~257\r\n"
           "Special CTCSS : 258~1295\r\n"
           "Special Tone : 1296~1300";
}
