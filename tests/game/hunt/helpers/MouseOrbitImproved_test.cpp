/*
 * Checks an orbit camera that circles its target by itself, gives way to drags and keeps its pitch
 * within limits. Input changes targetX and targetY, and the camera follows those on later frames,
 * so most checks read the targets and a few read the resulting position or angle. Most tests use
 * steps of 0.25 s, which keeps the expected angles easy to work out. The last one sends touches
 * through a canvas built from JSON, to show that the binding in the data reaches OnDrag.
 */
#include "game/hunt/helpers/MouseOrbitImproved.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/Instantiate.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Camera.h"
#include "tests/support/HuntWorld.h"
#include "tests/support/UiWorld.h"

namespace {

using hunt::MouseOrbitImproved;

// Sets up a turning camera around a car at height 1. One step of 0.25 s has already run when a
// test begins, so the yaw is no longer the starting 45.
class MouseOrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& car = engine::GameObject::Create("Car");
        car.transform().position({0, 1, 0});
        // Kept inactive until the target is set, so the orbit component starts with everything it
        // needs.
        auto& go = test::HuntWorld::Inactive("Garage camera");
        go.transform().rotation(engine::Quat::Euler(30, 45, 0));
        go.AddComponent<engine::Camera>();
        body = &go.AddComponent<engine::Rigidbody>();
        // Without this the body would pull the camera down between frames and spoil the distance
        // check.
        body->useGravity(false);
        orbit = &go.AddComponent<MouseOrbitImproved>();
        orbit->target = &car.transform();
        go.SetActive(true);
        world.Step(0.25);
    }

    test::HuntWorld world;
    engine::Rigidbody* body = nullptr;
    MouseOrbitImproved* orbit = nullptr;
};

TEST_F(MouseOrbitTest, TurnsOnItsOwnAtItsSpeedAndKeepsItsDistance) {
    // The fixture never sets this; the orbit component does, which keeps physics from turning the
    // camera.
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_NEAR(orbit->targetX, 45 + 175 * 0.25f, 1e-3f);   // started from the object's own yaw
    EXPECT_NEAR(orbit->targetY, 30, 1e-3f);
    const float before = orbit->targetX;
    world.RunFor(2, 0.25);
    // 2 s at 175 degrees a second make 350. The yaw passes 360 on the way, from 88.75 to 438.75,
    // and is not wrapped by the turning.
    EXPECT_NEAR(orbit->targetX - before, 350, 1e-2f);
    EXPECT_NEAR(engine::Vec::Distance(orbit->transform().position(), {0, 1, 0}), 1.5f, 1e-3f);
}

TEST_F(MouseOrbitTest, ADragHoldsTheAutomaticTurningForItsDelayAndThePitchStaysInItsLimits) {
    orbit->OnDrag({0, -10000});   // far upward: clamped to the top limit
    EXPECT_TRUE(orbit->isManualRotate);
    EXPECT_EQ(orbit->targetY, 80);
    const float yaw = orbit->targetX;
    world.RunFor(4.75, 0.25);
    EXPECT_EQ(orbit->targetX, yaw);
    // y is the eased angle that follows targetY, so it needs time to come near 80, while targetY
    // was there at once.
    EXPECT_NEAR(orbit->y, 80, 1e-2f);
    world.RunFor(0.5, 0.25);   // 5 s after the drag the manual phase ends ...
    EXPECT_FALSE(orbit->isManualRotate);
    EXPECT_EQ(orbit->targetX, yaw);
    world.Step(0.25);   // ... and the turning resumes on the next frame
    EXPECT_NEAR(orbit->targetX, yaw + 175 * 0.25f, 1e-3f);

    orbit->OnDrag({40, 10000});   // 40 pixels right in a frame of 0.25 s
    EXPECT_EQ(orbit->targetY, 10);
    // A drag is scaled by the frame time: 40 x 0.25 = 10 degrees, on top of the 43.75 from the one
    // frame of automatic turning.
    EXPECT_NEAR(orbit->targetX, yaw + 175 * 0.25f + 10, 1e-3f);
    // 500 wraps to 140, which is still above the top limit, so it ends at 80.
    orbit->targetY = 500;   // set from outside: wrapped, then kept in the limits
    world.Step(0.25);
    EXPECT_EQ(orbit->targetY, 80);
}

