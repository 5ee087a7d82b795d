#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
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
using test::Spawn;

namespace {

constexpr int kLayerA = 8;
constexpr int kLayerB = 9;

// Turns a layer number into the bit a query mask uses: layer 8 gives 256, and ~Mask(8) accepts the
// other layers.
int Mask(int layer) { return 1 << layer; }

using Names = std::vector<std::string>;

// The colliders found within a collider's reach of `centre`, by name.
Names NamesNear(const Vector3& centre) {
    Names out;
    for (Collider* c : Physics::OverlapSphere(centre, 0.6f)) out.push_back(c->name());
    return out;
}

// GoogleTest builds a new fixture for each test, so no collider is carried over from one test to
// the next.
class PhysicsQueries : public ::testing::Test {
protected:
    test::World world;
};

TEST_F(PhysicsQueries, ARayWhoseMaskExcludesALayerPassesThroughIt) {
    auto& nearBox = Spawn("near", {0, 0, 5}, kLayerA);
    AddBox(nearBox);
    auto& farBox = Spawn("far", {0, 0, 10}, kLayerB);
    AddBox(farBox);

    struct Case {
        int mask;
        const char* hit;   // null: nothing
        float distance;
    };
    const Case cases[] = {
        {Physics::AllLayers, "near", 4.5f},
        {~Mask(kLayerA), "far", 9.5f},
        {Mask(kLayerB), "far", 9.5f},
        {Mask(kLayerA), "near", 4.5f},
        {Mask(3), nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
        ASSERT_EQ(any, c.hit != nullptr);
        // On a miss there is no collider to look at, so the checks on the hit are skipped.
        if (!c.hit) continue;
        EXPECT_EQ(hit.collider->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3);
        // The ray starts at the origin and runs along z, so the point's z equals the distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3);
    }
}

TEST_F(PhysicsQueries, ARayStartingInsideAColliderHitsTheOneBehindIt) {
    auto& behind = Spawn("behind", {0, 0, 6});
    AddBox(behind);

    // Every kind of solid the ray can start in, static or part of a body.
    auto& box = Spawn("box", {0, 0, 0});
    AddBox(box, {2, 2, 2});
    auto& sphere = Spawn("sphere", {0, 0, 0});
    AddSphere(sphere, 1.5f);
    auto& capsule = Spawn("capsule", {0, 0, 0});
    auto& cap = capsule.AddComponent<CapsuleCollider>();
    // Direction 2 lays the capsule along z. The height of 4 includes the round ends, so it reaches
    // from -2 to 2.
    cap.direction(2);
    cap.height(4);
    auto& hull = Spawn("hull", {0, 0, 0});
    auto& mesh = hull.AddComponent<MeshCollider>();
    mesh.convex(true);
    // The eight corners of a cube from -1 to 1; the triangle list stays empty for this convex
    // mesh.
    mesh.SetGeometry({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
                     {});
    auto& carried = Spawn("carried", {0, 0, 0});
    AddBody(carried, 1, true);
    // With its offset the part spans z -0.5 to 1.5, so the ray's origin is inside it and not on a
    // face.
    auto& part = Spawn("part", {0, 0, 0.5f}, 0, &carried);
    AddBox(part, {1, 1, 2});
    // A trigger is hit like any other collider, but not from inside either.
    auto& zone = Spawn("zone", {0, 0, 0});
    AddBox(zone, {3, 3, 3}, true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "behind");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3);

    // From outside, the one reaching farthest toward the ray is hit again.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "capsule");
    // The capsule's end is at -2, so the distance is 8. The sphere and the zone begin at -1.5, the
    // box and the hull at -1, the part at -0.5.
    EXPECT_NEAR(hit.distance, 8, 1e-3);
}

TEST_F(PhysicsQueries, AHitNamesTheColliderOfABodyAndItsPointNormalAndDistance) {
    auto& body = Spawn("cart", {0, 0, 10});
    body.transform().rotation(Quat::Euler(0, 45, 0));
    auto& rb = AddBody(body, 5, true);
    auto& front = Spawn("front", {0, 0, 0}, 0, &body);
    // The offset is local, so the child lies on the cart's turned axis. It is set before the
    // collider is added, as later moves wait for a step or a sync.
    front.transform().localPosition({0, 0, -2});
    AddBox(front);
    auto& back = Spawn("back", {0, 0, 0}, kLayerA, &body);
    back.transform().localPosition({0, 0, 2});
    AddSphere(back, 0.5f);

    RaycastHit hit;
    // Straight down onto the rear sphere, then onto the front box (skipping the sphere's layer).
    const Vector3 backCentre = back.transform().position();
    ASSERT_TRUE(Physics::Raycast(backCentre + Vector3(0, 10, 0), {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->name(), "back");
    EXPECT_EQ(hit.rigidbody(), &rb);
    // The hit's transform is that of the body, although the collider it names belongs to the
    // child.
    EXPECT_EQ(hit.transform(), &body.transform());
    EXPECT_NEAR(hit.distance, 9.5f, 2e-3);
    EXPECT_NEAR(hit.point.y, 0.5f, 2e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);

    const Vector3 frontCentre = front.transform().position();
    // The length is spelled out as infinity because the mask comes after it in the argument list.
    ASSERT_TRUE(Physics::Raycast(frontCentre + Vector3(0, 10, 0), {0, -1, 0}, hit, Math::Infinity, ~Mask(kLayerA)));
    EXPECT_EQ(hit.collider->name(), "front");
    EXPECT_NEAR(hit.point.y, 0.5f, 2e-3);

    // Along the rotated box's own axis: its face normal is the box's backward axis.
    const Vector3 axis = body.transform().forward();
    // Starts 5 before the box's centre, with half its depth being 0.5, which gives the 4.5 below.
    ASSERT_TRUE(Physics::Raycast(frontCentre - axis * 5.f, axis, hit, 10, ~Mask(kLayerA)));
    EXPECT_EQ(hit.collider->name(), "front");
    EXPECT_NEAR(hit.distance, 4.5f, 2e-3);
    EXPECT_NEAR(glm::dot(hit.normal, -axis), 1, 1e-3);
}

TEST_F(PhysicsQueries, BadRaysHitNothingAndAnEndlessRayReachesFarColliders) {
    auto& far = Spawn("far", {0, 0, 5000});
    // The near face is at 5000 - 5 = 4995: beyond the limit of 4000 in one case and within reach
    // of the endless rays.
    AddBox(far, {10, 10, 10});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = Math::Infinity;

    struct Case {
        Vector3 origin, direction;
        float maxDistance;
        bool hits;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, inf, true},
        {{0, 0, 0}, {0, 0, 3}, inf, true},   // any length of direction
        {{0, 0, 0}, {0, 0, 1}, 4000, false},
        {{0, 0, 0}, {0, 0, 0}, inf, false},
        {{0, 0, 0}, {nan, 0, 1}, inf, false},
        {{0, 0, 0}, {inf, 0, 1}, inf, false},
        {{nan, 0, 0}, {0, 0, 1}, inf, false},
        {{0, 0, 0}, {0, 0, 1}, 0, false},
        {{0, 0, 0}, {0, 0, 1}, -5, false},
        {{0, 0, 0}, {0, 0, 1}, nan, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << " " << c.direction.z << " " << c.maxDistance);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance), c.hits);
        if (c.hits) {
            // Also holds for the direction of length 3: distance is in world units, so it is 4995
            // and not 1665. The tolerance is wider than elsewhere because the numbers are large
            // for a float.
            EXPECT_NEAR(hit.distance, 4995, 0.05);
        }
    }
}

TEST_F(PhysicsQueries, RaycastAllReportsEachColliderOnceNearestFirst) {
    // Spawned farthest first, so an answer in creation order would fail the checks below.
    for (int i = 3; i >= 1; --i) {
        auto& go = Spawn("box" + std::to_string(i), {0, 0, 3.f * static_cast<float>(i)});
        AddBox(go);
    }
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->name(), "box1");
    EXPECT_EQ(hits[1].collider->name(), "box2");
    EXPECT_EQ(hits[2].collider->name(), "box3");
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3);
}

