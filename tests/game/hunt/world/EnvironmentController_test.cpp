/*
 * Checks that the sky is turned by a growing angle on a private copy of the skybox material, which
 * replaces the asset in the render settings on enabling. The sky therefore has to be set before
 * the object is activated.
 */
#include "game/hunt/world/EnvironmentController.h"

#include <gtest/gtest.h>

#include "engine/present/RenderSettings.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::RenderSettings;

TEST(EnvironmentController, TurnsItsOwnCopyOfTheSkyAndWrapsAtAFullTurn) {
    test::HuntWorld world;
    auto* asset = engine::Material::Create("Sky");
    RenderSettings::skybox(asset);
    auto& go = test::HuntWorld::Inactive("Environment");
    auto& env = go.AddComponent<hunt::EnvironmentController>();
    env.cloudSpeed = 2;
    env.rotationAngle = 359.75f;
    go.SetActive(true);

    ASSERT_NE(env.skybox.Get(), nullptr);
    EXPECT_NE(env.skybox.Get(), asset);
    EXPECT_EQ(RenderSettings::skybox(), env.skybox.Get());

    // A speed of 2 over 0.25 seconds adds 0.5, so 359.75 becomes 360.25 and wraps to 0.25.
    world.Step(0.25);   // 359.75 + 0.5
    EXPECT_NEAR(env.rotationAngle, 0.25f, 1e-3f);
    EXPECT_NEAR(env.skybox->GetFloat("_Rotation"), 0.25f, 1e-3f);
    EXPECT_FALSE(asset->HasProperty("_Rotation"));

    // Enabled again: it keeps the copy it made instead of copying the copy.
    auto* copy = env.skybox.Get();
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(env.skybox.Get(), copy);
}

// The speed is left at its default of 1 here, so a quarter second adds 0.25.
TEST(EnvironmentController, WithoutASkyItOnlyCounts) {
    test::HuntWorld world;
    auto& env = engine::GameObject::Create("Environment").AddComponent<hunt::EnvironmentController>();
    world.Step(0.25);
    EXPECT_EQ(env.skybox.Get(), nullptr);
    EXPECT_NEAR(env.rotationAngle, 0.25f, 1e-4f);
}

}  // namespace
