/*
 * Enters the analytics and game-services classes in the engine's type registry, one call per
 * class. The function holds no state and returns nothing, so its whole effect is on the registry,
 * and it has to run before scene data that refers to these classes is read.
 */
#include "game/services/RegisterServices.h"

#include "engine/core/Type.h"
#include "game/services/analytics/AppAnalyticsStarter.h"
#include "game/services/analytics/EventAnalyticsManager.h"
#include "game/services/analytics/Level_Analytics.h"
#include "game/services/analytics/ProgressAnalyticsStarter.h"
#include "game/services/gameservices/GameServicesGreetingText.h"
#include "game/services/gameservices/GameServicesHelper.h"
#include "game/services/gameservices/GameServicesInstance.h"
#include "game/services/gameservices/KillAchievements.h"
#include "game/services/gameservices/ServiceAchievements.h"

namespace hunt {

void RegisterServiceTypes() {
    using engine::TypeRegistry;
    // The class itself is the template argument, so its header must be included above.
    TypeRegistry::Add<EventAnalyticsManager>();
    TypeRegistry::Add<AppAnalyticsStarter>();
    TypeRegistry::Add<ProgressAnalyticsStarter>();
    TypeRegistry::Add<Level_Analytics>();
    TypeRegistry::Add<GameServicesInstance>();
    TypeRegistry::Add<GameServicesHelper>();
    TypeRegistry::Add<GameServicesGreetingText>();
    TypeRegistry::Add<ServiceAchievements>();
    TypeRegistry::Add<KillAchievements>();
}

}  // namespace hunt
