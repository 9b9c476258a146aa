#pragma once
// The rows of the two channel tables as the grids and their files hold them:
// cell texts in a fixed column order. On the wire a B row's tones are codes and
// its choices are numbers; this is the one place that turns the B row's cells
// into the record the radio takes and back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "link/Wire.h"

/** Column 0 of both grids holds the channel number; the row's own texts follow it. */
inline constexpr int NumberColumn = 0;

/** The columns of an A row. */
enum AchColumn : int {
    AchColNumber = NumberColumn,
    AchColTxFreq, ///< transmit frequency, MHz with five decimals
    AchColRxFreq, ///< receive frequency
    AchColumns    ///< number of columns
};

/** The columns of a B row, in the order of the grid, its files and the wire. */
enum BchColumn : int {
    BchColNumber = NumberColumn,
    BchColName,       ///< up to 8 characters
    BchColTxFreq,     ///< transmit frequency, MHz with five decimals
    BchColRxFreq,     ///< receive frequency
    BchColTxTone,     ///< a tone name, "171.CTS79.7": its index before the "."
    BchColRxTone,     ///< likewise
    BchColShowCh,     ///< a ShowChItems text: "0.Number", "1.Name"
    BchColNarrowBand, ///< a NarrowBandItems text
    BchColTxPower,    ///< a TxPowerItems text
    BchColScrambler,  ///< a ScramblerItems text: "0. OFF" to "9.Code 9"
    BchColEmphasis,   ///< check box, "1" or "0" (read-only)
    BchColCompandor,  ///< check box
    BchColScan,       ///< check box
    BchColBusyNotTx,  ///< check box
    BchColSendId,     ///< check box
    BchColumns        ///< number of columns
};

/** The cell texts of one B row. */
using BchCells = std::array<std::string, BchColumns>;

/** The texts a choice column of the B row takes, the first its default in a new column-wide
 *  setting: the tone names for the tone columns, the label texts for the four label columns;
 *  nullptr for any other column. */
const std::vector<std::string>* BchColumnChoices(int col);

/** The default B row numbered @p row: no name or frequencies, tones off, the name shown,
 *  narrow band, low power, no scrambler; emphasis, scan and send radio ID ticked. */
BchCells DefaultBchRow(int row);

/** The tone index a tone cell names: the text before its first "." (all of it without
 *  one) read as an integer; @p def when it is none. */
int32_t ToneIndexOfCell(const std::string& cell, int32_t def);

/** The index a choice cell names: its first character read as an integer; @p def when
 *  it is no digit. */
int32_t ChoiceIndexOfCell(const std::string& cell, int32_t def);

/**
 * The record the BPCH command carries for a B row in normal form (as the row check
 * leaves it). The frequencies may use "," as the decimal mark and read as 450 MHz when
 * they are no number; a tone index outside the table sends the code of entry 0; the
 * name has "," and "*" blanked and is cut or padded with blanks to 8 characters.
 */
BchRecord BchRowToRecord(const BchCells& cells);

/**
 * The cells of the B row that @p r carries. A tone code found in no entry shows as
 * "0.OFF"; a scrambler of 10 to 31, which has no text, shows as "0. OFF" likewise.
 */
BchCells BchRowFromRecord(const BchRecord& r);
