#include "channels/ChannelMath.h"

#include <cstring>
#include <limits>

#include "app/TextFunctions.h"
#include "channels/ToneTables.h"

namespace {

// A double cut toward zero into 32 bits; INT32_MIN (the value an x86 cut
// gives) for anything that does not fit, so no input is undefined.
int32_t cutToInt32(double v)
{
    if (!(v > -2147483649.0 && v < 2147483648.0))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A numeric reply field: the integer reading with default 0, compared unsigned.
uint32_t field(const std::string& line, int n)
{
    return static_cast<uint32_t>(StrToIntDef(GetField(line, ",", n), 0));
}

bool inLimits(uint32_t hz)
{
    return hz >= ChannelHzMin && hz <= ChannelHzMax;
}

// The tone index of a cell: the text before its first "." (all of it without one).
int32_t toneIndexOfCell(const std::string& cell, int32_t def)
{
    return StrToIntDef(std::string_view(cell).substr(0, cell.find('.')), def);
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

int32_t BpchHz(double mhz)
{
    return cutToInt32(mhz * 1000000.0 + 0.5);
}

std::string HzToCellText(uint32_t hz)
{
    return FormatFixed5(static_cast<double>(hz) * 0.000001);
}

bool RchReply::valid() const
{
    return index != 0 && index <= uint32_t(AChannelsMax) && index <= total && inLimits(txHz) && inLimits(rxHz);
}

RchReply DecodeRch(const std::string& line)
{
    RchReply r;
    r.total = field(line, 3);
    r.index = field(line, 4);
    r.txHz = field(line, 5);
    r.rxHz = field(line, 6);
    r.band = StrToIntDef(GetField(line, ",", 7), 0);
    return r;
}

bool PchEcho::valid() const
{
    return index != 0 && index <= uint32_t(AChannelsMax) && inLimits(txHz) && inLimits(rxHz);
}

PchEcho DecodePch(const std::string& line)
{
    PchEcho e;
    e.index = field(line, 3);
    e.txHz = field(line, 4);
    e.rxHz = field(line, 5);
    return e;
}

BrchRecord DecodeBrch(const std::string& line)
{
    BrchRecord r;
    r.channel = static_cast<uint8_t>(field(line, 3));
    r.txHz = field(line, 4);
    r.rxHz = field(line, 5);
    r.txTone = field(line, 6);
    r.rxTone = field(line, 7);
    const std::string name = GetField(line, ",", 8);
    std::strncpy(r.name, name.c_str(), 8);
    r.name[8] = '\0';
    auto bit = [&](int n) { return static_cast<uint8_t>(field(line, n) & 1u); };
    r.flags1 = static_cast<uint8_t>((field(line, 12) & 0x1Fu) | bit(9) << 5 | bit(11) << 6 | bit(13) << 7);
    r.flags2 = static_cast<uint8_t>(bit(14) | bit(15) << 1 | bit(10) << 2 | bit(16) << 3 | bit(17) << 4);
    return r;
}

std::array<std::string, BchColumns> BrchCells(const BrchRecord& r)
{
    const auto flag = [](int v) { return std::string(v ? "1" : "0"); };
    const int scrambler = r.scrambler();
    return {
        std::to_string(r.channel),
        std::string(r.name),
        HzToCellText(r.txHz),
        HzToCellText(r.rxHz),
        ToneNames[ToneIndexOfCode(r.txTone)],
        ToneNames[ToneIndexOfCode(r.rxTone)],
        ShowChItems[r.show()],
        NarrowBandItems[r.narrow()],
        TxPowerItems[r.power()],
        // 10..31 have no text; like an unknown tone they show as entry 0.
        ScramblerItems[scrambler < static_cast<int>(ScramblerItems.size()) ? scrambler : 0],
        flag(r.emphasis()),
        flag(r.compandor()),
        flag(r.scan()),
        flag(r.busy()),
        flag(r.sendId()),
    };
}

std::string PchCommand(int row, const std::string& txCell, const std::string& rxCell)
{
    return "PCH," + std::to_string(row) + ',' + std::to_string(PchHz(StrToDoubleDef(txCell, 0.0))) + ','
        + std::to_string(PchHz(StrToDoubleDef(rxCell, 0.0)));
}

std::string BpchCommand(const std::vector<std::string>& cells)
{
    const auto cell = [&](int c) -> const std::string& {
        static const std::string empty;
        return c < static_cast<int>(cells.size()) ? cells[c] : empty;
    };
    const auto hz = [&](int c) {
        return std::to_string(BpchHz(StrToDoubleDef(ReplaceAll(cell(c), ",", "."), 450.0)));
    };
    const auto tone = [&](int c) {
        const int32_t i = toneIndexOfCell(cell(c), 0);
        return std::to_string(ToneCodes[i >= 0 && i < ToneCount ? i : 0]);
    };
    std::string name = cell(1);
    for (char& ch : name)
        if (ch == ',' || ch == '*')
            ch = ' ';
    if (name.size() != 8)
        name = (name + "         ").substr(0, 8);

    std::string cmd = "BPCH," + cell(0) + ',' + hz(2) + ',' + hz(3) + ',' + tone(4) + ',' + tone(5) + ',' + name;
    for (int c = 6; c <= 9; ++c)
        cmd += ',' + cell(c).substr(0, 1);
    for (int c = 10; c < BchColumns; ++c)
        cmd += ',' + cell(c);
    return cmd;
}
