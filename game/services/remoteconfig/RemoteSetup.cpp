#include "game/services/remoteconfig/RemoteSetup.h"

#include <fmt/format.h>

#include <exception>

#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/services/FirstInstance.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/general/NextScene.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetupService.h"
#include "game/services/remoteconfig/RemoteTexts.h"

namespace hunt {
namespace {

constexpr float kAppOpenDelay = 8.f;
constexpr float kLoadDelay = 0.25f;
constexpr const char kAppOpenFailed[] = "The app-open ad could not be asked for: {}";

}  // namespace

void RemoteSetup::Awake() {
    // Kept for the run like the first scene's other services: the copy a reloaded first scene
    // brings goes, and fetches nothing again.
    if (!KeepFirstInstance(instance, *this)) return;
    RemoteRunConfiguration::Instance().EnsureLoaded();
    FillFromShippedTexts();
    RemoteSetupService::Get().Fetch(remote_Project_ID, stringsRetirvialData);
}

void RemoteSetup::OnDestroy() { ReleaseInstance(instance, *this); }

void RemoteSetup::FillFromShippedTexts() {
    for (auto& entry : stringsRetirvialData) {
        if (!entry.data.empty() || !IsSafeRemoteName(entry.remote_File_Name)) continue;
        if (auto* shipped = engine::Resources::Load<engine::TextAsset>(std::string(kShippedTexts) + entry.remote_File_Name))
            entry.data = shipped->text;
    }
}

namespace {

// A free routine, so it goes on when the setup's scene is left: it keeps nothing of the setup.
engine::Routine Loading(bool isControllingLoading) {
    engine::Scene* started = &engine::SceneManager::GetActiveScene();
    const int index = started->buildIndex;
    co_await engine::WaitSeconds(kAppOpenDelay);
    try {
        if (auto* ads = AdsStarter::Instance()) ads->ShowAppOpenAd();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format(kAppOpenFailed, e.what()));
    }
    co_await engine::WaitSeconds(kLoadDelay);
    // Another scene may have come in meanwhile (the splash flow loads one too): that one stays.
    if (!isControllingLoading || &engine::SceneManager::GetActiveScene() != started) co_return;
    LoadNextScene(index);
}

}  // namespace

engine::Routine RemoteSetup::LoadingRoutine() { return Loading(isControllingLoading); }

}  // namespace hunt
