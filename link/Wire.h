#pragma once
// The radio's vocabulary: every command line the program sends and every reply
// it reads, built or decoded in one place. A command goes out as "$PAVA82," +
// command + "*hh" CR LF; a reply comes back as "$PAVA82," + kind + "," + fields,
// cut before its last "*" by the line cutter. Numbers travel as decimal text;
// a missing or unreadable field reads as its default, never as an error.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "channels/ChannelMath.h"

// ---- Framing and reply fields --------------------------------------------------------

/** What every reply line starts with. */
inline constexpr std::string_view ReplyPrefix = "$PAVA82,";

/** The framed line for @p command: "$PAVA82," + command + "*hh" CR LF. */
std::string FrameCommand(const std::string& command);

/** Field @p n of a reply line: 1 is "$PAVA82", 2 the kind, 3 the first value; missing is empty. */
std::string ReplyField(const std::string& line, int n);

/** The kind of a reply line (field 2); empty when the line does not start with ReplyPrefix. */
std::string ReplyKind(const std::string& line);

// ---- Commands without fields ---------------------------------------------------------

namespace Command {
inline constexpr const char* Bsys = "BSYS";                 ///< asks for the 16 B system settings
inline constexpr const char* RFactory = "RFACTORY";         ///< asks for the 8 factory values
inline constexpr const char* TxOn = "TXON";                 ///< switches the transmitter on
inline constexpr const char* TxOff = "TXOFF";               ///< switches the transmitter off
inline constexpr const char* ScreenBin = "SCREENBIN";       ///< asks for one LCD frame
inline constexpr const char* DeviceType = "DEVICE_TYPE";    ///< asks for the country type
inline constexpr const char* CustomerCode = "CUSTOMERCODE"; ///< asks for the customer code
inline constexpr const char* AreaCode = "AREACODE";         ///< asks for the area code
} // namespace Command

// ---- Identification ------------------------------------------------------------------

/** The identification queries, one per poll after the port opens, in this order. */
inline constexpr std::array<const char*, 6> IdentifyQueries = {"INFO",     "DEVICE_TYPE", "RADIOID",
                                                               "DEVICESN", "AREACODE",    "PCODE"};

/** What an INFO reply says about the radio. */
struct InfoReply {
    std::string type;    ///< field 3: "A" or "B" for a known radio, anything else otherwise
    std::string version; ///< field 4: firmware version, e.g. "1.4.0"
    /** The variant, the second "."-piece of the version: 1 A (2W), 2 B (2W), 3 A (4W), 4 B (4W);
     *  0 when it is none of these. */
    int variant = 0;
};

/** Reads an INFO reply. */
InfoReply DecodeInfo(const std::string& line);

/** Field 3 of a reply read as an integer (default 0), in decimal: the serial number and area code. */
std::string DecodeDecimalValue(const std::string& line);

// ---- Device page -----------------------------------------------------------------------

/** Bytes of the radio ID and of the PCM code on the wire. */
inline constexpr std::size_t RadioIdWidth = 8;
inline constexpr std::size_t PcodeWidth = 16;

/**
 * Cuts or pads @p text with blanks to exactly @p width bytes and blanks every
 * byte that is not printable ASCII, and every "*" and ",": a "*" would end the
 * command early and a "," would add a field.
 */
std::string FitDeviceText(std::string text, std::size_t width);

/** "DEVICE_TYPE," + a country name: sets the country type. */
std::string DeviceTypeCommand(const std::string& country);
/** "RADIOID," + an already fitted radio ID. */
std::string RadioIdCommand(const std::string& fitted);
/** "PCODE," + an already fitted PCM code. */
std::string PcodeCommand(const std::string& fitted);
/** "CUSTOMERCODE," + the code as typed. */
std::string CustomerCodeCommand(const std::string& code);
/** "AREACODE," + the code as typed. */
std::string AreaCodeCommand(const std::string& code);
/** The FSK text line; it goes out unframed, and the radio takes the rest of the line as the text. */
std::string FskLine(const std::string& text);

