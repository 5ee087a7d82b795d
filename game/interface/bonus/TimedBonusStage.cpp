/*
 * Switches a stage's display between its three states and passes a collection on to listeners.
 */
#include "game/interface/bonus/TimedBonusStage.h"

#include "engine/core/GameObject.h"

namespace hunt {

void TimedBonusStage::SetAvailable(bool available, bool wasEarned) {
    // At most one part shows; with wasEarned true, only the collected mark does.
    if (auto* part = earn.Get()) part->SetActive(available && !wasEarned);
    if (auto* part = earned.Get()) part->SetActive(wasEarned);
    if (auto* part = dayText.Get()) part->SetActive(!available && !wasEarned);
}

void TimedBonusStage::Earn() {
    if (!OnEarn()) return;
    onEarned.Invoke();
    onAnyEarned.Raise(*this);
}

}  // namespace hunt
