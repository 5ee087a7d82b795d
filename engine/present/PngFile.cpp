/*
 * Turns a bottom-up RGBA picture into PNG bytes in memory, and puts a block of bytes on disk in
 * one step. The encoder checks the sizes, builds a table of row pointers and lets libpng push its
 * output through a callback into the caller's vector. The file writer knows nothing of PNG: it
 * fills a temporary file, then renames it. Neither keeps state between calls.
 */
#include "engine/present/PngFile.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

namespace engine {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flush, but with a null in its place libpng would fall back on its own, which
// takes the io pointer for a FILE.
void Flush(png_structp) {}

// libpng reports its errors by a long jump back here; nothing with a destructor lives in this frame.
bool WriteRows(png_structp png, png_infop info, int width, int height, png_bytep* rows, std::vector<uint8_t>* out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, Append, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);   // fast, and small for flat colours
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);   // the rows hold RGBA: the alpha byte is dropped
    png_write_image(png, rows);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool EncodePng(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& out, std::string& error) {
    // The side checks come first, so the casts never see a negative number.
    if (width < 1 || height < 1 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = fmt::format("{} bytes are no picture of {}x{}", rgba.size(), width, height);
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    const size_t stride = static_cast<size_t>(width) * 4;
    // With a height of 3, rows 0, 1, 2 point at stored rows 2, 1, 0; no pixel is copied.
    for (size_t y = 0; y < rows.size(); ++y)   // the file's first row is the picture's top
        rows[y] = const_cast<png_bytep>(rgba.data() + (rows.size() - 1 - y) * stride);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Append only adds to the end, so bytes of an earlier picture must go first. After a failure
    // `out` may hold the start of a file.
    out.clear();
    const bool ok = info && WriteRows(png, info, width, height, rows.data(), &out);
    png_destroy_write_struct(&png, &info);
    if (!ok) error = "the PNG encoder failed";
    return ok;
}

bool WriteFileWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty() || !path.has_filename()) {
        error = "no file name";
        return false;
    }
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = fmt::format("the folder '{}' does not exist", folder.string());
        return false;
    }
    // Beside the file, so the rename stays on one file system; the process id keeps two runs apart.
    fs::path temporary = path;
    temporary += fmt::format(".{}.tmp", getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        error = fmt::format("cannot write '{}': {}", path.string(), std::strerror(errno));
        return false;
    }
    // Flushing here brings a full disk to light while errno still tells the reason.
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // Saved because fclose, which must run in either case to free the handle, may overwrite errno.
    const int writeErrno = errno;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = fmt::format("cannot write '{}': {}", path.string(), std::strerror(written ? errno : writeErrno));
        fs::remove(temporary, ec);
        return false;
    }
    // An existing file at `path` is replaced by the rename.
    fs::rename(temporary, path, ec);
    if (ec) {
        error = fmt::format("cannot write '{}': {}", path.string(), ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
