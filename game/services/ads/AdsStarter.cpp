/*
 * Brings up the mobile ads service once consent allows it, then loads, shows and replaces
 * full-screen ads. Start fixes test mode and begins both initialization and consent gathering;
 * successful initialization leads to RequestAds, which starts the loads the configuration asks
 * for. The four full-screen kinds share one path driven by a table: Load asks, OnLoaded stores the
 * ad and hooks its events, and closing or failing to show leads back to Load, while a failed load
 * is retried after a growing wait. The shown array marks spent ads until a replacement arrives.
 * Service callbacks that need the front hold a weak handle to it, since it may be gone by then.
 */
#include "game/services/ads/AdsStarter.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/Prefs.h"
#include "engine/os/OperatingSystem.h"
#include "engine/sdk/ConsentPlatform.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"

namespace hunt {

using engine::Log;
using engine::sdk::AdError;
using engine::sdk::AdFormat;
using engine::sdk::FullScreenAd;
using engine::sdk::MobileAds;

namespace {

constexpr const char kEmulatorTestDevice[] = "EMULATOR";

constexpr const char kInitializing[] = "Initializing the mobile ads service.";
constexpr const char kInitializeFailed[] = "Mobile ads initialization failed.";
constexpr const char kAdapterState[] = "Adapter {0} is {1}";
constexpr const char kInitializeComplete[] = "Mobile ads initialization complete.";
constexpr const char kGatheringConsent[] = "Gathering consent.";
constexpr const char kConsentFailed[] = "Failed to gather consent with error: ";
constexpr const char kConsentStatus[] = "Consent status: ";
constexpr const char kShowingRewarded[] = "Showing rewarded ad.";
constexpr const char kRewardGranted[] = "Rewarded ad granted a reward: {0} {1}";
constexpr const char kRewardedInterstitialNotReady[] = "Rewarded interstitial ad is not ready yet.";
constexpr const char kRewardedInterstitialRewarded[] = "Rewarded interstitial ad rewarded : ";
constexpr const char kShowingAppOpen[] = "Showing app open ad.";
constexpr const char kAppOpenNotReady[] = "App open ad is not ready yet.";
constexpr const char kInterstitialNotReady[] = "Interstitial ad is not ready yet.";
constexpr const char kOpeningInspector[] = "Opening ad Inspector.";
constexpr const char kInspectorFailed[] = "Ad Inspector failed to open with error: ";
constexpr const char kInspectorOpened[] = "Ad Inspector opened successfully.";
constexpr const char kPrivacyFormFailed[] = "Failed to show consent privacy form with error: ";
constexpr const char kPrivacyFormOpened[] = "Privacy form opened successfully.";
constexpr const char kRetrying[] = "{0} will be requested again in {1} seconds.";

// These endings start with a space because they are appended to a kind's label, as in "Rewarded ad
// was clicked."
constexpr const char kLoadFailed[] = " failed to load an ad with error : ";
constexpr const char kLoadedWith[] = " loaded with response : ";
constexpr const char kPaid[] = " paid {0} {1}.";
constexpr const char kImpression[] = " recorded an impression.";
constexpr const char kClicked[] = " was clicked.";
constexpr const char kOpened[] = " full screen content opened.";
constexpr const char kClosed[] = " full screen content closed.";
constexpr const char kFailedToShow[] = " failed to open full screen content with error : ";

// The ads-off flag of the show policy; it stops app-open ads too (the player did not ask for one).
bool AdsSwitchedOff() { return engine::Prefs::Current().GetInt("Ads", 0) != 0; }

}  // namespace

// The wait doubles with each failure in a row: one failure gives the first delay, two give twice
// and three give four times that, up to the maximum. The loop stops at the maximum, so a long
// series of failures costs no extra work and cannot overflow the delay.
double AdsStarter::RetryDelay(int failures) {
    double delay = AdsStarter::kRetryFirstSeconds;
    for (int i = 1; i < failures && delay < AdsStarter::kRetryMaxSeconds; ++i) delay *= 2;
    return std::min(delay, AdsStarter::kRetryMaxSeconds);
}

// What tells the four full-screen kinds apart; they share one shape of loading and events.
struct AdsStarter::Kind {
    // Position of the kind in kKinds, failures and shown alike.
    int index;
    AdFormat format;
    const char* label;
    const char* requestLine;   // none for the app-open ad
    const char* destroyLine;   // none for the interstitial, which is replaced only on success
    const char* unexpected;
    // Pointers to members let the shared code reach the right ad field and unit ids without
    // branching on the kind.
    std::shared_ptr<FullScreenAd> AdsStarter::*held;
    std::string AdsDataManager::*unitId;
    std::string AdsDataManager::*testUnitId;   // none: the fixed app-open test unit
};

namespace {

// Rows are looked up by these numbers, so kKinds must keep its entries in the same order, and a
// new kind needs room in failures and shown too.
constexpr int kInterstitial = 0, kRewarded = 1, kRewardedInterstitial = 2, kAppOpen = 3;

const AdsStarter::Kind kKinds[4] = {
    {kInterstitial, AdFormat::Interstitial, "Interstitial ad", "Requesting Interstitial ad.", nullptr,
     "Unexpected error: Interstitial load event fired with null ad and null error.", &AdsStarter::interstitialAd,
     &AdsDataManager::interstitialID, &AdsDataManager::admobInterTestId},
    {kRewarded, AdFormat::Rewarded, "Rewarded ad", "Requesting Rewarded ad.", "Destroying rewarded ad.",
     "Unexpected error: Rewarded load event fired with null ad and null error.", &AdsStarter::rewardedAd,
     &AdsDataManager::rewardedVideoID, &AdsDataManager::admobRewardedTestId},
    {kRewardedInterstitial, AdFormat::RewardedInterstitial, "Rewarded interstitial ad",
     "Requesting Rewarded Interstitial ad.", "Destroying rewarded interstitial ad.",
     "Unexpected error: Rewarded interstitial load event fired with null ad and null error.",
     &AdsStarter::rewardedInterstitialAd, &AdsDataManager::rewardedInterstitialID,
     &AdsDataManager::admobRewardedInterstitialTestID},
    {kAppOpen, AdFormat::AppOpen, "App open ad", nullptr, "Destroying app open ad.",
     "Unexpected error: App open ad load event fired with  null ad and null error.", &AdsStarter::appOpenAd,
     &AdsDataManager::AppOpenAdID, nullptr},
};

// A unit id as the service takes it: without any blank, tab or line break.
std::string WithoutSpaces(std::string id) {
    // The lambda takes unsigned char because std::isspace is undefined for negative char values.
    std::erase_if(id, [](unsigned char c) { return std::isspace(c) != 0; });
    return id;
}

}  // namespace

const std::vector<std::string>& AdsStarter::TestDeviceIds() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> ids{kEmulatorTestDevice, testDeviceId};
    return ids;
}