TEST_F(PhysicsQueries, AnOverlapSphereTestsTheShapesNotTheirBounds) {
    // A box turned 45 degrees: its bounds reach 1.41 along x and z, its corners only along the axes.
    auto& turned = Spawn("turned", {0, 0, 0});
    turned.transform().rotation(Quat::Euler(0, 45, 0));
    // The turned faces are 1 from the centre along the diagonals, and the point (1.2, 0, 1.2) is
    // 1.70 out. That leaves the gap of 0.70, which a radius of 0.6 does not cross and 0.8 does.
    AddBox(turned, {2, 2, 2});

    // (1.2, 0, 1.2) lies inside the bounds' corner region, 0.70 from the box itself.
    EXPECT_TRUE(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.6f).empty());
    EXPECT_EQ(Physics::OverlapSphere({1.2f, 0, 1.2f}, 0.8f).size(), 1u);
    // Near a real corner the same distance from the centre reaches it.
    EXPECT_EQ(Physics::OverlapSphere({1.7f, 0, 0}, 0.4f).size(), 1u);
}

TEST_F(PhysicsQueries, AnOverlapSphereListsCollidersInCreationOrderAndFollowsTheMask) {
    // Made inactive and switched on in reverse, so they reach the world in the other order.
    std::vector<GameObject*> objects;
    const char* names[] = {"first", "second", "third", "fourth"};
    for (int i = 0; i < 4; ++i) {
        auto& go = Spawn(names[i], {static_cast<float>(i) - 1.5f, 0, 0}, i == 2 ? kLayerA : 0);
        // Switched off before the collider is added, so that the loop below decides the order of
        // arrival.
        go.SetActive(false);
        AddSphere(go, 0.4f, i == 3);   // the last is a trigger: overlaps include triggers
        objects.push_back(&go);
    }
    for (int i = 3; i >= 0; --i) objects[static_cast<size_t>(i)]->SetActive(true);

    auto names_of = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(names_of(Physics::OverlapSphere({0, 0, 0}, 5)),
              (std::vector<std::string>{"first", "second", "third", "fourth"}));
    EXPECT_EQ(names_of(Physics::OverlapSphere({0, 0, 0}, 5, ~Mask(kLayerA))),
              (std::vector<std::string>{"first", "second", "fourth"}));
    // The first sphere spans -1.9 to -1.1 and the second starts at -0.9, while this query reaches
    // just to -1.3.
    EXPECT_EQ(names_of(Physics::OverlapSphere({-1.5f, 0, 0}, 0.2f)), (std::vector<std::string>{"first"}));
    // A negative radius finds nothing. Were its sign dropped, a radius of 1 would reach the two
    // middle spheres.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -1).empty());
}

