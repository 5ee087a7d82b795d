/*
 * Applies the saved control layout and aim sensitivity to the on-foot canvas and the first-person
 * kit. Awake ties each toggle to the layout of the same index, OnEnable loads both preferences and
 * starts listening to the slider, and later changes go through ApplySettings and
 * UpdateSensitivity, which act and save together. Toggle order under the group must therefore
 * match the order of settings.
 */
#include "game/interface/hud/FPSGUISettings.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Prefs.h"
#include "engine/kits/FirstPersonController.h"
#include "engine/kits/HoldButton.h"
#include "game/hunt/core/SceneTransaction.h"
#include "game/interface/hud/FPSCanvas.h"

namespace hunt {

namespace {

constexpr const char* TUTORIAL_KEY = "tutorial_transaction";

// Copies placement only, not parent or scale; a missing target, rectangle or layout leaves the
// control where it is.
void TakeLayout(engine::Component* target, const engine::ui::RectTransform* layout) {
    auto* rect = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect || !layout) return;
    rect->anchorMax = layout->anchorMax;
    rect->anchorMin = layout->anchorMin;
    rect->anchoredPosition(layout->anchoredPosition());
    rect->pivot = layout->pivot;
    rect->offsetMax(layout->offsetMax());
    rect->offsetMin(layout->offsetMin());
    rect->sizeDelta = layout->sizeDelta;
}

}  // namespace

bool FPSGUISettings::CanShow() { return !SceneTransaction::Instance().Get<bool>(TUTORIAL_KEY, false); }

// Runs straight from 0.3 to 2.0: 0.5 gives 0.3 + 1.7 * 0.5 = 1.15, and anything above 1 gives 2.0.
float FPSGUISettings::AimFactor(float n) {
    if (!(n >= 0)) return MIN_AIM;   // below zero, or not a number
    return MIN_AIM + (MAX_AIM - MIN_AIM) * std::min(n, 1.f);
}

void FPSGUISettings::Awake() {
    toggles.clear();
    auto* group = gameObject().GetComponentInChildren<engine::ui::ToggleGroup>(true);
    if (!group) return;
    engine::Ref<FPSGUISettings> self = this;
    int i = 0;
    for (auto* toggle : group->gameObject().GetComponentsInChildren<engine::ui::Toggle>(true)) {
        toggles.emplace_back(toggle);
        toggle->onValueChanged.AddListener([self, i](bool on) {
            // Switching a toggle off is ignored; only the one turned on picks a layout.
            if (auto* s = self.Get(); s && on) s->ApplySettings(i);
        });
        ++i;
    }
}

void FPSGUISettings::OnEnable() {
    auto& prefs = engine::Prefs::Current();
    // Asked before ApplySettings, which creates the key when the layout exists.
    if (!prefs.HasKey(LAYOUT_KEY) && showOnStart && CanShow()) onSettingsShown.Invoke();
    ApplySettings(prefs.GetInt(LAYOUT_KEY, 0));
    auto* slider = senstivitySlider.Get();
    if (!slider) return;
    // The range comes first because the normalised value is laid over it: 0.5 puts the handle at
    // 5.5.
    slider->minValue = 1;
    slider->maxValue = 10;
    float saved = prefs.GetFloat(SENSITIVITY_KEY, DEFAULT_SENSITIVITY);
    if (!std::isfinite(saved)) saved = DEFAULT_SENSITIVITY;
    slider->normalizedValue(saved);
    engine::Ref<FPSGUISettings> self = this;
    slider->onValueChanged.AddListener([self](float) {
        if (auto* s = self.Get()) s->UpdateSensitivity();
    });
    // Run by hand so that the kit gets the loaded value even if the slider never moves.
    UpdateSensitivity();
}

void FPSGUISettings::OnDisable() {
    // OnEnable adds a listener each time; without this they would pile up. Listeners added
    // elsewhere go too.
    if (auto* slider = senstivitySlider.Get()) slider->onValueChanged.RemoveAllListeners();
}

void FPSGUISettings::ApplySettings(int num) {
    if (num < 0 || static_cast<size_t>(num) >= settings.size()) return;
    for (size_t i = 0; i < toggles.size(); ++i)
        if (auto* toggle = toggles[i].Get()) toggle->isOn(i == static_cast<size_t>(num));
    engine::Prefs::Current().SetInt(LAYOUT_KEY, num);
    auto* canvas = GetComponent<FPSCanvas>();
    if (!canvas) return;
    const GUIHolder& layout = settings[static_cast<size_t>(num)];
    TakeLayout(canvas->catchButton.Get(), layout.grab.Get());
    TakeLayout(canvas->fireButton.Get(), layout.fire.Get());
    TakeLayout(canvas->zoomButton.Get(), layout.zoom.Get());
    TakeLayout(canvas->enterButton.Get(), layout.enter.Get());
    TakeLayout(canvas->gunInfo.Get(), layout.gunInfo.Get());
}

void FPSGUISettings::UpdateSensitivity() {
    auto* slider = senstivitySlider.Get();
    if (!slider) return;
    const float n = slider->normalizedValue();
    engine::kits::FirstPersonController::aimSensitivity = AimFactor(n);
    engine::Prefs::Current().SetFloat(SENSITIVITY_KEY, n);
}

}  // namespace hunt
