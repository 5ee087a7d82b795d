#include "game/hunt/core/RoutineHost.h"

#include "engine/core/GameObject.h"

namespace hunt {

void RoutineHost::OnDisable() {
    // Going with its object or its scene: coming back now would only hold up the destroy.
    if (gameObject().IsBeingDestroyed()) return;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    SetEnabled(true);
}

}  // namespace hunt
