/*
 * Turns what strikes a body part into a hit on the Animal above it in the hierarchy. Bullets call
 * OnHit directly with their velocity, while physical contacts come in through OnCollisionEnter and
 * pass on the striking body.
 */
#include "game/hunt/bullets/AnimalHit.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/bullets/Bullet.h"
#include "game/hunt/bullets/DamageMath.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

Animal* AnimalHit::animal() const { return GetComponentInParent<Animal>(); }

void AnimalHit::OnHit(Bullet& bullet, engine::Vector3 velocity) {
    Animal* target = animal();
    // A carcass takes no more hits, so no kill is counted twice.
    if (!target || target->Stage() == AnimalStage::DEAD || target->currentHealth <= 0) return;
    int d = bullet.Damage();
    const float absorb = target->bulletAbsorbValue;
    const float penetration = bullet.penetrationValue;
    // Each missing point of penetration takes away the whole damage: penetration 1.5 against
    // absorb 2 leaves a factor of 0.5, so 40 becomes 20. A full point short gives 0, and the max
    // stops larger gaps from going negative.
    if (absorb > 0 && penetration < absorb)
        d = std::max(0, DamageFromFloat((penetration - absorb + 1) * static_cast<float>(d)));
    target->OnHit(type, d, velocity);
    GlobalEvents::OnAnimalHit(*target, bullet);
}

void AnimalHit::OnCollisionEnter(const engine::Collision& collision) {
    auto* other = collision.collider.Get();
    Animal* target = animal();
    if (!other || !target) return;
    auto* body = other->gameObject().GetComponent<engine::Rigidbody>();
    if (!body) return;
    target->OnHit(*body);   // every touch strikes
}

}  // namespace hunt
