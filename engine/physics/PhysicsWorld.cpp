#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Internals.h"

namespace engine {

using namespace physics;

namespace {

constexpr const char* kJointWithoutBody = "ConfigurableJoint on '{}' needs a Rigidbody on its object";
constexpr const char* kConcaveOnDynamicBody =
    "MeshCollider on '{}' is not convex: it follows its Rigidbody but takes no part in the simulation of a "
    "non-kinematic body";

constexpr const char* kNotFinitePose = "Rigidbody on '{}' was moved to a pose that is not a number; the move is undone";
constexpr float kContactSlop = 0.01f;     // shapes this close count as touching in contact reports
constexpr float kMinQueryRadius = 1e-4f;
constexpr float kLongRay = 1000;          // longer rays (infinite ones) end where the world does
constexpr int kOurs = 0x48554e54;         // user index of our shapes and objects

ObjectRecord* RecordOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kOurs ? static_cast<ObjectRecord*>(o->getUserPointer()) : nullptr;
}

ColliderEntry* EntryOf(const btCollisionShape* s) {
    return s && s->getUserIndex() == kOurs ? static_cast<ColliderEntry*>(s->getUserPointer()) : nullptr;
}

// The collider a compound child index or an object of one collider stands for.
ColliderEntry* EntryOf(const btCollisionObject* o, int childIndex) {
    ObjectRecord* rec = RecordOf(o);
    if (!rec) return nullptr;
    if (rec->collider) return rec->collider;
    const auto* compound = o->getCollisionShape() && o->getCollisionShape()->isCompound()
                               ? static_cast<const btCompoundShape*>(o->getCollisionShape())
                               : nullptr;
    if (!compound || compound->getNumChildShapes() == 0) return nullptr;
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) childIndex = 0;
    return EntryOf(compound->getChildShape(childIndex));
}

// The collider a contact wrapper stands for: the nearest of its shapes that is ours.
ColliderEntry* EntryOf(const btCollisionObjectWrapper* w) {
    for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
        if (ColliderEntry* e = EntryOf(x->getCollisionShape())) return e;
    ObjectRecord* rec = RecordOf(w->getCollisionObject());
    return rec ? rec->collider : nullptr;
}

// Children of one compound, or a compound child and another shape: the layer matrix decides, and
// the colliders of one body never meet.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    ColliderEntry* x = EntryOf(a);
    ColliderEntry* y = EntryOf(b);
    if (!x || !y) return true;
    if (x->body && x->body == y->body) return false;
    return x->layers->Collides(x->layer, y->layer);
}

// Broadphase pairs for the simulation: the layer matrix (through groups and masks), no triggers
// (their pairs are found by their own queries), no pair of two unmoving objects, no pair within
// one body.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (!o0->hasContactResponse() || !o1->hasContactResponse()) return false;
        if (o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject()) return false;
        ObjectRecord* r0 = RecordOf(o0);
        ObjectRecord* r1 = RecordOf(o1);
        return !(r0 && r1 && r0->body && r0->body == r1->body);
    }
};

Matrix4 LocalMatrix(const Transform& t) {
    return glm::translate(Matrix4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(Matrix4(1.f), t.localScale());
}

// From `top` (exclusive) down to `go`: where a collider sits on its body, scale included.
Matrix4 ChainMatrix(const GameObject& go, const GameObject& top) {
    Matrix4 m(1.f);
    for (const GameObject* g = &go; g && g != &top; g = g->parent()) m = LocalMatrix(g->transform()) * m;
    return m;
}

btTransform FrameOf(const Transform& t) { return ToBt(t.position(), t.rotation()); }

// The platform's drag (v *= 1 / (1 + drag dt) per step) as Bullet's damping (v *= (1 - d)^dt).
float DragToDamping(float drag, float dt) {
    if (!(drag > 0) || !(dt > 0)) return 0.f;
    if (!IsFinite(drag)) return 1.f;
    return std::clamp(1.f - std::pow(1.f + drag * dt, -1.f / dt), 0.f, 1.f);
}

int Bits(uint32_t v) { return static_cast<int>(v); }

// Rays never hit a convex shape they start in (the primitives' own tests know that already).
bool StartsInside(const btCollisionShape& shape, const btTransform& world, const btVector3& point) {
    if (!shape.isConvex()) return false;   // meshes and terrains: their back faces are never hit instead
    btGjkEpaSolver2::sResults results;
    return btGjkEpaSolver2::SignedDistance(point, 0, static_cast<const btConvexShape*>(&shape), world, results) <= 0;
}

struct PairKey {
    uint64_t a = 0, b = 0;   // creation orders, a < b
    auto operator<=>(const PairKey&) const = default;
};

PairKey KeyOf(const ColliderEntry& x, const ColliderEntry& y) {
    return x.order < y.order ? PairKey{x.order, y.order} : PairKey{y.order, x.order};
}

enum class TriggerCall { Enter, Stay, Exit };

struct TriggerPair {
    PairKey key;
    Ref<Collider> a, b;   // a is the older collider
    // The receivers told of its enter, shared by every copy: only they hear its exit.
    std::shared_ptr<std::vector<ObjectId>> heard;
};

struct ContactPair {
    PairKey key;
    Ref<Collider> a, b;
    Vector3 point{0, 0, 0};
    Vector3 normalTowardA{0, 0, 0};
    float separation = 0;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

template <class P>
void SortUnique(std::vector<P>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const P& x, const P& y) { return x.key < y.key; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const P& x, const P& y) { return x.key == y.key; }),
                pairs.end());
}

template <class P>
bool Holds(const std::vector<P>& pairs, const PairKey& key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const P& p, const PairKey& k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
}

