#include "engine/physics/detail/World.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr const char* kConcaveOnDynamicBody =
    "MeshCollider on '{}' is not convex: it follows its Rigidbody but takes no part in the simulation of a "
    "non-kinematic body";
constexpr const char* kNotFinitePose = "Rigidbody on '{}' was moved to a pose that is not a number; the move is undone";

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.f), t.localScale());
}

// From `top` (exclusive) down to `go`: where a collider sits on its body, scale included.
Matrix4 ChainMatrix(const GameObject& go, const GameObject& top) {
    // Each parent goes on the left, so for go under A under `top` the result is Local(A) *
    // Local(go). If `top` is not an ancestor, the walk runs on to the root.
    Matrix4 m(1.f);
    for (const GameObject* g = &go; g && g != &top; g = g->parent()) m = LocalMatrix(g->transform()) * m;
    return m;
}

btTransform FrameOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// The platform's drag (v *= 1 / (1 + drag dt) per step) as Bullet's damping (v *= (1 - d)^dt).
float DragToDamping(float drag, float dt) {
    // Written as a negated test so that a NaN drag also gives no damping; a zero dt would divide
    // by zero below.
    if (!(drag > 0) || !(dt > 0)) return 0.f;
    if (!IsFinite(drag)) return 1.f;
    // Solves (1 - d)^dt = 1 / (1 + drag dt) for d. With drag 1 and dt 0.02, 1.02^-50 is about
    // 0.372, so d is about 0.628, and one step scales the velocity by 0.372^0.02, about 0.980,
    // which is 1 / 1.02.
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

// What a pass over the bodies' poses reads of a body four places ahead: its transform's flags,
// local pose, world matrix, scale and parent (not the component's own line, which it needs not).
void TransformAhead(const BodyEntry& b) { Prefetch(reinterpret_cast<const char*>(b.transform) + 64, 3); }

// What taking a Bullet object out of the world reads and writes of it: from its proxy and its
// place in the world's list to its kind.
constexpr size_t kObjectLeaveFrom = 192;
constexpr size_t kObjectLeaveTo = 276;
static_assert(sizeof(btCollisionObject) == 376, "the fields a leave touches were placed for this layout");

// Asks for the lines a leave touches of an object, to be written a few steps later.
[[gnu::always_inline]] inline void ObjectLeaveAhead(const btCollisionObject& o) {
    const char* at = reinterpret_cast<const char*>(&o);
    for (size_t offset = kObjectLeaveFrom; offset < kObjectLeaveTo; offset += 64) __builtin_prefetch(at + offset, 1);
    __builtin_prefetch(at + kObjectLeaveTo - 1, 1);
}

// How far ahead a bulk leave asks for each collider's entry, its object and its proxy.
constexpr size_t kEntryAhead = 16;
constexpr size_t kObjectAhead = 10;
constexpr size_t kProxyAhead = 4;

}  // namespace

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    // Bullet leaves static bodies out of this list, so Placed needs the earlier count to tell
    // whether the body was appended.
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    Placed(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    Placed(body, before);
}

void DynamicsWorld::Placed(btRigidBody* body, int countBefore) {
    const int count = m_nonStaticRigidBodies.size();
    BoundsMoved(*body);   // made anew as it came in
    const bool last = count > countBefore && m_nonStaticRigidBodies[count - 1] == body;
    // Every pass Bullet makes over the moving bodies (gravity, prediction, integration, sleep,
    // motion states, forces) leaves a kinematic body that never sleeps as it was: it is kept out
    // of their list, so half a field of animals standing still costs those passes nothing. Its
    // kind only changes while it is out of the world.
    if (last && body->isKinematicObject() && body->getActivationState() == DISABLE_DEACTIVATION) {
        m_nonStaticRigidBodies.pop_back();
        body->setUserIndex3(kUnlisted);
        return;
    }
    body->setUserIndex3(last ? count - 1 : -1);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex3();
    const int count = m_nonStaticRigidBodies.size();
    if (at == kUnlisted) {
        // kept out of the list as it came in
    } else if (at >= 0 && at < count && m_nonStaticRigidBodies[at] == body) {
        btRigidBody* last = m_nonStaticRigidBodies[count - 1];
        m_nonStaticRigidBodies[at] = last;
        last->setUserIndex3(at);
        m_nonStaticRigidBodies.pop_back();
    } else if (!body->isStaticObject()) {
        m_nonStaticRigidBodies.remove(body);   // its place was not kept: Bullet's own search
    }
    body->setUserIndex3(-1);
    Retire(body);
}

