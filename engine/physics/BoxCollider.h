/*
 * Holds a box's center and size, which the setters change through the base class so that the shape
 * follows, and which BuildShape reads with the object's scale.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider final : public Collider {
    ENGINE_TYPE(BoxCollider, Collider)
public:
    Vector3 center() const { return centerValue; }
    void center(const Vector3& value);
    Vector3 size() const { return sizeValue; }
    void size(const Vector3& value);

    static void Describe(FieldTable<BoxCollider>& t) {
        t.Field("center", &BoxCollider::centerValue);
        t.Field("size", &BoxCollider::sizeValue);
    }

protected:
    // `offset` receives center times scale with its sign kept, so mirroring moves the box across
    // the origin.
    physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const override;

private:
    Vector3 centerValue{0, 0, 0};
    Vector3 sizeValue{1, 1, 1};
};

}  // namespace engine