template <class P>
std::vector<P> TakeInvolving(std::vector<P>& pairs, uint64_t order) {
    std::vector<P> taken;
    auto keep = std::stable_partition(pairs.begin(), pairs.end(),
                                      [&](const P& p) { return p.key.a != order && p.key.b != order; });
    taken.assign(std::make_move_iterator(keep), std::make_move_iterator(pairs.end()));
    pairs.erase(keep, pairs.end());
    return taken;
}

// Physics callbacks reach every component of an active object, as on the platform: disabled ones
// too, so a component can switch itself on in response.
bool Receives(const Component& c) {
    const GameObject& go = c.gameObject();
    return go.activeInHierarchy() && !go.IsBeingDestroyed();
}

// The components that hear about a collider: its object's, then its body's object's.
std::vector<Ref<Component>> ReceiversOf(const Collider& c) {
    std::vector<Ref<Component>> out;
    const GameObject* objects[2] = {&c.gameObject(), nullptr};
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
    for (const GameObject* go : objects)
        if (go)
            for (auto& comp : go->components()) out.emplace_back(comp.get());
    return out;
}

}  // namespace

// ---- the world --------------------------------------------------------------------------------

struct PhysicsWorld::Impl {
    Impl() {
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(gravity));
        gCompoundChildShapePairCallback = &ChildPairAllowed;
        gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
    }
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    PhysicsLayers layers;
    uint64_t layersVersion = 0;
    Vector3 gravity{0, -9.81f, 0};

    std::vector<std::unique_ptr<ColliderEntry>> colliders;   // in registration order
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    bool dirty = false;

    std::vector<TriggerPair> triggers;   // touching after the last step, by key
    std::vector<ContactPair> contacts;

    // Registration.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool sendExits);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);

    // Bringing Bullet up to date.
    void MarkCollider(ColliderEntry& e);
    void TakeOut(BodyEntry& b);
    void Flush();
    void Detach(ColliderEntry& e);
    void Build(ColliderEntry& e);
    void Attach(ColliderEntry& e, BodyEntry* body);
    void Rebuild(BodyEntry& b);
    void ApplySettings(BodyEntry& b);
    void DropJoint(JointEntry& j);
    void BuildJoint(JointEntry& j);
    void AddConstraint(JointEntry& j);
    void Teleport(BodyEntry& b, const btTransform& frame);
    void PlaceCarried(BodyEntry& b);
    BodyEntry* ResolveBody(const Collider& c) const;

    // The step.
    void SyncTransforms();
    void PrepareBodies(float dt);
    void WriteBack();
    std::vector<TriggerPair> FindTriggers();
    std::vector<ContactPair> FindContacts();
    void Dispatch(std::vector<TriggerPair> triggersNow, std::vector<ContactPair> contactsNow);
    void SendTrigger(TriggerCall call, const TriggerPair& pair);
    void SendContact(const ContactPair& pair);
    Vector3 VelocityAt(const ColliderEntry& e, const btVector3& point) const;

    // Queries.
    float Reach(const Vector3& origin) const;
};

PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j->inWorld) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->inWorld) world.removeRigidBody(b->body.get());
    for (auto& c : colliders)
        if (c->object) world.removeCollisionObject(c->object.get());
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld::Impl::AddCollider(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->layers = &layers;
    e->order = c.CreationOrder();
    c.entry = e.get();
    colliders.push_back(std::move(e));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c, bool sendExits) {
    ColliderEntry* e = c.entry;
    if (!e) return;
    std::vector<TriggerPair> ended = TakeInvolving(triggers, e->order);
    TakeInvolving(contacts, e->order);
    if (e->body && e->childIndex >= 0) TakeOut(*e->body);
    Detach(*e);
    c.entry = nullptr;
    std::erase_if(colliders, [&](const std::unique_ptr<ColliderEntry>& p) { return p.get() == e; });
    dirty = true;
    // Its partners hear of it at once, while the collider is still there to be named.
    if (sendExits)
        for (auto& pair : ended) SendTrigger(TriggerCall::Exit, pair);
}

void PhysicsWorld::Impl::AddBody(Rigidbody& rb) {
    auto b = std::make_unique<BodyEntry>();
    b->rigidbody = &rb;
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.massValue, kMinMass), nullptr, b->compound.get(),
                                                   btVector3(1, 1, 1));
    b->body = std::make_unique<btRigidBody>(info);
    b->record.body = b.get();
    b->body->setUserPointer(&b->record);
    b->body->setUserIndex(kOurs);
    const btTransform frame = FrameOf(rb.transform());
    b->body->setWorldTransform(frame);
    b->body->setInterpolationWorldTransform(frame);
    b->body->setLinearVelocity(ToBt(rb.storedVelocity));
    b->body->setAngularVelocity(ToBt(rb.storedAngularVelocity));
    rb.entry = b.get();
    bodies.push_back(std::move(b));
    // Colliders already registered below it now belong to it; joints waiting for it can be made.
    for (Collider* c : rb.GetComponentsInChildren<Collider>(true))
        if (c->entry) MarkCollider(*c->entry);
    for (auto& j : joints)
        if (!j->constraint) j->dirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::RemoveBody(Rigidbody& rb) {
    BodyEntry* b = rb.entry;
    if (!b) return;
    TakeOut(*b);
    for (auto& j : joints)
        if (j->a == b || j->b == b) DropJoint(*j);
    for (ColliderEntry* c : b->children) {
        c->body = nullptr;
        c->childIndex = -1;
        MarkCollider(*c);
    }
    for (ColliderEntry* c : b->carried) {
        world.removeCollisionObject(c->object.get());
        c->object.reset();
        c->body = nullptr;
        MarkCollider(*c);
    }
    // A collider with nothing to collide with sits in neither list but still names the body.
    for (auto& c : colliders)
        if (c->body == b) {
            c->body = nullptr;
            c->childIndex = -1;
            MarkCollider(*c);
        }
    rb.storedVelocity = FromBt(b->body->getLinearVelocity());
    rb.storedAngularVelocity = FromBt(b->body->getAngularVelocity());
    rb.entry = nullptr;
    std::erase_if(bodies, [&](const std::unique_ptr<BodyEntry>& p) { return p.get() == b; });
    dirty = true;
}

