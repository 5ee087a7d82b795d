#include "game/hunt/player/PlayerAttackEntity.h"

#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/player/PlayerController.h"

namespace hunt {

void PlayerAttackEntity::OnEnable() { controller = GetComponent<PlayerController>(); }

bool PlayerAttackEntity::IsDead() {
    if (!gameObject().activeInHierarchy()) return true;
    auto* c = controller.Get();
    return c && c->health <= 0;
}

void PlayerAttackEntity::ApplyDamage(int damage, engine::GameObject* attacker) {
    // Further blows to a dead player would lower health again and repeat the death.
    if (IsDead()) return;
    Animal* animal = attacker ? attacker->GetComponent<Animal>() : nullptr;
    GlobalEvents::OnPlayerHit(animal, damage);
}

}  // namespace hunt
