#pragma once
#include "game/hunt/events/AttackEntity.h"

namespace hunt {

class PlayerController;

// Makes the player a target for animals and traps: a blow is reported on the bus, whose listeners
// take the health off and shake the view.
class PlayerAttackEntity : public AttackEntity {
    ENGINE_TYPE(PlayerAttackEntity, AttackEntity)
public:
    // Raises onPlayerHit with the attacker's animal (none for a trap); a dead player takes no blows.
    void ApplyDamage(int damage, engine::GameObject* attacker) override;
    bool IsDead() override;
    void DestroyEntity() override {}
    bool IsPlayerSide() const override { return true; }

protected:
    void OnEnable() override;

private:
    engine::Ref<PlayerController> controller;
};

}  // namespace hunt
