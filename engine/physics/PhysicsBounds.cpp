#include "engine/physics/detail/World.h"

namespace engine {
namespace physics {

namespace {

// What a bounds update reads of an object: its pose, the pose it moves from (for a simulated
// body), then its proxy, shape, flags and activation, which lie together further on.
void ObjectAhead(const btCollisionObject* o) {
    const char* p = reinterpret_cast<const char*>(o);
    Prefetch(p, 3);
    Prefetch(p + 192, 2);
}

}  // namespace

// A large scene's objects lie wherever they were made, and each update follows three pointers
// from its object (the shape, the proxy, the proxy's leaf and its neighbours in the stage list):
// one after the other they would wait for memory several times an object. Here each is asked for
// some objects before it is read, so a pass waits about once, as the passes over our own entries do.
void DynamicsWorld::updateAabbs() {
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
        if (i + 8 < count) ObjectAhead(m_collisionObjects[i + 8]);
        if (i + 4 < count) {
            const btCollisionObject* o = m_collisionObjects[i + 4];
            Prefetch(o->getCollisionShape(), 2);
            Prefetch(o->getBroadphaseHandle(), 2);
        }
        if (i + 2 < count)
            if (const auto* proxy = static_cast<const btDbvtProxy*>(m_collisionObjects[i + 2]->getBroadphaseHandle())) {
                Prefetch(proxy->leaf);
                Prefetch(proxy->links[0]);
                Prefetch(proxy->links[1]);
            }
        btCollisionObject* o = m_collisionObjects[i];
        if (m_forceUpdateAllAabbs || o->isActive()) updateSingleAabb(o);
    }
}

}  // namespace physics
}  // namespace engine
