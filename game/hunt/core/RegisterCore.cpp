/*
 * Adds the hunt's core components, their abstract bases and the car and gun catalogues to the
 * engine's type registry in a single call, so that data files can refer to them by type.
 */
#include "game/hunt/core/RegisterCore.h"

#include "engine/core/Type.h"
#include "game/hunt/catalogues/CarsSettings.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/core/BuildAudioListener.h"
#include "game/hunt/core/EditorLogger.h"
#include "game/hunt/core/RoutineHost.h"
#include "game/hunt/core/SaleManager.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/Patcher.h"
#include "game/hunt/prefs/PlayerMoney.h"

namespace hunt {

void RegisterCoreTypes() {
    using engine::TypeRegistry;
    // The abstract bases too, so scene listeners can name them as their component.
    TypeRegistry::Add<InteractiveObject>();
    TypeRegistry::Add<AttackEntity>();
    TypeRegistry::Add<GunBehaviour>();
    TypeRegistry::Add<GlobalEvents>();
    TypeRegistry::Add<PlayerMoney>();
    TypeRegistry::Add<Patcher>();
    TypeRegistry::Add<RoutineHost>();
    TypeRegistry::Add<BuildAudioListener>();
    TypeRegistry::Add<EditorLogger>();
    TypeRegistry::Add<SaleManager>();
    TypeRegistry::Add<CarsSettings>();
    // An asset rather than a scene component: CommonSettings::LoadCatalogue() asks the resources
    // for it by this type.
    TypeRegistry::Add<ZavuravGunsSettings>();
}

}  // namespace hunt
