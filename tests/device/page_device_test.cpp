// The device page: identity replies, the country list, the fitted radio ID and
// PCM code, the FSK line and the customer and area code writes.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/Radio_Config_Tool.h"
#include "tests/support/DevicePageFixture.h"
#include "tests/support/QStringPrint.h"
#include "tests/support/TypeText.h"

namespace {

using Strings = std::vector<std::string>;

// Gives a combo box's item texts in order as std::string, so a whole list compares in one
// EXPECT_EQ.
Strings comboItems(const ComboBox* c)
{
    Strings items;
    for (int i = 0; i < c->count(); ++i)
        items.push_back(fromQ(c->itemText(i)));
    return items;
}

// Adds nothing to DevicePageFixture; the tests use its open, sent, received and responder.
class DevicePageTest : public DevicePageFixture {};

TEST_F(DevicePageTest, InfoSetsVariantPowerItemsLabelsTabsAndGrid)
{
    auto& w = open();
    // Chosen before any reply; each step checks they are still 0 and 3, so a reply that rebuilds
    // the item lists must keep both selections.
    w.AdvComboBoxTxLowPower->setItemIndex(0);
    w.AdvComboBoxTxHighPower->setItemIndex(3);

    const Strings twoWatt = {"0.01 W", "0.5 W", "1 W", "Max Power"};
    const Strings fourWatt = {"0.01 W", "1 W", "4 W", "Max Power"};
    // Steps in order: the power items and labels carry over from one reply to the next.
    struct Step {
        const char* type;
        const char* version;
        const char* caption;
        int variant;
        Strings items;
        const char* label500;
        const char* label1000;
    } steps[] = {
        {"B", "1.4.2", "B (4W)", 4, fourWatt, "Tx Power 1W : %d", "Tx Power 4W : %d"},
        {"B", "2.02", "B (2W)", 2, twoWatt, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},
        {"A", "1.3", "A (4W)", 3, twoWatt, "Tx Power 1W : %d", "Tx Power 4W : %d"},
        {"B", "1.4", "B (4W)", 4, fourWatt, "Tx Power 1W : %d", "Tx Power 4W : %d"},
        {"A", "0.1.0", "A (2W)", 1, fourWatt, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},
        {"B", "7", "", 0, fourWatt, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},  // no ".": variant 0
        {"A", "1.x", "", 0, fourWatt, "Tx Power 0.5W : %d", "Tx Power 1W : %d"},
    };
    // Each step's expected items and formats depend on the replies before it, so the steps must
    // not be reordered or run alone.
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.type) + " " + s.version);
        w.onInfoReply(std::string("$PAVA82,INFO,") + s.type + "," + s.version);
        EXPECT_EQ(w.LabelWIndecator->text(), s.caption);
        EXPECT_EQ(w.DeviceVariant(), s.variant);
        EXPECT_EQ(comboItems(w.AdvComboBoxTxLowPower), s.items);
        EXPECT_EQ(comboItems(w.AdvComboBoxTxHighPower), s.items);
        EXPECT_EQ(w.AdvComboBoxTxLowPower->ItemIndex(), 0);
        EXPECT_EQ(w.AdvComboBoxTxHighPower->ItemIndex(), 3);
        EXPECT_EQ(w.AdvTrackBarTxPower500mW->Format(), s.label500);
        EXPECT_EQ(w.AdvTrackBarTxPower1000mW->Format(), s.label1000);
        // Type A selects radio item 0 and shows only the A tab; B selects item 1 and shows only
        // the B tab.
        const bool a = std::string(s.type) == "A";
        EXPECT_EQ(w.TntRadioGroupPava82Type->ItemIndex(), a ? 0 : 1);
        EXPECT_EQ(w.TntTabSheetAType->TabVisible(), a);
        EXPECT_EQ(w.TntTabSheetBType->TabVisible(), !a);
        EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 0), "PAVA82 TYPE");
        EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), s.type);
        EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 1), "Firmware Version");
        EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 1), s.version);
    }
    // The label shows the new format with the slider's position.
    EXPECT_EQ(w.AdvTrackBarTxPower1000mW->LabelText(),
              "Tx Power 1W : " + QString::number(w.AdvTrackBarTxPower1000mW->Position()));
}

