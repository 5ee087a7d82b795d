#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// A gun as bullets, animals and aiming see it.
class GunBehaviour : public engine::Behaviour {
    ENGINE_TYPE(GunBehaviour, engine::Behaviour)
public:
    // Added to the damage of every bullet this gun fires.
    virtual int GetDamage() = 0;
    // Animals nearer than this to a shot hear it.
    virtual float GetShootSoundDistance() = 0;
    // The current magnification; aiming slows down by it while zoomed.
    virtual float GetZoomFactor() = 0;
};

}  // namespace hunt
