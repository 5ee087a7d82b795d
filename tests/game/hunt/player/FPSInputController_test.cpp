/*
 * Drives a player's input component by direct calls and reads what it left on the kit: a stick
 * push becomes a walk on the ground plane, a steady forward push also a run boost, and a drag
 * becomes pending look. Each test builds its own PlayerWorld, so walk, boost and zoom start
 * afresh.
 */
#include "game/hunt/player/FPSInputController.h"

#include <gtest/gtest.h>

#include "tests/support/PlayerWorld.h"

namespace {

using test::PlayerWorld;

TEST(FPSInputController, TheJoystickWalksOnTheGroundAndASteadyForwardPushRuns) {
    struct Case {
        engine::Vector3 stick;
        engine::Vector3 move;
        bool boosts;
    };
    const Case cases[] = {
        {{0.2f, 0.9f, 0}, {0.2f, 0, 0.9f}, true},
        {{0.6f, 0.8f, 0}, {0.6f, 0, 0.8f}, false},
        {{0, 0.5f, 0}, {0, 0, 0.5f}, false},
        {{0.1f, 0, 0.9f}, {0.1f, 0, 0.9f}, true},   // already on the ground
    };
    for (const auto& c : cases) {
        PlayerWorld world;
        auto player = world.MakePlayer({0, 0, 0}, {}, false);
        bool boosted = false;
        for (int frame = 0; frame < 60; ++frame) {
            // OnMove is called anew each frame and boosted latches, so a boost seen on any of the
            // 60 frames counts. The stick's y lands in the move's z: (0.2, 0.9) walks as (0.2, 0,
            // 0.9).
            player.input->OnMove(c.stick);
            boosted = boosted || player.kit->runBoost == hunt::FPSInputController::RUN_BOOST;
            world.Step();
        }
        EXPECT_EQ(player.kit->MoveInput(), c.move);
        EXPECT_EQ(boosted, c.boosts) << c.stick.x << " " << c.stick.y;
        if (!c.boosts) {
            EXPECT_FLOAT_EQ(player.input->timer, 0);
        }
    }
}

TEST(FPSInputController, DragAimSlowsDownByTheZoomAndTheKitScalesBySensitivity) {
    PlayerWorld world;
    auto player = world.MakePlayer({0, 0, 0}, {}, false);
    auto& gun = world.HandGun(player, [](hunt::GunV2& g) {
        g.zoomEnabled = true;
        g.zoomFactors = {1, 4};
    });
    engine::ui::PointerEventData drag;
    drag.delta = {100, 0};
    player.input->OnDrag(drag);
    EXPECT_FLOAT_EQ(player.kit->PendingLook().x, 5);
    // Lets the kit take the first drag's look, so the 2.5 below stands for the second drag alone.
    world.Step();
    gun.ChangeZoomFactor();
    engine::kits::FirstPersonController::aimSensitivity = 2;
    player.input->OnDrag(drag);
    EXPECT_FLOAT_EQ(player.kit->PendingLook().x, 2.5f);   // 1.25 at zoom 4, twice as sensitive
    // The sensitivity is static and outlives this world, so it goes back to 1 for the tests that
    // follow.
    engine::kits::FirstPersonController::aimSensitivity = 1;
}

TEST(FPSInputController, DisablingStopsTheWalkAndTheBoost) {
    PlayerWorld world;
    auto player = world.MakePlayer({0, 0, 0}, {}, false);
    player.input->OnMove({0, 1, 0});
    player.kit->runBoost = 1.4f;
    player.input->SetEnabled(false);
    EXPECT_EQ(player.kit->MoveInput(), engine::Vec::Zero);
    EXPECT_FLOAT_EQ(player.kit->runBoost, 1);
}

}  // namespace
