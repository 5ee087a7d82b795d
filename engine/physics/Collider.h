#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics {
struct ColliderEntry;
class ShapeMaker;
class ShapeRef;
}  // namespace physics

// A shape on a scene object that rays, overlaps, triggers and bodies meet. It is part of the
// nearest enabled Rigidbody on its object or above it; without one it is static, and moving its
// transform moves it (a teleport). A trigger is passed through and reports enter, stay and exit.
class Collider : public Component {
    ENGINE_TYPE(Collider, Component)
public:
    bool isTrigger() const { return trigger; }
    void isTrigger(bool value);

    // The body this collider is part of, or null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Colliders are numbered as they are made; queries report them in this order.
    uint64_t CreationOrder() const { return creationOrder; }

    ~Collider() override;

    static void Describe(FieldTable<Collider>& t) { t.Field("isTrigger", &Collider::trigger); }

protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;

    // A setter changed the shape: it is rebuilt before the next physics step or query.
    void ShapeChanged();
    // Sets a field its shape is built from, rebuilding the shape only when the value changes.
    template <class T>
    void SetShapeValue(T& field, const T& value) {
        if (field == value) return;
        field = value;
        ShapeChanged();
    }

    // The Bullet shape at the object's world scale, from `make` (which shares the shapes colliders
    // alike would build), and where it sits in the object's unscaled frame (`offset`, zero unless
    // set); empty when there is nothing to collide with.
    virtual physics::ShapeRef BuildShape(const Vector3& scale, physics::ShapeMaker& make, Vector3& offset) const = 0;

private:
    friend class PhysicsWorld;

    bool trigger = false;
    uint64_t creationOrder = 0;
    PhysicsWorld* world = nullptr;   // the world it is in, kept while `gone` is set
    physics::ColliderEntry* entry = nullptr;
    // Its entry when it left alone and unpaired: taken out of the world, still named by the entry
    // and its object until the next flush, so that leaving touches only the collider itself.
    physics::ColliderEntry* gone = nullptr;
    // What taking it out of the world needs to know, kept here so that a collider that is in no
    // pair, on no body and alone on its object leaves without a walk to its entry (colliders leave
    // in any order). Each may be true when it no longer holds; false, it is so.
    bool paired = false;      // in a trigger or contact pair
    bool attached = false;    // on a rigid body
    bool heldAlone = false;   // the only registered collider of its object
};

}  // namespace engine
