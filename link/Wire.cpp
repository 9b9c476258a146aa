/*
 * Builds the command texts sent to the radio and decodes the fields of its replies. Commands are a
 * kind followed by comma-separated fields, joined by withFields; FrameCommand then adds the line
 * prefix and the "*hh" CR LF ending. In a reply, ReplyField gives field 2 as the kind, and the
 * data fields start at 3. Numeric fields are read through StrToIntDef, so a missing or unreadable
 * field takes a default.
 */
#include "link/Wire.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <type_traits>

#include "app/TextFunctions.h"

namespace {

// A numeric reply field: the integer reading with default 0, compared unsigned.
uint32_t field(const std::string& line, int n)
{
    // A negative text wraps to a large unsigned value ("-1" gives 4294967295), which then fails
    // the index and frequency checks below.
    return static_cast<uint32_t>(StrToIntDef(ReplyField(line, n), 0));
}

bool inLimits(uint32_t hz)
{
    return hz >= ChannelHzMin && hz <= ChannelHzMax;
}

// A field as it travels: text as it is, a number in decimal.
const std::string& fieldText(const std::string& text)
{
    return text;
}
template <class Int>
    requires std::is_integral_v<Int>
std::string fieldText(Int value)
{
    // A uint8_t, such as a B channel number, is promoted to int here, so it goes out as digits.
    return std::to_string(value);
}

// A kind followed by its comma-separated fields.
template <class... Values>
std::string withFields(const char* kind, const Values&... values)
{
    std::string command = kind;
    ((command += ',', command += fieldText(values)), ...);
    return command;
}

template <std::size_t N>
std::string withFields(const char* kind, const std::array<int, N>& values)
{
    // Unpacks the array's N elements into the variadic form, so each element becomes one field, in
    // index order.
    return std::apply([kind](auto... v) { return withFields(kind, v...); }, values);
}

}  // namespace

// ---- Framing and reply fields ----------------------------------------------------------

std::string FrameCommand(const std::string& command)
{
    // "hh" is fixed text where a checksum would stand; the radio does not check it.
    return std::string(LinePrefix) + command + "*hh\r\n";
}

std::string ReplyField(const std::string& line, int n)
{
    return GetField(line, ",", n);
}

std::string ReplyKind(const std::string& line)
{
    if (line.compare(0, LinePrefix.size(), LinePrefix) != 0)
        return {};
    return ReplyField(line, 2);
}

// ---- Identification --------------------------------------------------------------------

InfoReply DecodeInfo(const std::string& line)
{
    InfoReply r;
    r.type = ReplyField(line, 3);
    r.version = ReplyField(line, 4);
    // The variant is the version's second dot-separated part: "1.3" gives 3, while "1.7" gives 0.
    const int variant = StrToIntDef(GetField(r.version, ".", 2), 0);
    r.variant = variant >= 1 && variant <= 4 ? variant : 0;
    return r;
}

std::string DecodeDecimalValue(const std::string& line)
{
    // The field is read as an integer and written back, so "007" becomes "7" and unreadable text
    // becomes "0".
    return std::to_string(StrToIntDef(ReplyField(line, 3), 0));
}

// ---- Device page -----------------------------------------------------------------------

std::string FitDeviceText(std::string text, std::size_t width)
{
    // Pads with blanks or cuts the text to exactly width characters before the bytes are cleaned.
    text.resize(width, ' ');
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        // A comma would split the field and a star would be taken as the "*hh" ending, so both
        // become blanks, as do bytes outside printable ASCII.
        if (b < 0x20 || b > 0x7E || c == '*' || c == ',')
            c = ' ';
    }
    return text;
}

std::string DeviceTypeCommand(const std::string& country)
{
    return withFields(Kind::DeviceType, country);
}

std::string RadioIdCommand(const std::string& fitted)
{
    return withFields(Kind::RadioId, fitted);
}

std::string PcodeCommand(const std::string& fitted)
{
    return withFields(Kind::Pcode, fitted);
}

