#pragma once
#include <cmath>

#include "engine/ui/Slider.h"

namespace hunt {

// How full a gauge shows: its value over its maximum, whatever its minimum. A maximum of 0 or
// less (or a value that is not a number) shows as empty rather than dividing by it.
inline float SliderFraction(const engine::ui::Slider& slider) {
    if (!(slider.maxValue > 0)) return 0;
    const float f = slider.value() / slider.maxValue;
    return std::isfinite(f) ? f : 0.f;
}

}  // namespace hunt
