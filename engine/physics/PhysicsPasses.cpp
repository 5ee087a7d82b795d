#include "engine/physics/detail/World.h"

#include <cstring>

namespace engine {
namespace physics {

namespace {

// From an object's flags on: its activation, kind and user indices lie within the two lines from
// here, however the object lies against the lines.
const char* FlagsOf(const btCollisionObject* o) { return reinterpret_cast<const char*>(o) + 224; }

bool SamePose(const btTransform& a, const btTransform& b) { return std::memcmp(&a, &b, sizeof(btTransform)) == 0; }

}  // namespace

// Every awake kinematic body takes the velocity of its move since the last save, which becomes
// its pose to move from. A body saved unmoved, and not placed or given a velocity since (each of
// which clears its mark), would only be given again the velocities that save gave it, bit for
// bit, as long as the step is the same: it is passed over.
void DynamicsWorld::saveKinematicState(btScalar timeStep) {
    const bool sameStep = timeStep == savedStep;
    savedStep = timeStep;
    const int count = m_collisionObjects.size();
    saving.clear();
    // Only kinematic bodies are marked settled: a settled one is passed over by its mark alone,
    // and only the others' flags are asked for, once their marks are in.
    auto settled = [&](const btCollisionObject* o) { return sameStep && o->getUserIndex2() == kSettled; };
    for (int i = 0; i < count; ++i) {
        if (i + 32 < count) Prefetch(MarkOf(m_collisionObjects[i + 32]));
        if (i + 16 < count && !settled(m_collisionObjects[i + 16])) Prefetch(FlagsOf(m_collisionObjects[i + 16]), 2);
        if (settled(m_collisionObjects[i])) continue;
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || !body->isKinematicObject() || body->getActivationState() == ISLAND_SLEEPING) continue;
        saving.push_back(body);
    }
    const size_t n = saving.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + 4 < n) {
            Prefetch(saving[i + 4], 3);                         // its pose and the pose it moves from
            Prefetch(&saving[i + 4]->getLinearVelocity(), 4);   // its velocities, up to its motion state
        }
        btRigidBody* body = saving[i];
        const bool unmoved = SamePose(body->getWorldTransform(), body->getInterpolationWorldTransform()) &&
                             !body->getMotionState();
        body->saveKinematicState(timeStep);
        if (unmoved && body->getUserIndex2() == kBoundsAtRest) body->setUserIndex2(kSettled);
    }
}

}  // namespace physics
}  // namespace engine
