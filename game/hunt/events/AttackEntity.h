#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Something an animal can attack or a trap can hurt: the player, the car, another animal.
class AttackEntity : public engine::Behaviour {
    ENGINE_TYPE(AttackEntity, engine::Behaviour)
public:
    virtual bool IsDead() = 0;
    // By default: the entity's object is active itself and in the hierarchy.
    virtual bool IsActive();
    // `attacker` may be none (damage from nowhere in particular).
    virtual void ApplyDamage(int damage, engine::GameObject* attacker) = 0;
    // Removes the entity after an animal has eaten it.
    virtual void DestroyEntity() = 0;
    // The player's side (the player and the car): the targets of animals that attack the player.
    virtual bool IsPlayerSide() const { return false; }
};

}  // namespace hunt
