/*
 * Checks how the two analytics starters configure their SDKs, how stored consent gates them, and
 * how level events reach both. Recorders stand in for the SDKs and log each call as text, so the
 * tests compare whole call sequences, order included. A test creates the world first, then sets
 * consent and builds the recorders, and only then the starters, because these act during the frame
 * that their helper steps. Consent is looked at again when an event is sent, so changing the
 * stored value in the middle of a test takes effect at the next event.
 */
#include "game/services/analytics/AppAnalyticsStarter.h"

#include <gtest/gtest.h>

#include "engine/core/Lifecycle.h"
#include "engine/data/Prefs.h"
#include "engine/sdk/ProgressionAnalytics.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/Level_Analytics.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::sdk::DependencyStatus;
using hunt::AppAnalyticsStarter;
using hunt::LevelState;
using hunt::ProgressAnalyticsStarter;

// 1 grants consent and 0 withdraws it. The value goes into the current store, which comes with the
// world, so a world must exist before this is called.
void Consent(int value) { engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, value); }

// Both starters on the first scene's object, started by a frame.
struct Starters {
    explicit Starters(test::HuntWorld& world) {
        auto& go = engine::GameObject::Create("Analytics");
        app = &go.AddComponent<AppAnalyticsStarter>();
        progress = &go.AddComponent<ProgressAnalyticsStarter>();
        world.Step();
    }
    // These are engine references and not plain pointers because a duplicate starter destroys its
    // object during the step; the reference then tests false instead of dangling.
    engine::Ref<AppAnalyticsStarter> app;
    engine::Ref<ProgressAnalyticsStarter> progress;
};

TEST(AppAnalyticsStarter, AnAvailableSdkIsConfiguredOnceUnderThisInstallsRandomUserId) {
    test::HuntWorld world;
    Consent(1);
    engine::sdk::RecordingAppAnalytics sdk;
    Starters first(world);
    const std::string id = engine::Prefs::Current().GetString(hunt::AnalyticsConsent::USER_ID_KEY);
    ASSERT_EQ(id.size(), 32u);
    // The order matters: the dependency check comes before any configuration, and collection is
    // switched on before the user id is set.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"check", "collection 1", "user " + id, "timeout 1800"}));
    EXPECT_TRUE(first.app->analyticsInitialized);
    EXPECT_EQ(first.app->dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(world.log.Contains(AppAnalyticsStarter::ENABLING));

    Starters again(world);   // the first scene loaded again
    // The starters built first remain the instances, and the recorder still holds only the four
    // calls of the first start.
    EXPECT_EQ(AppAnalyticsStarter::Instance(), first.app.Get());
    EXPECT_EQ(ProgressAnalyticsStarter::Instance(), first.progress.Get());
    EXPECT_EQ(sdk.calls.size(), 4u) << "the duplicate checks nothing";
    EXPECT_FALSE(again.app) << "a duplicate destroys its own object";
    EXPECT_EQ(hunt::AnalyticsConsent::UserId(), id) << "made once and kept";
}

TEST(AppAnalyticsStarter, UserIdsAreRandomPerInstallAndADamagedOneIsReplaced) {
    std::string first, second;
    {
        // The id lives in the world's store, so closing this scope and opening another world acts
        // as a second install.
        test::HuntWorld world;
        first = hunt::AnalyticsConsent::UserId();
    }
    {
        test::HuntWorld world;   // another install: a fresh store
        second = hunt::AnalyticsConsent::UserId();
        // The stored text has 18 characters where a generated id has 32, so it is not accepted and
        // a new id is made.
        engine::Prefs::Current().SetString(hunt::AnalyticsConsent::USER_ID_KEY, "device-serial-0001");
        EXPECT_NE(hunt::AnalyticsConsent::UserId(), "device-serial-0001");
    }
    EXPECT_NE(first, second);
}

TEST(AppAnalyticsStarter, AFailedDependencyCheckLeavesItUnconfiguredWithOneErrorLine) {
    test::HuntWorld world;
    Consent(1);
    engine::sdk::RecordingAppAnalytics sdk;
    // Must be set before the starters are built, since the check is answered during their first
    // frame.
    sdk.dependencies = DependencyStatus::UnavailableMissing;
    Starters starters(world);
    // After a failed check there is no collection, user or timeout call.
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"check"});
    EXPECT_FALSE(starters.app->analyticsInitialized);
    EXPECT_EQ(starters.app->dependencyStatus, DependencyStatus::UnavailableMissing);
    ASSERT_EQ(world.log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(world.log.Contains("Could not resolve all app analytics dependencies: UnavailableMissing"));
    starters.app->Analytics_Level_Event(LevelState::Complete, 2, "Snow");
    EXPECT_EQ(sdk.Events(), std::vector<std::string>{"event level_up level=2 level_name=Snow"})
        << "level events still reach the SDK";
}