void PhysicsWorld::Impl::AddJoint(ConfigurableJoint& j) {
    auto e = std::make_unique<JointEntry>();
    e->joint = &j;
    j.entry = e.get();
    joints.push_back(std::move(e));
    dirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(ConfigurableJoint& j) {
    JointEntry* e = j.entry;
    if (!e) return;
    DropJoint(*e);
    j.entry = nullptr;
    std::erase_if(joints, [&](const std::unique_ptr<JointEntry>& p) { return p.get() == e; });
}

// ---- bringing Bullet up to date ---------------------------------------------------------------

void PhysicsWorld::Impl::MarkCollider(ColliderEntry& e) {
    // A compound child's shape is about to be replaced: its body leaves the world until rebuilt.
    if (e.body && e.childIndex >= 0) TakeOut(*e.body);
    e.dirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::TakeOut(BodyEntry& b) {
    b.dirty = true;
    dirty = true;
    if (!b.inWorld) return;
    for (auto& j : joints)
        if (j->inWorld && (j->a == &b || j->b == &b)) {
            world.removeConstraint(j->constraint.get());
            j->inWorld = false;
        }
    world.removeRigidBody(b.body.get());
    b.inWorld = false;
}

void PhysicsWorld::Impl::Flush() {
    if (layers.Version() != layersVersion) {
        layersVersion = layers.Version();
        for (auto& e : colliders) MarkCollider(*e);
        for (auto& b : bodies) TakeOut(*b);
    }
    if (!dirty) return;
    dirty = false;
    for (auto& up : colliders) {
        ColliderEntry& e = *up;
        if (!e.dirty) continue;
        e.dirty = false;
        Detach(e);
        Build(e);
        Attach(e, ResolveBody(*e.collider));
    }
    for (auto& b : bodies)
        if (b->dirty) Rebuild(*b);
    for (auto& j : joints)
        if (j->dirty) BuildJoint(*j);
}

void PhysicsWorld::Impl::Detach(ColliderEntry& e) {
    if (e.object) {
        world.removeCollisionObject(e.object.get());
        e.object.reset();
        if (e.body) std::erase(e.body->carried, &e);
    } else if (e.body) {
        std::erase(e.body->children, &e);
        e.body->dirty = true;
        dirty = true;
    }
    e.body = nullptr;
    e.childIndex = -1;
}

void PhysicsWorld::Impl::Build(ColliderEntry& e) {
    Collider& c = *e.collider;
    e.builtScale = c.transform().lossyScale();
    e.built = c.BuildShape(e.builtScale);
    if (e.built && e.built->shape) {
        e.built->shape->setUserPointer(&e);
        e.built->shape->setUserIndex(kOurs);
    } else {
        e.built.reset();
    }
}

void PhysicsWorld::Impl::Attach(ColliderEntry& e, BodyEntry* body) {
    Collider& c = *e.collider;
    GameObject& go = c.gameObject();
    e.body = body;
    e.layer = go.layer();
    e.trigger = c.isTrigger();
    if (!e.built) return;
    if (body) e.lastChain = ChainMatrix(go, body->rigidbody->gameObject());
    if (body && !e.trigger && !e.built->concave) {
        body->children.push_back(&e);
        body->dirty = true;
        dirty = true;
        return;
    }
    // An object of its own: static, a trigger, or a mesh carried by its body.
    if (body && !e.trigger && !body->rigidbody->kinematic && !e.warned) {
        Log::Warning(fmt::format(kConcaveOnDynamicBody, go.name));
        e.warned = true;
    }
    e.object = std::make_unique<btCollisionObject>();
    e.object->setCollisionShape(e.built->shape.get());
    e.record = ObjectRecord{body, &e};
    e.object->setUserPointer(&e.record);
    e.object->setUserIndex(kOurs);
    int flags = e.object->getCollisionFlags();
    if (e.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    e.object->setCollisionFlags(flags);
    if (body) {
        const Transform& bt = body->rigidbody->transform();
        const Quaternion inv = glm::inverse(bt.rotation());
        e.bodyLocal = ToBt(inv * (go.transform().position() - bt.position()), inv * go.transform().rotation()) *
                      e.built->offset;
        e.object->setWorldTransform(body->body->getWorldTransform() * e.bodyLocal);
        e.object->forceActivationState(DISABLE_DEACTIVATION);
        body->carried.push_back(&e);
    } else {
        e.lastWorld = go.transform().localToWorldMatrix();
        e.object->setWorldTransform(FrameOf(go.transform()) * e.built->offset);
        e.object->forceActivationState(ISLAND_SLEEPING);
    }
    world.addCollisionObject(e.object.get(), Bits(PhysicsLayers::Group(e.layer)), Bits(layers.CollisionMask(e.layer)));
}

void PhysicsWorld::Impl::Rebuild(BodyEntry& b) {
    TakeOut(b);
    b.dirty = false;
    Rigidbody& rb = *b.rigidbody;
    const Transform& t = rb.transform();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    const Quaternion inv = glm::inverse(rotation);

    std::sort(b.children.begin(), b.children.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.children.size()));
    uint32_t group = 0, mask = 0;
    int index = 0;
    for (ColliderEntry* c : b.children) {
        const Transform& ct = c->collider->transform();
        c->bodyLocal = ToBt(inv * (ct.position() - position), inv * ct.rotation()) * c->built->offset;
        c->childIndex = index++;
        compound->addChildShape(c->bodyLocal, c->built->shape.get());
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

    world.addRigidBody(b.body.get(), Bits(group), Bits(mask));
    b.inWorld = true;
    b.body->forceActivationState(DISABLE_DEACTIVATION);
    ApplySettings(b);
    PlaceCarried(b);
    for (auto& j : joints)
        if (!j->dirty && j->constraint && (j->a == &b || j->b == &b)) AddConstraint(*j);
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
    auto axis = [&](RigidbodyConstraints flag) { return HasFlag(rb.constraintsValue, flag) ? 0.f : 1.f; };
    body.setLinearFactor(btVector3(axis(RigidbodyConstraints::FreezePositionX), axis(RigidbodyConstraints::FreezePositionY),
                                   axis(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(axis(RigidbodyConstraints::FreezeRotationX), axis(RigidbodyConstraints::FreezeRotationY),
                                    axis(RigidbodyConstraints::FreezeRotationZ)));
}

void PhysicsWorld::Impl::PlaceCarried(BodyEntry& b) {
    const btTransform& frame = b.body->getWorldTransform();
    for (ColliderEntry* c : b.carried) {
        c->object->setWorldTransform(frame * c->bodyLocal);
        world.updateSingleAabb(c->object.get());
    }
}

void PhysicsWorld::Impl::Teleport(BodyEntry& b, const btTransform& frame) {
    b.body->setWorldTransform(frame);
    b.body->setInterpolationWorldTransform(frame);
    if (b.inWorld) world.updateSingleAabb(b.body.get());
    PlaceCarried(b);
}

BodyEntry* PhysicsWorld::Impl::ResolveBody(const Collider& c) const {
    for (const GameObject* g = &c.gameObject(); g; g = g->parent())
        for (auto& comp : g->components())
            if (auto* rb = dynamic_cast<const Rigidbody*>(comp.get()); rb && rb->entry) return rb->entry;
    return nullptr;
}

// ---- joints -----------------------------------------------------------------------------------

void PhysicsWorld::Impl::DropJoint(JointEntry& j) {
    if (j.inWorld) world.removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.constraint.reset();
    j.a = j.b = nullptr;
    j.dirty = true;
    dirty = true;
}

void PhysicsWorld::Impl::AddConstraint(JointEntry& j) {
    if (j.inWorld || !j.constraint || !j.a || !j.a->inWorld || (j.b && !j.b->inWorld)) return;
    world.addConstraint(j.constraint.get(), !j.joint->collideConnected);
    j.inWorld = true;
}

void PhysicsWorld::Impl::BuildJoint(JointEntry& j) {
    DropJoint(j);
    j.dirty = false;
    ConfigurableJoint& cj = *j.joint;
    Rigidbody* own = cj.GetComponent<Rigidbody>();
    if (!own || !own->entry) {
        if (!own && !j.warned) Log::Warning(fmt::format(kJointWithoutBody, cj.gameObject().name));
        j.warned = !own;
        return;
    }
    Rigidbody* other = cj.connectedBody();
    if (other == own || (other && !other->entry)) return;   // made again once the connected body is there
    j.a = own->entry;
    j.b = other ? other->entry : nullptr;

    const btTransform wa = j.a->body->getWorldTransform();
    const btTransform frameA(btQuaternion::getIdentity(), ToBt(cj.anchorValue * own->transform().lossyScale()));
    const btVector3 anchorWorld = (wa * frameA).getOrigin();

    // The middle Euler axis cannot turn past 90 degrees: give that place to the stiffest axis.
    float range[3];
    const float spans[3] = {cj.highAngularX - cj.lowAngularX, 2 * cj.angularY, 2 * cj.angularZ};
    for (int i = 0; i < 3; ++i) {
        switch (cj.Motion(3 + i)) {
            case ConfigurableJointMotion::Locked: range[i] = 0; break;
            case ConfigurableJointMotion::Limited: range[i] = std::fabs(FiniteOr(spans[i], 0)); break;
            default: range[i] = 720; break;
        }
    }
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
            auto unscale = [](float v, float s) { return s != 0 ? v / s : v; };
            cj.connectedAnchorValue = {unscale(connectedLocal.x(), scaleB.x), unscale(connectedLocal.y(), scaleB.y),
                                       unscale(connectedLocal.z(), scaleB.z)};
        } else {
            connectedLocal = ToBt(cj.connectedAnchorValue * scaleB);
        }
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
        const float cap = i == middle ? 89.f : 180.f;
        switch (cj.Motion(3 + i)) {
            case ConfigurableJointMotion::Locked: angLo[i] = angHi[i] = 0; break;
            case ConfigurableJointMotion::Limited: {
                float lo = std::clamp(FiniteOr(lows[i], 0), -cap, cap), hi = std::clamp(FiniteOr(highs[i], 0), -cap, cap);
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

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncTransforms() {
    std::vector<JointEntry*> fresh;   // joints made or changed since the last step
    for (auto& j : joints)
        if (j->dirty) fresh.push_back(j.get());
    Flush();
    for (auto& b : bodies) {
        if (b->dirty) continue;
        const Vector3 scale = b->rigidbody->transform().lossyScale();
        if (scale == b->lastScale) continue;
        b->lastScale = scale;
        for (ColliderEntry* c : b->children) MarkCollider(*c);
        for (ColliderEntry* c : b->carried) MarkCollider(*c);
    }
    for (auto& up : colliders) {
        ColliderEntry& e = *up;
        if (e.dirty) continue;
        const GameObject& go = e.collider->gameObject();
        if (go.layer() != e.layer || ResolveBody(*e.collider) != e.body) {
            MarkCollider(e);
            continue;
        }
        if (!e.built) continue;
        if (e.body) {
            if (ChainMatrix(go, e.body->rigidbody->gameObject()) != e.lastChain) MarkCollider(e);
            continue;
        }
        const Matrix4 m = go.transform().localToWorldMatrix();
        if (m == e.lastWorld) continue;
        if (go.transform().lossyScale() != e.builtScale) {
            MarkCollider(e);
            continue;
        }
        e.lastWorld = m;
        e.object->setWorldTransform(FrameOf(go.transform()) * e.built->offset);
        world.updateSingleAabb(e.object.get());
    }
    Flush();
    // Transforms written by game code teleport their bodies; a pose that is not finite is refused.
    bool teleported = false;
    for (auto& b : bodies) {
        Transform& t = b->rigidbody->transform();
        const Vector3 position = t.position();
        const Quaternion rotation = t.rotation();
        if (position == b->lastPosition && rotation == b->lastRotation) continue;
        if (!IsFinite(position) || !std::isfinite(rotation.x) || !std::isfinite(rotation.y) ||
            !std::isfinite(rotation.z) || !std::isfinite(rotation.w)) {
            Log::Error(fmt::format(kNotFinitePose, t.gameObject().name));
            t.SetPositionAndRotation(b->lastPosition, b->lastRotation);
            continue;
        }
        b->lastPosition = position;
        b->lastRotation = rotation;
        Teleport(*b, ToBt(position, rotation));
        teleported = true;
    }
    // Joints made this frame are built from the poses just written, not the ones before.
    if (teleported)
        for (JointEntry* j : fresh)
            if (j->constraint) BuildJoint(*j);
}

void PhysicsWorld::Impl::PrepareBodies(float dt) {
    for (auto& up : bodies) {
        BodyEntry& b = *up;
        Rigidbody& rb = *b.rigidbody;
        btRigidBody& body = *b.body;
        if (rb.movePosition || rb.moveRotation) {
            btTransform target = body.getWorldTransform();
            if (rb.movePosition) target.setOrigin(ToBt(*rb.movePosition));
            if (rb.moveRotation) target.setRotation(ToBt(glm::normalize(*rb.moveRotation)));
            if (b.kinematic) {
                // The old pose stays as the interpolation pose, so Bullet gives the move a velocity.
                body.setWorldTransform(target);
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
        }
        rb.pendingForce = rb.pendingImpulse = rb.pendingTorque = rb.pendingAngularImpulse = Vec::Zero;
        body.setDamping(DragToDamping(rb.dragValue, dt), DragToDamping(rb.angularDragValue, dt));
        b.velocityBefore = FromBt(body.getLinearVelocity());
        b.angularBefore = FromBt(body.getAngularVelocity());
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Parents first, so a child body's world pose is written after its parent has moved.
    std::vector<std::pair<int, BodyEntry*>> order;
    order.reserve(bodies.size());
    for (auto& b : bodies) {
        if (!b->inWorld) continue;
        int depth = 0;
        for (const GameObject* g = b->rigidbody->gameObject().parent(); g; g = g->parent()) depth++;
        order.emplace_back(depth, b.get());
    }
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
        if (b->kinematic && !b->moved) continue;
        const btTransform& frame = b->body->getWorldTransform();
        Transform& t = b->rigidbody->transform();
        t.position(FromBt(frame.getOrigin()));
        t.rotation(FromBt(frame.getRotation()));
    }
    for (auto& [depth, b] : order) {
        const Transform& t = b->rigidbody->transform();
        b->lastPosition = t.position();
        b->lastRotation = t.rotation();
        if (!b->kinematic || b->moved) PlaceCarried(*b);
        b->moved = false;
    }
}

namespace {

// The other colliders touching one trigger, found through the broadphase and tested shape to shape.
struct TriggerQuery final : btCollisionWorld::ContactResultCallback {
    TriggerQuery(ColliderEntry& self, std::vector<TriggerPair>& out) : self(self), out(out) {
        m_collisionFilterGroup = Bits(~0u);
        m_collisionFilterMask = Bits(self.layers->CollisionMask(self.layer));
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & static_cast<uint32_t>(m_collisionFilterMask)) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        const btCollisionObjectWrapper* other = w0->getCollisionObject() == self.object.get() ? w1 : w0;
        ColliderEntry* e = EntryOf(other);
        if (!e || e == &self) return 0;
        if (self.body && self.body == e->body) return 0;   // one body's own colliders
        if (!self.body && !e->body) return 0;              // two static colliders never meet
        if (!self.layers->Collides(self.layer, e->layer)) return 0;
        const bool selfFirst = self.order < e->order;
        out.push_back({KeyOf(self, *e), selfFirst ? Ref<Collider>(self.collider) : Ref<Collider>(e->collider),
                       selfFirst ? Ref<Collider>(e->collider) : Ref<Collider>(self.collider), nullptr});
        return 0;
    }
    ColliderEntry& self;
    std::vector<TriggerPair>& out;
};

}  // namespace

std::vector<TriggerPair> PhysicsWorld::Impl::FindTriggers() {
    std::vector<TriggerPair> found;
    for (auto& e : colliders) {
        if (!e->trigger || !e->object) continue;
        TriggerQuery query(*e, found);
        world.contactTest(e->object.get(), query);
    }
    SortUnique(found);
    return found;
}

Vector3 PhysicsWorld::Impl::VelocityAt(const ColliderEntry& e, const btVector3& point) const {
    if (!e.body) return Vec::Zero;
    const btRigidBody& body = *e.body->body;
    // A dynamic body's velocity as the step began (the solver has taken the impact out since).
    const btVector3 linear = e.body->kinematic ? body.getLinearVelocity() : ToBt(e.body->velocityBefore);
    const btVector3 angular = e.body->kinematic ? body.getAngularVelocity() : ToBt(e.body->angularBefore);
    return FromBt(linear + angular.cross(point - body.getCenterOfMassPosition()));
}

std::vector<ContactPair> PhysicsWorld::Impl::FindContacts() {
    std::vector<ContactPair> found;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int best = -1;
        btScalar bestDistance = kContactSlop;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= bestDistance) {
                bestDistance = m->getContactPoint(k).getDistance();
                best = k;
            }
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        ColliderEntry* e0 = EntryOf(m->getBody0(), pt.m_index0);
        ColliderEntry* e1 = EntryOf(m->getBody1(), pt.m_index1);
        if (!e0 || !e1 || e0 == e1 || e0->trigger || e1->trigger) continue;
        if (e0->body && e0->body == e1->body) continue;
        const btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        ContactPair c;
        c.key = KeyOf(*e0, *e1);
        const bool zeroFirst = e0->order < e1->order;
        ColliderEntry* a = zeroFirst ? e0 : e1;
        ColliderEntry* b = zeroFirst ? e1 : e0;
        c.a = a->collider;
        c.b = b->collider;
        c.point = FromBt(point);
        c.normalTowardA = FromBt(zeroFirst ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);   // B's normal faces body 0
        c.separation = pt.getDistance();
        c.velocityA = VelocityAt(*a, point);
        c.velocityB = VelocityAt(*b, point);
        found.push_back(std::move(c));
    }
    SortUnique(found);
    return found;
}

void PhysicsWorld::Impl::Dispatch(std::vector<TriggerPair> triggersNow, std::vector<ContactPair> contactsNow) {
    // Enter, stay or exit per pair in key order, from the two sorted lists.
    struct Event {
        TriggerCall call;
        TriggerPair pair;
    };
    std::vector<Event> events;
    size_t i = 0, k = 0;
    while (i < triggers.size() || k < triggersNow.size()) {
        if (k == triggersNow.size() || (i < triggers.size() && triggers[i].key < triggersNow[k].key)) {
            events.push_back({TriggerCall::Exit, triggers[i++]});
        } else if (i == triggers.size() || triggersNow[k].key < triggers[i].key) {
            triggersNow[k].heard = std::make_shared<std::vector<ObjectId>>();
            events.push_back({TriggerCall::Enter, triggersNow[k++]});
        } else {
            triggersNow[k].heard = triggers[i].heard;
            events.push_back({TriggerCall::Stay, triggersNow[k++]});
            i++;
        }
    }
    std::vector<ContactPair> began;
    for (auto& c : contactsNow)
        if (!Holds(contacts, c.key)) began.push_back(c);
    triggers = std::move(triggersNow);
    contacts = std::move(contactsNow);

    for (auto& ev : events) SendTrigger(ev.call, ev.pair);
    for (auto& c : began) SendContact(c);
}

void PhysicsWorld::Impl::SendTrigger(TriggerCall call, const TriggerPair& pair) {
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other) {
        Collider* s = self.Get();
        if (!s) return;
        for (auto& r : ReceiversOf(*s)) {
            Component* c = r.Get();
            Collider* o = other.Get();
            if (!self || !o) return;
            if (call != TriggerCall::Exit && !Holds(triggers, pair.key)) return;   // a callback ended the pair
            if (!c || !Receives(*c)) continue;
            auto& heard = pair.heard;
            if (call == TriggerCall::Exit &&
                (!heard || std::find(heard->begin(), heard->end(), c->Id()) == heard->end()))
                continue;   // never told of the enter: no exit either
            if (call == TriggerCall::Enter && heard) heard->push_back(c->Id());
            switch (call) {
                case TriggerCall::Enter: ComponentEvents::TriggerEnter(*c, *o); break;
                case TriggerCall::Stay: ComponentEvents::TriggerStay(*c, *o); break;
                case TriggerCall::Exit: ComponentEvents::TriggerExit(*c, *o); break;
            }
        }
    };
    side(pair.a, pair.b);
    side(pair.b, pair.a);
}

void PhysicsWorld::Impl::SendContact(const ContactPair& pair) {
    auto side = [&](const Ref<Collider>& self, const Ref<Collider>& other, Vector3 normal, Vector3 selfVelocity,
                    Vector3 otherVelocity) {
        Collider* s = self.Get();
        Collider* o = other.Get();
        if (!s || !o) return;
        Collision collision;
        collision.collider = o;
        collision.rigidbody = o->attachedRigidbody();
        collision.thisCollider = s;
        collision.relativeVelocity = selfVelocity - otherVelocity;
        collision.contacts.push_back({pair.point, normal, pair.separation});
        for (auto& r : ReceiversOf(*s)) {
            Component* c = r.Get();
            if (!self || !other) return;
            if (!Holds(contacts, pair.key)) return;
            if (!c || !Receives(*c)) continue;
            ComponentEvents::CollisionEnter(*c, collision);
        }
    };
    side(pair.a, pair.b, pair.normalTowardA, pair.velocityA, pair.velocityB);
    side(pair.b, pair.a, -pair.normalTowardA, pair.velocityB, pair.velocityA);
}

// ---- queries ----------------------------------------------------------------------------------

float PhysicsWorld::Impl::Reach(const Vector3& origin) const {
    btVector3 lo, hi;
    broadphase.getBroadphaseAabb(lo, hi);
    const btVector3 o = ToBt(origin);
    btVector3 far;
    for (int i = 0; i < 3; ++i) far[i] = std::max(std::fabs(o[i] - lo[i]), std::fabs(o[i] - hi[i]));
    return far.length() + 1.f;
}

namespace {

// Where a ray from `o` along unit `d` enters a shape, in the shape's frame: exact for the primitives.
// False when it misses, enters beyond `maxT`, or starts inside.
bool RaySphere(const btVector3& o, const btVector3& d, btScalar r, btScalar maxT, btScalar& t, btVector3& n) {
    const btScalar b = o.dot(d);
    const btScalar c = o.length2() - r * r;
    if (c <= 0) return false;
    const btScalar disc = b * b - c;
    if (disc < 0) return false;
    const btScalar hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxT || !(r > 0)) return false;
    t = hit;
    n = (o + d * hit) / r;
    return true;
}

bool RayBox(const btVector3& o, const btVector3& d, const btVector3& h, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar side = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(o[i]) > h[i]) inside = false;
        if (d[i] == 0) {
            if (std::fabs(o[i]) > h[i]) return false;
            continue;
        }
        btScalar near = (-h[i] - o[i]) / d[i], far = (h[i] - o[i]) / d[i];
        btScalar faceSide = -1;
        if (near > far) {
            std::swap(near, far);
            faceSide = 1;
        }
        if (near > enter) {
            enter = near;
            axis = i;
            side = faceSide;
        }
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    if (inside || axis < 0 || enter < 0 || enter > maxT) return false;
    t = enter;
    n = btVector3(0, 0, 0);
    n[axis] = side;
    return true;
}

bool RayCapsule(const btVector3& o, const btVector3& d, int up, btScalar halfHeight, btScalar r, btScalar maxT,
                btScalar& t, btVector3& n) {
    if (!(r > 0)) return false;   // a capsule of no thickness has no surface to meet
    btVector3 q = o;
    q[up] -= std::clamp(o[up], -halfHeight, halfHeight);
    if (q.length2() <= r * r) return false;   // starts inside
    btScalar best = BT_LARGE_FLOAT;
    btVector3 op = o, dp = d;
    op[up] = dp[up] = 0;
    const btScalar a = dp.length2();
    if (a > SIMD_EPSILON) {
        const btScalar b = op.dot(dp), c = op.length2() - r * r;
        const btScalar disc = b * b - a * c;
        if (disc >= 0) {
            const btScalar hit = (-b - std::sqrt(disc)) / a;
            const btScalar along = o[up] + d[up] * hit;
            if (hit >= 0 && along >= -halfHeight && along <= halfHeight) {
                best = hit;
                n = (op + dp * hit) / r;
            }
        }
    }
    for (btScalar end : {-halfHeight, halfHeight}) {
        btVector3 centre(0, 0, 0);
        centre[up] = end;
        btScalar hit;
        btVector3 normal;
        if (RaySphere(o - centre, d, r, maxT, hit, normal) && hit < best) {
            best = hit;
            n = normal;
        }
    }
    if (best > maxT) return false;
    t = best;
    return true;
}

// Casts one ray through the broadphase: primitives are met exactly, meshes, terrains and hulls by
// Bullet. The nearest hit per collider, or only the nearest of all.
struct RayCaster final : btBroadphaseRayCallback {
    struct Hit {
        ColliderEntry* entry;
        btScalar distance;
        btVector3 normal;
    };

    RayCaster(const btVector3& from, const btVector3& dir, btScalar reach, uint32_t mask, bool all)
        : from(from), dir(dir), reach(reach), best(reach), mask(mask), all(all) {
        auto inverse = [](btScalar v) { return v == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / v; };
        m_rayDirectionInverse.setValue(inverse(dir.x()), inverse(dir.y()), inverse(dir.z()));
        m_signs[0] = m_rayDirectionInverse.x() < 0;
        m_signs[1] = m_rayDirectionInverse.y() < 0;
        m_signs[2] = m_rayDirectionInverse.z() < 0;
        m_lambda_max = reach;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = object->getCollisionShape();
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                Test(*object, *compound->getChildShape(i), object->getWorldTransform() * compound->getChildTransform(i));
        } else {
            Test(*object, *shape, object->getWorldTransform());
        }
        return true;
    }

    void Test(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& world) {
        ColliderEntry* e = EntryOf(&shape);
        if (!e) {
            ObjectRecord* rec = RecordOf(&object);
            e = rec ? rec->collider : nullptr;
        }
        if (!e || !(PhysicsLayers::Group(e->layer) & mask)) return;
        const btScalar limit = all ? reach : best;
        const btVector3 o = world.invXform(from);
        const btMatrix3x3& basis = world.getBasis();
        const btVector3 d(basis.tdotx(dir), basis.tdoty(dir), basis.tdotz(dir));
        btScalar t = 0;
        btVector3 n;
        bool hit = false;
        switch (shape.getShapeType()) {
            case BOX_SHAPE_PROXYTYPE:
                hit = RayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), limit, t, n);
                break;
            case SPHERE_SHAPE_PROXYTYPE:
                hit = RaySphere(o, d, static_cast<const btSphereShape&>(shape).getRadius(), limit, t, n);
                break;
            case CAPSULE_SHAPE_PROXYTYPE: {
                const auto& c = static_cast<const btCapsuleShape&>(shape);
                hit = RayCapsule(o, d, c.getUpAxis(), c.getHalfHeight(), c.getRadius(), limit, t, n);
                break;
            }
            default: {
                // Triangles and hulls: Bullet's own test, front faces only, up to the nearest so far.
                const btVector3 to = from + dir * limit;
                btCollisionWorld::ClosestRayResultCallback cb(from, to);
                cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                                btTransform(btQuaternion::getIdentity(), to),
                                                const_cast<btCollisionObject*>(&object), &shape, world, cb);
                if (!cb.hasHit() || StartsInside(shape, world, from)) return;
                Offer(e, cb.m_closestHitFraction * limit, cb.m_hitNormalWorld);
                return;
            }
        }
        if (hit) Offer(e, t, world.getBasis() * n);
    }

    void Offer(ColliderEntry* e, btScalar distance, const btVector3& normal) {
        if (!all) {
            if (nearest.entry && distance >= best) return;
            best = distance;
            nearest = {e, distance, normal};
            return;
        }
        auto it = std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.entry == e; });
        if (it == hits.end())
            hits.push_back({e, distance, normal});
        else if (distance < it->distance)
            *it = {e, distance, normal};
    }

    btVector3 from, dir;
    btScalar reach, best;
    uint32_t mask;
    bool all;
    Hit nearest{nullptr, 0, btVector3(0, 0, 0)};   // closest mode
    std::vector<Hit> hits;                          // every collider's nearest, in all mode
};

