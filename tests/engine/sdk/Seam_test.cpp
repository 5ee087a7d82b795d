/*
 * Checks the slot through which each service is reached: Current gives the installed
 * implementation, or a silent one when none is installed. Recording fakes take the slot when
 * constructed and empty it when they end, and Install sets or clears it by hand.
 */
#include "engine/sdk/Seam.h"

#include <gtest/gtest.h>

#include "engine/sdk/AppAnalytics.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/sdk/GameServices.h"
#include "engine/sdk/ProgressionAnalytics.h"

namespace {

using namespace engine::sdk;

TEST(Seam, TheSilentServiceStandsInUntilOneIsInstalledAndAfterItIsRemoved) {
    ASSERT_FALSE(EngineAnalytics::IsInstalled());
    EngineAnalytics::Current().CustomEvent("nobody hears", {});   // silent: nothing to check but no harm

    RecordingEngineAnalytics outer;
    EngineAnalytics::Current().CustomEvent("a", {});
    {
        RecordingEngineAnalytics inner;   // the newest fake takes over while it lives
        EngineAnalytics::Current().CustomEvent("b", {});
        EXPECT_EQ(inner.Names(), std::vector<std::string>{"b"});
    }
    // The slots do not stack: `outer` is still alive but does not get its place back, so "c" is
    // lost and its list stays at "a".
    EXPECT_FALSE(EngineAnalytics::IsInstalled()) << "the inner fake's end puts the silent one back";
    EngineAnalytics::Current().CustomEvent("c", {});
    EXPECT_EQ(outer.Names(), std::vector<std::string>{"a"});

    EngineAnalytics::Install(&outer);
    EngineAnalytics::Current().CustomEvent("d", {});
    EngineAnalytics::Install(nullptr);
    EngineAnalytics::Current().CustomEvent("e", {});
    EXPECT_EQ(outer.Names(), (std::vector<std::string>{"a", "d"}));
}

TEST(Seam, EachServiceHasItsOwnSlotAndSilentQueriesAnswerNo) {
    RecordingGameServices services;
    EXPECT_TRUE(GameServices::IsInstalled());
    EXPECT_FALSE(AppAnalytics::IsInstalled());
    EXPECT_FALSE(ProgressionAnalytics::IsInstalled());
    // Empties the slot while the fake is still alive, so the calls below reach the silent service
    // and not `services`.
    GameServices::Install(nullptr);
    EXPECT_FALSE(GameServices::Current().IsAuthenticated());
    EXPECT_EQ(GameServices::Current().UserName(), "");
    bool answered = false;
    GameServices::Current().Authenticate([&](bool) { answered = true; });
    AppAnalytics::Current().CheckAndFixDependencies([&](DependencyStatus) { answered = true; });
    EXPECT_FALSE(answered) << "a silent service never calls back";
}

}  // namespace
