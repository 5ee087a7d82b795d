/*
 * Turns held on-screen buttons, tilt or the wheel into throttle, brake and steering for the car of
 * the occupied seat. Update writes all three inputs anew on each call, and does nothing outside
 * touch mode or with nobody seated.
 */
#include "engine/kits/CarTouchControls.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/kits/VehicleControls.h"
#include "engine/kits/VehicleEnterExit.h"

namespace engine::kits {

namespace {

bool Held(const Ref<HoldButton>& b) { return b && b->pressed(); }

CarController* SeatedCar() {
    auto* seat = VehicleEnterExit::Occupied();
    return seat ? seat->Car() : nullptr;
}

}  // namespace

void CarTouchControls::Update() {
    if (VehicleControls::controlMode != VehicleControls::ControlMode::Touch) return;
    auto* car = SeatedCar();
    if (!car) return;
    const bool gas = Held(gasPedal);
    const bool brake = Held(brakePedal);
    // With gas up, the brake pedal brakes at 3 units a second, but at 0.2 it gives throttle -1 and
    // brake 0. Gas held as well rules reversing out.
    const bool reverse = brake && !gas && car->ForwardSpeed() < REVERSE_BELOW;
    car->throttleInput(gas ? 1.f : reverse ? -1.f : 0.f);
    car->brakeInput(brake && !reverse ? 1.f : 0.f);
    float steer = (Held(steerRight) ? 1.f : 0.f) - (Held(steerLeft) ? 1.f : 0.f);
    if (VehicleControls::tiltSteering) {
        // A lock near zero falls back to 1 to keep the division finite; a tilt of 0.25 with a lock
        // of 0.5 steers 0.5.
        const float lock = std::abs(tiltFullLock) > 1e-3f ? std::abs(tiltFullLock) : 1.f;
        steer = Input::acceleration().x / lock;
    } else if (VehicleControls::steeringWheel) {
        steer = steeringWheel ? steeringWheel->value() : 0.f;
    }
    car->steerInput(steer);   // clamped by the car
}

void CarTouchControls::OnDisable() {
    if (auto* car = SeatedCar()) {
        car->throttleInput(0);
        car->brakeInput(0);
        car->steerInput(0);
    }
}

}  // namespace engine::kits
