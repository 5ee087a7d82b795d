#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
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

// Many rocks on a grid, with zones each holding a kinematic ball and a box falling onto one rock:
// enough at once that the bounds tree is built in one go.
struct Field {
    // The tests name rock 299 as the last one by number, so a change here has to reach their
    // literals too.
    static constexpr int kRocks = 300;
    static constexpr int kZones = 20;
    std::vector<GameObject*> rocks, zones, balls;
    std::vector<PhysicsRecorder*> zoneLogs;
    PhysicsRecorder* boxLog = nullptr;

    // `batch` objects are brought into the world at a time (0: all at once).
    explicit Field(int batch) {
        int made = 0;
        // Counts objects and syncs after every batch-th one. With batch 8 the 340 rocks, zones and
        // balls give 42 syncs, and the last four plus the box wait for the first step. With batch
        // 0 the test short-circuits before the modulo, so there is no division by zero and no
        // sync.
        auto made1 = [&] {
            if (batch > 0 && ++made % batch == 0) Physics::SyncTransforms();
        };
        for (int i = 0; i < kRocks; ++i) {
            rocks.push_back(&Spawn("rock" + std::to_string(i), At(i)));
            AddBox(*rocks.back());
            made1();
        }
        for (int i = 0; i < kZones; ++i) {
            const Vector3 p = At(i) + Vector3(0, 10, 0);
            zones.push_back(&Spawn("zone" + std::to_string(i), p));
            // Zones are 2 wide and 3 apart, which leaves a gap of 1 between neighbours, so a zone
            // meets its own ball and not the next zone's.
            AddBox(*zones.back(), {2, 2, 2}, true);
            zoneLogs.push_back(&zones.back()->AddComponent<PhysicsRecorder>());
            made1();
            balls.push_back(&Spawn("ball" + std::to_string(i), p));
            AddSphere(*balls.back());
            // The body makes the pair possible, since two static colliders never pair; being
            // kinematic, the ball stays inside its zone instead of falling out.
            AddBody(*balls.back(), 1, true);
            made1();
        }
        // The box's underside starts at 1.2 - 0.25 = 0.95 and the rock's top is at 0.5, so it has
        // 0.45 to fall before the first hit.
        auto& box = Spawn("box", At(7) + Vector3(0, 1.2f, 0));
        AddBox(box, {0.5f, 0.5f, 0.5f});
        AddBody(box);
        boxLog = &box.AddComponent<PhysicsRecorder>();
    }
    // Twenty to a row, 3 apart: rock 150 is column 10 of row 7, at (30, 0, 21). The row relies on
    // integer division.
    static Vector3 At(int i) { return {static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3}; }

    // Counts pairs whose bounds overlap, which is not the same as shapes in contact.
    static int Pairs() { return PhysicsWorld::Get().bulletWorld().getPairCache()->getNumOverlappingPairs(); }
    // The rock a ray straight down over rock `i` meets, if any.
    static std::string Below(int i) {
        RaycastHit hit;
        // Starts at height 5, under the zones that begin at 9, so neither zones nor balls can be
        // met; it ends at -5, well below the rocks.
        if (!Physics::Raycast(At(i) + Vector3(0, 5, 0), {0, -1, 0}, hit, 10)) return "none";
        return hit.collider->name();
    }
};

TEST(PhysicsBulk, ASceneAddedAtOnceMeetsWhatOneAddedInSmallBatchesMeets) {
    struct Outcome {
        std::vector<std::vector<std::string>> zoneCalls;
        std::vector<std::string> boxCalls;
        std::vector<std::string> below;
        int pairs = 0;
    };
    // The world ends with each call, so the Outcome takes copies of the logs and names and keeps
    // no pointer into the scene.
    auto run = [](int batch) {
        test::World world;
        Field field(batch);
        world.StepFrames(30);
        Outcome o;
        for (auto* log : field.zoneLogs) o.zoneCalls.push_back(log->calls);
        o.boxCalls = field.boxLog->calls;
        for (int i : {0, 7, 150, 299}) o.below.push_back(Field::Below(i));
        o.pairs = Field::Pairs();
        return o;
    };
    const Outcome atOnce = run(0);
    const Outcome inBatches = run(8);
    ASSERT_EQ(atOnce.zoneCalls.size(), static_cast<size_t>(Field::kZones));
    for (size_t z = 0; z < atOnce.zoneCalls.size(); ++z) {
        ASSERT_FALSE(atOnce.zoneCalls[z].empty());
        EXPECT_EQ(atOnce.zoneCalls[z].front(), "enter ball" + std::to_string(z));
        EXPECT_EQ(atOnce.zoneCalls[z], inBatches.zoneCalls[z]) << "zone " << z;
    }
    ASSERT_FALSE(atOnce.boxCalls.empty());
    EXPECT_EQ(atOnce.boxCalls.front(), "hit rock7");
    EXPECT_EQ(atOnce.boxCalls, inBatches.boxCalls);
    // Over rock 7 the ray meets the box lying on it first; the other three rocks are bare.
    EXPECT_EQ(atOnce.below, (std::vector<std::string>{"rock0", "box", "rock150", "rock299"}));
    EXPECT_EQ(atOnce.below, inBatches.below);
    EXPECT_EQ(atOnce.pairs, inBatches.pairs);
}

