#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule around `center` along local axis `direction` (0 x, 1 y, 2 z); `height` is the whole
// length, caps included, and is never less than the diameter.
class CapsuleCollider final : public Collider {
    ENGINE_TYPE(CapsuleCollider, Collider)
public:
    Vector3 center() const { return centerValue; }
    void center(const Vector3& value);
    float radius() const { return radiusValue; }
    void radius(float value);
    float height() const { return heightValue; }
    void height(float value);
    int direction() const { return directionValue; }
    void direction(int axis);   // outside 0..2 counts as y

    static void Describe(FieldTable<CapsuleCollider>& t) {
        t.Field("center", &CapsuleCollider::centerValue);
        t.Field("radius", &CapsuleCollider::radiusValue);
        t.Field("height", &CapsuleCollider::heightValue);
        t.Field("direction", &CapsuleCollider::directionValue);
    }

protected:
    physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const override;

private:
    Vector3 centerValue{0, 0, 0};
    float radiusValue = 0.5f;
    float heightValue = 2.f;
    int directionValue = 1;
};

}  // namespace engine
