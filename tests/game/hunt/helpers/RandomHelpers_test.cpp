/*
 * Checks three components that choose at random: a visible object, a material and an idle
 * animation state. Queued draws between 0 and 1 fix each choice, which is the draw times the
 * number of choices, rounded down. The objects are set up inactive because the choice is made on
 * enabling or soon after, so the draws and lists have to be ready by then.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/present/Animator.h"
#include "engine/present/Renderer.h"
#include "game/hunt/helpers/RandomIdleAnimationController.h"
#include "game/hunt/helpers/RandomMaterial.h"
#include "game/hunt/helpers/RandomSceneObject.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::GameObject;

TEST(RandomSceneObject, ShowsTheDrawnObjectOnlyOnEachEnable) {
    test::HuntWorld world;
    std::vector<GameObject*> looks;
    auto& go = test::HuntWorld::Inactive("Tree");
    auto& chooser = go.AddComponent<hunt::RandomSceneObject>();
    for (int i = 0; i < 3; ++i) {
        looks.push_back(&GameObject::Create("Look" + std::to_string(i)));
        looks.back()->SetActive(i == 0);
        chooser.objects.emplace_back(looks.back());
    }
    // It still counts in the draw, which makes four choices: a draw that lands on it shows
    // nothing.
    chooser.objects.emplace_back(nullptr);   // a gone entry is passed over

    struct Case {
        float draw;
        int shown;
    } cases[] = {{0.6f, 2}, {0.3f, 1}, {0, 0}, {0.99f, 3}};
    // With four entries 0.6 x 4 = 2.4 gives look 2 and 0.3 x 4 = 1.2 gives look 1. 0.99 x 4 = 3.96
    // gives the empty entry 3, so all three looks must be hidden.
    for (const auto& c : cases) {
        world.random.Push(c.draw);
        go.SetActive(true);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(looks[static_cast<size_t>(i)]->activeSelf(), i == c.shown) << c.draw;
        // Switched off so that the next SetActive(true) counts as a new enable and draws again.
        go.SetActive(false);
    }

    GameObject::Create("Empty").AddComponent<hunt::RandomSceneObject>();   // nothing to draw from
}

TEST(RandomMaterial, GivesTheRendererADrawnMaterialWhenItHasOne) {
    test::HuntWorld world;
    auto* base = engine::Material::Create("Base");
    auto* red = engine::Material::Create("Red");
    auto* blue = engine::Material::Create("Blue");

    auto& go = test::HuntWorld::Inactive("Car");
    auto& renderer = go.AddComponent<engine::MeshRenderer>();
    renderer.sharedMaterial(base);
    go.AddComponent<hunt::RandomMaterial>().materials = {red, blue};
    world.random.Push(0.7f);
    go.SetActive(true);
    // 0.7 x 2 = 1.4 gives entry 1, the blue one.
    EXPECT_EQ(renderer.sharedMaterial(), blue);

    auto& bare = test::HuntWorld::Inactive("Bare");   // a renderer without materials keeps none
    auto& bareRenderer = bare.AddComponent<engine::MeshRenderer>();
    bare.AddComponent<hunt::RandomMaterial>().materials = {red};
    bare.SetActive(true);
    EXPECT_TRUE(bareRenderer.sharedMaterials.empty());
}

TEST(RandomIdleAnimationController, PicksAStateEveryDurationUntilDisabledForGood) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Deer");
    auto& animator = go.AddComponent<engine::Animator>();
    auto& idle = go.AddComponent<hunt::RandomIdleAnimationController>();
    idle.maxStates = 4;
    idle.duration = 1;
    go.SetActive(true);
    world.random.Push(0.8f);   // 3
    world.random.Push(0.3f);   // 1
    // The first state is picked on the first frame, without waiting out the duration of 1 s.
    world.Step();
    EXPECT_EQ(animator.GetInteger("state"), 3);
    world.RunFor(1.01);
    EXPECT_EQ(animator.GetInteger("state"), 1);

    idle.SetEnabled(false);
    idle.SetEnabled(true);   // not restarted
    // Would give state 2 if the picking went on, so a state still at 1 after three durations shows
    // that it has stopped.
    world.random.Push(0.6f);
    world.RunFor(3);
    EXPECT_EQ(animator.GetInteger("state"), 1);
    // Disabling ended the coroutine itself; it is not merely waiting.
    EXPECT_EQ(idle.RunningCoroutines(), 0);
}

TEST(RandomIdleAnimationController, WithOneStateAlwaysSetsZero) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("Hare");
    auto& animator = go.AddComponent<engine::Animator>();
    auto& idle = go.AddComponent<hunt::RandomIdleAnimationController>();
    idle.animatorTag = "idle";
    idle.duration = 0.5f;
    // Answers each draw with nearly 1, the value most likely to reach past the end: 0.99 x 1 still
    // rounds down to 0.
    world.random.SetFallback(0.99f);
    go.SetActive(true);
    for (int i = 0; i < 4; ++i) {
        world.RunFor(0.5);
        EXPECT_EQ(animator.GetInteger("idle"), 0);
    }
    // Shows that the parameter named by animatorTag really exists on the animator.
    EXPECT_NE(animator.FindParameter("idle"), nullptr);
}

}  // namespace
