#pragma once
// GoogleTest shows a QString in a failure message as its text, not as its code units.

#include <QString>
#include <ostream>

/** Shows a QString as its text in failure messages. */
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
