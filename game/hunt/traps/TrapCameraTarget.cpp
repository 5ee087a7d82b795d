/*
 * Hides the marker on enable, then lets the trap's state event switch it; the subscription
 * captures this object, so disabling must drop it.
 */
#include "game/hunt/traps/TrapCameraTarget.h"

#include "game/hunt/traps/Trap.h"

namespace hunt {

void TrapCameraTarget::OnEnable() {
    CameraTarget::OnEnable();
    Show(false);
    trapRef = GetComponent<Trap>();
    if (auto* t = trapRef.Get())
        stateSubscription = t->onActivateStateChanged.Subscribe([this](bool sprung) { Show(sprung); });
}

void TrapCameraTarget::OnDisable() {
    CameraTarget::OnDisable();
    stateSubscription.Reset();
}

void TrapCameraTarget::Show(bool visible) {
    if (auto* marker = controller()) marker->gameObject().SetActive(visible);
}

}  // namespace hunt
