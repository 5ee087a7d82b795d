#pragma once
#include <string>

#include "engine/sdk/EngineAnalytics.h"

namespace hunt {

// The player's answer to the data-use question, and what analytics may do with it.
class AnalyticsConsent {
public:
    static constexpr const char* PRIVACY_KEY = "Privacy";   // plain key: 1 once the player agrees
    static constexpr const char* USER_ID_KEY = "analytics_user_id";

    // Read at each use, so a withdrawal stops collection at once.
    static bool Given();

    // This install's analytics user id: random, made once and saved; never a hardware identifier.
    // A saved value that is not such an id is replaced.
    static std::string UserId();
};

// Sends an engine analytics event while the player has agreed to data use, else nothing.
void SendAnalyticsEvent(const std::string& name, const engine::sdk::EngineAnalytics::Parameters& parameters = {});

}  // namespace hunt
