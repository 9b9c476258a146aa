// Whole-file reads and crash-safe writes: exact bytes under 8-bit file names, every
// failure an exception that names the file and the cause, and a failed save that
// leaves the earlier file as it was with no temporary file behind. Permission and
// read-only cases run in a child process (as an ordinary user, or in a mount
// namespace of its own), since the tests may run as root.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ChannelFileFormat.h"
#include "platform/TextFile.h"
#include "tests/support/FileSizeLimit.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;

class TextFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/corvane-textfile-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(dir, fs::perms::all, ec);
        fs::remove_all(dir, ec);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    static std::string contents(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    // Runs @p body in a child process and returns its exit code (kSkipped: not possible here).
    static int inChild(const std::function<int()>& body)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int code = 1;
            try {
                code = body();
            } catch (...) {
                code = 2;
            }
            ::_exit(code);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // Expects WriteFileText to fail with @p error and to leave @p file as it was.
    static int failedSaveKeepsFile(const std::string& file, int error)
    {
        const std::string before = contents(file);
        try {
            WriteFileText(file, "new text\r\n");
            return 10;
        } catch (const FileError& e) {
            if (e.error() != error)
                return 11;
        }
        return contents(file) == before ? 0 : 12;
    }

    std::string dir;
};

TEST_F(TextFileTest, BytesSurviveUnderAnEightBitName)
{
    const std::string folder = path("Kan\xC3\xA4le \xE9");
    fs::create_directory(folder);
    const std::string file = folder + "/\xC3\xBC,\"x\".ach";
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += char(b);
    bytes += "\r\n\r\n";

    WriteFileText(file, bytes);
    EXPECT_EQ(ReadFileText(file, channelfile::MaxFileBytes), bytes);
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder)) << "a folder is no file";
    EXPECT_FALSE(FileExists(folder + "/none.ach"));

    WriteFileText(file, "");
    EXPECT_EQ(ReadFileText(file, channelfile::MaxFileBytes), "");
    EXPECT_EQ(fs::file_size(file), 0u);
}

TEST_F(TextFileTest, ReplacingKeepsPermissionsAndLinksAndLeavesNoTemporaryFile)
{
    const std::string file = path("a.ach");
    WriteFileText(file, "old\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("a.ach", path("link.ach"));

    WriteFileText(path("link.ach"), "new\r\n");
    EXPECT_EQ(contents(file), "new\r\n");
    EXPECT_TRUE(fs::is_symlink(path("link.ach"))) << "the link's target is replaced, not the link";
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names(), (std::vector<std::string>{"a.ach", "link.ach"}));
}

TEST_F(TextFileTest, FailuresNameTheFileAndTheCause)
{
    fs::create_directory(path("folder.ach"));
    struct Case {
        const char* legend;
        std::function<void()> action;
        std::string message;
        int error;
    };
    const std::string missing = path("none/x.ach");
    const Case cases[] = {
        {"save into a missing folder", [&] { WriteFileText(missing, "x"); },
         "Cannot create file \"" + missing + "\": No such file or directory", ENOENT},
        {"save where a folder is", [&] { WriteFileText(path("folder.ach"), "x"); },
         "Cannot create file \"" + path("folder.ach") + "\": Is a directory", EISDIR},
        {"save without a name", [&] { WriteFileText("", "x"); }, "Cannot create file \"\": No such file or directory",
         ENOENT},
        {"load a missing file", [&] { ReadFileText(missing, channelfile::MaxFileBytes); },
         "Cannot open file \"" + missing + "\": No such file or directory", ENOENT},
        {"load a folder", [&] { ReadFileText(path("folder.ach"), channelfile::MaxFileBytes); },
         "Cannot read file \"" + path("folder.ach") + "\": Is a directory", EISDIR},
    };
    for (const Case& c : cases) {
        try {
            c.action();
            ADD_FAILURE() << c.legend << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.legend;
            EXPECT_EQ(e.error(), c.error) << c.legend;
        }
    }
    EXPECT_EQ(names(), (std::vector<std::string>{"folder.ach"})) << "no temporary file left";
}

