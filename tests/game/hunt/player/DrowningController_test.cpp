/*
 * Checks a drowning countdown that fills an indicator, raises onDrowned when it completes and is
 * called off by surfacing. MakeDrowning connects the panel and the indicator before it activates
 * the controller; the tests then change the water state and run time forward.
 */
#include "game/hunt/player/DrowningController.h"

#include <gtest/gtest.h>

#include "tests/support/PlayerWorld.h"

namespace {

struct Drowning {
    engine::GameObject* panel;
    engine::ui::Image* indicator;
    hunt::DrowningController* controller;
};

// Without the UI, panel and indicator stay null, and the controller has to count down with nothing
// to show.
Drowning MakeDrowning(bool withUi = true) {
    Drowning d{};
    auto& go = test::HuntWorld::Inactive("Drowning");
    d.controller = &go.AddComponent<hunt::DrowningController>();
    if (withUi) {
        d.panel = &engine::GameObject::Create("DrownPanel");
        d.controller->drownUI = &d.panel->AddComponent<engine::ui::RectTransform>();
        d.indicator = &engine::GameObject::Create("Indicator", &d.panel->transform()).AddComponent<engine::ui::Image>();
        d.controller->drownIndicator = d.indicator;
    }
    go.SetActive(true);
    return d;
}

TEST(DrowningController, UnderWaterTheCountdownFillsAndDrownsOnce) {
    test::PlayerWorld world;
    auto d = MakeDrowning();
    EXPECT_FALSE(d.panel->activeSelf()) << "hidden until drowning";
    int drowned = 0;
    d.controller->onDrowned.AddListener([&] { ++drowned; });

    d.controller->IsUnderWater(true);
    d.controller->SetOverWater(false);
    EXPECT_TRUE(d.controller->IsDrowning());
    EXPECT_TRUE(d.panel->activeSelf());
    // About 5 s is half of the 10 s countdown, hence a fill of 0.5. The next 5.05 s make 10.06 and
    // complete it.
    world.RunFor(5.01);
    EXPECT_NEAR(d.indicator->fillAmount(), 0.5f, 0.01f);
    world.RunFor(5.05);
    EXPECT_EQ(drowned, 1);
    EXPECT_FALSE(d.controller->IsDrowning());
    EXPECT_FALSE(d.panel->activeSelf());
    // Longer than a whole countdown, so one that had started again would raise a second event.
    world.RunFor(12);
    EXPECT_EQ(drowned, 1);
}

TEST(DrowningController, SurfacingSavesAndNoPanelStillDrowns) {
    test::PlayerWorld world;
    auto saved = MakeDrowning();
    int drowned = 0;
    saved.controller->onDrowned.AddListener([&] { ++drowned; });
    saved.controller->SetDrowning(true);
    world.RunFor(8);
    saved.controller->SetOverWater(true);
    // 8 + 5 = 13 s would be past the end had surfacing not stopped the count.
    world.RunFor(5);
    EXPECT_EQ(drowned, 0);
    EXPECT_FALSE(saved.panel->activeSelf());

    auto bare = MakeDrowning(false);
    bare.controller->inverse = true;
    bare.controller->onDrowned.AddListener([&] { ++drowned; });
    bare.controller->SetDrowning(true);
    world.RunFor(10.1);
    // Both controllers add to the same counter, so 1 means that the bare one drowned and the saved
    // one still has not.
    EXPECT_EQ(drowned, 1);
}

}  // namespace
