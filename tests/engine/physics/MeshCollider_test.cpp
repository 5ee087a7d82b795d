#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::Spawn;

namespace {

// A square of side 2 at height `y`, facing up.
void Square(Mesh& mesh, float y) {
    mesh.vertices = {{-1, y, -1}, {1, y, -1}, {1, y, 1}, {-1, y, 1}};
    mesh.triangles = {0, 2, 1, 0, 3, 2};
}

TEST(PhysicsMesh, RaysMeetFrontFacesAndASwappedMeshAtOnce) {
    test::World world;
    Mesh low, high;
    Square(low, 0);
    Square(high, 3);
    auto& floor = Spawn("floor", {0, 0, 0});
    auto& collider = floor.AddComponent<MeshCollider>();
    collider.sharedMesh(&low);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.3f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 5, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    EXPECT_FALSE(Physics::Raycast({0.3f, -5, 0.2f}, {0, 1, 0}, 20));   // from behind

    collider.sharedMesh(&high);
    ASSERT_TRUE(Physics::Raycast({0.3f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2, 1e-4);
    // The same mesh set again after its geometry changed, as a baked mesh is.
    Square(high, 1);
    collider.sharedMesh(nullptr);
    collider.sharedMesh(&high);
    ASSERT_TRUE(Physics::Raycast({0.3f, 5, 0.2f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 4, 1e-4);
}

TEST(PhysicsMesh, BrokenTrianglesAreLeftOutWithALogLine) {
    test::World world;
    LogCapture log;
    auto& go = Spawn("rock", {0, 0, 0});
    auto& collider = go.AddComponent<MeshCollider>();
    collider.SetGeometry({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}}, {0, 2, 1, 0, 7, 2, -1, 0, 1, 2});
    EXPECT_TRUE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10));
    EXPECT_TRUE(log.Contains("MeshCollider on 'rock': 2 triangles name missing or broken vertices and were left out"));
    collider.SetGeometry({}, {});
    EXPECT_FALSE(Physics::Raycast({0.5f, 5, 0}, {0, -1, 0}, 10));
}

TEST(PhysicsMesh, AConvexMeshIsSimulatedAndAConcaveOneRidesAKinematicBody) {
    test::World world;
    auto& ground = Spawn("ground", {0, -0.5f, 0});
    test::AddBox(ground, {20, 1, 20});
    auto& rockGo = Spawn("rock", {0, 3, 0});
    auto& rock = rockGo.AddComponent<MeshCollider>();
    rock.convex(true);
    rock.SetGeometry({{-0.5f, -0.2f, -0.5f}, {0.5f, -0.2f, -0.5f}, {-0.5f, -0.2f, 0.5f}, {0.5f, -0.2f, 0.5f},
                      {-0.5f, 0.2f, -0.5f}, {0.5f, 0.2f, -0.5f}, {-0.5f, 0.2f, 0.5f}, {0.5f, 0.2f, 0.5f}},
                     {});
    AddBody(rockGo, 5);
    world.RunFor(2);
    EXPECT_NEAR(rockGo.transform().position().y, 0.2f, 0.01);   // resting on its flat base
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.1f, 5, 0.1f}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), &rock);
    EXPECT_NEAR(hit.point.y, rockGo.transform().position().y + 0.2f, 0.01);

    auto& lift = Spawn("lift", {5, 0, 0});
    auto& liftBody = AddBody(lift, 1, true);
    auto& deck = lift.AddComponent<MeshCollider>();
    Mesh plate;
    Square(plate, 0);
    deck.sharedMesh(&plate);
    liftBody.MovePosition({5, 2, 0});
    world.Step();
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.Get(), &deck);
    EXPECT_NEAR(hit.point.y, 2, 1e-4);
}

// Rays meet a convex mesh on its own faces, sharp edges and all, and pass out of one they start in.
TEST(PhysicsMesh, RaysMeetAConvexMeshExactlyAndLeaveOneTheyStartIn) {
    test::World world;
    auto& go = Spawn("wedge", {0, 0, 5});
    go.transform().rotation(Quat::Euler(0, 90, 0));
    auto& wedge = go.AddComponent<MeshCollider>();
    wedge.convex(true);
    // A wedge: a square base of side 2 at y = 0 rising to a ridge at y = 1 along the local x axis,
    // which the turn lays along the world z axis.
    wedge.SetGeometry({{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {-1, 1, 0}, {1, 1, 0}}, {});
    struct Case {
        Vector3 origin, direction;
        float distance;
        Vector3 normal;
    };
    const float slope = 1 / std::sqrt(2.f);
    const Case cases[] = {
        {{-5, 0.5f, 5}, {1, 0, 0}, 4.5f, {-slope, slope, 0}},   // onto a sloped face
        {{0.5f, 5, 5}, {0, -1, 0}, 4.5f, {slope, slope, 0}},    // onto the other from above
        {{0, 0.5f, 0}, {0, 0, 1}, 4, {0, 0, -1}},               // an end face
        {{0, -5, 5.5f}, {0, 1, 0}, 5, {0, -1, 0}},              // into the base from below
        {{3, 0.1f, 5.99f}, {-1, 0, 0}, 2.1f, {slope, slope, 0}},   // by a sharp corner
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit, 20)) << c.distance;
        EXPECT_EQ(hit.collider.Get(), &wedge);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4) << c.distance;
    }
    EXPECT_FALSE(Physics::Raycast({0, 0.2f, 5}, {0, 0, 1}, 20));   // from inside, with nothing behind
    EXPECT_FALSE(Physics::Raycast({0, 1.2f, 0}, {0, 0, 1}, 20));   // just over the ridge
}

}  // namespace
