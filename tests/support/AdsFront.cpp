/*
 * Drives a real ads front by hand: the constructor sets up the configuration and the front, steps
 * the world once, then completes the service's start and the first load. The ads whose loads
 * complete here are kept in two lists, and the show counts are sums over them, so an ad still
 * counts after the front lets go of it. The held ad is read from the front each time, and a show
 * count above zero is what marks it as on screen.
 */
#include "tests/support/AdsFront.h"

#include "engine/core/GameObject.h"
#include "game/services/ads/PerformanceManager.h"

namespace test {

using engine::sdk::AdFormat;
using Ad = engine::sdk::RecordingMobileAds::Ad;

AdsFront::AdsFront(World& world, bool withInterstitials) {
    hunt::AdsStarter::ResetForNewRun();
    hunt::PerformanceManager::ResetForNewRun();
    consent.status = engine::sdk::ConsentStatus::Obtained;
    // The ads configuration of the world when it has one (a second would remove itself).
    config = hunt::AdsDataManager::Instance();
    if (!config) config = &engine::GameObject::Create("AdsDataManager").AddComponent<hunt::AdsDataManager>();
    // The switches are set before the front exists and the world steps, so its start already finds
    // them.
    config->RewardedAdsOnOff = true;
    config->usingAdmobRewarded = true;
    if (withInterstitials) {
        config->CompleteAdsOnOff = true;
        config->CompleteAds = {hunt::AdsPriority::Admob};
    }
    front = &engine::GameObject::Create("AdsStarter").AddComponent<hunt::AdsStarter>();
    world.Step();   // the front's start: consent allows, the service is asked to start
    ads.CompleteInitialize(engine::sdk::InitializationStatus{{{"Recorded", "Ready"}}});
    Ready(true);
    if (withInterstitials) ReadyInterstitial();
}

void AdsFront::ReadyInterstitial() {
    if (!interstitials.empty() && interstitials.back()->shows > 0) interstitials.back()->Close();
    if (auto ad = ads.CompleteLoad(AdFormat::Interstitial)) interstitials.push_back(ad);
}

int AdsFront::InterstitialShows() const {
    int n = 0;
    for (auto& ad : interstitials) n += ad->shows;
    return n;
}

AdsFront::~AdsFront() {
    hunt::AdsStarter::ResetForNewRun();
    hunt::PerformanceManager::ResetForNewRun();
}

std::shared_ptr<Ad> AdsFront::Held() const { return std::static_pointer_cast<Ad>(front ? front->rewardedAd : nullptr); }

void AdsFront::Ready(bool ready) {
    if (!ready) {
        if (auto ad = Held()) ad->canShow = false;
        return;
    }
    // An unshown ad is only switched back on, which undoes Ready(false); one already shown falls
    // through to a new load.
    if (auto ad = Held(); ad && ad->shows == 0) {
        ad->canShow = true;
        return;
    }
    if (auto ad = ads.CompleteLoad(AdFormat::Rewarded)) loaded.push_back(ad);
}

std::shared_ptr<Ad> AdsFront::OnScreen() const {
    auto ad = Held();
    return ad && ad->shows > 0 ? ad : nullptr;
}

int AdsFront::Shows() const {
    int n = 0;
    for (auto& ad : loaded) n += ad->shows;
    return n;
}

bool AdsFront::Grant() {
    auto ad = Held();
    if (!ad || ad->shows == 0) return false;
    // The reward has to come before Close, which clears the reward callback.
    ad->EarnReward({10, "coins"});
    Close();
    return true;
}

void AdsFront::Close() {
    auto ad = Held();
    if (!ad || ad->shows == 0) return;
    ad->onReward = nullptr;   // closed before the reward: it never comes
    ad->Close();
    Ready(true);
}

}  // namespace test
