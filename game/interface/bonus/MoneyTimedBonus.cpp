#include "game/interface/bonus/MoneyTimedBonus.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/hunt/prefs/PlayerMoney.h"

namespace hunt {

void MoneyTimedBonus::OnEnable() {
    if (auto* label = moneyText.Get()) label->text = std::to_string(money);
}

bool MoneyTimedBonus::OnEarn() {
    auto* wallet = engine::FindObjectOfType<PlayerMoney>();
    if (!wallet) {
        engine::Log::Warning(NO_WALLET);
        return false;
    }
    wallet->AddMoney(money, true);
    return true;
}

}  // namespace hunt
