#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/Seam.h"

namespace engine::sdk {

// The mobile ads service: banners, interstitial, rewarded, rewarded interstitial and app-open
// ads. Every callback arrives on the main thread at a later frame, never inside the call.

struct AdError {
    std::string message;
};

// What an ad earned, in micro units of the currency.
struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode;
};

struct Reward {
    double amount = 0;
    std::string type;
};

// The adapters behind the service, each with the state it started in.
struct InitializationStatus {
    std::vector<std::pair<std::string, std::string>> adapters;
};

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* AdFormatName(AdFormat format);

// A banner's size in density-independent units; an adaptive banner takes the width it is given.
struct AdSize {
    int width = 0;
    int height = 0;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50}; }
    static AdSize MediumRectangle() { return {300, 250}; }
    static AdSize AnchoredAdaptive(int width) { return {width, 60, true}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// The events an ad raises once shown; the game sets the handlers it wants.
struct AdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void(const AdError&)> onFailedToShow;
};

// A loaded full-screen ad, held by the game until shown or destroyed.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdFormat Format() const = 0;
    // False once shown or destroyed.
    virtual bool CanShowAd() const = 0;
    // Shows the ad; `onReward` runs when the player earns the reward (rewarded formats only).
    virtual void Show(std::function<void(const Reward&)> onReward = nullptr) = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;

    AdEvents events;
};

// A banner view: made hidden-or-shown at a position, loaded, then shown and hidden by the game.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void SetPosition(int x, int y) = 0;   // top-left corner in density-independent units
    virtual std::string ResponseInfo() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    AdEvents events;   // paid, impression, clicked, opened and closed
};

// A load's answer: an ad, an error, or (a service fault) neither.
using AdLoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error)>;

class MobileAds : public Seam<MobileAds> {
public:
    virtual ~MobileAds() = default;

    // Starts the service; `done` gets the status, or none when starting failed.
    virtual void Initialize(std::function<void(std::optional<InitializationStatus>)> /*done*/) {}
    // Devices whose requests are served test ads.
    virtual void SetTestDeviceIds(std::vector<std::string> /*ids*/) {}
    virtual void SetRaiseAdEventsOnMainThread(bool /*on*/) {}
    virtual void SetAppPauseWhileFullScreen(bool /*on*/) {}
    virtual void Load(AdFormat /*format*/, const std::string& /*unitId*/, AdLoadCallback /*done*/) {}
    // Never none: the silent service's view never loads.
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position);
    virtual void OpenAdInspector(std::function<void(std::optional<AdError>)> /*done*/) {}
};

}  // namespace engine::sdk
