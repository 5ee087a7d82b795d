/*
 * Starts the app analytics SDK once its dependencies are confirmed and passes events through one
 * consent gate. Start asks for the dependency check, and an Available answer leads to
 * InitializeAnalytics, which matches collection to the consent and sets the session timeout.
 * Events go through Send, which runs FollowConsent again before logging, so a changed answer takes
 * effect at the next event. The reset and the instance id request go straight to the SDK.
 */
#include "game/services/analytics/AppAnalyticsStarter.h"

#include <fmt/format.h>

#include <chrono>

#include "engine/core/Log.h"
#include "game/services/FirstInstance.h"
#include "game/services/analytics/AnalyticsConsent.h"

namespace hunt {

using engine::sdk::AppAnalytics;

void AppAnalyticsStarter::Awake() { duplicate = !KeepFirstInstance(instance, *this); }

void AppAnalyticsStarter::OnDestroy() { ReleaseInstance(instance, *this); }

void AppAnalyticsStarter::Start() {
    // A duplicate must not start a second dependency check.
    if (duplicate) return;
    // The answer may come after this component is destroyed. The Ref then yields null, where a
    // captured `this` would dangle.
    engine::Ref<AppAnalyticsStarter> self = this;
    AppAnalytics::Current().CheckAndFixDependencies([self](engine::sdk::DependencyStatus status) {
        AppAnalyticsStarter* starter = self.Get();
        if (!starter) return;   // gone before the answer came
        starter->dependencyStatus = status;
        if (status == engine::sdk::DependencyStatus::Available)
            starter->InitializeAnalytics();
        else
            engine::Log::Error(fmt::format(UNRESOLVED, engine::sdk::DependencyStatusName(status)));
    });
}

void AppAnalyticsStarter::InitializeAnalytics() {
    if (analyticsInitialized) return;   // configured once per run
    // Set before FollowConsent, which leaves the SDK alone while this is false; swapped,
    // collection would stay unswitched until a later event.
    analyticsInitialized = true;
    FollowConsent();
    AppAnalytics::Current().SetSessionTimeoutDuration(std::chrono::minutes(SESSION_TIMEOUT_MINUTES));
}

bool AppAnalyticsStarter::FollowConsent() {
    const bool allowed = AnalyticsConsent::Given();
    // Acts only on a change. With consent given, the first call finds `collecting` false, switches
    // collection on and hands over the id; later calls find both true and skip the SDK. After a
    // withdrawal the next call switches it off once.
    if (analyticsInitialized && allowed != collecting) {
        engine::Log::Info(allowed ? ENABLING : DISABLING);
        auto& sdk = AppAnalytics::Current();
        sdk.SetAnalyticsCollectionEnabled(allowed);
        // The id is made and handed over only once the player has agreed.
        if (allowed) sdk.SetUserId(AnalyticsConsent::UserId());
        collecting = allowed;
    }
    return allowed;
}

void AppAnalyticsStarter::Send(const std::string& name, const std::vector<engine::sdk::AppParameter>& parameters) {
    if (!FollowConsent()) return;
    AppAnalytics::Current().LogEvent(name, parameters);
}

void AppAnalyticsStarter::Analytics_Level_Event(LevelState levelState, int level, const std::string& mode) {
    engine::Log::Info(LEVEL_EVENT);
    // A Fail at level 7 in "Dino" becomes EventLevelEnd with level 7 and level name "Dino"; a
    // Complete becomes EventLevelUp.
    const char* event = levelState == LevelState::Start  ? AppAnalytics::EventLevelStart
                        : levelState == LevelState::Fail ? AppAnalytics::EventLevelEnd
                                                         : AppAnalytics::EventLevelUp;
    Send(event, {{AppAnalytics::ParameterLevel, int64_t{level}}, {AppAnalytics::ParameterLevelName, mode}});
}

void AppAnalyticsStarter::AnalyticsLogin() {
    engine::Log::Info(LOGIN_EVENT);
    Send(AppAnalytics::EventLogin, {});
}

void AppAnalyticsStarter::AnalyticsProgress() {
    engine::Log::Info(PROGRESS_EVENT);
    // A fixed sample value, not the player's progress.
    Send("progress", {{"percent", 0.4}});
}

void AppAnalyticsStarter::AnalyticsScore() {
    engine::Log::Info(SCORE_EVENT);
    Send(AppAnalytics::EventPostScore, {{AppAnalytics::ParameterScore, int64_t{42}}});
}

void AppAnalyticsStarter::AnalyticsGroupJoin() {
    engine::Log::Info(GROUP_EVENT);
    // The explicit std::string passes the literal as text rather than as a pointer.
    Send(AppAnalytics::EventJoinGroup, {{AppAnalytics::ParameterGroupId, std::string("spoon_welders")}});
}

void AppAnalyticsStarter::ResetAnalyticsData() {
    engine::Log::Info(RESET);
    AppAnalytics::Current().ResetAnalyticsData();
}

void AppAnalyticsStarter::DisplayAnalyticsInstanceId() {
    // Captures nothing, so the answer may arrive after the component is gone. The error is
    // dereferenced only in the branch that has found it present.
    AppAnalytics::Current().GetAnalyticsInstanceId([](const engine::sdk::InstanceIdResult& result) {
        if (result.cancelled)
            engine::Log::Info(ID_CANCELED);
        else if (result.error)
            engine::Log::Info(fmt::format(ID_FAULTED, *result.error));
        else
            engine::Log::Info(fmt::format(ID_FETCHED, result.id));
    });
}

}  // namespace hunt
