/*
 * Adds the ads and rewarded-ad component types to the engine's type registry in one call. The
 * includes supply the full class definitions that the Add templates are given, so a type added to
 * the list needs its header here as well. The function keeps no state of its own and does no more
 * than make these calls.
 */
#include "game/services/ads/RegisterAds.h"

#include "engine/core/Type.h"
#include "game/services/ads/AdsConsentController.h"
#include "game/services/ads/AdsController.h"
#include "game/services/ads/AdsStarter.h"
#include "game/services/ads/BannerTransformer.h"
#include "game/services/ads/PanelAds.h"
#include "game/services/ads/PerformanceManager.h"
#include "game/services/rewarded/DozenVideoManager.h"
#include "game/services/rewarded/RewardedButton.h"
#include "game/services/rewarded/RewardedVideoManager.h"

namespace hunt {

void RegisterAdsTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<AdsConsentController>();
    TypeRegistry::Add<AdStopGame>();
    TypeRegistry::Add<AdsController>();
    TypeRegistry::Add<BannerTransformer>();
    TypeRegistry::Add<GameStatesAdsController>();
    TypeRegistry::Add<PanelAdsController>();
    TypeRegistry::Add<AdsStarter>();
    TypeRegistry::Add<PerformanceManager>();
    TypeRegistry::Add<DozenVideoManager>();
    TypeRegistry::Add<RewardedButton>();
    TypeRegistry::Add<RewardedVideoManager>();
}

}  // namespace hunt
