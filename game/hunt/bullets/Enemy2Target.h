#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace hunt {

// What the kit's hit receiver needs of the older creature: its damage entry. The older creature
// derives from this, so the receiver does not depend on its code.
class Enemy2Target : public engine::Behaviour {
    ENGINE_TYPE(Enemy2Target, engine::Behaviour)
public:
    virtual void ApplyDamage(int damage, engine::Vector3 force) = 0;
};

}  // namespace hunt
