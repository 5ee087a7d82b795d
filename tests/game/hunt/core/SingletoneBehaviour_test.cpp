/*
 * Checks who counts as the instance when several components of one type exist: the one that awoke
 * last. A component gives up the place when it is destroyed, and only if it still holds it; being
 * disabled does not count.
 */
#include "game/hunt/core/SingletoneBehaviour.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/HuntWorld.h"

namespace {

class Panel : public hunt::SingletoneBehaviour<Panel> {
    ENGINE_TYPE(Panel, engine::Behaviour)
public:
    // Answers with the shared instance and not with the object it is called on, so the older panel
    // returns the newer one. The cast passes a null instance through as null.
    Panel* GetInstance() const override { return dynamic_cast<Panel*>(Instance()); }
};

TEST(SingletoneBehaviour, TheNewestIsTheInstanceAndOnlyItClearsItself) {
    test::HuntWorld world;
    auto& older = engine::GameObject::Create("older").AddComponent<Panel>();
    auto& newer = engine::GameObject::Create("newer").AddComponent<Panel>();
    EXPECT_EQ(newer.GetInstance(), &newer);
    EXPECT_EQ(older.GetInstance(), &newer);

    engine::Destroy(&older.gameObject());
    world.Step();
    EXPECT_EQ(Panel::Instance(), &newer) << "the older one's destroy leaves the newer in place";

    newer.SetEnabled(false);
    EXPECT_EQ(Panel::Instance(), &newer) << "disabling changes nothing";
    // Removes the component alone and leaves its object, which must be enough to clear the
    // instance.
    engine::Destroy(&newer);
    world.Step();
    EXPECT_EQ(Panel::Instance(), nullptr);
}

TEST(SingletoneBehaviour, AnInstanceInASceneGoesWithTheScene) {
    test::HuntWorld world;
    engine::GameObject::Create("panel").AddComponent<Panel>();
    world.runtime.GoLive(world.runtime.ReplaceActiveScene("next", 1));
    world.Step();
    EXPECT_EQ(Panel::Instance(), nullptr);
}

TEST(SingletoneBehaviour, AnInactiveComponentRegistersWhenItFirstAwakes) {
    test::HuntWorld world;
    auto& go = test::HuntWorld::Inactive("panel");
    // Adding the component to an inactive object does not run its awake step, so nothing is
    // registered until the object is activated.
    auto& panel = go.AddComponent<Panel>();
    EXPECT_EQ(Panel::Instance(), nullptr);
    go.SetActive(true);
    EXPECT_EQ(Panel::Instance(), &panel);
}

}  // namespace
