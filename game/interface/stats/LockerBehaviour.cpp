/*
 * Asks IsLocked on each enable and fires the matching event; the button variant then also switches
 * its button and lock object. Nothing here asks again in between, so a subclass whose state
 * changes while enabled calls OnUnlocked itself.
 */
#include "game/interface/stats/LockerBehaviour.h"

#include "engine/ui/Button.h"

namespace hunt {

void LockerBehaviour::OnEnable() {
    if (IsLocked()) OnLocked();
    else OnUnlocked();
}

void LockerBehaviour::OnUnlocked() { onUnlocked.Invoke(); }
void LockerBehaviour::OnLocked() { onLocked.Invoke(); }

void ButtonLockerBehaviour::OnUnlocked() {
    LockerBehaviour::OnUnlocked();
    ShowLock(false);
}

void ButtonLockerBehaviour::OnLocked() {
    LockerBehaviour::OnLocked();
    ShowLock(true);
}

void ButtonLockerBehaviour::ShowLock(bool locked) {
    if (auto* button = GetComponent<engine::ui::Button>()) button->interactable = !locked;
    if (auto* shown = locker.Get()) shown->SetActive(locked);
}

}  // namespace hunt