/** The contrast ratio of two colours (1 to 21), from their relative luminance. */
double Contrast(QColor a, QColor b)
{
    // sRGB relative luminance: each channel is linearised, then weighted 0.2126, 0.7152 and
    // 0.0722.
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // 0.05 on both sides keeps black finite: white against black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On a dark colour scheme the information grid is as readable as on a light one: its blue
// text keeps a background of its own.
TEST_F(DevicePageTest, InformationGridCanBeReadOnADarkColourScheme)
{
    // Style and palette are application-wide, so both are saved here and put back at the end for
    // the tests that follow.
    QStyle* const style = QApplication::style();
    const QString styleName = style->name();
    const QPalette light = QApplication::palette();
    // Fusion paints with the palette set below, so the dark colours actually reach the grid.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette dark;
    for (const auto& [role, colour] : {std::pair{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                       {QPalette::WindowText, QColor(Qt::white)},
                                       {QPalette::Base, QColor(0x2a, 0x2a, 0x2a)},
                                       {QPalette::AlternateBase, QColor(0x35, 0x35, 0x35)},
                                       {QPalette::Text, QColor(Qt::white)},
                                       {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                       {QPalette::ButtonText, QColor(Qt::white)},
                                       {QPalette::Highlight, QColor(0x2a, 0x82, 0xda)},
                                       {QPalette::HighlightedText, QColor(Qt::black)}})
        dark.setColor(role, colour);
    QApplication::setPalette(dark);

    auto& w = open();
    // These four replies fill the rows checked below, so every checked cell has text.
    w.onInfoReply("$PAVA82,INFO,B,1.4.2");
    w.onDeviceSnReply("$PAVA82,DEVICESN,7734");
    w.onAreaCodeReply("$PAVA82,AREACODE,1234");
    Grid* info = w.AdvStringGridInfo;
    info->setCurrentCell(-1, -1); // no cell drawn as selected
    // Renders the viewport to an image, so the colours compared are the pixels actually painted.
    const QImage shot = info->viewport()->grab().toImage();
    for (int row : {InfoRowType, InfoRowFirmware, InfoRowSerialNumber, InfoRowAreaCode}) {
        for (int col : {0, 1}) {
            SCOPED_TRACE("cell " + std::to_string(col) + "," + std::to_string(row));
            ASSERT_FALSE(info->Cells(col, row).empty());
            // Inset by 2 pixels on each side so the grid lines at the cell edges stay out of the
            // sample.
            const QRect cell = info->visualRect(info->model()->index(row, col)).adjusted(2, 2, -2, -2);
            // The inset top-left pixel is taken as the cell's background colour.
            const QColor background = shot.pixelColor(cell.topLeft());
            // Starts at 1, the ratio of a colour with itself; the cell passes when some pixel, a
            // stroke of its text, stands out by more than 4.5.
            double best = 1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    best = std::max(best, Contrast(shot.pixelColor(x, y), background));
            EXPECT_GT(best, 4.5) << "the text against " << background.name().toStdString();
        }
    }
    destroyWindow();
    QApplication::setPalette(light);
    QApplication::setStyle(styleName);
}

TEST_F(DevicePageTest, InfoOfAnotherTypeChangesNothing)
{
    auto& w = open();
    w.onInfoReply("$PAVA82,INFO,B,1.4.2");
    // A type other than exactly A or B, a lowercase letter, an empty type and a reply without
    // fields each leave everything the B 1.4.2 reply set.
    for (const char* line : {"$PAVA82,INFO,C,1.2.0", "$PAVA82,INFO,a,1.1.0", "$PAVA82,INFO,b,1.2.0",
                             "$PAVA82,INFO,,1.1.0", "$PAVA82,INFO"}) {
        SCOPED_TRACE(line);
        w.onInfoReply(line);
        EXPECT_EQ(w.DeviceVariant(), 4);
        EXPECT_EQ(w.LabelWIndecator->text(), "B (4W)");
        EXPECT_EQ(w.TntRadioGroupPava82Type->ItemIndex(), 1);
        EXPECT_TRUE(w.TntTabSheetBType->TabVisible());
        EXPECT_FALSE(w.TntTabSheetAType->TabVisible());
        EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 0), "B");
        EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 1), "1.4.2");
        EXPECT_EQ(fromQ(w.AdvComboBoxTxLowPower->itemText(2)), "4 W");
        EXPECT_EQ(w.AdvTrackBarTxPower500mW->Format(), "Tx Power 1W : %d");
    }
}

