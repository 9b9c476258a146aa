#pragma once
// The settings file beside a B channel file: the 16 B system settings as selection
// indexes, one decimal number a line, in the order the radio's BSYS command takes
// them (the priority channels counted from 0). A file of any other line count is no
// settings file, and the controls keep what they hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "link/Wire.h"

/** Most bytes a settings file may have (16 numbers take about 50). */
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t(64) << 10;

/** The settings-file text: each value in decimal, then CR LF, the last one too. */
std::string EncodeSettingsFile(const BsysSettings& values);

/**
 * The values of a settings-file @p text when it has exactly BsysCount lines (lines cut as a
 * channel file's are); each line reads as an integer with default 0 ("abc" gives 0, "-1"
 * gives -1). Any other number of lines gives nothing.
 */
std::optional<BsysSettings> DecodeSettingsFile(std::string_view text);

/**
 * The settings file that belongs to the B channel file @p channelFileName: its name up to
 * and including the last full stop of its file-name part, then "bsy" ("x.bch" gives
 * "x.bsy", "x.txt.bch" gives "x.txt.bsy"). A file-name part without a full stop gets
 * ".bsy", so the settings file always lies beside the channel file.
 */
std::string SettingsFileName(const std::string& channelFileName);

/**
 * The settings file @p path decoded: nothing when no such file exists or it does not hold
 * exactly BsysCount lines. Throws FileError when it exists but cannot be read (not a regular
 * file, or larger than MaxSettingsFileBytes).
 */
std::optional<BsysSettings> LoadSettingsFile(const std::string& path);

/** Writes the settings file @p path as WriteFileText does. Throws FileError. */
void SaveSettingsFile(const std::string& path, const BsysSettings& values);
