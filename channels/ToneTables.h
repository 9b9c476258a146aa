#pragma once

// The fixed vocabulary of the B channel table: the 1301 squelch tones (display
// name and the code the radio understands) and the texts of the four small
// choice columns. Cells and files hold the names; the radio sees codes and
// indexes.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

/** Number of entries of the tone table (indexes 0 to 1300). */
inline constexpr int ToneCount = 1301;

/**
 * Radio code of each tone: value << 16 | ordinal << 8 | kind, where kind has
 * one bit per range (0x01 DCSI, 0x02 special DCSI, 0x04 DCSN, 0x08 special
 * DCSN, 0x10 CTCSS, 0x20 special CTCSS). Entry 0 (off) is the only code 0.
 */
extern const std::array<uint32_t, ToneCount> ToneCodes;

/** Display name of each tone: its index, "." and the tone ("1.DCS23I", "258.CTS60 #"). */
extern std::vector<std::string> ToneNames;

/** Texts of the "Show CH" column: "0.Number", "1.Name". */
extern std::vector<std::string> ShowChItems;
/** Texts of the "Narrow Band" column: "0.Wide", "1.Narrow". */
extern std::vector<std::string> NarrowBandItems;
/** Texts of the "Tx Power" column: "0.Low", "1.High". */
extern std::vector<std::string> TxPowerItems;
/** Texts of the "Scrambler" column: "0. OFF", "1.Code 1" to "9.Code 9". */
extern std::vector<std::string> ScramblerItems;

/**
 * Fills ToneNames and the label tables. Runs during static initialisation, so
 * the tables exist before main(); calling it again changes nothing.
 */
void InitToneTables();

/** The first index whose code is @p code, or 0 ("0.OFF") when no entry has it. */
int ToneIndexOfCode(uint32_t code);

/** The tone legend of the B page: eight lines "Tone Off : 0" to "Special Tone : 1296~1300", joined by CR LF. */
std::string ToneLegendText();
