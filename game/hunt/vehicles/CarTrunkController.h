#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"

namespace hunt {

class Animal;

// Adds up the carcasses loaded into the car and pays them out at the unload place. Not saved:
// every hunt starts with an empty trunk.
class CarTrunkController : public engine::Behaviour {
    ENGINE_TYPE(CarTrunkController, engine::Behaviour)
public:
    engine::EventList<std::string> onTrunkUpdate;   // the reward in decimal
    engine::EventList<bool> onTrunkHasLoot;

    int TotalReward() const { return totalReward; }
    int TotalWeight() const { return totalWeight; }

    // Reports the reward on the bus (the hunt controller pays it) and empties the trunk.
    void Unload();

    static void Describe(engine::FieldTable<CarTrunkController>& t) {
        t.Field("onTrunkUpdate", &CarTrunkController::onTrunkUpdate);
        t.Field("onTrunkHasLoot", &CarTrunkController::onTrunkHasLoot);
        t.Method("Unload", &CarTrunkController::Unload);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAnimalPickedUp(Animal& animal);
    void Notify();

    engine::Subscription pickedUp;
    int totalReward = 0;
    int totalWeight = 0;
};

}  // namespace hunt
