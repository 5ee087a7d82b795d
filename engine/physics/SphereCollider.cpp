/*
 * Turns a centre and radius into a shared sphere shape, scaled by its object.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/physics/detail/Internals.h"

namespace engine {

void SphereCollider::center(const Vector3& value) { SetShapeValue(centerValue, value); }

void SphereCollider::radius(float value) { SetShapeValue(radiusValue, value); }

physics::ShapeRef SphereCollider::BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const {
    const Vector3 s = glm::abs(scale);
    // Scale (1, -3, 2) takes radius 0.5 to 1.5; a non-finite result becomes 0. The offset below
    // keeps the sign, so mirroring moves the centre.
    const float r = physics::FiniteOr(std::fabs(radiusValue) * std::max({s.x, s.y, s.z}), 0);
    offset = centerValue * scale;
    return make.Sphere(r);
}

}  // namespace engine