void DynamicsWorld::removeCollisionObject(btCollisionObject* object) {
    // Bodies take the longer route, because they also have a place in the non-static list.
    if (btRigidBody* body = btRigidBody::upcast(object))
        removeRigidBody(body);
    else
        Retire(object);
}

void DynamicsWorld::Retire(btCollisionObject* object) {
    if (btBroadphaseProxy* proxy = object->getBroadphaseHandle()) {
        broadphase.Retire(proxy, m_dispatcher1);
        // With the handle cleared, Bullet's own removal below skips destroying the proxy. The
        // broadphase holds it as retired and disposes of it in Settle.
        object->setBroadphaseHandle(nullptr);
    }
    btCollisionWorld::removeCollisionObject(object);   // only its place in the list now
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    ColliderEntry& e = colliders.Add();
    e.collider = &c;
    e.order = c.CreationOrder();
    c.entry = &e;
    Hold(e, c.gameObject());
    MarkCollider(e);
}

bool PhysicsWorld::Impl::LeavesAlone(const Collider& c) { return !c.paired && !c.attached && c.heldAlone; }

// The world's list, Bullet's world and the list to rebuild let go of a leaving collider at the
// next flush, with every other collider that left, in the order of the world's list: a scene's
// colliders leave in any order, and one by one each would be a walk to memory far from the last.
// Until then no query, step or body reaches it. A lone one's entry and object still name it until
// it comes back, is destroyed, or the flush.
void PhysicsWorld::Impl::LeaveAlone(Collider& c, ColliderEntry& e) {
    c.entry = nullptr;
    c.gone = &e;
    gone++;
    dirty = true;
    left.push_back(&e);
}

// The usual leave, a lone collider's, is kept short, saving and restoring nothing: a scene's
// colliders leave one after another in any order, and a short path lets the processor reach the
// next one's memory while it still waits for this one's. The rest is out of line.
void PhysicsWorld::Impl::RemoveCollider(Collider& c, bool sendExits) {
    if (ColliderEntry* e = c.entry; e && LeavesAlone(c)) [[likely]] {
        LeaveAlone(c, *e);
        return;
    }
    RemoveColliderNow(c, sendExits);
}

[[gnu::noinline]] void PhysicsWorld::Impl::RemoveColliderNow(Collider& c, bool sendExits) {
    ColliderEntry* e = c.entry;
    if (!e) {
        if (c.gone) Release(*c.gone);   // left alone before, and now destroyed or back
        c.world = nullptr;
        return;
    }
    if (LeavesAlone(c)) {
        LeaveAlone(c, *e);
        return;
    }
    c.entry = nullptr;
    left.push_back(e);
    dirty = true;
    e->collider = nullptr;
    GameObject& go = c.gameObject();
    std::vector<TriggerPair> ended;
    if (c.paired && e->pairs > 0) {
        ended = triggers.TakeInvolving(e->order);
        for (const TriggerPair& p : ended) p.ea->pairs--, p.eb->pairs--;
        for (const ContactPair& p : contacts.TakeInvolving(e->order)) p.ea->pairs--, p.eb->pairs--;
    }
    // What ties it to a body goes at once.
    if (e->body) {
        if (e->childIndex >= 0) TakeOut(*e->body);
        Detach(*e);
    }
    LetGo(*e, go);
    c.paired = c.attached = c.heldAlone = false;
    c.world = nullptr;   // before the exits, whose receivers may enable it again
    // Its partners hear of it at once, while the collider is still there to be named.
    if (sendExits)
        for (auto& pair : ended) SendTrigger(TriggerCall::Exit, pair);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    BodyEntry* b = &bodies.Add();
    b->rigidbody = &rb;
    b->transform = &rb.transform();
    b->compound.reset(detail::SlabNew<BodyShape>(true, 0));
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.massValue, kMinMass), nullptr, b->compound.get(),
                                                   btVector3(1, 1, 1));
    b->body.reset(detail::SlabNew<btRigidBody>(info));
    b->record.body = b;
    b->body->setUserPointer(&b->record);
    b->body->setUserIndex(kOurs);
    const btTransform frame = FrameOf(rb.transform());
    b->body->setWorldTransform(frame);
    b->body->setInterpolationWorldTransform(frame);
    b->body->setLinearVelocity(ToBt(rb.storedVelocity));
    b->body->setAngularVelocity(ToBt(rb.storedAngularVelocity));
    rb.entry = b;
    for (const GameObject* g = rb.gameObject().parent(); g; g = g->parent()) b->depth++;
    if (!rb.gameObject().physicsBody) rb.gameObject().physicsBody = b;
    MarkBody(*b);
    // Colliders already registered below it now belong to it; joints waiting for it can be made.
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (c->entry) MarkCollider(*c->entry);
    for (JointEntry* j : waiting.listed()) MarkJoint(*j);
    waiting.Clear();
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry;
    if (!b) return;
    TakeOut(*b);
    while (!b->joints.empty()) DropJoint(*b->joints.back());
    for (ColliderEntry* c : b->children) {
        c->body = nullptr;
        c->childIndex = -1;
        MarkCollider(*c);
    }
    for (ColliderEntry* c : b->carried) {
        world.removeCollisionObject(&c->own->object);
        c->own.reset();
        c->body = nullptr;
        MarkCollider(*c);
    }
    for (ColliderEntry* c : b->bare) {
        c->body = nullptr;
        MarkCollider(*c);
    }
    rb.storedVelocity = FromBt(b->body->getLinearVelocity());
    rb.storedAngularVelocity = FromBt(b->body->getAngularVelocity());
    rb.entry = nullptr;
    // Another enabled body on the same object takes its place.
    BodyEntry*& held = rb.gameObject().physicsBody;
    if (held == b) {
        held = nullptr;
        for (auto& comp : rb.gameObject().components())
            if (auto* other = dynamic_cast<Rigidbody*>(comp.get()); other && other->entry) {
                held = other->entry;
                break;
            }
    }
    dirtyBodies.Unlist(*b);
    bodies.Remove(*b);
    dirty = true;
}

