#include "game/interface/shop/ShopBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/services/ads/AdsStarter.h"

namespace hunt {

void ShopBehaviour::Show() {
    if (auto* shop = Instance())
        if (auto* panel = shop->gui.Get()) panel->Show();
}

void ShopBehaviour::ShowRewardedAd(int reward) {
    // The wallet is looked up when the reward comes: the shop may be gone by then.
    AdsStarter::ShowRewarded([reward] {
        if (auto* wallet = engine::FindObjectOfType<PlayerMoney>()) wallet->AddMoney(reward, true);
    });
}

}  // namespace hunt
