/*
 * Finds the two keys around the time and blends their values and tangents with the cubic Hermite
 * weights.
 */
#include "engine/math/AnimationCurve.h"

#include <cmath>

#include "engine/math/KeyBracket.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const float t = std::isnan(time) ? 0.f : time;
    const auto [before, after] = BracketKeys(keys, t);
    if (!before) return after->value;
    if (!after) return before->value;
    const float span = after->time - before->time;
    // Written as a negated test so that a NaN span also returns here.
    if (!(span > 0)) return before->value;
    const float s = (t - before->time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, hence the factor `span`. Values 0 and 10 at times 0
    // and 2 with flat tangents give 1.5625 at time 0.5.
    return h00 * before->value + h10 * span * before->outTangent + h01 * after->value + h11 * span * after->inTangent;
}

}  // namespace engine
