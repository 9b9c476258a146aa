/*
 * Converts between 8-bit std::string text and QString as Latin-1, so each byte maps to the
 * character of the same code.
 */
#include "platform/ui/Text.h"

QString toQ(const std::string& s)
{
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

std::string fromQ(const QString& s)
{
    std::string out;
    out.reserve(size_t(s.size()));
    const QChar* p = s.constData();
    const QChar* end = p + s.size();
    for (; p != end; ++p) {
        const char16_t u = p->unicode();
        // Codes up to 0xFF are exactly the Latin-1 range, so these come back as the byte they came
        // from.
        if (u <= 0xFF) {
            out.push_back(char(u));
            continue;
        }
        // A surrogate pair is one character, so it gives one '?'.
        if (p->isHighSurrogate() && p + 1 != end && (p + 1)->isLowSurrogate())
            ++p;
        out.push_back('?');
    }
    return out;
}
