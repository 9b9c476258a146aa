#pragma once
// The 8-bit text bridge: cell texts, edit texts and wire bytes are std::string,
// and each byte maps to the character of the same code (Latin-1) at the widget
// boundary, so every byte survives a round trip through a control.

#include <QString>
#include <string>

/** The 8-bit text @p s as a QString, byte for byte (Latin-1). */
QString toQ(const std::string& s);

/** @p s as 8-bit text (Latin-1); a character above 0xFF becomes one '?'. */
std::string fromQ(const QString& s);
