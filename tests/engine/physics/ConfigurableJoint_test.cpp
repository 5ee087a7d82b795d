/*
 * Simulates bodies tied by a ConfigurableJoint and checks the result through positions and the
 * log. The joint links an anchor on its own object to one on a connected body, or to a fixed point
 * in the world when there is none. It needs a Rigidbody on its own object and waits until there is
 * one, so components may be added in different orders. Locked axes should keep the two anchors
 * together while the bodies move.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::AddBox;
using test::Spawn;

namespace {

class PhysicsJoint : public ::testing::Test {
protected:
    void SetUp() override {
        // The slab is 1 thick with its centre at -0.5, so its top lies at y = 0.
        auto& ground = Spawn("ground", {0, -0.5f, 0});
        AddBox(ground, {400, 1, 400});
    }
    test::World world;
};

TEST_F(PhysicsJoint, ATrailerOnAHitchFollowsAPulledCar) {
    auto& car = Spawn("car", {0, 0.5f, 0});
    AddBox(car, {2, 1, 4});
    auto& carBody = AddBody(car, 1000);
    // Like a spawned trailer: a child of the car, its joint enabled before it is hitched.
    auto& trailer = Spawn("trailer", {0, 0.5f, -5.5f}, 0, &car);
    AddBox(trailer, {2, 1, 3});
    AddBody(trailer, 300);
    auto& hitch = trailer.AddComponent<ConfigurableJoint>();
    hitch.anchor({0, 0, 2.5f});
    world.Step();
    // Turned off before the connected anchor is set, so that the value given below is the one that
    // counts.
    hitch.autoConfigureConnectedAnchor(false);
    hitch.connectedBody(&carBody);
    // Both anchors start at the same point: the car's is at z = 0 - 3 and the trailer's at -5.5 +
    // 2.5, each -3.
    hitch.connectedAnchor({0, 0, -3});
    hitch.xMotion(ConfigurableJointMotion::Locked);
    hitch.yMotion(ConfigurableJointMotion::Locked);
    hitch.zMotion(ConfigurableJointMotion::Locked);
    hitch.angularXMotion(ConfigurableJointMotion::Limited);
    hitch.lowAngularXLimit(-20);
    hitch.highAngularXLimit(20);
    hitch.angularZMotion(ConfigurableJointMotion::Locked);   // free to swing about y only

    // The sum of the two anchor offsets, 3 + 2.5, true while car and trailer are in line. A swing
    // shortens it a little: at 20 degrees the distance is about 5.42, still within the 0.15
    // allowed.
    const float hitchDistance = 5.5f;
    for (int step = 0; step < 150; ++step) {
        // The sideways push lasts for the first 100 steps; after that the car is just pulled
        // forward.
        carBody.AddForce({step < 100 ? 3000.f : 0.f, 0, 20000});
        world.Step();
        const float d = Vec::Distance(car.transform().position(), trailer.transform().position());
        ASSERT_NEAR(d, hitchDistance, 0.15) << "step " << step;
    }
    const Vector3 c = car.transform().position();
    const Vector3 t = trailer.transform().position();
    EXPECT_GT(c.z, 20);
    EXPECT_GT(t.z, 15);
    EXPECT_GT(t.x, 0.1f);   // it swung after the car's drift to the side
    EXPECT_NEAR(t.y, 0.5f, 0.1);
    // The hitch points stay together.
    const Vector3 hitchOnCar = car.transform().TransformPoint({0, 0, -3});
    const Vector3 hitchOnTrailer = trailer.transform().TransformPoint({0, 0, 2.5f});
    EXPECT_LT(Vec::Distance(hitchOnCar, hitchOnTrailer), 0.1f);
}

TEST_F(PhysicsJoint, WithoutAConnectedBodyTheJointHoldsToTheWorld) {
    auto& lamp = Spawn("lamp", {0, 10, 0});
    AddBox(lamp, {0.5f, 0.5f, 0.5f});
    auto& body = AddBody(lamp, 2);
    auto& rope = lamp.AddComponent<ConfigurableJoint>();
    rope.anchor({0, 2, 0});   // hung from a point 2 above it
    rope.xMotion(ConfigurableJointMotion::Locked);
    rope.yMotion(ConfigurableJointMotion::Locked);
    rope.zMotion(ConfigurableJointMotion::Locked);
    // An impulse of 4 on a mass of 2 starts the lamp at 2 m/s, enough to swing it without lifting
    // it far.
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    world.RunFor(2);
    // With no connected body the anchor is a world position: the lamp's 10 plus the 2 above it.
    EXPECT_EQ(rope.connectedAnchor(), Vector3(0, 12, 0));   // set when the joint was made
    EXPECT_NEAR(Vec::Distance(lamp.transform().position(), {0, 12, 0}), 2, 0.05);
    EXPECT_GT(lamp.transform().position().y, 9.9f);

    rope.SetEnabled(false);   // let go
    world.RunFor(1);
    // A second of free fall is about 5 m, which takes the lamp well below 7; still hung, it could
    // not get below 10.
    EXPECT_LT(lamp.transform().position().y, 7);
}

TEST_F(PhysicsJoint, AJointWaitsForItsBodiesAndGoesWithThem) {
    LogCapture log;
    auto& lamp = Spawn("lamp", {0, 10, 0});
    AddBox(lamp, {0.5f, 0.5f, 0.5f});
    auto& rope = lamp.AddComponent<ConfigurableJoint>();
    rope.anchor({0, 2, 0});
    rope.xMotion(ConfigurableJointMotion::Locked);
    rope.yMotion(ConfigurableJointMotion::Locked);
    rope.zMotion(ConfigurableJointMotion::Locked);
    auto& hook = Spawn("hook", {0, 12, 0});
    AddBox(hook, {0.2f, 0.2f, 0.2f});
    world.Step();
    // The hook's body is kinematic, so the lamp's weight does not pull it down. The lamp has no
    // body yet, and the joint goes on waiting.
    auto& hookBody = AddBody(hook, 1, true);
    rope.connectedBody(&hookBody);
    world.Step();
    auto& lampBody = AddBody(lamp, 2);   // the joint is made now, tied to the hook
    lampBody.AddForce({4, 0, 0}, ForceMode::Impulse);
    world.RunFor(2);
    EXPECT_NEAR(Vec::Distance(lamp.transform().position(), {0, 12, 0}), 2, 0.05);

    Destroy(&hookBody);   // made again, tied to the world where the hook was
    world.RunFor(1);
    EXPECT_NEAR(Vec::Distance(lamp.transform().position(), {0, 12, 0}), 2, 0.05);
    // The joint component stays behind without a body to act on, and that must not log an error.
    Destroy(&lampBody);
    world.Step();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(PhysicsJoint, AJointWithoutABodyOnItsObjectIsReportedOnceAndDoesNothing) {
    LogCapture log;
    auto& post = Spawn("post", {0, 1, 0});
    post.AddComponent<ConfigurableJoint>();
    for (int i = 0; i < 3; ++i) {
        auto& crate = Spawn("crate", {static_cast<float>(i) * 3, 5, 0});
        AddBox(crate);
        AddBody(crate);   // every new body makes the world look at waiting joints again
        world.Step();
    }
    // The joint is looked at again for each of the three crates, yet it warns once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("ConfigurableJoint on 'post' needs a Rigidbody on its object"));
}

}  // namespace
