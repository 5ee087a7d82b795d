#pragma once

namespace engine::kits {

// The vehicle kit's global input settings, shared by every car.
struct VehicleControls {
    enum class ControlMode { Keyboard = 0, Touch = 1 };

    static ControlMode controlMode;
    static bool tiltSteering;    // touch mode: steer by tilting the device
    static bool steeringWheel;   // touch mode: steer by the on-screen wheel (else by buttons)

    // Back to the kit's start-up values.
    static void Reset();
};

}  // namespace engine::kits
