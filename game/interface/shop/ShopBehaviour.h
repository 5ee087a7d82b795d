#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "game/hunt/core/SingletoneBehaviour.h"
#include "game/interface/panels/GUIGroup.h"

namespace hunt {

class PlayerMoney;

// The shop popup, opened wherever money is short; its buttons pay money for rewarded ads.
class ShopBehaviour : public SingletoneBehaviour<ShopBehaviour> {
    ENGINE_TYPE(ShopBehaviour, engine::Behaviour)
public:
    engine::Ref<GUIGroup> gui;   // the shop panel

    // The newest shop; none once it is destroyed.
    static ShopBehaviour* Instance() { return static_cast<ShopBehaviour*>(SingletoneBehaviour::Instance()); }
    ShopBehaviour* GetInstance() const override { return Instance(); }

    // Opens the shop's panel when there is a shop; otherwise nothing.
    static void Show();
    // Asks for a rewarded ad that, once earned, pays `reward` (PayMoney); one show pays once.
    void ShowRewardedAd(int reward);
    // Adds money through the scene's wallet (with its sound); with no wallet alive, straight to
    // the saved money, which the next wallet reads. An unreadable saved amount is left as it is.
    static void PayMoney(int amount);
    // Spends `cost` from `wallet` when it holds enough; else opens the shop. With no wallet, or
    // a negative cost (which the wallet refuses and logs), nothing is bought and no shop opens.
    static bool Spend(PlayerMoney* wallet, int cost);

    static void Describe(engine::FieldTable<ShopBehaviour>& t) {
        t.Field("gui", &ShopBehaviour::gui);
        t.Method("ShowRewardedAd", &ShopBehaviour::ShowRewardedAd);
    }
};

}  // namespace hunt
