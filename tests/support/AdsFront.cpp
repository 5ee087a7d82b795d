#include "tests/support/AdsFront.h"

#include "engine/core/GameObject.h"

namespace test {

using engine::sdk::AdFormat;
using Ad = engine::sdk::RecordingMobileAds::Ad;

AdsFront::AdsFront(World& world) {
    hunt::AdsStarter::ResetForNewRun();
    consent.status = engine::sdk::ConsentStatus::Obtained;
    // The ads configuration of the world when it has one (a second would remove itself).
    config = hunt::AdsDataManager::Instance();
    if (!config) config = &engine::GameObject::Create("AdsDataManager").AddComponent<hunt::AdsDataManager>();
    config->RewardedAdsOnOff = true;
    config->usingAdmobRewarded = true;
    front = &engine::GameObject::Create("AdsStarter").AddComponent<hunt::AdsStarter>();
    world.Step();   // the front's start: consent allows, the service is asked to start
    ads.CompleteInitialize(engine::sdk::InitializationStatus{{{"Recorded", "Ready"}}});
    Ready(true);
}

AdsFront::~AdsFront() { hunt::AdsStarter::ResetForNewRun(); }

std::shared_ptr<Ad> AdsFront::Held() const { return std::static_pointer_cast<Ad>(front ? front->rewardedAd : nullptr); }

void AdsFront::Ready(bool ready) {
    if (!ready) {
        if (auto ad = Held()) ad->canShow = false;
        return;
    }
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
