// Overlap spheres are answered by the world's own shape tests; Bullet's contact test of the same
// sphere against the same world is the reference they must agree with.
#include <gtest/gtest.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/Rocks.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// Whether Bullet's full narrow phase finds the sphere touching anything.
bool BulletTouches(const Vector3& centre, float radius) {
    btDiscreteDynamicsWorld& world = PhysicsWorld::Get().bulletWorld();
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest takes it as a loose object. It keeps only
    // a pointer to the sphere, so both must live until the call returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(centre.x, centre.y, centre.z)));
    struct Any final : btCollisionWorld::ContactResultCallback {
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // Bullet gives a negative distance for penetration and a positive one for a gap, so
            // near misses that are reported do not count, while an exact touch at 0 does.
            if (cp.getDistance() <= 0) touched = true;
            return 0;
        }
        bool touched = false;
    } any;
    world.contactTest(&probe, any);
    return any.touched;
}

// A rock of about `size`, the same every time.
std::vector<Vector3> Rock(float size) {
    // A new generator on each call makes the points depend on the size alone, so "hull" and
    // "mesh", both of size 1.2, are built from the same points.
    std::mt19937 rng(5);
    return test::RockPoints(rng, size);
}

struct ShapeCase {
    const char* name;
    std::function<void(GameObject&)> add;   // on an object turned and placed at the origin
    bool onBody;                             // as a child of a body's compound, set off from the body
};

// Each shape is built alone in a new world, then 400 random spheres are put both to Bullet and to
// OverlapSphere. The two must agree on hit or miss, and a hit must name the object that holds the
// collider.
TEST(OverlapSphere, AgreesWithBulletsContactTestForEveryKindOfShape) {
    const ShapeCase cases[] = {
        {"box", [](GameObject& go) { test::AddBox(go, {2, 0.6f, 1.2f}); }, false},
        {"box on a body", [](GameObject& go) { test::AddBox(go, {1.5f, 1, 0.4f}); }, true},
        {"thin box", [](GameObject& go) { test::AddBox(go, {3, 0.05f, 3}); }, false},
        {"sphere", [](GameObject& go) { test::AddSphere(go, 0.8f); }, false},
        {"sphere on a body", [](GameObject& go) { test::AddSphere(go, 0.5f); }, true},
        {"capsule", [](GameObject& go) {
             auto& c = go.AddComponent<CapsuleCollider>();
             c.radius(0.4f);
             c.height(2.5f);
         }, false},
        {"capsule along x on a body", [](GameObject& go) {
             auto& c = go.AddComponent<CapsuleCollider>();
             c.radius(0.3f);
             c.height(2);
             c.direction(0);
         }, true},
        {"hull", [](GameObject& go) {
             auto& m = go.AddComponent<MeshCollider>();
             m.convex(true);
             m.SetGeometry(Rock(1.2f), {});
         }, false},
        {"hull on a body", [](GameObject& go) {
             auto& m = go.AddComponent<MeshCollider>();
             m.convex(true);
             m.SetGeometry(Rock(0.8f), {});
         }, true},
        {"flat hull", [](GameObject& go) {
             auto& m = go.AddComponent<MeshCollider>();
             m.convex(true);
             // All four points lie at y = 0, so this hull has no volume.
             m.SetGeometry({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {});
         }, false},
        {"mesh", [](GameObject& go) { go.AddComponent<MeshCollider>().SetGeometry(Rock(1.2f), test::RockTriangles()); },
         false},
        {"terrain", [](GameObject& go) {
             std::vector<float> heights(9 * 9);
             // The sine keeps the 81 samples between 0.1 and 0.5, so neighbouring cells slope
             // differently.
             for (size_t h = 0; h < heights.size(); ++h) heights[h] = 0.3f + 0.2f * std::sin(static_cast<float>(h));
             go.AddComponent<TerrainCollider>().SetHeights(9, {4, 2, 4}, std::move(heights));
         }, false},
    };
    // One generator runs through all the cases, so adding or reordering a shape changes the
    // spheres that later shapes are tested with.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> around(-2.f, 2.f), radius(0.05f, 1.2f);
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::World world;
        GameObject& holder = test::Spawn("holder", {0.2f, -0.1f, 0.3f});
        // Turning about all three axes keeps the shape out of line with the world's axes, so a
        // test that ignored rotation would disagree with Bullet.
        holder.transform().rotation(Quat::Euler(20, 35, -15));
        GameObject* shapeOwner = &holder;
        if (c.onBody) {
            test::AddBody(holder, 1, true);
            // The body sits on the holder and the collider on a child with its own offset and
            // turn, so the query has to combine both transforms to place the shape.
            shapeOwner = &test::Spawn("part", {0, 0, 0}, 0, &holder);
            shapeOwner->transform().localPosition({0.4f, 0.2f, -0.3f});
            shapeOwner->transform().localRotation(Quat::Euler(0, 0, 30));
        }
        c.add(*shapeOwner);
        int touching = 0;
        for (int i = 0; i < 400; ++i) {
            const Vector3 centre{around(rng), around(rng), around(rng)};
            const float r = radius(rng);
            const bool expected = BulletTouches(centre, r);
            const std::vector<Collider*> found = Physics::OverlapSphere(centre, r);
            touching += expected;
            // This stops at the first mismatch; the message gives the sphere and the trace above
            // gives the shape.
            ASSERT_EQ(!found.empty(), expected) << "sphere at " << centre.x << ", " << centre.y << ", " << centre.z
                                                << " of radius " << r;
            if (expected) {
                // The world holds a single collider, so it must be listed once even when the
                // sphere meets many triangles of a mesh or terrain.
                ASSERT_EQ(found.size(), 1u);
                // On a body this expects "part", the child with the collider, and not "holder",
                // which has the body.
                EXPECT_EQ(found[0]->gameObject().name, shapeOwner->name);
            }
        }
        // Both sides of the question are asked.
        EXPECT_GT(touching, 30);
        // Fewer than 360 touches out of 400 leaves at least 41 misses.
        EXPECT_LT(touching, 360);
    }
}

