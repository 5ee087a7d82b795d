/*
 * Finds the first picture of the slot's kind in its game, puts it on the raw image and binds the
 * button to the game's store page. The game has to be in the slot before ApplyAds runs. The
 * image's enabled flag carries the result: the panel reads it later to decide whether the slot's
 * object stays active.
 */
#include "game/services/offlineads/OfflineAdOnOffController.h"

#include <fmt/format.h>

#include "engine/core/Echo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/os/OperatingSystem.h"
#include "engine/ui/Button.h"
#include "game/interface/rating/MarketPage.h"
#include "game/services/offlineads/OfflineAdDealer.h"
#include "game/services/offlineads/PromotedStorePage.h"

namespace hunt {
namespace {

constexpr const char kNotAPackage[] = "Cross-promotion slot {}: the game's link is not a package id, the slot is hidden: {}";

}  // namespace

void OfflineAdOnOffController::ApplyAds() {
    adTargetImage = gameObject().GetComponent<engine::ui::RawImage>();
    // The dealer only decides whether there is anything to promote; the picture comes from the
    // slot's own copy of the game.
    auto* dealer = OfflineAdDealer::Instance();
    if (!dealer || dealer->cross_Promotion_Data.empty()) return;
    const OfflineAdsData* picture = nullptr;
    for (const auto& ad : cross_Pormoted_Game.GameAdsData)
        if (ad.adType == whichAd) {
            picture = &ad;
            break;
        }
    if (!picture) return;
    engine::ui::RawImage* image = adTargetImage.Get();
    if (!image) return;   // a slot without a raw image has nothing to show
    if (!picture->adTexture) {
        image->SetEnabled(false);
        return;
    }
    // A link from the remote text goes into an address only when it is a package id.
    if (!IsPackageId(cross_Pormoted_Game.targetLink)) {
        engine::Log::Warning(fmt::format(kNotAPackage, gameObject().name, engine::Echo(cross_Pormoted_Game.targetLink)));
        image->SetEnabled(false);
        return;
    }
    image->texture = picture->adTexture;
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    if (!button) button = &gameObject().AddComponent<engine::ui::Button>();
    // The slot is filled again at each enable of its panel; without this the listeners would pile
    // up and one tap would also open earlier games' pages.
    button->onClick.RemoveAllListeners();
    // The link is captured by value, so it stays the one that belongs to the picture shown; the
    // company name is read at the tap.
    button->onClick.AddListener([link = cross_Pormoted_Game.targetLink] {
        PromotedStorePage::Open(link, engine::os::OperatingSystem::Current().Application().companyName);
    });
    // Needed when an earlier fill switched the image off.
    image->SetEnabled(true);
}

}  // namespace hunt
