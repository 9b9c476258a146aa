#pragma once
// Number work of the channel tables that needs no window: the raster snap of
// the row checks, the hertz values that go out in PCH and BPCH, and the
// reading of the RCH, PCH and BRCH replies. A frequency cell holds MHz with
// five decimals, which as a double can fall a hair short of the whole hertz;
// every conversion here is written so that such a value never loses a hertz.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/** Lowest and highest frequency of both channel tables, in hertz. */
inline constexpr uint32_t ChannelHzMin = 400000000u;
inline constexpr uint32_t ChannelHzMax = 482000000u;

/** The radio's A table holds up to this many channels, its B table exactly this many. */
inline constexpr int AChannelsMax = 199;
inline constexpr int BChannelsMax = 32;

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

/** @p mhz in hertz, truncated to 32 bits; INT32_MIN when it does not fit (or is NaN). */
int32_t TruncHz(double mhz);

/**
 * The hertz a PCH command carries for @p mhz: truncated, then moved to the
 * nearest multiple of 10 Hz with halves upwards (so 446.00625 MHz, whose
 * product truncates to 446006249, goes out as 446006250).
 */
int64_t PchHz(double mhz);

/** The hertz a BPCH command carries for @p mhz: the nearest whole hertz, halves upwards. */
int32_t BpchHz(double mhz);

/** Hertz as the cell text of a frequency: MHz with five decimals. */
std::string HzToCellText(uint32_t hz);

/** Fields of an RCH reply, with its check. */
struct RchReply {
    uint32_t total = 0;
    uint32_t index = 0;
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    int32_t band = 0;
    /** Index 1..199 and not above the total, both frequencies within the limits. */
    bool valid() const;
};

/** Reads an RCH reply line (already cut before its last "*"). */
RchReply DecodeRch(const std::string& line);

/** Fields of a PCH echo, with its check. */
struct PchEcho {
    uint32_t index = 0;
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    /** Index 1..199, both frequencies within the limits. */
    bool valid() const;
};

/** Reads a PCH echo line (already cut before its last "*"). */
PchEcho DecodePch(const std::string& line);

/**
 * One B channel as a BRCH reply carries it, packed as the radio keeps it: the
 * channel number in 8 bits, the name as up to 8 bytes and a NUL, and the
 * one-bit settings and the 5-bit scrambler in two flag bytes.
 */
#pragma pack(push, 1)
struct BrchRecord {
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    uint32_t txTone = 0;
    uint32_t rxTone = 0;
    uint8_t channel = 0;
    char name[9] = {};
    /** Bits 0-4 scrambler, 5 show, 6 power, 7 emphasis. */
    uint8_t flags1 = 0;
    /** Bit 0 compandor, 1 scan, 2 narrow band, 3 busy-not-allow-Tx, 4 send radio ID. */
    uint8_t flags2 = 0;

    int scrambler() const { return flags1 & 0x1F; }
    int show() const { return (flags1 >> 5) & 1; }
    int power() const { return (flags1 >> 6) & 1; }
    int emphasis() const { return (flags1 >> 7) & 1; }
    int compandor() const { return flags2 & 1; }
    int scan() const { return (flags2 >> 1) & 1; }
    int narrow() const { return (flags2 >> 2) & 1; }
    int busy() const { return (flags2 >> 3) & 1; }
    int sendId() const { return (flags2 >> 4) & 1; }
};
#pragma pack(pop)

/** Reads a BRCH reply line (already cut before its last "*"). */
BrchRecord DecodeBrch(const std::string& line);

/** Number of columns of a B row. */
inline constexpr int BchColumns = 15;

/**
 * The 15 cell texts of B row @p r.channel as the BRCH reply gives them. A tone
 * code found in no entry shows as "0.OFF"; a scrambler of 10 to 31, which has
 * no text, shows as "0. OFF" in the same way.
 */
std::array<std::string, BchColumns> BrchCells(const BrchRecord& r);

/** The PCH command of A row @p row with the frequency cells @p txCell and @p rxCell. */
std::string PchCommand(int row, const std::string& txCell, const std::string& rxCell);

/**
 * The BPCH command of a B row in normal form, from its 15 cell texts. A tone
 * index outside the table (which the row check rules out) sends the code of
 * entry 0.
 */
std::string BpchCommand(const std::vector<std::string>& cells);