// What a user may pick by mistake or be handed on purpose is refused at once, with the
// file and the cause: a named pipe (no writer would ever come), devices that never end or
// hold nothing, and files beyond the limit, also one that does not know its own size.
// Each runs in a child process that an alarm ends should the read wait or run on.
TEST_F(TextFileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    ASSERT_EQ(::mkfifo(path("pipe.ach").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", path("zero.ach"));
    WriteFileText(path("limit.ach"), std::string(1000, 'x'));
    WriteFileText(path("sparse.ach"), "");
    fs::resize_file(path("sparse.ach"), channelfile::MaxFileBytes + 1); // a hole, beyond the channel files' limit
    struct Case {
        const char* legend;
        std::string file;
        size_t limit;
        std::string cause; // empty: read whole
    };
    const std::string notRegular = "Not a regular file";
    const Case cases[] = {
        {"a named pipe without a writer", path("pipe.ach"), channelfile::MaxFileBytes, notRegular},
        {"a link to an endless device", path("zero.ach"), channelfile::MaxFileBytes, notRegular},
        {"an empty device", "/dev/null", channelfile::MaxFileBytes, notRegular},
        {"a file at the limit", path("limit.ach"), 1000, ""},
        {"a file one byte beyond it", path("limit.ach"), 999, "File too large (more than 999 bytes)"},
        {"a large file, refused by its size", path("sparse.ach"), channelfile::MaxFileBytes,
         "File too large (more than 32 MiB)"},
        {"a file that gives its size as 0", "/proc/self/status", 64, "File too large (more than 64 bytes)"},
    };
    for (const Case& c : cases) {
        const int code = inChild([&] {
            ::alarm(10);
            try {
                const std::string text = ReadFileText(c.file, c.limit);
                return c.cause.empty() && text.size() == c.limit ? 0 : 3;
            } catch (const FileError& e) {
                return e.what() == "Cannot read file \"" + c.file + "\": " + c.cause ? 0 : 4;
            }
        });
        EXPECT_EQ(code, 0) << c.legend;
    }
}

// A save through a symbolic link writes the file the link names, also one that does not
// exist yet, through a chain of links, relative or absolute; links in a loop are refused,
// and the links stay as they were.
TEST_F(TextFileTest, SaveFollowsLinksAndRefusesALoop)
{
    fs::create_directory(path("data"));
    fs::create_symlink("data/new.ach", path("dangling.ach"));
    fs::create_symlink("chain2.ach", path("chain1.ach"));
    fs::create_symlink(path("data/far.ach"), path("chain2.ach"));
    fs::create_symlink("loop2.ach", path("loop1.ach"));
    fs::create_symlink("loop1.ach", path("loop2.ach"));
    fs::create_symlink("self.ach", path("self.ach"));

    WriteFileText(path("dangling.ach"), "new\r\n");
    EXPECT_EQ(contents(path("data/new.ach")), "new\r\n");
    WriteFileText(path("chain1.ach"), "far\r\n");
    EXPECT_EQ(contents(path("data/far.ach")), "far\r\n");
    for (const char* loop : {"loop1.ach", "self.ach"}) {
        try {
            WriteFileText(path(loop), "x");
            ADD_FAILURE() << loop << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot create file \"" + path(loop) + "\": Too many levels of symbolic links");
            EXPECT_EQ(e.error(), ELOOP);
        }
    }
    for (const char* link : {"dangling.ach", "chain1.ach", "chain2.ach", "loop1.ach", "loop2.ach", "self.ach"})
        EXPECT_TRUE(fs::is_symlink(path(link))) << link;
    EXPECT_EQ(names(), (std::vector<std::string>{"chain1.ach", "chain2.ach", "dangling.ach", "data", "loop1.ach",
                                                 "loop2.ach", "self.ach"}))
        << "no temporary file left";
}

// A disk that fills up half-way: the file-size limit cuts the write short.
TEST_F(TextFileTest, SaveThatFailsHalfWayLeavesTheEarlierFile)
{
    const std::string file = path("full.ach");
    const std::string earlier = "CH,Tx Freq. ,Rx Freq. \r\n1,446.00625,446.00625\r\n";
    WriteFileText(file, earlier);

    std::string error;
    {
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        try {
            WriteFileText(file, std::string(100000, 'x'));
        } catch (const FileError& e) {
            error = e.what();
        }
    }

    EXPECT_EQ(error, "Cannot write file \"" + file + "\": File too large");
    EXPECT_EQ(contents(file), earlier);
    EXPECT_EQ(names(), (std::vector<std::string>{"full.ach"})) << "no temporary file left";
}

// Without permission: run as an ordinary user, since root may write anywhere.
TEST_F(TextFileTest, WithoutPermissionNothingChanges)
{
    // The user may enter the folder and write the file, but not create files in the folder.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                             | fs::perms::others_read | fs::perms::others_exec);
    const std::string file = path("kept.ach");
    WriteFileText(file, "earlier\r\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                              | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    const std::string secret = path("secret.ach");
    WriteFileText(secret, "x");
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write);
    const std::string shared = dir + "/shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);

    const int code = inChild([&] {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                return kSkipped;
        }
        // A folder the user may not write to.
        if (int r = failedSaveKeepsFile(file, EACCES))
            return r;
        // A file the user may not read.
        try {
            ReadFileText(secret, channelfile::MaxFileBytes);
            return 20;
        } catch (const FileError& e) {
            if (e.error() != EACCES || std::string(e.what()).find("Permission denied") == std::string::npos)
                return 21;
        }
        // A file the user made read-only, in a folder the user may write to: not replaced.
        const std::string own = shared + "/own.ach";
        WriteFileText(own, "mine\r\n");
        ::chmod(own.c_str(), 0444);
        if (int r = failedSaveKeepsFile(own, EACCES))
            return 30 + r;
        return fs::directory_iterator(shared) == fs::directory_iterator() ? 40 : 0;
    });
    if (code == kSkipped)
        GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"kept.ach", "secret.ach", "shared"}));
    EXPECT_EQ(fs::directory_iterator(shared)->path().filename(), "own.ach") << "no temporary file left";
}

// A read-only mount, made in a mount namespace of the child's own.
TEST_F(TextFileTest, ReadOnlyMountRefusesTheSave)
{
    const std::string mountPoint = path("ro");
    fs::create_directory(mountPoint);
    const int code = inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=1m") != 0)
            return kSkipped;
        const std::string file = mountPoint + "/a.ach";
        WriteFileText(file, "earlier\r\n");
        if (::mount("tmpfs", mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return kSkipped;
        if (int r = failedSaveKeepsFile(file, EROFS))
            return r;
        return ReadFileText(file, channelfile::MaxFileBytes) == "earlier\r\n" && std::distance(fs::directory_iterator(mountPoint), {}) == 1 ? 0 : 3;
    });
    if (code == kSkipped)
        GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

} // namespace
