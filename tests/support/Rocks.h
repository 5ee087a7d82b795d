#pragma once
// Lumpy rocks for physics tests and benchmarks: a hull's points, and the same points as a closed
// mesh.
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/math/Math.h"

namespace test {

// A rock: a ring of points around a core, lumpy and different each time.
inline std::vector<engine::Vector3> RockPoints(std::mt19937& rng, float size) {
    std::uniform_real_distribution<float> lump(0.7f, 1.f);
    std::vector<engine::Vector3> points;
    for (int ring = 0; ring < 4; ++ring) {
        const float y = -1 + static_cast<float>(ring) * 2.f / 3.f;
        const float r = std::sqrt(std::max(0.f, 1 - y * y)) + 0.2f;
        for (int k = 0; k < 6; ++k) {
            const float a = static_cast<float>(k) * 1.0472f + static_cast<float>(ring) * 0.5f;
            const float l = lump(rng) * size;
            points.push_back({std::cos(a) * r * l, y * l, std::sin(a) * r * l});
        }
    }
    return points;
}

// The rock's points as a closed surface: rings joined by quads, capped at both ends.
inline std::vector<int> RockTriangles() {
    std::vector<int> tris;
    for (int ring = 0; ring < 3; ++ring)
        for (int k = 0; k < 6; ++k) {
            const int a = ring * 6 + k, b = ring * 6 + (k + 1) % 6, c = a + 6, d = b + 6;
            tris.insert(tris.end(), {a, c, b, b, c, d});
        }
    for (int k = 1; k < 5; ++k) {
        tris.insert(tris.end(), {0, k, k + 1});
        tris.insert(tris.end(), {18, 18 + k + 1, 18 + k});
    }
    return tris;
}

}  // namespace test
