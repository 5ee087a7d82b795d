#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::AddBox;
using test::AddSphere;
using test::Spawn;

namespace {

// The fixture gives each test its own world, so bodies left by one test cannot touch those of the
// next.
class PhysicsBodies : public ::testing::Test {
protected:
    test::World world;
};

// The three spheres stand five units apart so that they cannot touch. They differ only in their
// body flags: dynamic with gravity, dynamic with gravity off, and kinematic. Only the first may
// move.
TEST_F(PhysicsBodies, GravityPullsDynamicBodiesOnly) {
    auto& falling = Spawn("falling", {0, 10, 0});
    AddSphere(falling);
    auto& fallingBody = AddBody(falling);
    auto& floating = Spawn("floating", {5, 10, 0});
    AddSphere(floating);
    AddBody(floating, 1, false, false);
    auto& held = Spawn("held", {10, 10, 0});
    AddSphere(held);
    AddBody(held, 1, true);

    world.RunFor(1);   // 50 fixed steps
    // Semi-implicit Euler over 50 steps of 0.02 s: g dt^2 n (n + 1) / 2 = 5.0 units.
    EXPECT_NEAR(falling.transform().position().y, 10 - 5.003f, 0.01);
    EXPECT_NEAR(fallingBody.velocity().y, -9.81f, 0.01);
    EXPECT_FLOAT_EQ(floating.transform().position().y, 10);
    EXPECT_FLOAT_EQ(held.transform().position().y, 10);

    // Clearing gravity takes away the acceleration but not the speed already gained. The ball
    // falls another 9.81 * 0.02 = 0.196 units in the next step.
    Physics::gravity({0, 0, 0});
    const float y = falling.transform().position().y;
    world.Step();
    EXPECT_NEAR(falling.transform().position().y, y - 9.81f * 0.02f, 1e-3);   // coasts on
}

// Taking bodies out of the simulation must not disturb the ones that stay, wherever the removed
// one stood in the order of creation. The balls are three units apart, so a change of height comes
// from falling and not from contact.
TEST_F(PhysicsBodies, BodiesLeavingInAnyOrderLeaveTheRestFalling) {
    std::vector<GameObject*> balls;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 5; ++i) {
        balls.push_back(&Spawn("ball", {static_cast<float>(i) * 3, 10, 0}));
        AddSphere(*balls.back());
        bodies.push_back(&AddBody(*balls.back()));
    }
    world.Step();
    // From the middle, the front and the back, one a step; one switched off comes back.
    for (size_t i : {2u, 0u, 4u}) {
        bodies[i]->SetEnabled(false);
        world.Step();
    }
    // Ball 0 has to fall again after rejoining. Even from rest, five steps drop it 9.81 * 0.0004 *
    // 15 = 0.059 units, well over the 0.01 asked for below.
    bodies[0]->SetEnabled(true);
    // Balls 2 and 4 stay switched off, so their heights are taken now and must be exactly the same
    // after the five frames.
    const float stopped[2] = {balls[2]->transform().position().y, balls[4]->transform().position().y};
    std::vector<float> before;
    for (GameObject* b : balls) before.push_back(b->transform().position().y);
    world.StepFrames(5);
    for (size_t i : {0u, 1u, 3u}) EXPECT_LT(balls[i]->transform().position().y, before[i] - 0.01f) << i;
    EXPECT_FLOAT_EQ(balls[2]->transform().position().y, stopped[0]);
    EXPECT_FLOAT_EQ(balls[4]->transform().position().y, stopped[1]);
}

