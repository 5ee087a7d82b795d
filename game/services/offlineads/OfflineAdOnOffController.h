#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Image.h"
#include "game/services/offlineads/CrossPromotionData.h"

namespace hunt {

// One cross-promotion slot: shows one kind of picture of the game its panel gave it, and opens
// that game's store page when tapped.
class OfflineAdOnOffController : public engine::Behaviour {
    ENGINE_TYPE(OfflineAdOnOffController, engine::Behaviour)
public:
    Cross_Promo_Ad_Type whichAd = Cross_Promo_Ad_Type::Icon;
    engine::Ref<engine::ui::RawImage> adTargetImage;   // the raw image on this object, found at each fill
    Game_Cross_Promotion_Data cross_Pormoted_Game;

    // Fills the slot from its game. A picture without a texture, or a game whose link is not a
    // package id, switches the raw image off so the panel hides the slot; a game without a
    // picture of this kind leaves the slot as it was.
    void ApplyAds();

    static void Describe(engine::FieldTable<OfflineAdOnOffController>& t) {
        t.Field("whichAd", &OfflineAdOnOffController::whichAd);
        t.Field("cross_Pormoted_Game", &OfflineAdOnOffController::cross_Pormoted_Game);
    }
};

}  // namespace hunt
