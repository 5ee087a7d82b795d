/*
 * Checks the store that carries values by key, with each value readable only as the type it was
 * put with. A read with another type, or of a missing key, gives the caller's default. The store
 * is a single shared instance, so the fixture empties it before and after each test to keep values
 * from leaking between them.
 */
#include "game/hunt/core/SceneTransaction.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/HuntWorld.h"

namespace {

using hunt::SceneTransaction;

class SceneTransactionTest : public ::testing::Test {
protected:
    void SetUp() override { store.Clear(); }
    void TearDown() override { store.Clear(); }
    SceneTransaction& store = SceneTransaction::Instance();
};

TEST_F(SceneTransactionTest, AValueIsReadOnlyAsTheTypeItWasPutWith) {
    store.Put("tutorial_transaction", true);
    store.Put("count", 3);
    store.Put("scale", 0.5f);
    store.Put("name", "deer");

    EXPECT_TRUE(store.Get<bool>("tutorial_transaction", false));
    // No conversion takes place: the stored true is not read as 1, and the default 7 comes back.
    EXPECT_EQ(store.GetInt("tutorial_transaction", 7), 7);
    EXPECT_EQ(store.GetInt("count", 0), 3);
    EXPECT_EQ(store.GetFloat("count", 1.5f), 1.5f) << "an int read as a float is absent";
    EXPECT_EQ(store.GetFloat("scale", 0), 0.5f);
    EXPECT_EQ(store.GetString("name", ""), "deer") << "a literal is kept as a text";
    EXPECT_EQ(store.GetString("missing", "none"), "none");
}

TEST_F(SceneTransactionTest, PutReplacesAndRemoveSaysWhetherTheKeyWasThere) {
    store.Put("k", 1);
    store.Put("k", std::string("two"));
    // Neither the replaced 1 nor a number made from "two" is found. A key holds one value,
    // whatever its type.
    EXPECT_EQ(store.GetInt("k", 0), 0);
    EXPECT_EQ(store.GetString("k", ""), "two");
    EXPECT_TRUE(store.Remove("k"));
    EXPECT_FALSE(store.Remove("k"));
    store.Put("a", 1);
    store.Clear();
    EXPECT_EQ(store.GetInt("a", 9), 9);
}

TEST_F(SceneTransactionTest, ObjectsCanBeCarriedAndTestEmptyOnceGone) {
    test::HuntWorld world;
    auto& go = engine::GameObject::Create("target");
    store.Put("target", engine::Ref<engine::GameObject>(&go));
    EXPECT_EQ(store.Get<engine::Ref<engine::GameObject>>("target", {}).Get(), &go);
    // The store holds a reference that does not keep the object alive, so after the destroy the
    // entry is still there but tests empty.
    engine::Destroy(&go);
    world.Step();
    EXPECT_FALSE(store.Get<engine::Ref<engine::GameObject>>("target", {}));
}

}  // namespace
