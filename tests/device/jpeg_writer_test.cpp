/*
 * Checks WriteJpeg, together with DrawLcdFrame and ScaleImage, by writing pictures into a fresh
 * temporary folder per test and reading them back with libjpeg's own decompressor. Decode reports
 * the header facts and pixels of a written file. names lists the folder so any leftover temporary
 * file shows, and OpenDescriptors counts open descriptors so a leaked one shows. The no-overwrite
 * checks run on each entry of volumes: once through a plain call, and once in a child process
 * whose kernel filter refuses rename-without-replace and hard links, so the writer's fallback path
 * must meet the same expectations.
 */
#include "device/JpegWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <jpeglib.h>

#include "tests/support/FileSizeLimit.h"
#include "tests/support/InChild.h"

namespace {

// What Decode learnt from a file. ok stays false when the file could not be opened or libjpeg
// reported an error, and the other fields then hold whatever was read before that point.
struct Decoded
{
    bool ok = false;
    bool progressive = false;
    int components = 0;
    int lumaDcStep = 0; // first entry of the luminance quantisation table
    RgbImage image;
};

// Puts the jump buffer right after libjpeg's error manager, so OnDecodeError can reach the buffer
// from the manager pointer libjpeg hands back; pub must stay the first member for that cast.
struct DecodeError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error_exit, which would end the process, with a jump back into
// DecodeInto, which then cleans up and reports failure.
void OnDecodeError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<DecodeError*>(cinfo->err)->jump, 1);
}

// Holds the decompressor and its error state outside DecodeInto's frame: locals changed after
// setjmp have indeterminate values after longjmp, so the cleanup after a jump touches only objects
// the caller owns.
struct Decoder
{
    jpeg_decompress_struct cinfo;
    DecodeError err;
};

// Reads the file back with libjpeg's decompressor; nothing with a destructor lives in
// this frame across the jump.
bool DecodeInto(Decoder* dec, std::FILE* file, Decoded* out)
{
    dec->cinfo.err = jpeg_std_error(&dec->err.pub);
    dec->err.pub.error_exit = OnDecodeError;
    // setjmp returns 0 on the first pass; a nonzero return means OnDecodeError jumped here from
    // inside some libjpeg call, and the decompressor is destroyed before reporting failure.
    if (setjmp(dec->err.jump)) {
        jpeg_destroy_decompress(&dec->cinfo);
        return false;
    }
    jpeg_create_decompress(&dec->cinfo);
    jpeg_stdio_src(&dec->cinfo, file);
    jpeg_read_header(&dec->cinfo, TRUE);
    out->progressive = dec->cinfo.progressive_mode;
    out->components = dec->cinfo.num_components;
    // The table pointer can be null when the file defines no table 0, and lumaDcStep then stays 0.
    if (dec->cinfo.quant_tbl_ptrs[0])
        out->lumaDcStep = dec->cinfo.quant_tbl_ptrs[0]->quantval[0];
    // Asks for RGB output whatever the file's own colour space, so the bytes compare one to one
    // with RgbImage's layout.
    dec->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&dec->cinfo);
    out->image.width = static_cast<int>(dec->cinfo.output_width);
    out->image.height = static_cast<int>(dec->cinfo.output_height);
    // Three bytes per pixel, rows top to bottom, as in RgbImage; e.g. 192 × 64 gives 36864 bytes.
    out->image.rgb.resize(static_cast<size_t>(out->image.width) * out->image.height * 3);
    while (dec->cinfo.output_scanline < dec->cinfo.output_height) {
        // Points at the row for the scanline libjpeg delivers next, so each call fills exactly one
        // row in place.
        JSAMPROW row = out->image.rgb.data() + dec->cinfo.output_scanline * out->image.width * 3;
        jpeg_read_scanlines(&dec->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&dec->cinfo);
    jpeg_destroy_decompress(&dec->cinfo);
    return true;
}

