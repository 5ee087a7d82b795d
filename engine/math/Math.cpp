/*
 * Implements colour blending and the quaternion helpers on top of GLM, with angles in degrees
 * outside and radians inside. Euler and EulerAngles share one axis order, so a change to one must
 * be matched in the other.
 */
#include "engine/math/Math.h"

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Quat {

Quaternion Euler(float x, float y, float z) {
    Quaternion qx = glm::angleAxis(x * Math::Deg2Rad, Vec::Right);
    Quaternion qy = glm::angleAxis(y * Math::Deg2Rad, Vec::Up);
    Quaternion qz = glm::angleAxis(z * Math::Deg2Rad, Vec::Forward);
    return qy * qx * qz;
}

Vector3 EulerAngles(const Quaternion& q) {
    // Inverse of Euler() above (y * x * z order).
    Matrix4 m = glm::mat4_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = Math::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of 90 degrees y and z turn about the same axis, so z is fixed at 0 and y
        // takes both: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.f);
        if (r < 0) r += 360.f;
        // A tiny negative angle plus 360 can round to 360 itself, which must read as 0.
        return r >= 360.f ? 0.f : r;
    };
    return {wrap(x * Math::Rad2Deg), wrap(y * Math::Rad2Deg), wrap(z * Math::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec::Normalized(forward);
    if (f == Vec::Zero) return Identity;
    Vector3 r = glm::cross(up, f);
    if (glm::length2(r) < 1e-12f) r = glm::cross(Vec::Forward, f);   // looking straight up or down
    // Reached when `up` gives no usable side and `forward` lies along the z axis.
    if (glm::length2(r) < 1e-12f) r = Vec::Right;
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Math::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Math::Clamp01(t);
    // q and -q are the same rotation; flipping the sign takes the shorter way round.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    Quaternion q = a * (1 - t) + bb * t;
    float len = glm::length(q);
    return len > 0 ? q / len : Identity;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec::Normalized(axis);
    if (n == Vec::Zero) return Identity;
    return glm::angleAxis(degrees * Math::Deg2Rad, n);
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value treats q and -q as equal, and the cap keeps acos in range. A quarter turn
    // from identity has dot 0.7071, giving 2 * 45 = 90.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    return 2.f * std::acos(d) * Math::Rad2Deg;
}

}  // namespace Quat
}  // namespace engine
