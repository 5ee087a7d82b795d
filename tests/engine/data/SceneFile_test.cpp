/*
 * Tests turning a JSON array of object descriptions into game objects inside a scene that is not
 * live. Build parses a text and passes it to BuildObjectTrees with the template scene and a file
 * name that starts the log lines. The result is either the list of roots or nothing, with the
 * reason in the captured log. Short handwritten texts cover references, skipped components and
 * malformed entries, while Chain generates trees at and beyond the nesting limit.
 */
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/JsonRead.h"
#include "tests/support/AllocationCount.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Ref;

// Holds one reference to an object, one to a component and one event list, the three places where
// a file can point at another object by id.
class TreeLink final : public engine::Behaviour {
    ENGINE_TYPE(TreeLink, engine::Behaviour)
public:
    std::string label;
    Ref<GameObject> other;
    Ref<TreeLink> link;
    engine::EventList<> onUse;
    bool awoken = false;
    // Empty because the tests never fire the event. It has to exist so that a file can name it as
    // the method of an onUse entry.
    void Use() {}

    static void Describe(engine::FieldTable<TreeLink>& t) {
        t.Field("label", &TreeLink::label);
        t.Field("other", &TreeLink::other);
        t.Field("link", &TreeLink::link);
        t.Field("onUse", &TreeLink::onUse);
        // An event entry gives its method as text, so the method is registered by name just like a
        // field.
        t.Method("Use", &TreeLink::Use);
    }

protected:
    void Awake() override { awoken = true; }
};

// A registered type that is no component. It separates the "is not a component" case from a name
// that is not registered at all.
class TreeNotAComponent final : public engine::Asset {
    ENGINE_TYPE(TreeNotAComponent, engine::Asset)
};

// A root whose first child has children of its own, `levels` objects deep; each object that has a
// child also has `leaves` childless ones, and each object has a component when `furnished`.
Json Chain(int levels, int leaves = 0, bool furnished = false) {
    Json node;
    // Works from the innermost object outwards, wrapping the result of the last pass in a new
    // parent, so even 50000 levels need no recursion here. With levels = 2 the first pass makes
    // the childless object and the second puts it into the root. levels must be at least 1, or the
    // root would be null.
    for (int level = levels - 1; level >= 0; --level) {
        Json parent = {{"name", "Level"}};
        if (furnished) {
            parent["position"] = {0, 1, 0};
            parent["components"] = {{{"type", "TreeLink"}, {"fields", {{"label", "level"}}}}};
        }
        Json children = Json::array();
        // On the first pass node is still null, so the deepest object gets an empty children array
        // and no leaves.
        if (!node.is_null()) {
            // The chain goes on in the first child, ahead of the leaves. The depth count and the
            // expected children[0] paths below depend on that order.
            children.push_back(std::move(node));
            for (int i = 0; i < leaves; ++i) children.push_back({{"name", "Leaf"}});
        }
        parent["children"] = std::move(children);
        node = std::move(parent);
    }
    Json trees = Json::array();
    trees.push_back(std::move(node));
    return trees;
}

class SceneFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::TypeRegistry::Add<TreeLink>();
        engine::TypeRegistry::Add<TreeNotAComponent>();
    }
    // The text must be valid JSON, since the parse happens before the code under test. A malformed
    // case here therefore means a wrong shape or type, not broken syntax.
    std::optional<std::vector<GameObject*>> Build(const char* text) {
        return engine::BuildObjectTrees(Json::parse(text), world.runtime.TemplateScene(), "trees.json");
    }

    test::World world;
    engine::LogCapture log;
};

