#include "engine/input/ColliderPresses.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "engine/present/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/PhysicsScene.h"
#include "tests/support/World.h"

namespace {

using engine::Vector2;

// Counts the presses its object's collider takes.
class PressCounter : public engine::Behaviour, public engine::IColliderPressHandler {
    ENGINE_TYPE(PressCounter, engine::Behaviour)
public:
    void OnColliderPressed() override { ++presses; }
    int presses = 0;
};

// A main camera at the origin looking down +z over the default 1920 x 1080 screen, a box straight
// ahead (under the screen's centre) with a counter, and scripted fingers.
class ColliderPressTest : public ::testing::Test {
protected:
    ColliderPressTest() {
        auto& camera = test::Spawn("Camera", {0, 0, 0});
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        test::AddBox(target, {2, 2, 2});
        engine::ColliderPresses::Get();
    }
    void TapAt(Vector2 screen, double at) {
        input.TouchDown(at, 1, screen);
        input.TouchUp(at + 0.1, 1, screen);
        world.RunFor(at + 0.3 - engine::Time::unscaledTimeAsDouble());
    }

    test::World world;
    engine::ScriptedInput& input = engine::ScriptedInput::Get();
    engine::GameObject& target = test::Spawn("Billboard", {0, 0, 10});
    PressCounter& counter = target.AddComponent<PressCounter>();
    const Vector2 centre{960, 540};
};

TEST_F(ColliderPressTest, AFingerDownOnTheColliderPressesItOnceAndAMissPressesNothing) {
    TapAt(centre, 0.1);
    EXPECT_EQ(counter.presses, 1);   // the press is the finger going down, not each frame it is held
    TapAt({20, 20}, 0.5);
    EXPECT_EQ(counter.presses, 1);
    counter.SetEnabled(false);
    TapAt(centre, 1.0);
    EXPECT_EQ(counter.presses, 1);   // a disabled taker is not called
}

TEST_F(ColliderPressTest, AWidgetOverTheColliderTakesTheFingerFirst) {
    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<engine::ui::Canvas>();
    auto& cover = engine::GameObject::Create("Cover", &canvasObject.transform());
    auto& rect = cover.AddComponent<engine::ui::RectTransform>();
    rect.sizeDelta = {400, 400};
    rect.anchoredPosition({0, 0});
    cover.AddComponent<engine::ui::Image>();
    engine::ui::EventSystem::Get();
    TapAt(centre, 0.1);
    EXPECT_EQ(counter.presses, 0);
    cover.SetActive(false);
    TapAt(centre, 0.5);
    EXPECT_EQ(counter.presses, 1);
}

TEST_F(ColliderPressTest, WithoutAMainCameraNothingIsPressed) {
    engine::Camera::main()->gameObject().tag = "Untagged";
    TapAt(centre, 0.1);
    EXPECT_EQ(counter.presses, 0);
}

}  // namespace
