/*
 * Adds the world's component types to the engine's type registry, one call per type. A component
 * added to this group needs its own include and its own line in the function, because nothing here
 * discovers types by itself; the order of the calls follows no dependency visible among them.
 */
#include "game/hunt/world/RegisterWorld.h"

#include "engine/core/Type.h"
#include "game/hunt/world/CampFire.h"
#include "game/hunt/world/DayTimeCycle.h"
#include "game/hunt/world/DeadHunter.h"
#include "game/hunt/world/EmitRenderer.h"
#include "game/hunt/world/EnvironmentController.h"
#include "game/hunt/world/FollowCamera.h"
#include "game/hunt/world/UnderWater.h"
#include "game/hunt/world/UnderWaterController.h"
#include "game/hunt/world/WaterMovement.h"
#include "game/hunt/world/WaterScript.h"

namespace hunt {

void RegisterWorldTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<DayTimeCycle>();
    TypeRegistry::Add<EmitRenderer>();
    TypeRegistry::Add<EnvironmentController>();
    TypeRegistry::Add<UnderWater>();
    TypeRegistry::Add<UnderWaterController>();
    TypeRegistry::Add<WaterMovement>();
    TypeRegistry::Add<WaterScript>();
    TypeRegistry::Add<FollowCamera>();
    TypeRegistry::Add<CampFire>();
    TypeRegistry::Add<DeadHunter>();
}

}  // namespace hunt
