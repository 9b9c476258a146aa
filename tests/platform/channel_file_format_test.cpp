// The channel-file format: field encoding, the exact bytes of the two tables' lines,
// line cutting, the separator guess, taking lines apart, the table limits and the
// extension rule of the file names.

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ChannelFileFormat.h"
#include "tests/support/ChannelFileText.h"

namespace {

using Fields = std::vector<std::string>;

TEST(ChannelFileFormat, FieldEncoding)
{
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "abc"},
        {"", "\"\""},
        {" ", " "},
        {"A,B     ", "\"A,B     \""},
        {"A\"B", "\"A\"\"B\""},
        {"a,\"b", "\"a,\"\"b\""},
        {"\"", "\"\"\"\""},
        {"a,b\r\nc", "\"a,b\x0B" "c\""},
        {"\xC4\xE9\xFF", "\xC4\xE9\xFF"},
        {"semi;colon", "semi;colon"},
        // No comma, but a line break: quoted with the stand-in, or the record would end there.
        {"a\r\nb", "\"a\x0B" "b\""},
        {"a\nb\rc", "\"a\x0B" "b\x0B" "c\""},
    };
    for (const auto& [text, field] : cases)
        EXPECT_EQ(EncodeField(text), field) << text;
}

TEST(ChannelFileFormat, NumberColumnsWriteFiveDecimals)
{
    const std::pair<std::string, std::string> cases[] = {
        {"446.00625", "446.00625"}, {"400", "400.00000"},   {"446.0062512", "446.00625"}, {"-1.5", "-1.50000"},
        {"+2", "2.00000"},          {"12.", "12.00000"},    {".5", "0.50000"},            {"Tx Freq. ", "Tx Freq. "},
        {"400,1", "400,1"},         {" 400", " 400"},       {"1e5", "1e5"},               {"$10", "$10"},
        {"", ""},                   {".", "."},             {"-", "-"},                   {"1.2.3", "1.2.3"},
        {std::string(400, '9'), std::string(400, '9')}, // beyond a double: kept as it is
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(channelfile::NumberColumnText(text), written) << text;
}

TEST(ChannelFileFormat, TheTwoTablesLineByLine)
{
    const std::vector<bool> aNumbers{false, true, true};
    EXPECT_EQ(EncodeTable({{"CH", "Tx Freq. ", "Rx Freq. "}, {"1", "446.00625", "446.00625"}}, aNumbers),
              "\x43\x48\x2C\x54\x78\x20\x46\x72\x65\x71\x2E\x20\x2C\x52\x78\x20\x46\x72\x65\x71\x2E\x20\x0D\x0A"
              "\x31\x2C\x34\x34\x36\x2E\x30\x30\x36\x32\x35\x2C\x34\x34\x36\x2E\x30\x30\x36\x32\x35\x0D\x0A");

    std::vector<bool> bNumbers(15);
    bNumbers[2] = bNumbers[3] = true;
    const Fields header{"##",      "CH Name",     "Tx Freq. ", "Rx Freq.", "Tx Tone",  "Rx Tone",
                        "Show CH", "Narrow Band", "Tx Power",  "Scrambler", "Emphasis", "Compandor",
                        "Scan Channel", "Busy Not Allow Tx", "Send Radio ID"};
    const Fields ch1{"1", "CH1     ", "446.00625", "446.00625", "0.OFF", "0.OFF", "1.Name", "1.Narrow",
                     "0.Low", "0. OFF", "1", "0", "1", "0", "1"};
    Fields named = ch1;
    named[1] = "A,B     ";
    EXPECT_EQ(EncodeTable({header, ch1, named}, bNumbers),
              "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,Emphasis,"
              "Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID\r\n"
              "1,CH1     ,446.00625,446.00625,0.OFF,0.OFF,1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1\r\n"
              "1,\"A,B     \",446.00625,446.00625,0.OFF,0.OFF,1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1\r\n");
}

TEST(ChannelFileFormat, LineCutting)
{
    using Lines = std::vector<std::string_view>;
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n", {"a", "b", "c"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"\n\nx", {"", "", "x"}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(channelfile::SplitLines(text), lines) << testing::PrintToString(text);
        EXPECT_EQ(channelfile::CountLines(text), lines.size()) << testing::PrintToString(text);
    }
}