// Every collider whose shape touches a probe.
struct OverlapQuery final : btCollisionWorld::ContactResultCallback {
    OverlapQuery(const btCollisionObject* probe, uint32_t mask) : probe(probe), mask(mask) {
        m_collisionFilterGroup = Bits(~0u);
        m_collisionFilterMask = Bits(mask);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > 0) return 0;
        ColliderEntry* e = EntryOf(w0->getCollisionObject() == probe ? w1 : w0);
        if (e && (PhysicsLayers::Group(e->layer) & mask)) found.push_back(e);
        return 0;
    }
    const btCollisionObject* probe;
    uint32_t mask;
    std::vector<ColliderEntry*> found;
};

// A ray worth casting: finite origin and direction, a direction of some length, a positive reach.
bool RayArguments(const Vector3& origin, const Vector3& direction, float maxDistance, btVector3& from,
                  btVector3& unit) {
    const float length2 = direction.x * direction.x + direction.y * direction.y + direction.z * direction.z;
    if (!(length2 > 0) || !IsFinite(length2) || !IsFinite(origin) || !(maxDistance > 0)) return false;
    const float inverse = 1 / std::sqrt(length2);
    from.setValue(origin.x, origin.y, origin.z);
    unit.setValue(direction.x * inverse, direction.y * inverse, direction.z * inverse);
    return true;
}

