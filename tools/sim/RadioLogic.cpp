/*
 * Holds the radio's protocol logic apart from any port. parseLine classifies one received line,
 * and answer reads its kind and fields, reads or changes the RadioState passed in, and builds the
 * reply through replyLine or lcdAnswer. Fields are split with splitFields and read by the strict
 * readNumber family. Each write command fills a local value first, so a rejected command leaves
 * the state as it was. RadioState::defaults builds the starting memory.
 */
#include "tools/sim/RadioLogic.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace sim {

namespace {

constexpr std::string_view Prefix = "$PAVA82,";
// An FSK line carries no checksum tail, so parseLine tests this prefix before the general framed
// form that begins with Prefix.
constexpr std::string_view FskPrefix = "$PAVA82,FSK,";

// The radio's own number reading: an optional "-" and decimal digits, nothing
// else, within [lo, hi]. It is deliberately stricter than the program's, so a
// test catches a command that only the program's lenient reading would accept.
bool readNumber(std::string_view text, int64_t lo, int64_t hi, int64_t& out)
{
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes an optional leading "-" and decimal digits only, so "+5", " 5" and an empty
    // field fail. A value beyond int64 fails with result_out_of_range, and ptr != end rejects
    // trailing text such as "12a".
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < lo || value > hi)
        return false;
    out = value;
    return true;
}

bool readI32(std::string_view text, int32_t& out)
{
    int64_t v = 0;
    if (!readNumber(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v))
        return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool readU32(std::string_view text, uint32_t& out)
{
    int64_t v = 0;
    if (!readNumber(text, 0, std::numeric_limits<uint32_t>::max(), v))
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// Splits on every comma and keeps empty fields: "" gives one empty field, "1,,2" gives "1", "" and
// "2", and "1," gives "1" and "". The views point into the caller's text.
std::vector<std::string_view> splitFields(std::string_view text)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const auto comma = text.find(',');
        fields.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos)
            return fields;
        text.remove_prefix(comma + 1);
    }
}

template <std::size_t N>
bool readAll(const std::vector<std::string_view>& fields, std::array<int32_t, N>& out)
{
    // The field count must be exactly N. Values go to a local array and reach out only when every
    // field reads, so a bad field leaves out unchanged.
    if (fields.size() != N)
        return false;
    std::array<int32_t, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        if (!readI32(fields[i], values[i]))
            return false;
    out = values;
    return true;
}

template <std::size_t N>
std::string joinValues(std::string body, const std::array<int32_t, N>& values)
{
    for (int32_t v : values)
        body += ',' + std::to_string(v);
    return body;
}

std::string brchBody(const BChannel& c)
{
    // Fields are written in the order parseBChannel reads them: number, tx, rx, tx tone, rx tone,
    // name, then the nine flags, fifteen in all.
    std::string body = "BRCH,";
    body += std::to_string(c.number) + ',' + std::to_string(c.txHz) + ',' + std::to_string(c.rxHz) + ','
        + std::to_string(c.txTone) + ',' + std::to_string(c.rxTone) + ',' + c.name;
    for (int32_t v : {c.show, c.narrow, c.power, c.scrambler, c.emphasis, c.compandor, c.scan, c.busy, c.sendId})
        body += ',' + std::to_string(v);
    return body;
}

bool parseBChannel(const std::vector<std::string_view>& f, BChannel& c)
{
    if (f.size() != 15)
        return false;
    // The channel is built in a fresh value and copied to c only at the end, so a failing field
    // leaves c untouched. The name at index 5 may be any text, including empty.
    BChannel n;
    n.name = std::string(f[5]);
    int32_t* flags[] = {&n.show, &n.narrow, &n.power, &n.scrambler, &n.emphasis,
                        &n.compandor, &n.scan, &n.busy, &n.sendId};
    if (!readI32(f[0], n.number) || !readU32(f[1], n.txHz) || !readU32(f[2], n.rxHz)
        || !readU32(f[3], n.txTone) || !readU32(f[4], n.rxTone))
        return false;
    for (std::size_t i = 0; i < 9; ++i)
        if (!readI32(f[6 + i], *flags[i]))
            return false;
    c = n;
    return true;
}

// Identification values that a bare kind reads and "kind," + text writes.
std::string* settable(RadioState& s, std::string_view kind)
{
    if (kind == "DEVICE_TYPE")
        return &s.country;
    if (kind == "RADIOID")
        return &s.radioId;
    if (kind == "PCODE")
        return &s.pcmCode;
    if (kind == "AREACODE")
        return &s.areaCode;
    if (kind == "CUSTOMERCODE")
        return &s.customerCode;
    return nullptr;
}

}  // namespace

