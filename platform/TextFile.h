#pragma once
// Whole-file reads and writes for the channel and settings files. A read takes only a
// regular file, and no more of it than its limit: the name the user picks may be a named
// pipe that would block for good, or a device that never ends. A save must never leave
// a half-written file where the user's earlier one was: the text goes to a new file in
// the same folder, is flushed to the disk, and only then takes the old name.
// Every failure is a FileError that names the file and the cause.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>


class QSaveFile;

/** A file that could not be opened, read, created or written; what() names the file and the cause. */
class FileError : public std::runtime_error
{
public:
    /** @p action is "open", "read", "create" or "write"; @p error the errno value, whose text is the cause. */
    FileError(const std::string& action, const std::string& path, int error);
    /** As above, with @p cause in place of the errno value's text. */
    FileError(const std::string& action, const std::string& path, int error, const std::string& cause);
    /** The errno value of the cause. */
    int error() const { return m_error; }

private:
    int m_error;
};

/** Whether @p path names a file that exists (a folder is no file). @p path is in the file system's encoding. */
bool FileExists(const std::string& path);

/**
 * Creates a new, empty file in the folder of @p target under a hidden name that no other
 * file has (the name goes to @p tempPath), with the permissions a new file gets (0666
 * less the umask): the place where a file is written before it takes its name.
 * Returns the open descriptor, or -1 with errno set.
 */
int CreateFileBeside(const std::string& target, std::string& tempPath);

/**
 * The whole content of the regular file @p path, byte for byte. Throws FileError when it
 * cannot be opened or read, when it is no regular file (a folder, a named pipe, a device:
 * never waited for nor read), and when it holds more than @p maxBytes (EFBIG; checked
 * before the read, and again while reading, for a file that grows or does not know its size).
 */
std::string ReadFileText(const std::string& path, std::size_t maxBytes);

/**
 * Makes a write past the process's file-size limit (ulimit -f) fail with EFBIG, which a
 * save reports, instead of ending the process with SIGXFSZ. Called where the process starts.
 */
void IgnoreFileSizeSignal();

/**
 * A file being created or replaced. What is written goes to a temporary file beside it;
 * commit() flushes that to the disk and renames it over the file. Destroyed without a
 * successful commit(), it removes the temporary file, and an earlier file of that name is
 * left as it was. A replaced file keeps its permissions. A symbolic link is followed, also
 * one whose file does not exist yet, so the file it names is written, not the link; links
 * in a loop are refused (ELOOP). Only a regular file is replaced: a folder (EISDIR), a
 * named pipe, a device or a socket at the name, directly or through links, is refused
 * before anything is written. Every failure throws FileError.
 */
class ReplacingFile
{
public:
    /** Creates the temporary file for @p path (in the file system's encoding). */
    explicit ReplacingFile(const std::string& path);
    /** Removes the temporary file unless commit() went through. */
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    /** Appends @p bytes. */
    void write(std::string_view bytes);
    /** Flushes everything to the disk and puts the new file in the old one's place. */
    void commit();

private:
    std::string m_path;
    // Qt's safe save, for every name Qt can spell.
    std::unique_ptr<QSaveFile> m_saveFile;
    // Our own temporary file, for a name Qt cannot spell (see the constructor).
    std::string m_target;
    std::string m_tempPath;
    int m_fd = -1;
    bool m_committed = false;
};

/**
 * Makes @p text the whole content of the file @p path, creating or replacing it through a
 * ReplacingFile. Throws FileError; an earlier file of that name is then left as it was.
 */
void WriteFileText(const std::string& path, std::string_view text);
