/*
 * Checks the tone tables behind the tone columns: ToneNames and ToneCodes, which share indices 0
 * to ToneCount - 1, the label and scrambler lists, and the legend text. Static initialisation must
 * already have filled the tables when the first test runs, and a later call to InitToneTables must
 * leave them as they were. The index ranges from 1 to 1295 each have their own code layout, which
 * NamesAndCodesAgree compares with the name text. IndexOfCode checks ToneIndexOfCode, the reverse
 * lookup. The special CTCSS range is compared with a compact text listing that listedSpecialCtcss
 * expands into tenths of a hertz.
 */
#include "channels/ToneTables.h"

#include "app/TextFunctions.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Runs before anything in this file calls InitToneTables: the static
// initialiser must already have filled the tables.
TEST(ToneTables, FilledBeforeMain)
{
    EXPECT_EQ(ToneNames.size(), size_t(ToneCount));
    EXPECT_EQ(ScramblerItems.size(), 10u);
}

TEST(ToneTables, TellingRows)
{
    const struct
    {
        int index;
        const char* name;
        uint32_t code;
    } rows[] = {
        {0, "0.OFF", 0x00000000},
        {1, "1.DCS23I", 0x00000101},
        {83, "83.DCS754I", 0x00005301},
        {84, "84.DCS23N", 0x00006504},
        {166, "166.DCS754N", 0x0000B704},
        {167, "167.CTS67", 0x0000C910},
        {171, "171.CTS79.7", 0x0000CD10},
        {178, "178.CTS100", 0x0000D410},
        {205, "205.CTS69.3", 0x0000EF10},
        {217, "217.CTS254.1", 0x0000FB10},
        {218, "218.DCS36I #", 0x00245402},
        {230, "230.DCS356I #", 0x01645402},
        {237, "237.DCS526I #", 0x020E5402},
        {238, "238.DCS36N #", 0x0024B808},
        {245, "245.DCS252N #", 0x00FCB808},
        {257, "257.DCS526N #", 0x020EB808},
        {258, "258.CTS60 #", 0x0258FC20},
        {259, "259.CTS60.1 #", 0x0259FC20},
        {440, "440.CTS79.7 #", 0x031DFC20},
        {1000, "1000.CTS178.5 #", 0x06F9FC20},
        {1293, "1293.CTS269 #", 0x0A82FC20},
        {1295, "1295.CTS269.7 #", 0x0A89FC20},
        {1296, "1296.TONE A #", 0x00FC5402},
        {1297, "1297.TONE B #", 0x0164B808},
        {1298, "1298.TONE C #", 0x0309FC20},
        {1299, "1299.TONE D #", 0x058FFC20},
        {1300, "1300.TONE E #", 0x0832FC20},
    };
    // Each row pins one index at a range boundary or a notable tone; the trace names the index
    // when a name or code differs.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(ToneNames[r.index], r.name);
        EXPECT_EQ(ToneCodes[r.index], r.code);
    }
}

TEST(ToneTables, Invariants)
{
    ASSERT_EQ(ToneNames.size(), size_t(ToneCount));
    std::set<std::string> names;
    std::set<uint32_t> codes;
    for (int i = 0; i < ToneCount; ++i) {
        SCOPED_TRACE(ToneNames[i]);
        names.insert(ToneNames[i]);
        codes.insert(ToneCodes[i]);
        // The text before the first "." is the index, as the row check reads it.
        EXPECT_EQ(ToneNames[i].rfind(std::to_string(i) + ".", 0), 0u);
        EXPECT_EQ(StrToIntDef(GetField(ToneNames[i], ".", 1), -1), i);
        EXPECT_EQ(ToneNames[i].find(".0"), std::string::npos); // whole hertz carry no ".0"
        // Only the OFF entry has code 0, so a zero code cannot be confused with any real tone.
        EXPECT_EQ(ToneCodes[i] == 0, i == 0);
        // Because every code is distinct (checked below), the reverse lookup must return exactly
        // the index the code came from.
        EXPECT_EQ(ToneIndexOfCode(ToneCodes[i]), i);
    }
    // The set sizes prove that no two entries share a name or a code.
    EXPECT_EQ(names.size(), size_t(ToneCount));
    EXPECT_EQ(codes.size(), size_t(ToneCount));
}

