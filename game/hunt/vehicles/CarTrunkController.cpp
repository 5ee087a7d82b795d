#include "game/hunt/vehicles/CarTrunkController.h"

#include <limits>

#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

namespace {

// Carcasses never make a total wrap round.
int AddSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void CarTrunkController::OnEnable() {
    Notify();
    pickedUp = GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) { OnAnimalPickedUp(a); });
}

void CarTrunkController::OnDisable() { pickedUp.Reset(); }

void CarTrunkController::OnAnimalPickedUp(Animal& animal) {
    totalWeight = AddSaturated(totalWeight, animal.weight);
    totalReward = AddSaturated(totalReward, animal.reward.rewardMoney);
    Notify();
}

void CarTrunkController::Unload() {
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
