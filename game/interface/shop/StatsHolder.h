#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hunt {

// The armory's three stat bars of the gun on preview, with their ranges and texts.
class StatsHolder : public engine::Behaviour {
    ENGINE_TYPE(StatsHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Slider> damageSlider;
    engine::Ref<engine::ui::Slider> rateSlider;
    engine::Ref<engine::ui::Slider> spreadSlider;
    int minDamage = 0;
    int maxDamage = 100;
    float minRate = 0.01f;
    float maxRate = 1300;
    float minSpread = 0;
    float maxSpread = 30;

    // The text on the first slider text under each bar, found when enabled; none until then.
    engine::ui::Text* damageText() const { return damage.Get(); }
    engine::ui::Text* rateText() const { return rate.Get(); }
    engine::ui::Text* ammoText() const { return ammo.Get(); }

    static void Describe(engine::FieldTable<StatsHolder>& t) {
        t.Field("damageSlider", &StatsHolder::damageSlider).Field("rateSlider", &StatsHolder::rateSlider);
        t.Field("spreadSlider", &StatsHolder::spreadSlider).Field("minDamage", &StatsHolder::minDamage);
        t.Field("maxDamage", &StatsHolder::maxDamage).Field("minRate", &StatsHolder::minRate);
        t.Field("maxRate", &StatsHolder::maxRate).Field("minSpread", &StatsHolder::minSpread);
        t.Field("maxSpread", &StatsHolder::maxSpread);
    }

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Text> damage;
    engine::Ref<engine::ui::Text> rate;
    engine::Ref<engine::ui::Text> ammo;
};

}  // namespace hunt
