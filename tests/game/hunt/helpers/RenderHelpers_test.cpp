/*
 * Checks small components that pass settings to a camera, material, particle system or mesh
 * collider. Some act once when enabled, so their objects stay inactive until the fields are filled
 * in. The colour example works from the clock and the collider from physics steps, so those tests
 * step the world before looking. Several tests also add the component to an object that lacks what
 * it works on, where it has to do nothing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/present/Camera.h"
#include "engine/present/ParticleSystem.h"
#include "engine/present/Renderer.h"
#include "game/hunt/helpers/LayerCullDistances.h"
#include "game/hunt/helpers/MaterialRenderQueue.h"
#include "game/hunt/helpers/MaterialUpdateExample.h"
#include "game/hunt/helpers/ParticleSystemController.h"
#include "game/hunt/helpers/SkinnedMeshCollider.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/Near.h"

namespace {

using engine::Color;
using hunt::MaterialUpdateExample;

TEST(LayerCullDistances, TheLastEntryNamingALayerWinsAndOthersKeepTheirs) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Camera");
    auto& cam = go.AddComponent<engine::Camera>();
    // One distance for each of the 32 layers. Layer 3 gets a value of its own, to show that layers
    // no entry names are left alone.
    std::vector<float> start(32, 0.f);
    start[3] = 50;
    cam.layerCullDistances(start);
    auto& culls = go.AddComponent<hunt::LayerCullDistances>();
    culls.layerDistances = {{"grass", (1 << 8) | (1 << 9), 100}, {"trees", 1 << 8, 300}, {"top", 1 << 31, 40}};
    go.SetActive(true);

    const auto d = cam.layerCullDistances();
    // Layer 8 is in both the grass and the trees mask, and the later entry gives 300. Layer 9 is
    // in grass alone and gets 100.
    EXPECT_EQ(d[8], 300);
    EXPECT_EQ(d[9], 100);
    // The bit for layer 31 is the sign bit of an int, so its mask is negative; a check for masks
    // above zero would miss it.
    EXPECT_EQ(d[31], 40);
    EXPECT_EQ(d[3], 50);
    EXPECT_EQ(d[0], 0);
}

TEST(MaterialRenderQueue, SetsTheSharedMaterialsQueue) {
    test::HuntWorld world;
    auto* glass = engine::Material::Create("Glass");
    auto& go = test::HuntWorld::Inactive("Window");
    go.AddComponent<engine::MeshRenderer>().sharedMaterial(glass);
    go.AddComponent<hunt::MaterialRenderQueue>().renderQueue = 3100;
    go.SetActive(true);
    // Read from the material itself, which means that other renderers sharing it are drawn in the
    // new queue too.
    EXPECT_EQ(glass->renderQueue, 3100);
    engine::GameObject::Create("No renderer").AddComponent<hunt::MaterialRenderQueue>();
}

TEST(ParticleSystemController, PlaysWhileEnabled) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Smoke");
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    // Off, so the playing seen below is the controller's doing.
    ps.playOnAwake = false;
    auto& controller = go.AddComponent<hunt::ParticleSystemController>();
    go.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    controller.SetEnabled(false);
    EXPECT_FALSE(ps.isPlaying());
    engine::GameObject::Create("Nothing to play").AddComponent<hunt::ParticleSystemController>();
}

TEST(MaterialUpdateExample, PaletteRunsThroughTheRainbow) {
    struct Case {
        float v;
        Color want;
    } cases[] = {
        {0, {1, 0, 0, 1}},
        {0.25f, {0.5f, (0.92156863f + 1) / 2, 0.015686275f / 2, 1}},   // half way, yellow to green
        {0.5f, {0, 1, 1, 1}},
        {0.75f, {0.5f, 0, 1, 1}},
        {0.999999f, {1, 0, 0.000006f, 1}},
        {1, {1, 0, 0, 1}},   // the end of the list, not past it
        {-2, {1, 0, 0, 1}},
    };
    // The colours run red, yellow, green, cyan, blue, magenta and back to red in six equal steps,
    // so v x 6 gives the step and the fraction within it. 0.25 gives 1.5, half way from yellow to
    // green, and 0.75 gives 4.5, half way from blue to magenta. Values outside 0..1 end at red.
    for (const auto& c : cases) test::ExpectNear(MaterialUpdateExample::Palette(c.v), c.want, 1e-4f, std::to_string(c.v));
}

TEST(MaterialUpdateExample, SetsItsFourColoursFromTheTime) {
    test::HuntWorld world;
    auto* m = engine::Material::Create("Rainbow");
    engine::GameObject::Create("Sign").AddComponent<MaterialUpdateExample>().material = m;
    // At 12.5 s t = 1.5: a = 0, b = 1, so the red colour is the inverse of cyan at full alpha.
    while (engine::Time::timeAsDouble() < 12.5 - 1e-9) world.Step(0.25);
    ASSERT_NEAR(engine::Time::timeAsDouble(), 12.5, 1e-9);

    test::ExpectNear(m->GetColor("_RedColor"), {1, 0, 0, 1}, 1e-4f, "red");
    const Color c2 = MaterialUpdateExample::Palette(0.53125f);
    // 0.53125 x 6 = 3.1875 lies between cyan and blue: (0, 0.8125, 1). Halved, that is (0,
    // 0.40625, 0.5), with alpha kept at 1.
    test::ExpectNear(m->GetColor("_GreenColor"), {0.5f * c2.r, 0.5f * c2.g, 0.5f * c2.b, 1}, 1e-4f, "green");
    test::ExpectNear(m->GetColor("_BlueColor"), MaterialUpdateExample::Palette(0.25f), 1e-4f, "blue");
    const Color c4 = MaterialUpdateExample::Palette(0.28125f);
    // 0.28125 x 6 = 1.6875 lies between yellow and green, so red is 0.3125 there and 1 - 0.5 x
    // 0.3125 = 0.84375 after the inversion.
    test::ExpectNear(m->GetColor("_AlphaColor"), {1 - 0.5f * c4.r, 1 - 0.5f * c4.g, 1 - 0.5f * c4.b, 1}, 1e-4f, "alpha");

    engine::GameObject::Create("Without a material").AddComponent<MaterialUpdateExample>();
    world.Step();
}

TEST(SkinnedMeshCollider, TheColliderFollowsTheBakedPoseEveryPhysicsStep) {
    test::HuntWorld world;
    // A floor quad facing up, at height 0, and the same quad raised to 2 (the next pose).
    auto floor = std::make_unique<engine::Mesh>();
    floor->vertices = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    floor->triangles = {0, 1, 2, 0, 2, 3};
    auto raised = std::make_unique<engine::Mesh>();
    raised->vertices = {{-1, 2, -1}, {-1, 2, 1}, {1, 2, 1}, {1, 2, -1}};
    // The same triangles with other heights, as when a skinned mesh moves: the layout stays and
    // the vertices change.
    raised->triangles = floor->triangles;

    auto& go = test::HuntWorld::Inactive("Bear");
    auto& renderer = go.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.sharedMesh = floor.get();
    auto& collider = go.AddComponent<engine::MeshCollider>();
    auto& follow = go.AddComponent<hunt::SkinnedMeshCollider>();
    go.SetActive(true);
    // Enabling alone gives the collider no shape, so the ray passes through until the first step
    // has baked one.
    EXPECT_FALSE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}));

    world.Step();
    // The collider holds the component's own baked mesh, not the renderer's shared one.
    EXPECT_EQ(collider.sharedMesh(), follow.mesh());
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);

    // Swapping the mesh stands in for a new pose. The hit has to rise from 0 to 2, which fails if
    // the collider keeps its first bake.
    renderer.sharedMesh = raised.get();
    world.Step();
    ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);

    // Runs the teardown while both meshes are still alive, since the renderer points at them
    // without owning them.
    engine::Destroy(&go);
    world.Step();
}

}  // namespace