TEST_F(PhysicsQueries, CollidersEnabledOrChangedThisFrameAreQueriedAtOnce) {
    auto& go = Spawn("pole", {0, 0, 5});
    auto& capsule = go.AddComponent<CapsuleCollider>();
    capsule.radius(0.25f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 4.75f, 1e-3);

    capsule.radius(1);   // a run-time change of radius and height
    capsule.height(6);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
    EXPECT_NEAR(hit.distance, 4, 1e-3);
    // The capsule stands from -3 to 3. At 2.9 the ray is 0.9 above the centre of the round end,
    // still within its radius of 1, and 3.1 passes over the tip. If height left out the ends, the
    // top would be at 4 and the second ray would hit.
    EXPECT_TRUE(Physics::Raycast({0, 2.9f, 0}, {0, 0, 1}, 10));
    EXPECT_FALSE(Physics::Raycast({0, 3.1f, 0}, {0, 0, 1}, 10));

    capsule.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10));
}

TEST_F(PhysicsQueries, MovingAStaticColliderIsATeleportSeenFromTheNextStep) {
    auto& rock = Spawn("rock", {0, 0, 5});
    AddBox(rock);
    world.Step();
    rock.transform().position({0, 0, 8});
    // Doubling the scale makes half the depth 1, so the near face goes to 8 - 1 = 7 once the
    // change is taken over.
    rock.transform().localScale({2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);   // not yet: transforms reach the world at each step
    world.Step();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 7, 1e-3);      // moved and grown
    rock.transform().position({0, 0, 12});
    Physics::SyncTransforms();               // or at once, when asked
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
    EXPECT_NEAR(hit.distance, 11, 1e-3);
}

