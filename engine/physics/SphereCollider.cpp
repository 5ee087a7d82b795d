/*
 * Turns a centre and radius into a Bullet sphere with an offset, using the scale handed to
 * BuildShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/Internals.h"

namespace engine {

void SphereCollider::center(const Vector3& value) { SetShapeValue(centerValue, value); }

void SphereCollider::radius(float value) { SetShapeValue(radiusValue, value); }

std::unique_ptr<physics::ColliderShape> SphereCollider::BuildShape(const Vector3& scale) const {
    auto built = std::make_unique<physics::ColliderShape>();
    const Vector3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 0.5 * 3 = 1.5; signs are dropped here.
    const float r = physics::FiniteOr(std::fabs(radiusValue) * std::max({s.x, s.y, s.z}), 0);
    built->shape = physics::MakeShape<btSphereShape>(r);
    // The centre keeps the sign of the scale, so a negative axis mirrors it.
    const Vector3 c = centerValue * scale;
    if (physics::IsFinite(c)) built->offset.setOrigin(physics::ToBt(c));
    return built;
}

}  // namespace engine
