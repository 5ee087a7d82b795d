#include "game/hunt/Ondri/SceneLoader.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

namespace Ondri {
namespace {

constexpr const char kNotInBuild[] = "SceneLoader: scene {} is not in the build ({} scenes); nothing is loaded";

bool InBuild(int buildIndex) {
    const int count = engine::SceneManager::sceneCountInBuildSettings();
    if (buildIndex >= 0 && buildIndex < count) return true;
    engine::Log::Error(fmt::format(kNotInBuild, buildIndex, count));
    return false;
}

}  // namespace

std::shared_ptr<SceneLoader::Storage> SceneLoader::Storage::instance;

std::shared_ptr<SceneLoader::Storage> SceneLoader::Storage::Instance() {
    if (!instance) instance = std::make_shared<Storage>();
    return instance;
}

void SceneLoader::Storage::clear() { instance = std::make_shared<Storage>(); }

void SceneLoader::LoadScene(int buildSceneIndex, bool usePreloader, bool async) {
    // Checked before anything is stored: a bad target must not strand the player in the preloader.
    if (!InBuild(buildSceneIndex)) return;
    if (usePreloader) {
        auto pending = Storage::Instance();
        pending->sceneIndex = buildSceneIndex;
        pending->loadScene = true;
        engine::SceneManager::LoadSceneAsync(engine::SceneManager::sceneCountInBuildSettings() - 1);
    } else if (async) {
        engine::SceneManager::LoadSceneAsync(buildSceneIndex);
    } else {
        engine::SceneManager::LoadScene(buildSceneIndex);   // at the end of the frame: the caller lives on
    }
}

void SceneLoader::Start() {
    storage = Storage::Instance();
    if (storage->loadScene) StartCoroutine(LoadPendingScene());
}

engine::Routine SceneLoader::LoadPendingScene() {
    Storage::clear();   // no later loader sees this target again; ours keeps it
    if (!InBuild(storage->sceneIndex)) co_return;
    auto operation = engine::SceneManager::LoadSceneAsync(storage->sceneIndex);
    while (operation && !operation->isDone()) co_await engine::NextFrame();
}

}  // namespace Ondri
