// What ReplaceAll costs: the program's own one-character pairs on short cell
// texts and on long ones, the searched-again cases on short and long texts,
// including runs that never end, a run just within the step budget and one
// given up at it, and long pairs: one the scan finds at once, one absent, and
// one given up at the character budget.
//
// bench_replace_all

#include <chrono>
#include <cstdio>
#include <string>

#include "app/TextFunctions.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string repeated(const std::string& piece, size_t times)
{
    std::string s;
    s.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i)
        s += piece;
    return s;
}

// Runs `calls` calls and prints the time per call and the result's length.
void measure(const char* what, const std::string& text, const std::string& from, const std::string& to, int calls)
{
    size_t length = 0;
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        length += ReplaceAll(text, from, to).size();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%-52s %9zu chars  %12.3f us/call  result %zu chars\n", what, text.size(), seconds / calls * 1e6,
                length / static_cast<size_t>(calls));
}

} // namespace

int main()
{
    measure("frequency cell, \",\" -> \".\"", "446,00625", ",", ".", 1'000'000);
    measure("channel name, \"*\" -> \" \"", "CH*01,A*B", "*", " ", 1'000'000);
    measure("1 MB of \",\" -> \".\"", repeated("12,5;", 200'000), ",", ".", 20);
    measure("1 MB of \"aa\" -> \"ba\" (searched again, ends)", std::string(1'000'000, 'a'), "aa", "ba", 5);
    measure("1 MB of \"ab\" -> \"\" (shrinks, ends)", repeated("aab", 333'333) + repeated("b", 333'334), "ab", "", 5);
    measure("1 MB of \"ab\" -> \"ba\" (comes round again)", repeated("aab", 333'333), "ab", "ba", 5);
    measure("\"aab\" + 1 MB, \"ab\" -> \"bba\" (grows for ever)", "aab" + std::string(1'000'000, 'c'), "ab", "bba", 5);
    measure("\"aab\", \"ab\" -> \"ba\" (comes round again)", "aab", "ab", "ba", 20);
    measure("\"aab\", \"ab\" -> \"bba\" (grows for ever)", "aab", "ab", "bba", 20);
    measure("\"abb\" x 20, \"abba\" -> \"bababa\" (2^20 - 21 steps)", repeated("abb", 20), "abba", "bababa", 3);
    measure("\"abb\" x 40, \"abba\" -> \"bababa\" (given up)", repeated("abb", 40), "abba", "bababa", 3);
    // Long pairs: "a" x 1M found in 2 MB of "a"s, or almost found.
    const std::string as(2'000'000, 'a'), half(1'000'000, 'a');
    measure("2 MB, 1 MB \"a\"s -> 1 MB less one + \"c\" (2 steps)", as, half, half.substr(1) + "c", 3);
    measure("2 MB, 1 MB less one \"a\"s + \"b\" (absent)", as, half.substr(1) + "b", "x", 3);
    measure("2 MB, 1 MB \"a\"s -> \"b\" + 1 MB less one (given up)", as, half, "b" + half.substr(1), 1);
    return 0;
}
