#include "engine/data/DataFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char kCannotRead[] = "Cannot read {}";
}  // namespace

std::filesystem::path SourceFolder() { return std::filesystem::path(HUNT_SOURCE_DIR); }

std::filesystem::path AssetsFolder() {
    if (const char* env = std::getenv("HUNT_ASSETS"); env && *env) return std::filesystem::path(env);
    return SourceFolder() / "assets";
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return !std::filesystem::path(std::string(path)).is_absolute();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format(kCannotRead, file.string()));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        Log::Error(fmt::format(kCannotRead, file.string()));
        return std::nullopt;
    }
    return std::move(text).str();
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    auto text = ReadTextFile(file);
    if (!text) return std::nullopt;
    std::string fault;
    auto json = ParseJson(*text, file.string(), &fault);
    if (!json) Log::Error(fault);
    return json;
}

}  // namespace engine
