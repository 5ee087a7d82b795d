/*
 * Adds the garage's three component types to the engine's type registry, the trailer button first,
 * then the garage controller and its panel.
 */
#include "game/interface/garage/RegisterGarage.h"

#include "engine/core/Type.h"
#include "game/interface/garage/GarageController.h"
#include "game/interface/garage/GarageGuiController.h"
#include "game/interface/garage/TrailerButtonHolder.h"

namespace hunt {

void RegisterGarageTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<TrailerButtonHolder>();
    TypeRegistry::Add<GarageController>();
    TypeRegistry::Add<GarageGuiController>();
}

}  // namespace hunt
