#include "game/interface/bonus/RegisterBonus.h"

#include "engine/core/Type.h"
#include "game/interface/bonus/CarTimedBonusStage.h"
#include "game/interface/bonus/GunTimedBonusStage.h"
#include "game/interface/bonus/MoneyTimedBonus.h"
#include "game/interface/bonus/TimedBonusController.h"
#include "game/interface/bonus/TrailerTimedBonusStage.h"

namespace hunt {

void RegisterBonusTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<TimedBonusStage>();
    TypeRegistry::Add<ItemTimedBonusStage>();
    TypeRegistry::Add<MoneyTimedBonus>();
    TypeRegistry::Add<GunTimedBonusStage>();
    TypeRegistry::Add<TrailerTimedBonusStage>();
    TypeRegistry::Add<CarTimedBonusStage>();
    TypeRegistry::Add<TimedBonusController>();
}

}  // namespace hunt
