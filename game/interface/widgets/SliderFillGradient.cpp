#include "game/interface/widgets/SliderFillGradient.h"

namespace hunt {

float SliderFraction(const engine::ui::Slider& slider) {
    return slider.maxValue != 0 ? slider.value() / slider.maxValue : 0.f;
}

void SliderFillGradient::OnEnable() {
    image = GetComponent<engine::ui::Image>();
    slider = GetComponentInParent<engine::ui::Slider>();
}

void SliderFillGradient::OnGUI() {
    auto* s = slider.Get();
    auto* i = image.Get();
    if (s && i) i->color = gradient.Evaluate(SliderFraction(*s));
}

}  // namespace hunt
