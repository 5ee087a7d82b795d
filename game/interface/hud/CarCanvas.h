#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Marks the in-car canvas; the hunt controller shows it while the player sits in the car.
class CarCanvas : public engine::Behaviour {
    ENGINE_TYPE(CarCanvas, engine::Behaviour)
};

}  // namespace hunt
