/*
 * Checks a turntable that carries a camera round a spawn point at 5 degrees a second, facing it,
 * and that offers the newest turntable as the shared instance. Expected positions are worked out
 * from the angle at fixed times.
 */
#include "game/hunt/helpers/PreviewCamera.h"

#include <gtest/gtest.h>

#include "tests/support/HuntWorld.h"
#include "tests/support/Near.h"

namespace {

using engine::Vector3;

TEST(PreviewCamera, CirclesTheSpawnOnceEverySeventyTwoSecondsLookingAtIt) {
    test::HuntWorld world;
    auto& spawn = engine::GameObject::Create("Spawn");
    // Off the origin, so circling the world's centre instead of the spawn would fail.
    spawn.transform().position({10, 0, 0});
    auto& camGo = engine::GameObject::Create("Camera");
    auto& cam = camGo.AddComponent<engine::Camera>();
    auto& go = test::HuntWorld::Inactive("Turntable");
    auto& preview = go.AddComponent<hunt::PreviewCamera>();
    preview.spawn = &spawn.transform();
    preview.camera = &cam;
    go.SetActive(true);
    EXPECT_EQ(preview.GetInstance(), &preview);

    struct Case {
        double at;
        Vector3 position;
    } cases[] = {
        {18, {10 - 6, 1, 0}},   // a quarter turn: (0, 0, -6) turned 90 degrees about up
        {36, {10, 1, 6}},
        {72, {10, 1, -6}},      // round once
    };
    for (const auto& c : cases) {
        // The times in the table count from the start, so each round runs only the part that is
        // still ahead.
        world.RunFor(c.at - engine::Time::timeAsDouble(), 0.25);
        test::ExpectNear(camGo.transform().position(), c.position, 1e-3f, std::to_string(c.at));
        const Vector3 toSpawn = engine::Vec::Normalized(spawn.transform().position() - camGo.transform().position());
        test::ExpectNear(camGo.transform().forward(), toSpawn, 1e-3f, "looks at the spawn");
    }
    // After a full round of 72 x 5 = 360 degrees the angle has wrapped and does not keep growing.
    EXPECT_LT(preview.angle, 360.f);
}

TEST(PreviewCamera, TheNewestIsTheInstanceAndWithoutACameraItOnlyTurns) {
    test::HuntWorld world;
    auto& first = engine::GameObject::Create("First").AddComponent<hunt::PreviewCamera>();
    auto& second = engine::GameObject::Create("Second").AddComponent<hunt::PreviewCamera>();
    EXPECT_EQ(first.GetInstance(), &second);
    world.Step(0.25);
    // 5 x 0.25 = 1.25: the older turntable goes on turning although it is no longer the instance.
    EXPECT_NEAR(first.angle, 1.25f, 1e-4f);
    engine::Destroy(&second.gameObject());
    world.Step();
    // Destroying the newest clears the instance; it does not fall back to the first.
    EXPECT_EQ(first.GetInstance(), nullptr);
}

}  // namespace