void AdsStarter::Describe(engine::FieldTable<AdsStarter>& t) {
    t.Field("_consentController", &AdsStarter::_consentController)
        .Field("BG_For_Small_Banner", &AdsStarter::BG_For_Small_Banner)
        .Field("BG_For_Small_Banner2", &AdsStarter::BG_For_Small_Banner2)
        .Field("BG_For_Medium_Banner", &AdsStarter::BG_For_Medium_Banner)
        .Field("BG_For_Medium_Banner2", &AdsStarter::BG_For_Medium_Banner2)
        .Field("BG_For_Large_Banner", &AdsStarter::BG_For_Large_Banner)
        .Field("BG_For_Large_Banner2", &AdsStarter::BG_For_Large_Banner2)
        .Field("BG_For_Adaptive_Banner", &AdsStarter::BG_For_Adaptive_Banner)
        .Field("BG_For_Adaptive_Banner2", &AdsStarter::BG_For_Adaptive_Banner2)
        .Field("InterAd", &AdsStarter::InterAd)
        .Field("canvas", &AdsStarter::canvas);
    t.Method("ShowAppOpenAd", &AdsStarter::ShowAppOpenAd)
        .Method("ShowInterstitialAd", &AdsStarter::ShowInterstitialAd)
        .Method("OpenAdInspector", &AdsStarter::OpenAdInspector)
        .Method("OpenPrivacyOptions", &AdsStarter::OpenPrivacyOptions);
}

