/*
 * Adds the component types of the player, the guns and the traps to the engine's type registry,
 * one call per type, with no state or condition of its own; a repeated call adds the same types
 * again and relies on the registry to accept that.
 */
#include "game/hunt/player/RegisterPlayer.h"

#include "engine/core/Type.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/guns/GunV2.h"
#include "game/hunt/guns/IdleCamera.h"
#include "game/hunt/guns/Scope.h"
#include "game/hunt/guns/SkinnableRenderer.h"
#include "game/hunt/player/DrowningController.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/player/InputManager.h"
#include "game/hunt/player/PlayerAttackEntity.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/player/PlayerInfoHolder.h"
#include "game/hunt/traps/Trap.h"
#include "game/hunt/traps/TrapCameraTarget.h"
#include "game/hunt/traps/TrapMapProjector.h"
#include "game/hunt/traps/TrapPlacer.h"

namespace hunt {

void RegisterPlayerTypes() {
    using engine::TypeRegistry;
    // Add takes the class as a template argument, so a new component needs its header among the
    // includes as well as a line here.
    TypeRegistry::Add<GunV2>();
    TypeRegistry::Add<GunHanddle>();
    TypeRegistry::Add<Scope>();
    TypeRegistry::Add<IdleCamera>();
    TypeRegistry::Add<SkinnableRenderer>();
    TypeRegistry::Add<PlayerController>();
    TypeRegistry::Add<PlayerAttackEntity>();
    TypeRegistry::Add<PlayerInfoHolder>();
    TypeRegistry::Add<FPSInputController>();
    TypeRegistry::Add<DrowningController>();
    TypeRegistry::Add<InputManager>();
    TypeRegistry::Add<Trap>();
    TypeRegistry::Add<TrapPlacer>();
    TypeRegistry::Add<TrapCameraTarget>();
    TypeRegistry::Add<TrapMapProjector>();
}

}  // namespace hunt
