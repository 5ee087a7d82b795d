#pragma once
// The run's story: one log line per moment of play, at its game time, told by the bus, the scene
// manager, the game's saved-progress notices and the platform services, never by the game's
// classes themselves. Lines go to the game log, so a quiet run leaves them out.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/StorySeams.h"
#include "engine/core/Event.h"

namespace hunt::app {

class StoryLog {
public:
    // Listens from now on; the services installed now are wrapped until the story ends.
    StoryLog();
    ~StoryLog();
    StoryLog(const StoryLog&) = delete;
    StoryLog& operator=(const StoryLog&) = delete;

    // "  12.35 s  <moment>": the game time, right-aligned, then the moment.
    static std::string Line(double seconds, std::string_view moment);

    // The closing line of the achievements the run unlocked and the steps it added; none when
    // there were neither.
    std::vector<std::string> SummaryLines() const;

private:
    void Tell(const std::string& moment);
    void OnSceneLoaded(const std::string& name);
    void OnMoneySaved(int change, int money);

    std::vector<engine::Subscription> subscriptions;
    StoryGameServices gameServices;
    StoryMobileAds ads;
    StoryConsentPlatform consent;
    StoryProgressionAnalytics progression;
    std::optional<int> unloading;   // the trunk's worth, between the unload and its payment
    bool agreed = false;            // the profile's data-use answer as last seen
};

}  // namespace hunt::app