// ---- A channel table -----------------------------------------------------------------------

/** "RCH," + index: asks for A channel @p index. */
std::string RchRequest(int index);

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

/** Reads an RCH reply line. */
RchReply DecodeRch(const std::string& line);

/** The PCH command of A row @p row with the frequency cells @p txCell and @p rxCell. */
std::string PchCommand(int row, const std::string& txCell, const std::string& rxCell);

/** Fields of a PCH echo, with its check. */
struct PchEcho {
    uint32_t index = 0;
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    /** Index 1..199, both frequencies within the limits. */
    bool valid() const;
};

/** Reads a PCH echo line. */
PchEcho DecodePch(const std::string& line);

/** "PCHOK," + the number of channels written + "," + the band index: ends an A write. */
std::string PchOkCommand(int channels, int band);

// ---- B channel table -----------------------------------------------------------------------

/** "BRCH," + index: asks for B channel @p index. */
std::string BrchRequest(int index);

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

/** Reads a BRCH reply line. */
BrchRecord DecodeBrch(const std::string& line);

/**
 * The 15 cell texts of B row @p r.channel as the BRCH reply gives them. A tone
 * code found in no entry shows as "0.OFF"; a scrambler of 10 to 31, which has
 * no text, shows as "0. OFF" in the same way.
 */
std::array<std::string, BchColumns> BrchCells(const BrchRecord& r);

/**
 * The BPCH command of a B row in normal form, from its cell texts (missing
 * columns count as empty). A tone index outside the table (which the row check
 * rules out) sends the code of entry 0.
 */
std::string BpchCommand(const std::vector<std::string>& cells);

// ---- B system settings ---------------------------------------------------------------------

/** Number of B system settings. */
inline constexpr int BsysCount = 16;

/** The B system settings in their one order: the "BSYS," command, its reply and the settings file. */
enum BsysSetting : int {
    BsysTxPriorityChannel,
    BsysRxPriorityChannel,
    BsysKey1Function,
    BsysKey2Function,
    BsysShowFsk,
    BsysSquelch,
    BsysVox,
    BsysTimeOut,
    BsysAutoPowerOff,
    BsysSaveMode,
    BsysPttBeep,
    BsysKeyBeep,
    BsysRogerTone,
    BsysMicGain,
    BsysTxLowPower,
    BsysTxHighPower,
};

/** The 16 selection indexes in BsysSetting order; -1 is "nothing selected". The two
 *  priority channels count from 0 here, as in the settings file (the wire counts from 1). */
using BsysSettings = std::array<int, BsysCount>;

/** What the program does with one setting. */
struct BsysRule {
    /** Counted from 1 on the wire (the priority channels). */
    bool channel;
    /** Value a missing or unreadable reply field reads as (wire counting). */
    int replyDefault;
    /** Index sent in place of "nothing selected"; -1: sent as it is. */
    int sendFallback;
    /** The fallback is also selected in the control before it is sent. */
    bool selectFallback;
};

/** The rule of each setting, in BsysSetting order. */
extern const std::array<BsysRule, BsysCount> BsysRules;

/** "BSYS," + the 16 values, priority channels counted from 1; values are sent as they are. */
std::string BsysCommand(const BsysSettings& values);

/** Reads a BSYS reply (fields 3 to 18); the priority channels come back counted from 0. */
BsysSettings DecodeBsys(const std::string& line);

// ---- Factory calibration -------------------------------------------------------------------

/** Number of factory calibration values. */
inline constexpr int FactoryCount = 8;

/** The slider positions in wire order: local oscillator, Tx power 10 mW, 500 mW, 1000 mW,
 *  LNA shift, squelch shift, modulation audio, modulation tone. */
using FactorySettings = std::array<int, FactoryCount>;

/** "WFACTORY," + the 8 positions. */
std::string WFactoryCommand(const FactorySettings& values);

/** Reads an RFACTORY reply (fields 3 to 10); missing or unreadable values read as 0. */
FactorySettings DecodeRFactory(const std::string& line);
