/*
 * Checks that cached world poses stay right when a transform or one of its ancestors moves,
 * changes parent or gains a child. The tests start from a small tree whose poses have all been
 * read, change something, then compare each cached matrix, position and inverse with a matrix
 * rebuilt from the local poses. A listener that records change notices shows which writes count as
 * moves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/World.h"

using namespace engine;

namespace {

// The world matrix worked out afresh from the local poses, without any cache.
Matrix4 FromLocals(const Transform& t) {
    // Scale applies first, then rotation, then translation, because matrices act on a point from
    // right to left. Any other order would disagree for a rotated or unevenly scaled object.
    const Matrix4 local = glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                          glm::scale(Matrix4(1.f), t.localScale());
    // Recurses up to the root on each call, so the result depends only on local poses and a stale
    // cached matrix cannot hide in the expected value.
    return t.parent() ? FromLocals(*t.parent()) * local : local;
}

void ExpectPoseFollowsLocals(const Transform& t, const std::string& what) {
    const Matrix4 expected = FromLocals(t);
    const Matrix4 got = t.localToWorldMatrix();
    // glm indexes by column first, so expected[3] below is the translation column, the world
    // position.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) ASSERT_NEAR(got[c][r], expected[c][r], 1e-4f) << what << " " << t.gameObject().name;
    const Vector3 p = t.position();
    EXPECT_NEAR(p.x, expected[3].x, 1e-4f) << what;
    EXPECT_NEAR(p.y, expected[3].y, 1e-4f) << what;
    EXPECT_NEAR(p.z, expected[3].z, 1e-4f) << what;
    // An object's own world position must map back to its local origin. If the forward matrix was
    // refreshed but the inverse was not, the result lands away from zero.
    const Vector3 back = t.InverseTransformPoint(p);
    EXPECT_NEAR(Vec::Magnitude(back), 0.f, 1e-3f) << what << ": the inverse is stale";
}

// A herd's spawner with an animal, its head and a sibling calf: every world pose is read first, so
// each move below lands on a fully cached tree.
struct Tree {
    // Must stay the first member: members are initialised in declaration order, and the objects
    // below are created in this world's runtime.
    test::World world;
    GameObject& root = GameObject::Create("spawner");
    GameObject& deer = GameObject::Create("deer", &root.transform());
    GameObject& head = GameObject::Create("head", &deer.transform());
    GameObject& calf = GameObject::Create("calf", &root.transform());
    GameObject& other = GameObject::Create("other");

    Tree() {
        root.transform().localPosition({10, 0, 0});
        deer.transform().localPosition({0, 1, 2});
        deer.transform().localEulerAngles({0, 90, 0});
        head.transform().localPosition({0, 0.5f, 1});
        calf.transform().localScale({0.5f, 0.5f, 0.5f});
        other.transform().localPosition({-4, 0, 3});
        // Has to come after the last local write, since each write above would make poses stale
        // again.
        ReadAll();
    }
    // The results are thrown away; the reads are there to fill the caches.
    void ReadAll() {
        for (GameObject* g : {&root, &deer, &head, &calf, &other}) (void)g->transform().position();
    }
    void ExpectAll(const std::string& what) {
        for (GameObject* g : {&root, &deer, &head, &calf, &other}) ExpectPoseFollowsLocals(g->transform(), what);
    }
};

TEST(TransformCache, AnyAncestorsMoveReachesTheWholeSubtree) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> move;
    };
    const std::vector<Case> cases = {
        {"root local position", [](Tree& t) { t.root.transform().localPosition({1, 2, 3}); }},
        {"root world rotation", [](Tree& t) { t.root.transform().rotation(Quat::Euler(0, 45, 10)); }},
        {"root scale", [](Tree& t) { t.root.transform().localScale({2, 2, 2}); }},
        {"root rotate", [](Tree& t) { t.root.transform().Rotate({0, 30, 0}); }},
        {"root translate", [](Tree& t) { t.root.transform().Translate({0, 0, 5}); }},
        {"middle world position", [](Tree& t) { t.deer.transform().position({3, 3, 3}); }},
        {"middle look at", [](Tree& t) { t.deer.transform().LookAt({0, 0, 50}); }},
        {"middle euler", [](Tree& t) { t.deer.transform().localEulerAngles({10, 0, 0}); }},
        {"leaf world rotation", [](Tree& t) { t.head.transform().rotation(Quat::Euler(5, 5, 5)); }},
    };
    for (const auto& c : cases) {
        // A fresh tree for each case, because the check reads every pose and moves from an earlier
        // case would otherwise add up.
        Tree t;
        c.move(t);
        t.ExpectAll(c.what);
    }
}

TEST(TransformCache, AMoveAfterAPartialReadStillReachesTheLeaf) {
    Tree t;
    // Makes the whole tree stale. Reading deer then refreshes it and its parent but not head, so
    // the next root move meets fresh nodes above a stale one.
    t.root.transform().localPosition({0, 5, 0});
    (void)t.deer.transform().position();   // root and deer fresh again, head still stale
    t.root.transform().localPosition({0, 7, 0});
    t.ExpectAll("second move");
    t.deer.transform().localPosition({1, 1, 1});
    // Here deer and head are already stale from the line before while root and calf are fresh.
    // Marking may stop at deer, but it must still reach calf.
    t.root.transform().localEulerAngles({0, 180, 0});
    t.ExpectAll("third move");
}

TEST(TransformCache, ReparentingMovesTheCacheWithTheObject) {
    for (bool stays : {true, false}) {
        Tree t;
        const Vector3 headBefore = t.head.transform().position();
        // With stays true the local pose is recomputed to hold the world pose, so head, a child of
        // deer, must not move either. With false the local pose is kept and the world pose changes
        // with the new parent.
        t.deer.transform().SetParent(&t.other.transform(), stays);
        t.ExpectAll(stays ? "kept world pose" : "kept local pose");
        if (stays) {
            const Vector3 headAfter = t.head.transform().position();
            EXPECT_NEAR(Vec::Distance(headBefore, headAfter), 0.f, 1e-4f);
        }
        t.root.transform().localPosition({100, 0, 0});   // the old parent no longer carries it
        t.other.transform().localEulerAngles({0, 45, 0});   // the new one does
        t.ExpectAll(stays ? "moved after reparent, kept world" : "moved after reparent, kept local");
        t.deer.transform().SetParent(nullptr);
        // With deer at the root, this move must no longer affect it or head.
        t.other.transform().localPosition({0, 0, 0});
        t.ExpectAll("at the root");
    }
}

TEST(TransformCache, AChildMadeUnderACachedParentStartsFromItsPose) {
    Tree t;
    auto& fawn = GameObject::Create("fawn", &t.head.transform());
    fawn.transform().localPosition({0, 0, 1});
    ExpectPoseFollowsLocals(fawn.transform(), "new child");
    // The root is three levels above the new object, so the object has to be linked into the tree
    // for the change to reach it.
    t.root.transform().localPosition({-3, 0, 0});
    ExpectPoseFollowsLocals(fawn.transform(), "new child after the root moved");
}

// Counts the change notices the physics would hear, put back as it was on leaving.
struct CountingListener final : Transform::Listener {
    // Initialised before the constructor body replaces the global pointer, so it holds the earlier
    // listener. Nested listeners must therefore end in reverse order of creation.
    Transform::Listener* before = Transform::listener;
    std::vector<std::string> heard;
    CountingListener() { Transform::listener = this; }
    ~CountingListener() { Transform::listener = before; }
    void TransformChanged(GameObject& go) override { heard.push_back(go.name); }
};

TEST(TransformCache, WritingTheValueAlreadyThereIsNoMove) {
    Tree t;
    Transform& root = t.root.transform();
    // Declared after the tree, so the writes that set the tree up are not heard and the old
    // listener is back before the tree goes away.
    CountingListener listener;
    root.localPosition(root.localPosition());
    root.localRotation(root.localRotation());
    root.localScale(root.localScale());
    root.SetPositionAndRotation(root.position(), root.rotation());   // a root's world pose is its local one
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(listener.heard.empty()) << listener.heard.front();
    // Only z differs, by 0.001, so the test for an unchanged value must not swallow small moves.
    // One notice is expected, for the object written to and not for its three descendants.
    root.localPosition({10, 0, 1e-3f});
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard.front(), "spawner");
    t.ExpectAll("after a real move");
}

}  // namespace
