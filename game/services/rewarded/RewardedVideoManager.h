#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"

namespace hunt {

// An older rewarded-video front that nothing calls: it notes a reward asked for and shows nothing.
class RewardedVideoManager : public engine::Behaviour {
    ENGINE_TYPE(RewardedVideoManager, engine::Behaviour)
public:
    // The first manager made, while it lives.
    static RewardedVideoManager* Instance() { return instance.Get(); }

    bool isRewarded = false;
    const engine::EventList<>* currentReward = nullptr;

    void ShowAd(const engine::EventList<>& reward) {
        currentReward = &reward;
        isRewarded = true;
    }
    void Load_Rewarded_Video() {}
    void OnAdsShowStart(std::string /*placementId*/) {}
    void OnAdsShowClick(std::string /*placementId*/) {}

    static void Describe(engine::FieldTable<RewardedVideoManager>& t) {
        t.Method("Load_Rewarded_Video", &RewardedVideoManager::Load_Rewarded_Video);
    }

protected:
    void Awake() override {
        if (!instance) instance = this;
    }
    void Start() override { isRewarded = false; }

private:
    static inline engine::Ref<RewardedVideoManager> instance;
};

}  // namespace hunt
