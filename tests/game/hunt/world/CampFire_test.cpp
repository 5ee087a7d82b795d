#include "game/hunt/world/CampFire.h"

#include <gtest/gtest.h>

#include "game/hunt/events/GlobalEvents.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/PlayerWorld.h"

namespace {

using test::PlayerWorld;

// A fire on the interactive layer far from the player, who walks in and out by teleport.
struct FireScene {
    explicit FireScene(PlayerWorld& world) {
        player = world.MakePlayer(Away, {}, false);
        auto& go = test::HuntWorld::Inactive("CampFire");
        go.layer(test::InteractiveLayer);
        go.transform().position(At);
        test::AddBox(go, {1, 1, 1});
        fire = &go.AddComponent<hunt::CampFire>();
        fire->playerLayer = 1 << test::PlayerLayer;
        fire->onActivate.AddListener([this] { trace.push_back("lit"); });
        fire->onDeactivate.AddListener([this] { trace.push_back("out"); });
        go.SetActive(true);
    }
    // The world outlives the scene and puts the fire out when it goes.
    ~FireScene() {
        fire->onActivate.RemoveAllListeners();
        fire->onDeactivate.RemoveAllListeners();
    }
    void Enter(PlayerWorld& world) {
        player.root->transform().position(At);
        world.StepFrames(2);   // in, then staying: the player's reach takes the fire in too
    }
    void Leave(PlayerWorld& world) {
        player.root->transform().position(Away);
        world.Step();
    }
    int& health() { return player.controller->health; }

    static constexpr engine::Vector3 At{0, 0, 0};
    static constexpr engine::Vector3 Away{50, 0, 0};
    test::PlayerRig player;
    hunt::CampFire* fire = nullptr;
    std::vector<std::string> trace;
};

TEST(CampFire, HealsOnePointASecondInsideItsTriggerForItsBurnTime) {
    PlayerWorld world;
    FireScene scene(world);
    EXPECT_TRUE(scene.fire->gameObject().GetComponent<engine::Collider>()->isTrigger());
    scene.health() = 10;
    scene.Enter(world);
    EXPECT_EQ(scene.fire->controller(), scene.player.controller);
    // The player's reach takes the fire in as something to use.
    ASSERT_EQ(hunt::GlobalEvents::Instance()->focusedObjects.size(), 1u);

    scene.fire->Interact();
    EXPECT_TRUE(scene.fire->IsActive());
    EXPECT_FALSE(scene.fire->CanInteract());
    world.RunFor(10.01);
    EXPECT_EQ(scene.health(), 20);   // one point a second, the first a frame after lighting

    scene.Leave(world);
    world.RunFor(5);
    EXPECT_EQ(scene.health(), 20);   // out of the warmth nothing heals
    EXPECT_EQ(scene.fire->controller(), nullptr);

    scene.Enter(world);
    world.RunFor(44.9);
    EXPECT_TRUE(scene.fire->IsActive());
    const int beforeOut = scene.health();
    EXPECT_NEAR(beforeOut, 20 + 45, 1);
    world.RunFor(5);
    EXPECT_FALSE(scene.fire->IsActive());   // 60 s after lighting it is out
    EXPECT_LE(scene.health(), beforeOut + 1);
    EXPECT_TRUE(scene.fire->CanInteract());
    EXPECT_EQ(scene.trace, (std::vector<std::string>{"lit", "out"}));
}

TEST(CampFire, NeverHealsPastTheMaximumOrADeadPlayer) {
    struct Case {
        int health;
        int after;
        int maxHealth = 100;
    };
    for (const Case c : {Case{99, 100}, Case{100, 100}, Case{150, 100}, Case{0, 0}, Case{-5, -5}, Case{5, 5, -10}}) {
        PlayerWorld world;
        FireScene scene(world);
        scene.health() = c.health;
        scene.player.controller->maxHealth = c.maxHealth;
        scene.Enter(world);
        scene.fire->Interact();
        world.RunFor(5);
        EXPECT_EQ(scene.health(), c.after) << c.health;
    }
}

TEST(CampFire, UsingABurningFireDoesNothingAndSwitchingItOffPutsItOut) {
    PlayerWorld world;
    FireScene scene(world);
    scene.health() = 10;
    scene.Enter(world);
    scene.fire->Interact();
    world.RunFor(0.5);
    scene.fire->Interact();   // not usable while burning: no second timer, no double heal
    world.RunFor(2);
    EXPECT_EQ(scene.health(), 13);
    EXPECT_EQ(scene.trace, std::vector<std::string>{"lit"});

    scene.fire->gameObject().SetActive(false);
    EXPECT_FALSE(scene.fire->IsActive());
    EXPECT_EQ(scene.trace, (std::vector<std::string>{"lit", "out"}));
    scene.fire->gameObject().SetActive(true);
    world.RunFor(3);
    EXPECT_EQ(scene.health(), 13);   // a fire that went out heals nobody
    EXPECT_TRUE(scene.fire->CanInteract());
    scene.fire->Interact();   // and can be lit again
    world.RunFor(2.5);
    EXPECT_EQ(scene.health(), 16);
}

}  // namespace
