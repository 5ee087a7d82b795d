/*
 * Prepares the three stat bars each time the holder is enabled: first their ranges, then the text
 * found beneath each one, kept for the accessors. An unassigned bar is skipped silently, while a
 * bar without a text logs a warning and leaves its accessor null.
 */
#include "game/interface/shop/StatsHolder.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/interface/widgets/SliderText.h"

namespace hunt {
namespace {

constexpr const char kNoStatText[] = "{}: the bar {} has no slider text; its stat shows no text";

engine::ui::Text* BarText(const StatsHolder& stats, engine::ui::Slider* bar, const char* name) {
    if (!bar) return nullptr;
    auto* label = bar->GetComponentInChildren<SliderText>(true);
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    if (!text) engine::Log::Warning(fmt::format(kNoStatText, stats.gameObject().name, name));
    return text;
}

void SetRange(engine::ui::Slider* bar, float lowest, float highest) {
    if (!bar) return;
    bar->minValue = lowest;
    bar->maxValue = highest;
}

}  // namespace

void StatsHolder::OnEnable() {
    SetRange(damageSlider.Get(), static_cast<float>(minDamage), static_cast<float>(maxDamage));
    SetRange(rateSlider.Get(), minRate, maxRate);
    SetRange(spreadSlider.Get(), minSpread, maxSpread);
    damage = BarText(*this, damageSlider.Get(), "damageSlider");
    rate = BarText(*this, rateSlider.Get(), "rateSlider");
    // This is the text under the spread bar, and ammoText() is the accessor that returns it.
    ammo = BarText(*this, spreadSlider.Get(), "spreadSlider");
}

}  // namespace hunt
