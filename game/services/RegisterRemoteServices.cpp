#include "game/services/RegisterRemoteServices.h"

#include "engine/core/Type.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/general/GDPRCompliance.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/remoteconfig/GameTunner.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "game/services/remoteconfig/RemoteSetupService.h"

namespace hunt {

void RegisterRemoteServiceTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<AdsDataManager>();
    TypeRegistry::Add<GDPRCompliance>();
    TypeRegistry::Add<GameTunner>();
    TypeRegistry::Add<OfflineAdDealer>();
    TypeRegistry::Add<RemoteSetup>();
    TypeRegistry::Add<RemoteSetupService>();
    TypeRegistry::Add<RemoteSetupSettings>();
}

}  // namespace hunt
