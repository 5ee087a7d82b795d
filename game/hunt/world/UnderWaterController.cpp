/*
 * Captures the scene's look on waking and swaps it with the under-water one on request. The static
 * `holding` reference is shared by all controllers and tells the day cycle when to keep its hands
 * off.
 */
#include "game/hunt/world/UnderWaterController.h"

#include "engine/present/RenderSettings.h"

namespace hunt {

void UnderWaterController::Awake() {
    defaultConfig.reflectionIntensity = engine::RenderSettings::reflectionIntensity();
    // Without a sun, the default colour and intensity keep their configured values.
    if (engine::Light* light = sun.Get()) {
        defaultConfig.sunColor = light->color;
        defaultConfig.sunIntencity = light->intensity;
    }
}

// A controller that goes away hands the look back to the day cycle.
void UnderWaterController::OnDisable() {
    // Only the current holder may clear the reference, so disabling another controller does not
    // end its hold.
    if (holding.Get() == this) holding = nullptr;
}

void UnderWaterController::SetUnderwater(bool value) {
    if (value)
        holding = this;
    else if (holding.Get() == this)
        holding = nullptr;
    ApplyGraphicConfig(value ? underwaterConfig : defaultConfig);
}

void UnderWaterController::ApplyGraphicConfig(const GraphicConfig& config) {
    if (engine::Light* light = sun.Get()) {
        light->color = config.sunColor;
        light->intensity = config.sunIntencity;
    }
    engine::RenderSettings::reflectionIntensity(config.reflectionIntensity);
}

}  // namespace hunt