RadioState RadioState::defaults(std::string type, std::string firmware)
{
    RadioState s;
    s.type = std::move(type);
    s.firmware = std::move(firmware);
    s.serialNumber = "23110042";
    s.areaCode = "42";
    s.customerCode = "1234";
    s.radioId = "SIM-0001";
    s.pcmCode = "PCM0123456789ABC";
    s.country = "EUROPE_PMR";
    s.releaseTime = "2023-11-02 14:35:07";

    // Sixteen A channels 25 kHz apart from 430 MHz. Odd slots receive 5 MHz above their transmit
    // frequency, so i = 1 gives tx 430025000 and rx 435025000.
    for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t tx = 430000000u + i * 25000u;
        s.aTable.push_back({tx, (i % 2) ? tx + 5000000u : tx});
    }
    s.aBand = 1;

    for (int i = 0; i < BChannelCount; ++i) {
        BChannel& c = s.bTable[i];
        c.number = i + 1;
        // B channels step by 12.5 kHz from 446006250 Hz, so slot 31 (channel 32) sits at 446393750
        // Hz. Its tx and rx are equal.
        c.txHz = c.rxHz = 446006250u + static_cast<uint32_t>(i) * 12500u;
        // A CTCSS tone on odd slots, a DCS tone on every fourth, none elsewhere.
        if (i % 2)
            c.txTone = c.rxTone = (static_cast<uint32_t>(201 + i) << 8) | 0x10;
        else if (i % 4 == 2)
            c.txTone = c.rxTone = (static_cast<uint32_t>(1 + i) << 8) | 0x01;
        char name[9];
        // The nine-byte buffer holds eight characters and the terminator. Numbers 1 to 32 always
        // print as two digits, so every name is exactly eight characters, e.g. "CH07" plus four
        // spaces.
        std::snprintf(name, sizeof name, "CH%02d    ", i + 1);
        c.name = name;
        c.show = 1;
        c.narrow = 1;
        c.power = i % 2;
        c.scrambler = i % 10;
        c.emphasis = i % 4 == 0;
        c.compandor = i % 3 == 0;
        c.scan = 1;
        c.busy = i % 5 == 0;
        c.sendId = i % 7 == 0;
    }

    s.bsys = {3, 5, 1, 4, 10, 5, 2, 2, 1, 2, 1, 0, 1, 1, 0, 2};
    s.factory = {512, 80, 410, 530, 12, -8, -20, 15};

    // A border: the outer columns dark, and the top and bottom rows.
    for (std::size_t x = 0; x < 96; ++x) {
        const bool edge = x == 0 || x == 95;
        // Each column is four bytes. The two edge columns are all 0xFF, and the others set only
        // the top bit of their first byte and the low bit of their last.
        s.lcd[4 * x + 0] = edge ? 0xFF : 0x80;
        s.lcd[4 * x + 1] = edge ? 0xFF : 0x00;
        s.lcd[4 * x + 2] = edge ? 0xFF : 0x00;
        s.lcd[4 * x + 3] = edge ? 0xFF : 0x01;
    }
    return s;
}

ReceivedLine parseLine(std::string_view line)
{
    std::string_view bare = line;
    if (!bare.empty() && bare.back() == '\n')
        bare.remove_suffix(1);
    if (!bare.empty() && bare.back() == '\r')
        bare.remove_suffix(1);

    ReceivedLine r;
    // The prefix is tested on the whole line, and the text starts after "$PAVA82,", so it keeps
    // "FSK," as its kind, e.g. "FSK,Hello".
    if (line.starts_with(FskPrefix)) {
        // The FSK text may hold "*" and ",": the line has no tail to cut.
        r.text = std::string(bare.substr(Prefix.size()));
        r.command = true;
        r.fsk = true;
        return r;
    }
    // The last "*" ends the text, so an earlier "*" stays inside it. A line with the prefix but no
    // "*" is not a command.
    const auto star = line.rfind('*');
    if (line.starts_with(Prefix) && star != std::string_view::npos) {
        r.text = std::string(line.substr(Prefix.size(), star - Prefix.size()));
        r.command = true;
        // framed compares the whole tail from that star against the literal "*hh\r\n". Any other
        // tail still counts as a command, but not as framed.
        r.framed = line.substr(star) == "*hh\r\n";
        return r;
    }
    r.text = std::string(bare);
    return r;
}

std::string_view commandKind(std::string_view text)
{
    return text.substr(0, text.find(','));
}

std::string replyLine(std::string_view body)
{
    unsigned sum = 0;
    // The checksum covers the bytes between "$" and "*": the prefix without its "$", then the
    // body.
    for (char ch : Prefix.substr(1))
        sum ^= static_cast<unsigned char>(ch);
    for (char ch : body)
        sum ^= static_cast<unsigned char>(ch);
    char tail[8];
    // Two upper-case hex digits of the low byte. The tail is five characters, matching the reserve
    // below.
    std::snprintf(tail, sizeof tail, "*%02X\r\n", sum & 0xFF);
    std::string out;
    out.reserve(Prefix.size() + body.size() + 5);
    out.append(Prefix).append(body).append(tail);
    return out;
}

std::string lcdAnswer(const std::array<uint8_t, LcdFrameSize>& frame)
{
    std::string out(reinterpret_cast<const char*>(frame.data()), frame.size());
    out += "\r\n";
    return out;
}

