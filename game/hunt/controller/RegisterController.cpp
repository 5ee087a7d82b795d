/*
 * Adds GameController to the engine's type registry, the only type registered here.
 */
#include "game/hunt/controller/RegisterController.h"

#include "engine/core/Type.h"
#include "game/hunt/controller/GameController.h"

namespace hunt {

void RegisterControllerTypes() { engine::TypeRegistry::Add<GameController>(); }

}  // namespace hunt
