/*
 * Writes a parent slider's value into a text in one of three forms and tints the text by how full
 * the slider is.
 */
#include "game/interface/widgets/SliderText.h"

#include <cmath>

#include "engine/core/TextFormat.h"
#include "engine/ui/Slider.h"
#include "game/interface/widgets/SliderFraction.h"

namespace hunt {

void SliderText::OnEnable() {
    slider = GetComponentInParent<engine::ui::Slider>();
    text = GetComponent<engine::ui::Text>();
}

void SliderText::OnGUI() {
    auto* s = slider.Get();
    auto* label = text.Get();
    if (!s || !label) return;
    const float f = SliderFraction(*s);
    // Cuts toward zero rather than rounding, so 9.9 shows as 9.
    auto whole = [this](float v) { return integerOnly ? std::trunc(v) : v; };
    const float v = whole(s->value());
    const float m = whole(s->maxValue);
    switch (type) {
        case SliderTextType::SHOW_VALUE_ONLY:
            label->text = engine::FormatText(format, {v});
            break;
        case SliderTextType::SHOW_WITH_MAX:
            label->text = engine::FormatText(format, {v, m});
            break;
        case SliderTextType::PERCENT:
            // The cut comes after scaling: a value of 1 with a maximum of 3 gives 33.3 and shows
            // 33, while cutting the fraction first would give 0.
            label->text = engine::FormatText(format, {whole(f * 100.f)});
            break;
        default:
            break;
    }
    // Uses the uncut fraction, so the colour moves smoothly even when the text shows whole
    // numbers.
    label->color = gradient.Evaluate(f);
}

}  // namespace hunt
