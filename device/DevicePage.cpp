// Device page: identity, country type, radio ID, FSK text, customer and area code.
// The radio ID and PCM code travel as one comma-separated field of fixed width,
// so whatever the user typed is fitted to that width (FitDeviceText) and shown
// as it goes out.

#include <QString>
#include <string>

#include "app/Radio_Config_Tool.h"
#include "app/TextFunctions.h"
#include "device/CountryNames.h"
#include "link/ComPort.h"
#include "link/LinkState.h"
#include "link/Wire.h"

namespace {

/** Fits the edit's text to @p width, shows the fitted text and sends it with @p command. */
void sendFitted(Edit* edit, std::size_t width, std::string (*command)(const std::string&))
{
    edit->SetText(FitDeviceText(edit->Text(), width));
    SendCommand(command(edit->Text()));
}

/** Sends @p command with the text as typed when it reads as a non-zero integer. */
void sendCode(const Edit* edit, std::string (*command)(const std::string&))
{
    const std::string text = edit->Text();
    if (StrToIntDef(text, 0) != 0)
        SendCommand(command(text));
}

/** Writes one line of the information grid: its caption and its value. */
void setInfo(Grid* info, InfoRow row, const char* caption, const std::string& value)
{
    info->setCells(0, row, caption);
    info->setCells(1, row, value);
}

} // namespace

void TFormMain::TntButtonCountryReadClick()
{
    SendCommand(Kind::DeviceType);
}

void TFormMain::TntButtonCountryWriteClick()
{
    const int i = ComboBoxSelectCountryACH->ItemIndex();
    if (i >= 0 && i < int(CountryNames.size()))
        SendCommand(DeviceTypeCommand(CountryNames[std::size_t(i)]));
}

void TFormMain::TntButtonWriteRADIOIDClick()
{
    sendFitted(EditRadioIDACH, RadioIdWidth, RadioIdCommand);
}

void TFormMain::TntButtonWirtePCODEClick()
{
    sendFitted(EditPCODE, PcodeWidth, PcodeCommand);
}

void TFormMain::TntButtonSendFSKClick()
{
    // The FSK line goes out unframed and as typed; the radio takes the rest of the line as the text.
    const std::string text = EditFSKDataACH->Text();
    if (text.empty() || text.size() > 230)
        return;
    const std::string line = FskLine(text);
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
    SendCommand(Kind::CustomerCode);
}

void TFormMain::TntButtonWriteCustomerCodeClick()
{
    sendCode(EditCustomerCode, CustomerCodeCommand);
}

void TFormMain::TntButtonReadAreaCodeClick()
{
    SendCommand(Kind::AreaCode);
}

void TFormMain::TntButtonWriteAreaCodeClick()
{
    sendCode(EditAreaCode, AreaCodeCommand);
}

void TFormMain::onInfoReply(const std::string& line)
{
    const InfoReply info = DecodeInfo(line);
    if (info.type == "A")
        TntRadioGroupPava82Type->setItemIndex(0);
    else if (info.type == "B")
        TntRadioGroupPava82Type->setItemIndex(1);
    else
        return;

    // What the variant changes on the pages: 1.4.0 is a B type with 4 W.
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
    if (info.variant != 0) {
        const Variant& v = variants[info.variant - 1];
        LabelWIndecator->setText(QString::fromLatin1(v.caption));
        LabelWIndecator->Tag = info.variant;
        if (v.powerItems[0]) {
            for (ComboBox* power : {AdvComboBoxTxLowPower, AdvComboBoxTxHighPower}) {
                const int index = power->ItemIndex();
                for (int i = 0; i < 3; ++i)
                    power->SetItemText(i, std::string(v.powerItems[i]));
                power->setItemIndex(index);
            }
        }
        AdvTrackBarTxPower500mW->setFormat(QString::fromLatin1(v.format500mW));
        AdvTrackBarTxPower1000mW->setFormat(QString::fromLatin1(v.format1000mW));
    } else {
        LabelWIndecator->setText(QString());
        LabelWIndecator->Tag = 0;
    }

    // The same rule as the type choice: the tab of the radio's type only.
    TntRadioGroupPava82TypeClick();

    setInfo(AdvStringGridInfo, InfoRowType, "PAVA82 TYPE", info.type);
    setInfo(AdvStringGridInfo, InfoRowFirmware, "Firmware Version", info.version);
}

void TFormMain::onDateTimeReply(const std::string& line)
{
    setInfo(AdvStringGridInfo, InfoRowReleaseTime, "FW Release Time", ReplyField(line, 3));
}

void TFormMain::onDeviceSnReply(const std::string& line)
{
    setInfo(AdvStringGridInfo, InfoRowSerialNumber, "SN", DecodeDecimalValue(line));
}

void TFormMain::onAreaCodeReply(const std::string& line)
{
    const std::string code = DecodeDecimalValue(line);
    setInfo(AdvStringGridInfo, InfoRowAreaCode, "Area Code", code);
    EditAreaCode->SetText(code);
    // The radio has answered: the channel tables can be read again after a reconnect.
    TntButtonReadBCH->setVisible(true);
    TntButtonReadACH->setVisible(true);
}

void TFormMain::onCustomerCodeReply(const std::string& line)
{
    EditCustomerCode->SetText(ReplyField(line, 3));
}

void TFormMain::onRadioIdReply(const std::string& line)
{
    EditRadioIDACH->SetText(ReplyField(line, 3));
}

void TFormMain::onPcodeReply(const std::string& line)
{
    EditPCODE->SetText(ReplyField(line, 3));
}

void TFormMain::onDeviceTypeReply(const std::string& line)
{
    const std::string name = ReplyField(line, 3);
    for (std::size_t i = 0; i < CountryNames.size(); ++i) {
        if (name == CountryNames[i]) {
            ComboBoxSelectCountryACH->setItemIndex(int(i));
            return;
        }
    }
    MessageBox(toQ(name), QStringLiteral("Error Country Type"), IconError);
}
