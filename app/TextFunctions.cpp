/*
 * Parses and formats numbers with "." as the only decimal mark, splits and strips text, and names
 * the desktop folder. TryStrToInt is the base reading: StrToIntDef wraps it with a default, and
 * StrToDoubleDef strips blanks with RemoveAll, then reads the whole and fraction parts through
 * StrToIntDef, taking kIntMax as a failed read. No helper keeps state, so calls may come in any
 * order.
 */
#include "app/TextFunctions.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The default of an integer reading is an int; out-of-range (or NaN) defaults
// are clamped rather than left to an undefined conversion.
int32_t truncToInt(double d)
{
    if (std::isnan(d))
        return 0;
    // The bounds are checked before the cast so that it stays defined: -3e9 gives INT32_MIN, 2.7
    // gives 2 and -2.7 gives -2.
    if (d <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    if (d >= 2147483647.0)
        return kIntMax;
    return static_cast<int32_t>(d);
}

} // namespace

bool TryStrToInt(std::string_view text, int32_t& value)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    if (i == n)
        return false;

    // Only the first non-blank character picks the form, so a sign before a hex prefix is
    // rejected, and a "0" not followed by x or X is read as decimal.
    const char c = text[i];
    if (c == '$' || c == 'x' || c == 'X'
        || (c == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X'))) {
        i += c == '0' ? 2 : 1;
        if (i == n)
            return false;
        // v is at most 2^32 - 1 before each multiply, so it stays below 2^36 and cannot wrap.
        uint64_t v = 0;
        for (; i < n; ++i) {
            const int d = hexDigit(text[i]);
            if (d < 0)
                return false;
            v = v * 16 + static_cast<unsigned>(d);
            if (v > 0xFFFFFFFFu)
                return false;
        }
        // The bits are taken as they are, with no range check: "$80000000" gives INT32_MIN.
        value = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }

    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        ++i;
    }
    if (i == n)
        return false;
    // The negative limit is one larger so that "-2147483648" reads: v reaches 2147483648, and its
    // negation fits in int32.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t v = 0;
    for (; i < n; ++i) {
        const char d = text[i];
        if (d < '0' || d > '9')
            return false;
        v = v * 10 + (d - '0');
        if (v > limit)
            return false;
    }
    value = static_cast<int32_t>(negative ? -v : v);
    return true;
}

int32_t StrToIntDef(std::string_view text, int32_t def)
{
    int32_t v;
    return TryStrToInt(text, v) ? v : def;
}

std::string GetField(const std::string& text, const std::string& sep, int index)
{
    if (text.empty() || index < 1)
        return {};
    const std::string_view s = sep.empty() ? std::string_view(",") : std::string_view(sep);
    size_t start = 0;
    for (int piece = 1;; ++piece) {
        const size_t pos = text.find(s, start);
        if (pos == std::string::npos)
            return piece == index ? text.substr(start) : std::string();
        if (piece == index)
            return text.substr(start, pos - start);
        start = pos + 1;
    }
}

std::string RemoveAll(const std::string& text, const std::string& sub)
{
    if (text.empty() || sub.empty())
        return text;
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t pos; (pos = text.find(sub, start)) != std::string::npos; start = pos + 1)
        out.append(text, start, pos - start);
    out.append(text, start);
    return out;
}

double StrToDoubleDef(const std::string& text, double def)
{
    // Blanks are removed before anything is read, so "1 000.5" gives 1000.5.
    std::string s = RemoveAll(text, " ");
    if (s.find('.') == std::string::npos)
        return StrToIntDef(s, truncToInt(def));

    double sign = 1.0;
    // Keeping the sign apart from the integer part lets "-0.5" give -0.5; the integer part "-0"
    // would read as 0 and lose the sign.
    if (const size_t minus = s.find('-'); minus != std::string::npos) {
        sign = -1.0;
        s.erase(minus, 1);
    }
    // With two dots, the integer part still holds a "." and fails to read; an empty integer part,
    // as in ".5", fails too, and both give def.
    const size_t dot = s.rfind('.');
    const std::string_view intText = std::string_view(s).substr(0, dot);
    // Digits past the eighth are dropped, not rounded into the last one.
    std::string_view fracText = std::string_view(s).substr(dot + 1, 8);

    const int32_t intValue = StrToIntDef(intText, kIntMax);
    if (intValue == kIntMax)
        return def;

    // Trimming makes the divisor match the digits kept: "3.050" keeps "05" and gives 3 + 5/100. An
    // empty fraction becomes "0", so "12." gives 12.
    while (!fracText.empty() && fracText.back() == '0')
        fracText.remove_suffix(1);
    if (fracText.empty())
        fracText = "0";
    const int32_t fracDigits = StrToIntDef(fracText, kIntMax);
    if (fracDigits == kIntMax)
        return def;

    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    double frac = fracDigits;
    if (fracDigits > 0)
        frac /= kPow10[fracText.size()]; // leading zeros count: "05" is 5/100
    return (intValue + frac) * sign;
}

std::string WithTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

std::string GetSpecialFolderPath(int folder)
{
    if (folder != 0)
        return {};
    // Without a home there is no desktop: Qt would name "/Desktop" (or "//Desktop") in
    // the root folder, where no user's pictures belong.
    if (qEnvironmentVariableIsEmpty("HOME"))
        return {};
    const QByteArray path =
        QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // An empty location from Qt stays empty, because WithTrailingSlash adds nothing to an empty
    // path.
    return WithTrailingSlash(std::string(path.constData(), static_cast<size_t>(path.size())));
}

std::string FormatFixed5(double mhz)
{
    // Room for the widest double in fixed notation (309 digits, sign, point, 5 decimals).
    char buf[330];
    // to_chars writes no terminator, so the string ends at the returned pointer.
    const auto r = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::fixed, 5);
    return std::string(buf, r.ptr);
}
