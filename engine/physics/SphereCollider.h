#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere around `center` (local space); the radius grows with the largest axis of the scale.
class SphereCollider final : public Collider {
    ENGINE_TYPE(SphereCollider, Collider)
public:
    Vector3 center() const { return centerValue; }
    void center(const Vector3& value);
    float radius() const { return radiusValue; }
    void radius(float value);

    static void Describe(FieldTable<SphereCollider>& t) {
        t.Field("center", &SphereCollider::centerValue);
        t.Field("radius", &SphereCollider::radiusValue);
    }

protected:
    physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const override;

private:
    Vector3 centerValue{0, 0, 0};
    float radiusValue = 0.5f;
};

}  // namespace engine
