#pragma once
// Whole-file reads and writes for the channel and settings files. A save must never
// leave a half-written file where the user's earlier one was: the text goes to a new
// file in the same folder, is flushed to the disk, and only then takes the old name.
// Every failure is a FileError that names the file and the system's cause.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Csv.h"

/** A file that could not be opened, read, created or written; what() names the file and the cause. */
class FileError : public std::runtime_error
{
public:
    /** @p action is "open", "read", "create" or "write"; @p error the errno value. */
    FileError(const std::string& action, const std::string& path, int error);
    /** The errno value of the cause. */
    int error() const { return m_error; }

private:
    int m_error;
};

/** Whether @p path names a file that exists (a folder is no file). @p path is in the file system's encoding. */
bool FileExists(const std::string& path);

/** The whole content of the file @p path, byte for byte. Throws FileError. */
std::string ReadFileText(const std::string& path);

/**
 * Makes @p text the whole content of the file @p path, creating or replacing it. The text
 * is written to a temporary file beside it, flushed to the disk and renamed over @p path;
 * on any failure the temporary file is removed, an earlier file of that name is left as it
 * was, and FileError is thrown. A replaced file keeps its permissions; a symbolic link is
 * followed, so the file it points to is replaced, not the link.
 */
void WriteFileText(const std::string& path, std::string_view text);

/**
 * The settings file @p path read by csv::DecodeSettings: nothing when no such file exists
 * or it does not hold exactly 16 lines. Throws FileError when it exists but cannot be read.
 */
std::optional<csv::SettingsValues> LoadSettingsFile(const std::string& path);

/** Writes the settings file @p path (csv::EncodeSettings) as WriteFileText does. Throws FileError. */
void SaveSettingsFile(const std::string& path, const csv::SettingsValues& values);
