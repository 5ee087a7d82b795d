#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace hunt {

class CarTrunkController;

// The hunt's shared HUD parts: the trunk's load against the car's tonnage (pulsed, with a popup,
// when a carcass does not fit), the damage overlay and the restart button.
class GameUIHolder : public engine::Behaviour {
    ENGINE_TYPE(GameUIHolder, engine::Behaviour)
public:
    static constexpr float PULSE_SCALE = 1.3f;
    static constexpr float POPUP_FADE = 0.2f;

    engine::Ref<engine::ui::RectTransform> damageUI;
    engine::Ref<engine::ui::RectTransform> damageImage;
    float tonnagePopupTime = 5;
    std::string tonnagePopupTitle;     // localisation ids
    std::string tonnagePopupMessage;
    engine::Ref<engine::ui::Slider> tonnageSlider;   // its maximum is the car's tonnage
    engine::Gradient tonnageSliderGradient;
    engine::Ref<engine::ui::Graphic> sliderGraphic;
    engine::Ref<CarTrunkController> trunkController;

    void HighlightTonnageGUI();
    // Reloads the hunt through the preloader; a paused game is resumed first.
    void OnRestartButtonPressed();

    bool Pulsing() const { return pulsing; }

    static void Describe(engine::FieldTable<GameUIHolder>& t) {
        t.Field("damageUI", &GameUIHolder::damageUI).Field("damageImage", &GameUIHolder::damageImage);
        t.Field("tonnagePopupTime", &GameUIHolder::tonnagePopupTime);
        t.Field("tonnagePopupTitle", &GameUIHolder::tonnagePopupTitle);
        t.Field("tonnagePopupMessage", &GameUIHolder::tonnagePopupMessage);
        t.Field("tonnageSlider", &GameUIHolder::tonnageSlider);
        t.Field("tonnageSliderGradient", &GameUIHolder::tonnageSliderGradient);
        t.Method("HighlightTonnageGUI", &GameUIHolder::HighlightTonnageGUI);
        t.Method("OnRestartButtonPressed", &GameUIHolder::OnRestartButtonPressed);
    }

protected:
    void OnEnable() override;
    void OnGUI() override;

private:
    engine::Routine Pulse(float duration);
    void SetGaugeScale(engine::Vector3 scale);

    engine::Routine pulse;
    engine::Vector3 restingScale{1, 1, 1};
    bool pulsing = false;   // the gauge is away from its resting scale
};

}  // namespace hunt