// Closes the file on both outcomes; a file that cannot be opened gives ok false without calling
// libjpeg at all.
Decoded Decode(const std::string& path)
{
    Decoded out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return out;
    // Value-initialised so both structures start zeroed before libjpeg fills them.
    Decoder dec{};
    out.ok = DecodeInto(&dec, file, &out);
    std::fclose(file);
    return out;
}

// Counts this process's open descriptors by listing /proc/self/fd. The iterator holds one
// descriptor of its own while listing, the same on every call, so two counts compare fairly.
size_t OpenDescriptors()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

/** WriteJpeg as the capture calls it: "" when the picture was written, else the message. */
std::string Write(const std::string& path, const RgbImage& image)
{
    // Only std::exception and what derives from it becomes a message; any other throw still
    // escapes to the test.
    try {
        WriteJpeg(path, image);
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

/**
 * Write() in a child process in which the kernel refuses renameat2 (EINVAL) and hard
 * links (EPERM), as on FAT or exFAT through FUSE and many shared folders; the child
 * checks that both are refused before it writes. Gives what Write() gave there.
 */
std::string WriteWithoutRenameNoReplaceOrLinks(const std::string& path, const RgbImage& image)
{
    // A seccomp filter can never be removed from a process once installed, so it goes into a child
    // and the test process keeps normal system calls.
    return inChild([&]() -> std::string {
        // SECCOMP_RET_ERRNO makes the refused call fail at once with the low 16 bits as errno
        // instead of running it.
        const auto refuse = [](int error) { return static_cast<uint32_t>(SECCOMP_RET_ERRNO | error); };
        // Classic BPF over seccomp_data: load the system call number, then for each refused call a
        // jump whose true branch falls into the next return and whose false branch skips it;
        // anything unmatched reaches the final allow. SYS_link is absent on some architectures,
        // hence the guard.
        sock_filter filter[] = {
            BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_renameat2, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, refuse(EINVAL)),
#ifdef SYS_link
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_link, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, refuse(EPERM)),
#endif
            BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_linkat, 0, 1),
            BPF_STMT(BPF_RET | BPF_K, refuse(EPERM)),
            BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        };
        // The instruction count changes with the SYS_link guard, so it comes from the array
        // itself.
        sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
        // PR_SET_NO_NEW_PRIVS has to be set first so an unprivileged process may install a filter.
        if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
            return "the filter could not be installed";
        // A throwaway file next to the target lets the child prove the filter holds on this folder
        // before it trusts what Write gives.
        const std::string probe = path + ".probe";
        ::close(::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        // Each check needs the filter's own errno, not just a failure, so an unrelated error does
        // not pass as proof.
        const bool renameRefused = ::renameat2(AT_FDCWD, probe.c_str(), AT_FDCWD, (probe + "2").c_str(),
                                               RENAME_NOREPLACE) != 0 && errno == EINVAL;
        const bool linkRefused = ::link(probe.c_str(), (probe + "2").c_str()) != 0 && errno == EPERM;
        ::unlink(probe.c_str());
        if (!renameRefused || !linkRefused)
            return "the filter is not in force";
        return Write(path, image);
    });
}

/** The two volumes a capture may write to. */
struct Volume
{
    // Shown in SCOPED_TRACE so a failure names the volume it happened on.
    const char* legend;
    std::string (*write)(const std::string& path, const RgbImage& image);
};
const Volume volumes[] = {
    {"this volume", Write},
    {"a volume without rename-without-replacing or hard links", WriteWithoutRenameNoReplaceOrLinks},
};

class JpegWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the XXXXXX in place, so pattern is passed as writable data; each test
        // gets its own empty folder, removed again in TearDown.
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-jpeg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Ends in a slash so file names join by plain concatenation.
        dir = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    /** Every name in the test's folder, hidden ones (a temporary file) included. */
    std::set<std::string> names() const
    {
        std::set<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            out.insert(entry.path().filename().string());
        return out;
    }

    // Reads the whole file as raw bytes, to show an earlier file was left untouched.
    static std::string contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir;
};

