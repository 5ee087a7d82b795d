#pragma once
// Internal to the physics module: what the world keeps for each collider, body and joint, and
// the Bullet shapes the colliders build. Game code includes the public headers only.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/core/SlabPool.h"
#include "engine/math/Math.h"
#include "engine/physics/detail/Shapes.h"

namespace engine {

class Collider;
class ConfigurableJoint;
class PhysicsLayers;
class Rigidbody;
class Transform;

namespace physics {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

constexpr float kMinMass = 1e-7f;   // lighter bodies are made this light, never massless

inline bool IsFinite(float v) { return std::isfinite(v); }
inline bool IsFinite(const Vector3& v) { return IsFinite(v.x) && IsFinite(v.y) && IsFinite(v.z); }
inline float FiniteOr(float v, float fallback) { return IsFinite(v) ? v : fallback; }

struct BodyEntry;
struct ColliderEntry;
struct JointEntry;

// What a Bullet collision object stands for: its user pointer.
struct ObjectRecord {
    BodyEntry* body = nullptr;           // the rigid body it belongs to, if any
    ColliderEntry* collider = nullptr;   // the collider it is, for objects of one collider
};

template <class T>
struct SlabDeleter {
    void operator()(T* made) const noexcept { detail::SlabDelete(made); }
};

// What a collider with a Bullet object of its own keeps (a static, trigger or carried collider):
// hundreds of bytes a collider in a body's compound never needs, so they lie out of line, made
// and freed in the scene objects' slabs with the object.
struct ColliderObject {
    ColliderObject() {}   // the placement is set as the object is placed, never read before
    btCollisionObject object;
    ObjectRecord record;
    // An object is placed either way for life: one carried by a body, or one standing alone.
    union {
        btTransform bodyLocal;   // carried: placement in the body's frame
        Matrix4 lastWorld;       // static: world matrix at the last sync
    };
};
static_assert(std::is_trivially_destructible_v<btTransform> && std::is_trivially_destructible_v<Matrix4>,
              "a placement is never destroyed");

// A registered (enabled) collider. Its collision object, or its body's at its child index, names
// it. Small and made without clearing it whole: a scene's colliders come and go by the thousand, in any order.
struct alignas(64) ColliderEntry {
    ColliderEntry() {}   // `lastChain` is set as it is attached to a body, never read before
    // What adding and taking it out read comes first, on one cache line.
    Collider* collider = nullptr;                 // none once it left, until the next flush
    BodyEntry* body = nullptr;                    // attached rigid body, none for a static collider
    // The other registered colliders of its object, in no order.
    ColliderEntry* heldPrev = nullptr;
    ColliderEntry* heldNext = nullptr;
    std::unique_ptr<ColliderObject, SlabDeleter<ColliderObject>> own;   // static, trigger or carried
    ShapeRef built;                               // none: nothing to collide with (an empty mesh)
    size_t slot = 0;                              // its place in the world's list
    uint64_t order = 0;                           // creation order of the collider
    // What syncing and pairing read, on the second.
    size_t dirtySlot = 0;                         // its place in the list to rebuild, while dirty
    uint64_t seenAt = 0;                          // the last sync that looked at it
    Vector3 builtScale{1, 1, 1};
    Vector3 offset{0, 0, 0};                      // where its shape sits in its object's unscaled frame
    int childIndex = -1;                          // its place in the body's compound
    int pairs = 0;                                // trigger and contact pairs it is listed in
    int layer = 0;
    bool trigger = false;
    bool dirty = false;                           // listed to be rebuilt and re-placed at the next flush
    bool warned = false;                          // a mesh on a dynamic body was reported
    bool chainMoved = false;                      // in this sync: something between it and its body moved
    // Only an attached collider's: from the body's object to this object.
    Matrix4 lastChain;
    // Never touched. Three lines would give entries the slabs' size class of scene objects (192
    // bytes) and put them in among a scene's objects, which every walk over those then pays for.
    std::byte ownSizeClass[64];
};
static_assert(sizeof(ColliderEntry) == 4 * 64, "a collider's entry is four cache lines, in a size class of its own");

// A body's compound shape, on two cache lines of its own: what the bounds pass reads of it (its
// child count on the first, its local bounds and margin on the second) never straddles a third.
struct alignas(64) BodyShape final : btCompoundShape {
    using btCompoundShape::btCompoundShape;
};

// A registered rigid body: one Bullet body whose compound holds the solid convex colliders on
// its object and below it (down to the next rigid body).
struct alignas(64) BodyEntry {
    // What every step reads of every body comes first, on one cache line: a step's passes over a
    // large scene's bodies then meet one line of each entry, not the component and its object too.
    Transform* transform = nullptr;         // of its object, which it keeps for life
    // From the slabs, not the general heap: bodies made one after another lie one after another,
    // packed, and a freed place is handed out again lowest first.
    std::unique_ptr<btRigidBody, SlabDeleter<btRigidBody>> body;
    Vector3 lastPosition{0, 0, 0};          // the object's transform at the last sync
    Quaternion lastRotation{1, 0, 0, 0};
    Vector3 lastScale{1, 1, 1};
    int depth = 0;                          // parents above its object, kept as they change
    bool kinematic = false;                 // as built
    bool dirty = false;                     // listed: compound and mass rebuilt at the next flush
    bool inWorld = false;
    bool moved : 1 = false;                 // a kinematic body moved by MovePosition this step
    // A move, force or torque asked of its Rigidbody since its last step: a kinematic body with
    // none is passed over by the step's preparation, its Rigidbody unread.
    bool asked : 1 = true;
    // What the preparation and the write-back read of each body besides, on the second.
    Rigidbody* rigidbody = nullptr;
    std::vector<ColliderEntry*> carried;    // objects of their own that move with the body
    Vector3 velocityBefore{0, 0, 0};        // at the start of the step, for contact reports
    Vector3 angularBefore{0, 0, 0};
    std::unique_ptr<BodyShape, SlabDeleter<BodyShape>> compound;
    ObjectRecord record;
    std::vector<ColliderEntry*> children;   // in the compound, in creation order
    std::vector<ColliderEntry*> bare;       // with no shape to collide with, but naming the body
    std::vector<JointEntry*> joints;        // built on it, as either side
    size_t slot = 0;                        // its place in the world's list
    size_t dirtySlot = 0;                   // its place in the list to rebuild, while dirty

