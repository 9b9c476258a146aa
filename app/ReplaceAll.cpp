// ReplaceAll: every occurrence of a text replaced, by the original's
// re-scanning loop, which for some pairs never ends (see below).

#include "app/TextFunctions.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// ---- ReplaceAll -------------------------------------------------------------
//
// The re-scan: while the text holds `from`, insert `to` in front of its first
// occurrence, then delete the first occurrence of the new text. The text before
// the first occurrence never holds `from`, so the `from` deleted starts at most
// m - 1 characters before the inserted `to` (m = |from|, n = |to|). Settled
// without running it:
//
//  - `to` holds `from`: the `from` deleted lies inside `to` or before it, the
//    old occurrence survives, and the text never loses `from`: no end.
//  - n >= m, and no proper, non-empty prefix of `from` ends `to` and no proper,
//    non-empty suffix of `from` starts `to` (so every m == 1): a `from` starting
//    before `to` would end inside it, one starting inside it would run past its
//    end, and neither can exist. So each step swaps the first occurrence for
//    `to`, and the next one lies wholly in the text after it: one plain pass.
//  - n < m: every step shortens the text, so the run ends.
//
// Otherwise the re-scan runs as a machine: `done` is the text up to the scan
// point and holds no `from` but at its very end, where a step is due; `todo`
// holds, in reverse, what steps put back, to be read before the rest of the
// caller's text. A step only looks at the m - 1 characters before the
// occurrence, the occurrence and `to`: it pops those from `done` and pushes
// what they become onto `todo`.
//
// A run that never ends stops reading the caller's text at some point. From
// then on we look for a repeat: between two steps the machine read `done` and
// `todo` only down to some depth; if, at the later step, `done` ends with what
// was read of it and `todo` starts with what was read of it, the machine
// stands where it stood, over a longer text, and does the same for ever. A
// text coming round again (n == m) is the case where nothing grew. Each step
// is compared with a saved one whose distance doubles; hashes filter and a
// character compare confirms, so a repeat found is proof of no end.
//
// Runs that end can be very long: with "abba" -> "bababa", "abb" repeated k
// times ends with about 2^(k+1) characters. So a run that has neither ended
// nor repeated within the budget is given up. That is the only place where we
// can differ from the re-scan: a run given up may still end (n > m: its result
// would pass the budget; n == m: it would take more steps than the budget), or
// never end without repeating. Where the re-scan does not end, or is given up,
// each occurrence of `from` in the caller's text is replaced once, left to
// right.

namespace {

std::string replaceEachOnce(const std::string& text, const std::string& from, const std::string& to)
{
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos; (pos = text.find(from, start)) != std::string::npos; start = pos + from.size()) {
        out.append(text, start, pos - start);
        out += to;
    }
    out.append(text, start);
    return out;
}

bool overlapsAnEdge(std::string_view from, std::string_view to)
{
    for (size_t d = 1; d < from.size() && d <= to.size(); ++d)
        if (to.substr(to.size() - d) == from.substr(0, d) || to.substr(0, d) == from.substr(from.size() - d))
            return true;
    return false;
}

// Steps and characters a re-scan may use before it is given up, plus 16 per
// character of the caller's text.
constexpr uint64_t kRescanBudget = uint64_t{1} << 20;

constexpr uint64_t kHashMod = (uint64_t{1} << 61) - 1;
constexpr uint64_t kHashBase = 1'000'003;

uint64_t mulMod(uint64_t a, uint64_t b)
{
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    const uint64_t r = static_cast<uint64_t>(p & kHashMod) + static_cast<uint64_t>(p >> 61);
    return r >= kHashMod ? r - kHashMod : r;
}

// A stack of characters that knows the hash of each of its bottom parts.
class HashedStack
{
public:
    size_t size() const { return m_chars.size(); }
    bool empty() const { return m_chars.empty(); }
    const std::string& chars() const { return m_chars; }
    char top() const { return m_chars.back(); }
    uint64_t prefixHash(size_t n) const { return m_prefix[n]; }

    void push(char c)
    {
        m_chars.push_back(c);
        const uint64_t h = mulMod(m_prefix.back(), kHashBase) + static_cast<uint8_t>(c) + 1;
        m_prefix.push_back(h >= kHashMod ? h - kHashMod : h);
    }
    void pop()
    {
        m_chars.pop_back();
        m_prefix.pop_back();
    }

private:
    std::string m_chars;
    std::vector<uint64_t> m_prefix{0};
};

class Rescan
{
public:
    enum class Outcome { Ended, Endless, GivenUp };

    Rescan(const std::string& from, const std::string& to, uint64_t budget)
        : m_from(from), m_to(to), m_budget(budget)
    {}

    Outcome run(const std::string& text, std::string& out)
    {
        const size_t m = m_from.size();
        size_t next = 0;
        for (;;) {
            if (!m_todo.empty()) {
                takeFromTodo();
            } else if (next < text.size()) {
                m_done.push(text[next++]);
                m_saved.active = false; // only a run that has stopped reading the text can repeat
            } else {
                out = m_done.chars();
                return Outcome::Ended;
            }
            const size_t d = m_done.size();
            if (d < m) {
                m_saved.sawBottom = true;
                continue;
            }
            m_saved.readFrom = std::min(m_saved.readFrom, d - m);
            if (m_done.chars().compare(d - m, m, m_from) != 0)
                continue;

            if (m_saved.active && m_steps > m_saved.step && repeats())
                return Outcome::Endless;
            if (!m_saved.active || m_steps - m_saved.step >= m_saved.span)
                save();
            const size_t length = d + m_todo.size() + (text.size() - next);
            if (++m_steps > m_budget || length - m + m_to.size() > m_budget)
                return Outcome::GivenUp;
            step();
        }
    }

private:
    // A step seen earlier, and what the machine has read since.
    struct Saved
    {
        bool active = false;
        uint64_t step = 0;
        uint64_t span = 1;
        size_t doneSize = 0, todoSize = 0;
        uint64_t doneHash = 0, todoHash = 0;
        size_t readFrom = 0;   // lowest position of `done` read since
        size_t doneLow = 0;    // lowest size of `done` since
        size_t todoLow = 0;    // lowest size of `todo` since
        bool sawBottom = false; // `done` was read to its bottom (a length was tested)
        std::string donePopped, todoPopped; // the saved characters since popped, topmost first
    };