// A step leaves a moved body's bounds to Bullet's own pass; a sync asked for outside a step must
// still bring them along, or a query would look for the body where it was.
TEST_F(PhysicsQueries, ABodyMovedByItsTransformIsFoundWhereItWentAfterASync) {
    for (bool kinematic : {true, false}) {
        auto& deer = Spawn(kinematic ? "kinematic" : "dynamic", {0, 0, 5});
        AddBox(deer);
        AddBody(deer, 1, kinematic, false);
        world.Step();
        deer.transform().position({6, 0, 12});
        Physics::SyncTransforms();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({6, 0, 0}, {0, 0, 1}, hit, 20)) << deer.name;
        EXPECT_NEAR(hit.distance, 11.5f, 1e-3) << deer.name;
        EXPECT_EQ(Physics::OverlapSphere({6, 0, 12}, 0.6f).size(), 1u) << deer.name;
        EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.6f).size(), 0u) << deer.name;
        deer.SetActive(false);
    }
}

// The world keeps the transforms that changed until its next sync: one destroyed in between is
// let go of, and the others it kept are still brought along.
TEST_F(PhysicsQueries, AnObjectDestroyedAfterItMovedLeavesTheOthersMovesToTheSync) {
    auto& gone = Spawn("gone", {0, 0, 5});
    AddBox(gone);
    auto& kept = Spawn("kept", {3, 0, 5});
    AddBox(kept);
    world.Step();
    Ref<GameObject> goneRef(&gone);
    gone.transform().position({0, 0, 8});
    kept.transform().position({3, 0, 9});
    Destroy(&gone);
    world.Step(0.005);   // a frame too short for a physics step: the object goes before any sync
    ASSERT_FALSE(goneRef);
    kept.transform().localScale({2, 2, 2});
    world.Step();
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30));
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit, 30));
    EXPECT_NEAR(hit.distance, 8, 1e-3);
}

// A body below a moved object, or put under another, is placed where its transform now is.
TEST_F(PhysicsQueries, ABodyFollowsItsParentAndANewParentBetweenSyncs) {
    auto& herd = Spawn("herd", {0, 0, 0});
    auto& other = Spawn("other", {10, 0, 0});
    auto& deer = Spawn("deer", {0, 0, 5}, 0, &herd);
    AddBox(deer);
    AddBody(deer, 1, true, false);
    world.Step();

    struct Case {
        const char* name;
        std::function<void()> change;
        Vector3 at;
    };
    const Case cases[] = {
        {"its parent moves", [&] { herd.transform().position({0, 0, 3}); }, {0, 0, 8}},
        {"it changes parent", [&] { deer.transform().SetParent(&other.transform(), false); }, {10, 0, 5}},
        {"the new parent moves", [&] { other.transform().position({10, 0, 4}); }, {10, 0, 9}},
        {"the old parent moves", [&] { herd.transform().position({0, 0, -20}); }, {10, 0, 9}},
        {"it goes to the root", [&] { deer.transform().SetParent(nullptr, false); }, {0, 0, 5}},
    };
    for (const Case& c : cases) {
        c.change();
        world.Step();
        EXPECT_EQ(deer.transform().position(), c.at) << c.name;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.at - Vector3{0, 0, 3}, {0, 0, 1}, hit, 10)) << c.name;
        EXPECT_NEAR(hit.distance, 2.5f, 1e-3) << c.name;
    }
}

// The world looks only at colliders below a transform that changed: every way of changing one
// must still reach it, also when so much changed that it looks at all of them instead.
TEST_F(PhysicsQueries, AStaticColliderFollowsEveryChangeAboveItAndOfItsLayer) {
    auto& grove = Spawn("grove", {0, 0, 0});
    auto& rock = Spawn("rock", {0, 0, 5}, 0, &grove);
    AddBox(rock);
    auto& glade = Spawn("glade", {0, 0, 1});
    std::vector<GameObject*> flock;
    // The birds have no colliders; they are there to make a large number of changed transforms in
    // one frame.
    for (int i = 0; i < 100; ++i) flock.push_back(&Spawn("bird", {0, 50, 0}));
    // Settles the starting scene, so that the changes below are made to a collider already in the
    // world.
    world.Step();

    struct Case {
        const char* name;
        std::function<void()> change;
        float distance;
    };
    // The cases build on each other, so their order matters. Grove at 3 puts the rock at 8, face
    // 7.5; doubled, the rock is at 3 + 10 = 13 with half depth 1, face 12. Under glade at 1 it
    // keeps its local 5 and loses the scale, face 5.5; glade at 2 makes that 6.5.
    const Case cases[] = {
        {"its parent moves", [&] { grove.transform().position({0, 0, 3}); }, 7.5f},
        {"its parent grows", [&] { grove.transform().localScale({2, 2, 2}); }, 12},
        {"it changes parent", [&] { rock.transform().SetParent(&glade.transform(), false); }, 5.5f},
        {"a flock moves first",
         [&] {
             // The hundred birds move before the glade, so the one change that matters comes last
             // among many.
             for (auto* bird : flock) bird->transform().position({0, 60, 0});
             glade.transform().position({0, 0, 2});
         },
         6.5f},
    };
    for (const Case& c : cases) {
        c.change();
        world.Step();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 30)) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3) << c.name;
    }
    // No transform changes here, so a new layer has to reach the world by itself.
    rock.layer(kLayerA);
    world.Step();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, ~Mask(kLayerA)));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 30, Mask(kLayerA)));
}