TEST(PhysicsBulk, MostOfASceneLeavingAtOnceEndsExactlyItsPairsAndLeavesTheRestWhole) {
    test::World world;
    Field field(0);
    world.StepFrames(30);
    ASSERT_GE(field.boxLog->Count("hit rock7"), 1);   // resting on its rock
    const int pairsBefore = Field::Pairs();
    // Every rock but the last and the first half of the balls go in one frame.
    for (int i = 0; i + 1 < Field::kRocks; ++i) field.rocks[static_cast<size_t>(i)]->SetActive(false);
    for (int i = 0; i < Field::kZones / 2; ++i) field.balls[static_cast<size_t>(i)]->SetActive(false);
    // Ten balls leave ten zones and rock 7 leaves the box, so 11 pairs go. No step has run since
    // the switching off, so the pairs have to end at once.
    EXPECT_EQ(Field::Pairs(), pairsBefore - Field::kZones / 2 - 1);   // the balls' and the box's on its rock
    EXPECT_EQ(Field::Below(0), "none");
    EXPECT_EQ(Field::Below(299), "rock299");
    // Two more frames give the remaining balls a fresh stay and would show an exit being reported
    // twice.
    world.StepFrames(2);
    for (int z = 0; z < Field::kZones; ++z) {
        const PhysicsRecorder& log = *field.zoneLogs[static_cast<size_t>(z)];
        const std::string ball = "ball" + std::to_string(z);
        EXPECT_EQ(log.Count("enter " + ball), 1) << z;
        EXPECT_EQ(log.Count("exit " + ball), z < Field::kZones / 2 ? 1 : 0) << z;
        EXPECT_EQ(log.calls.back(), z < Field::kZones / 2 ? "exit " + ball : "stay " + ball) << z;
    }
    // Back all at once: found again, entered once more.
    for (auto* go : field.rocks) go->SetActive(true);
    for (auto* go : field.balls) go->SetActive(true);
    // The returning balls are paired again and their enter reported within this one step, which
    // makes the second enter counted below.
    world.Step();
    EXPECT_EQ(Field::Below(0), "rock0");
    for (int z = 0; z < Field::kZones / 2; ++z)
        EXPECT_EQ(field.zoneLogs[static_cast<size_t>(z)]->Count("enter ball" + std::to_string(z)), 2) << z;
}

TEST(PhysicsBulk, LeavingAndComingBackInOneFrameKeepsEveryPairAndQuery) {
    test::World world;
    Field field(0);
    world.StepFrames(3);
    const int pairsBefore = Field::Pairs();
    // Nothing steps between these four loops, so the zones and rocks leave and return within a
    // single frame while the balls stay in the world.
    for (auto* go : field.zones) go->SetActive(false);
    for (auto* go : field.rocks) go->SetActive(false);
    for (auto* go : field.rocks) go->SetActive(true);
    for (auto* go : field.zones) go->SetActive(true);
    world.Step();
    EXPECT_EQ(Field::Pairs(), pairsBefore);
    // Rock 7 is left out because the box is above it and would be hit instead.
    for (int i : {0, 150, 299}) EXPECT_EQ(Field::Below(i), "rock" + std::to_string(i));
    for (int z = 0; z < Field::kZones; ++z) {
        const PhysicsRecorder& log = *field.zoneLogs[static_cast<size_t>(z)];
        EXPECT_EQ(log.calls.back(), "enter ball" + std::to_string(z)) << z;   // a new pair for a new collider
    }
}

