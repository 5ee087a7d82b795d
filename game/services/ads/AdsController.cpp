/*
 * Decides whether a scene's request for an interstitial may go through and passes it on to the ads
 * front. The public methods differ in the pair of configuration members they hand to a common
 * path, which checks the ads-off flag, cooldown, configuration and memory before it looks for a
 * ready ad. A successful request raises a flag, and a coroutine started in Awake lowers it again
 * after the cooldown. Banner hiding goes to the same front and configuration directly.
 */
#include "game/services/ads/AdsController.h"

#include <exception>
#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/ads/PerformanceManager.h"

namespace hunt {

namespace {

constexpr const char kRequestFailed[] = "{}: the interstitial request failed: {}";
constexpr const char kNoPerformanceManager[] = "no PerformanceManager in the scene: no interstitial";
constexpr const char kNoConfiguration[] = "no ads configuration: no interstitial";

}  // namespace

bool AdsController::AdsOff() { return engine::Prefs::Current().GetInt(kAdsOffKey) != 0; }

void AdsController::Describe(engine::FieldTable<AdsController>& t) {
    t.Method("ShowLevelLoadingAds", &AdsController::ShowLevelLoadingAds)
        .Method("ShowFailAds", &AdsController::ShowFailAds)
        .Method("ShowCompleteAds", &AdsController::ShowCompleteAds)
        .Method("ShowPauseAds", &AdsController::ShowPauseAds)
        .Method("ShowExitAds", &AdsController::ShowExitAds)
        .Method("HideAllBanners", &AdsController::HideAllBanners);
}

// The first controller alive takes the static handle; another one that wakes meanwhile destroys
// its own object.
void AdsController::Awake() {
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        engine::Destroy(&gameObject());
    }
    StartCoroutine(Cooldown());
}

void AdsController::OnDestroy() {
    // The check keeps a departing duplicate from clearing the handle of the live controller.
    if (instance.Get() == this) instance = nullptr;
}

engine::Routine AdsController::Cooldown() {
    for (;;) {
        auto shown = [this] { return interstitial_Safety_Check; };
        co_await engine::WaitUntil(shown);
        // Real seconds let the cooldown run out while the time scale is 0, as on a pause screen.
        co_await engine::WaitRealSeconds(kCooldownSeconds);
        interstitial_Safety_Check = false;
    }
}

// Member pointers name the priority array and the switch, so the configuration is read at the time
// of the request and its absence is handled in one place.
void AdsController::ShowLevelLoadingAds() { Show(&AdsDataManager::LoadingAds, &AdsDataManager::LoadingAdsOnOff); }
void AdsController::ShowFailAds() { Show(&AdsDataManager::FailAds, &AdsDataManager::FailAdsOnOff); }
void AdsController::ShowCompleteAds() { Show(&AdsDataManager::CompleteAds, &AdsDataManager::CompleteAdsOnOff); }
void AdsController::ShowPauseAds() { Show(&AdsDataManager::PauseAds, &AdsDataManager::PauseAdsOnOff); }
void AdsController::ShowExitAds() { Show(&AdsDataManager::ExitAds, &AdsDataManager::ExitAdsOnOff); }

void AdsController::Show(Priorities priorities, Switch on) {
    if (AdsOff() || interstitial_Safety_Check) return;
    // An exception from the ad request ends here in the log and does not reach the button or scene
    // event that asked. If it came after the cooldown flag was raised, the flag stays up until the
    // cooldown clears it.
    try {
        ShowInterstital(priorities, on);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format(kRequestFailed, gameObject().name, e.what()));
    }
}

void AdsController::ShowInterstital(Priorities priorities, Switch on) {
    const auto* config = AdsDataManager::Instance();
    if (!config) {
        engine::Log::Error(kNoConfiguration);
        return;
    }
    if (AdsOff() || !(config->*on)) return;
    const auto& memory = PerformanceManager::Last();
    // Without a memory reading the request is refused, not let through.
    if (!memory.known) {
        engine::Log::Error(kNoPerformanceManager);
        return;
    }
    if (!memory.CanHandleAnAd()) return;
    for (AdsPriority network : config->*priorities) {
        // Both accepted networks are served by the same front, so their order relative to each
        // other makes no difference; other entries are passed over. If neither is listed, nothing
        // is shown and no cooldown starts.
        if (network != AdsPriority::Admob && network != AdsPriority::ApplovinMax) continue;
        auto* front = AdsStarter::Instance();
        if (!front || !front->InterstitialReady()) continue;
        // Raised before the show, so a further request made while the ad opens is already refused.
        interstitial_Safety_Check = true;
        front->ShowInterstitialAd();
        return;
    }
}

void AdsController::HideAllBanners() {
    auto* front = AdsStarter::Instance();
    // Without a front the method leaves the showing flags untouched as well.
    if (!front) return;
    for (TargetBanner slot : {TargetBanner::largeBanner, TargetBanner::largeBanner2, TargetBanner::smallBanner,
                              TargetBanner::smallBanner2, TargetBanner::mediumBanner, TargetBanner::mediumBanner2,
                              TargetBanner::adaptiveBanner, TargetBanner::adaptiveBanner2})
        if (auto* backdrop = front->Backdrop(slot)) backdrop->gameObject().SetActive(false);
    // The cast relies on the eight banner slots being numbered 0 to 7. A slot without a view is
    // skipped.
    for (int slot = 0; slot < 8; ++slot)
        if (auto view = front->Banner(static_cast<TargetBanner>(slot))) view->Hide();
    if (auto* config = AdsDataManager::Instance())
        for (int slot = 0; slot < 8; ++slot) config->*AdsDataManager::Flags(static_cast<TargetBanner>(slot)).showing = false;
}

}  // namespace hunt
