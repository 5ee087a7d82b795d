/*
 * Builds a box shape from a local centre and size at a given scale, with setters that ask for a
 * rebuild on change.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/detail/Internals.h"

namespace engine {

void BoxCollider::center(const Vector3& value) { SetShapeValue(centerValue, value); }

void BoxCollider::size(const Vector3& value) { SetShapeValue(sizeValue, value); }

std::unique_ptr<physics::ColliderShape> BoxCollider::BuildShape(const Vector3& scale) const {
    auto built = std::make_unique<physics::ColliderShape>();
    // Bullet takes half extents: size 2 at scale -3 gives abs(-6) * 0.5 = 3.
    Vector3 half = glm::abs(sizeValue * scale) * 0.5f;
    for (int i = 0; i < 3; ++i) half[i] = physics::FiniteOr(half[i], 0);
    built->shape = physics::MakeShape<btBoxShape>(physics::ToBt(half));
    const Vector3 c = centerValue * scale;
    if (physics::IsFinite(c)) built->offset.setOrigin(physics::ToBt(c));
    return built;
}

}  // namespace engine
