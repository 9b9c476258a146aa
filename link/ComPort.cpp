#include "link/ComPort.h"

#include <cerrno>

#include "platform/PortList.h"
#include "platform/SerialDevice.h"

namespace {
/** Bound of every read and write: the GUI thread waits no longer. */
constexpr int IoTimeoutMs = 100;
} // namespace

Class_com_port ComPort;

Class_com_port::Class_com_port() = default;

Class_com_port::~Class_com_port() = default;

void Class_com_port::SetPort(int port, int baud)
{
    PortNumber = port;
    BaudRate = baud;
}

bool Class_com_port::Open()
{
    // Opening again over an open port would leak the descriptor and, with it,
    // the lock that keeps the port ours: the port could never be opened again.
    if (Opened || Handle >= 0)
        Close();

    if (!SerialDevice::buildLineSettings(BaudRate, Dcb)) {
        LastError = EINVAL;
        return false;
    }
    const std::string path = PortList::instance().pathForNumber(PortNumber);
    if (path.empty()) {
        LastError = ENOENT;
        return false;
    }
    const int fd = SerialDevice::openExclusive(path, Dcb);
    if (fd < 0) {
        LastError = errno;
        return false;
    }
    Handle = fd;
    Opened = true;
    Status.cbInQue = 0;
    return true;
}

void Class_com_port::Close()
{
    SerialDevice::closeDevice(Handle);
    Handle = -1;
    Opened = false;
}

void Class_com_port::Write(const void* data, uint32_t count)
{
    if (!Opened || count == 0)
        return;
    // A line that does not go out in time is lost; the poll timer re-sends requests.
    if (SerialDevice::writeWithin(Handle, data, count, IoTimeoutMs) < count && errno != ETIMEDOUT)
        LastError = errno;
}

bool Class_com_port::UpdateStatus()
{
    uint32_t waiting = 0;
    if (!SerialDevice::bytesWaiting(Handle, waiting)) {
        LastError = errno != 0 ? errno : EIO;
        // A dead port has nothing to read; a stale count would send readers after it.
        Status.cbInQue = 0;
        return false;
    }
    Status.cbInQue = ForcedQueueCount > 0 ? ForcedQueueCount : waiting;
    Errors = 0;
    return true;
}

void Class_com_port::PurgeRx()
{
    if (!SerialDevice::discardInput(Handle))
        LastError = errno;
}

uint32_t Class_com_port::Read(void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    if (Handle < 0) {
        LastError = EBADF;
        return 0;
    }
    const size_t got = SerialDevice::readWithin(Handle, buffer, count, IoTimeoutMs);
    // Running out of time is no failure: the read simply returns what came.
    if (got < count && errno != ETIMEDOUT)
        LastError = errno;
    return static_cast<uint32_t>(got);
}
