#pragma once
// Thin termios calls under the serial-port object. The program runs everything on
// the GUI thread, so no call here may block for longer than the time it is given:
// descriptors are non-blocking and every wait is a poll with an exact deadline.

#include <cstddef>
#include <cstdint>
#include <string>
#include <termios.h>

namespace SerialDevice {

/** The termios speed for @p baud, or @c B0 when termios has no speed for that rate. */
speed_t speedForBaud(int baud);

/**
 * Builds raw 8N1 line settings at @p baud from scratch: receiver on, modem lines
 * ignored, no flow control of any kind, no echo and no byte translation.
 * @return @c false when @p baud has no termios speed; @p settings is then unspecified.
 */
bool buildLineSettings(int baud, termios& settings);

/**
 * Opens the serial device at @p path for reading and writing, exclusively, and
 * applies @p settings. Exclusive means both TIOCEXCL (other openers get EBUSY,
 * except root) and an advisory flock that also holds against root and against a
 * second open from this process. An open that fails leaves the device as it was,
 * in particular another holder's exclusivity.
 * @return the non-blocking descriptor, or -1 with @c errno telling why
 *         (@c EBUSY when someone else holds the device).
 */
int openExclusive(const std::string& path, const termios& settings);

/** Gives up exclusivity and closes @p fd. A negative @p fd is ignored. */
void closeDevice(int fd);

/**
 * Writes up to @p count bytes, giving up @p timeoutMs after the call began.
 * @return the bytes written; when fewer than @p count, @c errno tells why
 *         (@c ETIMEDOUT when time ran out).
 */
size_t writeWithin(int fd, const void* data, size_t count, int timeoutMs);

/**
 * Reads up to @p count bytes, waiting at most @p timeoutMs after the call began
 * for the ones not yet there. Returns early when all arrived or the device hung up.
 * @return the bytes read; when fewer than @p count, @c errno tells why.
 */
size_t readWithin(int fd, void* buffer, size_t count, int timeoutMs);

/**
 * Counts the received bytes waiting to be read.
 * @return @c false with @c errno set when the query failed or the device hung up
 *         (an unplugged adapter, a pseudo-terminal whose master was closed).
 */
bool bytesWaiting(int fd, uint32_t& count);

/** Throws away the received bytes waiting. @return @c false with @c errno on failure. */
bool discardInput(int fd);

} // namespace SerialDevice
