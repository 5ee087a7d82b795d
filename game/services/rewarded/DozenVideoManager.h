#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Button.h"

namespace hunt {

// A row of rewarded-ad buttons of which one is tappable at a time: each reward moves the chain on
// by one, the last back to the first. The position is saved.
class DozenVideoManager : public engine::Behaviour {
    ENGINE_TYPE(DozenVideoManager, engine::Behaviour)
public:
    static constexpr const char* kWatchedVideosKey = "WatchedVideos";

    std::vector<engine::Ref<engine::ui::Button>> rewardedVideoButtons;   // the chain, in order
    std::vector<int> rewardList;

    // The index of the tappable button, as last loaded from the store.
    static inline int watchedVideos = 0;
    // The latest created manager.
    static DozenVideoManager* Instance() { return instance.Get(); }

    // Moves the chain on by one; nothing for an empty chain.
    void DozenReward();
    void ShowRewardedVideoAd() {}

    static void Describe(engine::FieldTable<DozenVideoManager>& t) {
        t.Field("rewardedVideoButtons", &DozenVideoManager::rewardedVideoButtons)
            .Field("rewardList", &DozenVideoManager::rewardList);
        t.Method("DozenReward", &DozenVideoManager::DozenReward)
            .Method("ShowRewardedVideoAd", &DozenVideoManager::ShowRewardedVideoAd);
    }

protected:
    void Awake() override { instance = this; }
    void OnEnable() override { ActivateButton(); }

private:
    void ActivateButton();
    int Count() const { return static_cast<int>(rewardedVideoButtons.size()); }
    static inline engine::Ref<DozenVideoManager> instance;
};

}  // namespace hunt
