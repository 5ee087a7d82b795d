#pragma once
#include <string>

#include "game/interface/bonus/ItemTimedBonusStage.h"

namespace hunt {

// A stage that unlocks a gun of the gun catalogue.
class GunTimedBonusStage : public ItemTimedBonusStage {
    ENGINE_TYPE(GunTimedBonusStage, ItemTimedBonusStage)
public:
    std::string gunId;
    bool OnEarn() override;
    static void Describe(engine::FieldTable<GunTimedBonusStage>& t) { t.Field("gunId", &GunTimedBonusStage::gunId); }

protected:
    void OnEnable() override;
};

}  // namespace hunt