// ---- bringing Bullet up to date ---------------------------------------------------------------

void PhysicsWorld::Impl::MarkCollider(ColliderEntry& e) {
    // A compound child's shape is about to be replaced: its body leaves the world until rebuilt.
    if (e.body && e.childIndex >= 0) TakeOut(*e.body);
    dirty = true;
    dirtyColliders.Mark(e);
}

void PhysicsWorld::Impl::MarkBody(BodyEntry& b) {
    dirty = true;
    dirtyBodies.Mark(b);
}

void PhysicsWorld::Impl::MarkJoint(JointEntry& j) {
    dirty = true;
    dirtyJoints.Mark(j);
}

void PhysicsWorld::Impl::TakeOut(BodyEntry& b) {
    // Marked even when it is already outside the world, since only Rebuild puts a body back.
    MarkBody(b);
    if (!b.inWorld) return;
    for (JointEntry* j : b.joints)
        if (j->inWorld) {
            // Constraints leave before the body they refer to. The constraint object itself is
            // kept, and Rebuild adds it again unless its joint is dirty.
            world.removeConstraint(j->constraint.get());
            j->inWorld = false;
        }
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::Release(ColliderEntry& e) {
    Collider& c = *e.collider;
    LetGo(e, c.gameObject());
    e.collider = nullptr;
    c.gone = nullptr;
    c.world = nullptr;
    c.heldAlone = false;
    gone--;
}

void PhysicsWorld::Impl::DropLeaving() {
    if (left.empty()) return;
    // Those that left alone and are still away: their entries, colliders and objects are asked
    // for in stages a few ahead.
    for (size_t i = 0; gone > 0 && i < left.size(); ++i) {
        if (i + 12 < left.size()) Prefetch(left[i + 12]);
        if (i + 8 < left.size() && left[i + 8]->collider) Prefetch(left[i + 8]->collider);
        if (i + 4 < left.size() && left[i + 4]->collider) Prefetch(&left[i + 4]->collider->gameObject());
        if (left[i]->collider) Release(*left[i]);
    }
    // From the last place in the list down: each one that goes is then the last, or trades places
    // with one that stays, so the places kept of those still to go stay true. What taking one out
    // reads (its entry, its object and shape, the object's proxy) is asked for in stages ahead, one
    // link further each stage, far enough that each stage's lines are in when the next one reads
    // them; so is the last entry, which takes the place of the one that goes. Always inlined: the
    // compiler counts a look-ahead as doing nothing, and drops the calls of a function that does
    // nothing else.
    auto ahead = [](const ColliderEntry& e, bool far) __attribute__((always_inline)) {
        if (far) {
            if (e.own) ObjectLeaveAhead(e.own->object);
            if (e.built) Prefetch(e.built.get());
        } else {
            if (e.own) Prefetch(e.own->object.getBroadphaseHandle(), 2);
            if (e.built) Prefetch(e.built->shape.get());
        }
    };
    spareObjects.reserve(spareObjects.size() + left.size());
    auto drop = [this](ColliderEntry& e) __attribute__((always_inline)) {
        if (colliders.size() > kEntryAhead) Prefetch(&colliders[colliders.size() - 1 - kEntryAhead]);
        dirtyColliders.Unlist(e);
        if (e.own) {
            world.removeCollisionObject(&e.own->object);
            spareObjects.push_back(std::move(e.own));
        }
        colliders.Remove(e);
    };
    // Many leaving at once are found by one pass over the list, in the order their entries lie (an
    // entry that left names no collider), instead of a walk to each one's entry in the order they
    // left. The one that takes a leaving one's place stays, and was passed already.
    if (left.size() * 4 >= colliders.size()) {
        left.clear();
        for (size_t slot = colliders.size(); slot-- > 0;) {
            if (slot >= kEntryAhead) Prefetch(&colliders[slot - kEntryAhead], 2);
            if (slot >= kObjectAhead && !colliders[slot - kObjectAhead].collider) ahead(colliders[slot - kObjectAhead], true);
            if (slot >= kProxyAhead && !colliders[slot - kProxyAhead].collider) ahead(colliders[slot - kProxyAhead], false);
            if (ColliderEntry& e = colliders[slot]; !e.collider) drop(e);
        }
    } else {
        leaving.clear();
        for (size_t i = 0; i < left.size(); ++i) {
            if (i + 8 < left.size()) Prefetch(left[i + 8]);
            leaving.push_back(left[i]->slot);
        }
        left.clear();
        std::sort(leaving.begin(), leaving.end(), std::greater<>());
        const size_t count = leaving.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + kEntryAhead < count) Prefetch(&colliders[leaving[i + kEntryAhead]]);
            if (i + kObjectAhead < count) ahead(colliders[leaving[i + kObjectAhead]], true);
            if (i + kProxyAhead < count) ahead(colliders[leaving[i + kProxyAhead]], false);
            drop(colliders[leaving[i]]);
        }
        leaving.clear();
    }
    // Their proxies go now, so that those the flush brings in take them up (with their leaves,
    // when a whole tree went) instead of new ones.
    broadphase.Settle(&dispatcher);
}

