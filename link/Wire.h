#pragma once
// The radio's vocabulary: every command line the program sends and every reply
// it reads, built or decoded in one place. A command goes out as LinePrefix +
// command + "*hh" CR LF; a reply comes back as LinePrefix + kind + "," + fields,
// cut before its last "*" by the line cutter. Numbers travel as decimal text;
// a missing or unreadable field reads as its default, never as an error.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/RadioLimits.h"

// ---- Framing and reply fields --------------------------------------------------------

/** What every line starts with, both ways: "$PAVA82,". */
inline constexpr std::string_view LinePrefix = "$PAVA82,";

/** The framed line for @p command: LinePrefix + command + "*hh" CR LF. */
std::string FrameCommand(const std::string& command);

/** Field @p n of a reply line: 1 is "$PAVA82", 2 the kind, 3 the first value; missing is empty. */
std::string ReplyField(const std::string& line, int n);

/** The kind of a reply line (field 2); empty when the line does not start with LinePrefix. */
std::string ReplyKind(const std::string& line);

// ---- Kinds -------------------------------------------------------------------------------

/** The word that begins a command, or that a reply carries as its kind; where both
 *  directions use a word, it is the same word. */
namespace Kind {
inline constexpr const char* Rch = "RCH";                   ///< an A channel: request and reply
inline constexpr const char* Brch = "BRCH";                 ///< a B channel: request, and reply to it or to BPCH
inline constexpr const char* Pch = "PCH";                   ///< writes an A channel; the radio's echo
inline constexpr const char* Bpch = "BPCH";                 ///< writes a B channel; its own reply is ignored
inline constexpr const char* PchOk = "PCHOK";               ///< ends an A write
inline constexpr const char* Bsys = "BSYS";                 ///< the 16 B system settings: request, write, reply
inline constexpr const char* Info = "INFO";                 ///< radio type and firmware version
inline constexpr const char* DateTime = "DATETIME";         ///< firmware release time (reply only)
inline constexpr const char* DeviceSn = "DEVICESN";         ///< serial number
inline constexpr const char* AreaCode = "AREACODE";         ///< area code: query, write, reply
inline constexpr const char* CustomerCode = "CUSTOMERCODE"; ///< customer code: query, write, reply
inline constexpr const char* RadioId = "RADIOID";           ///< radio ID: query, write, reply
inline constexpr const char* Pcode = "PCODE";               ///< PCM code: query, write, reply
inline constexpr const char* DeviceType = "DEVICE_TYPE";    ///< country type: query, write, reply
inline constexpr const char* RFactory = "RFACTORY";         ///< the 8 factory values: request and reply
inline constexpr const char* WFactory = "WFACTORY";         ///< writes the 8 factory values
inline constexpr const char* TxOn = "TXON";                 ///< switches the transmitter on; its reply
inline constexpr const char* TxOff = "TXOFF";               ///< switches the transmitter off; its reply
inline constexpr const char* ScreenBin = "SCREENBIN";       ///< asks for one LCD frame
inline constexpr const char* Fsk = "FSK";                   ///< the unframed FSK text line
inline constexpr const char* Done = "DONE";                 ///< acknowledges a write (ignored)
inline constexpr const char* SendFfskOk = "SENDFFSKOK";     ///< acknowledges an FSK text (ignored)
} // namespace Kind

// ---- Identification ------------------------------------------------------------------

/** The identification queries, one per poll after the port opens, in this order. */
inline constexpr std::array<const char*, 6> IdentifyQueries = {Kind::Info,     Kind::DeviceType, Kind::RadioId,
                                                               Kind::DeviceSn, Kind::AreaCode,   Kind::Pcode};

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

/** The PCH command of A row @p row with its two frequencies in hertz. */
std::string PchCommand(int row, int64_t txHz, int64_t rxHz);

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
 * One B channel as the radio keeps it: the BPCH command and the BRCH reply carry
 * its 15 values in the same order. Packed as the radio packs it: the channel
 * number in 8 bits, the name as up to 8 bytes and a NUL, and the one-bit
 * settings and the 5-bit scrambler in two flag bytes. A setter keeps the lowest
 * bit (the scrambler the lowest 5 bits) of what it is given.
 */
#pragma pack(push, 1)
struct BchRecord {
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    uint32_t txTone = 0;  ///< tone code
    uint32_t rxTone = 0;  ///< tone code
    uint8_t channel = 0;
    char name[9] = {};
    /** Bits 0-4 scrambler, 5 show, 6 power, 7 emphasis. */
    uint8_t flags1 = 0;
    /** Bit 0 compandor, 1 scan, 2 narrow band, 3 busy-not-allow-Tx, 4 send radio ID. */
    uint8_t flags2 = 0;

    int scrambler() const { return flags1 & 0x1F; }
    int show() const { return bit(flags1, 5); }
    int power() const { return bit(flags1, 6); }
    int emphasis() const { return bit(flags1, 7); }
    int compandor() const { return bit(flags2, 0); }
    int scan() const { return bit(flags2, 1); }
    int narrow() const { return bit(flags2, 2); }
    int busy() const { return bit(flags2, 3); }
    int sendId() const { return bit(flags2, 4); }

    void setScrambler(uint32_t v) { flags1 = static_cast<uint8_t>((flags1 & ~0x1Fu) | (v & 0x1Fu)); }
    void setShow(uint32_t v) { setBit(flags1, 5, v); }
    void setPower(uint32_t v) { setBit(flags1, 6, v); }
    void setEmphasis(uint32_t v) { setBit(flags1, 7, v); }
    void setCompandor(uint32_t v) { setBit(flags2, 0, v); }
    void setScan(uint32_t v) { setBit(flags2, 1, v); }
    void setNarrow(uint32_t v) { setBit(flags2, 2, v); }
    void setBusy(uint32_t v) { setBit(flags2, 3, v); }
    void setSendId(uint32_t v) { setBit(flags2, 4, v); }

private:
    static int bit(uint8_t byte, int n) { return (byte >> n) & 1; }
    static void setBit(uint8_t& byte, int n, uint32_t v)
    {
        byte = static_cast<uint8_t>((byte & ~(1u << n)) | (v & 1u) << n);
    }
};
#pragma pack(pop)

/** Reads a BRCH reply line. */
BchRecord DecodeBrch(const std::string& line);

/**
 * The BPCH command of @p r: the frequencies as signed decimals, the tones as
 * their codes, the name as its 8 bytes as they stand, the settings as 0/1 and
 * the scrambler as its number.
 */
std::string BpchCommand(const BchRecord& r);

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
