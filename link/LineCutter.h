#pragma once
// Cutting the received byte stream into reply lines. A read may hold half a
// line or several lines, a NUL ends what a read delivers, and a radio out of
// step may send text without any line feed; none of that may lose the next
// good line or grow the buffer without end.

#include <cstddef>
#include <optional>
#include <string>

/**
 * Longest unfinished line kept in the receive buffer. A radio that sends text
 * without any line feed would otherwise grow it without limit; no reply line
 * comes near it.
 */
inline constexpr std::size_t RxBufferLimit = 8192;

/** Appends the bytes of one read to @p buffer up to their first NUL: what follows a NUL is lost. */
void AppendRead(std::string& buffer, const char* bytes, std::size_t count);

/**
 * Takes the next reply line out of @p buffer: the first complete line (ended by
 * LF) that holds a "*", cut before its last "*". Complete lines without "*" are
 * not replies; they are dropped on the way. The line leaves the buffer before it
 * is returned, so a caller may hand it to code that reads the buffer again.
 * @return the line, or nothing when no complete line with "*" is left.
 */
std::optional<std::string> TakeReplyLine(std::string& buffer);

/** Keeps only the newest RxBufferLimit bytes of an unfinished line in @p buffer. */
void BoundUnfinishedLine(std::string& buffer);
