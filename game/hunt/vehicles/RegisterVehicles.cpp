/*
 * Adds the vehicle behaviours to the engine's type registry, one call per class. A new component
 * needs its own line here before scene and template files can use it.
 */
#include "game/hunt/vehicles/RegisterVehicles.h"

#include "engine/core/Type.h"
#include "game/hunt/vehicles/CarAttackEntity.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/hunt/vehicles/TrailerSpawner.h"
#include "game/hunt/vehicles/UnloadPlace.h"
#include "game/hunt/vehicles/UnloadPlaceProjetable.h"

namespace hunt {

void RegisterVehicleTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<CarSpawnPoint>();
    TypeRegistry::Add<TrailerSpawner>();
    TypeRegistry::Add<CarTrunkController>();
    TypeRegistry::Add<UnloadPlace>();
    TypeRegistry::Add<UnloadPlaceProjetable>();
    TypeRegistry::Add<CarAttackEntity>();
}

}  // namespace hunt