TEST_F(DevicePageTest, ValueReplies)
{
    auto& w = open();
    const std::string tenChars = "ABCDEFGHIJ";
    // The serial is read as a number: SN-77 is none and shows 0, while -0012 shows -12.
    w.onDeviceSnReply("$PAVA82,DEVICESN,SN-77");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 2), "SN");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 2), "0");
    w.onDeviceSnReply("$PAVA82,DEVICESN,-0012");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 2), "-12");
    w.onDateTimeReply("$PAVA82,DATETIME,2019/03/01 10:22");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 4), "FW Release Time");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 4), "2019/03/01 10:22");
    // The customer code is shown as received, leading space and hex prefix included, with no
    // number parsing.
    w.onCustomerCodeReply("$PAVA82,CUSTOMERCODE, 0x1F");
    EXPECT_EQ(w.EditCustomerCode->Text(), " 0x1F");
    w.onRadioIdReply("$PAVA82,RADIOID," + tenChars);
    EXPECT_EQ(w.EditRadioIDACH->Text(), tenChars); // longer than the typing limit, kept whole
    w.onPcodeReply("$PAVA82,PCODE,");
    EXPECT_EQ(w.EditPCODE->Text(), "");
    w.onDeviceSnReply("$PAVA82,DONE"); // a missing field reads as 0
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 2), "0");
}

TEST_F(DevicePageTest, AreaCodeShowsNumberAndBothReadButtons)
{
    auto& w = open();
    // Both read buttons are hidden first, so the checks below prove the area-code reply shows
    // them.
    w.TntButtonReadACH->setVisible(false);
    w.TntButtonReadBCH->setVisible(false);
    w.onAreaCodeReply("$PAVA82,AREACODE,0042");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(0, 3), "Area Code");
    EXPECT_EQ(w.AdvStringGridInfo->Cells(1, 3), "42");
    EXPECT_EQ(w.EditAreaCode->Text(), "42");
    EXPECT_FALSE(w.TntButtonReadACH->isHidden());
    EXPECT_FALSE(w.TntButtonReadBCH->isHidden());
    // A value that is not a number puts 0 in the edit.
    w.onAreaCodeReply("$PAVA82,AREACODE,north");
    EXPECT_EQ(w.EditAreaCode->Text(), "0");
}

TEST_F(DevicePageTest, DeviceTypeSelectsTheCountryOrReportsTheName)
{
    auto& w = open();
    struct Case {
        const char* name;
        int selected; // -1: the box shows the name and the selection stays
    } cases[] = {
        {"USA_GMRS", 12}, {"PROGRAM", 0}, {"usa_gmrs", -1}, {"EUROPE_PMR ", -1}, {"", -1},
    };
    // USA_GMRS and PROGRAM match list entries 12 and 0. A name differing only in case or by a
    // trailing space, or an empty one, matches nothing: one message box reports it and the
    // selection stays at 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w.ComboBoxSelectCountryACH->setItemIndex(5);
        // Cleared so each case sees only the messages it caused.
        responder->shown.clear();
        w.onDeviceTypeReply(std::string("$PAVA82,DEVICE_TYPE,") + c.name);
        if (c.selected >= 0) {
            EXPECT_EQ(w.ComboBoxSelectCountryACH->ItemIndex(), c.selected);
            EXPECT_TRUE(responder->shown.empty());
        } else {
            EXPECT_EQ(w.ComboBoxSelectCountryACH->ItemIndex(), 5);
            ASSERT_EQ(responder->shown.size(), 1u);
            EXPECT_EQ(responder->shown[0].text, c.name);
            EXPECT_EQ(responder->shown[0].caption, "Error Country Type");
            EXPECT_EQ(responder->shown[0].flags, 16);
        }
    }
}

TEST_F(DevicePageTest, CountryReadAndWrite)
{
    auto& w = open();
    // Read sends the bare DEVICE_TYPE query, item 4 writes EUROPE_PMR, and no selection (-1)
    // writes nothing.
    w.TntButtonCountryRead->Click();
    w.ComboBoxSelectCountryACH->setItemIndex(4);
    w.TntButtonCountryWrite->Click();
    w.ComboBoxSelectCountryACH->setItemIndex(-1);
    w.TntButtonCountryWrite->Click();
    EXPECT_EQ(sent(), (Strings{"DEVICE_TYPE", "DEVICE_TYPE,EUROPE_PMR"}));
}

