#include "platform/TextFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <algorithm>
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

// Closes the descriptor and removes the temporary file unless the save went through.
struct TempFile
{
    int fd = -1;
    std::string path;
    bool keep = false;

    ~TempFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!path.empty() && !keep)
            ::unlink(path.c_str());
    }
};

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

void WriteFileText(const std::string& path, std::string_view text)
{
    if (path.empty())
        throw FileError("create", path, ENOENT);
    const std::string target = resolvedTarget(path);
    struct stat old;
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    // A folder of that name: the rename would fail after all the writing, so say so now.
    if (replacing && S_ISDIR(old.st_mode))
        throw FileError("create", path, EISDIR);
    // Renaming would replace a file the user made read-only, which a plain write refuses.
    if (replacing && ::access(target.c_str(), W_OK) != 0)
        throw FileError("create", path, errno);

    TempFile temp;
    temp.fd = createBeside(target, temp.path);
    if (temp.fd < 0) {
        const int error = errno;
        temp.path.clear(); // nothing was created
        throw FileError("create", path, error);
    }
    if (replacing)
        ::fchmod(temp.fd, old.st_mode & 07777); // best effort: a foreign file may refuse

    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(temp.fd, p, std::min<size_t>(left, SSIZE_MAX));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("write", path, errno);
        }
        if (n == 0)
            throw FileError("write", path, EIO);
        p += n;
        left -= size_t(n);
    }
    if (::fsync(temp.fd) != 0)
        throw FileError("write", path, errno);
    const int fd = temp.fd;
    temp.fd = -1;
    if (::close(fd) != 0)
        throw FileError("write", path, errno);
    if (::rename(temp.path.c_str(), target.c_str()) != 0)
        throw FileError("create", path, errno);
    temp.keep = true;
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