TEST(AppAnalyticsStarter, AnAnswerAfterTheStarterIsGoneIsDropped) {
    test::HuntWorld world;
    engine::sdk::RecordingAppAnalytics sdk;
    // With no answer prepared the check stays open, which leaves time to destroy the starter
    // before the answer arrives.
    sdk.dependencies.reset();
    Starters starters(world);
    // Destroys at once instead of at the end of a frame, so the late answer really meets a starter
    // that is gone.
    engine::Lifecycle::DestroyObjectNow(starters.app->gameObject());
    sdk.AnswerDependencies(DependencyStatus::Available);
    EXPECT_EQ(sdk.calls, std::vector<std::string>{"check"});
}

TEST(AppAnalyticsStarter, LevelStatesMapToTheSdksStandardEvents) {
    test::HuntWorld world;
    Consent(1);
    engine::sdk::RecordingAppAnalytics sdk;
    Starters starters(world);
    struct Case {
        LevelState state;
        const char* event;
    } cases[] = {{LevelState::Start, "level_start"},
                 {LevelState::Fail, "level_end"},
                 {LevelState::Complete, "level_up"},
                 {LevelState::Undefined, "level_up"},
                 {static_cast<LevelState>(7), "level_up"}};
    // Undefined and the value 7, which is outside the enum, both fall through to level_up, so an
    // unknown state still sends an event. Calls and log are cleared in each round, so every case
    // is judged by its own event and log line.
    for (const auto& c : cases) {
        sdk.calls.clear();
        world.log.Clear();
        starters.app->Analytics_Level_Event(c.state, 4, "Dino");
        EXPECT_EQ(sdk.Events(), std::vector<std::string>{std::string("event ") + c.event + " level=4 level_name=Dino"});
        EXPECT_TRUE(world.log.Contains(AppAnalyticsStarter::LEVEL_EVENT));
    }
}

TEST(AppAnalyticsStarter, CollectionWaitsForConsentAndStopsWhenItIsWithdrawn) {
    test::HuntWorld world;
    engine::sdk::RecordingAppAnalytics sdk;
    Starters starters(world);
    EXPECT_TRUE(starters.app->analyticsInitialized);
    starters.app->Analytics_Level_Event(LevelState::Start, 1, "Jungle");
    starters.app->AnalyticsLogin();
    // Without consent the SDK is still checked and given its timeout, but both events sent above
    // are dropped.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"check", "timeout 1800"})) << "no id, no collection, no event";
    EXPECT_FALSE(engine::Prefs::Current().HasKey(hunt::AnalyticsConsent::USER_ID_KEY));

    Consent(1);
    // The first event after consent switches collection on and sets the user id before it is sent
    // itself.
    starters.app->Analytics_Level_Event(LevelState::Start, 1, "Jungle");
    Consent(0);
    // Consent is gone, so this event is replaced by switching collection off. The score event
    // after it adds no further call.
    starters.app->Analytics_Level_Event(LevelState::Fail, 1, "Jungle");
    starters.app->AnalyticsScore();
    const auto& calls = sdk.calls;
    // Skips the two calls made at startup, "check" and "timeout 1800", which were compared above.
    const std::vector<std::string> tail(calls.begin() + 2, calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"collection 1", "user " + hunt::AnalyticsConsent::UserId(),
                                              "event level_start level=1 level_name=Jungle", "collection 0"}));
    EXPECT_TRUE(world.log.Contains(AppAnalyticsStarter::DISABLING));
}

