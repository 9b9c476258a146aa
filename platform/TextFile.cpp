#include "platform/TextFile.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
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

// "32 MiB", "64 KiB" or "100 bytes".
std::string sizeText(size_t bytes)
{
    if (bytes >= (size_t(1) << 20) && bytes % (size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileError tooLarge(const std::string& path, size_t maxBytes)
{
    return FileError("read", path, EFBIG, causeText(EFBIG) + " (more than " + sizeText(maxBytes) + ")");
}

// The file a save writes: @p path with its symbolic links followed, also to a file that does
// not exist yet. Links in a loop are refused, where a plain rename would put a file in the
// place of the link.
std::string savedFile(const std::string& path)
{
    constexpr int MaxLinks = 40; // as the kernel follows
    std::string name = path;
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return name; // a file, a folder or nothing yet: creating it says what is wrong
        if (links == MaxLinks)
            throw FileError("create", path, ELOOP);
        std::string target(PATH_MAX, '\0');
        const ssize_t n = ::readlink(name.c_str(), target.data(), target.size());
        if (n < 0)
            throw FileError("create", path, errno);
        target.resize(size_t(n));
        const size_t slash = name.rfind('/');
        if (target.empty() || target[0] != '/')
            target = (slash == std::string::npos ? std::string() : name.substr(0, slash + 1)) + target;
        name = target;
    }
}

// A failure that QSaveFile reports: its text, with the errno value of the call that failed.
FileError saveFileError(const std::string& action, const std::string& path, int error, const QSaveFile& file)
{
    const std::string cause = file.errorString().toStdString();
    return cause.empty() ? FileError(action, path, error) : FileError(action, path, error, cause);
}

} // namespace

FileError::FileError(const std::string& action, const std::string& path, int error)
    : FileError(action, path, error, causeText(error))
{
}

FileError::FileError(const std::string& action, const std::string& path, int error, const std::string& cause)
    : std::runtime_error("Cannot " + action + " file \"" + path + "\": " + cause)
    , m_error(error)
{
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

int CreateFileBeside(const std::string& target, std::string& tempPath)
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
    errno = EEXIST;
    return -1;
}

std::string ReadFileText(const std::string& path, size_t maxBytes)
{
    // Without O_NONBLOCK a named pipe would wait here for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw FileError("open", path, errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw FileError("read", path, errno);
    if (S_ISDIR(st.st_mode))
        throw FileError("read", path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throw FileError("read", path, EINVAL, "Not a regular file");
    if (st.st_size < 0 || size_t(st.st_size) > maxBytes)
        throw tooLarge(path, maxBytes);

    std::string text;
    text.reserve(size_t(st.st_size));
    char buffer[65536];
    for (;;) {
        // One byte beyond the limit is enough to know that the file is too large.
        const size_t want = std::min(sizeof buffer, maxBytes - text.size() + 1);
        const ssize_t n = ::read(fd, buffer, want);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("read", path, errno);
        }
        if (size_t(n) > maxBytes - text.size())
            throw tooLarge(path, maxBytes);
        text.append(buffer, size_t(n));
    }
    return text;
}

void IgnoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

ReplacingFile::ReplacingFile(const std::string& path)
    : m_path(path)
{
    if (path.empty())
        throw FileError("create", path, ENOENT);
    m_target = savedFile(path);
    // QSaveFile refuses a folder and a read-only file as well, but without the system's cause.
    struct stat old;
    const bool replacing = ::stat(m_target.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        throw FileError("create", path, EISDIR);
    // A named pipe, a device or a socket is no file of ours to put a new one in place of.
    if (replacing && !S_ISREG(old.st_mode))
        throw FileError("create", path, EINVAL, "Not a regular file");
    if (replacing && ::access(m_target.c_str(), W_OK) != 0)
        throw FileError("create", path, errno);

    // QSaveFile writes a temporary file beside the target (one without a name, where the
    // file system allows), gives it the old file's permissions, renames it over the target
    // on commit and discards it otherwise. Qt spells every file name in UTF-8, though, and
    // cannot reach a file whose name is not; that one file gets our own temporary file.
    const QString name = QFile::decodeName(QByteArray::fromStdString(m_target));
    if (QFile::encodeName(name).toStdString() == m_target) {
        m_saveFile = std::make_unique<QSaveFile>(name);
        if (!m_saveFile->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw saveFileError("create", path, errno, *m_saveFile);
        m_fd = m_saveFile->handle();
        return;
    }
    m_fd = CreateFileBeside(m_target, m_tempPath);
    if (m_fd < 0)
        throw FileError("create", path, errno);
    if (replacing)
        ::fchmod(m_fd, old.st_mode & 07777); // best effort: a foreign file may refuse
}

ReplacingFile::~ReplacingFile()
{
    if (m_saveFile)
        return; // QSaveFile discards what was not committed
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed)
        ::unlink(m_tempPath.c_str());
}

void ReplacingFile::write(std::string_view bytes)
{
    // Written to the descriptor directly, QSaveFile's too: a failed write keeps its errno
    // value, which QSaveFile would turn into text only.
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
    // QSaveFile syncs too, but ignores a failure, which on a full or remote disk may be
    // the first sign that the text did not arrive.
    if (::fsync(m_fd) != 0)
        throw FileError("write", m_path, errno);
    if (m_saveFile) {
        if (!m_saveFile->commit())
            throw saveFileError("create", m_path, errno, *m_saveFile);
        m_committed = true;
        return;
    }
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
