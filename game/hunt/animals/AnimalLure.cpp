/*
 * Looks up the trap on its own object at enable and reports the lure active while that trap
 * refuses interaction.
 */
#include "game/hunt/animals/AnimalLure.h"

#include "engine/core/GameObject.h"

namespace hunt {

void AnimalLure::OnEnable() {
    trap = nullptr;
    if (const auto* type = engine::TypeRegistry::Find(TRAP_TYPE))
        trap = dynamic_cast<InteractiveObject*>(gameObject().GetComponent(*type));
}

bool AnimalLure::IsActive() {
    auto* t = trap.Get();
    return t && !t->CanInteract();
}

}  // namespace hunt
