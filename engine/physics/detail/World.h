#pragma once
// Internal to the physics module: the world's state, shared by the files that keep bodies,
// pairs, queries and joints.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/Broadphase.h"
#include "engine/physics/detail/Internals.h"
#include "engine/physics/detail/Solver.h"

namespace engine {
namespace physics {

constexpr int kOurs = 0x48554e54;   // user index of our shapes and objects

inline int Bits(uint32_t v) { return static_cast<int>(v); }

// A kinematic body's second user index while its bounds were made at the pose it still has: the
// bounds passes leave it be (half a field of animals stands still) until it is placed again.
constexpr int kBoundsAtRest = 0x52455354;
// The same, once the step's save of its velocities also found it where it was at the save before:
// the next save would give it the velocities it has, so the step leaves it be too.
constexpr int kSettled = 0x53544c44;
// A body's third user index when it is kept out of Bullet's list of moving bodies.
constexpr int kUnlisted = -2;
inline void BoundsMoved(btCollisionObject& o) { o.setUserIndex2(-1); }
// Where an object's mark (its second user index) lies, to ask for its line ahead.
inline const char* MarkOf(const btCollisionObject* o) { return reinterpret_cast<const char*>(o) + 288; }

inline ObjectRecord* RecordOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kOurs ? static_cast<ObjectRecord*>(o->getUserPointer()) : nullptr;
}

// The collider shape a Bullet shape of ours was made for; shared ones name no one collider.
inline const ColliderShape* ShapeOf(const btCollisionShape* s) {
    return s && s->getUserIndex() == kOurs ? static_cast<const ColliderShape*>(s->getUserPointer()) : nullptr;
}

// The collider an object of one collider stands for, or the one at a child index of a body's
// compound (its children are listed in compound order).
inline ColliderEntry* EntryOf(const btCollisionObject* o, int childIndex) {
    ObjectRecord* rec = RecordOf(o);
    if (!rec) return nullptr;
    if (rec->collider) return rec->collider;
    if (!rec->body || rec->body->children.empty()) return nullptr;
    const std::vector<ColliderEntry*>& children = rec->body->children;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= children.size()) childIndex = 0;
    return children[static_cast<size_t>(childIndex)];
}

// The collider a contact wrapper stands for: a compound's child wrapper knows its child index.
inline ColliderEntry* EntryOf(const btCollisionObjectWrapper* w) {
    return EntryOf(w->getCollisionObject(), w->m_index);
}

// Where a collider's shape sits in its object's unscaled frame.
inline btTransform OffsetOf(const ColliderEntry& e) {
    return btTransform(btMatrix3x3::getIdentity(), ToBt(e.offset));
}

// Children of one compound, or a compound child and another shape: the layer matrix decides (the
// colliders of one body never meet: the broadphase pairs no object with its own body).
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);
void SolidPairsOnly(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Broadphase pairs: the layer matrix (through groups and masks), no pair within one body; a
// trigger needs a body on one side, two solid objects need one that moves.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// Bullet's hashed pair cache takes an object's pairs out by a walk over every pair; this one keeps
// each object's partners, so taking one out costs only its own pairs.
class PairCache final : public btHashedOverlappingPairCache {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
    void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;

private:
    void Unlink(btBroadphaseProxy* from, const btBroadphaseProxy* partner);
    // Lists stay (with their capacity) while their object exists: pairs that come and go cost no
    // allocation.
    std::unordered_map<const btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners;
};

// Bullet finds a body in its list of moving bodies by a search of the whole list; this world keeps
// each body's place in that list (in the body's third user index) and fills the gap with the last.
// Objects taken out leave their proxies to the broadphase, which buries them in one go.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    DynamicsWorld(btDispatcher* dispatcher, Broadphase* broadphase, btConstraintSolver* solver,
                  btCollisionConfiguration* configuration)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase(*broadphase) {}
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void removeCollisionObject(btCollisionObject* object) override;
    // Bullet's bounds pass, asking for each object's fields, shape and tree leaf a few objects
    // ahead, and passing over kinematic bodies whose bounds are still those of their pose.
    void updateAabbs() override;
    // Bullet's save of each awake kinematic body's velocities from its move since the last step,
    // picking those to save by their flags first and passing over settled ones (`kSettled`).
    void saveKinematicState(btScalar timeStep) override;

private:
    void Placed(btRigidBody* body, int countBefore);
    void Retire(btCollisionObject* object);
    Broadphase& broadphase;
    std::vector<btCollisionObject*> due;   // the objects a bounds pass updates, kept from pass to pass
    std::vector<btRigidBody*> saving;      // the bodies a save of velocities takes, kept likewise
    btScalar savedStep = -1;               // the step the last save was made for
};

struct PairKey {
    uint64_t a = 0, b = 0;   // creation orders, a < b
    auto operator<=>(const PairKey&) const = default;
};