    ~BodyEntry() { body.reset(); }          // before the compound it points to
};

struct JointEntry {
    ConfigurableJoint* joint = nullptr;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyEntry* a = nullptr;   // the joint's own body
    BodyEntry* b = nullptr;   // the connected body, none for the world
    bool dirty = false;       // listed to be built at the next flush
    bool inWorld = false;
    bool warned = false;      // its missing body was reported
    bool waiting = false;     // made again when a body comes
    size_t slot = 0;          // its place in the world's list
    size_t waitSlot = 0;      // its place in the list of waiting joints
    size_t dirtySlot = 0;     // its place in the list to build, while dirty
};

// Asks for `lines` cache lines from `p` on, to be read a few steps later.
inline void Prefetch(const void* p, int lines = 1) {
    for (int i = 0; i < lines; ++i) __builtin_prefetch(static_cast<const char*>(p) + 64 * i);
}

// Pointers added one at a time on a path that must stay short (colliders leaving one after
// another in any order): growing is out of line, so an add saves and restores nothing.
template <class T>
class ShortList {
public:
    void push_back(T* item) {
        if (count == items.size()) [[unlikely]]
            return GrowAndAdd(item);
        items[count++] = item;
    }
    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    T* operator[](size_t i) const { return items[i]; }
    void clear() { count = 0; }

private:
    [[gnu::noinline]] void GrowAndAdd(T* item) {
        items.resize(std::max<size_t>(64, items.size() * 2));
        items[count++] = item;
    }
    std::vector<T*> items;
    size_t count = 0;
};

// Entries owned in no fixed order: each knows its place, so one leaves by trading places with
// the last. Entries live in the scene objects' slabs: a scene that goes and one that comes reuse
// the memory, and one that leaves only has what it holds destroyed.
template <class E>
class EntryList {
    using Free = SlabDeleter<E>;

public:
    E& Add() {
        std::unique_ptr<E, Free> e(detail::SlabNew<E>());
        e->slot = items.size();
        items.push_back(std::move(e));
        return *items.back();
    }
    void Remove(E& e) {
        const size_t at = e.slot;
        std::unique_ptr<E, Free> gone = std::move(items[at]);
        if (at + 1 != items.size()) {
            items[at] = std::move(items.back());
            items[at]->slot = at;
        }
        items.pop_back();
    }
    size_t size() const { return items.size(); }
    E& operator[](size_t i) const { return *items[i]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    std::vector<std::unique_ptr<E, Free>> items;
};

// Entries marked by a flag of theirs (to bring up to date, waiting for a body): an entry is marked
// exactly while it is listed, and knows its place, so marking and leaving cost the same in any scene.
template <class E, bool E::*Flag, size_t E::*Slot>
class MarkedList {
public:
    bool Mark(E& e) {
        if (e.*Flag) return false;
        e.*Flag = true;
        e.*Slot = items.size();
        items.push_back(&e);
        return true;
    }
    void Unlist(E& e) {
        if (!(e.*Flag)) return;
        E* last = items.back();
        items[e.*Slot] = last;
        last->*Slot = e.*Slot;
        items.pop_back();
        e.*Flag = false;
    }
    const std::vector<E*>& listed() const { return items; }
    void Clear() {
        for (E* e : items) e->*Flag = false;
        items.clear();
    }
    // Unlists every listed entry, handing each over in the order they were listed.
    template <class F>
    void TakeEach(const F& take) {
        const size_t count = items.size();
        for (size_t i = 0; i < count; ++i) {
            if (i + 8 < count) Prefetch(items[i + 8], 2);
            items[i]->*Flag = false;
            take(*items[i]);
        }
        items.clear();
    }
    // Unlists every listed entry without reading one: the caller clears each one's flag before
    // anything can mark it again.
    void UnlistUnread() { items.clear(); }
    // Hands every listed entry over, no longer marked, in their order in the world's list (the
    // order a walk over it would have met them in).
    void TakeBySlot(std::vector<E*>& out) {
        out.assign(items.begin(), items.end());
        Clear();
        std::sort(out.begin(), out.end(), [](const E* x, const E* y) { return x->slot < y->slot; });
    }

private:
    std::vector<E*> items;
};

template <class E>
using DirtyList = MarkedList<E, &E::dirty, &E::dirtySlot>;

// A step's passes over every body: entries lie wherever they were made, so each pass asks for the
// first `Lines` cache lines of the entry eight places ahead and for what the one four places ahead
// points to (`ahead`), and waits for memory about once a pass instead of once an entry.
template <int Lines = 1, class E, class Ahead, class Step>
void EachAhead(const EntryList<E>& list, const Ahead& ahead, const Step& step) {
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 8 < count) Prefetch(&list[i + 8], Lines);
        if (i + 4 < count) ahead(list[i + 4]);
        step(list[i]);
    }
}

}  // namespace physics
}  // namespace engine
