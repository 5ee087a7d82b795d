/*
 * Drives the hunt's shared HUD parts. On every interface event the gauge takes the trunk's total
 * weight and a matching colour, and a highlight request adds a popup and a pulsing scale. The
 * pulse is a coroutine that may be cut short and restarted, so it shares the resting scale and a
 * flag with the method that starts it.
 */
#include "game/interface/hud/GameUIHolder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "game/hunt/Ondri/SceneLoader.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/interface/panels/PauseController.h"
#include "game/interface/panels/UIPopup.h"
#include "game/interface/widgets/SliderFraction.h"

namespace hunt {

namespace {

constexpr const char* FILL_AREA = "Fill Area";

}  // namespace

void GameUIHolder::OnEnable() {
    auto* slider = tonnageSlider.Get();
    auto* fill = slider ? slider->transform().Find(FILL_AREA) : nullptr;
    // A gauge without that child leaves the graphic empty, and OnGUI then skips the colouring.
    sliderGraphic = fill ? fill->gameObject().GetComponentInChildren<engine::ui::Graphic>(true) : nullptr;
    trunkController = engine::FindObjectOfType<CarTrunkController>();
}

void GameUIHolder::OnGUI() {
    auto* slider = tonnageSlider.Get();
    auto* trunk = trunkController.Get();
    if (!slider || !trunk) return;
    slider->value(static_cast<float>(trunk->TotalWeight()));
    // Read after the new value is set, so the colour fits the load now shown.
    if (auto* graphic = sliderGraphic.Get()) graphic->color = tonnageSliderGradient.Evaluate(SliderFraction(*slider));
}

void GameUIHolder::HighlightTonnageGUI() {
    UIPopup::ShowPopup(tonnagePopupTitle, tonnagePopupMessage, true, tonnagePopupTime, POPUP_FADE);
    auto* slider = tonnageSlider.Get();
    if (!slider) return;
    // Two pulses at once would both write the scale, so the old one is stopped first.
    if (pulse.Valid()) StopCoroutine(pulse);
    // A pulse cut short leaves the gauge enlarged: keep the scale it rests at, not that one.
    if (!pulsing) restingScale = slider->transform().localScale();
    pulse = StartCoroutine(Pulse(tonnagePopupTime));
}

void GameUIHolder::SetGaugeScale(engine::Vector3 scale) {
    if (auto* slider = tonnageSlider.Get()) slider->transform().localScale(scale);
}

engine::Routine GameUIHolder::Pulse(float duration) {
    pulsing = true;
    float timer = 0;
    while (timer <= duration) {
        const float p = engine::Math::Clamp01(engine::Math::PingPong(engine::Time::time(), 1));
        // The phase swings from 0 to 1 and back every two seconds of game time. From a resting
        // scale of 1, a phase of 0.5 gives 1.15 and the peak gives 1.3. The end can fall anywhere
        // in the swing, hence the reset after the loop.
        SetGaugeScale(restingScale + p * (engine::Vector3{PULSE_SCALE, PULSE_SCALE, PULSE_SCALE} - restingScale));
        co_await engine::WaitSeconds(engine::Time::deltaTime());
        timer += engine::Time::deltaTime();
    }
    SetGaugeScale(restingScale);
    pulsing = false;
}

void GameUIHolder::OnRestartButtonPressed() {
    PauseController::Apply(false);   // the reloaded hunt must not start frozen or silent
    Ondri::SceneLoader::LoadScene(engine::SceneManager::GetActiveScene().buildIndex, true, true);
}

}  // namespace hunt
