// The game-state ad controller's level event: sent for a completed or failed game only, with the
// saved level and the saved mode's name.
#include "game/services/ads/PanelAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/Prefs.h"
#include "engine/sdk/AppAnalytics.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AppAnalyticsStarter.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::GameState;

// Drives the controller once per row and compares what two separate analytics recorders received.
// A completed game gives level_up and Complete, a failed one level_end and Fail, and the remaining
// states leave both recorders empty.
TEST(GameStatesAdsController, OnlyACompletedOrFailedGameSendsTheLevelEventOfTheSavedLevelAndMode) {
    test::HuntWorld world;
    auto& prefs = engine::Prefs::Current();
    // The consent value is stored before the two starters are created, so that it is already there
    // when they start.
    prefs.SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    engine::sdk::RecordingAppAnalytics app;
    engine::sdk::RecordingProgressionAnalytics progress;
    auto& analytics = engine::GameObject::Create("Analytics");
    analytics.AddComponent<hunt::AppAnalyticsStarter>();
    analytics.AddComponent<hunt::ProgressAnalyticsStarter>();
    auto& controller = engine::GameObject::Create("GameStates").AddComponent<hunt::GameStatesAdsController>();
    world.Step();

    // Modes 1, 2 and 3 give Snow, Dino and Monster. A missing mode and the unknown mode 9 both
    // fall back to Jungle, and a missing level is sent as 0. The value 9 cast to GameState stands
    // for a state outside the named ones.
    struct Case {
        GameState state;
        int levels, modes;   // -1: not stored
        std::vector<std::string> app, progression;
    } cases[] = {
        {GameState::Completed, 7, 2, {"event level_up level=7 level_name=Dino"}, {"Complete Dino 7"}},
        {GameState::Failed, 1, 3, {"event level_end level=1 level_name=Monster"}, {"Fail Monster 1"}},
        {GameState::Completed, -1, -1, {"event level_up level=0 level_name=Jungle"}, {"Complete Jungle 0"}},
        {GameState::Failed, 4, 9, {"event level_end level=4 level_name=Jungle"}, {"Fail Jungle 4"}},
        {GameState::Completed, 2, 1, {"event level_up level=2 level_name=Snow"}, {"Complete Snow 2"}},
        {GameState::Running, 7, 2, {}, {}},
        {GameState::Paused, 7, 2, {}, {}},
        {GameState::Loading, 7, 2, {}, {}},
        {GameState::Revival, 7, 2, {}, {}},
        {static_cast<GameState>(9), 7, 2, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Both keys are removed first, because a row with -1 stores nothing and would otherwise
        // read the values of the row before it.
        prefs.DeleteKey("Levels");
        prefs.DeleteKey("Modes");
        if (c.levels >= 0) prefs.SetInt("Levels", c.levels);
        if (c.modes >= 0) prefs.SetInt("Modes", c.modes);
        // Clearing both recorders also drops what the starters recorded at their start, so the
        // first row is compared on the same terms as the others.
        app.calls.clear();
        progress.calls.clear();
        controller.ShowAds_RespectiveToGameState(c.state);
        EXPECT_EQ(app.Events(), c.app);
        EXPECT_EQ(progress.calls, c.progression);
    }
}

}  // namespace
