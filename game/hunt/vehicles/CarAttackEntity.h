#pragma once
#include "engine/kits/CarController.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/events/AttackEntity.h"

namespace hunt {

// Makes the car something animals can attack: alive and active only while it can be driven, and
// pushed away from the attacker by a blow.
class CarAttackEntity : public AttackEntity {
    ENGINE_TYPE(CarAttackEntity, AttackEntity)
public:
    static constexpr float PUSH_PER_DAMAGE = 3000;

    engine::Ref<engine::kits::CarController> car;
    engine::Ref<engine::Rigidbody> selfRig;

    bool IsActive() override;
    bool IsDead() override { return !IsActive(); }
    // Horizontal, away from the attacker, growing with the distance (not normalised).
    void ApplyDamage(int damage, engine::GameObject* attacker) override;
    void DestroyEntity() override {}
    bool IsPlayerSide() const override { return true; }

protected:
    void OnEnable() override;
};

}  // namespace hunt
