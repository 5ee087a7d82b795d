#pragma once
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;   // w, x, y, z
using Matrix4 = glm::mat4;

// RGBA, each channel 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace Math {

inline constexpr float Epsilon = 1e-5f;
inline constexpr float Deg2Rad = 0.017453292519943295f;
inline constexpr float Rad2Deg = 57.29577951308232f;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline float Clamp(float v, float lo, float hi) { return std::max(lo, std::min(hi, v)); }
inline float Clamp01(float v) { return Clamp(v, 0.f, 1.f); }
inline int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
inline float Repeat(float t, float length) {
    return length == 0 ? 0.f : Clamp(t - std::floor(t / length) * length, 0.f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
// Float to int the way the game truncates: toward zero, saturating instead of overflowing.
inline int TruncToInt(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}
inline int RoundToInt(float v) { return TruncToInt(std::nearbyint(v)); }

}  // namespace Math

namespace Vec {

inline const Vector3 Zero{0, 0, 0};
inline const Vector3 One{1, 1, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Down{0, -1, 0};
inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Back{0, 0, -1};
inline const Vector3 Right{1, 0, 0};
inline const Vector3 Left{-1, 0, 0};

inline float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
inline float Magnitude(const Vector3& v) { return glm::length(v); }
inline float SqrMagnitude(const Vector3& v) { return glm::length2(v); }
// Unit vector, or zero for a vector too short to have a direction.
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > Math::Epsilon ? v / m : Zero;
}
inline Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d = target - current;
    float m = glm::length(d);
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Math::Clamp01(t); }

}  // namespace Vec

namespace Quat {

inline const Quaternion Identity{1, 0, 0, 0};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
Vector3 EulerAngles(const Quaternion& q);   // degrees, each in [0, 360)
// The rotation whose forward (+z) looks along `forward` with `up` kept as near as possible;
// identity for a zero direction.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec::Up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);   // degrees

}  // namespace Quat

}  // namespace engine