// Turns a hertz text with at most one decimal into tenths, so "79.7" gives 797 and "100" gives
// 1000; a second decimal digit fails the expectation.
int tenthsOf(const std::string& hz)
{
    const size_t dot = hz.find('.');
    if (dot == std::string::npos)
        return std::stoi(hz) * 10;
    EXPECT_EQ(hz.size(), dot + 2) << hz;
    return std::stoi(hz.substr(0, dot)) * 10 + (hz[dot + 1] - '0');
}

// Every entry's name and code tell the same tone, by the layout of its range.
TEST(ToneTables, NamesAndCodesAgree)
{
    // after drops the index and its dot, so "171.CTS79.7" gives "CTS79.7"; field pulls a bit field
    // out of the code.
    auto after = [](int i) { return ToneNames[i].substr(ToneNames[i].find('.') + 1); };
    auto field = [](int i, int shift, uint32_t mask) { return (ToneCodes[i] >> shift) & mask; };
    std::vector<std::string> standardDcs;
    for (int i = 1; i <= 83; ++i) {
        const std::string t = after(i);
        ASSERT_TRUE(t.starts_with("DCS") && t.ends_with("I")) << t;
        standardDcs.push_back(t.substr(3, t.size() - 4));
        // The index sits in the second byte with kind bits 0x01, so index 83 gives 0x5301.
        EXPECT_EQ(ToneCodes[i], uint32_t(i) << 8 | 0x01);
    }
    for (int i = 84; i <= 166; ++i) {
        EXPECT_EQ(after(i), "DCS" + standardDcs[i - 84] + "N");
        // The second byte counts on from 101, so index 84 gives 0x6504 and index 166 gives 0xB704.
        EXPECT_EQ(ToneCodes[i], uint32_t(100 + i - 83) << 8 | 0x04);
    }
    for (int i = 167; i <= 217; ++i) {
        ASSERT_TRUE(after(i).starts_with("CTS")) << after(i);
        // The second byte counts on from 201, so index 167 gives 0xC910.
        EXPECT_EQ(ToneCodes[i], uint32_t(200 + i - 166) << 8 | 0x10);
    }
    for (int i = 218; i <= 257; ++i) {
        const std::string t = after(i);
        const bool iRange = i < 238;
        ASSERT_TRUE(t.starts_with("DCS") && t.ends_with(iRange ? "I #" : "N #")) << t;
        // The top 16 bits hold the DCS number as written in decimal: std::stoi reads "36I #" as
        // 36, which is 0x24 in 0x00245402.
        EXPECT_EQ(field(i, 16, 0xFFFF), uint32_t(std::stoi(t.substr(3))));
        EXPECT_EQ(ToneCodes[i] & 0xFFFF, iRange ? 0x5402u : 0xB808u);
    }
    // The top 16 bits hold the tone in tenths, so "CTS79.7 #" yields "79.7" and 797, which is
    // 0x031D.
    for (int i = 258; i <= 1295; ++i) {
        const std::string t = after(i);
        ASSERT_TRUE(t.starts_with("CTS") && t.ends_with(" #")) << t;
        EXPECT_EQ(field(i, 16, 0xFFFF), uint32_t(tenthsOf(t.substr(3, t.size() - 5))));
        EXPECT_EQ(ToneCodes[i] & 0xFFFF, 0xFC20u);
    }
}