TEST_F(PhysicsQueries, CollidersLeavingInAnyOrderLeaveTheRestInPlace) {
    std::vector<BoxCollider*> posts;
    // Posts are 3 apart and 1 wide, so a ray fired at one of them cannot hit its neighbour.
    for (int i = 0; i < 40; ++i) posts.push_back(&AddBox(Spawn("post", {3.f * static_cast<float>(i), 0, 5})));
    world.Step();
    // Mixes the first and last posts, two neighbours and 38 after 39, so that removal is tried at
    // both ends and in the middle.
    const std::vector<int> gone = {7, 0, 39, 12, 13, 38, 21};
    for (int i : gone) posts[static_cast<size_t>(i)]->SetEnabled(false);
    world.Step();
    for (int i = 0; i < 40; ++i) {
        const bool kept = std::find(gone.begin(), gone.end(), i) == gone.end();
        // Checks the posts that stayed as well as those that left: a removal that took out or
        // displaced the wrong collider shows up as a miss here.
        EXPECT_EQ(Physics::Raycast({3.f * static_cast<float>(i), 0, 0}, {0, 0, 1}, 10), kept) << "post " << i;
    }
}

// Colliders that leave are taken out of the world at the next step or query, all together: until
// then nothing may find them, and what stays on their object must still move with it.
TEST_F(PhysicsQueries, ACollidersLeavingIsSeenAtOnceAndItsObjectKeepsTheRest) {
    auto& cairn = Spawn("cairn", {0, 0, 5});
    std::vector<Collider*> stones = {&AddBox(cairn), &AddBox(cairn), &AddBox(cairn)};
    world.Step();
    auto hitAt = [](float x) {
        std::vector<Collider*> hit;
        for (const RaycastHit& h : Physics::RaycastAll({x, 0, 0}, {0, 0, 1}, 20)) hit.push_back(h.collider.Get());
        std::sort(hit.begin(), hit.end());
        return hit;
    };
    auto sorted = [](std::vector<Collider*> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    stones[1]->SetEnabled(false);   // queried in the frame it leaves
    EXPECT_EQ(hitAt(0), sorted({stones[0], stones[2]}));
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 1).size(), 2u);
    stones[1]->SetEnabled(true);    // and back before any step: found once, as itself
    EXPECT_EQ(hitAt(0), sorted(stones));

    for (Collider* gone : {stones[0], stones[2]}) {   // the last and the first its object keeps
        gone->SetEnabled(false);
        cairn.transform().position({cairn.transform().position().x + 10, 0, 5});
        world.Step();
        std::vector<Collider*> kept;
        for (Collider* c : stones)
            if (c->enabled()) kept.push_back(c);
        EXPECT_EQ(hitAt(cairn.transform().position().x), sorted(kept));
        EXPECT_TRUE(hitAt(cairn.transform().position().x - 10).empty());
    }

    // A body's collider leaving, and then the body, before the world hears of either.
    auto& deer = Spawn("deer", {0, 0, 30});
    auto& legs = Spawn("legs", {0, 0, 30}, 0, &deer);
    auto& legBox = AddBox(legs);
    AddBox(deer);
    auto& body = AddBody(deer, 1, true);
    world.Step();
    legBox.SetEnabled(false);
    body.SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 30}, 1).size(), 1u);
    world.Step();
    deer.transform().position({5, 0, 30});
    world.Step();
    EXPECT_EQ(Physics::OverlapSphere({5, 0, 30}, 1).size(), 1u);   // static now, and moved

    // Leaving with its object, and the world torn down, before any step.
    const float x = cairn.transform().position().x;
    Lifecycle::DestroyObjectNow(cairn);
    EXPECT_TRUE(hitAt(x).empty());
    deer.SetActive(false);
}

