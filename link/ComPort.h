#pragma once
// The serial port the radio hangs on. One object for the whole run; every call
// returns within about 100 ms, because the GUI thread is the only one that talks
// to the radio.

#include <cstdint>
#include <termios.h>

/** The radio's line speed: 9600 baud, 8 data bits, no parity, 1 stop bit. */
inline constexpr int RadioBaudRate = 9600;

/** The radio's serial port: opened numbered, exclusively, at RadioBaudRate 8N1. */
class Class_com_port
{
public:
    /** If @c true, the port is open and Handle is its descriptor. */
    bool Opened = false;
    /** The open port's descriptor; -1 while closed (0 is a valid descriptor). */
    int Handle = -1;
    /** Line settings built by Open from BaudRate. */
    termios Dcb{};
    /** Number of the port in the port list; set by SetPort. */
    int PortNumber = 0;
    /** Baud rate; set by SetPort. */
    int BaudRate = 0;
    /** What UpdateStatus found. */
    struct ComStat {
        /** Received bytes waiting to be read. */
        uint32_t cbInQue = 0;
    } Status;
    /** Line error mask; kept for the layout of the record, always 0 here. */
    uint32_t Errors = 0;
    /** @c errno of the last call that failed; 0 when none has. */
    int LastError = 0;

    // ---- Test seam ----
    /**
     * When above 0, UpdateStatus reports this many bytes waiting in place of the
     * device's own count. A pseudo-terminal never holds more than 4095 bytes, so
     * the poll timer's purge of 4096 and more is reached only through this. Always
     * 0 in the program.
     */
    uint32_t ForcedQueueCount = 0;

    Class_com_port();
    /** Leaves an open port open: the end of the process releases it. */
    ~Class_com_port();
    Class_com_port(const Class_com_port&) = delete;
    Class_com_port& operator=(const Class_com_port&) = delete;

    /** Stores the port number and baud rate for the next Open; no I/O. */
    void SetPort(int port, int baud);
    /**
     * Opens the device that PortList gives for PortNumber, exclusively, with raw
     * 8N1 settings at BaudRate. Shows nothing.
     * @return @c true on success; otherwise the port is closed and LastError says why.
     */
    bool Open();
    /** Closes the port; also when it is closed already. */
    void Close();
    /** Writes @p count bytes, giving up after 100 ms; nothing while closed or for 0 bytes. */
    void Write(const void* data, uint32_t count);
    /**
     * Refreshes Status.
     * @return @c false with LastError set when the query failed or the device hung up.
     */
    bool UpdateStatus();
    /** Throws away the received bytes waiting. */
    void PurgeRx();
    /**
     * Reads up to @p count bytes, waiting at most 100 ms for those not yet there.
     * @return the bytes read.
     */
    uint32_t Read(void* buffer, uint32_t count);
};

/** The program's one serial port. */
extern Class_com_port ComPort;