// The special CTCSS set as listed for the radio: per row the whole hertz, then
// for +0 to +9 the tenths that belong to the set.
const char* const kSpecialCtcssListing =
    "60 0-9 0-9 0-4,6-9 0-9 0-6,8,9 0-9 0-9 1-9 0-9 0-2,4-9\n"
    "70 0-9 0-8 0-9 0-7,9 0-3,5-9 1-9 0-6,8,9 1-6 0-5,7-9 0-5,7-9\n"
    "80 0-4,6-9 0-2,4-9 1-4,7-9 0,1,3-8 0-4,6-9 0,2,3,5,6,8,9 0,1,3-6,8,9 0,1,3-9 0,2-4,7-9 0,2-5,7-9\n"
    "90 1-4,6-8 0-2,4,6-8 0-2,4-7,9 0,1,3-5,7-9 1-3,5-7,9 0,2-4,6-9 0,2-4,6-8 0-2,5,6,8,9 1-3,5,6,8,9 0,2,3,5,6,8,9\n"
    "100 1-3,5-7,9 0,2,3,5-7,9 0,2,3,5,6,8,9 1-3,6,8,9 1,2,4,5,7-9 1,2,4,5,7,8 0,1,3,4,6,7,9 0,3,5,7,8 0,1,3-5,7,8 0,1,3,4,6,8,9\n"
    "110 1,2,4,5,7,8 0,2,3,5,6,8 0,1,3,4,6,7,9 0,2,3,5,7,8 0,1,3,5,6,9 1,3,4,6,8,9 1,3,4,6,7,9 0,2,4,5,7,9 0,2,4,5,7,9 0,2,4,5,7,9\n"
    "120 1,2,4,6,7,9 1,2,4,6,7,9 1,2,4,6,8,9 1,3,5,6,8 0,2,3,5,7,9 1,2,4,6,7,9 1,3,5,6,8 0,2,5,7,9 1,3,4,6,8 0,2,4,6,8,9\n"
    "130 1,3,5,7,9 0,2,4,6 0,2,3,5,7,9 1,3,4,6,8,9 1,3,5,7,9 1,3,5,6,8 0,2,4,6,8 0,2,4,6,7,9 1,3,5,7,9 1,3,5,7,9\n"
    "140 1,3,5,7,9 1,5,7,9 1,5,7,9 1,3,5,7,9 1,3,5,7,9 1,3,6,8,9 1,3,5,7,9 1,3,5,7,9 1,4,6,8 0,2,4,6,8\n"
    "150 1,3,5,7,9 1,3,5,7,9 2,4,6,8 0,2,5,7,9 1,2,4,6,9 1,3,5,7,9 2,4,6,8 1,3,5,7,9 2,4,6,8 0,3,5,7,9\n"
    "160 2,4,6,8 1,3,5,8 0,4,6,8 0,2,5,7,9 1,4,6,8 1,3,8 0,2,5,7,9 2,4,6 1,4,6,8 1,3,5,8\n"
    "170 0,3,5,7,9 1,4,6,8 1,3,6,8 0,3,5 0,3,5,8 0,1,3,5,8 0,3,5,8 0,5,8 0,3,5,8 0,2,5,7\n"
    "180 0,2,5,7 0,2,5,7 0,3,5,8 0,3,4,6,9 2,4,7,9 2,4,7 0,5,8 0,3,6,8 1,3,6,9 1,4,7\n"
    "190 2,5,7 0,3,5,7 0,3,5 1,3,6,9 1,4,7 0,2,5,8,9 2,4,7 0,3,5,8 1,4,6,9 2,8\n"
    "200 1,3,6,9 2,4,7 0,3,6,9 2,4,7 0,2,5,8 1,4,6,9 2,8 1,4,7 0,3,4,7 0,3,5\n"
    "210 1,4 0,3,6,9 2,5,6,8 1,4,7 0,3,6,9 2,5,8 2,5,7 0,3,6,9 2,5,8 2,5,8\n"
    "220 1,4,7,9 2,5,8 1,4,7 1,4,7 0,3,6,9 1,4 0,3,6,9 3,6,9 2,5,9 2,5,9\n"
    "230 2,5,8 1,5,8 1,4,8 1,4,7 0,4,7 0,3,7 0,3,7 0,3,6,9 2,5,9 2,5,9\n"
    "240 2,6,9 2,6,7 1,4,7 1,4,7 1,4,8 1,5,8,9 2,6,9 3,6,9 3,6 0,3,7\n"
    "250 1,4,7 1,4,8 2,5,9 2,6,9 2,6,9 3,6 0,4,7 1,4,8 2,4,7 1,5,8\n"
    "260 2,6,9 3,7 0,4,6,9 3,6 0,4,8 1,5,9 2,6,7 1,5,8 2,6 0,3,7\n";

// Each line starts with a base hertz; cell c stands for base + c, and its comma-separated digits
// or ranges are tenths. On the line "60", the third cell "0-4,6-9" gives 620 to 624 and 626 to
// 629.
std::vector<int> listedSpecialCtcss()
{
    std::vector<int> tenths;
    std::istringstream lines(kSpecialCtcssListing);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        int hz = 0;
        cells >> hz;
        std::string cell;
        for (int c = 0; cells >> cell; ++c) {
            std::istringstream parts(cell);
            for (std::string part; std::getline(parts, part, ',');) {
                const size_t dash = part.find('-');
                const int lo = std::stoi(part.substr(0, dash));
                const int hi = dash == std::string::npos ? lo : std::stoi(part.substr(dash + 1));
                for (int d = lo; d <= hi; ++d)
                    tenths.push_back((hz + c) * 10 + d);
            }
        }
    }
    return tenths;
}

