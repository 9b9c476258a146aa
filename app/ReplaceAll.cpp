// ReplaceAll searches the text again from its start after every replacement, so
// text formed by a replacement is replaced too, and some pairs never end. Where
// no new occurrence can form, one pass gives the same text; otherwise the search
// runs within a budget of steps and of characters and falls back to that one
// pass beyond it. Every scan is linear in what it reads, however long the pair.

#include "app/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace {

/** Finds a nonempty pattern in time linear in the text it reads (Knuth-Morris-Pratt). Its state
 *  is the length of the longest end of the text read so far that begins the pattern. */
class Matcher
{
public:
    explicit Matcher(std::string_view pattern)
        : pattern_(pattern)
        , border_(pattern.size() - 1)
    {
        for (size_t k = 1, b = 0; k + 1 < pattern.size(); ++k) {
            while (b > 0 && pattern[k] != pattern[b])
                b = border_[b - 1];
            if (pattern[k] == pattern[b])
                ++b;
            border_[k] = b;
        }
    }

    std::string_view pattern() const { return pattern_; }
    size_t size() const { return pattern_.size(); }

    /** The state after @p state (short of the whole pattern) and @p c. */
    size_t next(size_t state, char c) const
    {
        while (state > 0 && pattern_[state] != c)
            state = border_[state - 1];
        return pattern_[state] == c ? state + 1 : 0;
    }

    /** The state after @p state and @p text, which must not complete the pattern. */
    size_t read(size_t state, std::string_view text) const
    {
        for (char c : text)
            state = next(state, c);
        return state;
    }

    /** Where the pattern first occurs in @p text at or after @p pos, or npos. */
    size_t find(std::string_view text, size_t pos = 0) const
    {
        if (pattern_.size() == 1)
            return text.find(pattern_[0], pos);
        for (size_t state = 0; pos < text.size(); ++pos) {
            if (state == 0 && (pos = text.find(pattern_[0], pos)) == std::string_view::npos)
                return std::string_view::npos;
            if ((state = next(state, text[pos])) == pattern_.size())
                return pos + 1 - state;
        }
        return std::string_view::npos;
    }

private:
    std::string_view pattern_;
    std::vector<size_t> border_; ///< [k - 1]: the longest proper border of the first k characters
};

/** Each occurrence of the pattern in @p text replaced by @p to, left to right. */
std::string replaceEachOnce(const std::string& text, const Matcher& from, const std::string& to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos; (pos = from.find(text, start)) != std::string::npos; start = pos + from.size())
        out.append(text, start, pos - start).append(to);
    out.append(text, start);
    return out;
}

/** Whether @p to (which lacks the pattern of @p from), put in place of it, can form a new
 *  occurrence with the text around it: it is shorter (an occurrence may then span it), or an
 *  edge of it continues as the pattern does. */
bool canFormFrom(const Matcher& from, std::string_view to)
{
    if (to.size() < from.size())
        return true;
    // An end of `to` that begins `from`, then a start of `to` that ends `from`.
    return from.read(0, to) > 0 || Matcher(to).read(0, from.pattern()) > 0;
}

/** The matcher's state after @p text, which holds no occurrence: its last m - 1 characters tell. */
size_t stateAfter(const Matcher& pattern, std::string_view text)
{
    return pattern.read(0, text.substr(text.size() - std::min(text.size(), pattern.size() - 1)));
}

} // namespace

std::string ReplaceAllWithin(const std::string& text, const std::string& from, const std::string& to, uint64_t steps)
{
    if (from.empty() || from == to)
        return text;
    const Matcher pattern(from);
    // A step cannot form a new single character, so one pass gives the search's result, and
    // where `to` holds it, the result for a search that never ends.
    if (from.size() == 1)
        return replaceEachOnce(text, pattern, to);
    if (pattern.find(text) == std::string::npos)
        return text;
    // A `to` that holds `from` never lets the search end.
    if (pattern.find(to) != std::string::npos || !canFormFrom(pattern, to))
        return replaceEachOnce(text, pattern, to);

    // The search, run once: `done` is the text up to the scan point and holds `from` only at its
    // end, `state` is the matcher's state after it; `ahead` holds, reversed, what steps put back
    // before the rest of `text`. A step cuts the occurrence off `done` and puts `to`, then `from`,
    // back before the scan point: that is the text with `to` inserted. The first occurrence the
    // scan meets next, at the latest that `from`, is the first one of the new text, and is cut.
    // A step is charged the characters it puts back.
    const size_t m = from.size();
    const uint64_t stepLimit = std::min(steps, ReplaceAllCharactersPerStep * steps / (to.size() + m));
    const std::string putBack = std::string(from.rbegin(), from.rend()) + std::string(to.rbegin(), to.rend());
    std::string done, ahead;
    done.reserve(text.size());
    size_t next = 0, state = 0;
    bool deleting = false;
    for (uint64_t step = 0;;) {
        if (!ahead.empty()) {
            done += ahead.back();
            ahead.pop_back();
        } else if (next < text.size()) {
            done += text[next++];
        } else {
            return done;
        }
        if ((state = pattern.next(state, done.back())) < m)
            continue;
        done.resize(done.size() - m);
        state = stateAfter(pattern, done);
        if (std::exchange(deleting, false))
            continue;
        if (++step > stepLimit)
            return replaceEachOnce(text, pattern, to);
        ahead += putBack;
        deleting = true;
    }
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    const uint64_t steps = std::max(ReplaceAllMinimumSteps, ReplaceAllStepsPerCharacter * text.size() + 64);
    return ReplaceAllWithin(text, from, to, steps);
}