// These values are static and outlive a front. Emptying _isInitialized is what lets
// InitializeMobileAds run again.
void AdsStarter::ResetForNewRun() {
    instance = nullptr;
    _isInitialized.reset();
    AdsDataManager::isAdsInit = false;
}

void AdsStarter::Awake() {
    if (!instance) {
        instance = this;
        engine::DontDestroyOnLoad(gameObject().transform().root().gameObject());
    } else if (instance.Get() != this) {
        // A reloaded first scene brings a second front: it goes, and never starts the service.
        duplicate = true;
        engine::Destroy(&gameObject());
    }
    // The backdrops wait, hidden, until a banner is placed on them.
    for (auto* backdrop : {BG_For_Large_Banner.Get(), BG_For_Small_Banner.Get(), BG_For_Medium_Banner.Get(),
                           BG_For_Adaptive_Banner.Get()})
        if (backdrop) backdrop->gameObject().SetActive(false);
    if (auto* inter = InterAd.Get()) inter->SetActive(false);
    dpi = GetDPI();
    // A duplicate must not begin sizing banners, and the routine starts only when a positive
    // screen density was found.
    if (!duplicate && dpi > 0) StartCoroutine(CalculateBannerSizes());
}

void AdsStarter::OnDestroy() {
    // A destroyed duplicate does not hold the handle, so the first front stays reachable.
    if (instance.Get() == this) instance = nullptr;
}

bool AdsStarter::TestMode() { return RemoteRunConfiguration::Instance().adsTestMode; }

// Test mode swaps in the test unit; whichever id is chosen is stripped of blanks, so one pasted
// with a trailing line break still works.
std::string AdsStarter::UnitId(const std::string& configured, const std::string& testId) const {
    return WithoutSpaces(TestMode() ? testId : configured);
}

void AdsStarter::Start() {
    if (duplicate) return;
    auto& ads = MobileAds::Current();
    // Decided once per run; a first scene without its remote setup is not testing.
    auto& run = RemoteRunConfiguration::Instance();
    // The configuration has to be loaded before testingIdentifier is read from it.
    run.EnsureLoaded();
    const bool testMode = RemoteSetup::Instance() &&
                          engine::os::OperatingSystem::Current().Application().identifier == run.testingIdentifier;
    // Both flags are set before the service starts, because UnitId reads adsTestMode at every
    // load.
    run.adsTestMode = testMode;
    run.engineTestMode = testMode;
    ads.SetAppPauseWhileFullScreen(true);
    if (testMode) ads.SetTestDeviceIds(TestDeviceIds());
    // The ad callbacks start coroutines and touch components, so they are wanted on the main
    // thread.
    ads.SetRaiseAdEventsOnMainThread(true);
    // When ads may already be requested, the service starts without waiting for the consent round
    // trip. The consent callback may ask for initialization again, which the guard in
    // InitializeMobileAds absorbs.
    if (AdsConsentController::CanRequestAds()) InitializeMobileAds();
    InitializeMobileAdsConsent();
    if (auto* setup = RemoteSetup::Instance()) StartCoroutine(setup->LoadingRoutine());
}

void AdsStarter::InitializeMobileAds() {
    // The optional has three states: empty means not started or failed, false means under way,
    // true means complete. Setting it to false before the call turns away a second request while
    // the first is pending.
    if (_isInitialized.has_value()) return;
    _isInitialized = false;
    Log::Info(kInitializing);
    engine::Ref<AdsStarter> self(this);
    MobileAds::Current().Initialize([self](std::optional<engine::sdk::InitializationStatus> status) {
        if (!status) {
            Log::Error(kInitializeFailed);
            _isInitialized.reset();   // a later call tries again
            return;
        }
        for (const auto& [name, state] : status->adapters) Log::Info(fmt::format(kAdapterState, name, state));
        AdsDataManager::isAdsInit = true;
        // If the front has gone meanwhile, the finished initialization is still recorded but no
        // ads are requested.
        if (auto* front = self.Get()) front->RequestAds();
        Log::Info(kInitializeComplete);
        _isInitialized = true;
    });
}

