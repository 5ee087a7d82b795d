#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

using namespace engine;
using test::AddBody;
using test::AddBox;
using test::AddSphere;
using test::PhysicsRecorder;
using test::Spawn;

namespace {

using Calls = std::vector<std::string>;

class PhysicsTriggers : public ::testing::Test {
protected:
    // A trigger zone with a recorder, and a kinematic ball with one inside it.
    void SetUp() override {
        auto& zone = Spawn("zone", {0, 0, 0});
        AddBox(zone, {4, 4, 4}, true);
        zoneLog = &zone.AddComponent<PhysicsRecorder>();
        ball = &Spawn("ball", {0, 0, 0});
        AddSphere(*ball, 0.5f);
        AddBody(*ball, 1, true);
        ballLog = &ball->AddComponent<PhysicsRecorder>();
    }
    test::World world;
    PhysicsRecorder* zoneLog = nullptr;
    PhysicsRecorder* ballLog = nullptr;
    GameObject* ball = nullptr;
};

TEST_F(PhysicsTriggers, EnterThenStayEveryStepThenExitWhenTheOtherIsDestroyed) {
    world.StepFrames(3);
    EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "stay ball", "stay ball"}));
    EXPECT_EQ(ballLog->calls, (Calls{"enter zone", "stay zone", "stay zone"}));

    Destroy(ball);
    world.Step();   // the destroy happens at the end of this frame
    EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "stay ball", "stay ball", "stay ball", "exit ball"}));
    world.StepFrames(2);
    EXPECT_EQ(zoneLog->Count("exit ball"), 1);
    EXPECT_EQ(zoneLog->calls.size(), 5u);
}

TEST_F(PhysicsTriggers, LeavingDisablingOrDeactivatingEndsThePairOnce) {
    struct Case {
        const char* name;
        std::function<void(GameObject&)> end, resume;
    };
    const Case cases[] = {
        {"moved away", [](GameObject& b) { b.transform().position({10, 0, 0}); },
         [](GameObject& b) { b.transform().position({0, 0, 0}); }},
        {"collider disabled", [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
         [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(true); }},
        {"object deactivated", [](GameObject& b) { b.SetActive(false); }, [](GameObject& b) { b.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.Step();
        zoneLog->calls.clear();
        c.end(*ball);
        world.StepFrames(2);
        EXPECT_EQ(zoneLog->calls, (Calls{"exit ball"}));
        c.resume(*ball);
        world.Step();
        EXPECT_EQ(zoneLog->calls, (Calls{"exit ball", "enter ball"}));
    }
}

TEST_F(PhysicsTriggers, AColliderLeavingEndsAllItsOwnPairsAtOnceAndNoOthers) {
    // The ball is the younger collider in its pair with the zone and the older in its pair with a
    // zone made after it; a second ball keeps its pairs with both zones.
    auto& late = Spawn("late", {0, 0, 0});
    AddBox(late, {4, 4, 4}, true);
    auto& lateLog = late.AddComponent<PhysicsRecorder>();
    auto& other = Spawn("other", {0, 0, 0});
    AddSphere(other, 0.5f);
    AddBody(other, 1, true);
    world.Step();
    zoneLog->calls.clear();
    lateLog.calls.clear();
    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_EQ(zoneLog->calls, (Calls{"exit ball"}));   // before any step
    EXPECT_EQ(lateLog.calls, (Calls{"exit ball"}));
    world.StepFrames(2);
    EXPECT_EQ(zoneLog->calls, (Calls{"exit ball", "stay other", "stay other"}));
    EXPECT_EQ(lateLog.calls, (Calls{"exit ball", "stay other", "stay other"}));
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    Destroy(&other);
    world.Step();
    EXPECT_EQ(zoneLog->Count("enter ball"), 1);
    EXPECT_EQ(zoneLog->Count("exit other"), 1);
    EXPECT_EQ(lateLog.Count("exit other"), 1);
}

TEST_F(PhysicsTriggers, CallbacksReachTheBodysObjectAndTriggersMeetTriggers) {
    // A trigger on a child of the ball's body reports to the child's and the body's components,
    // disabled ones too (as on the platform, so a component can switch itself on in response).
    auto& sensor = Spawn("sensor", {0, 0, 0}, 0, ball);
    AddSphere(sensor, 0.3f, true);
    auto& sensorLog = sensor.AddComponent<PhysicsRecorder>();
    sensorLog.SetEnabled(false);
    world.Step();
    EXPECT_EQ(sensorLog.calls, (Calls{"enter zone"}));   // never its own body's ball collider
    EXPECT_EQ(ballLog->calls, (Calls{"enter zone", "enter zone"}));
    EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "enter sensor"}));
}

