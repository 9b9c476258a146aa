// What the table transfers put on the wire and read back, without a window:
// the hertz of PCH and BPCH, the checks of the RCH reply and the PCH echo, and
// the B record between the row's cell texts and the BPCH and BRCH fields.

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

#include "channels/ChannelMath.h"
#include "channels/ChannelRow.h"
#include "channels/ToneTables.h"
#include "link/Wire.h"

namespace {

// Each case traces whole hertz cut from the product and then rounded to a multiple of ten. For
// example, 446.0000049 MHz gives 446000004.9 Hz, which is cut to 446000004, and its last digit 4
// rounds down to 446000000. 446.0000051 reaches 446000005 and rounds up to 446000010. A value with
// no 32-bit result comes out as INT32_MIN.
TEST(TransferHz, PchTruncatesThenRoundsToTenHertz)
{
    struct Case {
        double mhz;
        int64_t hz;
        const char* legend;
    } cases[] = {
        {446.0, 446000000, "whole"},
        {446.0000001, 446000000, "a fraction is cut"},
        {446.000001, 446000000, "1 goes down"},
        {446.0000049, 446000000, "4.9 is cut to 4, which goes down"},
        {446.0000051, 446000010, "5 goes up"},
        {446.0000099, 446000010, "9 goes up"},
        {446.00625, 446006250, "raster value whose product falls short"},
        {462.56875, 462568750, "raster value"},
        {0.0, 0, "unparsed cell"},
        {1e30, INT32_MIN, "no 32-bit value"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PchHz(c.mhz), c.hz) << c.legend;
    // The cell texts are parsed to hertz before the command is built, so the raster value whose
    // product falls short still goes out as 446006250, followed by the second cell's 400100000 in
    // argument order.
    EXPECT_EQ(PchCommand(3, PchHzOfCell("446.00625"), PchHzOfCell("400.10000")), "PCH,3,446006250,400100000");
}

// Unlike PCH, BPCH rounds to the nearest hertz with no ten-hertz step. 446.0000006 MHz is
// 446000000.6 Hz and becomes 446000001, where PchHz would give 446000000. 481.99999 keeps
// 481999990, and a value with no 32-bit result gives INT32_MIN.
TEST(TransferHz, BpchRoundsToTheNearestHertz)
{
    struct Case {
        double mhz;
        int32_t hz;
    } cases[] = {
        {446.0000004, 446000000}, {446.0000006, 446000001}, {446.00625, 446006250},
        {481.99999, 481999990},   {450.0, 450000000},       {-1e30, INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BpchHz(c.mhz), c.hz) << c.mhz;
}

// The cases bound both checks: the index runs from 1 to 199 and each frequency from 400000000 to
// 482000000 Hz inclusive. Only the RCH reply also needs a nonzero total no smaller than the index,
// so total 0 and an index past the total still pass as a PCH echo.
TEST(TransferReplies, RchAndPchChecks)
{
    struct Case {
        uint32_t total, index, tx, rx;
        bool rch, pch;  // valid as RCH reply / as PCH echo (which has no total)
        const char* legend;
    } cases[] = {
        {5, 3, 430000000, 430000000, true, true, "plain"},
        {0, 1, 430000000, 430000000, false, true, "total 0"},
        {5, 6, 430000000, 430000000, false, true, "index past the total"},
        {199, 199, 430000000, 430000000, true, true, "last channel"},
        {250, 200, 430000000, 430000000, false, false, "index 200"},
        {5, 0, 430000000, 430000000, false, false, "index 0"},
        {5, 1, 400000000, 482000000, true, true, "both limits"},
        {5, 1, 399999999, 430000000, false, false, "Tx one hertz low"},
        {5, 1, 482000001, 430000000, false, false, "Tx one hertz high"},
        {5, 1, 430000000, 399999999, false, false, "Rx one hertz low"},
        {5, 1, 430000000, 482000001, false, false, "Rx one hertz high"},
        {UINT32_MAX, 3, 430000000, 430000000, true, true, "negative total reads as a huge one"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ((RchReply{c.total, c.index, c.tx, c.rx, 0}.valid()), c.rch) << c.legend;
        EXPECT_EQ((PchEcho{c.index, c.tx, c.rx}.valid()), c.pch) << c.legend;
    }

    // Fields decode as unsigned, so "-1" wraps to UINT32_MAX, which then passes the total check. A
    // field that is not an integer, such as "x", gives 0, while the band field stays signed and
    // keeps -5.
    const RchReply r = DecodeRch("$PAVA82,RCH,-1,7,430000000,x,-5");
    EXPECT_EQ(r.total, UINT32_MAX);
    EXPECT_EQ(r.index, 7u);
    EXPECT_EQ(r.txHz, 430000000u);
    EXPECT_EQ(r.rxHz, 0u);  // not an integer: 0
    EXPECT_EQ(r.band, -5);
    // The negative Rx wraps to 3864967296, far above 482000000 Hz, so the echo fails its check.
    const PchEcho e = DecodePch("$PAVA82,PCH,12,430000000,-430000000");
    EXPECT_EQ(e.index, 12u);
    EXPECT_EQ(e.rxHz, uint32_t(-430000000));
    EXPECT_FALSE(e.valid());
}

// Only the low bits of each field survive. Channel 257 reads as 1, scrambler 41 (binary 101001)
// keeps its low five bits, 9, and a flag field of 2 counts as 0. Channels 0 and 33 are kept as
// they are, out of range, so the row check can still reject them.
TEST(TransferReplies, BrchRecordKeepsLowBitsAndMapsToCells)
{
    struct Case {
        const char* line;
        BchCells cells;
        const char* legend;
    } cases[] = {
        {"$PAVA82,BRCH,3,446006250,446012500,52496,16536578,Hello   ,1,1,1,9,1,1,1,1,1",
         {"3", "Hello   ", "446.00625", "446.01250", "171.CTS79.7", "1296.TONE A #", "1.Name", "1.Narrow", "1.High",
          "9.Code 9", "1", "1", "1", "1", "1"},
         "every value set"},
        {"$PAVA82,BRCH,257,430000000,430000000,305419896,0,AB,2,0,2,0,0,2,0,2,0",
         {"1", "AB", "430.00000", "430.00000", "0.OFF", "0.OFF", "0.Number", "0.Wide", "0.Low", "0. OFF", "0", "0", "0",
          "0", "0"},
         "channel 257 is 1, unknown tone, short name, only the lowest bit counts"},
        {"$PAVA82,BRCH,33,430000000,430000000,0,0,ABCDEFGHIJ,1,1,0,13,1,0,1,0,1",
         {"33", "ABCDEFGH", "430.00000", "430.00000", "0.OFF", "0.OFF", "1.Name", "1.Narrow", "0.Low", "0. OFF", "1", "0",
          "1", "0", "1"},
         "channel 33 kept for the check, long name cut, scrambler 13 has no text"},
        {"$PAVA82,BRCH,0,-1,x,,,,,,,41", {"0", "", "4294.96729", "0.00000", "0.OFF", "0.OFF", "0.Number", "0.Wide", "0.Low",
                                          "9.Code 9", "0", "0", "0", "0", "0"},
         "channel 0, missing and odd fields, scrambler 41 keeps 5 bits (9)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BchRowFromRecord(DecodeBrch(c.line)), c.cells) << c.legend;

    // Channel 511 keeps its low eight bits, 255. In flags1 the scrambler 31 fills bits 0 to 4, and
    // the two other set fields of that group take bits 5 and 6.
    const BchRecord r = DecodeBrch("$PAVA82,BRCH,511,1,2,3,4,N,1,0,1,31,0,1,0,1,0");
    EXPECT_EQ(r.channel, 255);
    EXPECT_EQ(r.flags1, 0x1F | 1 << 5 | 1 << 6);
    EXPECT_EQ(r.flags2, 1 | 1 << 3);  // compandor and busy
}

// The name is cut or padded to eight characters with commas and asterisks turned into spaces, so
// "A,B*C" becomes "A B C   " and cannot split the comma-separated command. A comma in the Tx cell
// is read as a decimal point, giving 446006250.
TEST(TransferCommands, BpchCarriesCodesAndAnEightCharacterName)
{
    const BchCells row = {"3", "A,B*C", "446,00625", "400.1", "171.CTS79.7", "1296.TONE A #",
                                          "1.Name", "0.Wide", "1.High", "9.Code 9", "1", "0", "1", "0", "1"};
    EXPECT_EQ(BpchCommand(BchRowToRecord(row)), "BPCH,3,446006250,400100000,52496,16536578,A B C   ,1,0,1,9,1,0,1,0,1");

    BchCells other = row;
    other[BchColName] = "EIGHT*,8";
    EXPECT_EQ(BpchCommand(BchRowToRecord(other)), "BPCH,3,446006250,400100000,52496,16536578,EIGHT  8,1,0,1,9,1,0,1,0,1");
    // Nine characters are cut to the first eight, "NINE CHA".
    other[BchColName] = "NINE CHARS";
    other[BchColTxFreq] = "";       // unparsed: 450 MHz
    other[BchColTxTone] = "7777.X"; // past the table (the row check rules it out): entry 0
    EXPECT_EQ(BpchCommand(BchRowToRecord(other)), "BPCH,3,450000000,400100000,0,16536578,NINE CHA,1,0,1,9,1,0,1,0,1");
}

// Row 7 sets a nondefault name, both frequencies, tone, show, power, scrambler and flags, while
// row 32 keeps the defaults with a blank name, so both a full and a nearly plain record make the
// trip.
TEST(TransferCommands, RowInNormalFormComesBackFromTheRadioCellForCell)
{
    // The radio answers a BPCH with a BRCH of the same values: the fields the row goes out
    // as must read back into the same cells, column for column.
    BchCells named = DefaultBchRow(7);
    named[BchColName] = "Named   ";
    named[BchColTxFreq] = "462.56875";
    named[BchColRxFreq] = "400.00500";
    named[BchColTxTone] = ToneNames[1300];
    named[BchColShowCh] = ShowChItems[0];
    named[BchColTxPower] = TxPowerItems[1];
    named[BchColScrambler] = ScramblerItems[9];
    named[BchColCompandor] = named[BchColBusyNotTx] = "1";
    named[BchColSendId] = "0";
    BchCells plain = DefaultBchRow(32);
    plain[BchColName] = "        ";
    plain[BchColTxFreq] = plain[BchColRxFreq] = "446.00625";
    for (const BchCells& row : {named, plain}) {
        const std::string bpch = BpchCommand(BchRowToRecord(row));
        ASSERT_EQ(bpch.rfind("BPCH,", 0), 0u);
        // Dropping the five characters of "BPCH," and adding the reply prefix turns the command
        // into the line the radio would echo.
        EXPECT_EQ(BchRowFromRecord(DecodeBrch("$PAVA82,BRCH," + bpch.substr(5))), row) << bpch;
    }
}

} // namespace