TEST_F(SceneFileTest, BuildsEveryObjectBeforeReadingFieldsSoReferencesReachAnyOfThem) {
    // The references point down to a child, forward to a root listed later and back to the first
    // root. No single reading order could have all of these targets ready, so the objects must
    // exist before the fields are read.
    auto roots = Build(R"([
      {"name": "Car", "id": "car", "layer": 8, "tag": "Car", "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [2, 2, 2],
       "components": [
         {"type": "TreeLink", "fields": {"label": "car", "other": {"ref": "trunk"}, "link": {"ref": "later"},
                                         "onUse": [{"target": {"ref": "later"}, "component": "TreeLink", "method": "Use"}]}},
         {"type": "NoSuchType", "fields": {"label": "lost"}},
         {"type": "TreeNotAComponent"},
         {"type": "TreeLink", "enabled": false, "fields": {"label": "spare"}}
       ],
       "children": [{"name": "Trunk", "id": "trunk", "active": false}]},
      {"name": "Later", "id": "later", "components": [{"type": "TreeLink", "fields": {"label": "later", "other": {"ref": "car"}}}]},
      {"name": "Twin", "id": "car"}
    ])");

    ASSERT_TRUE(roots);
    // The third root, "Twin", is still built. A repeated id costs it the id, not its place in the
    // scene.
    ASSERT_EQ(roots->size(), 3u);
    GameObject& car = *(*roots)[0];
    GameObject& later = *(*roots)[1];
    ASSERT_EQ(car.children().size(), 1u);
    GameObject& trunk = *car.children()[0];

    EXPECT_EQ(car.layer(), 8);
    EXPECT_EQ(car.tag, "Car");
    EXPECT_EQ(car.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(car.transform().localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(car.transform().localScale(), engine::Vector3(2, 2, 2));
    EXPECT_FALSE(trunk.activeSelf());

    // Four components are listed and two remain. The skipped ones in between do not stop the last
    // from being added, and file order is kept.
    auto links = car.GetComponents<TreeLink>();
    ASSERT_EQ(links.size(), 2u) << "the unknown type and the asset type are skipped";
    EXPECT_EQ(links[0]->label, "car");
    EXPECT_EQ(links[0]->other.Get(), &trunk) << "a child's id";
    // The type of the field decides what an id gives: in a Ref<TreeLink> it yields the component
    // on that object, in a Ref<GameObject> the object itself.
    EXPECT_EQ(links[0]->link.Get(), later.GetComponent<TreeLink>()) << "an object read later, as its component";
    ASSERT_EQ(links[0]->onUse.persistent.size(), 1u);
    EXPECT_EQ(links[0]->onUse.persistent[0].target.Get(), later.GetComponent<TreeLink>());
    EXPECT_EQ(links[1]->label, "spare");
    EXPECT_FALSE(links[1]->enabled());
    EXPECT_EQ(later.GetComponent<TreeLink>()->other.Get(), &car) << "the first of a duplicate id keeps it";
    // Awake would have set this had the objects been live, so building in the template scene must
    // not run it.
    EXPECT_FALSE(links[0]->awoken) << "nothing runs while building";

    EXPECT_TRUE(log.Contains("trees.json: unknown component type 'NoSuchType' on 'Car'; skipped"));
    EXPECT_TRUE(log.Contains("trees.json: 'TreeNotAComponent' on 'Car' is not a component; skipped"));
    EXPECT_TRUE(log.Contains("trees.json: the id 'car' is used twice; 'Car' keeps it"));
}

TEST_F(SceneFileTest, AMalformedFileIsLoggedAndBuildsNothing) {
    struct Case {
        const char* text;
        const char* logged;
    };
    // The expected texts are fragments that give the path to the faulty value. Several rows put
    // valid objects before the fault, such as "A" and "B" before the 5, to show that the good part
    // is not kept either.
    const Case cases[] = {
        {R"({"name": "NotAnArray"})", "trees.json: the objects must be an array; nothing was loaded"},
        {R"([{"name": "A", "children": [{"name": "B"}, 5]}])", "objects[0].children[1] must be an object"},
        {R"([{"name": "A", "components": {"type": "TreeLink"}}])", "objects[0].components must be an array"},
        {R"([{"name": "A", "components": [{"fields": {}}]}])", "objects[0].components[0].type must be a text"},
        {R"([{"name": "A", "components": [{"type": "TreeLink", "fields": []}]}])", "components[0].fields must be an object"},
        {R"([{"name": "A"}, {"name": "B", "position": [1, 2]}])", "objects[1].position must be [x, y, z]"},
        {R"([{"name": "A", "rotation": [0, 0]}])", "objects[0].rotation must be"},
        {R"([{"name": 7}])", "objects[0].name must be a text"},
        {R"([{"name": "A", "active": 1}])", "objects[0].active must be true or false"},
        {R"([{"name": "A", "layer": "Water"}])", "objects[0].layer must be an integer"},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_FALSE(Build(c.text)) << c.text;
        EXPECT_TRUE(log.ContainsPart(c.logged)) << c.text << " logged: " << ::testing::PrintToString(log.Texts());
        // The rows share one world, so an object left by any of them would show up here.
        EXPECT_TRUE(world.runtime.TemplateScene().roots().empty()) << c.text;
    }
}

// The roots lie one level into the file and each object two below its parent, so the deepest
// object the limit allows is this many objects down.
constexpr int kDeepestChain = (engine::MaxDataNesting - 2) / 2 + 1;

TEST_F(SceneFileTest, ATreeAtTheNestingLimitIsCheckedInMemoryProportionalToItsSize) {
    // Leaves and components make the tree wide as well as deep. If the limit is 512, the chain is
    // 510 / 2 + 1 = 256 objects long, and the 255 with a child carry 255 * 8 = 2040 leaves.
    const Json trees = Chain(kDeepestChain, /*leaves*/ 8, /*furnished*/ true);
    // Measured before the counter below is created, so that the memory used by dump() is not
    // charged to the check.
    const size_t fileSize = trees.dump().size();

    test::AllocationCount check;
    EXPECT_TRUE(engine::CheckObjectTrees(trees, "trees.json"));
    // A path per level kept down the walk grows with the square of the depth, far past the file.
    EXPECT_LT(check.Bytes(), fileSize / 4) << "a file of " << fileSize << " bytes";

    auto roots = engine::BuildObjectTrees(trees, world.runtime.TemplateScene(), "trees.json");
    ASSERT_TRUE(roots);
    const GameObject* deepest = (*roots)[0];
    int depth = 1;
    // Starts at 1 for the root and follows the first child down. Index 0 stays on the chain
    // because the leaves come after it.
    for (; !deepest->children().empty(); ++depth) deepest = deepest->children()[0].get();
    EXPECT_EQ(depth, kDeepestChain);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(SceneFileTest, ATreePastTheNestingLimitIsRefusedWithOneLine) {
    // 50000 levels took the stack of a release build.
    for (int levels : {kDeepestChain + 1, 50'000}) {
        log.Clear();
        // One object too many tests the exact edge, and 50000 tests the stack. The chain has no
        // leaves or components, so its length alone causes the refusal.
        EXPECT_FALSE(engine::BuildObjectTrees(Chain(levels), world.runtime.TemplateScene(), "trees.json")) << levels;
        // One text serves both depths, because the middle of the path is replaced by "…" and its
        // length does not show.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{"trees.json: objects[0].children[0].children[0].children[0]…children[0] nests deeper than " +
                                                        std::to_string(engine::MaxDataNesting) +
                                                        " levels; nothing was loaded"});
        EXPECT_TRUE(world.runtime.TemplateScene().roots().empty());
    }
}

TEST_F(SceneFileTest, RefusesToBuildIntoALiveScene) {
    // An empty array is well formed, so the live scene is the only reason left to refuse.
    EXPECT_FALSE(engine::BuildObjectTrees(Json::array(), world.runtime.ActiveScene(), "live.json"));
    EXPECT_TRUE(log.ContainsPart("live.json: objects are built only into a scene that is not live"));
}

}  // namespace