TEST_F(DevicePageTest, RadioIdAndPcmCodeAreFittedToOneCleanField)
{
    auto& w = open();
    struct Case {
        Edit* edit;
        Button* write;
        std::string typed, fitted, legend;
    } cases[] = {
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "AB", "AB      ", "padded"},
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "A*,B", "A  B    ", "separators blanked"},
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "ABCDEFGHIJ", "ABCDEFGH", "cut"},
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "Pava82,*", "Pava82  ", "separators past position 5"},
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "\x01\x7F\xE9~ x\tyz", "   ~ x y", "non-ASCII and control bytes"},
        {w.EditPCODE, w.TntButtonWirtePCODE, "12345", "12345           ", "PCM code padded to 16"},
        {w.EditPCODE, w.TntButtonWirtePCODE, "0123456789,*ABCDEF", "0123456789  ABCD", "PCM code cut and cleaned"},
    };
    // Radio ID is fitted to 8 bytes and the PCM code to 16: cut if longer, padded with spaces if
    // shorter, and ',', '*' and every byte outside printable ASCII become a space. E.g. the 9
    // bytes 0x01, 0x7F, 0xE9, ~, space, x, tab, y, z are cut to 8 and give three spaces, ~, space,
    // x, space, y.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        c.edit->SetText(c.typed);
        c.write->Click();
        // The edit is rewritten with the fitted text, and exactly that text goes out framed.
        EXPECT_EQ(c.edit->Text(), c.fitted);
        const std::string kind = c.edit == w.EditPCODE ? "PCODE," : "RADIOID,";
        const auto lines = received();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text, kind + c.fitted);
        EXPECT_TRUE(lines[0].framed);
    }

    // Closed port: nothing goes out, the edit is fitted all the same.
    ComPort.Close();
    // With the port closed nothing is sent, yet the edit is still fitted to 8 bytes.
    w.EditRadioIDACH->SetText("X");
    w.TntButtonWriteRADIOID->Click();
    EXPECT_EQ(w.EditRadioIDACH->Text(), "X       ");
}

TEST_F(DevicePageTest, CodesGoOutAsTypedOnlyWhenTheyReadAsNonZero)
{
    auto& w = open();
    // A write goes out only when the text reads as a non-zero number: 0, -0, letters, empty text
    // and 12 with a trailing space do not; -5, a leading space, $1F and 0x10 do. What goes out is
    // the text as typed, not a reformatted number.
    struct Case {
        const char* typed;
        bool sends;
    } cases[] = {
        {"0", false}, {"abc", false}, {"12 ", false}, {"", false}, {"-0", false},
        {"-5", true}, {" 12", true},  {"$1F", true},  {"0x10", true},
    };
    struct Target {
        Edit* edit;
        Button* write;
        std::string kind;
    } targets[] = {
        {w.EditCustomerCode, w.TntButtonWriteCustomerCode, "CUSTOMERCODE,"},
        {w.EditAreaCode, w.TntButtonWriteAreaCode, "AREACODE,"},
    };
    // Both code edits follow one rule; sent() is read after every click, so each case is judged on
    // its own line.
    for (const auto& t : targets) {
        for (const auto& c : cases) {
            SCOPED_TRACE(t.kind + "'" + c.typed + "'");
            t.edit->SetText(c.typed);
            t.write->Click();
            EXPECT_EQ(sent(), c.sends ? Strings{t.kind + c.typed} : Strings{});
        }
    }
    // Each read button sends its bare query, in click order.
    w.TntButtonReadCustomerCode->Click();
    w.TntButtonReadAreaCode->Click();
    EXPECT_EQ(sent(), (Strings{"CUSTOMERCODE", "AREACODE"}));
}

