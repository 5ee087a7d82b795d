/*
 * Stores the pedal states as they are reported and turns sideways tilt into a steering value,
 * which Update recomputes and the getter limits to the range -1 to 1.
 */
#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Pedal buttons and tilt steering, read from the device's accelerometer every frame.
class InputManager : public engine::Behaviour {
    ENGINE_TYPE(InputManager, engine::Behaviour)
public:
    bool isAccelPressed = false;
    bool isBrakePressed = false;
    float accelInput = 0;
    // Scaled by frame time: tilt 0.5 over a 0.02 second frame gives 0.5 * 0.02 * 30 = 0.3.
    float accelerationSensivity = 30;

    void SetAccelerate(bool isPressed) { isAccelPressed = isPressed; }
    void SetBrake(bool isPressed) { isBrakePressed = isPressed; }
    bool GetAcceleration() const { return isAccelPressed; }
    bool GetBrake() const { return isBrakePressed; }
    float GetAccelerometerSteerInput() const;
    void Main() {}

    static void Describe(engine::FieldTable<InputManager>& t) {
        t.Field("accelerationSensivity", &InputManager::accelerationSensivity);
        t.Method("SetAccelerate", &InputManager::SetAccelerate).Method("SetBrake", &InputManager::SetBrake);
    }

protected:
    void Update() override;
};

}  // namespace hunt