// A collider with a Bullet object of its own (static, a trigger, or carried by a body) gets a
// fresh one each time it comes in or changes what it belongs to: one that leaves and one that
// comes in one flush, one back before or after a flush, one moving between a body and no body.
TEST_F(PhysicsQueries, ACollidersOwnObjectIsMadeAnewEachTimeItComesOrChangesWhatItBelongsTo) {
    auto& a = AddBox(Spawn("a", {0, 0, 0}));
    world.Step();
    a.SetEnabled(false);   // its object goes at the flush that makes b's
    auto& b = AddBox(Spawn("b", {3, 0, 0}));
    world.Step();
    EXPECT_EQ(NamesNear({0, 0, 0}), Names{});
    EXPECT_EQ(NamesNear({3, 0, 0}), Names{"b"});

    a.SetEnabled(true);   // back after the flush
    b.SetEnabled(false);
    b.SetEnabled(true);   // and gone and back before one
    world.Step();
    EXPECT_EQ(NamesNear({0, 0, 0}), Names{"a"});
    EXPECT_EQ(NamesNear({3, 0, 0}), Names{"b"});

    // A trigger below a body is carried by it; without the body it stands where it was left.
    auto& deer = Spawn("deer", {10, 0, 0});
    auto& body = AddBody(deer, 1, true);
    auto& zone = Spawn("zone", {10, 0, 0}, 0, &deer);
    AddBox(zone, {1, 1, 1}, true);
    world.Step();
    deer.transform().position({12, 0, 0});
    world.Step();
    EXPECT_EQ(NamesNear({12, 0, 0}), Names{"zone"});
    body.SetEnabled(false);
    deer.transform().position({14, 0, 0});   // a static collider's move, seen at the next step
    world.Step();
    EXPECT_EQ(NamesNear({12, 0, 0}), Names{});
    EXPECT_EQ(NamesNear({14, 0, 0}), Names{"zone"});
    body.SetEnabled(true);
    world.Step();
    deer.transform().position({16, 0, 0});
    world.Step();
    EXPECT_EQ(NamesNear({14, 0, 0}), Names{});
    EXPECT_EQ(NamesNear({16, 0, 0}), Names{"zone"});
}

// The objects of colliders that left are kept for colliders that come: each takes one as if it were
// new, whatever the one before made of it.
TEST_F(PhysicsQueries, AnObjectGivenUpByALeavingColliderComesToTheNextOneAsNew) {
    // A trigger standing alone: an object that answers no contact.
    auto& zone = AddBox(Spawn("zone", {0, 0, 0}), {1, 1, 1}, true);
    world.Step();
    zone.SetEnabled(false);
    // A solid rock, built in the flush that lets go of the trigger's object, and a ball dropped on it.
    AddBox(Spawn("rock", {5, 0, 0}), {4, 1, 4});
    auto& ball = Spawn("ball", {5, 2, 0});
    AddSphere(ball);
    AddBody(ball);
    auto& ballLog = ball.AddComponent<test::PhysicsRecorder>();
    world.StepFrames(60);
    EXPECT_GT(ball.transform().position().y, 0.9f);   // it rests on the rock
    EXPECT_EQ(ballLog.Count("hit rock"), 1);
    EXPECT_EQ(ballLog.Count("enter rock"), 0);
    EXPECT_EQ(NamesNear({6.5f, 0, 1.5f}), Names{"rock"});
    EXPECT_EQ(NamesNear({0, 0, 0}), Names{});
}

