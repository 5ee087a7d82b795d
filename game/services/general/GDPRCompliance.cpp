/*
 * Runs the timed splash that leads to the next scene and stores the player's privacy answer. Start
 * launches the Loading routine without waiting for an answer, and some panel buttons launch it
 * again. The answer lives in Prefs, so it outlasts the scene.
 */
#include "game/services/general/GDPRCompliance.h"

#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/os/OperatingSystem.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "engine/ui/EventSystem.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"
#include "game/services/general/NextScene.h"

namespace hunt {

void GDPRCompliance::Awake() {
    engine::Time::timeScale(1);   // a scene before may have left the game paused
    instance = this;
    // The panel's buttons take touches through the runtime's one UI input dispatcher.
    engine::ui::EventSystem::Get();
}

void GDPRCompliance::Start() { StartCoroutine(Loading()); }

void GDPRCompliance::OnDestroy() {
    // A newer splash may already have taken the slot; only the current holder empties it.
    if (instance.Get() == this) instance = nullptr;
}

engine::Routine GDPRCompliance::Loading() {
    engine::os::OperatingSystem::Current().SetNeverSleep(true);
    // Real seconds pass whatever the time scale is, so a paused game cannot hold up the splash.
    co_await engine::WaitRealSeconds(kAppOpenDelay);
    if (auto* ads = AdsStarter::Instance()) ads->ShowAppOpenAd();
    co_await engine::WaitRealSeconds(kLoadDelay);
    LoadNextScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void GDPRCompliance::StartGame() {
    auto& prefs = engine::Prefs::Current();
    // An absent key reads as 0, so a new player and one who withdrew consent are treated alike:
    // both volumes go to 1 and the control choice to 1, over any saved values.
    const int privacy = prefs.GetInt(AnalyticsConsent::PRIVACY_KEY, 0);
    if (privacy == 0) {
        prefs.SetFloat(MUSIC_VOLUME_KEY, 1.f);
        prefs.SetFloat(SOUND_VOLUME_KEY, 1.f);
        prefs.SetInt(CONTROL_SELECTED_KEY, 1);
    } else if (privacy == 1) {
        StartCoroutine(Loading());
    }
}

void GDPRCompliance::ConsentGiven() {
    engine::Prefs::Current().SetInt(AnalyticsConsent::PRIVACY_KEY, 1);
    if (auto* progression = ProgressAnalyticsStarter::Instance()) {
        // Start and Complete are sent back to back, so the step is opened and closed at once;
        // without the analytics starter both are skipped and loading still begins.
        progression->Send_Level_Progression_Event(engine::sdk::ProgressionStatus::Start, NEW_USER_STARTED, {});
        progression->Send_Level_Progression_Event(engine::sdk::ProgressionStatus::Complete, NEW_USER_STARTED, {});
    }
    StartCoroutine(Loading());
}

void GDPRCompliance::ConsentWithDrawn() {
    engine::Prefs::Current().SetInt(AnalyticsConsent::PRIVACY_KEY, 0);
    // Going back to build index 0 leaves this scene, with the stored 0 in place for the next
    // StartGame.
    engine::SceneManager::LoadScene(0);
}

void GDPRCompliance::OpenURL(std::string url) { engine::os::OperatingSystem::Current().OpenURL(url); }

}  // namespace hunt
