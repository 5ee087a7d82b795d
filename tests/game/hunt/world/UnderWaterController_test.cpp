/*
 * Runs a sun, the day cycle, the under-water controller and a camera together to check who decides
 * the look of the scene. The camera notices when it crosses the water's height, the controller
 * then imposes its own sun and reflections, and the day cycle takes over again once the camera is
 * up or the controller is disabled.
 */
#include "game/hunt/world/UnderWaterController.h"

#include <gtest/gtest.h>

#include "engine/present/Light.h"
#include "engine/present/RenderSettings.h"
#include "game/hunt/world/DayTimeCycle.h"
#include "game/hunt/world/UnderWater.h"
#include "tests/support/HuntWorld.h"

namespace {

using engine::Color;
using engine::RenderSettings;
using hunt::UnderWaterController;

const Color Murky{0, 0.3f, 0.4f, 1};

// A noon sun driven by the day cycle, water at height 0 and a camera that watches its height.
class UnderWaterTest : public ::testing::Test {
protected:
    void Build(float cameraHeight) {
        auto& sunGo = test::HuntWorld::Inactive("Sun");
        sun = &sunGo.AddComponent<engine::Light>();
        sun->color = {0.5f, 0.5f, 0.5f, 1};
        sun->intensity = 2;
        cycle = &sunGo.AddComponent<hunt::DayTimeCycle>();
        sunGo.transform().rotation(engine::Quat::Euler(90, 0, 0));   // full day: intensity 3, reflections 1
        sunGo.SetActive(true);

        auto& water = engine::GameObject::Create("Water");
        water.transform().position({0, 0, 0});
        // Set before the controller is switched on, since it records the sun and the reflections
        // at that moment as its default look. The sun's colour and intensity 2 are recorded too,
        // because the cycle writes its own values only once a frame runs.
        RenderSettings::reflectionIntensity(0.8f);
        auto& controllerGo = test::HuntWorld::Inactive("Controller");
        controller = &controllerGo.AddComponent<UnderWaterController>();
        controller->waterTransform = &water.transform();
        controller->sun = sun;
        controller->underwaterConfig = {Murky, 0.2f, 0.1f};
        controllerGo.SetActive(true);

        auto& camGo = test::HuntWorld::Inactive("Camera");
        camGo.transform().position({0, cameraHeight, 0});
        camera = &camGo.AddComponent<hunt::UnderWater>();
        camGo.SetActive(true);
    }
    void MoveCamera(float height) { camera->transform().position({0, height, 0}); }
    bool LooksUnderWater() const {
        // Exact comparison works because the configured values are taken over as they are, without
        // blending.
        return sun->color == Murky && sun->intensity == 0.2f && RenderSettings::reflectionIntensity() == 0.1f;
    }

    test::HuntWorld world;
    engine::Light* sun = nullptr;
    hunt::DayTimeCycle* cycle = nullptr;
    UnderWaterController* controller = nullptr;
    hunt::UnderWater* camera = nullptr;
};

TEST_F(UnderWaterTest, TheUnderWaterLookHoldsAgainstTheDayCycleUntilTheCameraComesUp) {
    Build(1);
    EXPECT_EQ(controller->defaultConfig.sunColor, Color({0.5f, 0.5f, 0.5f, 1}));   // captured at creation
    EXPECT_EQ(controller->defaultConfig.sunIntencity, 2);
    EXPECT_EQ(controller->defaultConfig.reflectionIntensity, 0.8f);
    world.Step();
    EXPECT_NEAR(sun->intensity, 3, 1e-4f);

    MoveCamera(-1);
    for (int frame = 0; frame < 5; ++frame) {
        world.Step();
        EXPECT_TRUE(LooksUnderWater()) << "frame " << frame;
        EXPECT_EQ(RenderSettings::ambientLight(), Murky) << "the ambient takes the sun's colour, frame " << frame;
    }
    EXPECT_TRUE(camera->isUnderWater);

    MoveCamera(1);
    world.Step();
    EXPECT_FALSE(camera->isUnderWater);
    // The result is the cycle's 3 and not the recorded default of 2; likewise the reflections
    // below return to 1, not to 0.8.
    EXPECT_NEAR(sun->intensity, 3, 1e-4f);   // the day cycle has the sun again
    EXPECT_NEAR(RenderSettings::reflectionIntensity(), 1, 1e-4f);
    EXPECT_EQ(UnderWaterController::Holding(), nullptr);
}

TEST_F(UnderWaterTest, ACameraStartingUnderWaterIsSwitchedOnlyWhenItCrosses) {
    Build(-1);
    world.StepFrames(3);
    EXPECT_TRUE(camera->isUnderWater);
    // The camera knows that it is below the water, but its starting side is no crossing, so the
    // look stays with the day cycle.
    EXPECT_FALSE(LooksUnderWater());

    MoveCamera(1);
    // This frame lets the camera register that it is above the water. Without it the move from -1
    // to -2 would cross nothing.
    world.Step();
    MoveCamera(-2);
    world.Step();
    EXPECT_TRUE(LooksUnderWater());
}

TEST_F(UnderWaterTest, AControllerThatGoesAwayHandsTheLookBack) {
    Build(1);
    MoveCamera(-1);
    world.Step();
    ASSERT_TRUE(LooksUnderWater());
    // The camera stays below the water here, so the look returns only because the controller is
    // disabled.
    controller->SetEnabled(false);
    world.Step();
    EXPECT_NEAR(sun->intensity, 3, 1e-4f);
}

TEST(UnderWater, WithoutAControllerOrWaterNothingSwitches) {
    test::HuntWorld world;
    engine::RenderSettings::reflectionIntensity(0.7f);
    auto& a = engine::GameObject::Create("Alone").AddComponent<hunt::UnderWater>();
    a.transform().position({0, 1, 0});
    world.Step();
    a.transform().position({0, -1, 0});
    world.Step();
    EXPECT_EQ(RenderSettings::reflectionIntensity(), 0.7f);

    // A controller without its water surface: the level stays at 0, and no sun means only the
    // reflections change.
    engine::GameObject::Create("Controller").AddComponent<UnderWaterController>().underwaterConfig.reflectionIntensity = 0.3f;
    auto& b = test::HuntWorld::Inactive("Camera");
    // The height is set before the camera is switched on, which fixes its starting side as above
    // the water. The move to -1 then counts as a crossing in the very first frame.
    b.transform().position({0, 1, 0});
    b.AddComponent<hunt::UnderWater>();
    b.SetActive(true);
    b.transform().position({0, -1, 0});
    world.Step();
    EXPECT_EQ(RenderSettings::reflectionIntensity(), 0.3f);
}

}  // namespace
