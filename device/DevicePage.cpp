// Device page: identity, country type, radio ID, FSK text, customer and area code.
// The radio ID and PCM code travel as one comma-separated field of fixed width,
// so whatever the user typed is fitted to that width and stripped of the bytes
// that would break the command line before it goes out.

#include <QString>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "device/CountryNames.h"
#include "link/ComPort.h"
#include "link/LinkState.h"

namespace {

/** Field @p n of a reply line (1 = "$PAVA82", 2 = kind, 3 = first value). */
std::string field(const std::string& line, int n)
{
    return GetField(line, ",", n);
}

/** Field 3 read as an integer (default 0), in "%i" form. */
std::string decimalValue(const std::string& line)
{
    return std::to_string(StrToIntDef(field(line, 3), 0));
}

/**
 * Cuts or pads @p text with blanks to exactly @p width bytes and blanks every
 * byte that is not printable ASCII, and every "*" and ",": a "*" would end the
 * command early and a "," would add a field.
 */
std::string FitDeviceText(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    for (char& c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || c == '*' || c == ',')
            c = ' ';
    }
    return text;
}

/** Fits the edit's text, shows the fitted text and sends it after @p kind. */
void sendFitted(Edit* edit, std::size_t width, const char* kind)
{
    edit->SetText(FitDeviceText(edit->Text(), width));
    SendCommand(kind + edit->Text());
}

/** Sends @p kind + the text as typed when it reads as a non-zero integer. */
void sendCode(const Edit* edit, const char* kind)
{
    const std::string text = edit->Text();
    if (StrToIntDef(text, 0) != 0)
        SendCommand(kind + text);
}

} // namespace

void TFormMain::TntButtonCountryReadClick()
{
    SendCommand("DEVICE_TYPE");
}

void TFormMain::TntButtonCountryWriteClick()
{
    const int i = ComboBoxSelectCountryACH->ItemIndex();
    if (i >= 0 && i < int(CountryNames.size()))
        SendCommand(std::string("DEVICE_TYPE,") + CountryNames[std::size_t(i)]);
}

void TFormMain::TntButtonWriteRADIOIDClick()
{
    sendFitted(EditRadioIDACH, 8, "RADIOID,");
}

void TFormMain::TntButtonWirtePCODEClick()
{
    sendFitted(EditPCODE, 16, "PCODE,");
}

void TFormMain::TntButtonSendFSKClick()
{
    // The FSK line goes out unframed and as typed; the radio takes the rest of the line as the text.
    const std::string text = EditFSKDataACH->Text();
    if (text.empty() || text.size() > 230)
        return;
    const std::string line = "$PAVA82,FSK," + text + "\r\n";
    ComPort.Write(line.data(), uint32_t(line.size()));
}

void TFormMain::EditFSKDataACHChange()
{
    // Kept as QString so that a translated caption survives; the count is of bytes.
    QString caption = captionOf(TntGroupBoxFSKSend);
    const qsizetype open = caption.indexOf(QLatin1Char('('));
    if (open >= 0)
        caption.truncate(open);
    else
        caption += QStringLiteral("  ");
    caption += QStringLiteral("(Total %1 Bytes)").arg(EditFSKDataACH->Text().size());
    setCaptionOf(TntGroupBoxFSKSend, caption);
}

void TFormMain::TntButtonReadCustomerCodeClick()
{
    SendCommand("CUSTOMERCODE");
}

void TFormMain::TntButtonWriteCustomerCodeClick()
{
    sendCode(EditCustomerCode, "CUSTOMERCODE,");
}

void TFormMain::TntButtonReadAreaCodeClick()
{
    SendCommand("AREACODE");
}

void TFormMain::TntButtonWriteAreaCodeClick()
{
    sendCode(EditAreaCode, "AREACODE,");
}

