#include "platform/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string causeText(int error)
{
    return std::generic_category().message(error);
}

// A new file beside @p target, with a name no other file has, created with the usual
// permissions (0666 less the umask) so that a new channel file looks like any other.
int createBeside(const std::string& target, std::string& tempPath)
{
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    base.resize(std::min<size_t>(base.size(), 200)); // room for the suffix within a name's 255 bytes
    static std::minstd_rand random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = folder + "." + base + ".tmp" + std::to_string(random() % 1000000);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The file a save replaces: the target of a symbolic link, else the name itself.
std::string resolvedTarget(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string out(real);
            std::free(real);
            return out;
        }
    }
    return path;
}

} // namespace

FileError::FileError(const std::string& action, const std::string& path, int error)
    : std::runtime_error("Cannot " + action + " file \"" + path + "\": " + causeText(error))
    , m_error(error)
{
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string ReadFileText(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw FileError("open", path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    std::string text;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        text.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("read", path, errno);
        }
        text.append(buffer, size_t(n));
    }
    return text;
}

ReplacingFile::ReplacingFile(const std::string& path)
    : m_path(path)
{
    if (path.empty())
        throw FileError("create", path, ENOENT);
    m_target = resolvedTarget(path);
    struct stat old;
    const bool replacing = ::stat(m_target.c_str(), &old) == 0;
    // A folder of that name: the rename would fail after all the writing, so say so now.
    if (replacing && S_ISDIR(old.st_mode))
        throw FileError("create", path, EISDIR);
    // Renaming would replace a file the user made read-only, which a plain write refuses.
    if (replacing && ::access(m_target.c_str(), W_OK) != 0)
        throw FileError("create", path, errno);

    m_fd = createBeside(m_target, m_tempPath);
    if (m_fd < 0)
        throw FileError("create", path, errno);
    if (replacing)
        ::fchmod(m_fd, old.st_mode & 07777); // best effort: a foreign file may refuse
}

ReplacingFile::~ReplacingFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_tempPath.c_str());
}

void ReplacingFile::write(std::string_view bytes)
{
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, std::min<size_t>(left, SSIZE_MAX));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("write", m_path, errno);
        }
        if (n == 0)
            throw FileError("write", m_path, EIO);
        p += n;
        left -= size_t(n);
    }
}

void ReplacingFile::commit()
{
    if (::fsync(m_fd) != 0)
        throw FileError("write", m_path, errno);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        throw FileError("write", m_path, errno);
    if (::rename(m_tempPath.c_str(), m_target.c_str()) != 0)
        throw FileError("create", m_path, errno);
    m_committed = true;
}

void WriteFileText(const std::string& path, std::string_view text)
{
    ReplacingFile file(path);
    file.write(text);
    file.commit();
}

std::optional<csv::SettingsValues> LoadSettingsFile(const std::string& path)
{
    if (!FileExists(path))
        return std::nullopt;
    return csv::DecodeSettings(ReadFileText(path));
}

void SaveSettingsFile(const std::string& path, const csv::SettingsValues& values)
{
    WriteFileText(path, csv::EncodeSettings(values));
}
