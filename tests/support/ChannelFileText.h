#pragma once
// Whole tables in and out of the channel-file format, for tests that compare tables:
// the program itself writes a grid record by record and reads it line by line.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ChannelFileFormat.h"

/** The field form of @p text, as AppendField writes it. */
inline std::string EncodeField(std::string_view text)
{
    std::string out;
    channelfile::AppendField(out, text);
    return out;
}

/** The channel-file text of @p rows (row 0 first, the header row included). */
inline std::string EncodeTable(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& numberColumns)
{
    std::string out;
    for (const auto& row : rows)
        channelfile::AppendRecord(out, row, numberColumns);
    return out;
}

/** Every line of a channel-file @p text taken apart, with the separator that its first two lines give. */
inline std::vector<std::vector<std::string>> DecodeTable(std::string_view text)
{
    const std::vector<std::string_view> lines = channelfile::SplitLines(text);
    const auto separator = channelfile::ChooseSeparator(lines);
    std::vector<std::vector<std::string>> rows;
    rows.reserve(lines.size());
    for (std::string_view line : lines)
        rows.push_back(channelfile::SplitFields(line, separator));
    return rows;
}
