/*
 * Converts B channel rows between their grid cell texts and the BchRecord that BPCH carries, and
 * supplies the default row and each choice column's list of texts. BchRowToRecord reads tones and
 * choices through ToneIndexOfCell and ChoiceIndexOfCell, so an index that can't be read falls back
 * to entry 0 instead of failing. BchRowFromRecord maps codes and numbers back to texts from the
 * same tables, which lets a row read from the radio land in the grid as the row check expects it.
 */
#include "channels/ChannelRow.h"

#include <cstring>
#include <string_view>

#include "app/TextFunctions.h"
#include "channels/ChannelMath.h"
#include "channels/ToneTables.h"

namespace {

/** The frequency a BPCH carries for a frequency cell, in hertz. */
uint32_t bpchHzOfCell(const std::string& cell)
{
    // Commas count as decimal marks, an unreadable cell reads as 450 MHz, and BpchHz rounds to the
    // nearest hertz, so "446,00625" gives 446006250.
    return static_cast<uint32_t>(BpchHz(StrToDoubleDef(ReplaceAll(cell, ",", "."), 450.0)));
}

/** The tone code a BPCH carries for a tone cell. */
uint32_t toneCodeOfCell(const std::string& cell)
{
    const int32_t i = ToneIndexOfCell(cell, 0);
    // Entry 0 covers both an unreadable cell (the default 0) and an index outside the table, so
    // the lookup never leaves ToneCodes.
    return ToneCodes[i >= 0 && i < ToneCount ? i : 0];
}

std::string flagText(int bit)
{
    return bit ? "1" : "0";
}

} // namespace

const std::vector<std::string>* BchColumnChoices(int col)
{
    switch (col) {
    case BchColTxTone:
    case BchColRxTone:
        return &ToneNames;
    case BchColShowCh:
        return &ShowChItems;
    case BchColNarrowBand:
        return &NarrowBandItems;
    case BchColTxPower:
        return &TxPowerItems;
    case BchColScrambler:
        return &ScramblerItems;
    default:
        return nullptr;
    }
}

BchCells DefaultBchRow(int row)
{
    BchCells cells; // name and frequencies empty
    cells[BchColNumber] = std::to_string(row);
    cells[BchColTxTone] = cells[BchColRxTone] = ToneNames[0];
    cells[BchColShowCh] = ShowChItems[1];
    cells[BchColNarrowBand] = NarrowBandItems[1];
    cells[BchColTxPower] = TxPowerItems[0];
    cells[BchColScrambler] = ScramblerItems[0];
    cells[BchColEmphasis] = cells[BchColScan] = cells[BchColSendId] = "1";
    cells[BchColCompandor] = cells[BchColBusyNotTx] = "0";
    return cells;
}

int32_t ToneIndexOfCell(const std::string& cell, int32_t def)
{
    // For "171.CTS79.7" the text before the first "." is "171", giving 171; with no "." find
    // returns npos and the whole text is read.
    return StrToIntDef(std::string_view(cell).substr(0, cell.find('.')), def);
}

int32_t ChoiceIndexOfCell(const std::string& cell, int32_t def)
{
    // Only the first character counts, so "9.Code 9" gives 9 and a choice text can carry a
    // single-digit index only.
    return StrToIntDef(std::string_view(cell).substr(0, 1), def);
}

BchRecord BchRowToRecord(const BchCells& cells)
{
    BchRecord r;
    r.channel = static_cast<uint8_t>(StrToIntDef(cells[BchColNumber], 0));
    r.txHz = bpchHzOfCell(cells[BchColTxFreq]);
    r.rxHz = bpchHzOfCell(cells[BchColRxFreq]);
    r.txTone = toneCodeOfCell(cells[BchColTxTone]);
    r.rxTone = toneCodeOfCell(cells[BchColRxTone]);
    std::string name = cells[BchColName];
    for (char& ch : name)
        if (ch == ',' || ch == '*')
            ch = ' ';
    // Cutting or padding to exactly 8 characters keeps the memcpy within the string; "AB" becomes
    // "AB" followed by six blanks.
    name.resize(8, ' ');
    std::memcpy(r.name, name.data(), 8);
    r.setShow(ChoiceIndexOfCell(cells[BchColShowCh], 0));
    r.setNarrow(ChoiceIndexOfCell(cells[BchColNarrowBand], 0));
    r.setPower(ChoiceIndexOfCell(cells[BchColTxPower], 0));
    r.setScrambler(ChoiceIndexOfCell(cells[BchColScrambler], 0));
    r.setEmphasis(cells[BchColEmphasis] == "1");
    r.setCompandor(cells[BchColCompandor] == "1");
    r.setScan(cells[BchColScan] == "1");
    r.setBusy(cells[BchColBusyNotTx] == "1");
    r.setSendId(cells[BchColSendId] == "1");
    return r;
}

BchCells BchRowFromRecord(const BchRecord& r)
{
    const int scrambler = r.scrambler();
    BchCells cells;
    cells[BchColNumber] = std::to_string(r.channel);
    cells[BchColName] = std::string(r.name);
    cells[BchColTxFreq] = HzToCellText(r.txHz);
    cells[BchColRxFreq] = HzToCellText(r.rxHz);
    cells[BchColTxTone] = ToneNames[ToneIndexOfCode(r.txTone)];
    cells[BchColRxTone] = ToneNames[ToneIndexOfCode(r.rxTone)];
    cells[BchColShowCh] = ShowChItems[r.show()];
    cells[BchColNarrowBand] = NarrowBandItems[r.narrow()];
    cells[BchColTxPower] = TxPowerItems[r.power()];
    // 10..31 have no text; like an unknown tone they show as entry 0.
    cells[BchColScrambler] = ScramblerItems[scrambler < static_cast<int>(ScramblerItems.size()) ? scrambler : 0];
    cells[BchColEmphasis] = flagText(r.emphasis());
    cells[BchColCompandor] = flagText(r.compandor());
    cells[BchColScan] = flagText(r.scan());
    cells[BchColBusyNotTx] = flagText(r.busy());
    cells[BchColSendId] = flagText(r.sendId());
    return cells;
}
