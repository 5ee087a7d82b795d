/*
 * Steps a small world to check two components that drive a transform: one turns its object toward
 * a target, and the other moves its object along its own forward axis while scripted arrow keys
 * are held.
 */
#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "game/hunt/helpers/Move.h"
#include "game/hunt/helpers/lookat.h"
#include "tests/support/HuntWorld.h"

namespace {

TEST(lookat, FacesItsTargetEveryFrame) {
    test::HuntWorld world;
    auto& target = engine::GameObject::Create("Target");
    auto& sign = engine::GameObject::Create("Sign");
    sign.AddComponent<hunt::lookat>().target = &target.transform();
    target.transform().position({0, 0, -5});
    world.Step();
    // Both vectors have length 1, so a dot product near 1 means that they point the same way.
    EXPECT_NEAR(glm::dot(sign.transform().forward(), engine::Vector3(0, 0, -1)), 1, 1e-4f);
    target.transform().position({5, 0, 0});
    world.Step();
    EXPECT_NEAR(glm::dot(sign.transform().forward(), engine::Vector3(1, 0, 0)), 1, 1e-4f);
    engine::Destroy(&target);
    world.StepFrames(2);   // a target gone: it stays as it is
}

TEST(Move, GoesForwardOnRightAndBackOnLeft) {
    test::HuntWorld world;
    auto& go = engine::GameObject::Create("Platform");
    go.transform().rotation(engine::Quat::Euler(0, 90, 0));   // facing +x
    go.AddComponent<hunt::Move>().speed = 4;
    auto& input = engine::ScriptedInput::Get();
    input.KeyDown(0, engine::KeyCode::RightArrow);
    input.KeyUp(0.99, engine::KeyCode::RightArrow);
    input.KeyDown(1.5, engine::KeyCode::LeftArrow);
    world.RunFor(1, 0.25);   // right held in the frames at 0.25, 0.5 and 0.75 s: 1 unit each
    EXPECT_NEAR(go.transform().position().x, 3, 1e-3f);
    // Three frames of 4 x 0.25 = 1 unit each cancel the three units gone to the right, which
    // brings x back to 0.
    world.RunFor(1, 0.25);   // left held at 1.5, 1.75 and 2 s
    EXPECT_NEAR(go.transform().position().x, 0, 1e-3f);
    EXPECT_NEAR(go.transform().position().z, 0, 1e-3f);
}

}  // namespace
