#include "game/services/rewarded/RewardedButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/services/ads/AdsStarter.h"

namespace hunt {

void RewardedButton::Start() {
    btn = gameObject().GetComponent<engine::ui::Button>();
    if (auto* b = btn.Get()) listener = b->onClick.AddListener([this] { Watch_Rewarded_Video(reward_CallBack); });
}

void RewardedButton::OnDestroy() {
    if (auto* b = btn.Get(); b && listener) b->onClick.RemoveListener(listener);
}

void RewardedButton::Update() {
    auto* b = btn.Get();
    auto* ads = AdsStarter::Instance();
    // While no ad is held (before the first load, or while a new one loads) the state stays.
    if (b && ads && ads->rewardedAd) b->interactable = ads->rewardedAd->CanShowAd();
}

void RewardedButton::Watch_Rewarded_Video(const engine::EventList<>& callBack) {
    if (auto* ads = AdsStarter::Instance()) ads->ShowRewardedAd(*this, callBack);
    else engine::Log::Error(AdsStarter::kRewardedNotReady);   // no front in this scene
}

}  // namespace hunt
