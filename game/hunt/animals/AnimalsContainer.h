#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Marks the parent object of a spawner's animals.
class AnimalsContainer : public engine::Behaviour {
    ENGINE_TYPE(AnimalsContainer, engine::Behaviour)
};

}  // namespace hunt