TEST(ToneTables, SpecialCtcssFollowTheListInAscendingOrder)
{
    const std::vector<int> listed = listedSpecialCtcss();
    // The listing must expand to exactly as many tones as the special CTCSS range 258 to 1295
    // holds.
    ASSERT_EQ(listed.size(), 1038u);
    std::vector<int> table;
    for (int i = 258; i <= 1295; ++i)
        table.push_back(int(ToneCodes[i] >> 16));
    EXPECT_EQ(table, listed); // the listing is ascending row by row, cell by cell

    // The standard tones other than 79.7 Hz are left out, and so are the
    // tones C, D and E.
    const std::set<int> special(listed.begin(), listed.end());
    // The substring after ".CTS" is the hertz text of a standard tone. Of these, only 79.7 Hz may
    // also appear in the special set, matching the 171 and 440 entries.
    for (int i = 167; i <= 217; ++i) {
        const std::string t = ToneNames[i].substr(ToneNames[i].find('.') + 4);
        EXPECT_EQ(special.count(tenthsOf(t)), t == "79.7" ? 1u : 0u) << t;
    }
    // These values are the top halves of the codes of tones C, D and E (0x0309, 0x058F, 0x0832),
    // so those tones must not repeat a special CTCSS entry.
    for (int tenths : {777, 1423, 2098})
        EXPECT_EQ(special.count(tenths), 0u) << tenths;
}

TEST(ToneTables, IndexOfCode)
{
    // Any code without a table entry, whether it has unknown kind bits, is all ones, or is a
    // standard tone written in special layout, must map to 0.
    const std::pair<uint32_t, int> cases[] = {
        {0x00000000, 0},
        {0x0271FC20, 0},   // 62.5 Hz as special CTCSS: a standard tone, not in the set
        {0x00000140, 0},   // a kind bit no range uses
        {0xFFFFFFFF, 0},
        {0x0309FC20, 1298}, // special CTCSS 77.7 Hz is tone C
        {0x00FC5402, 1296}, // special DCSI 252 is tone A
        {0x0164B808, 1297},
        {0x0000CD10, 171},  // 79.7 Hz standard
        {0x031DFC20, 440},  // 79.7 Hz special
        {0x00000101, 1},
        {0x0000B704, 166},
    };
    // The code is printed in hex on failure so it can be matched against the layouts above.
    for (const auto& [code, index] : cases)
        EXPECT_EQ(ToneIndexOfCode(code), index) << std::hex << code;
}

TEST(ToneTables, LabelTables)
{
    EXPECT_EQ(ShowChItems, (std::vector<std::string>{"0.Number", "1.Name"}));
    EXPECT_EQ(NarrowBandItems, (std::vector<std::string>{"0.Wide", "1.Narrow"}));
    EXPECT_EQ(TxPowerItems, (std::vector<std::string>{"0.Low", "1.High"}));
    EXPECT_EQ(ScramblerItems, (std::vector<std::string>{"0. OFF", "1.Code 1", "2.Code 2", "3.Code 3",
                                                        "4.Code 4", "5.Code 5", "6.Code 6", "7.Code 7",
                                                        "8.Code 8", "9.Code 9"}));
}

TEST(ToneTables, Legend)
{
    EXPECT_EQ(ToneLegendText(),
              "Tone Off : 0\r\nDCSI : 1~83\r\nDCSN : 84~166\r\nCTCSS : 167~217\r\n"
              "Special DCSI : 218~237\r\nSpecial DCSN : 238~257\r\n"
              "Special CTCSS : 258~1295\r\nSpecial Tone : 1296~1300");
}

// The copies taken before a second InitToneTables call show that it neither appends nor reorders
// entries.
TEST(ToneTables, InitAgainChangesNothing)
{
    const std::vector<std::string> names = ToneNames;
    const std::vector<std::string> scrambler = ScramblerItems;
    InitToneTables();
    EXPECT_EQ(ToneNames, names);
    EXPECT_EQ(ScramblerItems, scrambler);
}

} // namespace
