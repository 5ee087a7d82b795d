#include "game/services/rewarded/DozenVideoManager.h"

#include "engine/data/Prefs.h"

namespace hunt {

void DozenVideoManager::ActivateButton() {
    if (rewardedVideoButtons.empty()) return;
    auto& prefs = engine::Prefs::Current();
    watchedVideos = prefs.GetInt(kWatchedVideosKey, 0);
    // A position past the chain (the list was shortened) or a damaged one starts it again, so a
    // button stays tappable.
    if (watchedVideos < 0 || watchedVideos >= Count()) {
        watchedVideos = 0;
        prefs.SetInt(kWatchedVideosKey, watchedVideos);
    }
    for (int i = 0; i < Count(); ++i)
        if (auto* button = rewardedVideoButtons[static_cast<size_t>(i)].Get()) button->interactable = i == watchedVideos;
}

void DozenVideoManager::DozenReward() {
    if (rewardedVideoButtons.empty()) return;
    int next = watchedVideos + 1;
    if (next >= Count()) next = 0;
    engine::Prefs::Current().SetInt(kWatchedVideosKey, next);
    watchedVideos = next;
    ActivateButton();
}

}  // namespace hunt
