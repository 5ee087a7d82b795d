/*
 * Turns an earned rewarded ad into money and a purchase the wallet cannot cover into an open shop
 * panel. Spending and paying are static and work on a wallet they are given or look up, so neither
 * needs a shop in the scene.
 */
#include "game/interface/shop/ShopBehaviour.h"

#include <optional>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "engine/math/Saturate.h"
#include "game/interface/shop/RewardOnce.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/services/ads/AdsStarter.h"

namespace hunt {
namespace {
constexpr const char kUnpaid[] = "{} money cannot be paid: the saved money under {} cannot be read";
}  // namespace

void ShopBehaviour::Show() {
    if (auto* shop = Instance())
        if (auto* panel = shop->gui.Get()) panel->Show();
}

void ShopBehaviour::ShowRewardedAd(int reward) {
    // Nothing of the shop is kept for the reward: it may be gone by then.
    AdsStarter::ShowRewarded(RewardOnce([reward] { PayMoney(reward); }));
}

bool ShopBehaviour::Spend(PlayerMoney* wallet, int cost) {
    if (!wallet) return false;
    if (wallet->GetMoney(cost)) return true;
    if (cost >= 0) Show();
    return false;
}

void ShopBehaviour::PayMoney(int amount) {
    if (amount == 0) return;
    if (auto* wallet = engine::FindObjectOfType<PlayerMoney>()) {
        wallet->AddMoney(amount, true);
        return;
    }
    auto& prefs = engine::Prefs::Current();
    const std::string& key = PlayerMoney::MoneyKey();
    // Starts at 0 so that a missing key counts as no money; only a saved text that Decode cannot
    // read leaves this empty and stops the write below.
    std::optional<int32_t> saved = 0;
    if (prefs.HasKey(key)) saved = PlayerMoney::Decode(prefs.GetString(key, ""));
    if (!saved) {
        engine::Log::Error(fmt::format(kUnpaid, amount, key));
        return;
    }
    // With 300 saved and a reward of 50, 350 is stored.
    prefs.SetString(key, PlayerMoney::Encode(engine::SaturatingAdd(*saved, amount)));
}

}  // namespace hunt
