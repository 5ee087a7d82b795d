/*
 * Sends one level event to both analytics services, translating the state and the level into what
 * each expects. It keeps no state and relies on the two starters to apply the consent rule.
 */
#include "game/services/analytics/Level_Analytics.h"

#include "engine/core/Log.h"
#include "game/services/analytics/AppAnalyticsStarter.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"

namespace hunt {

namespace {

engine::sdk::ProgressionStatus StatusOf(LevelState state) {
    switch (state) {
        case LevelState::Start: return engine::sdk::ProgressionStatus::Start;
        case LevelState::Complete: return engine::sdk::ProgressionStatus::Complete;
        case LevelState::Fail: return engine::sdk::ProgressionStatus::Fail;
        // Named rather than left to a default, so a compiler can warn when a new LevelState is not
        // handled.
        case LevelState::Undefined: break;
    }
    return engine::sdk::ProgressionStatus::Undefined;   // any other number too
}

}  // namespace

void Level_Analytics::SendEvent(LevelState levelState, int level, const std::string& mode) {
    auto* app = AppAnalyticsStarter::Instance();
    auto* progress = ProgressAnalyticsStarter::Instance();
    // Both or neither: with one starter missing the other gets nothing either, so the two services
    // do not drift apart.
    if (!app || !progress) {
        engine::Log::Warning(NO_STARTERS);
        return;
    }
    app->Analytics_Level_Event(levelState, level, mode);
    // Complete, 12, "Snow" arrives here as Complete, "Snow", "12": the level travels as text and
    // after the mode.
    progress->Send_Level_Progression_Event(StatusOf(levelState), mode, std::to_string(level));
}

}  // namespace hunt