// Every collider leaving before a step, and all coming back steps later: the trees are emptied
// and made again, and nothing is found while they are away.
TEST(PhysicsBulk, EveryColliderLeavingIsFoundNowhereUntilItComesBack) {
    test::World world;
    Field field(0);
    world.StepFrames(3);
    const int pairsBefore = Field::Pairs();
    std::vector<GameObject*> all = field.rocks;
    all.insert(all.end(), field.zones.begin(), field.zones.end());
    all.insert(all.end(), field.balls.begin(), field.balls.end());
    all.push_back(&field.boxLog->gameObject());
    for (auto* go : all) go->SetActive(false);
    world.Step();
    EXPECT_EQ(Field::Pairs(), 0);
    for (int i : {0, 150, 299}) EXPECT_EQ(Field::Below(i), "none");
    for (auto* go : all) go->SetActive(true);
    world.Step();
    EXPECT_EQ(Field::Pairs(), pairsBefore);
    for (int i : {0, 150, 299}) EXPECT_EQ(Field::Below(i), "rock" + std::to_string(i));
}

// Each object in a bounds tree is on one of the broadphase's stage lists, live and with its leaf,
// and nothing else is: the count of those listed, or -1 at the first that should not be there.
int ListedProxiesOrFault() {
    auto* broadphase = static_cast<btDbvtBroadphase*>(PhysicsWorld::Get().bulletWorld().getBroadphase());
    int listed = 0;
    for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage)
        for (const btDbvtProxy* p = broadphase->m_stageRoots[stage]; p; p = p->links[1]) {
            if (!p->leaf || !p->m_clientObject || p->stage != stage || ++listed > 100000) return -1;
        }
    const int inTrees = broadphase->m_sets[0].m_leaves + broadphase->m_sets[1].m_leaves;
    return listed == inTrees ? listed : -1;
}

// Both trees' objects all leaving and as many coming in one frame, again and again: the proxies
// and leaves of the ones that left are taken up by the ones that come, and trees built so still
// take single objects in and out, find every pair and answer every query.
TEST(PhysicsBulk, TreesWhoseObjectsAllLeaveAndComeBackAgainAndAgainStayWhole) {
    test::World world;
    Field field(0);
    world.StepFrames(3);
    const int pairsBefore = Field::Pairs();
    const int listedBefore = ListedProxiesOrFault();
    ASSERT_GT(listedBefore, Field::kRocks);
    std::vector<GameObject*> all = field.rocks;
    all.insert(all.end(), field.zones.begin(), field.zones.end());
    all.insert(all.end(), field.balls.begin(), field.balls.end());
    all.push_back(&field.boxLog->gameObject());
    // On odd rounds one rock stays and one more comes: its tree is then built anew around it.
    int added = 0;
    for (int round = 0; round < 4; ++round) {
        for (auto* go : all)
            if (round % 2 == 0 || go != field.rocks[299]) go->SetActive(false);
        for (auto* go : all) go->SetActive(true);
        if (round % 2 == 1) AddBox(Spawn("more" + std::to_string(round), Field::At(400 + ++added)));
        world.Step();
        EXPECT_EQ(ListedProxiesOrFault(), listedBefore + added) << round;
        EXPECT_EQ(Field::Pairs(), pairsBefore) << round;
        for (int i : {0, 150, 299}) EXPECT_EQ(Field::Below(i), "rock" + std::to_string(i)) << round;
    }
    // One by one now, out and in, with bodies moving between.
    field.rocks[150]->SetActive(false);
    field.balls[3]->SetActive(false);
    world.Step();
    EXPECT_EQ(Field::Below(150), "none");
    auto& extra = Spawn("extra", Field::At(150));
    AddBox(extra);
    field.rocks[299]->SetActive(false);
    field.balls[3]->transform().position(Field::At(3) + Vector3(0, 10, 0));
    world.Step();
    EXPECT_EQ(Field::Below(150), "extra");
    EXPECT_EQ(Field::Below(299), "none");
    field.rocks[150]->SetActive(true);
    field.rocks[299]->SetActive(true);
    field.balls[3]->SetActive(true);
    world.StepFrames(2);
    EXPECT_EQ(ListedProxiesOrFault(), listedBefore + added + 1);
    EXPECT_EQ(Field::Below(299), "rock299");
    EXPECT_EQ(Field::Below(0), "rock0");
    for (int z = 0; z < Field::kZones; ++z)
        EXPECT_EQ(field.zoneLogs[static_cast<size_t>(z)]->calls.back(), "stay ball" + std::to_string(z)) << z;
}

