/*
 * Sums the weight and reward of each animal picked up while enabled, and informs its listeners
 * after each change. Notify also runs on enable, so they start from the current totals.
 */
#include "game/hunt/vehicles/CarTrunkController.h"

#include "engine/math/Saturate.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

void CarTrunkController::OnEnable() {
    Notify();
    pickedUp = GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) { OnAnimalPickedUp(a); });
}

void CarTrunkController::OnDisable() { pickedUp.Reset(); }

void CarTrunkController::OnAnimalPickedUp(Animal& animal) {
    // Carcasses never make a total wrap round.
    totalWeight = engine::SaturatingAdd(totalWeight, animal.weight);
    totalReward = engine::SaturatingAdd(totalReward, animal.reward.rewardMoney);
    Notify();
}

void CarTrunkController::Unload() {
    // Reported before the totals are cleared, as the event carries the reward.
    GlobalEvents::OnPlayerUnloadTrunk(totalReward);
    totalReward = 0;
    totalWeight = 0;
    Notify();
}

void CarTrunkController::Notify() {
    onTrunkUpdate.Invoke(std::to_string(totalReward));
    onTrunkHasLoot.Invoke(totalWeight > 0);
}

}  // namespace hunt