// A sphere whose bounds hold a whole mesh, yet reaches only one end of it: every triangle counts,
// the first and the last alike, as in Bullet's test.
TEST(OverlapSphere, ASphereHoldingAMeshsBoundsMeetsOnlyTheTrianglesItReaches) {
    test::World world;
    GameObject& bar = test::Spawn("bar", {0, 0, 0});
    bar.transform().rotation(Quat::Euler(0, 30, 0));
    // Two separate triangles, one at each end, with nothing between x = -2.6 and 2.6 in the bar's
    // own space.
    bar.AddComponent<MeshCollider>().SetGeometry(
        {{-3, 0, -0.2f}, {-3, 0, 0.2f}, {-2.6f, 0.1f, 0}, {3, 0, -0.2f}, {3, 0, 0.2f}, {2.6f, 0.1f, 0}}, {0, 1, 2, 3, 4, 5});
    std::mt19937 rng(3);
    // Radii this large let a sphere's box cover the bar while the sphere misses one end. In the
    // bar's space, centre (1.5, 3.9, 0) with radius 4.6 spans x from -3.1 to 6.1, yet (2.6, 0.1,
    // 0) is about 3.96 away and reached, while (-2.6, 0.1, 0) is about 5.59 away and missed.
    std::uniform_real_distribution<float> around(-4.f, 4.f), radius(3.5f, 6.f);
    int touching = 0;
    for (int i = 0; i < 300; ++i) {
        const Vector3 centre{around(rng), around(rng), around(rng)};
        const float r = radius(rng);
        const bool expected = BulletTouches(centre, r);
        touching += expected;
        // If either triangle were skipped, a sphere reaching only that one would come back empty
        // and differ from Bullet.
        ASSERT_EQ(!Physics::OverlapSphere(centre, r).empty(), expected)
            << "sphere at " << centre.x << ", " << centre.y << ", " << centre.z << " of radius " << r;
    }
    EXPECT_GT(touching, 30);
    EXPECT_LT(touching, 270);
}

// Bullet rounds a hull's corners by its margin: a small sphere just inside the mesh's corner
// misses, one a little deeper touches, as Bullet's test has it.
TEST(OverlapSphere, MeetsAHullsRoundedCornersAsBulletDoes) {
    test::World world;
    GameObject& cube = test::Spawn("cube", {0, 0, 0});
    auto& m = cube.AddComponent<MeshCollider>();
    m.convex(true);
    std::vector<Vector3> corners;
    // The low three bits of i choose the signs of x, y and z: i = 5 gives (1, -1, 1).
    for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f});
    m.SetGeometry(corners, {});
    // The centres move inwards along the diagonal, from 0.01 to 0.1 away from each of the three
    // faces that meet at the corner.
    for (float at : {0.99f, 0.98f, 0.97f, 0.95f, 0.9f}) {
        SCOPED_TRACE(at);
        const Vector3 centre{at, at, at};
        EXPECT_EQ(!Physics::OverlapSphere(centre, 0.001f).empty(), BulletTouches(centre, 0.001f));
    }
    // The loop only asks for agreement, which two constant answers would also give. These two
    // checks pin Bullet's own answer to a miss at 0.99 and a touch at 0.9.
    EXPECT_FALSE(BulletTouches({0.99f, 0.99f, 0.99f}, 0.001f));
    EXPECT_TRUE(BulletTouches({0.9f, 0.9f, 0.9f}, 0.001f));
}

// The colliders of one body are told apart, each by its own shape and layer.
TEST(OverlapSphere, NamesEachColliderOfABodyByItsOwnShapeAndLayer) {
    test::World world;
    GameObject& body = test::Spawn("body", {0, 0, 0});
    test::AddBody(body, 1, true);
    // The head is a child on layer 9 with no body of its own, so its sphere and the box below both
    // belong to the parent's body.
    GameObject& head = test::Spawn("head", {0, 0, 0}, 9, &body);
    head.transform().localPosition({2, 0, 0});
    test::AddSphere(head, 0.5f);
    test::AddBox(body, {1, 1, 1});

    // Order and repeats are kept, so a collider listed twice, or two in another order, fails the
    // comparison.
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name);
        return out;
    };
    // The head's sphere spans x from 1.5 to 2.5 and the body's box from -0.5 to 0.5. This query
    // covers 2.4 to 3.0 and meets only the head; the next covers -1.0 to -0.4 and meets only the
    // box.
    EXPECT_EQ(names(Physics::OverlapSphere({2.7f, 0, 0}, 0.3f)), std::vector<std::string>{"head"});
    EXPECT_EQ(names(Physics::OverlapSphere({-0.7f, 0, 0}, 0.3f)), std::vector<std::string>{"body"});
    // From -0.1 to 2.1 the sphere reaches both. The outer parentheses stop the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 1.1f)), (std::vector<std::string>{"head", "body"}));
    // The mask clears bit 9, so the head drops out while the box on the same body is still found:
    // layers are judged per collider, not per body.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 1.1f, ~(1 << 9))), std::vector<std::string>{"body"});
}

}  // namespace
