// libjpeg reports errors through a callback that must not return: the default one
// calls exit(). Ours jumps back to the encoding function, which holds no C++ objects
// across the jump, and the caller turns the failure into an exception.
// A picture must never be seen half-written or take the place of an earlier one, so it
// is written beside its name and moved there only once whole, without replacing.
#include "device/JpegWriter.h"

#include "platform/TextFile.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <jpeglib.h>
#include <jerror.h>

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub; // first member: libjpeg hands us a pointer to it
    std::jmp_buf jump;
    int savedErrno;
    char message[JMSG_LENGTH_MAX];
};

// Lives in the caller's frame, so nothing that changes between setjmp and longjmp
// belongs to the function that calls setjmp.
struct Encoder
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
};

void OnJpegError(j_common_ptr cinfo)
{
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->savedErrno = errno;
    err->pub.format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void IgnoreJpegWarning(j_common_ptr) {}

// Returns false with the message in enc->err on a libjpeg error.
bool Compress(Encoder* enc, std::FILE* file, const RgbImage* image, int quality)
{
    jpeg_compress_struct* cinfo = &enc->cinfo;
    cinfo->err = jpeg_std_error(&enc->err.pub);
    enc->err.pub.error_exit = OnJpegError;
    enc->err.pub.output_message = IgnoreJpegWarning;
    if (setjmp(enc->err.jump)) {
        jpeg_destroy_compress(cinfo);
        return false;
    }
    jpeg_create_compress(cinfo);
    jpeg_stdio_dest(cinfo, file);
    cinfo->image_width = static_cast<JDIMENSION>(image->width);
    cinfo->image_height = static_cast<JDIMENSION>(image->height);
    cinfo->input_components = 3;
    cinfo->in_color_space = JCS_RGB;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    const size_t stride = static_cast<size_t>(image->width) * 3;
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPLE*>(image->rgb.data() + cinfo->next_scanline * stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    jpeg_destroy_compress(cinfo);
    return true;
}

std::string CauseText(int error)
{
    return std::generic_category().message(error);
}

// True for the errors of a file system that cannot do the call at all.
bool Unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// A plain rename, once nothing has the name @p path. Returns 0 or the errno value.
int RenameIfFree(const std::string& tempPath, const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
}

// Gives the finished file at @p tempPath the name @p path unless something already has
// that name. Returns 0 or the errno value of the failure; the temporary name is gone
// either way.
int MoveIntoPlace(const std::string& tempPath, const std::string& path)
{
    if (::renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    // Some file systems (NFS, many FUSE ones) cannot rename without replacing; a hard
    // link never replaces either.
    if (Unsupported(error)) {
        error = ::link(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
        // FAT and exFAT through FUSE, and many shared folders, have no hard links either
        // (EPERM): there the name is taken by a rename once it is seen to be free.
        if (error == EPERM || Unsupported(error)) {
            error = RenameIfFree(tempPath, path);
            if (error == 0)
                return 0;
        }
    }
    ::unlink(tempPath.c_str());
    return error;
}

} // namespace

void WriteJpeg(const std::string& path, const RgbImage& image, int quality)
{
    if (image.width <= 0 || image.height <= 0
        || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        throw std::invalid_argument("Cannot write JPEG file \"" + path
                                    + "\": the picture is empty or its pixel buffer does not match its size");

    std::string tempPath;
    const int fd = CreateFileBeside(path, tempPath);
    if (fd < 0)
        throw FileError("create", path, errno);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        throw FileError("create", path, error);
    }

    Encoder enc{};
    const bool encoded = Compress(&enc, file, &image, quality);
    // On the disk before it gets its name: a full disk may say so only here.
    int writeErrno = 0;
    if (encoded && (std::fflush(file) != 0 || ::fsync(fd) != 0))
        writeErrno = errno;
    if (std::fclose(file) != 0 && encoded && writeErrno == 0)
        writeErrno = errno;
    if (!encoded || writeErrno != 0) {
        ::unlink(tempPath.c_str());
        std::string cause = encoded ? CauseText(writeErrno) : std::string(enc.err.message);
        if (!encoded && enc.err.pub.msg_code == JERR_FILE_WRITE && enc.err.savedErrno != 0)
            cause += " (" + CauseText(enc.err.savedErrno) + ")";
        throw std::runtime_error("Cannot write JPEG file \"" + path + "\": " + cause);
    }
    if (const int error = MoveIntoPlace(tempPath, path))
        throw FileError("create", path, error);
}
