#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hunt {

// The HUD's health widgets, which the HUD fills from the player's health.
class PlayerInfoHolder : public engine::Behaviour {
    ENGINE_TYPE(PlayerInfoHolder, engine::Behaviour)
public:
    engine::Ref<engine::ui::Slider> healthSlider;
    engine::Ref<engine::ui::Text> healthText;

    static void Describe(engine::FieldTable<PlayerInfoHolder>& t) {
        t.Field("healthSlider", &PlayerInfoHolder::healthSlider).Field("healthText", &PlayerInfoHolder::healthText);
    }
};

}  // namespace hunt