void AdsStarter::InitializeMobileAdsConsent() {
    Log::Info(kGatheringConsent);
    auto* consent = _consentController.Get();
    // Without a controller no consent is gathered, and initialization then depends on the check
    // already made in Start.
    if (!consent) return;
    engine::Ref<AdsStarter> self(this);
    consent->GatherConsent([self](std::optional<std::string> error) {
        if (error) Log::Error(kConsentFailed + *error);
        else Log::Info(std::string(kConsentStatus) +
                       engine::sdk::ConsentStatusName(engine::sdk::ConsentPlatform::Current().Status()));
        // Time is set running again on success and on error alike.
        engine::Time::timeScale(1);
        // An error does not decide the matter: the platform may still allow requests, for example
        // on consent given earlier, so it is asked directly.
        if (auto* front = self.Get(); front && AdsConsentController::CanRequestAds()) front->InitializeMobileAds();
    });
}

void AdsStarter::RequestAds() {
    auto* config = AdsDataManager::Instance();
    // The configuration holds the switches, so without it nothing is requested.
    if (!config) return;
    for (int i = 0; i < 8; ++i) {
        const auto slot = static_cast<TargetBanner>(i);
        if (config->*AdsDataManager::Flags(slot).on) RequestBanner(slot);
    }
    if (config->AppOpenAdsOnOff) RequestAndLoadAppOpenAd();
    // These moments share a single interstitial, so one switch that is on is enough to load it.
    if (config->LoadingAdsOnOff || config->FailAdsOnOff || config->PauseAdsOnOff || config->CompleteAdsOnOff)
        RequestAndLoadInterstitialAd();
    if (config->RewardedAdsOnOff && config->usingAdmobRewarded) RequestAndLoadRewardedAd();
    // The rewarded interstitial needs its own switch and the general rewarded switch together.
    if (config->RewardedAdsOnOff && config->RewardedInterstitialAdsOnOff) RequestAndLoadRewardedInterstitialAd();
}

void AdsStarter::RequestAndLoadInterstitialAd() { Load(kKinds[kInterstitial]); }
void AdsStarter::RequestAndLoadRewardedAd() { Load(kKinds[kRewarded]); }
void AdsStarter::RequestAndLoadRewardedInterstitialAd() { Load(kKinds[kRewardedInterstitial]); }
void AdsStarter::RequestAndLoadAppOpenAd() { Load(kKinds[kAppOpen]); }

