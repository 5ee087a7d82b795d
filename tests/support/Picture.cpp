/*
 * Decodes a PNG file into tightly packed RGB bytes and looks pixels up by screen position. The
 * file's rows run from the top while screen points count from the bottom, so the lookup flips the
 * row. Expected colours pass through the capture's own byte conversion, which lets them be
 * compared with read pixels within a tolerance.
 */
#include "tests/support/Picture.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "engine/present/FrameDrawing.h"

namespace test {

std::array<uint8_t, 3> Picture::At(int x, int y) const {
    // A point outside the picture reads as black, so a check for black also passes there.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0};
    // In a picture 4 wide and 3 high, the point (1, 0) lies in stored row 2 and starts at byte (2
    // * 4 + 1) * 3 = 27.
    const size_t row = static_cast<size_t>(height - 1 - y);
    const size_t i = (row * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::array<uint8_t, 3> Picture::At(const engine::Vector3& s) const {
    // Floor sends -0.5 to -1, which is outside; a plain cast would give 0 and read an edge pixel.
    return At(static_cast<int>(std::floor(s.x)), static_cast<int>(std::floor(s.y)));
}

std::optional<Picture> ReadPicture(const std::filesystem::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 makes libpng pack the rows without gaps, as the pixel lookup expects.
    if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return p;
}

std::array<uint8_t, 3> Rgb(const engine::Color& c) {
    const auto b = engine::CaptureLook::Bytes(c);
    return {b[0], b[1], b[2]};
}

bool Close(const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b, int tolerance) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) return false;
    return true;
}

std::string Text(const std::array<uint8_t, 3>& p) { return fmt::format("({}, {}, {})", p[0], p[1], p[2]); }

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test
