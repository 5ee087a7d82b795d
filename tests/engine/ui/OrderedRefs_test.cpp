/*
 * Checks an ordered list that pairs weak object handles with values and is searched by object id.
 * An entry outlives its object: the handle turns null, but its place and value remain until Remove
 * is called with the id.
 */
#include "engine/ui/OrderedRefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/World.h"

namespace {

using engine::GameObject;
using engine::ui::OrderedRefs;

std::vector<std::string> Names(const OrderedRefs<GameObject, int>& refs) {
    std::vector<std::string> names;
    // A handle whose object was destroyed yields null, so it is shown as a marker and keeps its
    // position visible.
    for (const auto& r : refs.All()) names.push_back(r.Get() ? r.Get()->name : "<gone>");
    return names;
}

TEST(OrderedRefs, EachHandleKeepsItsOwnValueInOrderAndAfterItsTargetIsGone) {
    test::World world;
    auto& a = GameObject::Create("a");
    auto& b = GameObject::Create("b");
    auto& c = GameObject::Create("c");
    OrderedRefs<GameObject, int> refs;
    EXPECT_TRUE(refs.Add(a, 1));
    EXPECT_TRUE(refs.Add(b, 2));
    EXPECT_TRUE(refs.Add(c, 3));
    EXPECT_FALSE(refs.Add(b, 20)) << "each at most once, its first value kept";
    EXPECT_EQ(*refs.Find(b.Id()), 2);

    EXPECT_TRUE(refs.Remove(a.Id()));
    EXPECT_EQ(refs.Find(a.Id()), nullptr);
    EXPECT_EQ(Names(refs), (std::vector<std::string>{"b", "c"}));

    // The id is copied first because `b` must not be used once its object is destroyed.
    const engine::ObjectId gone = b.Id();
    engine::Destroy(&b);
    world.Step();
    EXPECT_EQ(Names(refs), (std::vector<std::string>{"<gone>", "c"}));
    ASSERT_NE(refs.Find(gone), nullptr);
    EXPECT_EQ(*refs.Find(gone), 2) << "the value stays until the handle is removed";
    EXPECT_EQ(refs.Last(), &c);
    EXPECT_TRUE(refs.Remove(gone));
    EXPECT_EQ(refs.size(), 1u);
}

}  // namespace
