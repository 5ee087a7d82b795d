#pragma once
#include <memory>
#include <vector>

#include "engine/sdk/RecordingConsentPlatform.h"
#include "engine/sdk/RecordingMobileAds.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/general/AdsDataManager.h"
#include "tests/support/World.h"

namespace test {

// The first scene's ads front, for tests of what asks it for ads: a real AdsStarter on the
// recording ads service, consent given and the service started, with a rewarded ad held; with
// `interstitials` the complete moment is switched on (priority Admob) and an interstitial held too.
class AdsFront {
public:
    explicit AdsFront(World& world, bool interstitials = false);
    ~AdsFront();
    AdsFront(const AdsFront&) = delete;
    AdsFront& operator=(const AdsFront&) = delete;

    // Whether a rewarded ad can be shown now: true loads one if none is held, false holds none.
    void Ready(bool ready);
    // The player watches the ad on screen to its end: the reward, then the close, then the next ad
    // loads. False when no ad is on screen.
    bool Grant();
    // The ad on screen closes without its reward; the next one loads.
    void Close();
    // Rewarded ads shown so far.
    int Shows() const;
    // The next interstitial loads (after a show, the front asks for one at once).
    void ReadyInterstitial();
    // Interstitials shown so far.
    int InterstitialShows() const;
    // The rewarded ad on screen, for a test that drives it itself; none when none shows.
    std::shared_ptr<engine::sdk::RecordingMobileAds::Ad> OnScreen() const;

    engine::sdk::RecordingMobileAds ads;
    engine::sdk::RecordingConsentPlatform consent;
    hunt::AdsDataManager* config = nullptr;
    hunt::AdsStarter* front = nullptr;

private:
    std::shared_ptr<engine::sdk::RecordingMobileAds::Ad> Held() const;
    std::vector<std::shared_ptr<engine::sdk::RecordingMobileAds::Ad>> loaded, interstitials;
};

}  // namespace test
