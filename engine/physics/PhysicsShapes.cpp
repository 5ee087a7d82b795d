/*
 * Builds Bullet shapes for colliders and lets equal ones be shared. ShapeMaker turns a kind, layer
 * and dimensions into a key, and the cache is handed a builder along with it; shapes made
 * elsewhere enter through Own, without a key. Each shape counts its users, and the last Release
 * deletes it.
 */
#include "engine/physics/detail/World.h"

#include <cstring>

namespace engine {
namespace physics {

namespace {

enum Kind : int { kBox = 1, kSphere, kCapsuleX, kCapsuleY, kCapsuleZ };

// Keys hold the bits, not the values, so a NaN size matches itself, while 0 and -0 make separate
// keys.
uint32_t BitsOf(btScalar v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

ShapeKey KeyOf(int kind, int layer, btScalar a, btScalar b = 0, btScalar c = 0) {
    return ShapeKey{kind, layer, {BitsOf(a), BitsOf(b), BitsOf(c)}};
}

}  // namespace

void ShapeRef::Release(ColliderShape* s) noexcept {
    if (!s || --s->users > 0) return;
    // The cache reads the shape here, so this has to come before the delete.
    if (s->cache) s->cache->Forget(*s);
    delete s;
}

ShapeCache::~ShapeCache() {
    // Every collider lets go of its shape before the world goes; one that did not keeps it.
    for (auto& [key, shape] : listed) shape->cache = nullptr;
}

// The user pointer leads from a bare Bullet shape back to its ColliderShape; the kOurs index marks
// shapes that carry one.
ColliderShape* ShapeCache::Claim(ColliderShape* s, int layer) const {
    s->layer = layer;
    s->layers = layers;
    s->shape->setUserPointer(s);
    s->shape->setUserIndex(kOurs);
    return s;
}

ShapeRef ShapeCache::Own(std::unique_ptr<ColliderShape> built, int layer) {
    if (!built || !built->shape) return {};
    return ShapeRef(Claim(built.release(), layer));
}

ShapeRef ShapeMaker::Box(const btVector3& halfExtents) {
    return cache.Shared(KeyOf(kBox, layer, halfExtents.x(), halfExtents.y(), halfExtents.z()),
                        [&] { return ShapePtr(MakeShape<btBoxShape>(halfExtents)); });
}

ShapeRef ShapeMaker::Sphere(btScalar radius) {
    return cache.Shared(KeyOf(kSphere, layer, radius), [&] { return ShapePtr(MakeShape<btSphereShape>(radius)); });
}

// Any axis but 0 and 2 means Y. `straight` leaves out the round ends: radius 0.5 and straight 1
// stand 2 tall.
ShapeRef ShapeMaker::Capsule(int axis, btScalar radius, btScalar straight) {
    switch (axis) {
        case 0:
            return cache.Shared(KeyOf(kCapsuleX, layer, radius, straight),
                                [&] { return ShapePtr(MakeShape<btCapsuleShapeX>(radius, straight)); });
        case 2:
            return cache.Shared(KeyOf(kCapsuleZ, layer, radius, straight),
                                [&] { return ShapePtr(MakeShape<btCapsuleShapeZ>(radius, straight)); });
        default:
            return cache.Shared(KeyOf(kCapsuleY, layer, radius, straight),
                                [&] { return ShapePtr(MakeShape<btCapsuleShape>(radius, straight)); });
    }
}

}  // namespace physics
}  // namespace engine
