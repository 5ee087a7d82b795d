/*
 * Builds widget trees from JSON text the way a scene would be loaded, then checks that the
 * resulting objects behave and lay out correctly. The text is parsed into template trees, the
 * first tree is instantiated, and the test works on that instance. References between objects are
 * written as ids in the data and must lead to the matching objects of the instance. Input, timed
 * calls and layout changes take effect as the test world is stepped, so results are read after
 * frames have run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Instantiate.h"
#include "engine/data/SceneFile.h"
#include "engine/present/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/GUIGroup.h"
#include "tests/support/UiWorld.h"

using namespace engine;

namespace {

// A panel with a close button in its top-right corner, wired in data as a scene would be.
constexpr const char* kPanel = R"([{"name": "Hud", "components": [{"type": "Canvas"}],
  "children": [{"name": "Panel", "id": "panel",
    "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 300]}}, {"type": "CanvasGroup"},
                   {"type": "GUIGroup", "fields": {"fade": false}}],
    "children": [{"name": "Close",
      "components": [{"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                                                         "sizeDelta": [40, 40], "anchoredPosition": [-20, -20]}},
                     {"type": "Image", "fields": {"color": [1, 0, 0]}},
                     {"type": "Button", "fields": {"onClick": [{"target": {"ref": "panel"}, "component": "GUIGroup",
                                                                "method": "Hide"}]}},
                     {"type": "BackButton"}]}]}]}])";

class SceneDataTest : public ::testing::Test {
protected:
    // Parses the panel text, builds templates in the template scene and returns a live copy. The
    // tests act on the copy, so "panel" in the button's binding must lead to the copied panel.
    GameObject& Build() {
        auto trees = BuildObjectTrees(nlohmann::json::parse(kPanel), world.runtime.TemplateScene(), "panel.json");
        EXPECT_TRUE(trees && trees->size() == 1);
        GameObject* hud = Instantiate(*trees->front());
        return *hud;
    }
    test::UiWorld world;
};

TEST_F(SceneDataTest, AWidgetTreeFromDataAnswersATapOnItsButton) {
    GameObject& hud = Build();
    Transform* panel = hud.transform().Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Vector3 close = hud.transform().Find("Panel/Close")->position();
    // The panel is centred on a 1920 by 1080 screen, so its top-right corner is at 960 + 200 and
    // 540 + 150. The button's anchors sit on that corner and its offset moves it 20 in and 20
    // down, giving (1140, 670).
    EXPECT_NEAR(close.x, 960 + 200 - 20, 1e-3f);
    EXPECT_NEAR(close.y, 540 + 150 - 20, 1e-3f);

    // The button is 40 wide and high, so its edges lie 20 from the centre. A tap 15 to the right
    // and 15 down, at (1155, 655), is off centre but still inside.
    world.Tap({close.x + 15, close.y - 15}, 0.01);
    world.StepFrames(3);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(SceneDataTest, TheBackKeyAndAScriptedPressReachTheSameButton) {
    // The flag is static and outlives a test, so it is set here instead of relying on what an
    // earlier test left behind.
    hunt::BackButton::IsActive = true;
    GameObject& hud = Build();
    auto* panel = hud.transform().Find("Panel")->gameObject().GetComponent<hunt::GUIGroup>();
    world.input.KeyPress(0.01, KeyCode::Escape);
    world.StepFrames(3);
    EXPECT_FALSE(panel->IsShown());

    // The panel is shown again so that the second route to the button has something to hide.
    panel->Show();
    // The path starts with the name the instance really has, read from the object instead of
    // written out.
    ui::EventSystem::Get().PressButton(0.1, hud.name + "/Panel/Close");
    world.StepFrames(5);
    EXPECT_FALSE(panel->IsShown());
}

// Bound calls with an argument: a panel hidden and shown after a delay, the map's destination set
// to an object of the scene.
TEST(SceneData, BoundCallsTakeTheOverloadOfTheirArgumentAndCarryObjects) {
    test::UiWorld world;
    // Hide and Show are bound with a number here, which selects the delayed form, unlike the plain
    // Hide of the panel above. SetTarget gets an object reference as its argument. Marker is a
    // child of Map and is also named by Map's targetTransform field.
    const char* tree = R"([{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "id": "panel", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"},
                                                       {"type": "GUIGroup", "fields": {"fade": false}}]},
      {"name": "Map", "id": "map", "components": [{"type": "RectTransform"},
                                                   {"type": "GPSNavigator", "fields": {"targetTransform": {"ref": "marker"}}}],
       "children": [{"name": "Marker", "id": "marker", "components": [{"type": "RectTransform"}]}]},
      {"name": "Flag", "id": "flag"},
      {"name": "Away", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "panel"}, "component": "GUIGroup", "method": "Hide", "arg": 1},
        {"target": {"ref": "map"}, "component": "GPSNavigator", "method": "SetTarget", "arg": {"ref": "flag"}}]}}]},
      {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "panel"}, "component": "GUIGroup", "method": "Show", "arg": 0.5}]}}]}]}])";
    auto trees = BuildObjectTrees(nlohmann::json::parse(tree), world.runtime.TemplateScene(), "bound.json");
    ASSERT_TRUE(trees && trees->size() == 1);
    GameObject* hud = Instantiate(*trees->front());
    auto* panel = hud->transform().Find("Panel")->gameObject().GetComponent<hunt::GUIGroup>();
    GameObject& marker = hud->transform().Find("Map/Marker")->gameObject();
    panel->Show();
    world.Step();
    // With no destination set, the navigator keeps its marker inactive. This has to hold first, or
    // the check after the call would prove nothing.
    ASSERT_FALSE(marker.activeSelf());

    // Invoking onClick directly runs both bound calls without any pointer input: the delayed Hide
    // on the panel and SetTarget on the map.
    hud->transform().Find("Away")->gameObject().GetComponent<ui::Button>()->onClick.Invoke();
    EXPECT_TRUE(marker.activeSelf()) << "the destination came with the call";
    // The delay is 1 second: at 0.9 the panel must still be shown, and at 0.9 + 0.2 = 1.1 it must
    // be gone.
    world.RunFor(0.9);
    EXPECT_TRUE(panel->IsShown()) << "hidden only after its delay";
    world.RunFor(0.2);
    EXPECT_FALSE(panel->IsShown());

    hud->transform().Find("Back")->gameObject().GetComponent<ui::Button>()->onClick.Invoke();
    // Show is bound with 0.5, so the two looks at 0.4 and 0.6 seconds fall on either side of it.
    world.RunFor(0.4);
    EXPECT_FALSE(panel->IsShown());
    world.RunFor(0.2);
    EXPECT_TRUE(panel->IsShown());
    // An empty log shows that no binding, reference or argument was reported as a problem on the
    // way.
    EXPECT_TRUE(world.log.Texts().empty());
}

}  // namespace

namespace {

TEST(CanvasLayout, WidgetsAnchoredToTheScreensCornersFollowTheScreen) {
    test::UiWorld world;
    // Pause is pinned to the top-right corner with a fixed size. Bar has anchors at both ends of
    // the bottom edge, so its sizeDelta width of -20 is added to the parent's width, while its
    // height stays 60.
    const char* tree = R"([{"name": "Hud", "components": [{"type": "Canvas"}],
      "children": [{"name": "Pause", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [1, 1], "anchorMax": [1, 1], "sizeDelta": [80, 80], "anchoredPosition": [-50, -50]}}]},
        {"name": "Bar", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [-20, 60],
          "anchoredPosition": [0, 10]}}]}]}])";
    auto trees = BuildObjectTrees(nlohmann::json::parse(tree), world.runtime.TemplateScene(), "hud.json");
    ASSERT_TRUE(trees);
    GameObject& hud = *Instantiate(*trees->front());
    auto* pause = hud.transform().Find("Pause");
    auto* bar = hud.transform().Find("Bar")->gameObject().GetComponent<ui::RectTransform>();
    EXPECT_NEAR(pause->position().x, 1920 - 50, 1e-3f);
    EXPECT_NEAR(pause->position().y, 1080 - 50, 1e-3f);
    // The bar's width is 1920 - 20 = 1900.
    EXPECT_NEAR(bar->size().x, 1900, 1e-3f);
    // The pivot's y is 0, so the position is the bar's bottom edge, 10 above the bottom of the
    // screen.
    EXPECT_NEAR(bar->transform().position().y, 10, 1e-3f);

    Screen::SetResolution(1280, 720);
    // The new size reaches the widgets during a frame, so positions are read after this step.
    world.Step();
    EXPECT_NEAR(pause->position().x, 1280 - 50, 1e-3f);
    EXPECT_NEAR(pause->position().y, 720 - 50, 1e-3f);
    // The same rule on the narrower screen gives 1280 - 20 = 1260, while the offset from the
    // bottom is unchanged.
    EXPECT_NEAR(bar->size().x, 1260, 1e-3f);
    EXPECT_NEAR(bar->anchoredPosition().y, 10, 1e-3f);
}

}  // namespace
