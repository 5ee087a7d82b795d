#include "game/interface/RegisterInterface.h"

#include "engine/core/Type.h"
#include "game/interface/bonus/RegisterBonus.h"
#include "game/interface/markers/CameraTarget.h"
#include "game/interface/messages/ExpandingMessages.h"
#include "game/interface/minimap/AnimalMapProjector.h"
#include "game/interface/minimap/CarMapProjector.h"
#include "game/interface/minimap/GPSNavigator.h"
#include "game/interface/minimap/MinimapController.h"
#include "game/interface/minimap/PlaceMapProjectable.h"
#include "game/interface/messages/FloatingMessage.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/CanvasGroupFader.h"
#include "game/interface/panels/DialogHolder.h"
#include "game/interface/panels/InfiniteTimedPopup.h"
#include "game/interface/panels/MenuController.h"
#include "game/interface/panels/ObjectEvents.h"
#include "game/interface/panels/PauseController.h"
#include "game/interface/panels/RewardPopup.h"
#include "game/interface/panels/UIPopup.h"
#include "game/interface/garage/RegisterGarage.h"
#include "game/interface/shop/RegisterShop.h"
#include "game/interface/rating/AppRater.h"
#include "game/interface/rating/GUIAnalyticsButton.h"
#include "game/interface/rating/MarketObject.h"
#include "game/interface/rating/NativeShare.h"
#include "game/interface/rating/URLLinker.h"
#include "game/interface/quests/RegisterQuests.h"
#include "game/interface/stats/RegisterStats.h"
#include "game/interface/tutorials/RegisterTutorials.h"
#include "game/interface/themes/ColorRandomizer.h"
#include "game/interface/themes/ColorableGraphic.h"
#include "game/interface/widgets/RandomImage.h"
#include "game/interface/widgets/RandomText.h"
#include "game/interface/widgets/RatingBar.h"
#include "game/interface/widgets/SliderFillGradient.h"
#include "game/interface/widgets/SliderText.h"
#include "game/interface/widgets/SliderTimer.h"
#include "game/interface/widgets/ToggleGroupSelection.h"
#include "game/interface/widgets/VirtualJoistick.h"

namespace hunt {

void RegisterInterfaceTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Add<GUIGroup>();
    TypeRegistry::Add<TimedPopup>();
    TypeRegistry::Add<InfiniteTimedPopup>();
    TypeRegistry::Add<UIPopup>();
    TypeRegistry::Add<RewardPopup>();
    TypeRegistry::Add<AppRater>();
    TypeRegistry::Add<URLLinker>();
    TypeRegistry::Add<GUIAnalyticsButton>();
    TypeRegistry::Add<MarketObject>();
    TypeRegistry::Add<NativeShare>();
    TypeRegistry::Add<CanvasGroupFader>();
    TypeRegistry::Add<PauseController>();
    TypeRegistry::Add<ObjectEvents>();
    TypeRegistry::Add<DialogHolder>();
    TypeRegistry::Add<MenuController>();
    TypeRegistry::Add<MobileBehaviour>();
    TypeRegistry::Add<BackButton>();
    TypeRegistry::Add<FloatingMessage>();
    TypeRegistry::Add<ExpandingMessages>();
    TypeRegistry::Add<CameraTarget>();
    TypeRegistry::Add<CameraTargetManager>();
    TypeRegistry::Add<CameraTargetController>();
    TypeRegistry::Add<GPSNavigator>();
    TypeRegistry::Add<MapProjectable>();
    TypeRegistry::Add<PlaceMapProjectable>();
    TypeRegistry::Add<CarMapProjector>();
    TypeRegistry::Add<AnimalMapProjector>();
    TypeRegistry::Add<MinimapController>();
    TypeRegistry::Add<MinimapPathGraphic>();
    TypeRegistry::Add<SliderFillGradient>();
    TypeRegistry::Add<SliderText>();
    TypeRegistry::Add<SliderTimer>();
    TypeRegistry::Add<RatingBar>();
    TypeRegistry::Add<RandomImage>();
    TypeRegistry::Add<RandomText>();
    TypeRegistry::Add<ToggleGroupSelection>();
    TypeRegistry::Add<ColorableGraphicSettings>();
    TypeRegistry::Add<ColorableGraphic>();
    TypeRegistry::Add<ColorRandomizer>();
    TypeRegistry::Add<VirtualJoistick>();
    RegisterShopTypes();
    RegisterGarageTypes();
    RegisterQuestTypes();
    RegisterBonusTypes();
    RegisterStatsTypes();
    RegisterTutorialTypes();
}

}  // namespace hunt
