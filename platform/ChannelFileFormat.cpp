#include "platform/ChannelFileFormat.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "app/TextFunctions.h"

namespace channelfile {

namespace {

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// The field's text as written between the quotes: quotes doubled, and line breaks
// (CR LF, or a lone CR or LF) replaced by the stand-in byte.
void appendQuotedBody(std::string& out, std::string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            out += "\"\"";
        } else if (isLineBreak(c)) {
            out += LineBreakStandIn;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
}

// A run of c that starts at i; returns its length.
size_t runLength(std::string_view s, size_t i, char c)
{
    size_t n = 0;
    while (i + n < s.size() && s[i + n] == c)
        ++n;
    return n;
}

// Single occurrences: each run of odd length, and the run that reaches the end of the line.
int singleCount(std::string_view line, char c)
{
    int count = 0;
    for (size_t i = 0; i < line.size();) {
        if (line[i] != c) {
            ++i;
            continue;
        }
        const size_t n = runLength(line, i, c);
        if (n % 2 == 1 || i + n == line.size())
            ++count;
        i += n;
    }
    return count;
}

int plainCount(std::string_view line, char c)
{
    int count = 0;
    for (char x : line)
        count += x == c;
    return count;
}

// Pairs of quotes become one, a lone quote is dropped, the stand-in becomes CR LF.
std::string unescape(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '"') {
            if (i + 1 < raw.size() && raw[i + 1] == '"') {
                out += '"';
                ++i;
            }
        } else if (c == LineBreakStandIn) {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// Position of the closing quote in the text after an opening quote: the last quote of
// the first run of odd length that something follows, or a quote that ends the text.
size_t closingQuote(std::string_view body)
{
    for (size_t i = body.find('"'); i != std::string_view::npos; i = body.find('"', i)) {
        const size_t n = runLength(body, i, '"');
        if (i + n == body.size() || n % 2 == 1)
            return i + n - 1;
        i += n;
    }
    return std::string_view::npos;
}

// Calls @p take with each line of @p text: cut at CR LF, a lone CR and a lone LF, with
// no line after a break at the very end.
template <class Take>
void forEachLine(std::string_view text, Take take)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        take(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        take(text.substr(start));
}

// Calls @p take with each field of @p line as it stands in the line, its enclosing quotes
// removed but not yet unescaped (see SplitFields for the rules), and whether it is quoted:
// taken from an opening quote to its closing quote, which stand right around the view, so
// that a separator inside it separates nothing.
template <class Take>
void forEachField(std::string_view line, std::optional<char> separator, Take take)
{
    std::string_view rest = line;
    while (separator) {
        const size_t sep = rest.find(*separator);
        if (sep == std::string_view::npos)
            break;
        if (rest.front() != '"') {
            take(rest.substr(0, sep), false);
            rest.remove_prefix(sep + 1);
            continue;
        }
        const std::string_view body = rest.substr(1);
        const size_t close = closingQuote(body);
        if (close == std::string_view::npos) {
            take(std::string_view(), false);
            rest.remove_prefix(sep + 1);
            continue;
        }
        take(body.substr(0, close), true);
        // Whatever stands between the closing quote and the next separator is dropped;
        // with no separator after it, the rest of the line is.
        const size_t next = body.find(*separator, close + 1);
        if (next == std::string_view::npos)
            return;
        rest = body.substr(next + 1);
    }
    if (rest.empty())
        return;
    if (rest.front() == '"')
        rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == '"')
        rest.remove_suffix(1);
    take(rest, false); // holds no separator
}

// @p line as the separator rules count candidate @p c in it: each field that the reader,
// splitting at @p c, takes as quoted stands as one quote, so a @p c inside it is not
// counted and the runs of @p c on either side stay apart. A line without quotes, or
// without @p c, is counted as it is; @p storage holds a rewritten line.
std::string_view outsideQuotedFields(std::string_view line, char c, std::string& storage)
{
    if (line.find('"') == std::string_view::npos || line.find(c) == std::string_view::npos)
        return line;
    storage.clear();
    const char* copied = line.data();
    forEachField(line, c, [&](std::string_view raw, bool quoted) {
        if (!quoted)
            return;
        const char* open = raw.data() - 1;
        storage.append(copied, open);
        storage += '"';
        copied = raw.data() + raw.size() + 1; // past the closing quote
    });
    storage.append(copied, line.data() + line.size());
    return storage;
}

std::string_view fileNamePart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

void AppendField(std::string& out, std::string_view text)
{
    // A comma, a quote, or a line break (which would end the record on reading, so it is
    // treated as a comma is) puts the field between quotes.
    if (text.find_first_of(",\"\r\n") != std::string_view::npos) {
        out += '"';
        appendQuotedBody(out, text);
        out += '"';
    } else if (text.empty()) {
        out += "\"\"";
    } else {
        out += text;
    }
}

std::string NumberColumnText(std::string_view text)
{
    // A plain decimal: [+-] digits [. digits], at least one digit. Anything else (blanks,
    // exponents, a comma, hexadecimal) stays the cell's own text.
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const size_t digitsStart = i;
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && !point)
            point = true;
        else
            return std::string(text);
    }
    if (digits == 0)
        return std::string(text);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data() + digitsStart, text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::string(text); // too large for a double
    return FormatFixed5(text[0] == '-' ? -value : value);
}