TEST_F(JpegWriterTest, RoundTripAtAllFourScales)
{
    // A checkerboard of 4 × 4 LCD pixels with a one-pixel dot: sharp edges in every
    // direction, as on the radio's screen.
    std::array<uint8_t, LcdFrameBytes> frame{};
    // Column-major: each x owns four bytes, one per band of eight rows, the band's top row in bit
    // 0x80. The parity of x/4 + y/4 sets every other 4 × 4 block, e.g. x 4, y 0 gives 1 and is
    // set.
    for (int x = 0; x < LcdWidth; ++x)
        for (int y = 0; y < LcdHeight; ++y)
            if ((x / 4 + y / 4) % 2)
                frame[4 * x + y / 8] |= 0x80 >> (y % 8);
    const RgbImage lcd = DrawLcdFrame(frame.data());

    // Each scale is written under the name ScreenshotFileName gives for picture 1 at that scale.
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("scale " + std::to_string(k));
        const RgbImage image = ScaleImage(lcd, k);
        const std::string path = dir + ScreenshotFileName(k, 1);
        WriteJpeg(path, image);

        const Decoded back = Decode(path);
        ASSERT_TRUE(back.ok);
        EXPECT_FALSE(back.progressive);
        EXPECT_EQ(back.components, 3);
        // libjpeg's quality scaling turns 90 into 20 percent, and (16 × 20 + 50) / 100 rounds down
        // to 3.
        EXPECT_EQ(back.lumaDcStep, 3) << "quality 90 scales the standard table's 16 to 3";
        ASSERT_EQ(back.image.width, LcdWidth * k);
        ASSERT_EQ(back.image.height, LcdHeight * k);
        int wrong = 0;
        for (size_t i = 0; i < image.rgb.size(); ++i) {
            // JPEG is lossy, so each byte only has to stay within 40 of its true 0 or 255. Only
            // the first three misses are printed; wrong counts all of them.
            const bool ok = image.rgb[i] == 0 ? back.image.rgb[i] < 40 : back.image.rgb[i] > 215;
            if (!ok && ++wrong <= 3)
                ADD_FAILURE() << "byte " << i << ": " << int(image.rgb[i]) << " came back as " << int(back.image.rgb[i]);
        }
        EXPECT_EQ(wrong, 0);
    }
    // names includes hidden entries, so a leftover dot-file would fail this comparison.
    EXPECT_EQ(names(), (std::set<std::string>{"X1_1.jpg", "X2_1.jpg", "X3_1.jpg", "X4_1.jpg"}))
        << "no temporary file left";
    // The umask can only be read by setting it, so it is set to 0 and at once restored to the
    // value returned.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat((dir + "X1_1.jpg").c_str(), &st), 0);
    // With a umask of 022 that is 0644.
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << "the permissions of any new file";
}

// Where a file system can neither rename without replacing nor link, the picture still
// arrives whole under its name, and nothing is left beside it.
TEST_F(JpegWriterTest, VolumeWithoutHardLinksGetsThePictureWhole)
{
    // Any non-empty frame at scale 2 will do; the picture only has to come back whole at the same
    // size.
    const RgbImage image = ScaleImage(DrawLcdFrame(std::array<uint8_t, LcdFrameBytes>{0x5A}.data()), 2);
    const std::string path = dir + "X2_1.jpg";
    ASSERT_EQ(WriteWithoutRenameNoReplaceOrLinks(path, image), "");
    const Decoded back = Decode(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.image.width, image.width);
    EXPECT_EQ(back.image.height, image.height);
    // Only the final name remains: neither a temporary file nor the child's probe survives.
    EXPECT_EQ(names(), std::set<std::string>{"X2_1.jpg"}) << "no temporary file left";
}

