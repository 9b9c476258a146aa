// The columns of the two channel grids as the form gives them: header, name,
// editor, typing limit, read-only, width and choices.

#include "forms/ChannelColumns.h"

#include "channels/ChannelRow.h"
#include "platform/ui/Text.h"

namespace {

// Converts each text through toQ, keeping the order. Reserving first means the list is never
// reallocated.
QStringList toStringList(const std::vector<std::string>& texts)
{
    QStringList out;
    out.reserve(int(texts.size()));
    for (const auto& t : texts)
        out << toQ(t);
    return out;
}

} // namespace

std::vector<GridColumn> AChannelColumns()
{
    // The vector is sized by AchColumns and each slot is set through its index constant, so the
    // grid's column order follows those constants, not the order of these lines. A slot not
    // assigned here stays a default GridColumn.
    std::vector<GridColumn> c(AchColumns);
    // The fields run in this order: header, name, editor, typing limit (9 for frequencies, 8 for
    // the name, 0 elsewhere), read-only, width and choices. The channel number is read-only.
    c[AchColNumber] = {QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 64, {}};
    c[AchColTxFreq] = {QStringLiteral("Tx Freq. "), QStringLiteral("ACH_TxFreq"), EditorType::Float, 9, false, 112, {}};
    c[AchColRxFreq] = {QStringLiteral("Rx Freq. "), QStringLiteral("ACH_RxFreq"), EditorType::Float, 9, false, 132, {}};
    return c;
}

std::vector<GridColumn> BChannelColumns()
{
    // The tone columns' list is filled each time one opens (AdvColumnGridBCHGetEditorType).
    // A label column lists its texts; a tone column's list is left to the handler.
    const auto choice = [](int col, const char* header, const char* name, int width) {
        // Only the Tx and Rx tone columns start with an empty list. Every other choice column
        // takes its texts from BchColumnChoices.
        const bool tones = col == BchColTxTone || col == BchColRxTone;
        return GridColumn{QLatin1String(header), QLatin1String(name), EditorType::ComboList, 0, false, width,
                          tones ? QStringList() : toStringList(*BchColumnChoices(col))};
    };
    const auto check = [](const char* header, const char* name, bool readOnly, int width) {
        return GridColumn{QLatin1String(header), QLatin1String(name), EditorType::DataCheckBox, 0, readOnly, width, {}};
    };
    std::vector<GridColumn> c(BchColumns);
    c[BchColNumber] = {QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 30, {}};
    c[BchColName] = {QStringLiteral("CH Name"), QStringLiteral("BCH_Name"), EditorType::Normal, 8, false, 96, {}};
    c[BchColTxFreq] = {QStringLiteral("Tx Freq. "), QStringLiteral("BCH_TxFreq"), EditorType::Float, 9, false, 72, {}};
    c[BchColRxFreq] = {QStringLiteral("Rx Freq."), QStringLiteral("BCH_RxFreq"), EditorType::Float, 9, false, 72, {}};
    c[BchColTxTone] = choice(BchColTxTone, "Tx Tone", "BCH_TxTone", 112);
    c[BchColRxTone] = choice(BchColRxTone, "Rx Tone", "BCH_RxTone", 112);
    c[BchColShowCh] = choice(BchColShowCh, "Show CH", "BCH_ShowType", 80);
    c[BchColNarrowBand] = choice(BchColNarrowBand, "Narrow Band", "BCH_WNBand", 68);
    c[BchColTxPower] = choice(BchColTxPower, "Tx Power", "BCH_TxPower", 74);
    c[BchColScrambler] = choice(BchColScrambler, "Scrambler", "BCH_Scrambler", 71);
    // Emphasis is the only check column that is read-only.
    c[BchColEmphasis] = check("Emphasis", "BCH_Emphasis", true, 52);
    c[BchColCompandor] = check("Compandor", "BCH_Compandor", false, 63);
    c[BchColScan] = check("Scan Channel", "BCH_AddScan", false, 38);
    c[BchColBusyNotTx] = check("Busy Not Allow Tx", "BCH_BusyNotTx", false, 100);
    c[BchColSendId] = check("Send Radio ID", "BCH_SendID", false, 6); // the grid stretches the last column
    return c;
}