void TFormMain::onInfoReply(const std::string& line)
{
    const std::string type = field(line, 3);
    const std::string version = field(line, 4);
    if (type == "A")
        TntRadioGroupPava82Type->setItemIndex(0);
    else if (type == "B")
        TntRadioGroupPava82Type->setItemIndex(1);
    else
        return;

    // The variant is the second piece of the version: 1.4.0 is a B type with 4 W.
    struct Variant {
        const char* caption;
        const char* powerItems[3]; // nullptr: the A types leave the power items alone
        const char* format500mW;
        const char* format1000mW;
    };
    static const Variant variants[] = {
        {"A (2W)", {nullptr, nullptr, nullptr}, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},
        {"B (2W)", {"0.01 W", "0.5 W", "1 W"}, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},
        {"A (4W)", {nullptr, nullptr, nullptr}, "Tx Power 1W : %d", "Tx Power 4W : %d"},
        {"B (4W)", {"0.01 W", "1 W", "4 W"}, "Tx Power 1W : %d", "Tx Power 4W : %d"},
    };
    const int variant = StrToIntDef(GetField(version, ".", 2), 0);
    if (variant >= 1 && variant <= 4) {
        const Variant& v = variants[variant - 1];
        LabelWIndecator->setText(QString::fromLatin1(v.caption));
        LabelWIndecator->Tag = variant;
        if (v.powerItems[0]) {
            const int lowIndex = AdvComboBoxTxLowPower->ItemIndex();
            const int highIndex = AdvComboBoxTxHighPower->ItemIndex();
            for (int i = 0; i < 3; ++i)
                AdvComboBoxTxLowPower->SetItemText(i, std::string(v.powerItems[i]));
            AdvComboBoxTxLowPower->setItemIndex(lowIndex);
            for (int i = 0; i < 3; ++i)
                AdvComboBoxTxHighPower->SetItemText(i, std::string(v.powerItems[i]));
            AdvComboBoxTxHighPower->setItemIndex(highIndex);
        }
        AdvTrackBarTxPower500mW->setFormat(QString::fromLatin1(v.format500mW));
        AdvTrackBarTxPower1000mW->setFormat(QString::fromLatin1(v.format1000mW));
    } else {
        LabelWIndecator->setText(QString());
        LabelWIndecator->Tag = 0;
    }

    // The same rule as the type choice: the tab of the radio's type only.
    TntRadioGroupPava82TypeClick();

    AdvStringGridInfo->setCells(0, 0, "PAVA82 TYPE");
    AdvStringGridInfo->setCells(1, 0, type);
    AdvStringGridInfo->setCells(0, 1, "Firmware Version");
    AdvStringGridInfo->setCells(1, 1, version);
}

void TFormMain::onDateTimeReply(const std::string& line)
{
    AdvStringGridInfo->setCells(0, 4, "FW Release Time");
    AdvStringGridInfo->setCells(1, 4, field(line, 3));
}

void TFormMain::onDeviceSnReply(const std::string& line)
{
    AdvStringGridInfo->setCells(0, 2, "SN");
    AdvStringGridInfo->setCells(1, 2, decimalValue(line));
}

void TFormMain::onAreaCodeReply(const std::string& line)
{
    const std::string code = decimalValue(line);
    AdvStringGridInfo->setCells(0, 3, "Area Code");
    AdvStringGridInfo->setCells(1, 3, code);
    EditAreaCode->SetText(code);
    // The radio has answered: the channel tables can be read again after a reconnect.
    TntButtonReadBCH->setVisible(true);
    TntButtonReadACH->setVisible(true);
}

void TFormMain::onCustomerCodeReply(const std::string& line)
{
    EditCustomerCode->SetText(field(line, 3));
}

void TFormMain::onRadioIdReply(const std::string& line)
{
    EditRadioIDACH->SetText(field(line, 3));
}

void TFormMain::onPcodeReply(const std::string& line)
{
    EditPCODE->SetText(field(line, 3));
}

void TFormMain::onDeviceTypeReply(const std::string& line)
{
    const std::string name = field(line, 3);
    for (std::size_t i = 0; i < CountryNames.size(); ++i) {
        if (name == CountryNames[i]) {
            ComboBoxSelectCountryACH->setItemIndex(int(i));
            return;
        }
    }
    MessageBox(toQ(name), QStringLiteral("Error Country Type"), 16);
}
