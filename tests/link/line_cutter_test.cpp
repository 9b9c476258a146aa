// Cutting received bytes into reply lines: one table of byte streams, each
// delivered in the reads a tick would see, with the lines that come out and
// what stays in the buffer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/LineCutter.h"

namespace {

using namespace std::string_literals;

struct CutResult {
    std::vector<std::string> lines;
    std::string rest;
};

/** Feeds @p reads one by one, as the poll timer does: append, take every line, bound. */
CutResult cut(const std::vector<std::string>& reads)
{
    CutResult r;
    for (const std::string& read : reads) {
        AppendRead(r.rest, read.data(), read.size());
        while (auto line = TakeReplyLine(r.rest))
            r.lines.push_back(*line);
        BoundUnfinishedLine(r.rest);
    }
    return r;
}

TEST(LineCutter, CutsTheStreamIntoReplyLines)
{
    const struct {
        const char* legend;
        std::vector<std::string> reads;
        std::vector<std::string> lines;
        std::string rest;
    } cases[] = {
        {"one whole line", {"$PAVA82,TXON*00\r\n"}, {"$PAVA82,TXON"}, ""},
        {"leading junk stays in the line", {"\x01\xFFgarbage$PAVA82,TXON*1\n"}, {"\x01\xFFgarbage$PAVA82,TXON"}, ""},
        {"a line split over reads", {"$PAVA82,RCH,3,1,4", "46006250,446006250,1*", "7F\r\n"},
         {"$PAVA82,RCH,3,1,446006250,446006250,1"}, ""},
        {"two lines in one read", {"$PAVA82,TXON*\n$PAVA82,TXOFF*\n"}, {"$PAVA82,TXON", "$PAVA82,TXOFF"}, ""},
        {"a line and the start of the next", {"$PAVA82,TXON*\n$PAVA82,TX"}, {"$PAVA82,TXON"}, "$PAVA82,TX"},
        {"cut before the last star", {"$PAVA82,INFO,B,1*4*x\n"}, {"$PAVA82,INFO,B,1*4"}, ""},
        {"no star: not a reply, dropped", {"hello\n$PAVA82,TXON*\n"}, {"$PAVA82,TXON"}, ""},
        {"a star on the next line does not count", {"abc\nx*\n"}, {"x"}, ""},
        {"a NUL ends what its read delivers", {"$PAVA82,TX\0junk\n"s, "ON*\n"}, {"$PAVA82,TXON"}, ""},
        {"a NUL at the start delivers nothing", {"\0$PAVA82,TXON*\n"s}, {}, ""},
        {"an empty line", {"\n*\n"}, {""}, ""},
        {"no line feed yet", {"$PAVA82,TXON*\r"}, {}, "$PAVA82,TXON*\r"},
    };
    for (const auto& c : cases) {
        const CutResult r = cut(c.reads);
        EXPECT_EQ(r.lines, c.lines) << c.legend;
        EXPECT_EQ(r.rest, c.rest) << c.legend;
    }
}

TEST(LineCutter, AnEndlessRunWithoutLineFeedKeepsOnlyItsNewestBytes)
{
    // 20 KiB of noise in 1 KiB reads, then a good line.
    std::vector<std::string> reads(20, std::string(1024, 'x'));
    reads.back().replace(1000, 24, "0123456789abcdefghijklmn");
    CutResult r = cut(reads);
    EXPECT_TRUE(r.lines.empty());
    ASSERT_EQ(r.rest.size(), RxBufferLimit);
    EXPECT_EQ(r.rest.substr(RxBufferLimit - 24), "0123456789abcdefghijklmn");

    // The line after the junk still gets through, with the kept junk in front of it.
    AppendRead(r.rest, "$PAVA82,TXON*\n", 14);
    const auto line = TakeReplyLine(r.rest);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->size(), RxBufferLimit + 12);
    EXPECT_EQ(line->substr(line->size() - 12), "$PAVA82,TXON");
    EXPECT_EQ(r.rest, "");
}

TEST(LineCutter, TakesOneLineAtATimeSoALaterLineWaitsInTheBuffer)
{
    std::string buffer = "$PAVA82,TXON*\n$PAVA82,TXOFF*\n";
    AppendRead(buffer, nullptr, 0); // an empty read may come without a buffer
    const auto first = TakeReplyLine(buffer);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "$PAVA82,TXON");
    // Whoever handles the first line may read the buffer: the second is still there, whole.
    EXPECT_EQ(buffer, "$PAVA82,TXOFF*\n");
}

} // namespace