TEST_F(PhysicsTriggers, TwoStaticCollidersNeverPair) {
    auto& rock = Spawn("rock", {1, 0, 0});
    AddBox(rock);
    auto& rockLog = rock.AddComponent<PhysicsRecorder>();
    world.StepFrames(2);
    EXPECT_TRUE(rockLog.calls.empty());
    EXPECT_EQ(zoneLog->Count("enter rock"), 0);
}

TEST_F(PhysicsTriggers, ACallbackThatSwitchesThePartnerOffEndsThePairAtOnce) {
    // The zone's first recorder switches the ball off on entry; it hears the exit, and nobody that
    // was never told of the enter hears of the pair at all.
    auto& second = zoneLog->gameObject().AddComponent<PhysicsRecorder>();
    zoneLog->onEnter = [&](Collider& other) { other.gameObject().SetActive(false); };
    world.Step();
    EXPECT_EQ(zoneLog->calls, (Calls{"enter ball", "exit ball"}));
    EXPECT_TRUE(second.calls.empty());
    EXPECT_TRUE(ballLog->calls.empty());   // switched off before its turn
    world.StepFrames(2);
    EXPECT_EQ(zoneLog->calls.size(), 2u);
}

TEST_F(PhysicsTriggers, APartnerSwitchedOffOrDestroyedInACallbackIsGoneFromQueriesAtOnce) {
    for (bool destroy : {false, true}) {
        std::vector<size_t> found;
        zoneLog->onEnter = [&](Collider& other) {
            if (destroy)
                Lifecycle::DestroyObjectNow(other.gameObject());
            else
                other.SetEnabled(false);
            found.push_back(Physics::OverlapSphere({0, 0, 0}, 0.1f).size());   // the zone alone
        };
        world.Step();
        EXPECT_EQ(found, (std::vector<size_t>{1})) << destroy;
        EXPECT_EQ(zoneLog->Count("exit ball"), destroy ? 2 : 1) << destroy;
        world.Step();
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u) << destroy;
        if (!destroy) {   // the ball again, with a collider of its own
            ball = &Spawn("ball", {0, 0, 0});
            AddSphere(*ball, 0.5f);
            AddBody(*ball, 1, true);
        }
    }
}

TEST_F(PhysicsTriggers, AColliderSwitchedBackOnByTheExitOfItsOwnLeaveCanStillLeave) {
    // The zone switches the ball's collider back on as it hears it leave: the ball is in the world
    // again, and switched off once more, or destroyed, it leaves it.
    for (bool destroy : {false, true}) {
        world.Step();
        auto* sphere = ball->GetComponent<SphereCollider>();
        bool again = true;
        zoneLog->onExit = [&](Collider& other) {
            if (std::exchange(again, false)) other.SetEnabled(true);
        };
        sphere->SetEnabled(false);
        EXPECT_TRUE(sphere->isActiveAndEnabled()) << destroy;
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 2u) << destroy;
        if (destroy)
            Lifecycle::DestroyObjectNow(*ball);
        else
            sphere->SetEnabled(false);
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u) << destroy;   // the zone alone
        world.Step();
        EXPECT_EQ(zoneLog->Count("exit ball"), destroy ? 2 : 1) << destroy;   // one for each ball
        zoneLog->onExit = nullptr;
        if (!destroy) Destroy(ball);
        world.Step();
        ball = &Spawn("ball", {0, 0, 0});
        AddSphere(*ball, 0.5f);
        AddBody(*ball, 1, true);
    }
}

