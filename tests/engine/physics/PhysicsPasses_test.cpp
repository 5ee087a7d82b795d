// The physics world's own versions of Bullet's passes over its objects must leave every body as
// Bullet's would: the same scene stepped in our world and in a bare Bullet world ends up the same,
// bit for bit, step after step.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/detail/World.h"

using engine::physics::BoundsMoved;
using engine::physics::Broadphase;
using engine::physics::DynamicsWorld;
using engine::physics::PairCache;

namespace {

// A world with what a Bullet world needs; `ours` picks the physics world's own kind.
struct Stage {
    explicit Stage(bool ours) : ours(ours) {
        if (ours) {
            broadphase = std::make_unique<Broadphase>(&pairs);
            world = std::make_unique<DynamicsWorld>(&dispatcher, static_cast<Broadphase*>(broadphase.get()),
                                                    &oursSolver, &configuration);
        } else {
            broadphase = std::make_unique<btDbvtBroadphase>();
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, broadphase.get(), &bareSolver, &configuration);
        }
        world->setGravity(btVector3(0, -9.81f, 0));
        world->setForceUpdateAllAabbs(false);
    }
    ~Stage() {
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }

    btRigidBody& Body(const char* name, float mass, const btVector3& at, const btQuaternion& turn = {0, 0, 0, 1}) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) box.calculateLocalInertia(mass, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &box, inertia));
        names.push_back(name);
        btRigidBody& b = *bodies.back();
        b.setWorldTransform(btTransform(turn, at));
        b.setInterpolationWorldTransform(b.getWorldTransform());
        return b;
    }
    btRigidBody& Kinematic(const char* name, const btVector3& at, const btQuaternion& turn, bool neverSleeps) {
        btRigidBody& b = Body(name, 0, at, turn);
        b.setCollisionFlags((b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
        if (neverSleeps) b.forceActivationState(DISABLE_DEACTIVATION);
        world->addRigidBody(&b);
        return b;
    }
    // Where our world's users place a body, they mark it placed; a bare world needs no mark.
    void Place(btRigidBody& b, const btTransform& to) {
        b.setWorldTransform(to);
        if (ours) BoundsMoved(b);
    }
    void GiveVelocity(btRigidBody& b, const btVector3& v) {
        b.setLinearVelocity(v);
        if (ours) BoundsMoved(b);
    }

    bool ours;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    PairCache pairs;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    engine::physics::Solver oursSolver;   // grows its lists ahead, which must change nothing
    btSequentialImpulseConstraintSolver bareSolver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btBoxShape floorShape{btVector3(20, 0.5f, 20)};
    btCollisionObject floor;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::string> names;
};

// Dynamic bodies falling onto a floor, one of them onto another, one left to fall asleep in the
// air; a static body; kinematic bodies moved every step, now and then, never, given a velocity,
// and one that may fall asleep. Each body stands alone but for the falling ones.
struct Scene {
    explicit Scene(bool ours) : stage(ours) {
        btDiscreteDynamicsWorld& w = *stage.world;
        stage.floor.setCollisionShape(&stage.floorShape);
        stage.floor.setWorldTransform(btTransform(btQuaternion(0, 0, 0, 1), btVector3(0, -0.5f, 0)));
        w.addCollisionObject(&stage.floor);
        const btQuaternion tilted(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f);
        w.addRigidBody(&stage.Body("falling", 1, btVector3(0, 3, 0), tilted));
        w.addRigidBody(&stage.Body("falling on it", 2, btVector3(0.2f, 5, 0.1f)));
        btRigidBody& drifting = stage.Body("drifting off to sleep", 1, btVector3(8, 30, 8));
        w.addRigidBody(&drifting);
        drifting.setGravity(btVector3(0, 0, 0));
        drifting.setFlags(drifting.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        drifting.setLinearVelocity(btVector3(0.01f, 0, 0));
        drifting.setDamping(0.5f, 0.5f);
        w.addRigidBody(&stage.Body("static", 0, btVector3(-8, 0.5f, -8)));
        walker = &stage.Kinematic("moved every step", btVector3(-8, 20, 8), tilted, true);
        pacer = &stage.Kinematic("moved now and then", btVector3(8, 20, -8), tilted, true);
        still = &stage.Kinematic("never moved", btVector3(-12, 20, -12), tilted, true);
        pushed = &stage.Kinematic("given a velocity", btVector3(12, 20, 12), tilted, true);
        sleeper = &stage.Kinematic("may fall asleep", btVector3(-12, 20, 12), tilted, false);
    }

    void Step(int n) {
        const float dt = n < 150 ? 1.f / 60 : 1.f / 50;   // a change of step is a step of its own
        const btQuaternion turn(btVector3(0, 1, 0), 0.01f * static_cast<float>(n));
        stage.Place(*walker, btTransform(turn, walker->getWorldTransform().getOrigin() + btVector3(0.05f, 0, 0)));
        if (n % 7 == 3) {
            stage.Place(*pacer, btTransform(turn, pacer->getWorldTransform().getOrigin() + btVector3(0, 0, 0.1f)));
            stage.world->updateAabbs();   // bounds made at its new pose before the step saves its move
        }
        if (n == 40 || n == 160) stage.GiveVelocity(*pushed, btVector3(3, 0, 0));
        if (n == 170) stage.Place(*sleeper, btTransform(turn, sleeper->getWorldTransform().getOrigin() + btVector3(1, 0, 0)));
        stage.world->stepSimulation(dt, 0, dt);
    }

    Stage stage;
    btRigidBody* walker = nullptr;
    btRigidBody* pacer = nullptr;
    btRigidBody* still = nullptr;
    btRigidBody* pushed = nullptr;
    btRigidBody* sleeper = nullptr;
};

bool Same(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

// The differences between the same body in two worlds, as text. A leaf's box is compared while
// `leaves`: Bullet moves a body that sleeps into its tree of fixed objects, with a box of its own.
std::string Differences(const btRigidBody& a, const btRigidBody& b, bool leaves) {
    std::string out;
    auto vectors = [&](const char* what, const btVector3& x, const btVector3& y) {
        for (int i = 0; i < 3; ++i)
            if (!Same(&x[i], &y[i], sizeof(float))) {
                out += std::string(" ") + what;
                return;
            }
    };
    auto transforms = [&](const char* what, const btTransform& x, const btTransform& y) {
        for (int r = 0; r < 3; ++r) vectors(what, x.getBasis()[r], y.getBasis()[r]);
        vectors(what, x.getOrigin(), y.getOrigin());
    };
    transforms("pose", a.getWorldTransform(), b.getWorldTransform());
    transforms("pose-moved-from", a.getInterpolationWorldTransform(), b.getInterpolationWorldTransform());
    vectors("velocity", a.getLinearVelocity(), b.getLinearVelocity());
    vectors("spin", a.getAngularVelocity(), b.getAngularVelocity());
    vectors("moved-velocity", a.getInterpolationLinearVelocity(), b.getInterpolationLinearVelocity());
    vectors("moved-spin", a.getInterpolationAngularVelocity(), b.getInterpolationAngularVelocity());
    vectors("force", a.getTotalForce(), b.getTotalForce());
    // The bounds the broadphase keeps: as the bounds pass made them, and the leaf's box around them.
    const auto* pa = static_cast<const btDbvtProxy*>(a.getBroadphaseHandle());
    const auto* pb = static_cast<const btDbvtProxy*>(b.getBroadphaseHandle());
    vectors("bounds-min", pa->m_aabbMin, pb->m_aabbMin);
    vectors("bounds-max", pa->m_aabbMax, pb->m_aabbMax);
    if (leaves) {
        vectors("leaf-min", pa->leaf->volume.Mins(), pb->leaf->volume.Mins());
        vectors("leaf-max", pa->leaf->volume.Maxs(), pb->leaf->volume.Maxs());
    }
    if (a.getActivationState() != b.getActivationState()) out += " activation";
    if (a.getDeactivationTime() != b.getDeactivationTime()) out += " time-at-rest";
    if (a.getHitFraction() != b.getHitFraction()) out += " hit-fraction";
    return out;
}

TEST(PhysicsPasses, EveryBodyEndsEachStepAsInABareBulletWorld) {
    Scene ours(true), bare(false);
    std::vector<bool> slept(ours.stage.bodies.size(), false);
    for (int n = 0; n < 200; ++n) {
        ours.Step(n);
        bare.Step(n);
        for (size_t i = 0; i < ours.stage.bodies.size(); ++i) {
            SCOPED_TRACE(ours.stage.names[i] + " after step " + std::to_string(n));
            slept[i] = slept[i] || bare.stage.bodies[i]->getActivationState() == ISLAND_SLEEPING;
            ASSERT_EQ(Differences(*ours.stage.bodies[i], *bare.stage.bodies[i], !slept[i]), "");
        }
    }
    // The scene did what it was made for.
    const btRigidBody& drifting = *bare.stage.bodies[2];
    EXPECT_EQ(drifting.getActivationState(), ISLAND_SLEEPING);
    EXPECT_EQ(bare.sleeper->getActivationState(), ISLAND_SLEEPING);   // and was not given its move
    EXPECT_EQ(bare.sleeper->getLinearVelocity(), btVector3(0, 0, 0));
    EXPECT_LT(bare.stage.bodies[0]->getWorldTransform().getOrigin().y(), 1.f);
    EXPECT_GT(bare.stage.bodies[1]->getWorldTransform().getOrigin().y(), 1.f);   // on the other
}

}  // namespace