TEST(AppAnalyticsStarter, TheTestOperationsLogAndSendTheirEvents) {
    test::HuntWorld world;
    Consent(1);
    engine::sdk::RecordingAppAnalytics sdk;
    Starters starters(world);
    starters.app->AnalyticsLogin();
    starters.app->AnalyticsProgress();
    starters.app->AnalyticsScore();
    starters.app->AnalyticsGroupJoin();
    starters.app->ResetAnalyticsData();
    EXPECT_EQ(sdk.Events(), (std::vector<std::string>{"event login", "event progress percent=0.4", "event post_score score=42",
                                                      "event join_group group_id=spoon_welders"}));
    // The reset is not an event, so it does not appear in Events() and is read from the raw call
    // list.
    EXPECT_EQ(sdk.calls.back(), "reset");
    for (const char* line : {AppAnalyticsStarter::LOGIN_EVENT, AppAnalyticsStarter::PROGRESS_EVENT,
                             AppAnalyticsStarter::SCORE_EVENT, AppAnalyticsStarter::GROUP_EVENT, AppAnalyticsStarter::RESET})
        EXPECT_TRUE(world.log.Contains(line)) << line;

    // The cases cover a canceled fetch, an error, an id and no answer at all. The error text
    // contains {0} and must be logged unchanged, so the message may not be treated as a format
    // pattern a second time.
    struct Case {
        std::optional<engine::sdk::InstanceIdResult> answer;
        const char* line;
    } cases[] = {{engine::sdk::InstanceIdResult{true, std::nullopt, ""}, "App instance ID fetch was canceled."},
                 {engine::sdk::InstanceIdResult{false, "no network {0}", ""}, "Encounted an error fetching app instance ID no network {0}"},
                 {engine::sdk::InstanceIdResult{false, std::nullopt, "abc123"}, "App instance ID: abc123"},
                 {std::nullopt, nullptr}};
    for (const auto& c : cases) {
        world.log.Clear();
        sdk.instanceId = c.answer;
        starters.app->DisplayAnalyticsInstanceId();
        if (c.line)
            EXPECT_EQ(world.log.Texts(), std::vector<std::string>{c.line});
        else
            EXPECT_TRUE(world.log.Texts().empty()) << "no answer yet: nothing logged";
    }
}

TEST(ProgressAnalyticsStarter, TheSdkStartsOnceConsentIsGivenAndEventsWaitForIt) {
    {
        test::HuntWorld world;
        engine::sdk::RecordingProgressionAnalytics sdk;
        Starters starters(world);
        // Sent without consent, this event is dropped and not queued: three events are sent in
        // all, but only the two after consent show up, behind the initialize call.
        starters.progress->Send_Level_Progression_Event(engine::sdk::ProgressionStatus::Start, "Snow", "1");
        EXPECT_TRUE(sdk.calls.empty());
        Consent(1);
        starters.progress->Send_Level_Progression_Event(engine::sdk::ProgressionStatus::Start, "Snow", "1");
        starters.progress->Send_Level_Progression_Event(engine::sdk::ProgressionStatus::Complete, "Snow", "1");
        EXPECT_EQ(sdk.calls, (std::vector<std::string>{"initialize", "Start Snow 1", "Complete Snow 1"}));
    }
    test::HuntWorld next;   // a run that already has consent starts the SDK before its first frame
    Consent(1);
    // The recorder is built after consent is stored and before the starters, so it catches the
    // initialize call made without any event being sent.
    engine::sdk::RecordingProgressionAnalytics started;
    Starters again(next);
    EXPECT_EQ(started.calls, std::vector<std::string>{"initialize"});
}

TEST(Level_Analytics, ALevelEventGoesToBothSdksAndNeedsBothStarters) {
    test::HuntWorld world;
    Consent(1);
    engine::sdk::RecordingAppAnalytics app;
    engine::sdk::RecordingProgressionAnalytics progress;
    // With no starter present neither SDK may be called; the only trace is the log line.
    hunt::Level_Analytics::SendEvent(LevelState::Complete, 3, "Snow");
    EXPECT_TRUE(world.log.Contains(hunt::Level_Analytics::NO_STARTERS));
    EXPECT_TRUE(app.calls.empty());

    Starters starters(world);
    // Drops the calls made at startup. The loop clears again so that each state is compared with
    // exactly one entry per SDK.
    app.calls.clear();
    progress.calls.clear();
    struct Case {
        LevelState state;
        const char* app;
        const char* progression;
    } cases[] = {{LevelState::Complete, "event level_up level=3 level_name=Snow", "Complete Snow 3"},
                 {LevelState::Fail, "event level_end level=3 level_name=Snow", "Fail Snow 3"},
                 {LevelState::Start, "event level_start level=3 level_name=Snow", "Start Snow 3"},
                 {LevelState::Undefined, "event level_up level=3 level_name=Snow", "Undefined Snow 3"}};
    // The two SDKs treat Undefined differently: the app analytics side turns it into level_up,
    // while the progression side passes it on as Undefined.
    for (const auto& c : cases) {
        app.calls.clear();
        progress.calls.clear();
        hunt::Level_Analytics::SendEvent(c.state, 3, "Snow");
        EXPECT_EQ(app.Events(), std::vector<std::string>{c.app});
        EXPECT_EQ(progress.calls, std::vector<std::string>{c.progression});
    }
}

}  // namespace
