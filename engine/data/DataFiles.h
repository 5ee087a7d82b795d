#pragma once
// Where the game's data lives and how its files are read: shared by resources, templates, scene
// files and the build list.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The source tree the build was made from (tests find their fixtures there).
std::filesystem::path SourceFolder();
// The assets folder: $HUNT_ASSETS when set, else the source tree's assets/.
std::filesystem::path AssetsFolder();

// A path relative to a data folder that stays inside it: not empty, not absolute, no "..", no
// backslash and no NUL. Paths come from data files, so they are checked before use.
bool IsSafeRelativePath(std::string_view path);

// The whole file as text; none (and a log line) when it cannot be read, or when it holds more
// than `maxBytes` (the line names the cap; only that much is ever read, from a pipe too).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes = SIZE_MAX);
// The file parsed as JSON; none (and a log line naming the file) when missing, malformed or nested
// deeper than MaxDataNesting (engine/core/JsonRead.h).
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

}  // namespace engine
