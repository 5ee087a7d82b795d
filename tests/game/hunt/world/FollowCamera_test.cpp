/*
 * Follows one object through the stages of having no camera, having one, being offered a second
 * and losing the first. The steps build on each other: each position check relies on where the
 * step before left the object.
 */
#include "game/hunt/world/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/present/Camera.h"
#include "tests/support/HuntWorld.h"

namespace {

TEST(FollowCamera, StaysAboveTheCameraAndFindsAnotherWhenItsOwnGoesAway) {
    test::HuntWorld world;
    auto& rain = engine::GameObject::Create("Rain");
    rain.transform().position({5, 5, 5});
    rain.transform().rotation(engine::Quat::Euler(0, 30, 0));
    auto& follow = rain.AddComponent<hunt::FollowCamera>();
    follow.height = 2;

    world.Step();   // no camera yet: it stays where it is
    EXPECT_EQ(rain.transform().position(), engine::Vector3(5, 5, 5));

    auto& first = engine::GameObject::Create("First");
    first.AddComponent<engine::Camera>();
    first.transform().position({1, 0, 1});
    world.Step();
    EXPECT_EQ(rain.transform().position(), engine::Vector3(1, 2, 1));
    // Only the position is taken over; the object's own 30 degree turn stays.
    EXPECT_NEAR(engine::Quat::Angle(rain.transform().rotation(), engine::Quat::Euler(0, 30, 0)), 0, 1e-3f);

    auto& second = engine::GameObject::Create("Second");
    second.AddComponent<engine::Camera>();
    second.transform().position({-3, 4, 0});
    world.Step();
    EXPECT_EQ(rain.transform().position(), engine::Vector3(1, 2, 1));   // keeps the one it has

    // Deactivating is enough to lose the camera. The second one, at height 4, then gives 4 + 2 =
    // 6.
    first.SetActive(false);
    world.Step();
    EXPECT_EQ(rain.transform().position(), engine::Vector3(-3, 6, 0));
    EXPECT_EQ(follow.targetPos, engine::Vector3(-3, 6, 0));
}

}  // namespace
