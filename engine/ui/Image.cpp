/*
 * Keeps the fill within 0..1 on reading too, since Describe binds the raw field.
 */
#include "engine/ui/Image.h"

#include <cmath>

namespace engine::ui {

float Image::fillAmount() const { return std::isnan(fill) ? 0.f : Math::Clamp01(fill); }
void Image::fillAmount(float value) { fill = std::isnan(value) ? 0.f : Math::Clamp01(value); }

}  // namespace engine::ui
