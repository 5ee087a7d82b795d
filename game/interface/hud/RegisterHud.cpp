/*
 * Adds the HUD's six component classes to the type registry, apart from the rest of the interface,
 * which RegisterInterfaceTypes covers. A new HUD component needs its include and a line here.
 */
#include "game/interface/hud/RegisterHud.h"

#include "engine/core/Type.h"
#include "game/interface/hud/CarCanvas.h"
#include "game/interface/hud/CarGUISettings.h"
#include "game/interface/hud/FPSCanvas.h"
#include "game/interface/hud/FPSGUISettings.h"
#include "game/interface/hud/GameUIHolder.h"
#include "game/interface/hud/GunInfoHolder.h"

namespace hunt {

void RegisterHudTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<FPSCanvas>();
    TypeRegistry::Add<CarCanvas>();
    TypeRegistry::Add<GunInfoHolder>();
    TypeRegistry::Add<FPSGUISettings>();
    TypeRegistry::Add<CarGUISettings>();
    TypeRegistry::Add<GameUIHolder>();
}

}  // namespace hunt
