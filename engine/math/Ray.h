#pragma once
#include "engine/math/Math.h"

namespace engine {

// A half-line from `origin` along `direction` (kept unit length; zero for no direction).
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(const Vector3& o, const Vector3& d) : origin(o), direction(Vec::Normalized(d)) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
