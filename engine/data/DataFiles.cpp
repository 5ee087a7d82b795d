/*
 * Locates the data folders, screens relative paths by their text alone, and loads whole files with
 * an optional size cap. ReadJsonFile builds on ReadTextFile and passes the text to ParseJson. A
 * failed read or parse is logged here and comes back as an empty optional.
 */
#include "engine/data/DataFiles.h"

#include <cstdlib>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr const char kCannotRead[] = "Cannot read {}";
constexpr const char kTooLarge[] = "{}: larger than the {} such a file may hold; it is not read";

// "64 MiB", or the bytes when the cap is not a whole number of MiB.
std::string SizeText(size_t bytes) {
    constexpr size_t kMiB = size_t{1} << 20;
    return bytes % kMiB == 0 ? fmt::format("{} MiB", bytes / kMiB) : fmt::format("{} bytes", bytes);
}
}  // namespace

std::filesystem::path SourceFolder() { return std::filesystem::path(HUNT_SOURCE_DIR); }

std::filesystem::path AssetsFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("HUNT_ASSETS"); env && *env) return std::filesystem::path(env);
    return SourceFolder() / "assets";
}

bool IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Parts between slashes are compared whole, so "a/../b" is refused while "a..b" passes.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return !std::filesystem::path(std::string(path)).is_absolute();
}

std::optional<std::string> ReadTextFile(const std::filesystem::path& file, size_t maxBytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(fmt::format(kCannotRead, file.string()));
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<size_t>(in.gcount());
        // The text never outgrows maxBytes, so this difference cannot wrap. With a cap of 10, a
        // file of 10 bytes passes and one of 11 is refused.
        if (got > maxBytes - text.size()) {
            Log::Error(fmt::format(kTooLarge, file.string(), SizeText(maxBytes)));
            return std::nullopt;
        }
        // A short last read sets the fail state but still delivers bytes, so they are appended
        // before the loop tests the stream.
        text.append(chunk, got);
    }
    // Reaching the end sets eof and fail too; only bad marks a read error.
    if (in.bad()) {
        Log::Error(fmt::format(kCannotRead, file.string()));
        return std::nullopt;
    }
    return text;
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
