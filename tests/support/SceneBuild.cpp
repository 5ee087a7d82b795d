/*
 * Builds a temporary folder of symlinks to the shipped assets, with its own build list. Overriding
 * a resource turns the linked folders on its path into real ones, so the new file lands here and
 * not in the shipped tree. Use() then points the engine at the result.
 */
#include "tests/support/SceneBuild.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataFiles.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"

namespace fs = std::filesystem;

namespace test {
namespace {

// Turns the linked folder `dir` into a real one that links each shipped entry of it instead.
void Unfold(const fs::path& dir, const fs::path& shipped) {
    // A folder that is already real stays as it is, which keeps earlier overrides in it.
    if (!fs::is_symlink(dir)) return;
    fs::remove(dir);
    fs::create_directories(dir);
    for (const auto& entry : fs::directory_iterator(shipped)) fs::create_symlink(entry.path(), dir / entry.path().filename());
}

}  // namespace

SceneBuild::SceneBuild(const std::vector<std::string>& scenes) {
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() / ("hunt_build_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    const fs::path assets = engine::AssetsFolder();
    fs::create_directories(root / "resources");
    fs::create_symlink(assets / "scenes", root / "scenes");
    for (const auto& entry : fs::directory_iterator(assets / "resources"))
        fs::create_symlink(entry.path(), root / "resources" / entry.path().filename());
    std::ofstream(root / "build.json") << nlohmann::json{{"scenes", scenes}}.dump();
}

SceneBuild::~SceneBuild() {
    std::error_code ec;
    fs::remove_all(root, ec);   // removes the links, never what they point to
}

void SceneBuild::Override(std::string_view path, std::string_view json) const {
    const fs::path relative{std::string(path)};
    fs::path dir = root / "resources", shipped = engine::AssetsFolder() / "resources";
    for (const auto& part : relative.parent_path()) {
        dir /= part;
        shipped /= part;
        // Works from the top down: for a/b/c, a must be real before a/b is replaced, or the change
        // would go through the link into the shipped folder.
        if (fs::exists(shipped)) Unfold(dir, shipped);
        else fs::create_directories(dir);
    }
    fs::path file = root / "resources" / relative;
    file += ".json";
    // Writing through the link would overwrite the shipped file, so the link goes first.
    fs::remove(file);
    std::ofstream(file) << json;
}

void SceneBuild::Use() const {
    engine::Resources::SetRoot(root / "resources");
    engine::SceneManager::LoadBuildList(root / "build.json");
}

}  // namespace test