inline PairKey KeyOf(const ColliderEntry& x, const ColliderEntry& y) {
    return x.order < y.order ? PairKey{x.order, y.order} : PairKey{y.order, x.order};
}

enum class TriggerCall { Enter, Stay, Exit };

// The entries stay valid while the pair is listed: a collider leaving the world takes its pairs.
struct TriggerPair {
    PairKey key;
    ColliderEntry* ea = nullptr;
    ColliderEntry* eb = nullptr;
    Ref<Collider> a, b;   // a is the older collider
    // The receivers told of its enter, shared by every copy: only they hear its exit.
    std::shared_ptr<std::vector<ObjectId>> heard;
};

struct ContactPair {
    PairKey key;
    ColliderEntry* ea = nullptr;
    ColliderEntry* eb = nullptr;
    Ref<Collider> a, b;
    Vector3 point{0, 0, 0};
    Vector3 normalTowardA{0, 0, 0};
    float separation = 0;
    Vector3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
};

template <class P>
void SortUnique(std::vector<P>& pairs) {
    std::sort(pairs.begin(), pairs.end(), [](const P& x, const P& y) { return x.key < y.key; });
    pairs.erase(std::unique(pairs.begin(), pairs.end(), [](const P& x, const P& y) { return x.key == y.key; }),
                pairs.end());
}

// The pairs touching after the last step, by key, with an index by the younger collider: one
// collider's pairs are found without a walk over all of them. A pair taken out stays in its place,
// marked gone (no entries), until the list is made anew at the next step.
template <class P>
class PairList {
public:
    const std::vector<P>& items() const { return list; }
    bool Gone(size_t i) const { return !list[i].ea; }

    // Puts `fresh` (sorted and unique) in place of the list; the old items are left in `fresh`.
    void Replace(std::vector<P>& fresh) {
        list.swap(fresh);
        byYounger.clear();
        for (size_t i = 0; i < list.size(); ++i) byYounger.push_back(static_cast<uint32_t>(i));
        std::sort(byYounger.begin(), byYounger.end(), [this](uint32_t x, uint32_t y) {
            const PairKey& kx = list[x].key;
            const PairKey& ky = list[y].key;
            return kx.b != ky.b ? kx.b < ky.b : kx.a < ky.a;
        });
    }

    bool Holds(const PairKey& key) const {
        auto it = std::lower_bound(list.begin(), list.end(), key, [](const P& p, const PairKey& k) { return p.key < k; });
        return it != list.end() && it->key == key && it->ea;
    }

    // Takes out the pairs of the collider made `order`th, in key order.
    std::vector<P> TakeInvolving(uint64_t order) {
        std::vector<P> taken;
        auto take = [&](P& p) {
            if (!p.ea) return;
            taken.push_back(std::move(p));
            p.ea = p.eb = nullptr;
        };
        // As the younger one first: their keys start with an older collider, so they come first.
        auto y = std::lower_bound(byYounger.begin(), byYounger.end(), order,
                                  [this](uint32_t i, uint64_t o) { return list[i].key.b < o; });
        for (; y != byYounger.end() && list[*y].key.b == order; ++y) take(list[*y]);
        auto o = std::lower_bound(list.begin(), list.end(), PairKey{order, 0},
                                  [](const P& p, const PairKey& k) { return p.key < k; });
        for (; o != list.end() && o->key.a == order; ++o) take(*o);
        return taken;
    }

    void Count(int delta) {
        for (const P& p : list)
            if (p.ea) p.ea->pairs += delta, p.eb->pairs += delta;
    }

private:
    std::vector<P> list;
    std::vector<uint32_t> byYounger;   // places in the list, by (younger, older) collider
};

}  // namespace physics

using namespace physics;

struct PhysicsWorld::Impl final : Transform::Listener {
    Impl();
    ~Impl();

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    PairCache pairCache;
    Broadphase broadphase{&pairCache};
    Solver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;

    PhysicsLayers layers;
    uint64_t layersVersion = 0;
    ShapeCache shapes{&layers};   // before the colliders, which let go of their shapes as they go
    Vector3 gravity{0, -9.81f, 0};

    EntryList<ColliderEntry> colliders;
    EntryList<BodyEntry> bodies;
    EntryList<JointEntry> joints;
    MarkedList<JointEntry, &JointEntry::waiting, &JointEntry::waitSlot> waiting;   // built without a body they need
    bool dirty = false;
    DirtyList<ColliderEntry> dirtyColliders;
    DirtyList<BodyEntry> dirtyBodies;
    DirtyList<JointEntry> dirtyJoints;
    std::vector<BodyEntry*> rebuilding;
    std::vector<JointEntry*> rejoining;
    std::vector<JointEntry*> fresh;   // joints made or changed since the last step
    std::vector<std::pair<uint64_t, ColliderEntry*>> building;   // by scrambled creation order
    ShortList<ColliderEntry> left;      // colliders that left since the last flush
    size_t gone = 0;                    // of those, the ones their collider and object still name
    std::vector<size_t> leaving;        // their places in the list of colliders, as they go
    // Objects of colliders that left, out of the world and kept whole for those that come: a leave
    // then reads of its object only what taking it out of the world does, and the build that makes
    // one anew writes it whole anyway. Handed out last first, so they go back in the order they left.
    std::vector<std::unique_ptr<ColliderObject, SlabDeleter<ColliderObject>>> spareObjects;