TEST(ChannelFileFormat, SeparatorChoice)
{
    struct Case {
        const char* legend;
        std::string line1, line2;
        std::optional<char> separator;
    };
    const Case cases[] = {
        {"the program's own file", "CH,Tx Freq. ,Rx Freq. ", "1,446.00625,446.00625", ','},
        {"a spreadsheet's export with decimal commas", "CH;Tx Freq. ;Rx Freq. ", "1;446,00625;446,00625", ';'},
        {"number sign", "a#b", "1#2", '#'},
        {"TAB", "a\tb\tc", "1\t2\t3", '\t'},
        {"vertical bar", "a|b", "1|2", '|'},
        {"at sign", "a@b", "1@2", '@'},
        {"asterisk", "a*b", "1*2", '*'},
        {"minus sign", "a-b", "1-2", '-'},
        {"plus sign", "a+b", "1+2", '+'},
        {"ampersand", "a&b", "1&2", '&'},
        {"a tie keeps the earlier candidate", "a|b@c", "1|2@3", '|'},
        {"a higher equal count wins over an earlier candidate", "a,b;c;d", "1,2;3;4", ';'},
        // Rule 1: a doubled separator is no separator, so "a,,b,c" has one comma like "1,2";
        // rule 3 would have chosen the semicolons.
        {"even runs do not count", "a,,b,c;;;;", "1,2", ','},
        // Rule 1: a run that ends the line counts once; were it dropped, '#' would win.
        {"a run at the end of the line counts", "a#b,,,,", "c#d,e", ','},
        // Rule 2: single counts differ (0 and 0 is no count), plain counts agree.
        {"plain counts when single ones fail", "a,,b;;;x", "1,,2", ','},
        // Rule 3: the higher count of either line.
        {"one line only", "a;b;c", "", ';'},
        {"counts that never agree", "a,b", "1;2;3", ';'},
        {"counts that never agree, first wins", "a,b,c", "1;2", ','},
        // A separator inside a field that the reader takes as quoted is no separator: the
        // quoted comma of "A,B" made the comma counts differ, and the number signs of the
        // header and the special tones won rule 2.
        {"the program's own B file with a quoted comma and number signs",
         "##,CH Name,Tx Freq. ,Rx Freq.,Tx Tone,Rx Tone,Show CH,Narrow Band,Tx Power,Scrambler,"
         "Emphasis,Compandor,Scan Channel,Busy Not Allow Tx,Send Radio ID",
         "1,\"A,B     \",446.00625,446.00625,258.CTS60 #,258.CTS60 #,1.Name,1.Narrow,0.Low,0. OFF,1,0,1,0,1", ','},
        {"the program's own A file with a quoted comma in a loaded header and number", "\"CH,#\",Tx Freq. ,Rx Freq. ",
         "\"1,#\",446.00625,446.00625", ','},
        {"quoted semicolons in a semicolon file", "a;b;c#", "1;\"x;y\";z#", ';'},
        {"no candidate at all", "abc", "def", std::nullopt},
        {"empty file", "", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(channelfile::ChooseSeparator(c.line1, c.line2), c.separator) << c.legend;
}

TEST(ChannelFileFormat, TakingALineApart)
{
    struct Case {
        const char* legend;
        std::string line;
        std::optional<char> separator;
        Fields fields;
    };
    const Case cases[] = {
        {"plain fields", "a,b,c", ',', {"a", "b", "c"}},
        {"an empty field sets its cell", "a,,c", ',', {"a", "", "c"}},
        {"a trailing separator leaves the last cell", "a,b,", ',', {"a", "b"}},
        {"an empty first field", ",a", ',', {"", "a"}},
        {"an empty line sets nothing", "", ',', {}},
        {"a quoted separator", "\"a,b\",c", ',', {"a,b", "c"}},
        {"doubled quotes", "\"a\"\"b\",c", ',', {"a\"b", "c"}},
        {"a quote alone", "\"\"\"\",x", ',', {"\"", "x"}},
        {"empty quotes", "\"\",x,\"\"", ',', {"", "x", ""}},
        {"quoted last field", "a,\"b\"", ',', {"a", "b"}},
        {"quoted last field with a separator in it", "a,\"b,\"\"\"", ',', {"a", "b,\""}},
        {"an even run of quotes that ends the line closes", "x,\"a,\"\"", ',', {"x", "a,"}},
        {"the stand-in is a line break", "\"x,\x0By\",z", ',', {"x,\r\ny", "z"}},
        {"no closing quote: empty, then on after the separator", "\"abc,def", ',', {"", "def"}},
        {"no closing quote in the last field", "x,\"abc", ',', {"x", "abc"}},
        {"text after the closing quote is skipped", "\"ab\"cd,e", ',', {"ab", "e"}},
        {"text after the closing quote with no separator ends the line", "\"a,b\"cd", ',', {"a,b"}},
        {"a lone quote inside a plain field is dropped", "a\"b,c", ',', {"ab", "c"}},
        {"no separator: one field", "a,b", std::nullopt, {"a,b"}},
        {"no separator: its quotes removed", "\"q\"", std::nullopt, {"q"}},
        {"semicolons", "1;\"a;b\";3", ';', {"1", "a;b", "3"}},
        {"8-bit text", "\xE9,\xFF\xC4", ',', {"\xE9", "\xFF\xC4"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(channelfile::SplitFields(c.line, c.separator), c.fields) << c.legend;
        EXPECT_EQ(channelfile::CountFields(c.line, c.separator), c.fields.size()) << c.legend;
    }
}

// 100 000 rows of a B table load, and any table of up to MaxCells cells; a line wider
// than MaxColumns, or rows times columns beyond MaxCells, are refused with the figures.
TEST(ChannelFileFormat, TableLimits)
{
    struct Case {
        size_t rows, columns;
        const char* refusal; // nullptr: loaded
    };
    const Case cases[] = {
        {100001, 15, nullptr},
        {channelfile::MaxCells / 3, 3, nullptr},
        {2000, channelfile::MaxColumns, nullptr},
        {1, channelfile::MaxColumns + 1, "The table has 1001 columns; at most 1000 are loaded"},
        {31001, 70000, "The table has 70000 columns; at most 1000 are loaded"},
        {2001, channelfile::MaxColumns, "The table has 2001 rows of 1000 columns; at most 2000000 cells are loaded"},
        {channelfile::MaxCells / 3 + 1, 3, "The table has 666667 rows of 3 columns; at most 2000000 cells are loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
        try {
            channelfile::CheckTableSize(c.rows, c.columns);
            EXPECT_EQ(c.refusal, nullptr) << "not refused";
        } catch (const channelfile::TableTooLarge& e) {
            ASSERT_NE(c.refusal, nullptr) << e.what();
            EXPECT_STREQ(e.what(), c.refusal);
        }
    }
}

// Whatever the cells hold (commas, quotes, line breaks, 8-bit bytes, empty texts), a
// table written and read again is the same table. The alphabet has no other separator
// candidate, so the comma is always the one found.
TEST(ChannelFileFormat, WrittenTablesReadBackCellForCell)
{
    const std::string pieces[] = {"a", "Z", "0", ".", " ", ",", "\"", "\r\n", "\xE9", "\xFF", "\x80", "CH1"};
    std::mt19937 random(82);
    for (int round = 0; round < 300; ++round) {
        const size_t cols = 2 + random() % 14;
        std::vector<Fields> table(1 + random() % 5);
        for (Fields& row : table)
            for (size_t c = 0; c < cols; ++c) {
                std::string cell;
                for (size_t n = random() % 7; n > 0; --n)
                    cell += pieces[random() % std::size(pieces)];
                row.push_back(cell);
            }
        const std::string text = EncodeTable(table, {});
        ASSERT_EQ(DecodeTable(text), table) << testing::PrintToString(text);
    }
}

TEST(ChannelFileFormat, ExtensionRule)
{
    const std::pair<std::string, std::string> ach[] = {
        {"foo", "foo.ach"},
        {"foo.ach", "foo.ach"},
        {"foo.ACH", "foo.ACH.ach"},
        {"foo.txt", "foo.txt.ach"},
        {"foo.", "foo..ach"},
        {"/home/u/a.ach/foo", "/home/u/a.ach/foo.ach"},
        {"/home/u/Kan\xC3\xA4le/\xC3\xBC.ach", "/home/u/Kan\xC3\xA4le/\xC3\xBC.ach"},
    };
    for (const auto& [typed, saved] : ach)
        EXPECT_EQ(channelfile::WithExtension(typed, ".ach"), saved) << typed;

}

} // namespace
