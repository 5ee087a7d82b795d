#pragma once
#include "engine/core/Behaviour.h"

namespace engine::kits {

// The vehicle kit's enter-and-exit component on a car, as far as the player on foot sees it:
// found in the parents of the car's colliders. Seating and unseating belong to the car's side.
class VehicleEnterExit : public Behaviour {
    ENGINE_TYPE(VehicleEnterExit, Behaviour)
public:
    virtual bool IsPlayerIn() const { return false; }
};

}  // namespace engine::kits
