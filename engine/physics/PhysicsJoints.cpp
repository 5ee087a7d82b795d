/*
 * Keeps a Bullet six-degree constraint in step with each ConfigurableJoint. AddJoint ties a
 * component to its JointEntry and marks it; BuildJoint clears the old state through DropJoint,
 * finds both bodies, works out frames, Euler order and limits, and ends in AddConstraint. An entry
 * whose bodies are not ready is put on the waiting list instead. Bodies hold raw pointers back to
 * their joint entries, so every teardown goes through DropJoint, which takes those out.
 */
#include "engine/physics/detail/World.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr const char* kJointWithoutBody = "ConfigurableJoint on '{}' needs a Rigidbody on its object";

}  // namespace

void PhysicsWorld::Impl::AddJoint(ConfigurableJoint& j) {
    JointEntry& e = joints.Add();
    e.joint = &j;
    j.entry = &e;
    MarkJoint(e);
}

// DropJoint marks the entry again, so the two lists are cleaned after it, and the entry is given
// up last, when neither a list nor a body points at it.
void PhysicsWorld::Impl::RemoveJoint(ConfigurableJoint& j) {
    JointEntry* e = j.entry;
    if (!e) return;
    DropJoint(*e);
    waiting.Unlist(*e);
    dirtyJoints.Unlist(*e);
    j.entry = nullptr;
    joints.Remove(*e);
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::DropJoint(JointEntry& j) {
    // The world keeps a raw pointer, so the constraint leaves it before reset destroys the object.
    if (j.inWorld) world.removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.constraint.reset();
    if (j.a) std::erase(j.a->joints, &j);
    if (j.b && j.b != j.a) std::erase(j.b->joints, &j);
    j.a = j.b = nullptr;
    MarkJoint(j);
}

void PhysicsWorld::Impl::AddConstraint(JointEntry& j) {
    // Safe to repeat: a joint already in the world is left alone. Each body it names must be in
    // the world first; a null b means the joint is tied to the world itself.
    if (j.inWorld || !j.constraint || !j.a || !j.a->inWorld || (j.b && !j.b->inWorld)) return;
    // Bullet's second argument turns collisions between the linked bodies off, hence the negation.
    world.addConstraint(j.constraint.get(), !j.joint->collideConnected);
    j.inWorld = true;
}

void PhysicsWorld::Impl::BuildJoint(JointEntry& j) {
    DropJoint(j);
    dirtyJoints.Unlist(j);
    ConfigurableJoint& cj = *j.joint;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    if (!own || !own->entry) {
        // The warned flag keeps later attempts from logging the same message while the Rigidbody
        // is still absent.
        if (!own && !j.warned) Log::Warning(fmt::format(kJointWithoutBody, cj.gameObject().name));
        j.warned = !own;
        waiting.Mark(j);
        return;
    }
    Rigidbody* other = cj.connectedBody();
    // A joint connected to its own body waits too, since a constraint needs two different sides.
    if (other == own || (other && !other->entry)) {
        waiting.Mark(j);   // made again once the connected body is there
        return;
    }
    waiting.Unlist(j);
    j.a = own->entry;
    j.b = other ? other->entry : nullptr;
    j.a->joints.push_back(&j);
    if (j.b) j.b->joints.push_back(&j);

    const btTransform wa = j.a->body->getWorldTransform();
    // Bullet poses carry no scale, so the object's scale is multiplied into the local anchor here.
    const btTransform frameA(btQuaternion::getIdentity(), ToBt(cj.anchorValue * own->transform().lossyScale()));
    const btVector3 anchorWorld = (wa * frameA).getOrigin();

    // The middle Euler axis cannot turn past 90 degrees: give that place to the stiffest axis.
    float range[3];
    // Full width of each axis: limits of -30 and 60 on X give 90, and 40 on Y gives 80.
    const float spans[3] = {cj.highAngularX - cj.lowAngularX, 2 * cj.angularY, 2 * cj.angularZ};
    for (int i = 0; i < 3; ++i) {
        switch (cj.Motion(3 + i)) {
            case ConfigurableJointMotion::Locked: range[i] = 0; break;
            case ConfigurableJointMotion::Limited: range[i] = std::fabs(FiniteOr(spans[i], 0)); break;
            default: range[i] = 720; break;
        }
    }
    // Ties stay with Y. With X locked (0), Y limited to a width of 80 and Z free (720), middle
    // becomes 0 and the order RO_YXZ.
    int middle = 1;
    if (range[0] < range[middle]) middle = 0;
    if (range[2] < range[middle]) middle = 2;
    const RotateOrder order = middle == 1 ? RO_XYZ : middle == 0 ? RO_YXZ : RO_XZY;

    if (j.b) {
        const btTransform wb = j.b->body->getWorldTransform();
        const Vector3 scaleB = other->transform().lossyScale();
        btVector3 connectedLocal;
        if (cj.autoConfigure) {
            connectedLocal = wb.invXform(anchorWorld);
            // An axis scaled to zero cannot be divided back, so its value is stored as it is.
            auto unscale = [](float v, float s) { return s != 0 ? v / s : v; };
            cj.connectedAnchorValue = {unscale(connectedLocal.x(), scaleB.x), unscale(connectedLocal.y(), scaleB.y),
                                       unscale(connectedLocal.z(), scaleB.z)};
        } else {
            connectedLocal = ToBt(cj.connectedAnchorValue * scaleB);
        }
        // Body A's orientation as seen from B, so the joint's angles read zero at the pose it is
        // built in.
        const btTransform frameB(wb.getRotation().inverse() * wa.getRotation(), connectedLocal);
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.a->body, *j.b->body, frameA, frameB, order);
    } else {
        // Tied to the world: the constraint's first side is the world, at the connected anchor.
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.a->body, frameA, order);
        btVector3 worldPoint = anchorWorld;
        if (cj.autoConfigure)
            cj.connectedAnchorValue = FromBt(anchorWorld);
        else
            worldPoint = ToBt(cj.connectedAnchorValue);
        // The one-body constructor derives the world frame from the body's present pose; this
        // replaces it so a configured connected anchor counts.
        j.constraint->setFrames(btTransform(wa.getRotation(), worldPoint), frameA);
    }

    btVector3 linLo, linHi, angLo, angHi;
    const float limit = std::fabs(FiniteOr(cj.linearLimitValue, 0));
    for (int i = 0; i < 3; ++i) {
        switch (cj.Motion(i)) {
            case ConfigurableJointMotion::Locked: linLo[i] = linHi[i] = 0; break;
            case ConfigurableJointMotion::Limited: linLo[i] = -limit, linHi[i] = limit; break;
            default: linLo[i] = 1, linHi[i] = -1; break;   // lower above upper: free
        }
    }
    const float lows[3] = {cj.lowAngularX, -std::fabs(cj.angularY), -std::fabs(cj.angularZ)};
    const float highs[3] = {cj.highAngularX, std::fabs(cj.angularY), std::fabs(cj.angularZ)};
    for (int i = 0; i < 3; ++i) {
        // A middle axis limited to 120 is cut to 89 degrees, about 1.55 radians.
        const float cap = i == middle ? 89.f : 180.f;
        switch (cj.Motion(3 + i)) {
            case ConfigurableJointMotion::Locked: angLo[i] = angHi[i] = 0; break;
            case ConfigurableJointMotion::Limited: {
                float lo = std::clamp(FiniteOr(lows[i], 0), -cap, cap), hi = std::clamp(FiniteOr(highs[i], 0), -cap, cap);
                // Reversed limits must be swapped: Bullet would read lower above upper as a free
                // axis.
                if (lo > hi) std::swap(lo, hi);
                angLo[i] = lo * Math::Deg2Rad;
                angHi[i] = hi * Math::Deg2Rad;
                break;
            }
            default: angLo[i] = 1, angHi[i] = -1; break;
        }
    }
    j.constraint->setLinearLowerLimit(linLo);
    j.constraint->setLinearUpperLimit(linHi);
    j.constraint->setAngularLowerLimit(angLo);
    j.constraint->setAngularUpperLimit(angHi);
    AddConstraint(j);
}

}  // namespace engine
