#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Ref;

class TreeLink final : public engine::Behaviour {
    ENGINE_TYPE(TreeLink, engine::Behaviour)
public:
    std::string label;
    Ref<GameObject> other;
    Ref<TreeLink> link;
    engine::EventList<> onUse;
    bool awoken = false;
    void Use() {}

    static void Describe(engine::FieldTable<TreeLink>& t) {
        t.Field("label", &TreeLink::label);
        t.Field("other", &TreeLink::other);
        t.Field("link", &TreeLink::link);
        t.Field("onUse", &TreeLink::onUse);
        t.Method("Use", &TreeLink::Use);
    }

protected:
    void Awake() override { awoken = true; }
};

class TreeNotAComponent final : public engine::Asset {
    ENGINE_TYPE(TreeNotAComponent, engine::Asset)
};

class SceneFileTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::TypeRegistry::Add<TreeLink>();
        engine::TypeRegistry::Add<TreeNotAComponent>();
    }
    std::optional<std::vector<GameObject*>> Build(const char* text) {
        return engine::BuildObjectTrees(Json::parse(text), world.runtime.TemplateScene(), "trees.json");
    }

    test::World world;
    engine::LogCapture log;
};

TEST_F(SceneFileTest, BuildsEveryObjectBeforeReadingFieldsSoReferencesReachAnyOfThem) {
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

    auto links = car.GetComponents<TreeLink>();
    ASSERT_EQ(links.size(), 2u) << "the unknown type and the asset type are skipped";
    EXPECT_EQ(links[0]->label, "car");
    EXPECT_EQ(links[0]->other.Get(), &trunk) << "a child's id";
    EXPECT_EQ(links[0]->link.Get(), later.GetComponent<TreeLink>()) << "an object read later, as its component";
    ASSERT_EQ(links[0]->onUse.persistent.size(), 1u);
    EXPECT_EQ(links[0]->onUse.persistent[0].target.Get(), later.GetComponent<TreeLink>());
    EXPECT_EQ(links[1]->label, "spare");
    EXPECT_FALSE(links[1]->enabled());
    EXPECT_EQ(later.GetComponent<TreeLink>()->other.Get(), &car) << "the first of a duplicate id keeps it";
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
        EXPECT_TRUE(world.runtime.TemplateScene().roots().empty()) << c.text;
    }
}

TEST_F(SceneFileTest, RefusesToBuildIntoALiveScene) {
    EXPECT_FALSE(engine::BuildObjectTrees(Json::array(), world.runtime.ActiveScene(), "live.json"));
    EXPECT_TRUE(log.ContainsPart("live.json: objects are built only into a scene that is not live"));
}

}  // namespace
