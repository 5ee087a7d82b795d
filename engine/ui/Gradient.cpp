/*
 * Samples a gradient by running one blend twice over unsorted keys, once for red, green and blue
 * together and once for alpha.
 */
#include "engine/ui/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

// Blends the values of the two keys around t; keys need not be sorted, and there are only a few.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const Key* below = nullptr;
    const Key* above = nullptr;
    for (auto& k : keys) {
        // Of keys sharing a time, the last listed wins below and the first above, so two keys at
        // 0.5 make a hard step that takes the later one's value at exactly 0.5.
        if (k.time <= t && (!below || k.time >= below->time)) below = &k;
        if (k.time >= t && (!above || k.time < above->time)) above = &k;
    }
    if (!below) return get(*above);
    if (!above) return get(*below);
    const float span = above->time - below->time;
    if (span <= 0) return get(*below);
    const float f = (t - below->time) / span;
    return get(*below) + (get(*above) - get(*below)) * f;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const float t = std::isnan(time) ? 0.f : Math::Clamp01(time);
    // The alpha inside a colour key is ignored.
    const Vector3 rgb = Blend(colorKeys, t, Vector3{1, 1, 1}, [](const ColorKey& k) {
        return Vector3{k.color.r, k.color.g, k.color.b};
    });
    const float a = Blend(alphaKeys, t, 1.f, [](const AlphaKey& k) { return k.alpha; });
    return {rgb.x, rgb.y, rgb.z, a};
}

}  // namespace engine::ui
