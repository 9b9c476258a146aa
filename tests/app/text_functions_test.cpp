#include "app/TextFunctions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

struct IntCase
{
    const char* text;
    bool ok;
    int32_t value;
};

TEST(IntegerReading, AcceptsAndRefusesExactlyTheDescribedTexts)
{
    const IntCase cases[] = {
        {"0", true, 0},
        {"123", true, 123},
        {"+7", true, 7},
        {"-7", true, -7},
        {"-0", true, 0},
        {"007", true, 7},
        {"   42", true, 42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"00000000002147483647", true, 2147483647},
        {"$FFFFFFFF", true, -1},
        {"$7fffffff", true, 2147483647},
        {"$80000000", true, INT32_MIN},
        {"$000000001", true, 1}, // nine digits, but the value fits
        {"x1f", true, 31},
        {"X1F", true, 31},
        {"0x10", true, 16},
        {"0XaB", true, 171},
        {" $10", true, 16},
        // refused
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"12 ", false, 0},
        {"1 2", false, 0},
        {"\t5", false, 0}, // only blanks are skipped
        {"1.0", false, 0},
        {"1,0", false, 0},
        {"--1", false, 0},
        {"+-1", false, 0},
        {"12a", false, 0},
        {"abc", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999999", false, 0},
        {"$100000000", false, 0},
        {"-$5", false, 0},
        {"+0x5", false, 0},
        {"$", false, 0},
        {"x", false, 0},
        {"0x", false, 0},
        {"0x-1", false, 0},
        {"$G", false, 0},
        {"1e3", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "'");
        int32_t v = 12345;
        EXPECT_EQ(TryStrToInt(c.text, v), c.ok);
        EXPECT_EQ(v, c.ok ? c.value : 12345); // a refused text leaves the value alone
        EXPECT_EQ(StrToIntDef(c.text, -99), c.ok ? c.value : -99);
    }
}

TEST(IntegerReading, StopsAtTheViewsEnd)
{
    const std::string s = "1234";
    int32_t v = 0;
    ASSERT_TRUE(TryStrToInt(std::string_view(s).substr(0, 2), v));
    EXPECT_EQ(v, 12);
}

struct FieldCase
{
    const char* text;
    const char* sep;
    int index;
    const char* expected;
};