// A body whose scale changes is built anew in the sync of the step that follows, and that step
// still moves it: grown where it stands, or where it was moved to in the same frame.
TEST_F(PhysicsBodies, ABodyScaledInAFrameIsBuiltAnewAndStillStepsInThatFrame) {
    for (bool kinematic : {false, true})
        for (bool moved : {false, true}) {
            const std::string name = std::string(kinematic ? "kinematic" : "dynamic") + (moved ? " moved" : "");
            const float x = 10.f * static_cast<float>(2 * kinematic + moved);
            auto& crate = Spawn(name, {x, 10, 0});
            AddBox(crate);
            auto& body = AddBody(crate, 1, kinematic);
            world.Step();
            crate.transform().localScale({2, 2, 2});
            if (moved) crate.transform().position({x, 20, 0});
            world.Step();
            const float y = crate.transform().position().y;
            if (kinematic) {
                EXPECT_FLOAT_EQ(y, moved ? 20 : 10) << name;
            } else {
                EXPECT_NEAR(body.velocity().y, -9.81f * 0.02f * 2, 1e-3) << name;   // fell in both steps
                EXPECT_LT(y, moved ? 20 : 10) << name;
            }
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 30, 0}, {0, -1, 0}, hit, 40)) << name;
            EXPECT_NEAR(hit.distance, 30 - (y + 1), 1e-3) << name;   // its top, grown to twice its size
        }
}

// A kinematic body below a falling one is carried along by its transform: the step's own writes
// move it, and queries find it where it went, not where it hung at the start.
TEST_F(PhysicsBodies, AKinematicBodyBelowAFallingOneIsFoundWhereItsParentTookIt) {
    auto& cart = Spawn("cart", {0, 10, 0});
    AddBox(cart);
    AddBody(cart);
    auto& lamp = Spawn("lamp", {5, 10, 0}, 0, &cart);
    AddBox(lamp);
    AddBody(lamp, 1, true);
    world.StepFrames(30);
    const float y = lamp.transform().position().y;
    ASSERT_LT(y, 9);
    EXPECT_FLOAT_EQ(y, cart.transform().position().y);
    // Moved by a transform, it is found there from the next step on, as any body.
    world.Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 20, 0}, {0, -1, 0}, hit, 30));
    EXPECT_EQ(hit.collider->name(), "lamp");
    EXPECT_NEAR(hit.distance, 20 - (y + 0.5f), 1e-3);
}

// A kinematic body ignores gravity, contacts and forces. It changes place in two ways that differ
// in velocity: a transform write jumps and leaves the velocity at zero, while MovePosition travels
// and has one.
TEST_F(PhysicsBodies, AKinematicBodyMovesOnlyByTransformWritesAndMoves) {
    auto& platform = Spawn("platform", {0, 0, 0});
    AddBox(platform, {4, 1, 4});
    auto& platformBody = AddBody(platform, 1, true);
    auto& crate = Spawn("crate", {0, 3, 0});
    AddBox(crate);
    AddBody(crate, 50);

    // The platform's top is at 0.5 and the crate's half height is 0.5, so the crate's centre comes
    // to rest at 1. Falling two units takes about 0.64 s, which leaves over a second to settle.
    world.RunFor(2);   // the heavy crate lands on it and rests there
    EXPECT_EQ(platform.transform().position(), Vector3(0, 0, 0));
    EXPECT_NEAR(crate.transform().position().y, 1, 0.05);

    // A transform write is a teleport: queries and contacts see it from the next step on.
    platform.transform().position({20, 0, 0});
    world.Step();
    // The platform now spans x 18 to 22, so this ray hits it. The ray at x 1.8 would have met the
    // old span of -2 to 2, yet passes beside the crate, which reaches only to 0.5. It misses only
    // if the old place has been given up.
    EXPECT_TRUE(Physics::Raycast({20, 5, 0}, {0, -1, 0}, 10));
    EXPECT_FALSE(Physics::Raycast({1.8f, 5, 0}, {0, -1, 0}, 10));
    // Had the jump been treated as motion, 20 units in one step would read as 1000 units per
    // second, enough to fling anything in contact.
    EXPECT_EQ(platformBody.velocity(), Vector3(0, 0, 0));

    // MovePosition travels there within one step, with the velocity that takes.
    platformBody.MovePosition({20, 0, 1});
    // The move is carried out by the step, not by the call. One unit in 0.02 s gives the velocity
    // of 50 checked below.
    world.Step();
    EXPECT_NEAR(platform.transform().position().z, 1, 1e-5);
    EXPECT_NEAR(platformBody.velocity().z, 1 / 0.02f, 0.01);
    // Forces do nothing to it.
    platformBody.AddForce({0, 1000, 0}, ForceMode::Impulse);
    // On a dynamic body of mass 1 this impulse would mean 1000 units per second, or 20 units in
    // this step, so a height still at zero shows it was dropped.
    world.Step();
    EXPECT_NEAR(platform.transform().position().y, 0, 1e-6);
}

