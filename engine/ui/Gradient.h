#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"

namespace engine::ui {

// A colour that changes along 0..1: colour keys and alpha keys, each blended linearly between its
// neighbours. With no keys at all it is white, the way a new gradient starts.
struct Gradient {
    struct ColorKey {
        Color color{1, 1, 1, 1};
        float time = 0;
        static void Describe(FieldTable<ColorKey>& t) { t.Field("color", &ColorKey::color).Field("time", &ColorKey::time); }
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;
        static void Describe(FieldTable<AlphaKey>& t) { t.Field("alpha", &AlphaKey::alpha).Field("time", &AlphaKey::time); }
    };

    std::vector<ColorKey> colorKeys;   // in any order; sorted by time when evaluated
    std::vector<AlphaKey> alphaKeys;

    // The colour at `time`, clamped to 0..1 (a time that is not a number reads as 0).
    Color Evaluate(float time) const;

    static void Describe(FieldTable<Gradient>& t) {
        t.Field("colorKeys", &Gradient::colorKeys).Field("alphaKeys", &Gradient::alphaKeys);
    }
};

}  // namespace engine::ui
