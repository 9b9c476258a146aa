// What ReplaceAll costs: the program's own one-character pairs on short cell
// texts and on long ones, and the searched-again cases on long texts, including
// runs that never end and one that is given up at the step cap.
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
    measure("\"abb\" x 40, \"abba\" -> \"bababa\" (given up)", repeated("abb", 40), "abba", "bababa", 3);
    return 0;
}