// Whatever has the name already stays as it is, and nothing is left beside it, on either volume.
TEST_F(JpegWriterTest, NeverWritesOverWhatHasTheName)
{
    const std::string path = dir + "X1_1.jpg";
    struct Case
    {
        const char* legend;
        void (*make)(const std::string& dir); // puts something under the name X1_1.jpg
    };
    // Each case puts a different kind of entry under the target name; the dangling link matters
    // because a write that followed it would create target.
    const Case cases[] = {
        {"a file", [](const std::string& d) { std::ofstream(d + "X1_1.jpg") << "earlier"; }},
        {"a folder", [](const std::string& d) { std::filesystem::create_directory(d + "X1_1.jpg"); }},
        {"a link to a file",
         [](const std::string& d) {
             std::ofstream(d + "target") << "earlier";
             std::filesystem::create_symlink("target", d + "X1_1.jpg");
         }},
        {"a link to no file yet", [](const std::string& d) { std::filesystem::create_symlink("target", d + "X1_1.jpg"); }},
    };
    // Every case on every volume, eight runs, each from a freshly emptied folder.
    for (const Volume& volume : volumes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.legend) + " on " + volume.legend);
            std::filesystem::remove_all(dir);
            std::filesystem::create_directory(dir);
            c.make(dir);
            const std::set<std::string> before = names();
            // The same message is expected on both volumes, so the fallback path must report the
            // clash exactly as the plain path does.
            EXPECT_EQ(volume.write(path, RgbImage{2, 1, {0, 0, 0, 255, 255, 255}}),
                      "Cannot create file \"" + path + "\": File exists");
            EXPECT_EQ(names(), before) << "no temporary file left, and the link's target not created";
            for (const std::string& name : before) {
                // is_regular_file follows links, so the file behind a link is checked too; the
                // folder and the dangling link are skipped.
                if (std::filesystem::is_regular_file(dir + name)) {
                    EXPECT_EQ(contents(dir + name), "earlier") << name;
                }
            }
        }
    }
}

// A picture that fails part-way leaves nothing: not under its name, not beside it.
TEST_F(JpegWriterTest, FailuresThrowAndLeaveNothing)
{
    // Noise compresses badly: far more than the limit below.
    RgbImage noise{256, 256, {}};
    // A fixed seed makes the noise, and so the compressed size, the same on every run.
    std::minstd_rand random(1);
    for (int i = 0; i < 256 * 256 * 3; ++i)
        noise.rgb.push_back(uint8_t(random()));
    // Taken before any write, so a descriptor left open by either failing case shows in the final
    // comparison.
    const size_t descriptors = OpenDescriptors();

    struct Case
    {
        const char* legend;
        std::string path;
        rlim_t fileSizeLimit; // 0: none
        const char* cause;
    };
    // One failure at open and one part-way through writing: the 4096-byte limit is hit while the
    // noise, which compresses to far more, is being written.
    const Case cases[] = {
        {"missing folder", dir + "missing/X1_1.jpg", 0, "No such file or directory"},
        {"beyond the file-size limit (a disk that fills up)", dir + "X2_1.jpg", 4096, "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        try {
            // Kept inside the try block, so it is destroyed before the listing and before the next
            // case.
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit != 0) {
                limit.emplace(c.fileSizeLimit);
                ASSERT_TRUE(limit->ok());
            }
            // Reaching here means WriteJpeg returned normally, which is itself a failure.
            WriteJpeg(c.path, noise);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The message must name the path in double quotes and carry the system's reason text.
            EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
        // For the missing folder nothing was ever created; for the size limit the partial file
        // must be gone.
        EXPECT_EQ(names(), std::set<std::string>{});
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(JpegWriterTest, MalformedPictureIsRefusedBeforeTheFileIsTouched)
{
    const std::string path = dir + "X1_1.jpg";
    // An empty image, and a 2 × 2 image with 11 bytes instead of 12, are both rejected, and the
    // empty listing afterwards shows neither created anything.
    EXPECT_THROW(WriteJpeg(path, RgbImage{}), std::invalid_argument);
    EXPECT_THROW(WriteJpeg(path, RgbImage{2, 2, std::vector<uint8_t>(11)}), std::invalid_argument);
    EXPECT_EQ(names(), std::set<std::string>{});
}

} // namespace