TEST_F(PhysicsTriggers, ATriggerFlagSetAtRunTimeTakesEffect) {
    auto& wall = Spawn("wall", {0, 0, 0});
    auto& wallBox = AddBox(wall, {1, 1, 1});
    auto& wallLog = wall.AddComponent<PhysicsRecorder>();
    world.Step();
    EXPECT_EQ(wallLog.Count("enter ball"), 0);   // solid against kinematic: no trigger, no contact
    wallBox.isTrigger(true);
    world.Step();
    EXPECT_EQ(wallLog.calls, (Calls{"enter ball"}));
    wallBox.isTrigger(false);
    world.Step();
    EXPECT_EQ(wallLog.calls, (Calls{"enter ball", "exit ball"}));
}

TEST(PhysicsPairCache, ObjectsLeavingInAnyOrderTakeExactlyTheirOwnPairs) {
    // Three kinematic balls, each in a zone of its own and all in one large zone: six pairs.
    test::World world;
    auto& large = Spawn("large", {5, 0, 0});
    AddBox(large, {20, 4, 4}, true);
    std::vector<GameObject*> zones, balls;
    for (int i = 0; i < 3; ++i) {
        zones.push_back(&Spawn("zone", {static_cast<float>(i) * 5, 0, 0}));
        AddBox(*zones.back(), {2, 2, 2}, true);
        balls.push_back(&Spawn("ball", {static_cast<float>(i) * 5, 0, 0}));
        AddSphere(*balls.back());
        AddBody(*balls.back(), 1, true);
    }
    world.Step();
    auto pairs = [] { return PhysicsWorld::Get().bulletWorld().getPairCache()->getNumOverlappingPairs(); };
    ASSERT_EQ(pairs(), 6);
    // Taken out at once, each with its own pairs only.
    balls[1]->SetActive(false);
    EXPECT_EQ(pairs(), 4);
    zones[0]->SetActive(false);
    EXPECT_EQ(pairs(), 3);
    large.SetActive(false);
    EXPECT_EQ(pairs(), 1);
    world.Step();
    EXPECT_EQ(pairs(), 1);
    for (GameObject* go : {&large, zones[0], balls[1]}) go->SetActive(true);
    world.Step();
    EXPECT_EQ(pairs(), 6);
}

TEST(PhysicsContacts, ADropReportsTheOtherColliderBodyAndImpactVelocity) {
    test::World world;
    auto& ground = Spawn("ground", {0, -0.5f, 0});
    AddBox(ground, {20, 1, 20});
    auto& groundLog = ground.AddComponent<PhysicsRecorder>();
    auto& stone = Spawn("stone", {0, 2, 0});
    AddSphere(stone, 0.5f);
    auto& stoneBody = AddBody(stone, 30);
    auto& stoneLog = stone.AddComponent<PhysicsRecorder>();

    world.RunFor(1.5);
    ASSERT_EQ(stoneLog.calls, (Calls{"hit ground"}));
    ASSERT_EQ(groundLog.calls, (Calls{"hit stone"}));
    const Collision& seenByGround = groundLog.collisions[0];
    EXPECT_EQ(seenByGround.rigidbody.Get(), &stoneBody);
    EXPECT_EQ(seenByGround.gameObject(), &stone);
    EXPECT_FLOAT_EQ(seenByGround.rigidbody->mass(), 30);
    // Fallen 1.5 units: about sqrt(2 g h) = 5.4 units a second, the ground's view of it upward.
    EXPECT_NEAR(seenByGround.relativeVelocity.y, 5.4f, 0.4f);
    ASSERT_EQ(seenByGround.contacts.size(), 1u);
    EXPECT_NEAR(seenByGround.contacts[0].point.y, 0, 0.05);
    EXPECT_NEAR(seenByGround.contacts[0].normal.y, -1, 1e-3);   // toward the ground
    const Collision& seenByStone = stoneLog.collisions[0];
    EXPECT_FALSE(seenByStone.rigidbody);
    EXPECT_NEAR(seenByStone.relativeVelocity.y, -5.4f, 0.4f);
    EXPECT_NEAR(seenByStone.contacts[0].normal.y, 1, 1e-3);
    EXPECT_NEAR(stone.transform().position().y, 0.5f, 0.05);   // resting on the ground
}

