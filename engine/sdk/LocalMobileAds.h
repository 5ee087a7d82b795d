#pragma once
#include <memory>
#include <string>

#include "engine/sdk/MainThreadQueue.h"
#include "engine/sdk/MobileAds.h"

namespace engine::sdk {

// Ads that need no network: every load succeeds after `loadDelay` seconds of real time, a shown
// ad opens, records its impression and pays, grants its reward (rewarded formats) and closes, each
// on the main thread in later frames. Counts what it showed.
class LocalMobileAds : public MobileAds {
public:
    struct Settings {
        double loadDelay = 2.0;           // real seconds from a load to its ad
        Reward reward{10, "coins"};       // what a rewarded ad grants
        AdValue value{1000, "USD"};       // what a shown ad pays
    };

    LocalMobileAds();
    explicit LocalMobileAds(Settings settings);
    ~LocalMobileAds() override;

    void Initialize(std::function<void(std::optional<InitializationStatus>)> done) override;
    void Load(AdFormat format, const std::string& unitId, AdLoadCallback done) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position) override;
    void OpenAdInspector(std::function<void(std::optional<AdError>)> done) override;

    // Full-screen ads shown so far, of every format.
    int Shown() const;

private:
    struct Core;
    class Ad;
    class Banner;
    // Ads and views the game still holds refer to this weakly: once the service is gone they show
    // nothing and raise nothing.
    std::shared_ptr<Core> core;
};

}  // namespace engine::sdk
