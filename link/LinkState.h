#pragma once
// Module-level state of the radio link. Everything here is touched from the GUI
// thread only: the poll timer, the reply handlers and the command senders.

#include <cstdint>
#include <optional>
#include <string>

/** Silent ticks counted since the last received bytes or the last poll. */
extern uint32_t PollTicks;
/** Silent ticks before the timer polls: the reply time-out (about one second). */
inline constexpr uint32_t PollLimit = 100;

/** Transfer cursors: the 1-based grid row of the running transfer, 0 = none. */
extern uint8_t WriteAIndex;
extern uint8_t WriteBIndex;
extern uint8_t ReadAIndex;
extern uint8_t ReadBIndex;

/** True while any table transfer runs. */
inline bool TransferRunning()
{
    return WriteAIndex != 0 || WriteBIndex != 0 || ReadAIndex != 0 || ReadBIndex != 0;
}

/**
 * Received bytes that do not form a complete line yet. Created on the first
 * receive of the run; emptied with the driver's queue (PurgeReceived), so a line
 * cut off when a connection ended or when a capture took over the port never
 * joins the next reply.
 */
extern std::optional<std::string> RxBuffer;

/**
 * Discards everything received and not yet handled: the driver's receive queue and
 * the unfinished line in RxBuffer. The head of a line whose tail went with the queue
 * would otherwise be joined to the next reply and read as its fields.
 */
void PurgeReceived();

/** Number of the last screenshot set written in this run (0 = none yet). */
extern uint32_t ScreenshotNumber;

/**
 * Frames a command as "$PAVA82," + command + "*hh" CR LF and writes it in one
 * piece; drops it silently while the port is closed.
 */
void SendCommand(const std::string& command);
