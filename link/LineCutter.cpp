#include "link/LineCutter.h"

#include <cstring>

void AppendRead(std::string& buffer, const char* bytes, std::size_t count)
{
    if (count == 0)
        return; // an empty read may come without a buffer at all
    const void* nul = std::memchr(bytes, '\0', count);
    buffer.append(bytes, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes) : count);
}

std::optional<std::string> TakeReplyLine(std::string& buffer)
{
    for (;;) {
        const std::size_t lf = buffer.find('\n');
        if (lf == std::string::npos)
            return std::nullopt;
        const std::size_t star = buffer.rfind('*', lf);
        if (star == std::string::npos) {
            buffer.erase(0, lf + 1);
            continue;
        }
        std::string line(buffer, 0, star);
        buffer.erase(0, lf + 1);
        return line;
    }
}

void BoundUnfinishedLine(std::string& buffer)
{
    // Keep the newest bytes, so the line that follows the junk still gets through.
    if (buffer.size() > RxBufferLimit)
        buffer.erase(0, buffer.size() - RxBufferLimit);
}
