/*
 * Hands the component and settings classes of the ads, tuning and remote-setup services to the
 * engine's type registry in one function. It keeps no state of its own; a class becomes known when
 * the function runs, so the call belongs before the loading of a scene or resource that names one
 * of these types.
 */
#include "game/services/RegisterRemoteServices.h"

#include "engine/core/Type.h"
#include "game/services/general/AdsDataManager.h"
#include "game/services/general/GDPRCompliance.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/offlineads/OfflineAdOnOffController.h"
#include "game/services/offlineads/OfflineAdsManager.h"
#include "game/services/offlineads/OfflineAdsShowManager.h"
#include "game/services/offlineads/PromotedStorePage.h"
#include "game/services/offlineads/Three_D_Ads_Offline.h"
#include "game/services/remoteconfig/GameTunner.h"
#include "game/services/remoteconfig/RemoteRunConfiguration.h"
#include "game/services/remoteconfig/RemoteSetup.h"
#include "game/services/remoteconfig/RemoteSetupService.h"

namespace hunt {

void RegisterRemoteServiceTypes() {
    using engine::TypeRegistry;
    // A type added to these services needs its own line here, with the header that defines it
    // included above.
    TypeRegistry::Add<AdsDataManager>();
    TypeRegistry::Add<GDPRCompliance>();
    TypeRegistry::Add<GameTunner>();
    TypeRegistry::Add<OfflineAdDealer>();
    TypeRegistry::Add<OfflineAdsManager>();
    TypeRegistry::Add<OfflineAdOnOffController>();
    TypeRegistry::Add<OfflineAdsShowManager>();
    TypeRegistry::Add<Three_D_Ads_Offline>();
    TypeRegistry::Add<CrossPromotionSettings>();
    TypeRegistry::Add<RemoteSetup>();
    TypeRegistry::Add<RemoteSetupService>();
    TypeRegistry::Add<RemoteSetupSettings>();
}

}  // namespace hunt
