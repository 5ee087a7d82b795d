#include "engine/physics/detail/World.h"

namespace engine {
namespace physics {

namespace {

bool AtRest(const btCollisionObject* o) {
    const int mark = o->getUserIndex2();
    return (mark == kBoundsAtRest || mark == kSettled) && o->isKinematicObject();
}

}  // namespace

// A large scene's objects lie wherever they were made, and each update follows three pointers
// from its object (the shape, the proxy, the proxy's leaf):
// one after the other they would wait for memory several times an object. So the pass first
// picks the objects to update, reading only the flags of each (asked for well ahead), then
// updates those, asking for each one's pose, shape, proxy and leaf some objects before it.
// A kinematic body that was not placed since its last update keeps the bounds it has: Bullet does
// not move kinematic bodies, and every placing of ours marks it moved (`BoundsMoved`).
void DynamicsWorld::updateAabbs() {
    const int count = m_collisionObjects.size();
    const bool all = m_forceUpdateAllAabbs;
    due.clear();
    for (int i = 0; i < count; ++i) {
        // Its flags, activation and user indices lie together.
        if (i + 16 < count) Prefetch(reinterpret_cast<const char*>(m_collisionObjects[i + 16]) + 192, 2);
        btCollisionObject* o = m_collisionObjects[i];
        if (all || (o->isActive() && !AtRest(o))) due.push_back(o);
    }
    const size_t n = due.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) Prefetch(due[i + 8], 3);   // its pose and the pose it moves from
        if (i + 4 < n) {
            Prefetch(due[i + 4]->getCollisionShape(), 2);
            Prefetch(due[i + 4]->getBroadphaseHandle(), 2);
        }
        if (i + 2 < n)
            if (const auto* proxy = static_cast<const btDbvtProxy*>(due[i + 2]->getBroadphaseHandle()))
                Prefetch(proxy->leaf);
        btCollisionObject* o = due[i];
        updateSingleAabb(o);
        if (o->getInternalType() == btCollisionObject::CO_RIGID_BODY && o->isKinematicObject())
            o->setUserIndex2(kBoundsAtRest);
    }
}

}  // namespace physics
}  // namespace engine
