#include "game/hunt/traps/Trap.h"

#include "engine/physics/Collider.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/Utilities.h"

namespace hunt {

void Trap::OnEnable() {
    if (auto* c = GetComponent<engine::Collider>()) c->isTrigger(true);
    activated = false;
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    if (activated || !Utilities::IsMaskContainsLayer(collisionMask, other.gameObject().layer())) return;
    engine::Ref<AttackEntity> entity = other.gameObject().GetComponent<AttackEntity>();
    // A carcass walking in (or dragged in) is no prey.
    if (!entity || entity->IsDead()) return;
    // Sprung before the damage: a listener of the blow that re-enters the trap finds it closed.
    activated = true;
    entity->ApplyDamage(damage, &gameObject());
    onTrapActivated.Invoke();
    onActivateStateChanged.Raise(true);
    if (auto* e = entity.Get()) GlobalEvents::OnTrapActivated(*this, *e);
}

void Trap::Interact() {
    activated = false;
    onActivateStateChanged.Raise(false);
    onTrapDeactivated.Invoke();
}

}  // namespace hunt
