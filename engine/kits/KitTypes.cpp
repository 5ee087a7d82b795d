/*
 * Adds the kit components to the type registry, one call for each type. A new component needs both
 * its include and its own line here before it can be found through the registry. VehicleControls
 * has no entry because it is a plain struct of static settings, not a component.
 */
#include "engine/kits/KitTypes.h"

#include "engine/core/Type.h"
#include "engine/kits/ActionCamera.h"
#include "engine/kits/BulletHitReceiver.h"
#include "engine/kits/CarController.h"
#include "engine/kits/CarTouchControls.h"
#include "engine/kits/CreatureControl.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/HoldButton.h"
#include "engine/kits/KitBullet.h"
#include "engine/kits/Ragdoll.h"
#include "engine/kits/TouchArea.h"
#include "engine/kits/VehicleEnterExit.h"

namespace engine::kits {

void RegisterKitTypes() {
    TypeRegistry::Add<BulletHitReceiver>();
    TypeRegistry::Add<KitBullet>();
    TypeRegistry::Add<ActionCamera>();
    TypeRegistry::Add<Ragdoll>();
    TypeRegistry::Add<CreatureControl>();
    TypeRegistry::Add<CarController>();
    TypeRegistry::Add<HoldButton>();
    TypeRegistry::Add<CarTouchControls>();
    TypeRegistry::Add<FirstPersonController>();
    TypeRegistry::Add<TouchArea>();
    TypeRegistry::Add<VehicleEnterExit>();
}

}  // namespace engine::kits
