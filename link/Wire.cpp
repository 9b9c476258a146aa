#include "link/Wire.h"

#include <algorithm>
#include <cstring>

#include "app/TextFunctions.h"
#include "channels/ToneTables.h"

namespace {

// A numeric reply field: the integer reading with default 0, compared unsigned.
uint32_t field(const std::string& line, int n)
{
    return static_cast<uint32_t>(StrToIntDef(ReplyField(line, n), 0));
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

// A command word followed by comma-separated numbers.
template <std::size_t N>
std::string withValues(const char* word, const std::array<int, N>& values)
{
    std::string command = word;
    for (int v : values)
        command += ',' + std::to_string(v);
    return command;
}

}  // namespace

// ---- Framing and reply fields ----------------------------------------------------------

std::string FrameCommand(const std::string& command)
{
    // "hh" is fixed text where a checksum would stand; the radio does not check it.
    return "$PAVA82," + command + "*hh\r\n";
}

std::string ReplyField(const std::string& line, int n)
{
    return GetField(line, ",", n);
}

std::string ReplyKind(const std::string& line)
{
    if (line.compare(0, ReplyPrefix.size(), ReplyPrefix) != 0)
        return {};
    return ReplyField(line, 2);
}

// ---- Identification --------------------------------------------------------------------

InfoReply DecodeInfo(const std::string& line)
{
    InfoReply r;
    r.type = ReplyField(line, 3);
    r.version = ReplyField(line, 4);
    const int variant = StrToIntDef(GetField(r.version, ".", 2), 0);
    r.variant = variant >= 1 && variant <= 4 ? variant : 0;
    return r;
}

std::string DecodeDecimalValue(const std::string& line)
{
    return std::to_string(StrToIntDef(ReplyField(line, 3), 0));
}

// ---- Device page -----------------------------------------------------------------------

std::string FitDeviceText(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '*' || c == ',')
            c = ' ';
    }
    return text;
}

std::string DeviceTypeCommand(const std::string& country)
{
    return std::string(Command::DeviceType) + ',' + country;
}

std::string RadioIdCommand(const std::string& fitted)
{
    return "RADIOID," + fitted;
}

std::string PcodeCommand(const std::string& fitted)
{
    return "PCODE," + fitted;
}

std::string CustomerCodeCommand(const std::string& code)
{
    return std::string(Command::CustomerCode) + ',' + code;
}

std::string AreaCodeCommand(const std::string& code)
{
    return std::string(Command::AreaCode) + ',' + code;
}

std::string FskLine(const std::string& text)
{
    return "$PAVA82,FSK," + text + "\r\n";
}

// ---- A channel table ---------------------------------------------------------------------

std::string RchRequest(int index)
{
    return "RCH," + std::to_string(index);
}

std::string PchOkCommand(int channels, int band)
{
    return "PCHOK," + std::to_string(channels) + ',' + std::to_string(band);
}

// ---- B channel table ---------------------------------------------------------------------

std::string BrchRequest(int index)
{
    return "BRCH," + std::to_string(index);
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
    r.band = StrToIntDef(ReplyField(line, 7), 0);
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
    const std::string name = ReplyField(line, 8);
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

// ---- B system settings -------------------------------------------------------------------

const std::array<BsysRule, BsysCount> BsysRules = {{
    // channel, reply default, send fallback, select the fallback
    {true, 1, 0, false},   // Tx priority channel
    {true, 1, 0, false},   // Rx priority channel
    {false, 0, 0, false},  // key 1 function
    {false, 0, 0, false},  // key 2 function
    {false, 0, 0, false},  // show FSK
    {false, 3, 3, true},   // squelch level
    {false, 1, 3, true},   // vox
    {false, 0, 0, true},   // time-out timer
    {false, 0, 0, true},   // auto power-off
    {false, 0, 0, true},   // save mode
    {false, 0, -1, false}, // PTT beep
    {false, 0, -1, false}, // key beep
    {false, 0, -1, false}, // roger tone
    {false, 0, -1, false}, // mic gain
    {false, 0, -1, false}, // Tx low power
    {false, 0, -1, false}, // Tx high power
}};

std::string BsysCommand(const BsysSettings& values)
{
    BsysSettings wire = values;
    for (int k = 0; k < BsysCount; ++k)
        if (BsysRules[k].channel)
            wire[k] += 1;
    return withValues(Command::Bsys, wire);
}

BsysSettings DecodeBsys(const std::string& line)
{
    BsysSettings values{};
    for (int k = 0; k < BsysCount; ++k) {
        const int v = StrToIntDef(ReplyField(line, k + 3), BsysRules[k].replyDefault);
        // Counted from 1 on the wire; no overflow below INT_MIN.
        values[k] = BsysRules[k].channel ? std::max(v, 0) - 1 : v;
    }
    return values;
}

// ---- Factory calibration -----------------------------------------------------------------

std::string WFactoryCommand(const FactorySettings& values)
{
    return withValues("WFACTORY", values);
}

FactorySettings DecodeRFactory(const std::string& line)
{
    FactorySettings values{};
    for (int k = 0; k < FactoryCount; ++k)
        values[k] = StrToIntDef(ReplyField(line, k + 3), 0);
    return values;
}