RaycastHit MakeHit(const RayCaster::Hit& h, const btVector3& from, const btVector3& unit) {
    RaycastHit hit;
    hit.distance = h.distance;
    hit.point = FromBt(from + unit * h.distance);
    hit.normal = FromBt(h.normal.fuzzyZero() ? h.normal : h.normal.normalized());
    hit.collider = h.entry->collider;
    return hit;
}

}  // namespace

// ---- the public face --------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()), runtime(&Runtime::Current()) {
    runtime->physicsStep = [this](float dt) { Step(dt); };
}

PhysicsWorld::~PhysicsWorld() {
    if (runtime) runtime->physicsStep = nullptr;
    // Components outliving the world (never in a normal run) forget it.
    for (auto& c : impl->colliders) {
        c->collider->entry = nullptr;
        c->collider->world = nullptr;
    }
    for (auto& b : impl->bodies) {
        b->rigidbody->entry = nullptr;
        b->rigidbody->world = nullptr;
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

void PhysicsWorld::Step(float dt) {
    if (!(dt > 0) || !IsFinite(dt)) return;
    Impl& w = *impl;
    w.SyncTransforms();
    w.PrepareBodies(dt);
    w.world.stepSimulation(dt, 0, dt);   // exactly one step of dt
    w.WriteBack();
    w.world.updateAabbs();
    auto triggersNow = w.FindTriggers();
    auto contactsNow = w.FindContacts();
    w.Dispatch(std::move(triggersNow), std::move(contactsNow));
}

void PhysicsWorld::SyncTransforms() { impl->SyncTransforms(); }

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit* hit) {
    btVector3 from, unit;
    if (!RayArguments(origin, direction, maxDistance, from, unit)) return false;
    impl->Flush();
    const float reach = maxDistance > kLongRay ? std::min(maxDistance, impl->Reach(origin)) : maxDistance;
    RayCaster caster(from, unit, reach, static_cast<uint32_t>(layerMask), false);
    impl->broadphase.rayTest(from, from + unit * reach, caster);
    if (!caster.nearest.entry) return false;
    if (hit) *hit = MakeHit(caster.nearest, from, unit);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
    btVector3 from, unit;
    if (!RayArguments(origin, direction, maxDistance, from, unit)) return {};
    impl->Flush();
    const float reach = maxDistance > kLongRay ? std::min(maxDistance, impl->Reach(origin)) : maxDistance;
    RayCaster caster(from, unit, reach, static_cast<uint32_t>(layerMask), true);
    impl->broadphase.rayTest(from, from + unit * reach, caster);
    std::stable_sort(caster.hits.begin(), caster.hits.end(), [](const RayCaster::Hit& x, const RayCaster::Hit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.entry->order < y.entry->order;
    });
    std::vector<RaycastHit> hits;
    for (auto& h : caster.hits) hits.push_back(MakeHit(h, from, unit));
    return hits;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    if (!IsFinite(position) || !IsFinite(radius) || radius < 0) return {};
    impl->Flush();
    btSphereShape sphere(std::max(radius, kMinQueryRadius));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapQuery query(&probe, static_cast<uint32_t>(layerMask));
    impl->world.contactTest(&probe, query);
    std::sort(query.found.begin(), query.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->order < y->order; });
    query.found.erase(std::unique(query.found.begin(), query.found.end()), query.found.end());
    std::vector<Collider*> out;
    out.reserve(query.found.size());
    for (ColliderEntry* e : query.found) out.push_back(e->collider);
    return out;
}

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
    b->lastPosition = t.position();
    b->lastRotation = t.rotation();
    impl->Teleport(*b, ToBt(b->lastPosition, b->lastRotation));
}
void PhysicsWorld::Add(ConfigurableJoint& j) { impl->AddJoint(j); }
void PhysicsWorld::Remove(ConfigurableJoint& j) { impl->RemoveJoint(j); }
void PhysicsWorld::Changed(ConfigurableJoint& j) {
    if (j.entry) {
        j.entry->dirty = true;
        impl->dirty = true;
    }
}

}  // namespace engine
