/*
 * Turns panel, game-state and overlay moments into ad requests, and holds the game while an
 * overlay is up. PanelAdsController maps its panel type to one interstitial of the shared
 * AdsController. GameStatesAdsController changes the banners first, then asks for the
 * interstitial, then reports a level event for a failed or completed level. AdStopGame saves what
 * it finds in Start and puts it back in OnDisable, so its fields mean something only between those
 * two calls.
 */
#include "game/services/ads/PanelAds.h"

#include <exception>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/present/AudioListener.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/analytics/Level_Analytics.h"

namespace hunt {

void PanelAdsController::Ask() {
    // Tested before the controller is looked up, so a scene without one logs no error while ads
    // are off or not yet initialized.
    if (AdsController::AdsOff() || !AdsDataManager::isAdsInit) return;
    auto* ads = AdsController::Instance();
    if (!ads) {
        engine::Log::Error(fmt::format("{}: no ads controller in the scene: no interstitial", gameObject().name));
        return;
    }
    switch (panelType) {
        case PanelType::Exit: ads->ShowExitAds(); break;
        case PanelType::Fail: ads->ShowFailAds(); break;
        case PanelType::Pause: ads->ShowPauseAds(); break;
        case PanelType::Complete: ads->ShowCompleteAds(); break;
        case PanelType::Level_Loading: ads->ShowLevelLoadingAds(); break;
        default: break;   // the splash asks for nothing
    }
}

void GameStatesAdsController::Describe(engine::FieldTable<GameStatesAdsController>& t) {
    t.Field("gameRunningBanners", &GameStatesAdsController::gameRunningBanners)
        .Field("panelBanners", &GameStatesAdsController::panelBanners)
        .Field("bannerTransformer", &GameStatesAdsController::bannerTransformer);
}

void GameStatesAdsController::Awake() {
    // The first instance keeps the slot; a later one destroys its whole game object, not just this
    // component.
    if (!instance) instance = this;
    else if (instance.Get() != this) engine::Destroy(&gameObject());
}

void GameStatesAdsController::OnDestroy() {
    // A destroyed duplicate must leave the slot alone, or the surviving first instance could no
    // longer be found.
    if (instance.Get() == this) instance = nullptr;
}

const char* GameStatesAdsController::ModeName(int mode) {
    switch (mode) {
        case 1: return "Snow";
        case 2: return "Dino";
        case 3: return "Monster";
        default: return "Jungle";
    }
}

void GameStatesAdsController::ShowAds_RespectiveToGameState(GameState state) {
    const int index = static_cast<int>(state);
    // The number is checked against the enum's range, 0 to 5: a 6 leaves before any banner,
    // interstitial or level event.
    if (index < 0 || index > 5) return;
    // Running has its own list; the five other states share panelBanners. Without a transformer
    // the banners stay as they are and the rest still runs.
    if (auto* transformer = bannerTransformer.Get())
        transformer->ShowBanners(state == GameState::Running ? gameRunningBanners : panelBanners);
    auto* ads = AdsController::Instance();
    // A missing controller skips only the interstitial; the level event below is still sent.
    // Running and Revival ask for no interstitial.
    if (ads) {
        switch (state) {
            case GameState::Paused: ads->ShowPauseAds(); break;
            case GameState::Failed: ads->ShowFailAds(); break;
            case GameState::Completed: ads->ShowCompleteAds(); break;
            case GameState::Loading: ads->ShowLevelLoadingAds(); break;
            default: break;
        }
    }
    if (state != GameState::Failed && state != GameState::Completed) return;
    auto& prefs = engine::Prefs::Current();
    // With "Levels" at 7 and "Modes" at 2, a failed game sends Fail, 7, "Dino".
    Level_Analytics::SendEvent(state == GameState::Failed ? LevelState::Fail : LevelState::Complete,
                               prefs.GetInt("Levels"), ModeName(prefs.GetInt("Modes")));
}

namespace {

// The first-slot views AdStopGame holds, in the order it looks for one that shows.
constexpr TargetBanner kHeld[4] = {TargetBanner::smallBanner, TargetBanner::mediumBanner, TargetBanner::largeBanner,
                                   TargetBanner::adaptiveBanner};

}  // namespace

void AdStopGame::Start() {
    // Sound and time scale are read before they are overwritten. In the other order the saved
    // values would be true and 0, and closing the overlay would leave the game silent and frozen.
    soundPaused = engine::AudioListener::pause();
    timeScale = engine::Time::timeScale();
    engine::AudioListener::pause(true);
    engine::Time::timeScale(0);
    paused = true;
    currentBanner.reset();
    auto* front = AdsStarter::Instance();
    auto* config = AdsDataManager::Instance();
    // Leaving here is fine for the hold itself: `paused` is already set, so OnDisable still
    // restores sound and time.
    if (!front) return;
    for (TargetBanner slot : kHeld)
        if (config && config->*AdsDataManager::Flags(slot).showing) {
            // The first slot in kHeld order whose flag says it is showing is the one remembered.
            // Without a data manager none is remembered, yet the loop below still hides all four
            // views.
            currentBanner = front->Banner(slot);
            break;
        }
    for (TargetBanner slot : kHeld)
        if (auto view = front->Banner(slot)) view->Hide();
}

void AdStopGame::OnDisable() {
    // If Start never ran, the saved fields hold only their defaults and must not be applied.
    // Clearing the flag also makes a second disable do nothing.
    if (!paused) return;
    paused = false;
    engine::AudioListener::pause(soundPaused);
    engine::Time::timeScale(timeScale);
    // Comes after sound and time are restored, so the game resumes even when ads were turned off
    // while the overlay was up; only the banner stays hidden.
    if (AdsController::AdsOff()) return;
    // The weak pointer does not keep the view alive: if it was destroyed meanwhile, lock() gives
    // null and nothing is shown.
    if (auto view = currentBanner.lock()) view->Show();
}

}  // namespace hunt
