#include "engine/math/Gradient.h"

#include <cmath>

#include "engine/math/KeyBracket.h"

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return {1, 1, 1, 1};
    const float t = std::isnan(time) ? 0.f : Math::Clamp01(time);
    const auto [before, after] = BracketKeys(keys, t);
    if (!before) return after->color;
    if (!after) return before->color;
    const float span = after->time - before->time;
    const float f = span > 0 ? (t - before->time) / span : 0.f;
    return Color::Lerp(before->color, after->color, f);
}

}  // namespace engine
