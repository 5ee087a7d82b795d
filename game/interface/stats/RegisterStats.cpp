/*
 * Adds the lockers, the kill statistics, the hunt's tally and the menu badges to the engine's type
 * registry.
 */
#include "game/interface/stats/RegisterStats.h"

#include "engine/core/Type.h"
#include "game/interface/stats/AnimalLockerBehaviour.h"
#include "game/interface/stats/DefaultLockerBehaviour.h"
#include "game/interface/stats/SessionStats.h"
#include "game/interface/stats/UpdateUI.h"
#include "game/interface/stats/UserStatistics.h"

namespace hunt {

void RegisterStatsTypes() {
    using engine::TypeRegistry;
    // This type and the next leave IsLocked pure and cannot be created themselves; they are the
    // bases that the two lockers after them name.
    TypeRegistry::Add<LockerBehaviour>();
    TypeRegistry::Add<ButtonLockerBehaviour>();
    TypeRegistry::Add<AnimalLockerBehaviour>();
    TypeRegistry::Add<DefaultLockerBehaviour>();
    TypeRegistry::Add<UserStatistics>();
    TypeRegistry::Add<SessionStatsItem>();
    TypeRegistry::Add<SessionStats>();
    TypeRegistry::Add<UpdateUI>();
}

}  // namespace hunt
