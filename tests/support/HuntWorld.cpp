/*
 * Isolates the process-wide state that hunt tests share: the preference store and the resource
 * root. The world installs an in-memory store and resets the root before it registers the game
 * types, while the temporary folder helper points the same root at a directory of its own. Both
 * destructors reset that root, so the helper has to outlive every load that needs its files.
 */
#include "tests/support/HuntWorld.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/core/Transform.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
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

engine::GameObject* HuntWorld::Find(std::string_view path) {
    // Without a slash the search text is the whole path; "Car/Body/Door" looks for a root "Car"
    // and passes "Body/Door" on to its transform. A matching root that lacks the child does not
    // end the loop, so a later root of the same name is still tried.
    const size_t slash = path.find('/');
    for (auto& root : engine::SceneManager::GetActiveScene().roots()) {
        if (root->name != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return root.get();
        if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

TempResources::TempResources() {
    static std::atomic<int> counter{0};
    // The process id keeps test programs running in parallel apart, and the counter separates
    // several helpers within one process.
    root = std::filesystem::temp_directory_path() /
           ("hunt_resources_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(root);
    engine::Resources::SetRoot(root);
}

TempResources::~TempResources() {
    engine::Resources::SetRoot({});
    std::error_code ec;
    // An exception leaving a destructor would end the process, so a failed removal is reported in
    // `ec` and ignored.
    std::filesystem::remove_all(root, ec);
}

void TempResources::Write(std::string_view path, std::string_view json) const {
    std::filesystem::path file = root / std::string(path);
    // Appended rather than set as the extension, so "a.b" becomes "a.b.json" and keeps its own
    // dot.
    file += ".json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
}

}  // namespace test
