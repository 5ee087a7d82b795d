/*
 * Gathers the registration functions of the engine and game modules into one call, and resets the
 * run state that is held in statics. The two functions are independent: registering types leaves
 * the run state alone, and resetting it leaves the types registered.
 */
#include "game/GameTypes.h"

#include "engine/core/Asset.h"
#include "engine/core/Type.h"
#include "engine/input/InputTypes.h"
#include "engine/kits/KitTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/present/PresentTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/hunt/Ondri/RegisterOndri.h"
#include "game/hunt/animals/RegisterAnimals.h"
#include "game/hunt/controller/RegisterController.h"
#include "game/hunt/core/RegisterCore.h"
#include "game/hunt/helpers/RegisterHelpers.h"
#include "game/hunt/legacy/RegisterLegacy.h"
#include "game/hunt/player/RegisterPlayer.h"
#include "game/hunt/sound/RegisterSound.h"
#include "game/hunt/vehicles/RegisterVehicles.h"
#include "game/hunt/world/RegisterWorld.h"
#include "game/interface/RegisterInterface.h"
#include "game/interface/hud/RegisterHud.h"
#include "game/services/RegisterRemoteServices.h"
#include "game/services/RegisterServices.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/ads/PerformanceManager.h"
#include "game/services/ads/RegisterAds.h"
#include "game/services/remoteconfig/RemoteSetup.h"

namespace hunt {

// Two of the classes reset themselves, while the third has just its flag cleared here. Static
// state outlives a runtime, so a second run would otherwise start with the first one's values.
void ResetRunState() {
    AdsStarter::ResetForNewRun();
    PerformanceManager::ResetForNewRun();
    RemoteSetup::isValuesFetched = false;
}

// A module whose call is left out here stays unknown to the data files. The scene fuzzer calls
// this for every input in one process, so the calls must bear repeating.
void RegisterAllTypes() {
    engine::TypeRegistry::Add<engine::TextAsset>();
    engine::RegisterPhysicsTypes();
    engine::kits::RegisterKitTypes();
    engine::ui::RegisterUiTypes();
    engine::RegisterPresentTypes();
    engine::RegisterInputTypes();
    RegisterCoreTypes();
    RegisterAnimalTypes();
    RegisterPlayerTypes();
    Ondri::RegisterTypes();
    RegisterInterfaceTypes();
    RegisterAdsTypes();
    RegisterWorldTypes();
    RegisterSoundTypes();
    RegisterHelperTypes();
    RegisterLegacyTypes();
    RegisterVehicleTypes();
    RegisterControllerTypes();
    RegisterHudTypes();
    RegisterServiceTypes();
    RegisterRemoteServiceTypes();
}

}  // namespace hunt
