/*
 * Turns the B system settings into text and back, one number a line, and finds, reads and writes
 * the settings file that sits beside a channel file. Load and Save only wrap Decode and Encode
 * around the file calls, so a file that is read passes the same line-count check as any text.
 */
#include "channels/SettingsFile.h"

#include "app/TextFunctions.h"
#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"

std::string EncodeSettingsFile(const BsysSettings& values)
{
    std::string out;
    for (int v : values)
        out += std::to_string(v) + "\r\n";
    return out;
}

std::optional<BsysSettings> DecodeSettingsFile(std::string_view text)
{
    const std::vector<std::string_view> lines = channelfile::SplitLines(text);
    if (lines.size() != size_t(BsysCount))
        return std::nullopt;
    BsysSettings values{};
    for (size_t k = 0; k < values.size(); ++k)
        values[k] = StrToIntDef(lines[k], 0);
    return values;
}

std::string SettingsFileName(const std::string& channelFileName)
{
    const size_t slash = channelFileName.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = channelFileName.rfind('.');
    // Only a full stop after the last slash counts: for "a.b/x" the dot at 1 lies before nameStart
    // 4, giving "a.b/x.bsy".
    if (dot == std::string::npos || dot < nameStart)
        return channelFileName + ".bsy";
    return channelFileName.substr(0, dot + 1) + "bsy";
}

std::optional<BsysSettings> LoadSettingsFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    return DecodeSettingsFile(ReadFileText(path, MaxSettingsFileBytes));
}

void SaveSettingsFile(const std::string& path, const BsysSettings& values)
{
    WriteFileText(path, EncodeSettingsFile(values));
}
