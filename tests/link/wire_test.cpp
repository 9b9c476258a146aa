// The radio's vocabulary without a window: framing, reply kinds, and the
// settings records whose field order the command, the reply and the settings
// file share.

#include <gtest/gtest.h>

#include <string>

#include "link/Wire.h"

namespace {

TEST(Wire, FramesCommandsAndReadsReplyKinds)
{
    // The command is wrapped as the $PAVA82 prefix, a comma, the text, the literal *hh and CR LF.
    EXPECT_EQ(FrameCommand("RCH,7"), "$PAVA82,RCH,7*hh\r\n");
    EXPECT_EQ(FskLine("Hi, *"), "$PAVA82,FSK,Hi, *\r\n"); // unframed, as typed
    EXPECT_EQ(ReplyKind("$PAVA82,BSYS,1,2"), "BSYS");
    EXPECT_EQ(ReplyKind("$PAVA82,TXON"), "TXON");
    // A prefix with an empty kind yields an empty kind.
    EXPECT_EQ(ReplyKind("$PAVA82,"), "");
    EXPECT_EQ(ReplyKind("$pava82,TXON"), "");   // the prefix is compared byte for byte
    EXPECT_EQ(ReplyKind("x$PAVA82,TXON"), "");
    // Fields count from 1 at the prefix: 1 is $PAVA82, 2 is RCH, 3 is "3". Index 4 lies past the
    // end and gives "".
    EXPECT_EQ(ReplyField("$PAVA82,RCH,3", 3), "3");
    EXPECT_EQ(ReplyField("$PAVA82,RCH,3", 4), "");
}

TEST(Wire, InfoGivesTheVariantFromTheSecondPieceOfTheVersion)
{
    // The cases pin which second version pieces give a variant: .4, .1 and .3 do, while .5 and .0
    // give 0. A version with no second piece gives 0, and a line with no type gives an empty type
    // and 0.
    const struct {
        const char* line;
        const char* type;
        int variant;
    } cases[] = {
        {"$PAVA82,INFO,B,1.4.0", "B", 4}, {"$PAVA82,INFO,A,2.1.9", "A", 1}, {"$PAVA82,INFO,A,0.3", "A", 3},
        {"$PAVA82,INFO,B,1.5.0", "B", 0}, {"$PAVA82,INFO,B,1.0.0", "B", 0}, {"$PAVA82,INFO,B,1", "B", 0},
        {"$PAVA82,INFO,C,1.2.0", "C", 2}, {"$PAVA82,INFO", "", 0},
    };
    for (const auto& c : cases) {
        const InfoReply r = DecodeInfo(c.line);
        EXPECT_EQ(r.type, c.type) << c.line;
        EXPECT_EQ(r.variant, c.variant) << c.line;
    }
}

TEST(Wire, SystemSettingsCountPriorityChannelsFromOneOnTheWireOnly)
{
    const BsysSettings values = {0, 31, 1, 2, 255, 3, -1, 4, 0, 1, 1, 0, 1, 0, 2, 3};
    const std::string command = BsysCommand(values);
    // The first two values go out one higher (0 becomes 1, 31 becomes 32). The -1 in seventh place
    // is not shifted, and the decode takes the shift back off.
    EXPECT_EQ(command, "BSYS,1,32,1,2,255,3,-1,4,0,1,1,0,1,0,2,3");
    EXPECT_EQ(DecodeBsys("$PAVA82," + command), values);
}

TEST(Wire, SystemSettingsReplyReadsMissingFieldsAsTheirDefaults)
{
    // Defaults on the wire: channels 1, squelch 3, vox 1, the rest 0.
    EXPECT_EQ(DecodeBsys("$PAVA82,BSYS"), (BsysSettings{0, 0, 0, 0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // An unreadable "x" takes the default 1 and reads 0. A wire 0 reads -1, and an empty field
    // takes its default.
    EXPECT_EQ(DecodeBsys("$PAVA82,BSYS,x,0,,7"), (BsysSettings{0, -1, 0, 7, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // A channel far below 1 cannot overflow into a valid index.
    EXPECT_EQ(DecodeBsys("$PAVA82,BSYS,-2147483648")[BsysTxPriorityChannel], -1);
}

TEST(Wire, FactoryValuesKeepTheirWireOrder)
{
    const FactorySettings values = {512, 75, 400, 525, -300, 200, -150, 40};
    EXPECT_EQ(WFactoryCommand(values), "WFACTORY,512,75,400,525,-300,200,-150,40");
    EXPECT_EQ(DecodeRFactory("$PAVA82,RFACTORY,512,75,400,525,-300,200,-150,40"), values);
    // The unreadable "x" and the missing fields all read 0.
    EXPECT_EQ(DecodeRFactory("$PAVA82,RFACTORY,1,x"), (FactorySettings{1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Wire, TableRequestsAndDeviceCommands)
{
    EXPECT_EQ(RchRequest(199), "RCH,199");
    EXPECT_EQ(BrchRequest(1), "BRCH,1");
    EXPECT_EQ(PchOkCommand(3, -1), "PCHOK,3,-1");
    // The comma, the asterisk and the two non-printing bytes become spaces, and the text is padded
    // with spaces to RadioIdWidth.
    EXPECT_EQ(RadioIdCommand(FitDeviceText("a,b*\x01\xE9", RadioIdWidth)), "RADIOID,a b     ");
    // Eighteen characters are cut to PcodeWidth, leaving the first sixteen.
    EXPECT_EQ(PcodeCommand(FitDeviceText("0123456789ABCDEFGH", PcodeWidth)), "PCODE,0123456789ABCDEF");
    EXPECT_EQ(DeviceTypeCommand("USA_GMRS"), "DEVICE_TYPE,USA_GMRS");
    EXPECT_EQ(AreaCodeCommand("0042"), "AREACODE,0042");
    // The $-marked value 1F is read as hexadecimal and written back as decimal 31.
    EXPECT_EQ(DecodeDecimalValue("$PAVA82,DEVICESN,$1F"), "31");
}

} // namespace
