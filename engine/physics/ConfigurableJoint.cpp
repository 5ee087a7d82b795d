/*
 * Registers a joint with the physics world while it is enabled and reports changed settings to it.
 * While the joint is disabled, setters only store their values.
 */
#include "engine/physics/ConfigurableJoint.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

ConfigurableJoint::~ConfigurableJoint() {
    // Covers destruction without a prior disable; OnDisable clears the world, so a normal shutdown
    // does not remove the joint twice.
    if (world && entry) world->Remove(*this);
}

void ConfigurableJoint::OnEnable() {
    world = &PhysicsWorld::Get();
    world->Add(*this);
}

void ConfigurableJoint::OnDisable() {
    if (world) world->Remove(*this);
    world = nullptr;
}

void ConfigurableJoint::connectedBody(Rigidbody* body) {
    if (connected.Get() == body) return;
    connected = body;
    Changed();
}

void ConfigurableJoint::Changed() {
    if (world) world->Changed(*this);
}

ConfigurableJointMotion ConfigurableJoint::Motion(int axis) const {
    const ConfigurableJointMotion all[6] = {xMotionValue,        yMotionValue,        zMotionValue,
                                            angularXMotionValue, angularYMotionValue, angularZMotionValue};
    // Both a bad axis and a stored value outside the enum end up as Free.
    const ConfigurableJointMotion m = axis >= 0 && axis < 6 ? all[axis] : ConfigurableJointMotion::Free;
    return m == ConfigurableJointMotion::Locked || m == ConfigurableJointMotion::Limited ? m
                                                                                         : ConfigurableJointMotion::Free;
}

}  // namespace engine