    // Transforms (or layers) that changed since the last sync, each listed once (its mark is its
    // place + 1; one destroyed before the sync leaves an empty place), and the colliders below them.
    std::vector<Transform*> moved;
    // The changes heard since, counting a run of changes to one transform once.
    size_t changes = 0;
    const Transform* lastChanged = nullptr;
    std::vector<ColliderEntry*> candidates;
    // Bodies whose transforms were found away from where the sync last placed them, and where.
    struct Placing {
        BodyEntry* body;
        Vector3 position;
        Quaternion rotation;
    };
    std::vector<Placing> placing;
    bool checkAll = false;
    bool writingBack = false;
    bool stepping = false;   // from a step's sync until Bullet's step: bounds are left to Bullet
    uint64_t syncCount = 0;
    std::vector<BodyEntry*> writeOrder;
    std::vector<size_t> depthStarts;
    // The bodies a step moves and their depths, listed as the step prepares them.
    std::vector<std::pair<BodyEntry*, size_t>> stepMoving;

    PairList<TriggerPair> triggers;   // touching after the last step
    PairList<ContactPair> contacts;
    // Kept from step to step so a step that makes nothing allocates nothing.
    std::vector<TriggerPair> triggersNow;
    std::vector<ContactPair> contactsNow;
    struct Event {
        TriggerCall call;
        TriggerPair pair;
    };
    std::vector<Event> events;
    std::vector<ContactPair> began;
    std::vector<Ref<Component>> receivers;
    btManifoldArray manifolds;

    // Registration.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c, bool sendExits);
    void RemoveColliderNow(Collider& c, bool sendExits);
    // One in no pair, on no body and alone on its object leaves writing only to the collider.
    static bool LeavesAlone(const Collider& c);
    void LeaveAlone(Collider& c, ColliderEntry& e);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddJoint(ConfigurableJoint& j);
    void RemoveJoint(ConfigurableJoint& j);

    // Bringing Bullet up to date.
    void MarkCollider(ColliderEntry& e);
    void MarkBody(BodyEntry& b);
    void MarkJoint(JointEntry& j);
    void TakeOut(BodyEntry& b);
    void Flush();
    void DropLeaving();
    // Lets go of a collider that left alone (see `Collider::gone`): its entry and object no longer name it.
    void Release(ColliderEntry& e);
    void Detach(ColliderEntry& e);
    void Build(ColliderEntry& e);
    void Attach(ColliderEntry& e, BodyEntry* body);
    ColliderObject* NewObject();
    void Rebuild(BodyEntry& b);
    void ApplySettings(BodyEntry& b);
    void DropJoint(JointEntry& j);
    void BuildJoint(JointEntry& j);
    void AddConstraint(JointEntry& j);
    void Teleport(BodyEntry& b, const btTransform& frame);
    void PlaceCarried(BodyEntry& b);
    BodyEntry* ResolveBody(const Collider& c) const;
    // An object's body and registered colliders, kept on it as they come and go.
    static void Hold(ColliderEntry& e, GameObject& go);
    static void LetGo(ColliderEntry& e, GameObject& go);

    // The step.
    void SyncTransforms();
    void TransformChanged(GameObject& go) override { TransformChanged(go.transform()); }
    void TransformChanged(Transform& t) override;
    void Forget(Transform& t) override;
    void ClearMoved();
    void ParentChanged(GameObject& go) override;
    enum class Chain { Kept, Moved, Unknown };   // what lies between a collider and its body
    void CollectMoved(const GameObject& go);
    void CollectBelow(const GameObject& go);
    void Candidate(ColliderEntry& e, bool chainMoved);
    void Recheck(ColliderEntry& e, Chain chain);
    void PrepareBodies(float dt);
    void WriteBack();
    void FindTriggers();
    void FindContacts();
    void Dispatch();
    size_t GatherReceivers(const Collider& c);
    void SendTrigger(TriggerCall call, const TriggerPair& pair);
    void SendContact(const ContactPair& pair);
    Vector3 VelocityAt(const ColliderEntry& e, const btVector3& point) const;

    // Queries.
    std::vector<ColliderEntry*> overlapping;   // kept from query to query
    float Reach(const Vector3& origin) const;
};

}  // namespace engine
