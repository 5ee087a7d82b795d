/*
 * Builds terrain colliders from height grids and probes them with vertical rays. One grid is
 * complete and forms a plain slope, whose height and normal can be worked out by hand. The other
 * has too few heights and must leave no surface at all.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::Spawn;

namespace {

TEST(PhysicsTerrain, ASlopeIsMetFromAboveWithItsNormal) {
    test::World world;
    // 3 x 3 samples over 10 x 10 units, rising along x from 0 to 5 units: a slope of 1 in 2.
    auto& land = Spawn("land", {100, 0, 100});
    auto& terrain = land.AddComponent<TerrainCollider>();
    // Heights are fractions of the size's y, listed row by row along x. So 0, 0.5 and 1 become 0,
    // 2.5 and 5 units at x 100, 105 and 110.
    terrain.SetHeights(3, {10, 5, 10}, {0, 0.5f, 1, 0, 0.5f, 1, 0, 0.5f, 1});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({102, 20, 107}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3);   // x 2 of 10 along: height 1
    // The ground rises 1 for every 2 along x, so its normal leans back by 1 for every 2 up.
    const Vector3 slopeNormal = Vec::Normalized({-1, 2, 0});
    EXPECT_NEAR(glm::dot(hit.normal, slopeNormal), 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast({102, -20, 107}, {0, 1, 0}, 50));   // from below
    EXPECT_FALSE(Physics::Raycast({99, 20, 107}, {0, -1, 0}, 50));    // beside it

    // A body comes to rest on it.
    auto& ball = Spawn("ball", {109, 10, 105});
    test::AddSphere(ball, 0.5f);
    test::AddBody(ball);
    world.RunFor(0.5);
    EXPECT_GT(ball.transform().position().y, 4);
}

TEST(PhysicsTerrain, HeightsThatDoNotFillTheGridGiveNoTerrainAndALogLine) {
    test::World world;
    LogCapture log;
    auto& land = Spawn("land", {0, 0, 0});
    auto& terrain = land.AddComponent<TerrainCollider>();
    // A grid of 4 a side needs 16 heights and gets 3.
    terrain.SetHeights(4, {10, 5, 10}, {0, 0, 0});
    // The ray goes down through the middle of the area, where even a flat terrain would have been
    // hit.
    EXPECT_FALSE(Physics::Raycast({5, 20, 5}, {0, -1, 0}, 50));
    EXPECT_TRUE(log.Contains("TerrainCollider on 'land': 3 heights do not fill a grid of 4 samples a side (2 to 4097); no terrain"));
}

}  // namespace
