/*
 * Steps from one scene to the next by build index, and only warns when the index has no successor.
 */
#include "game/services/general/NextScene.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"

namespace hunt {
namespace {

constexpr const char kNoNextScene[] = "There is no scene after build index {} to load";

}  // namespace

void LoadNextScene(int buildIndex) {
    // With 5 scenes, index 3 loads scene 4, while 4 and -1 stop here.
    if (buildIndex < 0 || buildIndex + 1 >= engine::SceneManager::sceneCountInBuildSettings()) {
        engine::Log::Warning(fmt::format(kNoNextScene, buildIndex));
        return;
    }
    engine::SceneManager::LoadScene(buildIndex + 1);
}

}  // namespace hunt
