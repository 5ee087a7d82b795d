#include "tests/support/HuntWorld.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "game/GameTypes.h"

namespace test {

HuntWorld::HuntWorld() {
    engine::Prefs::SetCurrent(engine::Prefs::OpenInMemory());
    engine::Resources::SetRoot({});
    hunt::RegisterAllTypes();   // shipped catalogues name templates of every kind
}

// The in-memory store stays until the next world replaces it: no test may fall back to a file.
HuntWorld::~HuntWorld() { engine::Resources::SetRoot({}); }

engine::GameObject& HuntWorld::Inactive(std::string name) {
    auto& go = engine::GameObject::Create(std::move(name));
    go.SetActive(false);
    return go;
}

TempResources::TempResources() {
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("hunt_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root);
}

TempResources::~TempResources() {
    engine::Resources::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

void TempResources::Write(std::string_view path, std::string_view json) const {
    std::filesystem::path file = root / std::string(path);
    file += ".json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

}  // namespace test
