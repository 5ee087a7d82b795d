/*
 * Checks that a dropdown clamps its choice to the options and tells listeners just about real
 * changes.
 */
#include "engine/ui/Dropdown.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/World.h"

namespace {

TEST(Dropdown, TellsItsListenersOnlyWhenTheChoiceChanges) {
    test::World world;
    auto& list = engine::GameObject::Create("List").AddComponent<engine::ui::Dropdown>();
    list.options = {"a", "b", "c"};
    std::vector<int> told;
    list.onValueChanged.AddListener([&](int i) { told.push_back(i); });

    // From 0: 2 is told, 2 repeats, 9 clamps to 2, -4 clamps to 0 and is told.
    list.SetValue(2);
    list.SetValue(2);
    list.SetValue(9);    // kept within the options
    list.SetValue(-4);
    list.SetValueWithoutNotify(1);

    EXPECT_EQ(told, (std::vector<int>{2, 0}));
    EXPECT_EQ(list.value(), 1);

    list.options.clear();
    // Without options there is nothing to clamp to, so the value stays.
    list.SetValue(2);
    EXPECT_EQ(list.value(), 1);
    EXPECT_EQ(told, (std::vector<int>{2, 0}));
}

}  // namespace