void PhysicsWorld::Impl::Flush() {
    DropLeaving();
    if (layers.Version() != layersVersion) {
        layersVersion = layers.Version();
        for (auto& e : colliders) MarkCollider(*e);
        for (auto& b : bodies) TakeOut(*b);
    }
    if (!dirty) {
        broadphase.Settle(&dispatcher);
        return;
    }
    dirty = false;
    // So many at once (a scene load) that the bounds tree is built anew with them.
    const bool bulk =
        dirtyColliders.listed().size() >= Broadphase::kMany &&
        dirtyColliders.listed().size() >= static_cast<size_t>(broadphase.Leaves(btDbvtBroadphase::DYNAMIC_SET));
    if (bulk) broadphase.BeginBulk();
    // Only what changed. One by one, in an order scrambled from the creation order: a scene's
    // colliders come in rows, and Bullet's bounds tree grows lopsided (and slow to add to) when
    // fed them in rows. Collected for the broadphase to place (which mixes them itself), in the
    // order of the world's list, which is the order they lie in memory.
    if (bulk && dirtyColliders.listed().size() == colliders.size()) {
        // Every collider is to be built (a scene load, or all of them back at once): the list is
        // their order, and each entry is first read where it is built.
        dirtyColliders.UnlistUnread();
        for (size_t slot = 0; slot < colliders.size(); ++slot) building.emplace_back(slot, &colliders[slot]);
    } else {
        // The keys are made once, so sorting many colliders does not reach into each entry again
        // and again. Each entry is met once here, asked for a few ahead.
        dirtyColliders.TakeEach([&](ColliderEntry& e) { building.emplace_back(bulk ? e.slot : Scrambled(e.order), &e); });
        // A scene load lists them in the order of the list already.
        const auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
        if (!std::is_sorted(building.begin(), building.end(), byKey)) std::sort(building.begin(), building.end(), byKey);
    }
    // Each collider's entry, component, object and transform are read in turn: asked for in
    // stages a few colliders ahead, one link further each stage.
    const size_t count = building.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 8 < count) Prefetch(building[i + 8].second, 2);
        if (i + 6 < count) Prefetch(building[i + 6].second->collider, 2);
        if (i + 4 < count) Prefetch(&building[i + 4].second->collider->gameObject());
        if (i + 2 < count) Prefetch(&building[i + 2].second->collider->transform(), 3);
        ColliderEntry& e = *building[i].second;
        e.dirty = false;   // already so, unless the list was let go of unread
        Detach(e);
        Build(e);
        Attach(e, ResolveBody(*e.collider));
    }
    building.clear();
    dirtyBodies.TakeBySlot(rebuilding);
    for (BodyEntry* b : rebuilding) Rebuild(*b);
    dirtyJoints.TakeBySlot(rejoining);
    for (JointEntry* j : rejoining) BuildJoint(*j);
    broadphase.Settle(&dispatcher);
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    if (e.own) {
        world.removeCollisionObject(&e.own->object);
        e.own.reset();
        if (e.body) std::erase(e.body->carried, &e);
    } else if (e.body) {
        std::erase(e.body->children, &e);
        std::erase(e.body->bare, &e);
        MarkBody(*e.body);
    }
    e.body = nullptr;
    e.childIndex = -1;
}