TEST(PhysicsLayerMatrix, IgnoringALayerPairWorksBothWaysForBodiesAndTriggers) {
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        test::World world;
        const int crates = 8, floor = 9;
        if (swapped)
            Physics::IgnoreLayerCollision(floor, crates);
        else
            Physics::IgnoreLayerCollision(crates, floor);
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(crates, floor));
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(floor, crates));
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(crates, crates));

        auto& ground = Spawn("ground", {0, -0.5f, 0}, floor);
        AddBox(ground, {20, 1, 20});
        auto& zone = Spawn("zone", {5, 1, 0}, floor);
        AddBox(zone, {3, 3, 3}, true);
        auto& zoneLog = zone.AddComponent<PhysicsRecorder>();
        auto& ignored = Spawn("ignored", {5.8f, 1, 0}, crates);   // starts inside the zone
        AddBox(ignored);
        AddBody(ignored);
        auto& kept = Spawn("kept", {4.2f, 1, 0}, 0);
        AddBox(kept);
        AddBody(kept);

        world.RunFor(1);
        EXPECT_LT(ignored.transform().position().y, -2);   // fell through the floor
        EXPECT_NEAR(kept.transform().position().y, 0.5f, 0.05);
        EXPECT_EQ(zoneLog.Count("enter kept"), 1);
        EXPECT_EQ(zoneLog.Count("enter ignored"), 0);
        // Queries go by their own mask, not by the matrix.
        EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, 1 << floor));

        Physics::IgnoreLayerCollision(crates, floor, false);
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(floor, crates));
    }
    test::World world;
    LogCapture log;
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_TRUE(log.Contains("IgnoreLayerCollision: layer numbers must be between 0 and 31 (got 3 and 32)"));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(3, 31));
}

// A small busy scene: a stack, a falling body, a pushed one and a hinged pair.
std::vector<float> RunBusyScene() {
    test::World world;
    auto& ground = Spawn("ground", {0, -0.5f, 0});
    AddBox(ground, {40, 1, 40});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 5; ++i) {
        auto& crate = Spawn("crate", {0.05f * static_cast<float>(i), 0.5f + 1.01f * static_cast<float>(i), 0});
        crate.transform().rotation(Quat::Euler(0, 7.f * static_cast<float>(i), 0));
        AddBox(crate);
        AddBody(crate, 1 + static_cast<float>(i));
        bodies.push_back(&crate);
    }
    auto& ball = Spawn("ball", {0.3f, 8, 0.2f});
    AddSphere(ball);
    AddBody(ball, 3);
    bodies.push_back(&ball);
    auto& sled = Spawn("sled", {5, 0.5f, 0});
    AddBox(sled, {2, 1, 1});
    auto& sledBody = AddBody(sled, 10);
    bodies.push_back(&sled);
    auto& towed = Spawn("towed", {8, 0.5f, 0});
    AddBox(towed, {2, 1, 1});
    AddBody(towed, 5);
    auto& joint = towed.AddComponent<ConfigurableJoint>();
    joint.connectedBody(&sledBody);
    joint.anchor({-1.5f, 0, 0});
    joint.xMotion(ConfigurableJointMotion::Locked);
    joint.yMotion(ConfigurableJointMotion::Locked);
    joint.zMotion(ConfigurableJointMotion::Locked);
    bodies.push_back(&towed);

    std::vector<float> poses;
    for (int step = 0; step < 600; ++step) {
        if (step < 200) sledBody.AddForce({0, 0, 200});
        world.Step(0.02);
    }
    for (GameObject* b : bodies) {
        const Vector3 p = b->transform().position();
        const Quaternion q = b->transform().rotation();
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

TEST(PhysicsDeterminism, TheSameStepsInTwoFreshWorldsGiveIdenticalTransforms) {
    const std::vector<float> first = RunBusyScene();
    const std::vector<float> second = RunBusyScene();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "value " << i;
    // The scene did move: the sled was pulled along z and the ball fell.
    EXPECT_GT(first[6 * 7 + 2], 5.f);
    EXPECT_LT(first[5 * 7 + 1], 7.f);
}

}  // namespace