// A move asked of a kinematic body while its object is inactive is made at its first step.
TEST_F(PhysicsBodies, AKinematicBodyMakesAMoveAskedBeforeItCameIn) {
    auto& lift = Spawn("lift", {0, 0, 0});
    lift.SetActive(false);
    AddBox(lift);
    auto& body = AddBody(lift, 1, true);
    body.MovePosition({0, 0, 3});
    lift.SetActive(true);
    world.Step();
    EXPECT_NEAR(lift.transform().position().z, 3, 1e-5);
}

// Each step gives a kinematic body the velocity of its move since the step before, long at rest
// or not: one given by hand lasts until the next step, and one from a move for that step only.
TEST_F(PhysicsBodies, AKinematicBodyTakesTheVelocityOfItsMoveEachStep) {
    auto& platform = Spawn("platform", {0, 0, 0});
    AddBox(platform, {4, 1, 4});
    auto& body = AddBody(platform, 1, true);
    world.RunFor(1);
    for (bool spin : {false, true}) {
        if (spin)
            body.angularVelocity({0, 2, 0});
        else
            body.velocity({3, 0, 0});
        world.Step();
        EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));
        EXPECT_EQ(body.angularVelocity(), Vector3(0, 0, 0));
        body.MovePosition(platform.transform().position() + Vector3(0, 0, 1));
        world.Step();
        EXPECT_NEAR(body.velocity().z, 1 / 0.02f, 0.01);
        world.RunFor(1);
        EXPECT_EQ(body.velocity(), Vector3(0, 0, 0));
    }
}

// With gravity off the only motion is 0.02 units along x a step, which makes the jump and the kept
// velocity easy to tell apart.
TEST_F(PhysicsBodies, ATransformWriteTeleportsADynamicBodyKeepingItsVelocity) {
    auto& ball = Spawn("ball", {0, 0, 0});
    AddSphere(ball);
    auto& body = AddBody(ball, 1, false, false);
    body.velocity({1, 0, 0});
    world.Step();
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5);
    ball.transform().position({0, 0, 50});
    // The write put x back to 0 and the step adds 0.02 again. A result of 0.04 would mean the body
    // had kept its old place, and 0 would mean it had lost its velocity.
    world.Step();
    EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-5);
    EXPECT_NEAR(ball.transform().position().z, 50, 1e-5);
    EXPECT_NEAR(body.velocity().x, 1, 1e-5);
    EXPECT_NEAR(body.position().z, 50, 1e-5);
}

// Force and Acceleration are scaled by the step time, Impulse and VelocityChange are not. Force
// and Impulse are divided by the mass, the other two are not. A push of 10 on mass 2 therefore
// gives 0.1, 0.2, 5 and 10.
TEST_F(PhysicsBodies, ForceModesActOverTheNextStepOrAtOnce) {
    struct Case {
        ForceMode mode;
        float expectedVelocity;   // after one step, 10 along x on a body of mass 2
    };
    const Case cases[] = {
        {ForceMode::Force, 10.f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.f * 0.02f},
        {ForceMode::Impulse, 10.f / 2},
        {ForceMode::VelocityChange, 10.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        auto& go = Spawn("pushed", {0, 0, 0});
        AddSphere(go);
        auto& body = AddBody(go, 2, false, false);
        body.AddForce({10, 0, 0}, c.mode);
        world.Step();
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4);
        // With neither gravity nor drag at work, a second step may change the velocity only if the
        // push were wrongly applied again.
        world.Step();   // applied for one step only
        EXPECT_NEAR(body.velocity().x, c.expectedVelocity, 1e-4);
        // The next case spawns at the same spot, so the old sphere is destroyed and a step is run
        // first. Otherwise the two could overlap and push each other.
        Destroy(&go);
        world.Step();
    }
}

