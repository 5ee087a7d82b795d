#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// RGBA pixels, bottom row first (as a renderer reads them back), as the bytes of an RGB PNG
// file; false with the reason in `error`.
bool EncodePng(const std::vector<uint8_t>& rgba, int width, int height, std::vector<uint8_t>& png, std::string& error);

// Writes `bytes` to `path` so that no reader ever sees half of it: into a temporary file beside
// it, renamed over `path` once complete. False with the reason in `error`, leaving nothing behind.
bool WriteFileWhole(const std::filesystem::path& path, const std::vector<uint8_t>& bytes, std::string& error);

}  // namespace engine
