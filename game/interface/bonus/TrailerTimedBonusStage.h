#pragma once
#include <string>

#include "game/interface/bonus/ItemTimedBonusStage.h"

namespace hunt {

// A stage that unlocks a trailer of the car catalogue.
class TrailerTimedBonusStage : public ItemTimedBonusStage {
    ENGINE_TYPE(TrailerTimedBonusStage, ItemTimedBonusStage)
public:
    std::string trailerId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<TrailerTimedBonusStage>& t) {
        t.Field("trailerId", &TrailerTimedBonusStage::trailerId);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
