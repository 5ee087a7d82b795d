/*
 * Keeps the player's consent and the install's user id in the preferences. SendAnalyticsEvent
 * checks consent before each event, while UserId does not check it, so its callers must do so
 * first.
 */
#include "game/services/analytics/AnalyticsConsent.h"

#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "engine/data/Prefs.h"

namespace hunt {

namespace {

constexpr size_t USER_ID_LENGTH = 32;

// Accepts exactly 32 lowercase hex digits; an empty string, a hyphen or an uppercase "A" fails.
bool IsUserId(const std::string& id) {
    return id.size() == USER_ID_LENGTH &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

// A player who has not answered yet reads as 0, which is no consent.
bool AnalyticsConsent::Given() { return engine::Prefs::Current().GetInt(PRIVACY_KEY, 0) == 1; }

std::string AnalyticsConsent::UserId() {
    auto& prefs = engine::Prefs::Current();
    std::string id = prefs.GetString(USER_ID_KEY);
    if (IsUserId(id)) return id;
    // The system's entropy, not the game's random source: a scripted seed must not repeat ids.
    std::random_device device;
    // Four numbers padded to 8 digits make 32 characters, the form IsUserId accepts. Without the
    // padding 0x1f would give "1f", and the id would be replaced on the next call.
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", device(), device(), device(), device());
    prefs.SetString(USER_ID_KEY, id);
    return id;
}

void SendAnalyticsEvent(const std::string& name, const engine::sdk::EngineAnalytics::Parameters& parameters) {
    if (!AnalyticsConsent::Given()) return;
    engine::sdk::EngineAnalytics::Current().CustomEvent(name, parameters);
}

}  // namespace hunt
