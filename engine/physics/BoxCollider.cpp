/*
 * Builds the Bullet box from the scaled center and size; setters rebuild only on a changed value.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/Internals.h"

namespace engine {

void BoxCollider::center(const Vector3& value) { SetShapeValue(centerValue, value); }

void BoxCollider::size(const Vector3& value) { SetShapeValue(sizeValue, value); }

physics::ShapeRef BoxCollider::BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const {
    // Bullet takes half extents: size 2 at scale -3 gives 3, never negative.
    Vector3 half = glm::abs(sizeValue * scale) * 0.5f;
    for (int i = 0; i < 3; ++i) half[i] = physics::FiniteOr(half[i], 0);
    offset = centerValue * scale;
    return make.Box(physics::ToBt(half));
}

}  // namespace engine
