#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"
#include "engine/sdk/MobileAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/ads/AdsConsentController.h"
#include "game/services/general/AdsDataManager.h"

namespace hunt {

// The ads front: one component of the first scene, kept across scene loads, that owns every ad of
// the ads service. It decides test mode, gathers consent, starts the service once consent allows,
// keeps each full-screen kind loaded (retrying a failed load later), shows rewarded and app-open
// ads on request, and holds the eight banner slots and the backdrops framing them.
class AdsStarter : public engine::Behaviour {
    ENGINE_TYPE(AdsStarter, engine::Behaviour)
public:
    static constexpr const char* kRewardedNotReady = "Rewarded ad is not ready yet.";
    // How long a loaded app-open ad may be shown, in real seconds.
    static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;
    // A failed load is tried again after this, doubling up to kRetryMaxSeconds.
    static constexpr double kRetryFirstSeconds = 5;
    static constexpr double kRetryMaxSeconds = 300;
    // The seconds before the next try after `failures` failed loads in a row: 5, 10, 20 ... 300.
    static double RetryDelay(int failures);

    // The first front, kept across scene loads; none before it is made or once it is gone.
    static AdsStarter* Instance() { return instance.Get(); }
    // The emulator marker, then the configured test device.
    static const std::vector<std::string>& TestDeviceIds();
    // The test device of test mode: 32 upper-case hexadecimal characters (configuration).
    static inline std::string testDeviceId = "00000000000000000000000000000000";

    engine::Ref<AdsConsentController> _consentController;

    std::shared_ptr<engine::sdk::FullScreenAd> appOpenAd, interstitialAd, rewardedAd, rewardedInterstitialAd;
    double appOpenExpireTime = 0;   // real seconds of the run

    // The banner slots, in the order of TargetBanner, and what frames each.
    std::array<std::shared_ptr<engine::sdk::BannerView>, 8> banners;
    engine::Ref<engine::ui::RectTransform> BG_For_Small_Banner, BG_For_Small_Banner2, BG_For_Medium_Banner,
        BG_For_Medium_Banner2, BG_For_Large_Banner, BG_For_Large_Banner2, BG_For_Adaptive_Banner,
        BG_For_Adaptive_Banner2;
    engine::Ref<engine::GameObject> InterAd;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Vector2 smallBannerSize{0, 0}, mediumBannerSize{0, 0}, largeBannerSize{0, 0}, adaptiveBannerSize{0, 0};
    float dpi = 0;

    // Shows the held rewarded ad; `action` runs once, when the player earns the reward. With no
    // ad ready it logs so and never calls back; while one shows, another ask is not ready either.
    void ShowRewardedAd(std::function<void()> action);
    // The front's ShowRewardedAd, for callers in any scene: with no front it is not ready either.
    static void ShowRewarded(std::function<void()> action);
    // The same for an event list of `owner`'s: invoked only if `owner` is still there.
    void ShowRewardedAd(engine::Component& owner, const engine::EventList<>& list);
    void ShowAppOpenAd();
    void ShowInterstitialAd();
    // Whether the held interstitial can be shown now.
    bool InterstitialReady() const;
    void ShowRewardedInterstitialAd(engine::Component& owner, const engine::EventList<>& list);
    void OpenAdInspector();
    void OpenPrivacyOptions();
    void LogResponseInfo();

    void RequestAds();
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void RequestAndLoadAppOpenAd();
    void DestroyInterstitialAd();
    void DestroyRewardedAd();
    void DestroyRewardedInterstitialAd();
    void DestroyAppOpenAd();

    // The banner slots: each made hidden at the top, loaded, and kept for the run.
    void RequestBanner(TargetBanner slot);
    void DestroyBanner(TargetBanner slot);
    std::shared_ptr<engine::sdk::BannerView> Banner(TargetBanner slot) const;
    engine::ui::RectTransform* Backdrop(TargetBanner slot) const;
    // Whether the slot's view has loaded an ad: its backdrop shows only then.
    bool BannerLoaded(TargetBanner slot) const;
    // The screen's density in dots per inch; 0 when the system does not say.
    static float GetDPI();
    void ApplyBannerSizes();

    // Whether the service was started: unset, pending (false) or done (true).
    static std::optional<bool> Initialized() { return _isInitialized; }
    // Forgets the run's state, for a new run in the same process.
    static void ResetForNewRun();

    static void Describe(engine::FieldTable<AdsStarter>& t);

    struct Kind;   // one of the four full-screen kinds (the source's table)

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitializeMobileAds();
    void InitializeMobileAdsConsent();
    void Load(const Kind& kind);
    void OnLoaded(const Kind& kind, std::shared_ptr<engine::sdk::FullScreenAd> ad, std::optional<engine::sdk::AdError> error);
    void RegisterEvents(const Kind& kind, engine::sdk::FullScreenAd& ad);
    void RetryLater(const Kind& kind);
    void ShowRewarded(std::shared_ptr<engine::sdk::FullScreenAd>& held, const char* notReady, std::function<void()> action,
                      bool interstitialKind);
    engine::Routine RetryRoutine(int kindIndex, double seconds);
    engine::Routine RetryBannerRoutine(int slot, double seconds);
    engine::Routine CalculateBannerSizes();
    std::string UnitId(const std::string& configured, const std::string& testId) const;
    static bool TestMode();

    bool duplicate = false;
    std::array<int, 4> failures{};          // failed loads in a row, per full-screen kind
    std::array<bool, 4> shown{};            // the held ad of the kind was shown: it is spent
    std::array<int, 8> bannerFailures{};
    std::array<bool, 8> bannerLoaded{};
    uint64_t rewardedShow = 0;              // the show whose reward may still come
    std::function<void()> pendingReward;    // its action, run at most once

    static inline engine::Ref<AdsStarter> instance;
    static inline std::optional<bool> _isInitialized;
};

}  // namespace hunt
