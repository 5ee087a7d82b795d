/*
 * Declares the component that holds the start-up state of the app analytics and the gate its
 * events pass. `duplicate` is settled in Awake and read in Start, `analyticsInitialized` marks the
 * one-time setup, and `collecting` mirrors what the SDK was last told. The level event and the
 * test events share Send, so the consent rule sits in one place.
 */
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/sdk/AppAnalytics.h"
#include "game/services/analytics/LevelState.h"

namespace hunt {

// Starts the app analytics SDK once per run and sends its level events. Collection is on only
// while the player agrees to data use.
class AppAnalyticsStarter : public engine::Behaviour {
    ENGINE_TYPE(AppAnalyticsStarter, engine::Behaviour)
public:
    static constexpr const char* ENABLING = "Enabling data collection.";
    static constexpr const char* DISABLING = "Disabling data collection.";
    // A fmt pattern with one slot, filled with the status name; a rewording must keep that single
    // slot. ID_FAULTED and ID_FETCHED work the same way.
    static constexpr const char* UNRESOLVED = "Could not resolve all app analytics dependencies: {}";
    // Logged for every level state, a start or a failure too, and before the consent check, so
    // this line in the log does not prove that an event was sent.
    static constexpr const char* LEVEL_EVENT = "Logging a level up event.";
    static constexpr const char* LOGIN_EVENT = "Logging a login event.";
    static constexpr const char* PROGRESS_EVENT = "Logging a progress event.";
    static constexpr const char* SCORE_EVENT = "Logging a post-score event.";
    static constexpr const char* GROUP_EVENT = "Logging a group join event.";
    static constexpr const char* RESET = "Reset analytics data.";
    static constexpr const char* ID_CANCELED = "App instance ID fetch was canceled.";
    static constexpr const char* ID_FAULTED = "Encounted an error fetching app instance ID {0}";
    static constexpr const char* ID_FETCHED = "App instance ID: {0}";
    static constexpr int SESSION_TIMEOUT_MINUTES = 30;

    // Can be null, so callers test it, as Level_Analytics::SendEvent does.
    static AppAnalyticsStarter* Instance() { return instance.Get(); }

    // Reads as unavailable until the dependency check has answered.
    engine::sdk::DependencyStatus dependencyStatus = engine::sdk::DependencyStatus::UnavailableOther;
    // Makes a second InitializeAnalytics return at once, and keeps FollowConsent from touching the
    // SDK before setup.
    bool analyticsInitialized = false;

    void InitializeAnalytics();
    void Analytics_Level_Event(LevelState levelState, int level, const std::string& mode);

    // For test buttons: no game code calls them.
    void AnalyticsLogin();
    void AnalyticsProgress();
    void AnalyticsScore();
    void AnalyticsGroupJoin();
    void ResetAnalyticsData();
    void DisplayAnalyticsInstanceId();

    // Lists only the test-button methods by name; Analytics_Level_Event is absent because
    // Level_Analytics calls it directly from code.
    static void Describe(engine::FieldTable<AppAnalyticsStarter>& t) {
        t.Method("AnalyticsLogin", &AppAnalyticsStarter::AnalyticsLogin);
        t.Method("AnalyticsProgress", &AppAnalyticsStarter::AnalyticsProgress);
        t.Method("AnalyticsScore", &AppAnalyticsStarter::AnalyticsScore);
        t.Method("AnalyticsGroupJoin", &AppAnalyticsStarter::AnalyticsGroupJoin);
        t.Method("ResetAnalyticsData", &AppAnalyticsStarter::ResetAnalyticsData);
        t.Method("DisplayAnalyticsInstanceId", &AppAnalyticsStarter::DisplayAnalyticsInstanceId);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Switches collection to follow the player's consent; true while it may collect.
    bool FollowConsent();
    // Drops the event when FollowConsent says the player has not agreed; a new event belongs here
    // rather than in a direct LogEvent call.
    void Send(const std::string& name, const std::vector<engine::sdk::AppParameter>& parameters);

    static inline engine::Ref<AppAnalyticsStarter> instance;
    // Set when another instance already holds the slot.
    bool duplicate = false;
    // The last state given to the SDK. Comparing it with the consent limits the switch and the
    // user id to real changes.
    bool collecting = false;
};

}  // namespace hunt
