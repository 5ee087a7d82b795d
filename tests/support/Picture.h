#pragma once
// A PNG file read back for checks: its size and the colour of a pixel.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace test {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;   // top row first, as the file holds it

    // The pixel at x, y counted from the lower-left corner, as screen points are.
    std::array<uint8_t, 3> At(int x, int y) const;
    std::array<uint8_t, 3> At(const engine::Vector3& screen) const;
};

// The picture in an 8-bit RGB or RGBA PNG file, or none.
std::optional<Picture> ReadPicture(const std::filesystem::path& file);

// The colour a capture stores for `c` (see CaptureLook::Bytes), without alpha.
std::array<uint8_t, 3> Rgb(const engine::Color& c);

// Whether two pixels differ by at most `tolerance` a channel; for messages, the pixel as text.
bool Close(const std::array<uint8_t, 3>& a, const std::array<uint8_t, 3>& b, int tolerance = 2);
std::string Text(const std::array<uint8_t, 3>& p);

std::vector<uint8_t> FileBytes(const std::filesystem::path& file);

}  // namespace test
