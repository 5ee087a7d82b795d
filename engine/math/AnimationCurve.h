#pragma once
#include <vector>

#include "engine/core/FieldTable.h"

namespace engine {

// A value over time, set from data: {"keys": [{"time": 0, "value": 1, "inTangent": 0,
// "outTangent": 0}, ...]} (tangents optional, 0 by default). Between two keys the value follows a
// cubic Hermite segment through their values and tangents; outside the keys it holds the end
// key's value. Keys may come in any order. Without keys it is 0.
struct AnimationCurve {
    struct Keyframe {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;

        static void Describe(FieldTable<Keyframe>& t) {
            t.Field("time", &Keyframe::time);
            t.Field("value", &Keyframe::value);
            t.Field("inTangent", &Keyframe::inTangent);
            t.Field("outTangent", &Keyframe::outTangent);
        }
    };

    std::vector<Keyframe> keys;

    float Evaluate(float time) const;

    static void Describe(FieldTable<AnimationCurve>& t) { t.Field("keys", &AnimationCurve::keys); }
};

}  // namespace engine