std::string CustomerCodeCommand(const std::string& code)
{
    return withFields(Kind::CustomerCode, code);
}

std::string AreaCodeCommand(const std::string& code)
{
    return withFields(Kind::AreaCode, code);
}

std::string FskLine(const std::string& text)
{
    // Carries the prefix and CR LF itself but no "*hh" ending, unlike a line built by
    // FrameCommand.
    return std::string(LinePrefix) + withFields(Kind::Fsk, text) + "\r\n";
}

// ---- A channel table ---------------------------------------------------------------------

std::string RchRequest(int index)
{
    return withFields(Kind::Rch, index);
}

std::string PchOkCommand(int channels, int band)
{
    return withFields(Kind::PchOk, channels, band);
}

// ---- B channel table ---------------------------------------------------------------------

std::string BrchRequest(int index)
{
    return withFields(Kind::Brch, index);
}

bool RchReply::valid() const
{
    // The index must lie in 1..AChannelsMax and not above the reply's own total, so total 10 with
    // index 12 fails.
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
    // The echo carries no total, so only the index range and the band are checked.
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

std::string PchCommand(int row, int64_t txHz, int64_t rxHz)
{
    return withFields(Kind::Pch, row, txHz, rxHz);
}

BchRecord DecodeBrch(const std::string& line)
{
    BchRecord r;
    // Only the low 8 bits are kept: 300 becomes 44.
    r.channel = static_cast<uint8_t>(field(line, 3));
    r.txHz = field(line, 4);
    r.rxHz = field(line, 5);
    r.txTone = field(line, 6);
    r.rxTone = field(line, 7);
    const std::string name = ReplyField(line, 8);
    std::strncpy(r.name, name.c_str(), 8);
    // strncpy leaves no terminator when the name has 8 or more characters, so name[8] is set here;
    // shorter names are padded with NULs.
    r.name[8] = '\0';
    r.setShow(field(line, 9));
    r.setNarrow(field(line, 10));
    r.setPower(field(line, 11));
    r.setScrambler(field(line, 12));
    r.setEmphasis(field(line, 13));
    r.setCompandor(field(line, 14));
    r.setScan(field(line, 15));
    r.setBusy(field(line, 16));
    r.setSendId(field(line, 17));
    return r;
}

std::string BpchCommand(const BchRecord& r)
{
    // The fields follow the order DecodeBrch reads at positions 3 to 17.
    return withFields(Kind::Bpch, r.channel, static_cast<int32_t>(r.txHz), static_cast<int32_t>(r.rxHz), r.txTone,
                      r.rxTone, std::string(r.name, 8), r.show(), r.narrow(), r.power(), r.scrambler(), r.emphasis(),
                      r.compandor(), r.scan(), r.busy(), r.sendId());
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
    // Channel entries are 0-based in the program and 1-based on the wire, so 0 goes out as 1.
    for (int k = 0; k < BsysCount; ++k)
        if (BsysRules[k].channel)
            wire[k] += 1;
    return withFields(Kind::Bsys, wire);
}

BsysSettings DecodeBsys(const std::string& line)
{
    BsysSettings values{};
    for (int k = 0; k < BsysCount; ++k) {
        // A missing field takes the rule's default: squelch level gives 3, and a priority channel
        // reads 1 and becomes 0.
        const int v = StrToIntDef(ReplyField(line, k + 3), BsysRules[k].replyDefault);
        // Counted from 1 on the wire; no overflow below INT_MIN.
        values[k] = BsysRules[k].channel ? std::max(v, 0) - 1 : v;
    }
    return values;
}

// ---- Factory calibration -----------------------------------------------------------------

std::string WFactoryCommand(const FactorySettings& values)
{
    return withFields(Kind::WFactory, values);
}

FactorySettings DecodeRFactory(const std::string& line)
{
    FactorySettings values{};
    for (int k = 0; k < FactoryCount; ++k)
        values[k] = StrToIntDef(ReplyField(line, k + 3), 0);
    return values;
}
