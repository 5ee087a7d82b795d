#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"

namespace engine {

// A colour over 0..1, set from data: {"keys": [{"time": 0, "color": [r, g, b, a]}, ...]}.
// Between two keys the colour is interpolated linearly; before the first key and after the last it
// holds that key's colour. Keys may come in any order. Without keys it is white.
struct Gradient {
    struct Key {
        float time = 0;
        Color color{1, 1, 1, 1};

        static void Describe(FieldTable<Key>& t) {
            t.Field("time", &Key::time);
            t.Field("color", &Key::color);
        }
    };

    std::vector<Key> keys;

    Color Evaluate(float time) const;

    static void Describe(FieldTable<Gradient>& t) { t.Field("keys", &Gradient::keys); }
};

}  // namespace engine