std::string answer(RadioState& s, const ReceivedLine& line)
{
    if (!line.command)
        return {};
    const std::string_view text = line.text;
    const std::string_view kind = commandKind(text);
    // "RCH" has no arguments, while "RCH," has one empty argument, which then fails the number
    // reading. Likewise "RADIOID," sets the id to an empty text.
    const bool hasArgs = kind.size() < text.size();
    const std::string_view args = hasArgs ? text.substr(kind.size() + 1) : std::string_view{};

    // Checked before the other kinds: the FSK text is everything after "FSK," as received, commas
    // and stars included.
    if (line.fsk) {
        s.fskText = std::string(args);
        return replyLine("SENDFFSKOK");
    }

    // A bare identification kind reads the value back under its own name. With arguments, the
    // whole rest of the text, commas and all, becomes the new value.
    if (std::string* value = settable(s, kind)) {
        if (!hasArgs)
            return replyLine(std::string(kind) + ',' + *value);
        *value = std::string(args);
        return replyLine("DONE");
    }

    // Read-only kinds and the TX switches take no arguments. The same kind with arguments falls to
    // the field handling below, where only BSYS has a write form.
    if (!hasArgs) {
        if (kind == "INFO")
            return replyLine("INFO," + s.type + ',' + s.firmware);
        if (kind == "DEVICESN")
            return replyLine("DEVICESN," + s.serialNumber);
        if (kind == "DATETIME")
            return replyLine("DATETIME," + s.releaseTime);
        if (kind == "BSYS")
            return replyLine(joinValues("BSYS", s.bsys));
        if (kind == "RFACTORY")
            return replyLine(joinValues("RFACTORY", s.factory));
        if (kind == "TXON" || kind == "TXOFF") {
            s.txOn = kind == "TXON";
            return replyLine(kind);
        }
        if (kind == "SCREENBIN")
            return lcdAnswer(s.lcd);
        return {};
    }

    const std::vector<std::string_view> f = splitFields(args);
    int64_t n = 0;
    if (kind == "RCH") {
        if (f.size() != 1 || !readNumber(f[0], std::numeric_limits<int32_t>::min(),
                                         std::numeric_limits<int32_t>::max(), n))
            return {};
        // With 16 channels, "RCH,3" answers "RCH,16,3" plus channel 3's frequencies and the band.
        // "RCH,17" or "RCH,0" answers the total and n with both frequencies 0.
        const auto total = static_cast<int64_t>(s.aTable.size());
        // A channel beyond the table: the radio names its total and sends no
        // frequencies, a reply the program takes as the end of the table.
        const AChannel c = (n >= 1 && n <= total) ? s.aTable[static_cast<std::size_t>(n - 1)] : AChannel{};
        return replyLine("RCH," + std::to_string(total) + ',' + std::to_string(n) + ',' + std::to_string(c.txHz)
                         + ',' + std::to_string(c.rxHz) + ',' + std::to_string(s.aBand));
    }
    if (kind == "PCH") {
        AChannel c;
        if (f.size() != 3 || !readNumber(f[0], 1, AChannelsMax, n) || !readU32(f[1], c.txHz)
            || !readU32(f[2], c.rxHz))
            return {};
        // Writing past the end grows the table with zero channels. With 16 stored, "PCH,20,..."
        // leaves slots 17 to 19 zeroed and stores slot 20.
        if (s.aTable.size() < static_cast<std::size_t>(n))
            s.aTable.resize(static_cast<std::size_t>(n));
        s.aTable[static_cast<std::size_t>(n - 1)] = c;
        return replyLine("PCH," + std::to_string(n) + ',' + std::to_string(c.txHz) + ',' + std::to_string(c.rxHz));
    }
    if (kind == "PCHOK") {
        int32_t band = 0;
        if (f.size() != 2 || !readNumber(f[0], 0, AChannelsMax, n) || !readI32(f[1], band))
            return {};
        // n may be 0, which empties the table. A larger n pads with zero channels, and a smaller
        // one drops the tail.
        s.aTable.resize(static_cast<std::size_t>(n));
        s.aBand = band;
        return replyLine("DONE");
    }
    if (kind == "BRCH") {
        if (f.size() != 1 || !readNumber(f[0], 1, BChannelCount, n))
            return {};
        return replyLine(brchBody(s.bTable[static_cast<std::size_t>(n - 1)]));
    }
    if (kind == "BPCH") {
        BChannel c;
        // The channel number inside the command picks the slot and must be 1 to 32. The reply
        // echoes the stored channel in BRCH form.
        if (!parseBChannel(f, c) || c.number < 1 || c.number > BChannelCount)
            return {};
        s.bTable[static_cast<std::size_t>(c.number - 1)] = c;
        return replyLine(brchBody(c));
    }
    // Writes need exactly 16 or 8 values. A wrong count or a bad field leaves the settings as they
    // were.
    if (kind == "BSYS")
        return readAll(f, s.bsys) ? replyLine("DONE") : std::string{};
    if (kind == "WFACTORY")
        return readAll(f, s.factory) ? replyLine("DONE") : std::string{};
    return {};
}

}  // namespace sim
