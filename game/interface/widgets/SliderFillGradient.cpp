/*
 * Colours an image by how full its parent slider is, reading the gradient at the slider's fraction
 * on each OnGUI call.
 */
#include "game/interface/widgets/SliderFillGradient.h"

#include "game/interface/widgets/SliderFraction.h"

namespace hunt {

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
