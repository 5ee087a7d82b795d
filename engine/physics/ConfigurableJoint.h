#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class PhysicsWorld;
namespace physics {
struct JointEntry;
}

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

// Ties the Rigidbody on its object to `connectedBody` (or to the world when there is none) at
// `anchor` (its own local space) and `connectedAnchor` (the connected body's local space, or a
// world point without one). Each linear and angular axis of the joint's frame (the own body's
// local axes) is locked, limited or free. With automatic configuration the connected anchor is
// wherever the anchor is when the joint is made. The two bodies do not collide with each other
// unless `enableCollision` is set. Every change rebuilds the joint from the bodies' current poses.
class ConfigurableJoint final : public Component {
    ENGINE_TYPE(ConfigurableJoint, Component)
public:
    Rigidbody* connectedBody() const { return connected.Get(); }
    void connectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchorValue; }
    void anchor(const Vector3& value) { Set(anchorValue, value); }
    Vector3 connectedAnchor() const { return connectedAnchorValue; }
    void connectedAnchor(const Vector3& value) { Set(connectedAnchorValue, value); }
    bool autoConfigureConnectedAnchor() const { return autoConfigure; }
    void autoConfigureConnectedAnchor(bool value) { Set(autoConfigure, value); }
    bool enableCollision() const { return collideConnected; }
    void enableCollision(bool value) { Set(collideConnected, value); }

    ConfigurableJointMotion xMotion() const { return xMotionValue; }
    ConfigurableJointMotion yMotion() const { return yMotionValue; }
    ConfigurableJointMotion zMotion() const { return zMotionValue; }
    ConfigurableJointMotion angularXMotion() const { return angularXMotionValue; }
    ConfigurableJointMotion angularYMotion() const { return angularYMotionValue; }
    ConfigurableJointMotion angularZMotion() const { return angularZMotionValue; }
    void xMotion(ConfigurableJointMotion m) { Set(xMotionValue, m); }
    void yMotion(ConfigurableJointMotion m) { Set(yMotionValue, m); }
    void zMotion(ConfigurableJointMotion m) { Set(zMotionValue, m); }
    void angularXMotion(ConfigurableJointMotion m) { Set(angularXMotionValue, m); }
    void angularYMotion(ConfigurableJointMotion m) { Set(angularYMotionValue, m); }
    void angularZMotion(ConfigurableJointMotion m) { Set(angularZMotionValue, m); }

    // Limits of the limited axes: a distance each way for the linear ones, degrees for the angular
    // ones (x from low to high, y and z symmetric).
    float linearLimit() const { return linearLimitValue; }
    void linearLimit(float value) { Set(linearLimitValue, value); }
    float lowAngularXLimit() const { return lowAngularX; }
    void lowAngularXLimit(float degrees) { Set(lowAngularX, degrees); }
    float highAngularXLimit() const { return highAngularX; }
    void highAngularXLimit(float degrees) { Set(highAngularX, degrees); }
    float angularYLimit() const { return angularY; }
    void angularYLimit(float degrees) { Set(angularY, degrees); }
    float angularZLimit() const { return angularZ; }
    void angularZLimit(float degrees) { Set(angularZ, degrees); }

    ~ConfigurableJoint() override;

    static void Describe(FieldTable<ConfigurableJoint>& t) {
        t.Field("connectedBody", &ConfigurableJoint::connected);
        t.Field("anchor", &ConfigurableJoint::anchorValue);
        t.Field("connectedAnchor", &ConfigurableJoint::connectedAnchorValue);
        t.Field("autoConfigureConnectedAnchor", &ConfigurableJoint::autoConfigure);
        t.Field("enableCollision", &ConfigurableJoint::collideConnected);
        t.Field("xMotion", &ConfigurableJoint::xMotionValue);
        t.Field("yMotion", &ConfigurableJoint::yMotionValue);
        t.Field("zMotion", &ConfigurableJoint::zMotionValue);
        t.Field("angularXMotion", &ConfigurableJoint::angularXMotionValue);
        t.Field("angularYMotion", &ConfigurableJoint::angularYMotionValue);
        t.Field("angularZMotion", &ConfigurableJoint::angularZMotionValue);
        t.Field("linearLimit", &ConfigurableJoint::linearLimitValue);
        t.Field("lowAngularXLimit", &ConfigurableJoint::lowAngularX);
        t.Field("highAngularXLimit", &ConfigurableJoint::highAngularX);
        t.Field("angularYLimit", &ConfigurableJoint::angularY);
        t.Field("angularZLimit", &ConfigurableJoint::angularZ);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    template <class V>
    void Set(V& field, V value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();
    // Linear x, y, z then angular x, y, z; a value outside the members counts as free.
    ConfigurableJointMotion Motion(int axis) const;

    Ref<Rigidbody> connected;
    Vector3 anchorValue{0, 0, 0};
    Vector3 connectedAnchorValue{0, 0, 0};
    bool autoConfigure = true;
    bool collideConnected = false;
    ConfigurableJointMotion xMotionValue = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotionValue = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotionValue = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotionValue = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotionValue = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotionValue = ConfigurableJointMotion::Free;
    float linearLimitValue = 0;
    float lowAngularX = 0;
    float highAngularX = 0;
    float angularY = 0;
    float angularZ = 0;

    PhysicsWorld* world = nullptr;
    physics::JointEntry* entry = nullptr;
};

}  // namespace engine
