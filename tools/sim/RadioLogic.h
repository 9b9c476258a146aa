#pragma once
// The simulated radio's memory and its answer to each command line, without any
// port: what the radio holds, how it reads one received line, and which reply
// line (or LCD frame) that line earns. SimRadio adds the pty, the faults and the
// timing around it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

/** Largest A table the radio keeps. */
inline constexpr int AChannelsMax = 199;
/** Size of the B table. */
inline constexpr int BChannelCount = 32;
/** Number of B system settings. */
inline constexpr int BsysCount = 16;
/** Number of factory calibration values. */
inline constexpr int FactoryCount = 8;
/** Bytes of one LCD frame (96 columns of 4 bytes), sent followed by CR LF. */
inline constexpr std::size_t LcdFrameSize = 384;

/** One channel of the A table. */
struct AChannel {
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    bool operator==(const AChannel&) const = default;
};

/** One channel of the B table: the 15 values of a BPCH command and BRCH reply, in wire order. */
struct BChannel {
    int32_t number = 0;      ///< channel number as the radio reports it (normally the slot, 1-32)
    uint32_t txHz = 0;
    uint32_t rxHz = 0;
    uint32_t txTone = 0;     ///< tone code, as in ToneCodes
    uint32_t rxTone = 0;
    std::string name;        ///< as received; the program sends exactly 8 characters
    int32_t show = 0;
    int32_t narrow = 0;
    int32_t power = 0;
    int32_t scrambler = 0;
    int32_t emphasis = 0;
    int32_t compandor = 0;
    int32_t scan = 0;
    int32_t busy = 0;
    int32_t sendId = 0;
    bool operator==(const BChannel&) const = default;
};

/** Everything the radio remembers. Texts are sent back exactly as stored. */
struct RadioState {
    std::string type = "B";            ///< INFO field 3: "A" or "B" (any text is sent as it is)
    std::string firmware = "1.4.2";    ///< INFO field 4; the variant is its second "."-piece
    std::string serialNumber;          ///< DEVICESN
    std::string areaCode;              ///< AREACODE
    std::string customerCode;          ///< CUSTOMERCODE
    std::string radioId;               ///< RADIOID
    std::string pcmCode;               ///< PCODE
    std::string country;               ///< DEVICE_TYPE
    std::string releaseTime;           ///< DATETIME
    std::vector<AChannel> aTable;      ///< its size is the total of every RCH reply
    int32_t aBand = 1;                 ///< RCH field 7, set by PCHOK
    std::array<BChannel, BChannelCount> bTable{};  ///< slot i holds channel i + 1
    std::array<int32_t, BsysCount> bsys{};
    std::array<int32_t, FactoryCount> factory{};
    std::array<uint8_t, LcdFrameSize> lcd{};
    bool txOn = false;
    std::string fskText;               ///< text of the last FSK line

    /**
     * A plausible radio of @p type ("A" or "B") with firmware @p firmware: a
     * 16-channel A table, a full B table, settings and factory values that
     * differ from the program's start values, and an LCD frame with a border.
     */
    static RadioState defaults(std::string type = "B", std::string firmware = "1.4.2");
};

/** One line as the radio received it, cut into what the tests look at. */
struct ReceivedLine {
    std::string text;    ///< command without its framing ("RCH,1", "FSK,Hello"); for a line that is
                         ///< not a command, the line without its CR LF
    bool command = false;  ///< begins with "$PAVA82," and holds a "*", or is an FSK line
    bool fsk = false;      ///< the unframed "$PAVA82,FSK," + text + CR LF line
    bool framed = false;   ///< exactly "$PAVA82," + text + "*hh" + CR LF
};

/** Classifies one line (its bytes through the LF). */
ReceivedLine parseLine(std::string_view line);

/** The kind of a command text: everything before its first ",". */
std::string_view commandKind(std::string_view text);

/** "$PAVA82," + @p body + "*" + two hex digits (XOR of the bytes between "$" and "*") + CR LF. */
std::string replyLine(std::string_view body);

/** The 384 frame bytes followed by CR LF, as the radio answers SCREENBIN. */
std::string lcdAnswer(const std::array<uint8_t, LcdFrameSize>& frame);

/**
 * Carries out one command on @p state and gives the bytes the radio answers,
 * "" for no answer. A command that the radio does not know, or whose fields are
 * malformed (wrong count, not a decimal number, out of range), changes nothing
 * and gets no answer. The radio's own choices where the program leaves it open:
 * - a write ("DEVICE_TYPE,", "RADIOID,", "PCODE,", "AREACODE,", "CUSTOMERCODE,"
 *   with the text after the first "," as it came; "PCHOK,", "BSYS,",
 *   "WFACTORY,") answers "DONE";
 * - "RCH," + n outside 1..total answers total, n and frequencies 0, which the
 *   program rejects, so a read of an empty or short table ends;
 * - "PCH," stores channel n (the table grows to n when shorter) and echoes it;
 *   "PCHOK,n,band" cuts or pads the table to n channels;
 * - "BRCH," and "BPCH," for a channel outside 1..32 get no answer.
 */
std::string answer(RadioState& state, const ReceivedLine& line);

}  // namespace sim
