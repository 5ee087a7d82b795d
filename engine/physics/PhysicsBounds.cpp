#include "engine/physics/detail/World.h"

namespace engine {
namespace physics {

namespace {

// Only kinematic bodies are marked at rest, by the passes of a step, and an object's kind only
// changes while it is out of the world, which it comes back to marked moved (`Placed`): the mark
// alone tells a kinematic body at rest.
bool MarkedAtRest(const btCollisionObject* o) {
    const int mark = o->getUserIndex2();
    return mark == kBoundsAtRest || mark == kSettled;
}

}  // namespace

// A large scene's objects lie wherever they were made, and each update follows three pointers
// from its object (the shape, the proxy, the proxy's leaf):
// one after the other they would wait for memory several times an object. So the pass first
// picks the objects to update, reading the mark of each and the activation of those not at rest
// (asked for well ahead: half a field of animals stands still, and the mark's line is then all
// the pass reads of them), then updates those, asking for each one's pose, shape, proxy and leaf
// some objects before it.
// A kinematic body that was not placed since its last update keeps the bounds it has: Bullet does
// not move kinematic bodies, and every placing of ours marks it moved (`BoundsMoved`).
void DynamicsWorld::updateAabbs() {
    const int count = m_collisionObjects.size();
    const bool all = m_forceUpdateAllAabbs;
    due.clear();
    // An object not marked at rest has its proxy, shape, flags and activation asked for once its
    // mark is in: its activation is read here (a scene's static objects sleep), the rest as it is updated.
    auto marked = [&](const btCollisionObject* o) { return !all && MarkedAtRest(o); };
    for (int i = 0; i < count; ++i) {
        if (i + 32 < count) Prefetch(MarkOf(m_collisionObjects[i + 32]));
        if (i + 16 < count && !marked(m_collisionObjects[i + 16]))
            Prefetch(reinterpret_cast<const char*>(m_collisionObjects[i + 16]) + 192, 2);
        btCollisionObject* o = m_collisionObjects[i];
        if (marked(o) || !(all || o->isActive())) continue;
        due.push_back(o);
    }
    const size_t n = due.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) Prefetch(due[i + 8], 3);   // its pose and the pose it moves from
        if (i + 4 < n) {
            Prefetch(due[i + 4]->getCollisionShape(), 2);
            Prefetch(due[i + 4]->getBroadphaseHandle());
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
