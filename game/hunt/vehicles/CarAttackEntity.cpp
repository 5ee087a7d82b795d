/*
 * Caches the car controller and body found in its parents on enable; the controller then decides
 * whether the target is active, and damage becomes a force on the body.
 */
#include "game/hunt/vehicles/CarAttackEntity.h"

namespace hunt {

void CarAttackEntity::OnEnable() {
    car = GetComponentInParent<engine::kits::CarController>();
    selfRig = car ? car->Body() : nullptr;
}

bool CarAttackEntity::IsActive() {
    auto* c = car.Get();
    return c && c->CanControl();
}

void CarAttackEntity::ApplyDamage(int damage, engine::GameObject* attacker) {
    auto* rb = selfRig.Get();
    if (!rb || !attacker) return;
    const engine::Vector3 d = rb->transform().position() - attacker->transform().position();
    const float k = static_cast<float>(damage) * PUSH_PER_DAMAGE;
    // Damage 10 at an offset of (2, 1, 0) gives a force of (60000, 0, 0).
    rb->AddForce({d.x * k, 0, d.z * k});
}

}  // namespace hunt
