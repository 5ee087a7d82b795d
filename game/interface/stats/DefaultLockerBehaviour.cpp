/*
 * Sells a one-time unlock. Awake wires the buy button and shows the price; Buy checks the saved
 * flag, the wallet and the balance, in that order, before it charges. Lockers with the same
 * prefsTag share one payment.
 */
#include "game/interface/stats/DefaultLockerBehaviour.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturate.h"
#include "game/hunt/catalogues/SavedFlag.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/interface/shop/ShopBehaviour.h"

namespace hunt {

bool DefaultLockerBehaviour::Unlocked() const { return SavedFlag::IsSet(prefsTag); }
void DefaultLockerBehaviour::SetUnlocked(bool value) const { SavedFlag::Store(prefsTag, value); }

void DefaultLockerBehaviour::Awake() {
    // The listener goes through a Ref, so a click that finds the locker gone does nothing.
    engine::Ref<DefaultLockerBehaviour> self(this);
    if (auto* button = buyButton.Get()) button->onClick.AddListener([self] {
        if (auto* locker = self.Get()) locker->Buy();
    });
    if (auto* label = text.Get()) label->text = std::to_string(cost);
}

void DefaultLockerBehaviour::Buy() {
    // Paid once is open for good: a second press charges nothing.
    if (Unlocked()) {
        OnUnlocked();
        return;
    }
    auto* wallet = engine::FindObjectOfType<PlayerMoney>();
    if (!wallet) {
        engine::Log::Warning(NO_WALLET);
        return;
    }
    if (wallet->Money() < cost) {
        ShopBehaviour::Show();
        return;
    }
    // The cost is negated in 64 bits because the lowest int has no positive counterpart in 32.
    wallet->AddMoney(engine::SaturateToInt(-int64_t{cost}), true);
    // Stored before OnUnlocked, so listeners already find Unlocked() true.
    SetUnlocked(true);
    OnUnlocked();
}

}  // namespace hunt