TEST_F(MouseOrbitTest, SetAngleTakesTheShortWayRound) {
    orbit->targetX = 350;
    orbit->targetY = 20;
    orbit->SetAngle({-10, 40});   // 360 away, brought into 0..360
    EXPECT_EQ(orbit->targetX, 350);
    EXPECT_EQ(orbit->targetY, 40);
    // 100 already lies within 0..360 and is stored as given.
    orbit->SetAngle({100, 30});
    EXPECT_EQ(orbit->targetX, 100);
}

TEST(MouseOrbitImproved, WithoutATargetOrACameraItStaysPut) {
    test::HuntWorld world;
    auto& go = engine::GameObject::Create("Orbit");
    go.transform().position({3, 3, 3});
    auto& orbit = go.AddComponent<MouseOrbitImproved>();
    // First with no target at all; the position must stay exactly as it was, not just near it.
    world.Step(0.25);
    auto& target = engine::GameObject::Create("Target");
    orbit.target = &target.transform();   // a target, but no camera on the object
    world.Step(0.25);
    EXPECT_EQ(go.transform().position(), engine::Vector3(3, 3, 3));
}

// The garage's drag area wired to its orbit camera in data, as the scene does.
constexpr const char* kGarage = R"([{"name": "Garage", "components": [{"type": "Canvas"}],
  "children": [
    {"name": "DragArea", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
                                        {"type": "Image"},
                                        {"type": "DragTrigger", "fields": {"onDrag": [{"target": {"ref": "orbit"},
                                          "component": "MouseOrbitImproved", "method": "OnDrag", "dynamic": true}]}}]},
    {"name": "Camera", "id": "orbit", "components": [{"type": "Camera"},
                                                     {"type": "MouseOrbitImproved", "fields": {"autoRotate": false}}]}]}])";

TEST(MouseOrbitImproved, ADragOnItsInterfaceAreaBoundInTheSceneTurnsIt) {
    test::UiWorld world;
    // The tree is built as a template and then instantiated, so the drag binding has to lead to
    // the copy's camera and not to the template's.
    auto trees = engine::BuildObjectTrees(nlohmann::json::parse(kGarage), world.runtime.TemplateScene(), "garage.json");
    ASSERT_TRUE(trees && trees->size() == 1);
    engine::GameObject* garage = engine::Instantiate(*trees->front());
    ASSERT_NE(garage, nullptr);
    auto* orbit = garage->transform().Find("Camera")->gameObject().GetComponent<MouseOrbitImproved>();
    auto& car = engine::GameObject::Create("Car");
    orbit->target = &car.transform();
    world.Step();
    const float yaw = orbit->targetX, pitch = orbit->targetY;

    world.input.TouchDown(0.03, 1, {960, 540});
    world.input.TouchMove(0.05, 1, {960 + 50, 540 - 100});   // past the drag threshold: one drag of (50, -100)
    world.StepFrames(3);
    EXPECT_TRUE(orbit->isManualRotate);
    // Automatic turning is off in the data, so the drag is the only thing that moves the yaw: 50
    // pixels x 0.02 s = 1 degree. The pitch takes the opposite sign, so -100 pixels raise it by 2.
    EXPECT_NEAR(orbit->targetX, yaw + 50 * 0.02f, 1e-4f);
    EXPECT_NEAR(orbit->targetY, pitch + 100 * 0.02f, 1e-4f);   // dragging down looks from higher up

    // Lifted where the last move ended, at (960 + 50, 540 - 100), so the release adds no drag of
    // its own.
    world.input.TouchUp(0.1, 1, {1010, 440});
    world.input.TouchDown(0.2, 2, {100, 100});   // outside the area: nothing drags the camera
    world.input.TouchMove(0.22, 2, {300, 300});
    const float before = orbit->targetX;
    // Ten frames carry the clock past 0.22 s, so the second touch and its move have both been
    // handled.
    world.StepFrames(10);
    EXPECT_EQ(orbit->targetX, before);
}

}  // namespace