// Thousands of objects brought in at once, laid out through space, on a plane, along a row, with
// some at the very same place: the trees built from them find what trees grown one object at a
// time find, and so do the trees built again after every object left and came back in one frame.
TEST(PhysicsBulk, ThousandsAddedAtOnceLaidOutAnyWayFindWhatOneByOneFinds) {
    enum Layout { kSpace, kPlane, kRow };
    constexpr int kObjects = 4200;   // half fixed trigger boxes, half kinematic balls
    auto where = [](Layout layout, int i, std::mt19937& rng) {
        std::uniform_real_distribution<float> d(0, 30);
        const float x = layout == kSpace ? d(rng) : static_cast<float>(i % 60) * 0.9f;
        if (layout == kRow) return Vector3(static_cast<float>(i) * 0.45f, 0, 0);
        if (layout == kPlane) return Vector3(x, 0, static_cast<float>(i / 60) * 0.9f);
        return Vector3(x, d(rng), d(rng));
    };
    struct Found {
        int pairs = 0;
        std::vector<std::vector<std::string>> near;
        bool operator==(const Found&) const = default;
    };
    auto look = [](const std::vector<Vector3>& at) {
        Found f;
        f.pairs = Field::Pairs();
        for (size_t i = 0; i < at.size(); i += 7) {
            std::vector<std::string> names;
            for (Collider* c : Physics::OverlapSphere(at[i], 0.7f)) names.push_back(c->name());
            std::sort(names.begin(), names.end());
            f.near.push_back(names);
        }
        return f;
    };
    for (Layout layout : {kSpace, kPlane, kRow}) {
        std::vector<Vector3> at;
        std::mt19937 rng(7);
        for (int i = 0; i < kObjects; ++i)
            at.push_back(i % 10 == 9 ? at.back() : where(layout, i, rng));   // every tenth a twin
        auto run = [&](bool oneByOne, bool again) {
            test::World world;
            std::vector<GameObject*> all;
            for (int i = 0; i < kObjects; ++i) {
                all.push_back(&Spawn("o" + std::to_string(i), at[static_cast<size_t>(i)]));
                if (i % 2 == 0) {
                    AddBox(*all.back(), {0.6f, 0.6f, 0.6f}, true);
                } else {
                    AddSphere(*all.back(), 0.4f);
                    AddBody(*all.back(), 1, true);
                }
                if (oneByOne) Physics::SyncTransforms();
            }
            world.Step();
            if (again) {
                for (auto* go : all) go->SetActive(false);
                for (auto* go : all) go->SetActive(true);
                world.Step();
            }
            return look(at);
        };
        const Found grown = run(true, false);
        ASSERT_GT(grown.pairs, 0) << layout;
        EXPECT_TRUE(run(false, false) == grown) << layout;
        EXPECT_TRUE(run(false, true) == grown) << layout;
    }
}

// A rock of a field loaded at once lies in the tree of fixed objects; moved, it goes to the tree
// of moving ones and is met where it went, while every other object stays where it was.
TEST(PhysicsBulk, AFixedObjectMovedLeavesTheFixedTreeWhole) {
    test::World world;
    Field field(0);
    world.StepFrames(3);
    const int listedBefore = ListedProxiesOrFault();
    ASSERT_GT(listedBefore, Field::kRocks);
    auto* broadphase = static_cast<btDbvtBroadphase*>(PhysicsWorld::Get().bulletWorld().getBroadphase());
    const int fixedBefore = broadphase->m_sets[1].m_leaves;
    ASSERT_GE(fixedBefore, Field::kRocks);
    field.rocks[150]->transform().position(Field::At(150) + Vector3(1000, 0, 0));
    world.StepFrames(2);
    EXPECT_EQ(ListedProxiesOrFault(), listedBefore);
    EXPECT_EQ(broadphase->m_sets[1].m_leaves, fixedBefore - 1);
    EXPECT_EQ(Field::Below(150), "none");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Field::At(150) + Vector3(1000, 5, 0), {0, -1, 0}, hit, 10));
    EXPECT_EQ(hit.collider->name(), "rock150");
    for (int i : {0, 149, 151, 299}) EXPECT_EQ(Field::Below(i), "rock" + std::to_string(i)) << i;
    EXPECT_EQ(Field::Below(7), "box");
}

}  // namespace