TEST_F(DevicePageTest, FskLineGoesOutRawForOneTo230Bytes)
{
    auto& w = open();
    // The FSK line goes out raw, not framed: ',' and '*' stay as typed between $PAVA82,FSK, and CR
    // LF.
    w.EditFSKDataACH->SetText("a*,b");
    w.TntButtonSendFSK->Click();
    auto lines = received();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].raw, "$PAVA82,FSK,a*,b\r\n");

    // Lengths at and just past the limits: empty text and 231 bytes send nothing, 230 bytes go out
    // whole.
    for (std::size_t length : {std::size_t(0), std::size_t(230), std::size_t(231)}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'z');
        w.EditFSKDataACH->SetText(text);
        w.TntButtonSendFSK->Click();
        lines = received();
        if (length == 230) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].raw, "$PAVA82,FSK," + text + "\r\n");
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// The edits hold 8-bit texts: a letter without an 8-bit code is refused as it is typed or
// pasted, so what the edit shows, the byte count and the bytes on the wire agree.
TEST_F(DevicePageTest, TextEditsTakeOnlyLettersThatHaveAnEightBitCode)
{
    auto& w = open();
    struct Case {
        Edit* edit;
        Button* send;
        std::string wire; // the line the radio gets for the text "abcd\xE9"
    } cases[] = {
        {w.EditFSKDataACH, w.TntButtonSendFSK, "$PAVA82,FSK,abcd\xE9\r\n"},
        {w.EditRadioIDACH, w.TntButtonWriteRADIOID, "RADIOID,abcd    "},
        {w.EditPCODE, w.TntButtonWirtePCODE, "PCODE,abcd            "},
    };
    // Each edit is emptied and focused, then fed text through key events and through the
    // clipboard.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        c.edit->SetText("");
        c.edit->setFocus();
        // No letter of this Cyrillic word has an 8-bit code, so the edit stays empty.
        typeText(c.edit, QStringLiteral("\u041F\u0440\u0438\u0432\u0435\u0442"));
        EXPECT_EQ(c.edit->text(), QString());
        // abc is kept; the euro sign, which has no 8-bit code, is dropped.
        typeText(c.edit, QStringLiteral("abc\u20AC"));
        EXPECT_EQ(c.edit->text(), QStringLiteral("abc"));
        QGuiApplication::clipboard()->setText(QStringLiteral("x\u20ACy"));
        // A paste holding any refused letter is refused whole: not even x and y get in.
        QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.edit->text(), QStringLiteral("abc"));
        QGuiApplication::clipboard()->setText(QStringLiteral("d\u00E9"));
        // é has an 8-bit code, so the paste is taken, and Text() carries it as the single byte
        // 0xE9.
        QTest::keyClick(c.edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(c.edit->text(), QStringLiteral("abcd\u00E9"));
        EXPECT_EQ(c.edit->Text(), "abcd\xE9");
        if (c.edit == w.EditFSKDataACH) {
            // Five letters count as five bytes, é included.
            EXPECT_EQ(w.TntGroupBoxFSKSend->title(), "FSK Send  (Total 5 Bytes)");
        }
        c.send->Click();
        const auto lines = received();
        ASSERT_EQ(lines.size(), 1u);
        // FSK goes out raw and the other two framed; the radio ID pads abcdé to 8 bytes and the
        // PCM code to 16.
        EXPECT_EQ(lines[0].framed ? lines[0].text : lines[0].raw, c.wire);
    }
}

TEST_F(DevicePageTest, FskCaptionCountsTheBytes)
{
    auto& w = open();
    // While the edit has never changed, the caption has no count.
    EXPECT_EQ(w.TntGroupBoxFSKSend->title(), "FSK Send");
    w.EditFSKDataACH->SetText("abc");
    EXPECT_EQ(w.TntGroupBoxFSKSend->title(), "FSK Send  (Total 3 Bytes)");
    w.EditFSKDataACH->SetText(std::string(12, 'q'));
    EXPECT_EQ(w.TntGroupBoxFSKSend->title(), "FSK Send  (Total 12 Bytes)");
    // Bytes are counted, not letters of any wider code: two é are two bytes.
    w.EditFSKDataACH->SetText("\xE9\xE9");
    EXPECT_EQ(w.TntGroupBoxFSKSend->title(), "FSK Send  (Total 2 Bytes)");

    // A translated caption keeps its own characters.
    w.TntGroupBoxFSKSend->setTitle(QStringLiteral("FSK \u53D1\u9001"));
    // The count is appended to whatever caption is set, here a translated one, after two spaces;
    // an emptied edit shows 0.
    w.EditFSKDataACH->SetText("");
    EXPECT_EQ(w.TntGroupBoxFSKSend->title(), QStringLiteral("FSK \u53D1\u9001  (Total 0 Bytes)"));
}

} // namespace
