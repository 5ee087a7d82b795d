#include "game/interface/stats/LockerBehaviour.h"

#include "engine/ui/Button.h"

namespace hunt {

void LockerBehaviour::OnEnable() {
    if (IsLocked()) OnLocked();
    else OnUnlocked();
}

void LockerBehaviour::OnUnlocked() { onUnlocked.Invoke(); }
void LockerBehaviour::OnLocked() { onLocked.Invoke(); }

void LockerBehaviour::ShowLock(engine::GameObject* locker, bool locked) {
    if (auto* button = GetComponent<engine::ui::Button>()) button->interactable = !locked;
    if (locker) locker->SetActive(locked);
}

}  // namespace hunt
