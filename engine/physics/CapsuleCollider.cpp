/*
 * Builds a Bullet capsule from the scaled radius, height and axis; setters rebuild only on a
 * changed value.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/physics/detail/Internals.h"

namespace engine {

void CapsuleCollider::center(const Vector3& value) { SetShapeValue(centerValue, value); }

void CapsuleCollider::radius(float value) { SetShapeValue(radiusValue, value); }

void CapsuleCollider::height(float value) { SetShapeValue(heightValue, value); }

void CapsuleCollider::direction(int axis) { SetShapeValue(directionValue, axis); }

physics::ShapeRef CapsuleCollider::BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const {
    const int axis = directionValue >= 0 && directionValue <= 2 ? directionValue : 1;
    const Vector3 s = glm::abs(scale);
    // The two axes across the capsule, z and x for axis 1; the larger scale wins because the
    // cross-section stays round.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = physics::FiniteOr(std::fabs(radiusValue) * across, 0);
    const float length = physics::FiniteOr(std::fabs(heightValue) * s[axis], 0);
    // Radius 0.5 and height 2 at scale (2, 1, 1) give r 1 and straight 0, a sphere.
    const float straight = std::max(length - 2 * r, 0.f);   // Bullet's height leaves the caps out
    offset = centerValue * scale;
    return make.Capsule(axis, r, straight);
}

}  // namespace engine