void AdsStarter::DestroyInterstitialAd() {
    // The ad is destroyed and its field emptied, so InterstitialReady answers false from here on.
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

namespace {

void DestroyHeld(std::shared_ptr<FullScreenAd>& held, const char* line) {
    // An empty field is left alone without a log line. The line must not be null, which is why
    // Load comes here only for kinds that have one.
    if (!held) return;
    Log::Info(line);
    held->Destroy();
    held.reset();
}

}  // namespace

void AdsStarter::DestroyRewardedAd() { DestroyHeld(rewardedAd, kKinds[kRewarded].destroyLine); }
void AdsStarter::DestroyRewardedInterstitialAd() {
    DestroyHeld(rewardedInterstitialAd, kKinds[kRewardedInterstitial].destroyLine);
}
void AdsStarter::DestroyAppOpenAd() { DestroyHeld(appOpenAd, kKinds[kAppOpen].destroyLine); }

// Releases the ad held so far, then asks the service for a new one of the same kind. It serves
// first requests, retries and replacements alike.
void AdsStarter::Load(const Kind& kind) {
    if (kind.requestLine) Log::Info(kind.requestLine);
    auto& held = this->*kind.held;
    if (kind.destroyLine) DestroyHeld(held, kind.destroyLine);
    else if (held) held->Destroy();   // the interstitial keeps its field until a new one comes
    std::string unit;
    if (auto* config = AdsDataManager::Instance())
        unit = UnitId(config->*kind.unitId, kind.testUnitId ? config->*kind.testUnitId : std::string(AdsDataManager::kAppOpenTestUnit));
    engine::Ref<AdsStarter> self(this);
    // The callback carries the index and looks the row up in the static table, so it depends on no
    // reference from this call.
    const int index = kind.index;
    MobileAds::Current().Load(kind.format, unit,
                              [self, index](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                                  // A result that arrives after the front is gone is dropped.
                                  if (auto* front = self.Get()) front->OnLoaded(kKinds[index], std::move(ad), std::move(error));
                              });
}

// Exactly one of three outcomes applies: an error, neither ad nor error, or an ad. The first two
// are logged and retried later; the third makes the ad available.
void AdsStarter::OnLoaded(const Kind& kind, std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
    if (error) {
        Log::Error(std::string(kind.label) + kLoadFailed + error->message);
        RetryLater(kind);
        return;
    }
    if (!ad) {
        Log::Error(kind.unexpected);
        RetryLater(kind);
        return;
    }
    // A success ends the series of failures, so the next failure waits the first delay again.
    // Clearing shown here, and not on closing, keeps a spent ad unavailable until its replacement
    // is in.
    failures[static_cast<size_t>(kind.index)] = 0;
    shown[static_cast<size_t>(kind.index)] = false;
    Log::Info(std::string(kind.label) + kLoadedWith + ad->ResponseInfo());
    this->*kind.held = ad;
    RegisterEvents(kind, *ad);
    // The app-open ad alone gets an expiry, counted from the moment it finished loading.
    if (kind.index == kAppOpen) appOpenExpireTime = engine::Time::unscaledTimeAsDouble() + APPOPEN_TIMEOUT;
}

void AdsStarter::RetryLater(const Kind& kind) {
    // The count is raised before it is used, so the first failure passes 1 and gets the shortest
    // delay. Each kind has its own count, so trouble with one does not slow the others.
    const double delay = RetryDelay(++failures[static_cast<size_t>(kind.index)]);
    Log::Info(fmt::format(kRetrying, kind.label, delay));
    StartCoroutine(RetryRoutine(kind.index, delay));
}

engine::Routine AdsStarter::RetryRoutine(int kindIndex, double seconds) {
    // Counted in real seconds, so retries go on while the game is paused.
    co_await engine::WaitRealSeconds(static_cast<float>(seconds));
    Load(kKinds[kindIndex]);
}

// Attaches logging to the ad and the reload that keeps the kind stocked. The handlers capture
// copies of the label and index and a weak handle to the front, but not the ad itself, so its
// events do not keep it alive.
void AdsStarter::RegisterEvents(const Kind& kind, FullScreenAd& ad) {
    const std::string label = kind.label;
    const int index = kind.index;
    engine::Ref<AdsStarter> self(this);
    ad.events.onPaid = [label](const engine::sdk::AdValue& v) {
        // The amount is logged in micros: 5000 with USD reads "paid 5000 USD" and stands for 0.005
        // dollars.
        Log::Info(label + fmt::format(kPaid, v.valueMicros, v.currencyCode));
    };
    ad.events.onImpression = [label] { Log::Info(label + kImpression); };
    ad.events.onClicked = [label] { Log::Info(label + kClicked); };
    ad.events.onOpened = [label] { Log::Info(label + kOpened); };
    // Closed or failed, a fresh ad of the kind is asked for at once. A reward that comes after
    // the close still pays its own show, once.
    ad.events.onClosed = [label, self, index] {
        Log::Info(label + kClosed);
        if (auto* front = self.Get()) front->Load(kKinds[index]);
    };
    ad.events.onFailedToShow = [label, self, index](const AdError& e) {
        Log::Error(label + kFailedToShow + e.message);
        // A failed show loads again without a wait and leaves the failure count alone, since that
        // counts failed loads.
        if (auto* front = self.Get()) front->Load(kKinds[index]);
    };
}

void AdsStarter::ShowRewardedAd(std::function<void()> action) {
    // One show at a time: the ad on screen is spent, so a second tap finds none ready.
    if (!rewardedAd || shown[kRewarded] || !rewardedAd->CanShowAd()) {
        Log::Error(kRewardedNotReady);
        return;
    }
    Log::Info(kShowingRewarded);
    shown[kRewarded] = true;
    // The reward pays this show's action once; the front's handle is weak, so a reward that comes
    // after the front is gone pays nothing.
    pendingReward = std::move(action);
    // Numbers the shows so a late reward can be matched: if show 2 has begun, a reward from show 1
    // no longer equals rewardedShow and cannot trigger the action of show 2.
    const uint64_t show = ++rewardedShow;
    engine::Ref<AdsStarter> self(this);
    rewardedAd->Show([self, show](const engine::sdk::Reward& reward) {
        auto* front = self.Get();
        if (!front || front->rewardedShow != show || !front->pendingReward) return;
        auto pay = std::move(front->pendingReward);
        // A moved-from std::function has an unspecified state, so the field is emptied explicitly.
        // Doing so before pay() means a repeated reward finds nothing to pay, and an action that
        // starts another show does not have its new pending reward wiped.
        front->pendingReward = nullptr;
        Log::Info(fmt::format(kRewardGranted, reward.amount, reward.type));
        pay();
    });
}

void AdsStarter::ShowRewarded(std::function<void()> action) {
    // Static callers need no front of their own; with none alive the request is logged like an ad
    // that is not ready, and the action is dropped.
    if (auto* front = Instance()) front->ShowRewardedAd(std::move(action));
    else Log::Error(kRewardedNotReady);
}

void AdsStarter::ShowRewardedAd(engine::Component& owner, const engine::EventList<>& list) {
    engine::Ref<engine::Component> keep(&owner);
    // The event list is captured by reference, so it must live inside owner. The weak handle is
    // checked first, and the list is not touched once owner has been destroyed.
    ShowRewardedAd([keep, &list] {
        if (keep.Get()) list.Invoke();
    });
}

void AdsStarter::ShowRewardedInterstitialAd(engine::Component& owner, const engine::EventList<>& list) {
    if (!rewardedInterstitialAd || shown[kRewardedInterstitial] || !rewardedInterstitialAd->CanShowAd()) {
        Log::Error(kRewardedInterstitialNotReady);
        return;
    }
    // Marked before showing, so a second tap fails the check above until a new ad has loaded.
    shown[kRewardedInterstitial] = true;
    engine::Ref<engine::Component> keep(&owner);
    // The callback carries its list itself and uses no pending slot, so the reward goes to the
    // list given for this very show. As above, the list must belong to owner.
    rewardedInterstitialAd->Show([keep, &list](const engine::sdk::Reward& reward) {
        Log::Info(kRewardedInterstitialRewarded + fmt::format("{}", reward.amount));
        if (keep.Get()) list.Invoke();
    });
}

void AdsStarter::ShowAppOpenAd() {
    // Its life is counted on the run's real clock, which no change of the device's time moves.
    const bool valid = appOpenAd && !shown[kAppOpen] && appOpenAd->CanShowAd() &&
                       engine::Time::unscaledTimeAsDouble() < appOpenExpireTime;
    // An ad loaded at second 100 of the run counts as valid until 100 plus APPOPEN_TIMEOUT. The
    // ads-off flag ends in the same log line as a missing or expired ad.
    if (!valid || AdsSwitchedOff()) {
        Log::Info(kAppOpenNotReady);
        return;
    }
    Log::Info(kShowingAppOpen);
    shown[kAppOpen] = true;   // never shown twice: the next one comes when this one closes
    appOpenAd->Show();
}

bool AdsStarter::InterstitialReady() const {
    // AdsController asks this before it raises its cooldown flag, so an ad that is not ready costs
    // no cooldown.
    return interstitialAd && !shown[kInterstitial] && interstitialAd->CanShowAd();
}

void AdsStarter::ShowInterstitialAd() {
    // Checked again here because the method is also registered by name and can be called without
    // passing through AdsController.
    if (!InterstitialReady()) {
        Log::Info(kInterstitialNotReady);
        return;
    }
    shown[kInterstitial] = true;
    interstitialAd->Show();
}

void AdsStarter::OpenAdInspector() {
    Log::Info(kOpeningInspector);
    MobileAds::Current().OpenAdInspector([](std::optional<AdError> error) {
        if (error) Log::Info(kInspectorFailed + error->message);
        else Log::Info(kInspectorOpened);
    });
}

void AdsStarter::OpenPrivacyOptions() {
    auto* consent = _consentController.Get();
    // Without a consent controller the request ends silently.
    if (!consent) return;
    consent->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error) Log::Error(kPrivacyFormFailed + *error);
        else Log::Info(kPrivacyFormOpened);
    });
}

void AdsStarter::LogResponseInfo() {
    if (interstitialAd) Log::Info(interstitialAd->ResponseInfo());
}

}  // namespace hunt
