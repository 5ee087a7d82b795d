#pragma once
#include "engine/core/Behaviour.h"
#include "engine/kits/HoldButton.h"
#include "engine/ui/Slider.h"

namespace engine::kits {

// The vehicle kit's on-screen car controls, in touch mode: the pedals, and the steering buttons,
// the device's tilt or the wheel as the global switches say, drive the car the player sits in.
// Holding the brake of a car that stands (or backs) reverses it.
class CarTouchControls : public Behaviour {
    ENGINE_TYPE(CarTouchControls, Behaviour)
public:
    static constexpr float REVERSE_BELOW = 0.5f;   // units a second forwards

    Ref<HoldButton> gasPedal;
    Ref<HoldButton> brakePedal;
    Ref<HoldButton> steerLeft;
    Ref<HoldButton> steerRight;
    Ref<ui::Slider> steeringWheel;   // -1 .. 1
    float tiltFullLock = 0.5f;       // sideways tilt, in g, that gives a full lock

    static void Describe(FieldTable<CarTouchControls>& t) {
        t.Field("gasPedal", &CarTouchControls::gasPedal).Field("brakePedal", &CarTouchControls::brakePedal);
        t.Field("steerLeft", &CarTouchControls::steerLeft).Field("steerRight", &CarTouchControls::steerRight);
        t.Field("steeringWheel", &CarTouchControls::steeringWheel);
        t.Field("tiltFullLock", &CarTouchControls::tiltFullLock);
    }

protected:
    void Update() override;
    void OnDisable() override;
};

}  // namespace engine::kits
