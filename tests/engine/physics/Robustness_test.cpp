// Bodies and joints under awkward changes: shapeless colliders, same-frame moves, poses that are
// not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::AddBox;
using test::AddSphere;
using test::Spawn;

namespace {

// A collider without geometry still holds a link to its body, so that link must be dropped when
// the body goes. The body goes in two ways, by being switched off or with its whole object, and
// each gets a new world.
TEST(PhysicsRobustness, AShapelessColliderOutlivesItsBody) {
    for (bool destroyObject : {false, true}) {
        test::World world;
        auto& go = Spawn("thing", {0, 0, 0});
        auto& rb = AddBody(go, 1, true);
        go.AddComponent<MeshCollider>();   // no geometry: nothing to collide with
        world.Step();
        if (destroyObject)
            Destroy(&go);
        else
            rb.SetEnabled(false);
        world.StepFrames(2);   // the collider must not reach the freed body (ASan)
        SUCCEED();
    }
}

// A joint works out its anchor on the connected body from where both bodies are. Transforms
// written earlier in the same frame must count, although no step has yet passed them on to the
// physics.
TEST(PhysicsRobustness, AJointMadeInTheFrameOfAMoveHitchesAtTheNewPlace) {
    test::World world;
    auto& car = Spawn("car", {0, 5, 0});
    AddBox(car);
    auto& carBody = AddBody(car, 10, false, false);
    auto& trailer = Spawn("trailer", {0, 5, -3});
    AddBox(trailer);
    AddBody(trailer, 5, false, false);
    // This step gives both bodies a simulated pose at the old place, so there is a stale pose that
    // the joint could wrongly pick up.
    world.Step();
    car.transform().position({50, 5, 0});
    trailer.transform().position({50, 5, -4});
    auto& j = trailer.AddComponent<ConfigurableJoint>();
    j.anchor({0, 0, 1.5f});
    j.connectedBody(&carBody);
    j.xMotion(ConfigurableJointMotion::Locked);
    j.yMotion(ConfigurableJointMotion::Locked);
    j.zMotion(ConfigurableJointMotion::Locked);
    world.StepFrames(20);
    // The trailer's anchor lies at z -4 + 1.5 = -2.5, and the car is at z 0, which gives -2.5 in
    // the car's space. The trailer's old z of -3 would have given -1.5.
    EXPECT_NEAR(j.connectedAnchor().z, -2.5f, 1e-3);
    // A joint hitched at the right spot has nothing to correct, so the distance stays at the 4
    // units set by the writes.
    EXPECT_NEAR(Vec::Distance(car.transform().position(), trailer.transform().position()), 4, 0.05);
}

// A NaN position is caught at the step and replaced by the last good pose, with one error logged.
TEST(PhysicsRobustness, APoseThatIsNotANumberIsUndone) {
    test::World world;
    LogCapture log;
    auto& ball = Spawn("ball", {0, 2, 0});
    AddSphere(ball);
    AddBody(ball, 1, true);
    // The first step establishes the good pose that the next one falls back to.
    world.Step();
    ball.transform().position({std::numeric_limits<float>::quiet_NaN(), 2, 0});
    world.Step();
    EXPECT_EQ(ball.transform().position(), Vector3(0, 2, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    RaycastHit hit;
    // The query must still find the ball, which shows that the bad value did not stay behind in
    // the physics scene.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
}

}  // namespace

namespace {

// Both spheres enter the zone in the same step. The handler for the first switches the second off
// while its enter is still waiting, so the zone must hear nothing about it: an exit without an
// enter would upset code that pairs the two.
TEST(PhysicsRobustness, APartnerSwitchedOffBeforeItsEnterGetsNoExit) {
    test::World world;
    auto& zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {4, 4, 4}, true);
    auto& zoneLog = zone.AddComponent<test::PhysicsRecorder>();
    auto& a = Spawn("a", {0, 0, 0});
    AddSphere(a, 0.5f);
    AddBody(a, 1, true);
    auto& b = Spawn("b", {1, 0, 0});
    AddSphere(b, 0.5f);
    AddBody(b, 1, true);
    zoneLog.onEnter = [&](Collider& other) {
        if (other.name() == "a") b.SetActive(false);
    };
    world.Step();
    // The whole list is compared, so a late "enter b" fails the test just as a stray exit would.
    EXPECT_EQ(zoneLog.calls, (std::vector<std::string>{"enter a"}));
}

}  // namespace
