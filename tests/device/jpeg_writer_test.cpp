#include "device/JpegWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <jpeglib.h>

namespace {

struct Decoded
{
    bool ok = false;
    bool progressive = false;
    int components = 0;
    int lumaDcStep = 0; // first entry of the luminance quantisation table
    RgbImage image;
};

struct DecodeError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void OnDecodeError(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<DecodeError*>(cinfo->err)->jump, 1);
}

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
    if (setjmp(dec->err.jump)) {
        jpeg_destroy_decompress(&dec->cinfo);
        return false;
    }
    jpeg_create_decompress(&dec->cinfo);
    jpeg_stdio_src(&dec->cinfo, file);
    jpeg_read_header(&dec->cinfo, TRUE);
    out->progressive = dec->cinfo.progressive_mode;
    out->components = dec->cinfo.num_components;
    if (dec->cinfo.quant_tbl_ptrs[0])
        out->lumaDcStep = dec->cinfo.quant_tbl_ptrs[0]->quantval[0];
    dec->cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&dec->cinfo);
    out->image.width = static_cast<int>(dec->cinfo.output_width);
    out->image.height = static_cast<int>(dec->cinfo.output_height);
    out->image.rgb.resize(static_cast<size_t>(out->image.width) * out->image.height * 3);
    while (dec->cinfo.output_scanline < dec->cinfo.output_height) {
        JSAMPROW row = out->image.rgb.data() + dec->cinfo.output_scanline * out->image.width * 3;
        jpeg_read_scanlines(&dec->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&dec->cinfo);
    jpeg_destroy_decompress(&dec->cinfo);
    return true;
}

Decoded Decode(const std::string& path)
{
    Decoded out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return out;
    Decoder dec{};
    out.ok = DecodeInto(&dec, file, &out);
    std::fclose(file);
    return out;
}

size_t OpenDescriptors()
{
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                             std::filesystem::directory_iterator()));
}

class JpegWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "corvane-jpeg-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string dir;
};

TEST_F(JpegWriterTest, RoundTripAtAllFourScales)
{
    // A checkerboard of 4 × 4 LCD pixels with a one-pixel dot: sharp edges in every
    // direction, as on the radio's screen.
    std::array<uint8_t, LcdFrameBytes> frame{};
    for (int x = 0; x < LcdWidth; ++x)
        for (int y = 0; y < LcdHeight; ++y)
            if ((x / 4 + y / 4) % 2)
                frame[4 * x + y / 8] |= 0x80 >> (y % 8);
    const RgbImage lcd = DrawLcdFrame(frame.data());

    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE("scale " + std::to_string(k));
        const RgbImage image = ScaleImage(lcd, k);
        const std::string path = dir + ScreenshotFileName(k, 1);
        WriteJpeg(path, image);

        const Decoded back = Decode(path);
        ASSERT_TRUE(back.ok);
        EXPECT_FALSE(back.progressive);
        EXPECT_EQ(back.components, 3);
        EXPECT_EQ(back.lumaDcStep, 3) << "quality 90 scales the standard table's 16 to 3";
        ASSERT_EQ(back.image.width, LcdWidth * k);
        ASSERT_EQ(back.image.height, LcdHeight * k);
        int wrong = 0;
        for (size_t i = 0; i < image.rgb.size(); ++i) {
            const bool ok = image.rgb[i] == 0 ? back.image.rgb[i] < 40 : back.image.rgb[i] > 215;
            if (!ok && ++wrong <= 3)
                ADD_FAILURE() << "byte " << i << ": " << int(image.rgb[i]) << " came back as " << int(back.image.rgb[i]);
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(JpegWriterTest, ReplacesAnExistingFile)
{
    const std::string path = dir + "X1_1.jpg";
    std::ofstream(path) << std::string(100000, 'x');
    WriteJpeg(path, RgbImage{2, 1, {0, 0, 0, 255, 255, 255}});
    const Decoded back = Decode(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.image.width, 2);
    EXPECT_EQ(back.image.height, 1);
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
}

TEST_F(JpegWriterTest, FailuresThrowAndReleaseTheFile)
{
    const RgbImage image{1, 1, {0, 0, 0}};
    const size_t descriptors = OpenDescriptors();

    struct Case
    {
        const char* legend;
        std::string path;
        const char* cause;
    };
    const Case cases[] = {
        {"missing folder", dir + "missing/X1_1.jpg", "No such file or directory"},
        {"path is a folder", dir, "Is a directory"},
        {"device full while writing", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.legend);
        try {
            WriteJpeg(c.path, image);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        }
    }
    EXPECT_EQ(OpenDescriptors(), descriptors);
}

TEST_F(JpegWriterTest, MalformedPictureIsRefusedBeforeTheFileIsTouched)
{
    const std::string path = dir + "X1_1.jpg";
    EXPECT_THROW(WriteJpeg(path, RgbImage{}), std::invalid_argument);
    EXPECT_THROW(WriteJpeg(path, RgbImage{2, 2, std::vector<uint8_t>(11)}), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