TEST_F(PhysicsBodies, ConstraintsFreezeAxesAndDragSlowsDown) {
    auto& go = Spawn("rolling", {0, 5, 0});
    AddSphere(go);
    auto& body = AddBody(go);
    // Gravity stays on and a torque is added below, so both frozen parts are put to the test: the
    // height must hold at exactly 5 and the rotation at identity, while x stays free and covers 3
    // units in 1 s.
    body.constraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    body.AddForce({3, 0, 0}, ForceMode::VelocityChange);
    body.AddTorque({0, 0, 5}, ForceMode::Impulse);
    world.RunFor(1);
    EXPECT_FLOAT_EQ(go.transform().position().y, 5);
    EXPECT_NEAR(go.transform().position().x, 3, 1e-3);
    EXPECT_EQ(go.transform().rotation(), Quat::Identity);

    // Drag takes v / (1 + drag dt) off each step.
    body.drag(2);
    // One step with drag 2 leaves 3 / 1.04 = 2.885 of the speed.
    world.Step();
    EXPECT_NEAR(body.velocity().x, 3 / (1 + 2 * 0.02f), 1e-3);
}

// A collider belongs to the nearest body at or above it in the hierarchy. The two boxes therefore
// make up the cart, which has no collider of its own, while the rider's sphere stops at the
// rider's own body.
TEST_F(PhysicsBodies, ChildCollidersFormOneBodyDownToTheNextBody) {
    auto& cart = Spawn("cart", {0, 5, 0});
    auto& cartBody = AddBody(cart, 10, false, false);
    // Spawn takes world positions even under a parent: this box at x -2 and the cart at x 0 are
    // the two units apart that are measured later.
    auto& left = Spawn("left", {-2, 5, 0}, 0, &cart);
    AddBox(left);
    auto& right = Spawn("right", {2, 5, 0}, 0, &cart);
    AddBox(right);
    auto& rider = Spawn("rider", {0, 7, 0}, 0, &cart);   // a body of its own under the cart
    AddSphere(rider);
    auto& riderBody = AddBody(rider, 1, true);

    EXPECT_EQ(left.GetComponent<BoxCollider>()->attachedRigidbody(), &cartBody);
    EXPECT_EQ(rider.GetComponent<SphereCollider>()->attachedRigidbody(), &riderBody);

    cartBody.velocity({0, 0, 1});
    // The two equal boxes balance about the cart's origin, so the cart spins in place and its own
    // position moves only by the 1 unit along z.
    cartBody.angularVelocity({0, 1, 0});
    world.RunFor(1);
    // The children turned and moved with the cart, two units from its centre.
    EXPECT_NEAR(Vec::Distance(left.transform().position(), cart.transform().position()), 2, 1e-3);
    EXPECT_NEAR(cart.transform().position().z, 1, 1e-3);
    RaycastHit hit;
    const Vector3 r = right.transform().position();
    // The ray is aimed at where the box is now, after the turn, so a hit shows that the collision
    // shapes followed the transforms. The hit names the child's collider but reports the cart's
    // body.
    ASSERT_TRUE(Physics::Raycast(r + Vector3(0, 10, 0), {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider->name(), "right");
    EXPECT_EQ(hit.rigidbody(), &cartBody);
}

// A collider follows the body it belongs to through every change of the hierarchy between them:
// moves above and below, a new parent (another body, or none), and a body enabled between them.
TEST_F(PhysicsBodies, AColliderFollowsWhatItBelongsToThroughHierarchyChanges) {
    auto& sled = Spawn("sled", {0, 0, 0});
    auto& sledBody = AddBody(sled, 1, true);
    auto& cart = Spawn("cart", {20, 0, 0});
    auto& cartBody = AddBody(cart, 1, true);
    auto& arm = Spawn("arm", {0, 0, 0}, 0, &sled);
    auto& crate = Spawn("crate", {0, 0, 5}, 0, &arm);
    AddBox(crate);
    world.Step();

    // What a ray straight down at (x, z) meets, and the body it belongs to.
    auto below = [](float x, float z, Rigidbody** body = nullptr) -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 20)) return "";
        if (body) *body = hit.rigidbody();
        return hit.collider->name();
    };
    Rigidbody* body = nullptr;
    sled.transform().position({0, 0, 2});   // the body moves: the crate with it
    world.Step();
    EXPECT_EQ(below(0, 7, &body), "crate");
    EXPECT_EQ(body, &sledBody);
    EXPECT_EQ(below(0, 5), "");

    arm.transform().localPosition({3, 0, 0});   // between the body and the crate
    world.Step();
    EXPECT_EQ(below(3, 7), "crate");
    EXPECT_EQ(below(0, 7), "");

    crate.transform().SetParent(&cart.transform());   // another body's now, where it stood
    sled.transform().position({0, 0, -20});
    world.Step();
    EXPECT_EQ(below(3, 7, &body), "crate");
    EXPECT_EQ(body, &cartBody);
    cart.transform().position({22, 0, 0});
    world.Step();
    EXPECT_EQ(below(5, 7), "crate");

    crate.transform().SetParent(nullptr);   // static: the cart leaves it behind
    cart.transform().position({30, 0, 0});
    world.Step();
    EXPECT_EQ(below(5, 7, &body), "crate");
    EXPECT_EQ(body, nullptr);

    crate.transform().SetParent(&cart.transform());   // from static onto a body, where it stands
    world.Step();
    cart.transform().position({32, 0, 0});
    world.Step();
    EXPECT_EQ(below(7, 7, &body), "crate");
    EXPECT_EQ(body, &cartBody);

    crate.transform().SetParent(&arm.transform());   // back on the sled, below a body of its own
    auto& armBody = AddBody(arm, 1, true);
    world.Step();
    EXPECT_EQ(below(7, 7, &body), "crate");
    EXPECT_EQ(body, &armBody);
    sled.transform().position({0, 0, -18});   // the arm's body rides along with the sled
    world.Step();
    EXPECT_EQ(below(7, 9), "crate");
    armBody.SetEnabled(false);
    world.Step();
    EXPECT_EQ(below(7, 9, &body), "crate");
    EXPECT_EQ(body, &sledBody);
}

// Both settings must reach a body that is already simulating, not just one being created.
TEST_F(PhysicsBodies, MassAndKinematicChangesAtRunTime) {
    auto& go = Spawn("animal", {0, 5, 0});
    AddSphere(go);
    auto& body = AddBody(go, 80, true);
    world.RunFor(0.2);
    EXPECT_FLOAT_EQ(go.transform().position().y, 5);
    body.isKinematic(false);
    // Ten steps of falling from rest cover 9.81 * 0.0004 * 55 = 0.216 units, so the body ends near
    // 4.78, below the 4.9 limit.
    world.RunFor(0.2);
    EXPECT_LT(go.transform().position().y, 4.9f);
    body.mass(-3);   // kept above zero
    EXPECT_GT(body.mass(), 0);
    body.AddForce({0, 0, 1}, ForceMode::Impulse);
    // An impulse of 1 gives a speed of 1 / mass. A speed over 1000 therefore shows that the
    // refused mass became a tiny positive one, under 0.001, and that the solver uses it as well as
    // the getter.
    world.Step();
    EXPECT_GT(body.velocity().z, 1000);
}

}  // namespace
