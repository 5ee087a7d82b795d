/*
 * Feeds scripted tilts to an InputManager and reads back the steering. Small tilts give nothing,
 * larger ones steer in proportion, and the tilt is cut at one on either side: 0.5 steers 0.3,
 * while -3 counts as -1 and steers -0.6.
 */
#include "game/hunt/player/InputManager.h"

#include <gtest/gtest.h>

#include "engine/input/ScriptedInput.h"
#include "tests/support/HuntWorld.h"

namespace {

TEST(InputManager, TiltSteersPastADeadZoneAndIsCutAtOne) {
    struct Case {
        float tilt;
        float steer;
    };
    // 0.02 s a frame at the default 30: a full tilt steers 0.6.
    for (auto c : {Case{0.05f, 0}, Case{-0.1f, 0}, Case{0.5f, 0.3f}, Case{-3, -0.6f}}) {
        test::HuntWorld world;
        auto& go = test::HuntWorld::Inactive("Input");
        auto& input = go.AddComponent<hunt::InputManager>();
        go.SetActive(true);
        engine::ScriptedInput::Get().SetAcceleration(0, {c.tilt, 0, 0});
        world.Step();
        world.Step();
        EXPECT_NEAR(input.GetAccelerometerSteerInput(), c.steer, 1e-5) << c.tilt;
    }
}

}  // namespace