void PhysicsWorld::Impl::Build(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.builtScale = c.transform().lossyScale();
    e.offset = Vec::Zero;
    ShapeMaker make(shapes, c.gameObject().layer());
    e.built = c.BuildShape(e.builtScale, make, e.offset);
    if (!IsFinite(e.offset)) e.offset = Vec::Zero;
}

void PhysicsWorld::Impl::Attach(ColliderEntry& e, BodyEntry* body) {
    Collider& c = *e.collider;
    GameObject& go = c.gameObject();
    e.body = body;
    if (body) c.attached = true;
    e.layer = go.layer();
    e.trigger = c.isTrigger();
    if (!e.built) {
        if (body) body->bare.push_back(&e);   // still names the body, which must let go of it
        return;
    }
    if (body) e.lastChain = ChainMatrix(go, body->rigidbody->gameObject());
    if (body && !e.trigger && !e.built->concave) {
        body->children.push_back(&e);
        MarkBody(*body);
        return;
    }
    // An object of its own: static, a trigger, or a mesh carried by its body.
    if (body && !e.trigger && !body->rigidbody->kinematic && !e.warned) {
        Log::Warning(fmt::format(kConcaveOnDynamicBody, go.name));
        e.warned = true;
    }
    e.own.reset(NewObject());
    ColliderObject& own = *e.own;
    own.object.setCollisionShape(e.built->shape.get());
    own.record = ObjectRecord{body, &e};
    own.object.setUserPointer(&own.record);
    own.object.setUserIndex(kOurs);
    int flags = own.object.getCollisionFlags();
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    own.object.setCollisionFlags(flags);
    if (body) {
        const Transform& bt = body->rigidbody->transform();
        const Quaternion inv = glm::inverse(bt.rotation());
        own.bodyLocal = ToBt(inv * (go.transform().position() - bt.position()), inv * go.transform().rotation()) *
                        OffsetOf(e);
        own.object.setWorldTransform(body->body->getWorldTransform() * own.bodyLocal);
        own.object.forceActivationState(DISABLE_DEACTIVATION);
        body->carried.push_back(&e);
    } else {
        own.lastWorld = go.transform().localToWorldMatrix();
        own.object.setWorldTransform(FrameOf(go.transform()) * OffsetOf(e));
        own.object.forceActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(&own.object, Bits(PhysicsLayers::Group(e.layer)), Bits(layers.CollisionMask(e.layer)));
}

ColliderObject* PhysicsWorld::Impl::NewObject() {
    if (spareObjects.empty()) return detail::SlabNew<ColliderObject>();
    ColliderObject* made = spareObjects.back().release();
    spareObjects.pop_back();
    std::destroy_at(made);
    return std::construct_at(made);
}

void PhysicsWorld::Impl::Rebuild(BodyEntry& b) {
    TakeOut(b);
    dirtyBodies.Unlist(b);
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Quaternion inv = glm::inverse(rotation);

    std::sort(b.children.begin(), b.children.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    std::unique_ptr<BodyShape, SlabDeleter<BodyShape>> compound(
        detail::SlabNew<BodyShape>(true, static_cast<int>(b.children.size())));
    uint32_t group = 0, mask = 0;
    int index = 0;
    for (ColliderEntry* c : b.children) {
        const Transform& ct = c->collider->transform();
        c->childIndex = index++;
        compound->addChildShape(ToBt(inv * (ct.position() - position), inv * ct.rotation()) * OffsetOf(*c),
                                c->built->shape.get());
        group |= PhysicsLayers::Group(c->layer);
        mask |= layers.CollisionMask(c->layer);
    }
    if (b.children.empty()) {
        group = PhysicsLayers::Group(rb.gameObject().layer());
        mask = layers.CollisionMask(rb.gameObject().layer());
    }
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);

    b.kinematic = rb.kinematic;
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) {
        b.body->setMassProps(0, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        const float mass = std::max(rb.massValue, kMinMass);
        btVector3 inertia(mass, mass, mass);
        if (b.compound->getNumChildShapes() > 0) b.compound->calculateLocalInertia(mass, inertia);
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0) || !IsFinite(inertia[i])) inertia[i] = mass;
        b.body->setMassProps(mass, inertia);
    }
    b.body->setCollisionFlags(flags);   // after the mass, which marks a massless body static
    b.body->updateInertiaTensor();

    const btTransform frame = ToBt(position, rotation);
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    b.lastPosition = position;
    b.lastRotation = rotation;
    b.lastScale = t.lossyScale();

    b.body->forceActivationState(DISABLE_DEACTIVATION);   // before it comes in, which lists it by it
    world.addRigidBody(b.body.get(), Bits(group), Bits(mask));
    b.inWorld = true;
    ApplySettings(b);
    PlaceCarried(b);
    for (JointEntry* j : b.joints)
        if (!j->dirty && j->constraint) AddConstraint(*j);
}

