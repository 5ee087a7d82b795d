#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/World.h"

namespace engine {

PhysicsWorld::Impl::Impl() {
    world.setForceUpdateAllAabbs(false);
    // A moved object's box in the bounds tree reaches half its size ahead in the way it moves, so
    // a walking body leaves it every few dozen steps, not every other one: each time it does, the
    // tree is searched from the root, which costs the more the larger the scene. The boxes only
    // choose which pairs the narrow phase looks at, so what touches stays the same.
    broadphase.m_prediction = 0.5f;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher.setNearCallback(&SolidPairsOnly);
    Transform::listener = this;
    world.setGravity(ToBt(gravity));
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
    if (Transform::listener == this) Transform::listener = nullptr;
    ClearMoved();   // transforms outliving the world carry no mark of it
    for (auto& j : joints)
        if (j->inWorld) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->own) world.removeCollisionObject(&c->own->object);
}
// ---- the public face --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()), runtime(&Runtime::Current()) {
    // The lambda holds a bare this, which is why the destructor has to clear the hook.
    runtime->physicsStep = [this](float dt) { Step(dt); };
}

PhysicsWorld::~PhysicsWorld() {
    if (runtime) runtime->physicsStep = nullptr;
    impl->DropLeaving();
    // Components outliving the world (never in a normal run) forget it.
    for (auto& c : impl->colliders) {
        c->collider->entry = nullptr;
        c->collider->world = nullptr;
        c->collider->gameObject().physicsColliders = nullptr;
    }
    for (auto& b : impl->bodies) {
        b->rigidbody->entry = nullptr;
        b->rigidbody->world = nullptr;
        b->rigidbody->gameObject().physicsBody = nullptr;
    }
    for (auto& j : impl->joints) {
        j->joint->entry = nullptr;
        j->joint->world = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Get() { return Runtime::Current().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->FindService<PhysicsWorld>() : nullptr;
}

Vector3 PhysicsWorld::gravity() const { return impl->gravity; }

void PhysicsWorld::gravity(const Vector3& value) {
    if (!IsFinite(value)) return;
    impl->gravity = value;
    impl->world.setGravity(ToBt(value));
}

PhysicsLayers& PhysicsWorld::layers() { return impl->layers; }
const PhysicsLayers& PhysicsWorld::layers() const { return impl->layers; }

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    impl->Flush();
    return impl->world;
}

size_t PhysicsWorld::SharedShapeCount() {
    impl->Flush();
    return impl->shapes.size();
}

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !IsFinite(dt)) return;
    Impl& w = *impl;
    w.stepping = true;
    w.SyncTransforms();
    w.PrepareBodies(dt);
    w.stepping = false;
    w.world.stepSimulation(dt, 0, dt);   // exactly one step of dt
    w.WriteBack();
    w.world.updateAabbs();
    w.FindTriggers();
    w.FindContacts();
    w.Dispatch();
}

void PhysicsWorld::SyncTransforms() { impl->SyncTransforms(); }

void PhysicsWorld::Add(Collider& c) { impl->AddCollider(c); }
void PhysicsWorld::Remove(Collider& c, bool sendExits) { impl->RemoveCollider(c, sendExits); }
void PhysicsWorld::Changed(Collider& c) {
    if (c.entry) impl->MarkCollider(*c.entry);
}
void PhysicsWorld::Add(Rigidbody& rb) { impl->AddBody(rb); }
void PhysicsWorld::Remove(Rigidbody& rb) { impl->RemoveBody(rb); }
void PhysicsWorld::Changed(Rigidbody& rb) {
    if (rb.entry) impl->TakeOut(*rb.entry);
}
void PhysicsWorld::Settings(Rigidbody& rb) {
    if (rb.entry) impl->ApplySettings(*rb.entry);
}
void PhysicsWorld::Moved(Rigidbody& rb) {
    BodyEntry* b = rb.entry;
    if (!b) return;
    const Transform& t = rb.transform();
    // The pose comes from the transform, so callers must write that first; the remembered pose and
    // the teleport target then agree.
    b->lastPosition = t.position();
    b->lastRotation = t.rotation();
    impl->Teleport(*b, ToBt(b->lastPosition, b->lastRotation));
}
void PhysicsWorld::Add(ConfigurableJoint& j) { impl->AddJoint(j); }
void PhysicsWorld::Remove(ConfigurableJoint& j) { impl->RemoveJoint(j); }
void PhysicsWorld::Changed(ConfigurableJoint& j) {
    if (j.entry) impl->MarkJoint(*j.entry);
}

}  // namespace engine