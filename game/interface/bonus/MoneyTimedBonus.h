#pragma once
#include "engine/core/FieldTable.h"
#include "engine/ui/Text.h"
#include "game/interface/bonus/TimedBonusStage.h"

namespace hunt {

// A stage that pays money into the scene's wallet.
class MoneyTimedBonus : public TimedBonusStage {
    ENGINE_TYPE(MoneyTimedBonus, TimedBonusStage)
public:
    static constexpr const char* NO_WALLET = "Daily bonus: no wallet in the scene, the money stays to be collected";

    int money = 500;
    engine::Ref<engine::ui::Text> moneyText;

    bool OnEarn() override;

    static void Describe(engine::FieldTable<MoneyTimedBonus>& t) {
        t.Field("money", &MoneyTimedBonus::money).Field("moneyText", &MoneyTimedBonus::moneyText);
    }

protected:
    void OnEnable() override;
};

}  // namespace hunt
