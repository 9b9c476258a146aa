// ReplaceAll searches the text again from its start after every replacement, so
// text formed by a replacement is replaced too, and some pairs never end. Where
// no new occurrence can form, one pass gives the same text; otherwise the search
// runs up to a step cap and falls back to that one pass beyond it.

#include "app/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

/** Each occurrence of @p from in @p text replaced by @p to, left to right. */
std::string replaceEachOnce(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size())
        out.append(text, start, pos - start).append(to);
    out.append(text, start);
    return out;
}

/** Whether @p to, put in place of @p from, can form a new occurrence with the text around it:
 *  it is shorter (a @p from may then span it), or an edge of it continues as @p from does. */
bool canFormFrom(std::string_view from, std::string_view to)
{
    if (to.size() < from.size())
        return true;
    for (size_t d = 1; d < from.size(); ++d)
        if (to.ends_with(from.substr(0, d)) || to.starts_with(from.substr(from.size() - d)))
            return true;
    return false;
}

} // namespace

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty() || from == to || text.find(from) == std::string::npos)
        return text;
    // A `to` that holds `from` never lets the search end.
    if (to.find(from) != std::string::npos || !canFormFrom(from, to))
        return replaceEachOnce(text, from, to);

    // The search, run once: `done` is the text up to the scan point and holds `from` only at its
    // end; `ahead` holds, reversed, what the last replacement put back before the rest of `text`.
    // Nothing before an occurrence but its m - 1 characters can join a new one, so a step
    // rewrites only those, the occurrence and `to`.
    const size_t m = from.size();
    const uint64_t stepCap = ReplaceAllStepsPerCharacter * text.size() + 64;
    std::string done, ahead, window;
    size_t next = 0;
    for (uint64_t steps = 0;;) {
        if (!ahead.empty()) {
            done += ahead.back();
            ahead.pop_back();
        } else if (next < text.size()) {
            done += text[next++];
        } else {
            return done;
        }
        if (done.size() < m || done.compare(done.size() - m, m, from) != 0)
            continue;
        if (++steps > stepCap)
            return replaceEachOnce(text, from, to);
        const size_t start = done.size() - m - std::min(m - 1, done.size() - m);
        window.assign(done, start, done.size() - m - start).append(to).append(from);
        done.resize(start);
        window.erase(window.find(from), m);
        ahead.append(window.rbegin(), window.rend());
    }
}
