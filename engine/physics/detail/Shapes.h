#pragma once
// Internal to the physics module: the Bullet shapes colliders build, and the world's list of the
// shapes that colliders alike share.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SlabPool.h"

namespace engine {

class PhysicsLayers;

namespace physics {

// Shapes are made and freed by the thousand with their colliders (a scene load, a scene change),
// so they come from the scene objects' slabs, like the colliders themselves. Each is destroyed as
// the type it was made, so freeing one need not first read its virtual table.
struct ShapeDeleter {
    void (*destroy)(btCollisionShape*) noexcept = nullptr;
    void operator()(btCollisionShape* shape) const noexcept { destroy(shape); }
};
using ShapePtr = std::unique_ptr<btCollisionShape, ShapeDeleter>;

template <class T>
void DestroyShape(btCollisionShape* shape) noexcept {
    detail::SlabDelete(static_cast<T*>(shape));
}

template <class T, class... Args>
std::unique_ptr<T, ShapeDeleter> MakeShape(Args&&... args) {
    return {detail::SlabNew<T>(std::forward<Args>(args)...), ShapeDeleter{&DestroyShape<T>}};
}

class ShapeCache;

// What a shared shape is known by: its kind, its layer and its dimensions as built.
struct ShapeKey {
    int kind = 0;
    int layer = 0;
    uint32_t size[3] = {0, 0, 0};   // the dimensions' bits: equal shapes have equal bits
    bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const noexcept {
        uint64_t h = static_cast<uint32_t>(k.kind) * 0x9E3779B97F4A7C15ull ^ static_cast<uint32_t>(k.layer);
        for (uint32_t v : k.size) h = (h ^ v) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

// A collider's Bullet shape at one scale, in its own frame: where it sits on its object is each
// collider's own. Boxes, spheres and capsules are shared by every collider of the same size on
// the same layer; subclasses own the data a shape points into (mesh arrays, heights) and are each
// one collider's. The Bullet shape's user pointer names this, so the layer filter of a body's
// compound can tell the layer from the shape alone.
struct ColliderShape {
    static void* operator new(std::size_t size) { return detail::SlabAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { detail::SlabFree(block, size); }
    virtual ~ColliderShape() = default;
    ShapePtr shape;
    bool concave = false;   // triangles or a height field: static or carried along, never simulated
    int fieldCells = 0;     // a height field's cells a side
    // A mesh's triangles as its Bullet shape reads them: three indices a triangle into the
    // coordinates, three a vertex. Owned by the shape that sets them.
    const btScalar* meshVertices = nullptr;
    const int* meshIndices = nullptr;
    int meshTriangles = 0;
    // A hull's faces in its frame (outward normal, distance from the origin): rays meet it exactly.
    std::vector<btVector4> planes;
    int layer = 0;                           // of every collider that uses it
    const PhysicsLayers* layers = nullptr;   // the world's layer matrix
    int users = 0;
    ShapeCache* cache = nullptr;             // shared: the list it is found in
    ShapeKey key;
};
static_assert(alignof(ColliderShape) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pooled without an alignment");

// One user of a collider shape; the last one to let go frees it.
class ShapeRef {
public:
    ShapeRef() = default;
    explicit ShapeRef(ColliderShape* s) : held(s) {
        if (held) held->users++;
    }
    ShapeRef(const ShapeRef& other) : ShapeRef(other.held) {}
    ShapeRef(ShapeRef&& other) noexcept : held(std::exchange(other.held, nullptr)) {}
    ShapeRef& operator=(ShapeRef other) noexcept {
        std::swap(held, other.held);
        return *this;
    }
    ~ShapeRef() { Release(held); }

    void reset() { Release(std::exchange(held, nullptr)); }
    ColliderShape* get() const { return held; }
    ColliderShape* operator->() const { return held; }
    explicit operator bool() const { return held != nullptr; }

private:
    static void Release(ColliderShape* s) noexcept;
    ColliderShape* held = nullptr;
};

// The shared shapes of one world, by key. A shape is listed while some collider uses it.
class ShapeCache {
public:
    explicit ShapeCache(const PhysicsLayers* layers) : layers(layers) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // The shape of `key`, made by `make` (a Bullet shape) when no collider has it yet.
    template <class Make>
    ShapeRef Shared(const ShapeKey& key, const Make& make) {
        auto [at, added] = listed.try_emplace(key, nullptr);
        if (added) {
            auto* s = new ColliderShape;
            s->shape = make();
            s->cache = this;
            s->key = key;
            at->second = Claim(s, key.layer);
        }
        return ShapeRef(at->second);
    }
    // A shape of one collider's own.
    ShapeRef Own(std::unique_ptr<ColliderShape> built, int layer);
    size_t size() const { return listed.size(); }

private:
    friend class ShapeRef;
    // Marks the shape as ours, for colliders on `layer`.
    ColliderShape* Claim(ColliderShape* s, int layer) const;
    void Forget(const ColliderShape& s) { listed.erase(s.key); }
    const PhysicsLayers* layers;
    std::unordered_map<ShapeKey, ColliderShape*, ShapeKeyHash> listed;
};

// What one collider builds its shape with: its layer picks which of the world's shapes it may share.
class ShapeMaker {
public:
    ShapeMaker(ShapeCache& cache, int layer) : cache(cache), layer(layer) {}
    ShapeRef Box(const btVector3& halfExtents);
    ShapeRef Sphere(btScalar radius);
    ShapeRef Capsule(int axis, btScalar radius, btScalar straight);   // axis 0, 1 or 2; straight leaves the caps out
    ShapeRef Own(std::unique_ptr<ColliderShape> built) { return cache.Own(std::move(built), layer); }

private:
    ShapeCache& cache;
    int layer;
};

}  // namespace physics
}  // namespace engine
