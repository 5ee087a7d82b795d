#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct BodyEntry;
}

// How AddForce and AddTorque are applied: a force or acceleration acts over the next physics step,
// an impulse or velocity change at its start. Accelerations and velocity changes ignore the mass.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// Makes its object a simulated body. The colliders on the object and below it (down to another
// Rigidbody) form its shape. After every physics step a dynamic body's position and rotation are
// written to the transform; a transform written by game code teleports the body, keeping its
// velocity. A kinematic body is moved only that way, or by MovePosition and MoveRotation, and
// pushes dynamic bodies without being pushed.
class Rigidbody final : public Component {
    ENGINE_TYPE(Rigidbody, Component)
public:
    float mass() const;   // as simulated: a mass from data that is not positive reads as the least mass
    void mass(float value);   // kept above zero
    bool isKinematic() const { return kinematic; }
    void isKinematic(bool value);
    bool useGravity() const { return gravity; }
    void useGravity(bool value);
    float drag() const { return dragValue; }   // velocity lost per second, as on the platform
    void drag(float value);
    float angularDrag() const { return angularDragValue; }
    void angularDrag(float value);
    RigidbodyConstraints constraints() const { return constraintsValue; }
    void constraints(RigidbodyConstraints value);
    bool freezeRotation() const { return HasFlag(constraintsValue, RigidbodyConstraints::FreezeRotation); }
    void freezeRotation(bool value);

    Vector3 velocity() const;
    void velocity(const Vector3& value);
    Vector3 angularVelocity() const;   // radians per second, world axes
    void angularVelocity(const Vector3& value);

    // The body's pose; setting it teleports the body and its transform at once.
    Vector3 position() const;
    void position(const Vector3& value);
    Quaternion rotation() const;
    void rotation(const Quaternion& value);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Where the body should be after the next step; a kinematic body travels there and pushes.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    ~Rigidbody() override;

    static void Describe(FieldTable<Rigidbody>& t) {
        t.Field("mass", &Rigidbody::massValue);
        t.Field("drag", &Rigidbody::dragValue);
        t.Field("angularDrag", &Rigidbody::angularDragValue);
        t.Field("useGravity", &Rigidbody::gravity);
        t.Field("isKinematic", &Rigidbody::kinematic);
        t.Field("constraints", &Rigidbody::constraintsValue);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    float massValue = 1;
    float dragValue = 0;
    float angularDragValue = 0.05f;
    bool gravity = true;
    bool kinematic = false;
    RigidbodyConstraints constraintsValue = RigidbodyConstraints::None;

    Vector3 storedVelocity{0, 0, 0};          // while there is no Bullet body
    Vector3 storedAngularVelocity{0, 0, 0};
    Vector3 pendingForce{0, 0, 0};            // applied at the next step
    Vector3 pendingImpulse{0, 0, 0};
    Vector3 pendingTorque{0, 0, 0};
    Vector3 pendingAngularImpulse{0, 0, 0};
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;

    PhysicsWorld* world = nullptr;
    physics::BodyEntry* entry = nullptr;
};

}  // namespace engine
