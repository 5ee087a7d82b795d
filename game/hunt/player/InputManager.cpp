#include "game/hunt/player/InputManager.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace hunt {

float InputManager::GetAccelerometerSteerInput() const {
    return std::isfinite(accelInput) ? engine::Math::Clamp(accelInput, -1.f, 1.f) : 0.f;
}

void InputManager::Update() {
    float x = engine::Input::acceleration().x;
    if (!(std::fabs(x) > 0.1f)) x = 0;   // also drops a reading that is not a number
    x = engine::Math::Clamp(x, -1.f, 1.f);
    accelInput = x * engine::Time::deltaTime() * accelerationSensivity;
}

}  // namespace hunt
