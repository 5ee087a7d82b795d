#pragma once
#include <string>

#include "engine/core/FieldTable.h"
#include "game/interface/bonus/TimedBonusStage.h"

namespace hunt {

// A stage that unlocks a car of the car catalogue.
class CarTimedBonusStage : public TimedBonusStage {
    ENGINE_TYPE(CarTimedBonusStage, TimedBonusStage)
public:
    std::string carId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<CarTimedBonusStage>& t) { t.Field("carId", &CarTimedBonusStage::carId); }
};

}  // namespace hunt
