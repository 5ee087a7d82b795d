/*
 * Checks that colliders of the same form share one physics shape, while queries, trigger calls and
 * contact reports still name the single collider concerned. The fixture's ten colliders need three
 * shapes, and the tests compare SharedShapeCount() with that base as they add, change or destroy
 * colliders. After moving, changing or destroying something, a test runs world.Step() or
 * SyncTransforms() before it reads the outcome. Recorders on the zones and walls collect the calls
 * that steps make.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Lifecycle.h"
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

using Calls = std::vector<std::string>;

// The layer test counts on these three differing from one another and from the layers SetUp uses:
// a unit box on a layer that already has one would add no shape.
constexpr int kLayerA = 8;
constexpr int kLayerB = 9;
constexpr int kLayerC = 10;

// The name of what a ray from `from` along `dir` meets first, or "" for nothing.
std::string FirstHit(const Vector3& from, const Vector3& dir, float* distance = nullptr) {
    RaycastHit hit;
    // A miss returns before the distance is written, so the caller's variable keeps its former
    // value; check the name before relying on the number.
    if (!Physics::Raycast(from, dir, hit, 100, Physics::AllLayers)) return "";
    if (distance) *distance = hit.distance;
    return hit.collider->name();
}

// Names are joined in the order OverlapSphere returns them, so an expectation such as "legR zoneR"
// also depends on that order. No overlap gives "".
std::string Overlapping(const Vector3& at, float radius) {
    std::string names;
    for (Collider* c : Physics::OverlapSphere(at, radius, Physics::AllLayers)) names += (names.empty() ? "" : " ") + c->name();
    return names;
}

// Colliders alike share one shape: the legs of one kinematic body (children of its compound),
// two rocks each on its own, two trigger zones, and a dynamic crate's two sides between two walls.
class SharedShapes : public ::testing::Test {
protected:
    void SetUp() override {
        deer = &Spawn("deer", {0, 0, 0});
        AddBody(*deer, 1, true);
        // Three units tall, the legs reach from y = -1.5 to 1.5 and stick out above the unit
        // zones, which end at 0.5.
        AddBox(Spawn("legL", {-1, 0, 0}, 0, deer), {0.2f, 3, 0.2f});
        AddBox(Spawn("legR", {1, 0, 0}, 0, deer), {0.2f, 3, 0.2f});
        AddSphere(Spawn("rockL", {-1, 0, 5}), 0.5f);
        AddSphere(Spawn("rockR", {1, 0, 5}), 0.5f);
        auto& zoneL = Spawn("zoneL", {-1, 0, 0});
        AddBox(zoneL, {1, 1, 1}, true);
        zoneLLog = &zoneL.AddComponent<PhysicsRecorder>();
        auto& zoneR = Spawn("zoneR", {1, 0, 0});
        AddBox(zoneR, {1, 1, 1}, true);
        zoneRLog = &zoneR.AddComponent<PhysicsRecorder>();

        // Without gravity the crate stays level with its walls. Its left side spans x = -1.5 to
        // -0.5 and wallL ends at -1.4, so they overlap by 0.1 and touch from the first step; the
        // right side mirrors this.
        auto& crate = Spawn("crate", {0, 0, -10});
        AddBody(crate, 1, false, false);
        AddBox(Spawn("crateL", {-1, 0, -10}, 0, &crate));
        AddBox(Spawn("crateR", {1, 0, -10}, 0, &crate));
        auto& wallL = Spawn("wallL", {-1.9f, 0, -10});
        AddBox(wallL);
        wallLLog = &wallL.AddComponent<PhysicsRecorder>();
        auto& wallR = Spawn("wallR", {1.9f, 0, -10});
        AddBox(wallR);
        wallRLog = &wallR.AddComponent<PhysicsRecorder>();
    }

    test::World world;
    GameObject* deer = nullptr;
    PhysicsRecorder* zoneLLog = nullptr;
    PhysicsRecorder* zoneRLog = nullptr;
    PhysicsRecorder* wallLLog = nullptr;
    PhysicsRecorder* wallRLog = nullptr;
};

// The count and the first queries come before any step, so colliders must be findable as soon as
// they are added.
TEST_F(SharedShapes, EveryQueryAndReportNamesTheColliderItMet) {
    // The legs' box, the rocks' sphere, and the zones', crate's and walls' unit box.
    EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), 3u);

    struct Ray {
        Vector3 from, dir;
        const char* hit;
    };
    const Ray rays[] = {
        {{-1, 1, -5}, {0, 0, 1}, "legL"},   // over the zones the legs stand in
        {{1, 1, -5}, {0, 0, 1}, "legR"},
        {{-1, 0, 10}, {0, 0, -1}, "rockL"},
        {{1, 0, 10}, {0, 0, -1}, "rockR"},
        {{-1, 5, -10}, {0, -1, 0}, "crateL"},
        {{1, 5, -10}, {0, -1, 0}, "crateR"},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.hit);
        EXPECT_EQ(FirstHit(r.from, r.dir), r.hit);
    }
    EXPECT_EQ(Overlapping({1, 0, 0}, 0.05f), "legR zoneR");
    EXPECT_EQ(Overlapping({-1, 0, 0}, 0.05f), "legL zoneL");
    EXPECT_EQ(Overlapping({1, 0, 5.4f}, 0.05f), "rockR");

    world.Step();
    EXPECT_EQ(zoneLLog->calls, (Calls{"enter legL"}));
    EXPECT_EQ(zoneRLog->calls, (Calls{"enter legR"}));
    EXPECT_EQ(wallLLog->calls, (Calls{"hit crateL"}));
    EXPECT_EQ(wallRLog->calls, (Calls{"hit crateR"}));
    ASSERT_EQ(wallRLog->collisions.size(), 1u);
    EXPECT_EQ(wallRLog->collisions[0].thisCollider->name(), "wallR");

    // The legs now span y = 8.5 to 11.5, clear of the zones. The logs accumulate, so the earlier
    // enter stays in front of the exit.
    deer->transform().position({0, 10, 0});
    world.Step();
    EXPECT_EQ(zoneLLog->calls, (Calls{"enter legL", "exit legL"}));
    EXPECT_EQ(zoneRLog->calls, (Calls{"enter legR", "exit legR"}));
}

TEST_F(SharedShapes, CollidersOnAnotherLayerGetTheirOwnShapeAndTheLayerMatrixHoldsForEachChild) {
    // Alike but for their layer, and only one side meets the wall's layer.
    auto& pair = Spawn("pair", {0, 0, 20});
    AddBody(pair, 1, false, false);
    AddBox(Spawn("left", {-1, 0, 20}, kLayerA, &pair));
    AddBox(Spawn("right", {1, 0, 20}, kLayerB, &pair));
    auto& wallL = Spawn("farWallL", {-1.9f, 0, 20}, kLayerC);
    AddBox(wallL);
    auto& left = wallL.AddComponent<PhysicsRecorder>();
    auto& wallR = Spawn("farWallR", {1.9f, 0, 20}, kLayerC);
    AddBox(wallR);
    auto& right = wallR.AddComponent<PhysicsRecorder>();
    // Set before the first step, since "right" already overlaps its wall and would be reported in
    // that step.
    Physics::IgnoreLayerCollision(kLayerB, kLayerC, true);

    EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), 3u + 3u);   // a unit box on each of A, B and C
    world.Step();
    EXPECT_EQ(left.calls, (Calls{"hit left"}));
    EXPECT_EQ(right.calls, Calls{});
}

TEST_F(SharedShapes, ASharedShapeOutlivesAnyOfItsCollidersAndGoesWithTheLast) {
    auto& a = Spawn("a", {0, 0, 30});
    AddBox(a, {3, 3, 3});
    auto& b = Spawn("b", {10, 0, 30});
    AddBox(b, {3, 3, 3});
    // Both 3-unit cubes add one shape to the fixture's three.
    EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), 4u);

    Destroy(&a);
    world.Step();
    EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), 4u);
    float distance = 0;
    EXPECT_EQ(FirstHit({10, 0, 40}, {0, 0, -1}, &distance), "b");
    // The cube's near face is at z = 30 + 1.5, so the ray from z = 40 travels 8.5.
    EXPECT_NEAR(distance, 8.5f, 1e-3);
    world.Step();   // the other's shape is still read by a step

    Destroy(&b);
    world.Step();
    EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), 3u);
    // Nothing in the fixture stands at x = 10, so any hit here would be a leftover of b.
    EXPECT_EQ(FirstHit({10, 0, 40}, {0, 0, -1}), "");
}

TEST_F(SharedShapes, ResizingOrScalingOneColliderLeavesItsTwinAsItWas) {
    struct Case {
        const char* name;
        void (*change)(GameObject& go, BoxCollider& box);
        float nearFace;   // where a ray down onto the changed one meets it
        bool ownShape;    // it no longer shares its twin's
    };
    const Case cases[] = {
        {"resized", [](GameObject&, BoxCollider& box) { box.size({2, 4, 2}); }, 2, true},
        {"scaled", [](GameObject& go, BoxCollider&) { go.transform().localScale({1, 3, 1}); }, 1.5f, true},
        {"moved centre", [](GameObject&, BoxCollider& box) { box.center({0, 1, 0}); }, 1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& one = Spawn("one", {0, 0, 40});
        BoxCollider& box = AddBox(one);
        auto& twin = Spawn("twin", {5, 0, 40});
        AddBox(twin);
        // Read once both boxes exist, so the difference below comes from the change alone. The
        // twin still uses the unit box, so a new size adds a shape and frees none.
        const size_t before = PhysicsWorld::Get().SharedShapeCount();

        c.change(one, box);
        PhysicsWorld::Get().SyncTransforms();
        float down = 0;
        EXPECT_EQ(FirstHit({0, 10, 40}, {0, -1, 0}, &down), "one");
        // nearFace is the height of the top: size 4 gives 4 / 2 = 2 and a distance of 8, while
        // scale 3 gives 1.5 and 8.5, as does a unit box centred at y = 1.
        EXPECT_NEAR(down, 10 - c.nearFace, 1e-3);
        EXPECT_EQ(FirstHit({5, 10, 40}, {0, -1, 0}, &down), "twin");
        EXPECT_NEAR(down, 9.5f, 1e-3);
        // The sphere's lowest point is y = 0.55, just above the twin's top at 0.5; a twin that had
        // grown or shifted along would be found here.
        EXPECT_EQ(Overlapping({5, 0.6f, 40}, 0.05f), "");
        // The centre is each collider's own: the shape stays shared.
        EXPECT_EQ(PhysicsWorld::Get().SharedShapeCount(), before + (c.ownShape ? 1 : 0));

        Destroy(&one);
        Destroy(&twin);
        // The step completes the removal before the next case spawns its pair in the same places.
        world.Step();
    }
}

}  // namespace
