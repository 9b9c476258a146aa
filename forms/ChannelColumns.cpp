// The columns of the two channel grids as the form gives them: header, name,
// editor, typing limit, read-only, width and choices.

#include "forms/ChannelColumns.h"

#include "channels/ToneTables.h"
#include "platform/ui/Text.h"

namespace {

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
    return {
        GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 64, {}},
        GridColumn{QStringLiteral("Tx Freq. "), QStringLiteral("ACH_TxFreq"), EditorType::Float, 9, false, 112, {}},
        GridColumn{QStringLiteral("Rx Freq. "), QStringLiteral("ACH_RxFreq"), EditorType::Float, 9, false, 132, {}},
    };
}

std::vector<GridColumn> BChannelColumns()
{
    // The tone columns' list is filled each time one opens (AdvColumnGridBCHGetEditorType).
    return {
        GridColumn{QStringLiteral("CH"), QStringLiteral("BCH_Num"), EditorType::Numeric, 0, true, 30, {}},
        GridColumn{QStringLiteral("CH Name"), QStringLiteral("BCH_Name"), EditorType::Normal, 8, false, 96, {}},
        GridColumn{QStringLiteral("Tx Freq. "), QStringLiteral("BCH_TxFreq"), EditorType::Float, 9, false, 72, {}},
        GridColumn{QStringLiteral("Rx Freq."), QStringLiteral("BCH_RxFreq"), EditorType::Float, 9, false, 72, {}},
        GridColumn{QStringLiteral("Tx Tone"), QStringLiteral("BCH_TxTone"), EditorType::ComboList, 0, false, 112, {}},
        GridColumn{QStringLiteral("Rx Tone"), QStringLiteral("BCH_RxTone"), EditorType::ComboList, 0, false, 112, {}},
        GridColumn{QStringLiteral("Show CH"), QStringLiteral("BCH_ShowType"), EditorType::ComboList, 0, false, 80,
                   toStringList(ShowChItems)},
        GridColumn{QStringLiteral("Narrow Band"), QStringLiteral("BCH_WNBand"), EditorType::ComboList, 0, false, 68,
                   toStringList(NarrowBandItems)},
        GridColumn{QStringLiteral("Tx Power"), QStringLiteral("BCH_TxPower"), EditorType::ComboList, 0, false, 74,
                   toStringList(TxPowerItems)},
        GridColumn{QStringLiteral("Scrambler"), QStringLiteral("BCH_Scrambler"), EditorType::ComboList, 0, false, 71,
                   toStringList(ScramblerItems)},
        GridColumn{QStringLiteral("Emphasis"), QStringLiteral("BCH_Emphasis"), EditorType::DataCheckBox, 0, true, 52, {}},
        GridColumn{QStringLiteral("Compandor"), QStringLiteral("BCH_Compandor"), EditorType::DataCheckBox, 0, false, 63, {}},
        GridColumn{QStringLiteral("Scan Channel"), QStringLiteral("BCH_AddScan"), EditorType::DataCheckBox, 0, false, 38, {}},
        GridColumn{QStringLiteral("Busy Not Allow Tx"), QStringLiteral("BCH_BusyNotTx"), EditorType::DataCheckBox, 0, false, 100, {}},
        GridColumn{QStringLiteral("Send Radio ID"), QStringLiteral("BCH_SendID"), EditorType::DataCheckBox, 0, false, 6, {}},
    };
}