void PhysicsWorld::Impl::ApplySettings(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    btRigidBody& body = *b.body;
    if (rb.gravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(world.getGravity());
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // A frozen axis gets factor 0, which cancels motion along it: FreezePositionY alone gives a
    // linear factor of (1, 0, 1).
    auto axis = [&](RigidbodyConstraints flag) { return HasFlag(rb.constraintsValue, flag) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
}

void PhysicsWorld::Impl::PlaceCarried(BodyEntry& b) {
    const btTransform& frame = b.body->getWorldTransform();
    for (ColliderEntry* c : b.carried) {
        c->own->object.setWorldTransform(frame * c->own->bodyLocal);
        // Carried objects never sleep: in a step, Bullet's bounds pass comes before anything reads them.
        if (!stepping) world.updateSingleAabb(&c->own->object);
    }
}

void PhysicsWorld::Impl::Teleport(BodyEntry& b, const btTransform& frame) {
    b.body->setWorldTransform(frame);
    BoundsMoved(*b.body);
    b.body->setInterpolationWorldTransform(frame);
    // In a step, an awake body's bounds are made by Bullet's bounds pass before anything reads
    // them: made here too, they would cost a second walk of the bounds tree for nothing.
    if (b.inWorld && !(stepping && b.body->isActive())) world.updateSingleAabb(b.body.get());
    PlaceCarried(b);
}

BodyEntry* PhysicsWorld::Impl::ResolveBody(const Collider& c) const {
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        if (g->physicsBody) return g->physicsBody;
    return nullptr;
}

void PhysicsWorld::Impl::Hold(ColliderEntry& e, GameObject& go) {
    e.collider->heldAlone = !go.physicsColliders;
    if (go.physicsColliders) go.physicsColliders->collider->heldAlone = false;
    e.heldPrev = nullptr;
    e.heldNext = go.physicsColliders;
    if (e.heldNext) e.heldNext->heldPrev = &e;
    go.physicsColliders = &e;
}

void PhysicsWorld::Impl::LetGo(ColliderEntry& e, GameObject& go) {
    if (e.heldPrev)
        e.heldPrev->heldNext = e.heldNext;
    else if (go.physicsColliders == &e)
        go.physicsColliders = e.heldNext;
    if (e.heldNext) e.heldNext->heldPrev = e.heldPrev;
    e.heldPrev = e.heldNext = nullptr;
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms() {
    fresh.assign(dirtyJoints.listed().begin(), dirtyJoints.listed().end());
    Flush();
    // One walk over the bodies' transforms reads each one's scale and pose while its lines are
    // in: a scale that changed marks its colliders (rebuilt by the flush below), and a pose that
    // changed is kept, to be placed after the flush.
    placing.clear();
    EachAhead(bodies, TransformAhead, [this](BodyEntry& b) {
        const Transform& t = *b.transform;
        if (!b.dirty) {
            if (const Vector3 scale = t.lossyScale(); scale != b.lastScale) {
                b.lastScale = scale;
                for (ColliderEntry* c : b.children) MarkCollider(*c);
                for (ColliderEntry* c : b.carried) MarkCollider(*c);
            }
        }
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        if (position == b.lastPosition && rotation == b.lastRotation) return;
        placing.push_back({&b, position, rotation});
    });
    // Only colliders under a transform that changed since the last sync can have moved.
    ++syncCount;
    if (checkAll) {
        for (auto& e : colliders) Recheck(*e, Chain::Unknown);
    } else {
        for (Transform* t : moved)
            if (t) CollectMoved(t->gameObject());
        for (ColliderEntry* e : candidates) Recheck(*e, e->chainMoved ? Chain::Moved : Chain::Kept);
    }
    ClearMoved();
    candidates.clear();
    checkAll = false;
    Flush();
    // Transforms written by game code teleport their bodies; a pose that is not finite is refused.
    // Nothing above writes a transform: the poses read are still theirs. A body the flush rebuilt
    // took its pose there.
    bool teleported = false;
    for (const Placing& p : placing) {
        BodyEntry& b = *p.body;
        const Vector3& position = p.position;
        const Quaternion& rotation = p.rotation;
        if (position == b.lastPosition && rotation == b.lastRotation) continue;
        if (!IsFinite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
            !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
            Transform& t = *b.transform;
            Log::Error(fmt::format(kNotFinitePose, t.gameObject().name));
            t.SetPositionAndRotation(b.lastPosition, b.lastRotation);
            continue;
        }
        b.lastPosition = position;
        b.lastRotation = rotation;
        Teleport(b, ToBt(position, rotation));
        teleported = true;
    }
    placing.clear();
    // Joints made this frame are built from the poses just written, not the ones before.
    if (teleported)
        for (JointEntry* j : fresh)
            if (j->constraint) BuildJoint(*j);
}

void PhysicsWorld::Impl::TransformChanged(Transform& t) {
    if (writingBack || checkAll) return;
    if (lastChanged == &t) return;   // its place, then its rotation
    lastChanged = &t;
    // So many changes between two steps that looking at every collider once is cheaper.
    if (changes >= colliders.size() + 64) {
        ClearMoved();
        checkAll = true;
        return;
    }
    changes++;
    uint32_t& mark = Mark(t);
    if (mark) return;   // listed already
    moved.push_back(&t);
    mark = static_cast<uint32_t>(moved.size());
}

void PhysicsWorld::Impl::Forget(Transform& t) {
    uint32_t& mark = Mark(t);
    if (mark && mark <= moved.size() && moved[mark - 1] == &t) moved[mark - 1] = nullptr;
    mark = 0;
    if (lastChanged == &t) lastChanged = nullptr;
}

void PhysicsWorld::Impl::ClearMoved() {
    for (Transform* t : moved)
        if (t) Mark(*t) = 0;
    moved.clear();
    changes = 0;
    lastChanged = nullptr;
}

void PhysicsWorld::Impl::ParentChanged(GameObject& go) {
    // What a collider belongs to and how deep a body lies change only here (and as bodies come
    // and go), so the step never looks for them.
    for (Collider* c : go.GetComponentsInChildren<Collider>(true))
        if (c->entry) MarkCollider(*c->entry);
    for (Rigidbody* rb : go.GetComponentsInChildren<Rigidbody>(true))
        if (BodyEntry* b = rb->entry) {
            b->depth = 0;
            for (const GameObject* g = rb->gameObject().parent(); g; g = g->parent()) b->depth++;
        }
}

void PhysicsWorld::Impl::Candidate(ColliderEntry& e, bool chainMoved) {
    if (e.seenAt != syncCount) {
        e.seenAt = syncCount;
        e.chainMoved = false;
        candidates.push_back(&e);
    }
    e.chainMoved = e.chainMoved || chainMoved;
}

// A moved object that carries a body moves that body (its pose is compared in the sync) and
// whatever hangs below it with it: only its own colliders' layers are looked at. Any other
// moved object moves the colliders below it, down to the next body.
void PhysicsWorld::Impl::CollectMoved(const GameObject& go) {
    const bool carriesBody = go.physicsBody;
    for (ColliderEntry* e = go.physicsColliders; e; e = e->heldNext) Candidate(*e, !carriesBody);
    if (!carriesBody)
        for (auto& child : go.children()) CollectBelow(*child);
}

void PhysicsWorld::Impl::CollectBelow(const GameObject& go) {
    if (go.physicsBody) return;
    for (ColliderEntry* e = go.physicsColliders; e; e = e->heldNext) Candidate(*e, true);
    for (auto& child : go.children()) CollectBelow(*child);
}

void PhysicsWorld::Impl::Recheck(ColliderEntry& e, Chain chain) {
    if (e.dirty) return;
    const GameObject& go = e.collider->gameObject();
    if (go.layer() != e.layer) {
        MarkCollider(e);
        return;
    }
    if (!e.built) return;
    if (e.body) {
        // Placed anew on its body when something between them moved. Only a sync that lost track
        // of what moved compares the whole chain.
        if (chain == Chain::Moved ||
            (chain == Chain::Unknown && ChainMatrix(go, e.body->rigidbody->gameObject()) != e.lastChain))
            MarkCollider(e);
        return;
    }
    const Matrix4 m = go.transform().localToWorldMatrix();
    ColliderObject& own = *e.own;
    if (m == own.lastWorld) return;
    if (go.transform().lossyScale() != e.builtScale) {
        MarkCollider(e);
        return;
    }
    own.lastWorld = m;
    own.object.setWorldTransform(FrameOf(go.transform()) * OffsetOf(e));
    world.updateSingleAabb(&own.object);
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
    // Only the entries are asked for ahead: asking also for each body's Rigidbody and velocities
    // (a kinematic body not moved needs neither) was measured to gain nothing.
    auto ahead = [](const BodyEntry&) {};
    // The bodies the step moves are listed here, where their entries are read anyway: nothing
    // in Bullet's step adds, removes or moves one of ours, so the write-back need not walk them all.
    stepMoving.clear();
    EachAhead<2>(bodies, ahead, [&](BodyEntry& b) {
        // Nothing asked of a kinematic body leaves it as it is (and half a field of animals stands still).
        if (b.kinematic && !b.asked) return;
        b.asked = false;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        if (rb.movePosition || rb.moveRotation) {
            btTransform target = body.getWorldTransform();
            if (rb.movePosition) target.setOrigin(ToBt(*rb.movePosition));
            if (rb.moveRotation) target.setRotation(ToBt(glm::normalize(*rb.moveRotation)));
            if (b.kinematic) {
                // The old pose stays as the interpolation pose, so Bullet gives the move a velocity.
                body.setWorldTransform(target);
                BoundsMoved(body);
                world.updateSingleAabb(&body);
                PlaceCarried(b);
                b.moved = true;
            } else {
                Teleport(b, target);
            }
            rb.movePosition.reset();
            rb.moveRotation.reset();
        }
        if (!b.kinematic) {
            if (rb.pendingImpulse != Vec::Zero) body.applyCentralImpulse(ToBt(rb.pendingImpulse));
            if (rb.pendingForce != Vec::Zero) body.applyCentralForce(ToBt(rb.pendingForce));
            if (rb.pendingAngularImpulse != Vec::Zero) body.applyTorqueImpulse(ToBt(rb.pendingAngularImpulse));
            if (rb.pendingTorque != Vec::Zero) body.applyTorque(ToBt(rb.pendingTorque));
            body.setDamping(DragToDamping(rb.dragValue, dt), DragToDamping(rb.angularDragValue, dt));
            b.velocityBefore = FromBt(body.getLinearVelocity());
            b.angularBefore = FromBt(body.getAngularVelocity());
        }
        rb.pendingForce = rb.pendingImpulse = rb.pendingTorque = rb.pendingAngularImpulse = Vec::Zero;
        if (b.inWorld && (!b.kinematic || b.moved)) stepMoving.emplace_back(&b, static_cast<size_t>(std::max(0, b.depth)));
    });
}

void PhysicsWorld::Impl::WriteBack() {
    // Parents first, so a child body's world pose is written after its parent has moved: by depth,
    // each depth in the world's order. Depths are few, so they are counted out, not sorted. Only
    // bodies the step moved are written (as the preparation listed them): a kinematic body stays
    // where our code put it.
    std::vector<BodyEntry*>& order = writeOrder;
    std::vector<size_t>& starts = depthStarts;
    starts.clear();
    for (const auto& [b, depth] : stepMoving) {
        if (depth + 1 >= starts.size()) starts.resize(depth + 2, 0);
        starts[depth + 1]++;
    }
    for (size_t d = 1; d < starts.size(); ++d) starts[d] += starts[d - 1];
    order.resize(stepMoving.size());
    for (const auto& [b, depth] : stepMoving) order[starts[depth]++] = b;
    stepMoving.clear();
    // The physics' own writes move nothing it has to look at again.
    writingBack = true;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 4 < order.size()) {
            TransformAhead(*order[i + 4]);
            Prefetch(&order[i + 4]->body->getWorldTransform(), 2);
        }
        BodyEntry* b = order[i];
        const btTransform& frame = b->body->getWorldTransform();
        Transform& t = *b->transform;
        t.position(FromBt(frame.getOrigin()));
        t.rotation(FromBt(frame.getRotation()));
    }
    writingBack = false;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 4 < order.size()) {
            TransformAhead(*order[i + 4]);
            Prefetch(&order[i + 4]->carried);
        }
        BodyEntry* b = order[i];
        const Transform& t = *b->transform;
        b->lastPosition = t.position();
        b->lastRotation = t.rotation();
        PlaceCarried(*b);
        b->moved = false;
    }
}

}  // namespace engine
