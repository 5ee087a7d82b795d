#include "engine/physics/detail/World.h"

namespace engine {
namespace physics {

namespace {

// What the bounds passes read of an object: first whether it is awake and at rest (its flags, its
// activation and its user indices lie together), then for one to update its pose and the pose it
// moves from (for a simulated body), its shape and its proxy.
void FlagsAhead(const btCollisionObject* o) { Prefetch(reinterpret_cast<const char*>(o) + 192, 2); }

bool AtRest(const btCollisionObject* o) {
    return o->getUserIndex2() == kBoundsAtRest && o->isKinematicObject();
}

}  // namespace

// A large scene's objects lie wherever they were made, and each update follows three pointers
// from its object (the shape, the proxy, the proxy's leaf and its neighbours in the stage list):
// one after the other they would wait for memory several times an object. Here each is asked for
// some objects before it is read, so a pass waits about once, as the passes over our own entries do.
// A kinematic body that was not placed since its last update keeps the bounds it has: Bullet does
// not move kinematic bodies, and every placing of ours marks it moved (`BoundsMoved`).
void DynamicsWorld::updateAabbs() {
    const int count = m_collisionObjects.size();
    const bool all = m_forceUpdateAllAabbs;
    for (int i = 0; i < count; ++i) {
        if (i + 8 < count) FlagsAhead(m_collisionObjects[i + 8]);
        if (i + 4 < count)
            if (const btCollisionObject* o = m_collisionObjects[i + 4]; all || !AtRest(o)) {
                Prefetch(o, 3);
                Prefetch(o->getCollisionShape(), 2);
                Prefetch(o->getBroadphaseHandle(), 2);
            }
        if (i + 2 < count)
            if (const btCollisionObject* o = m_collisionObjects[i + 2]; all || !AtRest(o))
                if (const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())) {
                    Prefetch(proxy->leaf);
                    Prefetch(proxy->links[0]);
                    Prefetch(proxy->links[1]);
                }
        btCollisionObject* o = m_collisionObjects[i];
        if (!all && (!o->isActive() || AtRest(o))) continue;
        updateSingleAabb(o);
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && o->isKinematicObject())
            o->setUserIndex2(kBoundsAtRest);
    }
}

}  // namespace physics
}  // namespace engine
