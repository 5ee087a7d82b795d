#include "engine/math/Gradient.h"

#include <cmath>

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return {1, 1, 1, 1};
    const float t = std::isnan(time) ? 0.f : Math::Clamp01(time);
    // The nearest key at or before t and the nearest after it; no sort, so no allocation per call.
    const Key* before = nullptr;
    const Key* after = nullptr;
    for (const Key& k : keys) {
        if (k.time <= t) {
            if (!before || k.time >= before->time) before = &k;
        } else if (!after || k.time < after->time) {
            after = &k;
        }
    }
    if (!before) return after->color;
    if (!after) return before->color;
    const float span = after->time - before->time;
    const float f = span > 0 ? (t - before->time) / span : 0.f;
    return Color::Lerp(before->color, after->color, f);
}

}  // namespace engine
