/*
 * Holds a body's settings and requests and passes them to the PhysicsWorld between OnEnable and
 * OnDisable. While there is an entry, velocities and pose are read from the Bullet body; otherwise
 * they come from the stored velocities and the transform. Forces and move targets only gather in
 * pending fields here, with the entry's `asked` flag raised for the world. Setters drop non-finite
 * vectors, so these never reach Bullet.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Internals.h"
#include "engine/physics/detail/World.h"

namespace engine {

// The field can be filled from data without the setter, so it is checked on reading too: a
// non-finite mass reads as 1, zero or less as kMinMass.
float Rigidbody::mass() const {
    return physics::IsFinite(massValue) ? std::max(massValue, physics::kMinMass) : 1.f;
}

// After OnDisable `world` is null, so the body is not removed twice.
Rigidbody::~Rigidbody() {
    if (world && entry) world->Remove(*this);
}

void Rigidbody::OnEnable() {
    world = &PhysicsWorld::Get();
    world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (world) world->Remove(*this);
    world = nullptr;
    // Requests not yet applied are dropped, or they would act on the body when it is enabled
    // again.
    pendingForce = pendingImpulse = pendingTorque = pendingAngularImpulse = Vec::Zero;
    movePosition.reset();
    moveRotation.reset();
}

void Rigidbody::mass(float value) {
    // A non-finite value falls back to the current mass, which the next line then treats as no
    // change, sparing a rebuild.
    value = physics::IsFinite(value) ? std::max(value, physics::kMinMass) : massValue;
    if (massValue == value) return;
    massValue = value;
    if (world) world->Changed(*this);
}

void Rigidbody::isKinematic(bool value) {
    if (kinematic == value) return;
    kinematic = value;
    if (world) world->Changed(*this);
}

void Rigidbody::useGravity(bool value) {
    if (gravity == value) return;
    gravity = value;
    if (world) world->Settings(*this);
}

// A negative drag becomes 0 and a non-finite one leaves the old value. The world is not notified,
// unlike for mass or constraints.
void Rigidbody::drag(float value) { dragValue = physics::IsFinite(value) ? std::max(value, 0.f) : dragValue; }

void Rigidbody::angularDrag(float value) {
    angularDragValue = physics::IsFinite(value) ? std::max(value, 0.f) : angularDragValue;
}

void Rigidbody::constraints(RigidbodyConstraints value) {
    if (constraintsValue == value) return;
    constraintsValue = value;
    if (world) world->Settings(*this);
}

void Rigidbody::freezeRotation(bool value) {
    // Clears the three rotation bits and keeps the position bits: from FreezePositionY (4), true
    // gives 116 and false gives 4 again.
    int bits = static_cast<int>(constraintsValue) & ~static_cast<int>(RigidbodyConstraints::FreezeRotation);
    if (value) bits |= static_cast<int>(RigidbodyConstraints::FreezeRotation);
    constraints(static_cast<RigidbodyConstraints>(bits));
}

Vector3 Rigidbody::velocity() const {
    return entry ? physics::FromBt(entry->body->getLinearVelocity()) : storedVelocity;
}

void Rigidbody::velocity(const Vector3& value) {
    if (!physics::IsFinite(value)) return;
    if (entry) {
        entry->body->setLinearVelocity(physics::ToBt(value));
        physics::BoundsMoved(*entry->body);   // a settled kinematic body is given its velocity again
    } else
        storedVelocity = value;
}

Vector3 Rigidbody::angularVelocity() const {
    return entry ? physics::FromBt(entry->body->getAngularVelocity()) : storedAngularVelocity;
}

void Rigidbody::angularVelocity(const Vector3& value) {
    if (!physics::IsFinite(value)) return;
    if (entry) {
        entry->body->setAngularVelocity(physics::ToBt(value));
        physics::BoundsMoved(*entry->body);
    } else
        storedAngularVelocity = value;
}

Vector3 Rigidbody::position() const {
    return entry ? physics::FromBt(entry->body->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::position(const Vector3& value) {
    if (!physics::IsFinite(value)) return;
    // The transform is written first because Moved reads the pose back from it to teleport the
    // body.
    transform().position(value);
    if (world) world->Moved(*this);
}

Quaternion Rigidbody::rotation() const {
    return entry ? physics::FromBt(entry->body->getWorldTransform().getRotation()) : transform().rotation();
}

void Rigidbody::rotation(const Quaternion& value) {
    transform().rotation(value);
    if (world) world->Moved(*this);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!physics::IsFinite(force)) return;
    switch (mode) {
        case ForceMode::Impulse: pendingImpulse += force; break;
        // Multiplying by the mass cancels its effect: a change of 3 on a mass of 2 adds an impulse
        // of 6, which speeds that body up by 3.
        case ForceMode::VelocityChange: pendingImpulse += force * massValue; break;
        case ForceMode::Acceleration: pendingForce += force * massValue; break;
        default: pendingForce += force; break;
    }
    if (entry) entry->asked = true;
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!physics::IsFinite(torque)) return;
    // Accelerations and velocity changes are turned into torques by the body's inertia.
    Vector3 t = torque;
    if ((mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) && entry && !kinematic) {
        const btMatrix3x3& invInertia = entry->body->getInvInertiaTensorWorld();
        // The inverse inertia turns torque into angular acceleration, so its inverse goes the
        // other way: with 0.5 about an axis, an acceleration of 3 needs a torque of 6. A zero
        // determinant has no inverse, and the value then stays as given.
        if (invInertia.determinant() != 0) t = physics::FromBt(invInertia.inverse() * physics::ToBt(torque));
    }
    if (mode == ForceMode::Impulse || mode == ForceMode::VelocityChange)
        pendingAngularImpulse += t;
    else
        pendingTorque += t;
    if (entry) entry->asked = true;
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!physics::IsFinite(value)) return;
    movePosition = value;
    if (entry) entry->asked = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    // A quaternion of length zero describes no rotation and cannot be normalised, so it is ignored
    // like a non-finite one, and an earlier target stays.
    if (std::isfinite(value.w) && std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z) &&
        glm::length(value) > 0) {
        moveRotation = value;
        if (entry) entry->asked = true;
    }
}

}  // namespace engine
