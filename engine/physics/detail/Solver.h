#pragma once
// Internal to the physics module: Bullet's constraint solver, with its work lists grown ahead.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>

namespace engine {
namespace physics {

// Bullet's solver builds its lists afresh for each group of bodies it solves (a constraint for each
// contact point, its friction, their order) and grows them whenever a group holds more than any
// before it: the body list to the exact size, the others by doubling. In a crowd that happens in
// the middle of play: the body list in every step that solves one body more than any before, the
// contact lists in whichever step first holds a few more contacts than ever. Each such step
// allocates tens of kilobytes, for which the heap first sweeps up its small free blocks. Here the
// lists are grown before a group is solved, to twice what it needs at most: a body for each of its
// own and each one its manifolds meet, four contact points for each of its manifolds or, where it
// holds more bodies, for as many of them as eight a manifold. A scene's first steps, which find its
// bodies at rest, then make room for the contacts that come and go later. The results are the
// same; only when the lists grow differs.
class Solver final : public btSequentialImpulseConstraintSolver {
public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                        btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                        btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
        MakeRoom(numBodies, numManifolds, numConstraints, info);
        return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                               numConstraints, info, debugDrawer, dispatcher);
    }

private:
    static int Twice(int64_t n) { return static_cast<int>(std::min<int64_t>(2 * n, INT32_MAX / 2)); }

    void MakeRoom(int numBodies, int numManifolds, int numConstraints, const btContactSolverInfo& info) {
        if (numManifolds <= 0 && numConstraints <= 0) return;   // Bullet then solves nothing
        numBodies = std::max(numBodies, 0);
        numManifolds = std::max(numManifolds, 0);
        // The group's bodies, the kinematic bodies its contacts meet (each manifold at most two),
        // and one for whatever does not move.
        const int64_t bodies = int64_t{numBodies} + 2 * int64_t{numManifolds} + 1;
        if (bodies > m_tmpSolverBodyPool.capacity()) m_tmpSolverBodyPool.reserve(Twice(bodies));
        // Four points for each manifold; as bodies at rest soon each touch something, four for
        // each body where there are more, up to eight bodies a manifold the group holds now (a
        // group of many free bodies and few contacts asks for no more).
        const int64_t touching =
            std::max<int64_t>(numManifolds, std::min<int64_t>(numBodies, 8 * int64_t{numManifolds}));
        const int64_t contacts = touching * MANIFOLD_CACHE_SIZE;
        if (contacts <= m_tmpSolverContactConstraintPool.capacity()) return;
        const int room = Twice(contacts);
        const int frictions = info.m_solverMode & SOLVER_USE_2_FRICTION_DIRECTIONS ? Twice(room) : room;
        m_tmpSolverContactConstraintPool.reserve(room);
        m_orderTmpConstraintPool.reserve(room);
        m_tmpSolverContactFrictionConstraintPool.reserve(frictions);
        m_orderFrictionConstraintPool.reserve(frictions);
    }
};

}  // namespace physics
}  // namespace engine
