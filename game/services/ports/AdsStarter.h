#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace hunt {

// The rewarded-ad front that the armory, the shop and the quests ask for a reward. The ads
// services plug in by installing their own; until one is installed no ad is ever ready.
class AdsStarter {
public:
    static constexpr const char* kRewardedNotReady = "Rewarded ad is not ready yet.";

    virtual ~AdsStarter() = default;
    // Runs `onReward` only when the player earns the reward; with no ad ready it logs so and never
    // calls back.
    virtual void ShowRewardedAd(std::function<void()> /*onReward*/) { engine::Log::Error(kRewardedNotReady); }

    // The installed front, else one that has no ad: never none, so callers need no test.
    static AdsStarter* Instance() { return instance ? instance : &NoAds(); }
    // The caller keeps `front` alive while installed; none removes it.
    static void SetInstance(AdsStarter* front) { instance = front; }

private:
    static AdsStarter& NoAds() {
        static AdsStarter none;
        return none;
    }
    static inline AdsStarter* instance = nullptr;
};

// Notes every rewarded show, for tests, and pays when told to; installed while it lives.
class RecordingAdsStarter : public AdsStarter {
public:
    RecordingAdsStarter() { SetInstance(this); }
    ~RecordingAdsStarter() override {
        if (Instance() == this) SetInstance(nullptr);
    }
    RecordingAdsStarter(const RecordingAdsStarter&) = delete;
    RecordingAdsStarter& operator=(const RecordingAdsStarter&) = delete;

    // While not ready, a show logs as the front with no ad does and keeps nothing.
    bool ready = true;
    // The reward of every show that has not paid yet, oldest first.
    std::vector<std::function<void()>> pending;
    int shows = 0;

    void ShowRewardedAd(std::function<void()> onReward) override {
        if (!ready) {
            AdsStarter::ShowRewardedAd(std::move(onReward));
            return;
        }
        ++shows;
        pending.push_back(std::move(onReward));
    }
    // The player earns the oldest pending reward; false when none is pending.
    bool Grant() {
        if (pending.empty()) return false;
        auto reward = std::move(pending.front());
        pending.erase(pending.begin());
        if (reward) reward();
        return true;
    }
    // The oldest pending ad closes without a reward.
    void Close() {
        if (!pending.empty()) pending.erase(pending.begin());
    }
};

}  // namespace hunt