TEST(GetField, PiecesAsCut)
{
    const FieldCase cases[] = {
        {"a,,b,", ",", 1, "a"},
        {"a,,b,", ",", 2, ""},
        {"a,,b,", ",", 3, "b"},
        {"a,,b,", ",", 4, ""}, // an empty rest is no piece
        {"a,,b,", ",", 0, ""},
        {"a,,b,", ",", -1, ""},
        {"", ",", 1, ""},
        {"x", ",", 0, ""},
        {"x", "", 1, "x"},
        {"a,b", "", 2, "b"}, // empty separator means ","
        {",a", ",", 1, ""},
        {",a", ",", 2, "a"},
        {"1.2.3", ".", 2, "2"},
        {"1.2.3", ".", 3, "3"},
        {"1.2.3", ".", 4, ""},
        {"$PAVA82,RCH,5,400.00000", ",", 4, "400.00000"},
        {"xabyabz", "ab", 1, "x"},
        {"xabyabz", "ab", 2, "by"}, // the scan resumes one character into the separator
        {"xabyabz", "ab", 3, "bz"},
        {"xabyabz", "ab", 4, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' '" + c.sep + "' " + std::to_string(c.index));
        EXPECT_EQ(GetField(c.text, c.sep, c.index), c.expected);
    }
}

struct TextCase
{
    const char* text;
    const char* a;
    const char* b;
    const char* expected;
};

TEST(RemoveAll, RemovesFirstCharacterOfEachOccurrence)
{
    const TextCase cases[] = {
        {" 4 0 0 ", " ", nullptr, "400"},
        {"   ", " ", nullptr, ""},
        {"", "x", nullptr, ""},
        {"abc", "", nullptr, "abc"},
        {"abc", "x", nullptr, "abc"},
        {"xaby", "ab", nullptr, "xby"},
        {"abab", "ab", nullptr, "bb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' '" + c.a + "'");
        EXPECT_EQ(RemoveAll(c.text, c.a), c.expected);
    }
}

TEST(ReplaceAll, Cases)
{
    const TextCase cases[] = {
        {"12,5", ",", ".", "12.5"},
        {"a*b,c", "*", " ", "a b,c"},
        {"a,b,,c", ",", " ", "a b  c"},
        {"abc", "b", "b", "abc"}, // from equals to
        {"abc", "", "x", "abc"},  // empty from is never found
        {"", ",", ".", ""},
        {"abc", "x", "y", "abc"},
        {"a-b", "-", "", "ab"},
        // Text formed by a replacement is searched again.
        {"abb", "ab", "a", "a"},
        {"aabb", "ab", "a", "aa"},
        {"abcbc", "abc", "a", "a"},
        {"xabcy", "abc", "", "xy"},
        // ... also where `to` is as long or longer: the `from` deleted can be
        // one that the inserted `to` forms with the text around it.
        {"aaa", "aa", "ba", "bba"},
        {"aaaa", "aa", "ba", "bbba"},
        {"bba", "ba", "aa", "aaa"},
        {"abab", "ab", "xy", "xyxy"},
        // A search that comes close to meeting again what it met before, and then ends.
        {"bbbaabbabb", "baabb", "aabbab", "aabbaaabbababb"},
        // Where the re-scan would never end, each occurrence is replaced once.
        {"a", "a", "aa", "aa"},
        {"xax", "a", "ba", "xbax"},
        {"abab", "ab", "abab", "abababab"},
        {"aab", "ab", "ba", "aba"},  // comes round again
        {"aab", "ab", "bba", "abba"}, // grows for ever
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' '" + c.a + "' -> '" + c.b + "'");
        EXPECT_EQ(ReplaceAll(c.text, c.a, c.b), c.expected);
    }
}

constexpr int DescribedSteps = 50;

// The re-scan as first described, transcribed directly: insert `to` before the
// first occurrence, then delete the first occurrence of the new text. Gives
// nothing when it has not ended after `maxSteps` steps.
std::optional<std::string> describedReplaceAll(std::string s, const std::string& from, const std::string& to,
                                               int maxSteps = DescribedSteps)
{
    if (from == to || from.empty())
        return s;
    for (int steps = 0; s.find(from) != std::string::npos; ++steps) {
        if (steps == maxSteps)
            return std::nullopt;
        s.insert(s.find(from), to);
        s.erase(s.find(from), from.size());
    }
    return s;
}

std::string eachReplacedOnce(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    size_t start = 0;
    for (size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size())
        out += text.substr(start, pos - start) + to;
    return out + text.substr(start);
}

// Compares one triple with the transcription and counts the runs that do not
// end. Over texts of 'a' and 'b' up to 12 characters long, `from` of 1 to 4
// and `to` of 0 to 5, every run that ends does so within 13 steps (checked for
// each such triple), so 50 steps without an end means none. The search gets the
// same 50 steps: thousands of runs that never end would each use up the whole
// budget of ReplaceAll.
void expectLikeDescribed(const std::string& text, const std::string& from, const std::string& to, int& endless)
{
    const std::optional<std::string> described = describedReplaceAll(text, from, to);
    const std::string got = ReplaceAllWithin(text, from, to, DescribedSteps);
    if (!described)
        ++endless;
    const std::string& want = described ? *described : eachReplacedOnce(text, from, to);
    ASSERT_EQ(got, want) << "'" << text << "' '" << from << "' -> '" << to << "'"
                         << (described ? "" : " (does not end)");
}

std::string abWord(uint32_t bits, size_t length)
{
    std::string w(length, 'a');
    for (size_t i = 0; i < length; ++i)
        if (bits >> i & 1)
            w[i] = 'b';
    return w;
}

TEST(ReplaceAll, MatchesTheDescribedLoopWhereverItEnds)
{
    std::mt19937 rng(7);
    auto word = [&](size_t maxLen, size_t minLen) {
        std::string w(minLen + rng() % (maxLen - minLen + 1), 'a');
        for (char& ch : w)
            ch = "abc"[rng() % 3];
        return w;
    };
    for (int n = 0; n < 20000; ++n) {
        const std::string text = word(12, 0);
        const std::string from = word(3, 1);
        std::string to = word(from.size() - 1, 0); // shorter: every step shrinks the text
        if (from.size() == 1 && n % 2) {
            to = word(3, 0); // one character: ends as long as `to` lacks it
            if (to.find(from) != std::string::npos)
                continue;
        }
        const std::optional<std::string> described = describedReplaceAll(text, from, to);
        ASSERT_TRUE(described.has_value());
        ASSERT_EQ(ReplaceAll(text, from, to), *described)
            << "'" << text << "' '" << from << "' -> '" << to << "'";
    }
}

TEST(ReplaceAll, MatchesTheDescribedLoopOnRandomTriples)
{
    std::mt19937 rng(20240611);
    auto word = [&](size_t minLen, size_t maxLen) {
        return abWord(static_cast<uint32_t>(rng()), minLen + rng() % (maxLen - minLen + 1));
    };
    int endless = 0;
    const int cases = 20000;
    for (int n = 0; n < cases; ++n) {
        const std::string text = word(0, 12), from = word(1, 4), to = word(0, 5);
        expectLikeDescribed(text, from, to, endless);
        if (HasFatalFailure())
            return;
    }
    RecordProperty("endless", endless);
    // Both kinds of run must be well represented for the comparison to mean much.
    EXPECT_GT(endless, cases / 10);
    EXPECT_LT(endless, cases / 2);
}

TEST(ReplaceAll, MatchesTheDescribedLoopOnEverySmallTriple)
{
    int endless = 0, triples = 0;
    for (size_t fromLen = 1; fromLen <= 3; ++fromLen)
        for (uint32_t f = 0; f < 1u << fromLen; ++f)
            for (size_t toLen = 0; toLen <= 4; ++toLen)
                for (uint32_t t = 0; t < 1u << toLen; ++t)
                    for (size_t textLen = 0; textLen <= 7; ++textLen)
                        for (uint32_t x = 0; x < 1u << textLen; ++x) {
                            expectLikeDescribed(abWord(x, textLen), abWord(f, fromLen), abWord(t, toLen), endless);
                            if (HasFatalFailure())
                                return;
                            ++triples;
                        }
    RecordProperty("triples", triples);
    RecordProperty("endless", endless);
    EXPECT_GT(endless, triples / 10);
}

std::string repeated(const std::string& piece, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// "abb" k times with "abba" -> "bababa" takes 2^k - k - 1 steps and gives
// b^(k-1) (ab)^(2^k - 1) b, as the transcription confirms (below for k up to 10).
// Such texts joined by "c" are searched one after the other, as no occurrence
// spans a "c": their steps add up and their results join.
struct AbbTexts
{
    std::string text, result;
    int steps = 0;

    void add(int k)
    {
        const char* joint = text.empty() ? "" : "c";
        text += joint + repeated("abb", k);
        result += joint + std::string(k - 1, 'b') + repeated("ab", (1 << k) - 1) + "b";
        steps += (1 << k) - k - 1;
    }
};

TEST(ReplaceAll, SearchesWithinAStepBudgetAndReplacesOnceBeyondIt)
{
    // "aa" -> "ba" takes one step per character: a long text still gets the search's result.
    EXPECT_EQ(ReplaceAll(std::string(10000, 'a'), "aa", "ba"), std::string(9999, 'b') + "a");

    // The formula above, against the transcription, with searches longer than 4 steps a character
    // + 64 among them ("abb" x 8: 247 steps against 160).
    for (const std::vector<int>& ks : std::vector<std::vector<int>>{{2}, {5}, {8}, {10}, {5, 4, 3, 3, 2, 2}}) {
        AbbTexts t;
        for (int k : ks)
            t.add(k);
        SCOPED_TRACE(t.text);
        ASSERT_EQ(describedReplaceAll(t.text, "abba", "bababa", t.steps), t.result);
        ASSERT_EQ(describedReplaceAll(t.text, "abba", "bababa", t.steps - 1), std::nullopt);
        EXPECT_EQ(ReplaceAll(t.text, "abba", "bababa"), t.result);
    }
    // 25 characters with "baab" -> "ababab": 186 steps (4 x 25 + 64 = 164).
    const std::string text25 = "ababaabaabaabaababaabaaba";
    const std::optional<std::string> described25 = describedReplaceAll(text25, "baab", "ababab", 186);
    ASSERT_TRUE(described25.has_value());
    ASSERT_EQ(describedReplaceAll(text25, "baab", "ababab", 185), std::nullopt);
    EXPECT_EQ(ReplaceAll(text25, "baab", "ababab"), *described25);

    // The budget's edge, on a short text: "abb" x 20 and pieces of 11, 4, 4, 1 and 1 steps take
    // 2^20 steps exactly; one piece of 1 step more is one step too many.
    static_assert(ReplaceAllMinimumSteps == 1 << 20);
    AbbTexts edge;
    for (int k : {20, 4, 3, 3, 2, 2})
        edge.add(k);
    ASSERT_EQ(edge.steps, 1 << 20);
    EXPECT_EQ(ReplaceAll(edge.text, "abba", "bababa"), edge.result);
    edge.add(2);
    const std::string onePass = eachReplacedOnce(edge.text, "abba", "bababa");
    ASSERT_NE(onePass.find("abba"), std::string::npos); // so it cannot be the search's result
    EXPECT_EQ(ReplaceAll(edge.text, "abba", "bababa"), onePass);
}

TEST(ReplaceAll, TakesLongPairsInLinearTimeAndFewerSteps)
{
    // A 1 MB `from` found at once, and formed again by the `to` put in: two steps.
    const std::string mb(1'000'000, 'a'), almost = mb.substr(1) + "c";
    EXPECT_EQ(ReplaceAll(mb + mb, mb, almost), almost + almost);
    // Nearly there, but absent.
    EXPECT_EQ(ReplaceAll(mb + mb, mb.substr(1) + "b", "x"), mb + mb);

    // "a" x 2n, with "a" x n -> "b" + "a" x (n - 1), takes n + 1 steps of 2n characters each, to
    // b^(n+1) a^(n-1). The character budget allows 16 x 2^20 / 2n steps: 4,194 for n = 2,000,
    // 2,097 for n = 4,000, which gets one pass.
    static_assert(ReplaceAllCharactersPerStep == 16 && ReplaceAllMinimumSteps == 1 << 20);
    for (size_t n : {2'000, 4'000}) {
        const std::string text(2 * n, 'a'), from(n, 'a'), to = "b" + from.substr(1);
        const std::string described = std::string(n + 1, 'b') + from.substr(1);
        EXPECT_EQ(ReplaceAll(text, from, to), n == 2'000 ? described : to + to) << n;
    }
}

TEST(ReplaceAll, LeavesItsArgumentsAlone)
{
    const std::string text = "a,b";
    EXPECT_EQ(ReplaceAll(text, ",", "."), "a.b");
    EXPECT_EQ(text, "a,b");
}

struct DoubleCase
{
    const char* text;
    double def;
    double expected;
};

TEST(StrToDoubleDef, WorkedExamples)
{
    const DoubleCase cases[] = {
        {"12.5", 0, 12.5},
        {"-0.125", 0, -0.125},
        {" 4 0 0 . 1 ", 0, 400.1},
        {"12", 0, 12},
        {"-5", 0, -5},
        {"12", 12.5, 12},
        {"abc", 12.5, 12},  // no ".": the default is truncated
        {"", 12.5, 12},
        {"", -0.5, 0},
        {"x", -12.9, -12},
        {".5", 7.5, 7.5},   // empty integer text
        {"-.5", 2, 2},      // the default is not negated
        {"1.2.3", 0, 0},
        {"12.", 0, 12},
        {"1.05", 0, 1.05},  // the leading zero counts
        {"1.50", 0, 1.5},
        {"1.000", 0, 1},
        {"400.123456789", 0, 400.12345678}, // cut, not rounded
        {"1.12345678xyz", 0, 1.12345678},   // past the eighth character ignored
        {"1.1234567x", 9, 9},
        {"5.0-", 0, -5},    // a "-" anywhere negates
        {"5-", 3, 3},       // no ".": no integer
        {"12,5", 0, 0},
        {"2147483647.5", 0, 0},
        {"2147483646.5", 0, 2147483646.5},
        {"+1.5", 0, 1.5},
        {"433.17500", 0, 433.175},
        {"-2147483648.25", 5, 5}, // the "-" goes first, leaving an integer part out of range
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text '") + c.text + "' def " + std::to_string(c.def));
        EXPECT_DOUBLE_EQ(StrToDoubleDef(c.text, c.def), c.expected);
    }
}

TEST(WithTrailingSlash, Cases)
{
    EXPECT_EQ(WithTrailingSlash("/home/x/Desktop"), "/home/x/Desktop/");
    EXPECT_EQ(WithTrailingSlash("/home/x/Desktop/"), "/home/x/Desktop/");
    EXPECT_EQ(WithTrailingSlash("/"), "/");
    EXPECT_EQ(WithTrailingSlash(""), "");
}

// Points the XDG lookup at a scratch home for the duration of a test.
class DesktopFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("HOME");
        m_oldConfig = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
        ASSERT_TRUE(QDir(m_home.path()).mkpath("config"));
    }
    void TearDown() override
    {
        restore("HOME", m_oldHome);
        restore("XDG_CONFIG_HOME", m_oldConfig);
    }
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    std::string home() const { return QFile::encodeName(m_home.path()).toStdString(); }

    QTemporaryDir m_home;
    QByteArray m_oldHome, m_oldConfig;
};

TEST_F(DesktopFolder, DefaultDesktopEndsInOneSlash)
{
    EXPECT_EQ(GetSpecialFolderPath(0), home() + "/Desktop/");
}

TEST_F(DesktopFolder, HonoursUserDirsAndKeepsFileSystemBytes)
{
    QFile dirs(m_home.filePath("config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Schreibtisch \xc3\xbc\"\n");
    dirs.close();
    EXPECT_EQ(GetSpecialFolderPath(0), home() + "/Schreibtisch \xc3\xbc/");
}

TEST_F(DesktopFolder, WithoutAHomeThereIsNoDesktop)
{
    qunsetenv("HOME");
    EXPECT_EQ(GetSpecialFolderPath(0), "");
    qputenv("HOME", "");
    EXPECT_EQ(GetSpecialFolderPath(0), "");
}

TEST_F(DesktopFolder, OtherFoldersHaveNoPath)
{
    EXPECT_EQ(GetSpecialFolderPath(5), "");
    EXPECT_EQ(GetSpecialFolderPath(-1), "");
}

TEST(FormatFixed5, Cases)
{
    const std::pair<double, const char*> cases[] = {
        {400.0, "400.00000"},
        {433.175, "433.17500"},
        {462.5625, "462.56250"},
        {400006250 * 0.000001, "400.00625"},
        {479.999999, "480.00000"},
        {0.0, "0.00000"},
        {-12.5, "-12.50000"},
        {123456789.0, "123456789.00000"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(FormatFixed5(v), text) << v;
    EXPECT_EQ(FormatFixed5(1e300).size(), 301u + 6u);
}

} // namespace