// A collider alone on its object, in no pair and on no body, leaves without its entry being read:
// one that shares its object, or belongs to a body, must still let go of both at once.
TEST_F(PhysicsQueries, AColliderSharingItsObjectOrOnABodyLetsGoOfThemAsItLeaves) {
    auto& cairn = Spawn("cairn", {0, 0, 0});
    AddBox(cairn);
    auto& newest = AddBox(cairn);
    world.Step();
    newest.SetEnabled(false);   // the newest of two: the other still moves with the object
    cairn.transform().position({3, 0, 0});
    world.Step();
    EXPECT_EQ(NamesNear({0, 0, 0}), Names{});
    EXPECT_EQ(NamesNear({3, 0, 0}), Names{"cairn"});

    // Each alone on its object below a body: one in its compound, one carried (a trigger).
    auto& deer = Spawn("deer", {10, 0, 0});
    AddBody(deer, 1, true);
    auto& rump = AddBox(Spawn("rump", {10, 0, -2}, 0, &deer));
    auto& ears = AddBox(Spawn("ears", {10, 0, 2}, 0, &deer), {1, 1, 1}, true);
    world.Step();
    rump.SetEnabled(false);
    EXPECT_EQ(NamesNear({10, 0, -2}), Names{});
    ears.SetEnabled(false);
    deer.transform().position({20, 0, 0});
    world.Step();
    EXPECT_EQ(NamesNear({20, 0, -2}), Names{});
    EXPECT_EQ(NamesNear({20, 0, 2}), Names{});
    rump.SetEnabled(true);
    ears.SetEnabled(true);
    deer.transform().position({30, 0, 0});
    world.Step();
    EXPECT_EQ(NamesNear({30, 0, -2}), Names{"rump"});
    EXPECT_EQ(NamesNear({30, 0, 2}), Names{"ears"});
}

// A collider alone on its object that leaves is let go of by its entry and object only later: as
// it comes back, as its object takes another, as it is destroyed, or at the next flush. Each way
// it is found exactly when enabled, once, and where its object is.
TEST_F(PhysicsQueries, AColliderLeavingAloneIsLetGoOfHoweverItsAbsenceEnds) {
    auto& a = AddBox(Spawn("a", {0, 0, 0}));
    auto& b = AddBox(Spawn("b", {3, 0, 0}));
    auto& c = AddBox(Spawn("c", {6, 0, 0}));
    auto& d = AddBox(Spawn("d", {9, 0, 0}));
    auto& e = AddBox(Spawn("e", {12, 0, 0}));
    world.Step();
    for (int i = 0; i < 3; ++i) {   // away and back, before one flush and across one
        a.SetEnabled(false);
        a.SetEnabled(true);
        a.SetEnabled(false);
        if (i == 1) world.Step();
        a.SetEnabled(true);
        EXPECT_EQ(NamesNear({0, 0, 0}), Names{"a"}) << i;
    }
    a.SetEnabled(false);   // away at a flush, and moved while away
    world.Step();
    a.transform().position({0, 0, 20});
    world.Step();
    EXPECT_EQ(NamesNear({0, 0, 20}), Names{});
    a.SetEnabled(true);
    EXPECT_EQ(NamesNear({0, 0, 20}), Names{"a"});
    a.SetEnabled(false);   // and away again: it stays away
    world.Step();
    EXPECT_EQ(NamesNear({0, 0, 20}), Names{});

    b.SetEnabled(false);   // its object takes another, then moves with it
    auto& b2 = AddBox(b.gameObject());
    b.transform().position({3, 0, 20});
    world.Step();
    EXPECT_EQ(NamesNear({3, 0, 20}), Names{"b"});
    b.SetEnabled(true);
    EXPECT_EQ(NamesNear({3, 0, 20}), (Names{"b", "b"}));
    b2.SetEnabled(false);
    b.transform().position({3, 0, 30});
    world.Step();
    EXPECT_EQ(NamesNear({3, 0, 30}), Names{"b"});

    c.SetEnabled(false);   // destroyed while away: itself, and with its object
    Lifecycle::DestroyComponentNow(c);
    d.SetEnabled(false);
    Lifecycle::DestroyObjectNow(d.gameObject());
    EXPECT_EQ(NamesNear({6, 0, 0}), Names{});
    EXPECT_EQ(NamesNear({9, 0, 0}), Names{});
    world.Step();
    EXPECT_EQ(Physics::OverlapSphere({6, 0, 0}, 5).size(), 0u);

    e.SetEnabled(false);   // away as the world goes
}

}  // namespace
