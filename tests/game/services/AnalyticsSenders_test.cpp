// The catalogue's senders outside the analytics manager: drowning, death and the trap placer.
#include <gtest/gtest.h>

#include "engine/data/Prefs.h"
#include "engine/sdk/EngineAnalytics.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/player/DrowningController.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/traps/Trap.h"
#include "game/hunt/traps/TrapPlacer.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/EventAnalyticsManager.h"
#include "tests/support/PlayerWorld.h"

namespace {

// Gives each test stored consent and a running analytics manager. The recorder is a member, so it
// already exists when the constructor body adds the manager.
struct SenderWorld : test::PlayerWorld {
    SenderWorld() {
        engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
        engine::GameObject::Create("Analytics").AddComponent<hunt::EventAnalyticsManager>();
    }
    engine::sdk::RecordingEngineAnalytics analytics;
};

TEST(AnalyticsSenders, DrowningIsSentAfterTheDrownedListAndDeathOncePerDeath) {
    SenderWorld world;
    auto& go = test::HuntWorld::Inactive("Drowning");
    auto& drowning = go.AddComponent<hunt::DrowningController>();
    go.SetActive(true);
    // Starts at a number no listener would report here, so a listener that never ran cannot pass
    // for one that saw zero events.
    size_t sentBeforeList = 99;
    drowning.onDrowned.AddListener([&] { sentBeforeList = world.analytics.events.size(); });
    drowning.SetDrowning(true);
    world.RunFor(10.1);
    // Zero events inside the listener and one afterwards prove that the event is sent after the
    // drowned list has run.
    EXPECT_EQ(sentBeforeList, 0u);
    EXPECT_EQ(world.analytics.Names(), std::vector<std::string>{"player_drowned"});
    EXPECT_TRUE(world.analytics.events[0].second.empty());

    auto player = world.MakePlayer({0, 0, 15});
    player.controller->OnPlayerDead();
    player.controller->OnPlayerDead();   // the same death
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"player_drowned", "player_dead"}));
}

TEST(AnalyticsSenders, EveryPlacementAttemptAndEverySpringOfAPlacedTrapIsSent) {
    SenderWorld world;
    hunt::PlayerInfo::SetTrapsCount(2);
    world.Ground();
    auto& timer = world.Timer(10);
    hunt::TrapPlacer* placer = nullptr;
    auto player = world.MakePlayer({0, 1, 0}, [&](test::PlayerRig& p) {
        placer = &p.root->AddComponent<hunt::TrapPlacer>();
        placer->placeTimer = &timer;
        // A layer mask with one bit per layer, so only the ground layer is accepted.
        placer->groundLayers = 1 << test::GroundLayer;
        placer->trapTemplate = hunt::ZavuravGunsSettings::Instance()->trap.template_;
    }, false);
    std::vector<bool> placed;
    placer->Place([&](bool ok) { placed.push_back(ok); });
    world.RunFor(10.1);
    // With an empty mask the second attempt finds no ground and reports false, yet it still sends
    // place_trap: the event counts attempts, not successes.
    placer->groundLayers = 0;   // nothing below counts as ground now
    placer->Place([&](bool ok) { placed.push_back(ok); });
    world.RunFor(10.1);
    EXPECT_EQ(placed, (std::vector<bool>{true, false}));
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"place_trap", "place_trap"}));

    hunt::Trap* trap = nullptr;
    // The placer's callback passes only a bool, so the placed trap is looked up among the scene's
    // roots.
    for (auto& root : engine::Runtime::Current().ActiveScene().roots())
        if (auto* t = root->GetComponent<hunt::Trap>()) trap = t;
    ASSERT_NE(trap, nullptr);
    // The player leaves before the mask lets the trap take it, so the spring comes from the later
    // move onto the trap and not from where the player stood while placing it.
    player.root->transform().position({0, 0, 30});
    world.StepFrames(2);
    trap->collisionMask |= 1 << test::PlayerLayer;   // it takes the player
    player.root->transform().position(trap->transform().position());
    world.StepFrames(2);
    ASSERT_TRUE(trap->IsActivated());
    EXPECT_EQ(world.analytics.Names(), (std::vector<std::string>{"place_trap", "place_trap", "reactivate_trap"}))
        << "the player in a trap is no animal_hit_trap";
}

}  // namespace
