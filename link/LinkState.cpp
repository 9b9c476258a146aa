/*
 * Defines the link state, all starting at zero or absent, and two helpers that reach the radio
 * only through ComPort.
 */
#include "link/LinkState.h"

#include "link/ComPort.h"
#include "link/Wire.h"

uint32_t PollTicks = 0;
uint8_t WriteAIndex = 0;
uint8_t WriteBIndex = 0;
uint8_t ReadAIndex = 0;
uint8_t ReadBIndex = 0;
std::optional<std::string> RxBuffer;
uint32_t ScreenshotNumber = 0;

void PurgeReceived()
{
    ComPort.PurgeRx();
    // Before the first receive RxBuffer is absent, so there is nothing to clear.
    if (RxBuffer)
        RxBuffer->clear();
}

void SendCommand(const std::string& command)
{
    if (!ComPort.Opened)
        return;
    const std::string line = FrameCommand(command);
    ComPort.Write(line.data(), uint32_t(line.size()));
}
