// libFuzzer: a scene file loaded as the build's first scene, against the shipped resources, and
// run for a frame.
#include <fmt/format.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/GameTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Set up once and kept for all later inputs; preferences stay in memory, so a run starts
    // without stored ones. The build list names a single scene, which makes index 0 below the file
    // rewritten for each input.
    static const std::filesystem::path folder = [] {
        engine::Log::SetConsole(false);
        engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
        engine::Resources::SetRoot(engine::SourceFolder() / "assets/resources");
        const auto dir = std::filesystem::temp_directory_path() / fmt::format("hunt-fuzz-scene-{}", getpid());
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/Fuzz"]})";
        return dir;
    }();
    // Written and closed within this statement, before the scene is loaded from it.
    std::ofstream(folder / "scenes/Fuzz.json", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::ManualClock clock;
    engine::Runtime runtime(&clock);
    // Has to come before the load, because a scene file refers to types by name.
    hunt::RegisterAllTypes();
    // Each step depends on the one before: a scene that is refused gets no frame, and the input
    // still ends normally with 0.
    if (engine::SceneManager::LoadBuildList(folder / "build.json") && engine::SceneManager::LoadSceneNow(0)) runtime.Step(0.02);
    return 0;
}
