/*
 * Checks two components that animate water by swinging a texture offset back and forth. Each works
 * on its own copy of one material slot of the renderer, made on activation, so the tests read the
 * slot again afterwards and compare it with the untouched asset. Missing materials and a missing
 * renderer must leave the components idle.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/present/Renderer.h"
#include "game/hunt/world/WaterMovement.h"
#include "game/hunt/world/WaterScript.h"
#include "tests/support/HuntWorld.h"

namespace {

// A water surface: a renderer with two materials, the second a flowing one.
engine::MeshRenderer& Surface(engine::GameObject& go, engine::Material* first, engine::Material* second) {
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.sharedMaterials = {first, second};
    return r;
}

TEST(WaterScript, OffsetsSwingUpToFifteenAndBackOverTenSeconds) {
    test::HuntWorld world;
    auto* still = engine::Material::Create("Still");
    auto* flowing = engine::Material::Create("Flowing");
    auto& go = test::HuntWorld::Inactive("River");
    auto& renderer = Surface(go, still, flowing);
    auto& water = go.AddComponent<hunt::WaterScript>();
    water.materialIndex = 1;
    water.texture = "_FlowTex";
    go.SetActive(true);

    // The offset moves 3 units per second and turns round at 15: 2.5 s gives 7.5, 5 s the peak,
    // 7.5 s is 7.5 on the way down, and 12.5 s repeats the first value.
    struct Case {
        double at;
        float offset;
    } cases[] = {{2.5, 7.5f}, {5, 15}, {7.5, 7.5f}, {10, 0}, {12.5, 7.5f}};
    // The cases share one running clock, so their times must ascend. The small margin in the loop
    // keeps rounding in the summed time from adding a frame.
    for (const auto& c : cases) {
        while (engine::Time::timeAsDouble() + 1e-9 < c.at) world.Step(0.25);
        EXPECT_NEAR(water.moveWater, c.offset, 1e-3f) << c.at;
        EXPECT_NEAR(renderer.sharedMaterials[1]->GetTextureOffset("_FlowTex").x, c.offset, 1e-3f) << c.at;
        EXPECT_NEAR(renderer.sharedMaterials[1]->GetTextureOffset("_FlowTex").y, c.offset, 1e-3f) << c.at;
    }
    EXPECT_FALSE(flowing->HasProperty("_FlowTex"));   // its own copy moves, not the asset
    EXPECT_EQ(water.waterMat(), renderer.sharedMaterials[1].Get());

    auto& dry = test::HuntWorld::Inactive("Dry");   // no such material: nothing moves, nothing breaks
    Surface(dry, still, nullptr);
    auto& none = dry.AddComponent<hunt::WaterScript>();
    // The renderer has two slots, so index 7 is out of range and no material may be picked up.
    none.materialIndex = 7;
    dry.SetActive(true);
    world.Step(0.25);
    EXPECT_EQ(none.waterMat(), nullptr);
}

TEST(WaterMovement, SetsItsAlphaAndSwingsTheMainTextureSlowly) {
    test::HuntWorld world;
    auto* lake = engine::Material::Create("Lake");
    lake->color({0.1f, 0.2f, 0.3f, 1});
    auto& go = test::HuntWorld::Inactive("Lake");
    auto& renderer = Surface(go, lake, nullptr);
    auto& waves = go.AddComponent<hunt::WaterMovement>();
    go.SetActive(true);

    // Read after activation, when slot 0 already holds the copy. Its colour is the asset's with
    // the alpha set to 0.5.
    engine::Material* own = renderer.sharedMaterials[0].Get();
    ASSERT_NE(own, lake);
    EXPECT_EQ(own->color(), engine::Color({0.1f, 0.2f, 0.3f, 0.5f}));

    world.RunFor(10, 0.25);   // 0.7 x 10 = 7 of 100 units up: 7 x 0.15
    EXPECT_NEAR(own->mainTextureOffset().x, 1.05f, 1e-3f);
    EXPECT_EQ(own->mainTextureScale(), engine::Vector2(3, 3));
    EXPECT_EQ(waves.waterMat.Get(), own);
    EXPECT_EQ(lake->mainTextureOffset(), engine::Vector2(0, 0));
}

TEST(WaterMovement, WithoutARendererDoesNothing) {
    test::HuntWorld world;
    auto& waves = engine::GameObject::Create("Bare").AddComponent<hunt::WaterMovement>();
    world.Step();
    EXPECT_EQ(waves.waterMat.Get(), nullptr);
}

}  // namespace
