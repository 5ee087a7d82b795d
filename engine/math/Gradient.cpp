/*
 * Evaluates colour and alpha through one linear blend over the keys around the time, after
 * limiting the time to 0..1.
 */
#include "engine/math/Gradient.h"

#include <cmath>

#include "engine/math/KeyBracket.h"

namespace engine {
namespace {

// The value of the keys at t, blended between the two around it.
template <class Key, class Value, class Get>
Value Blend(const std::vector<Key>& keys, float t, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    const auto [before, after] = BracketKeys(keys, t);
    if (!before) return get(*after);
    if (!after) return get(*before);
    const float span = after->time - before->time;
    // Alpha 1 at time 0 and 0 at time 1 give 0.75 at 0.25.
    const float f = span > 0 ? (t - before->time) / span : 0.f;
    return get(*before) + (get(*after) - get(*before)) * f;
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    // NaN is caught first because Clamp01 would turn it into 1, the far end.
    const float t = std::isnan(time) ? 0.f : Math::Clamp01(time);
    const Vector4 rgba = Blend(colorKeys, t, Vector4{1, 1, 1, 1}, [](const ColorKey& k) {
        return Vector4{k.color.r, k.color.g, k.color.b, k.color.a};
    });
    // Alpha keys, when there are some, replace the alpha of the colour keys.
    const float a = alphaKeys.empty() ? rgba.w : Blend(alphaKeys, t, 1.f, [](const AlphaKey& k) { return k.alpha; });
    return {rgba.x, rgba.y, rgba.z, a};
}

}  // namespace engine
