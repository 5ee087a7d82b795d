#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Something the player can pick up or use while standing near it (a carcass, a camp fire, a trap).
class InteractiveObject : public engine::Behaviour {
    ENGINE_TYPE(InteractiveObject, engine::Behaviour)
public:
    // Whether it may join the bus's focused objects now.
    virtual bool CanInteract() = 0;
    // What happens when the player takes or uses it.
    virtual void Interact() = 0;
};

}  // namespace hunt
