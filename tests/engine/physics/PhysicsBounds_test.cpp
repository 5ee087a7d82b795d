// Kinematic bodies at rest keep the bounds they have until they are placed again: every way of
// placing one must bring its bounds along, and one that rests must keep its pairs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::AddBox;
using test::PhysicsRecorder;
using test::Spawn;

namespace {

// What a ray straight down at x meets, if anything.
std::string Below(float x) {
    RaycastHit hit;
    if (!Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit, 20)) return "none";
    return hit.collider->name();
}

}  // namespace

TEST(PhysicsBounds, ARestingKinematicBodyPlacedAgainIsFoundWhereItWentAndNotWhereItWas) {
    struct Case {
        const char* name;
        std::function<void(GameObject&, Rigidbody&)> place;   // to x = 20
        bool stepAfter;
    };
    const std::vector<Case> cases = {
        {"its transform written", [](GameObject& go, Rigidbody&) { go.transform().position({20, 0, 0}); }, true},
        {"its transform rotated and moved",
         [](GameObject& go, Rigidbody&) {
             go.transform().SetPositionAndRotation({20, 0, 0}, Quat::Euler({0, 45, 0}));
         },
         true},
        {"moved by MovePosition", [](GameObject&, Rigidbody& rb) { rb.MovePosition({20, 0, 0}); }, true},
        {"placed through its body", [](GameObject&, Rigidbody& rb) { rb.position({20, 0, 0}); }, false},
        {"placed through its body, then a step", [](GameObject&, Rigidbody& rb) { rb.position({20, 0, 0}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::World world;
        auto& go = Spawn("crate", {0, 0, 0});
        AddBox(go, {2, 2, 2});
        auto& rb = AddBody(go, 1, true);
        world.StepFrames(10);   // long at rest
        ASSERT_EQ(Below(0), "crate");
        c.place(go, rb);
        if (c.stepAfter) world.StepFrames(1);
        EXPECT_EQ(Below(20), "crate");
        EXPECT_EQ(Below(0), "none");
        world.StepFrames(10);   // and stays found there as it rests again
        EXPECT_EQ(Below(20), "crate");
        EXPECT_EQ(Below(0), "none");
    }
}

TEST(PhysicsBounds, ARestingKinematicBodyMadeDynamicFallsWithItsBounds) {
    test::World world;
    auto& go = Spawn("crate", {0, 20, 0});
    AddBox(go, {2, 2, 2});
    auto& rb = AddBody(go, 1, true);
    world.StepFrames(10);
    rb.isKinematic(false);
    world.StepFrames(60);   // over a second of falling: several times its own height
    const float y = go.transform().position().y;
    ASSERT_LT(y, 15.f);
    // Across, at the height it fell to, and at the height it left.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-10, y, 0}, {1, 0, 0}, hit, 20));
    EXPECT_NEAR(hit.point.x, -1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({-10, 20, 0}, {1, 0, 0}, hit, 20));
}

TEST(PhysicsBounds, TriggersKeepAndFindBodiesAtRest) {
    test::World world;
    // A body resting inside a zone stays inside it, step after step.
    auto& zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {4, 4, 4}, true);
    auto& inZone = zone.AddComponent<PhysicsRecorder>();
    auto& resting = Spawn("resting", {0, 0, 0});
    AddBox(resting);
    AddBody(resting, 1, true);
    // A zone moved onto a body long at rest finds it, and loses it when moved off.
    auto& still = Spawn("still", {30, 0, 0});
    AddBox(still);
    AddBody(still, 1, true);
    auto& mover = Spawn("mover", {50, 0, 0});
    AddBox(mover, {4, 4, 4}, true);
    auto& moverLog = mover.AddComponent<PhysicsRecorder>();
    world.StepFrames(40);
    EXPECT_EQ(inZone.Count("enter resting"), 1);
    EXPECT_EQ(inZone.Count("exit resting"), 0);
    EXPECT_GE(inZone.Count("stay resting"), 35);
    EXPECT_TRUE(moverLog.calls.empty());
    mover.transform().position({30, 0, 0});
    world.StepFrames(3);
    EXPECT_EQ(moverLog.Count("enter still"), 1);
    mover.transform().position({50, 0, 0});
    world.StepFrames(3);
    EXPECT_EQ(moverLog.Count("exit still"), 1);
    // Many static objects brought in at once while the bodies rest meet them too.
    std::vector<PhysicsRecorder*> logs;
    for (int i = 0; i < 80; ++i) {
        auto& z = Spawn("late" + std::to_string(i), {i == 0 ? 30.f : 100.f + 3 * i, 0, 0});
        AddBox(z, {4, 4, 4}, true);
        logs.push_back(&z.AddComponent<PhysicsRecorder>());
    }
    world.StepFrames(3);
    EXPECT_EQ(logs[0]->Count("enter still"), 1);
    EXPECT_EQ(logs[0]->Count("exit still"), 0);
    EXPECT_EQ(inZone.Count("exit resting"), 0);
}
