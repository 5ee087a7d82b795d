/*
 * Drives buttons, sliders, toggles and scrolling lists the way a player would, with touches at
 * screen points, and also through their setters. Touches are given a time and take effect while
 * frames are stepped, so each test steps before it looks at the outcome. Listeners record what
 * they are told, which lets the tests check the number and order of notifications along with the
 * final state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/support/UiWorld.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Screen points of a canvas position (the canvas's centre is the screen's).
Vector2 Screen(float x, float y) { return {960 + x, 540 + y}; }

TEST(Button, ATapOnItClicksItOnceAndOnlyWhileItTakesClicks) {
    test::UiWorld world;
    auto& button = world.Widget<Button>("Ok", {100, 0}, {80, 40});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });

    // The button covers x from 60 to 140, so the first tap hits it and the one at 300 misses.
    world.Tap(Screen(100, 0), 0.01);
    world.Tap(Screen(300, 0), 0.07);   // beside it
    world.StepFrames(6);
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    world.Tap(Screen(100, 0), 0.13);
    world.StepFrames(3);
    // The button is switched on again before its canvas is blocked, so the next tap can be refused
    // only because of the group above it.
    button.interactable = true;
    auto& group = world.canvasObject.AddComponent<CanvasGroup>();
    group.interactable = false;
    world.Tap(Screen(100, 0), 0.19);
    world.StepFrames(3);
    EXPECT_EQ(clicks, 1);
}

TEST(Button, TheTopmostWidgetTakesTheTap) {
    test::UiWorld world;
    auto& below = world.Widget<Button>("Below", {0, 0}, {200, 200});
    auto& above = world.Widget<Button>("Above", {0, 0}, {50, 50});   // later sibling: drawn on top
    std::vector<std::string> clicked;
    below.onClick.AddListener([&] { clicked.push_back("below"); });
    above.onClick.AddListener([&] { clicked.push_back("above"); });

    world.Tap(Screen(0, 0), 0.01);
    // The upper button reaches 25 units from the centre and the lower one 100, so (80, 80) lies on
    // the lower one alone.
    world.Tap(Screen(80, 80), 0.07);
    world.StepFrames(6);
    EXPECT_EQ(clicked, (std::vector<std::string>{"above", "below"}));

    // A group that lets touches through makes the one below take them.
    auto& group = above.gameObject().AddComponent<CanvasGroup>();
    group.blocksRaycasts = false;
    world.Tap(Screen(0, 0), 0.3);
    world.StepFrames(4);
    EXPECT_EQ(clicked.back(), "below");
}

// Covers both ways to press by path: at once, with the result returned, or after a delay, kept by
// the event system until its time comes. The path starts at the root object and follows the names
// down.
TEST(Button, AScriptPressesAButtonByItsPath) {
    test::UiWorld world;
    auto& panel = world.Rect("Panel", {0, 0}, {400, 400});
    auto& close = world.Widget<Button>("Close", {0, 0}, {40, 40}, &panel);
    int clicks = 0;
    close.onClick.AddListener([&] { ++clicks; });

    EXPECT_TRUE(EventSystem::PressButton("Canvas/Panel/Close"));
    EXPECT_FALSE(EventSystem::PressButton("Canvas/Panel/Open"));
    EXPECT_TRUE(world.log.Contains("Cannot press Canvas/Panel/Open: no active button there"));
    // The delayed press is still pending after two frames, when the count shows only the immediate
    // one, and has happened after four.
    EventSystem::Get().PressButton(0.05, "Canvas/Panel/Close");
    world.StepFrames(2);
    EXPECT_EQ(clicks, 1);
    world.StepFrames(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(EventSystem::Get().PendingPresses(), 0u);

    // Switching off the parent is enough: the button is no longer active, so its path leads
    // nowhere and nothing is clicked.
    panel.SetActive(false);
    EXPECT_FALSE(EventSystem::PressButton("Canvas/Panel/Close"));
    EXPECT_EQ(clicks, 2);
}

TEST(Slider, KeepsItsValueInRangeAndTellsOnlyRealChanges) {
    test::UiWorld world;
    auto& slider = world.Widget<Slider>("Volume", {0, 0}, {200, 20});
    std::vector<float> told;
    slider.onValueChanged.AddListener([&](float v) { told.push_back(v); });
    slider.maxValue = 10;
    slider.wholeNumbers = true;

    // Listeners hear 3, then 10 for the clamped 25, then 0 for NaN. The 6 is set silently, which
    // is why it is missing from the list, yet it counts for the normalised value: 6 / 10 = 0.6.
    slider.value(3.4f);
    slider.value(3.2f);   // rounds to 3 again: no change
    slider.value(25);
    slider.value(std::nanf(""));
    slider.SetValueWithoutNotify(6);
    EXPECT_EQ(told, (std::vector<float>{3, 10, 0}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.6f);

    slider.minValue = 10;   // reversed bounds read the other way round
    slider.maxValue = 0;
    slider.value(-5);
    EXPECT_EQ(slider.value(), 0);
    // With equal bounds the range has no width and a division by it would fail, so the position is
    // defined as 0.
    slider.minValue = slider.maxValue = 2;
    EXPECT_EQ(slider.normalizedValue(), 0);

    // Pressing along its rectangle sets the value there.
    slider.minValue = 0;
    slider.maxValue = 10;
    // The slider runs from -100 to 100, so 50 is 150 of 200 units along. The press alone sets the
    // value, without a release.
    world.input.TouchDown(0.01, 1, Screen(50, 0));   // three quarters along
    world.StepFrames(2);
    EXPECT_EQ(slider.value(), 8);   // 7.5 rounded
}

TEST(Toggle, AGroupKeepsOneOnAndLetsGoOnlyWhenAllowed) {
    test::UiWorld world;
    auto& group = world.canvasObject.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> told;
    for (int i = 0; i < 3; ++i) {
        auto& t = world.Widget<Toggle>("T" + std::to_string(i), {i * 100.f, 0}, {50, 50});
        t.group(&group);
        // The index is captured by value because the listener outlives the loop's variable; the
        // list is shared by reference.
        t.onValueChanged.AddListener([&told, i](bool on) { told.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->isOn(true);
    // The group turns the old choice off before the new one reports, hence "0-" ahead of "2+". The
    // refused switch-off after this tells nobody.
    toggles[2]->isOn(true);
    toggles[2]->isOn(false);   // the only one on stays on
    EXPECT_EQ(told, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_TRUE(toggles[2]->isOn());

    // The toggles stand 100 units apart, so this point is the centre of the second.
    world.Tap(Screen(100, 0), 0.01);   // a tap switches the middle one on
    world.StepFrames(3);
    EXPECT_TRUE(toggles[1]->isOn());
    EXPECT_FALSE(toggles[2]->isOn());

    group.allowSwitchOff = true;
    // The same call that was refused for the third toggle now succeeds and leaves the group with
    // nothing on.
    toggles[1]->isOn(false);
    EXPECT_FALSE(group.AnyTogglesOn());
}

// The content is 500 high in a view of 100, so it can travel 400 units: y = -200 with the top
// edges together (position 1) and y = 200 with the bottom edges together (position 0).
TEST(ScrollRect, NormalisedPositionsMoveTheContentWithinTheView) {
    test::UiWorld world;
    auto& view = world.Widget<ScrollRect>("List", {0, 0}, {200, 100});
    auto& contentObject = world.Rect("Content", {0, 0}, {200, 500}, &view.gameObject());
    view.content = contentObject.GetComponent<RectTransform>();
    int changes = 0;
    view.onValueChanged.AddListener([&] { ++changes; });
    // The item fills the content, so the drag below has to begin on a clickable widget.
    auto& item = world.Widget<Button>("Item", {0, 0}, {200, 500}, &contentObject);
    int clicks = 0;
    item.onClick.AddListener([&] { ++clicks; });

    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.5f);   // centred
    view.verticalNormalizedPosition(1);   // top edges together
    EXPECT_NEAR(contentObject.transform().localPosition().y, -200, 1e-3f);
    view.verticalNormalizedPosition(5);   // kept within 0..1
    EXPECT_NEAR(view.verticalNormalizedPosition(), 1, 1e-5f);
    // Asking for 5 gives 1 again, which is no move, so listeners were told just once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(view.horizontalNormalizedPosition(), 0);   // as wide as the view: it cannot move

    // Dragging up moves the content up, never past its bottom edge.
    world.input.TouchDown(0.01, 1, Screen(0, 0));
    world.input.TouchMove(0.03, 1, Screen(0, 100));
    // From -200, a drag of 400 uses up the whole travel and ends at 200.
    world.input.TouchMove(0.05, 1, Screen(0, 400));
    world.input.TouchUp(0.07, 1, Screen(0, 400));
    world.StepFrames(5);
    EXPECT_NEAR(view.verticalNormalizedPosition(), 0, 1e-5f);
    EXPECT_NEAR(contentObject.transform().localPosition().y, 200, 1e-3f);
    EXPECT_EQ(clicks, 0);   // the list took the drag: the item under the finger is not clicked
}

}  // namespace