    void save()
    {
        m_saved.span = m_saved.active ? m_saved.span * 2 : 1;
        m_saved.active = true;
        m_saved.step = m_steps;
        m_saved.doneSize = m_saved.doneLow = m_saved.readFrom = m_done.size();
        m_saved.todoSize = m_saved.todoLow = m_todo.size();
        m_saved.doneHash = m_done.prefixHash(m_done.size());
        m_saved.todoHash = m_todo.prefixHash(m_todo.size());
        m_saved.sawBottom = false;
        m_saved.donePopped.clear();
        m_saved.todoPopped.clear();
    }

    void takeFromTodo()
    {
        const char c = m_todo.top();
        if (m_saved.active && m_todo.size() - 1 < m_saved.todoLow) {
            m_saved.todoPopped.push_back(c);
            m_saved.todoLow = m_todo.size() - 1;
        }
        m_todo.pop();
        m_done.push(c);
    }

    void popDone(size_t count)
    {
        for (; count > 0; --count) {
            if (m_saved.active && m_done.size() - 1 < m_saved.doneLow) {
                m_saved.donePopped.push_back(m_done.top());
                m_saved.doneLow = m_done.size() - 1;
            }
            m_done.pop();
        }
    }

    void step()
    {
        const size_t m = m_from.size();
        const size_t at = m_done.size() - m;
        if (at < m - 1)
            m_saved.sawBottom = true;
        const size_t k = std::min(m - 1, at);
        m_saved.readFrom = std::min(m_saved.readFrom, at - k);
        m_window.assign(m_done.chars(), at - k, k);
        m_window += m_to;
        m_window += m_from;
        popDone(k + m);
        m_window.erase(m_window.find(m_from), m);
        for (auto it = m_window.rbegin(); it != m_window.rend(); ++it)
            m_todo.push(*it);
    }

    uint64_t power(size_t n)
    {
        while (m_powers.size() <= n)
            m_powers.push_back(mulMod(m_powers.back(), kHashBase));
        return m_powers[n];
    }

    uint64_t rangeHash(const HashedStack& s, size_t from, size_t to)
    {
        return subMod(s.prefixHash(to), mulMod(s.prefixHash(from), power(to - from)));
    }

    static uint64_t subMod(uint64_t a, uint64_t b) { return a >= b ? a - b : a + kHashMod - b; }

    // Whether the machine now stands where it stood at the saved step, over a
    // `done` and a `todo` that differ only below what it has read since.
    bool repeats()
    {
        const Saved& s = m_saved;
        const size_t low = s.sawBottom ? 0 : s.readFrom;
        if (s.sawBottom ? m_done.size() != s.doneSize : m_done.size() < s.doneSize)
            return false;
        if (m_todo.size() < s.todoSize)
            return false;
        const size_t doneRead = s.doneSize - low;
        const size_t todoRead = s.todoSize - s.todoLow;
        const uint64_t doneThen = subMod(s.doneHash, mulMod(m_done.prefixHash(low), power(doneRead)));
        const uint64_t todoThen = subMod(s.todoHash, mulMod(m_todo.prefixHash(s.todoLow), power(todoRead)));
        if (rangeHash(m_done, m_done.size() - doneRead, m_done.size()) != doneThen
            || rangeHash(m_todo, m_todo.size() - todoRead, m_todo.size()) != todoThen)
            return false;

        // Confirm character by character: what was read of `done` is its
        // untouched part from `low` up to `doneLow`, then what was popped.
        const std::string& done = m_done.chars();
        const size_t top = done.size() - doneRead;
        const size_t kept = s.doneLow - low;
        if (done.compare(top, kept, done, low, kept) != 0
            || !std::equal(s.donePopped.rbegin(), s.donePopped.rend(), done.begin() + static_cast<std::ptrdiff_t>(top + kept)))
            return false;
        const std::string& todo = m_todo.chars();
        return std::equal(s.todoPopped.rbegin(), s.todoPopped.rend(),
                          todo.begin() + static_cast<std::ptrdiff_t>(todo.size() - todoRead));
    }

    const std::string& m_from;
    const std::string& m_to;
    const uint64_t m_budget;
    HashedStack m_done, m_todo;
    Saved m_saved;
    uint64_t m_steps = 0;
    std::string m_window;
    std::vector<uint64_t> m_powers{1};
};

} // namespace

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to)
{
    if (from.empty() || from == to || text.find(from) == std::string::npos)
        return text;
    if (to.find(from) != std::string::npos
        || (to.size() >= from.size() && !overlapsAnEdge(from, to)))
        return replaceEachOnce(text, from, to);
    // A shorter `to` always ends; otherwise the budget counts steps and characters.
    const uint64_t budget = to.size() < from.size() ? std::numeric_limits<uint64_t>::max()
                                                    : kRescanBudget + 16 * uint64_t{text.size()};
    std::string out;
    if (Rescan(from, to, budget).run(text, out) == Rescan::Outcome::Ended)
        return out;
    return replaceEachOnce(text, from, to);
}