void AppendRecord(std::string& out, const std::vector<std::string>& cells, const std::vector<bool>& numberColumns)
{
    for (size_t c = 0; c < cells.size(); ++c) {
        if (c > 0)
            out += ',';
        if (c < numberColumns.size() && numberColumns[c])
            AppendField(out, NumberColumnText(cells[c]));
        else
            AppendField(out, cells[c]);
    }
    out += "\r\n";
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    forEachLine(text, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

size_t CountLines(std::string_view text)
{
    size_t n = 0;
    forEachLine(text, [&n](std::string_view) { ++n; });
    return n;
}

std::optional<char> ChooseSeparator(std::string_view line1, std::string_view line2)
{
    // A candidate is counted only outside the fields that the reader, splitting at it,
    // takes as quoted: a name such as "A,B" holds no separator.
    struct Counts {
        int single1, single2, plain1, plain2;
    };
    std::array<Counts, SeparatorCandidates.size()> counts{};
    std::string storage1, storage2;
    for (size_t i = 0; i < SeparatorCandidates.size(); ++i) {
        const char c = SeparatorCandidates[i];
        const std::string_view l1 = outsideQuotedFields(line1, c, storage1);
        const std::string_view l2 = outsideQuotedFields(line2, c, storage2);
        counts[i] = {singleCount(l1, c), singleCount(l2, c), plainCount(l1, c), plainCount(l2, c)};
    }

    // Each rule scores every candidate; the first rule that gives one a score above 0
    // chooses, the highest score winning and a tie keeping the earlier candidate.
    const auto choose = [&](auto score) {
        std::optional<char> chosen;
        int best = 0;
        for (size_t i = 0; i < SeparatorCandidates.size(); ++i)
            if (const int n = score(counts[i]); n > best) {
                chosen = SeparatorCandidates[i];
                best = n;
            }
        return chosen;
    };
    if (const auto c = choose([](const Counts& n) { return n.single1 == n.single2 ? n.single1 : 0; }))
        return c;
    if (const auto c = choose([](const Counts& n) { return n.plain1 == n.plain2 ? n.plain1 : 0; }))
        return c;
    return choose([](const Counts& n) { return std::max(n.plain1, n.plain2); });
}

std::optional<char> ChooseSeparator(const std::vector<std::string_view>& lines)
{
    return ChooseSeparator(lines.empty() ? std::string_view() : lines[0],
                           lines.size() < 2 ? std::string_view() : lines[1]);
}

void SplitFields(std::string_view line, std::optional<char> separator, std::vector<std::string>& fields)
{
    fields.clear();
    forEachField(line, separator, [&fields](std::string_view raw, bool) { fields.push_back(unescape(raw)); });
}

std::vector<std::string> SplitFields(std::string_view line, std::optional<char> separator)
{
    std::vector<std::string> fields;
    SplitFields(line, separator, fields);
    return fields;
}

size_t CountFields(std::string_view line, std::optional<char> separator)
{
    size_t n = 0;
    forEachField(line, separator, [&n](std::string_view, bool) { ++n; });
    return n;
}

void CheckTableSize(size_t rows, size_t columns)
{
    if (columns > MaxColumns)
        throw TableTooLarge("The table has " + std::to_string(columns) + " columns; at most "
                            + std::to_string(MaxColumns) + " are loaded");
    if (columns > 0 && rows > MaxCells / columns)
        throw TableTooLarge("The table has " + std::to_string(rows) + " rows of " + std::to_string(columns)
                            + " columns; at most " + std::to_string(MaxCells) + " cells are loaded");
}

std::string WithExtension(const std::string& fileName, std::string_view extension)
{
    const std::string_view name = fileNamePart(fileName);
    const size_t dot = name.rfind('.');
    if (dot != std::string_view::npos && name.substr(dot) == extension)
        return fileName;
    return fileName + std::string(extension);
}

} // namespace channelfile
