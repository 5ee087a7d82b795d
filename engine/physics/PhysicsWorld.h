#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsLayers.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class ConfigurableJoint;
class Rigidbody;

// The physics of one runtime, on Bullet: made on first use through the runtime's services and
// hooked into its fixed steps. Each fixed step (after the components' physics steps):
//  1. game changes reach Bullet: new and removed colliders, bodies and joints, transforms written
//     by game code (a teleport), layer changes, forces; the transform listener names what changed,
//     so a collider under nothing that changed costs nothing;
//  2. one Bullet step of exactly the fixed delta;
//  3. dynamic bodies' poses are written to their transforms, parents before children;
//  4. trigger pairs (exact shapes, tested on Bullet's broadphase pairs at the poses the step ended
//     with) and contacts are compared with the last step's, and enter, stay,
//     exit and contact-enter are delivered to the components of each collider's object and of its
//     body's object, both sides, each call re-checked for liveness.
// A collider that is disabled, deactivated or destroyed sends exit to its partners at once.
// Trigger pairs need a rigid body on at least one side and follow the layer matrix; the colliders
// of one body never pair. The same steps in two fresh worlds give the same results.
class PhysicsWorld final : public RuntimeService {
public:
    PhysicsWorld();   // hooks itself into the current runtime's fixed steps
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Get();    // of the current runtime, made on first use
    static PhysicsWorld* Find();   // null while there is none

    Vector3 gravity() const;
    void gravity(const Vector3& value);
    PhysicsLayers& layers();
    const PhysicsLayers& layers() const;

    void Step(float dt);
    void SyncTransforms();

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask);

    // The Bullet world underneath, for benchmarks and diagnostics; game code never needs it.
    btDiscreteDynamicsWorld& bulletWorld();
    // How many shapes the colliders alike (boxes, spheres, capsules of one size on one layer) share.
    size_t SharedShapeCount();

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class ConfigurableJoint;

    void Add(Collider& c);
    void Remove(Collider& c, bool sendExits = true);
    void Changed(Collider& c);
    void Add(Rigidbody& rb);
    void Remove(Rigidbody& rb);
    void Changed(Rigidbody& rb);    // mass or kinematic: the body is rebuilt
    void Settings(Rigidbody& rb);   // gravity or constraints: applied at once
    void Moved(Rigidbody& rb);      // its transform was set: the body follows at once
    void Add(ConfigurableJoint& j);
    void Remove(ConfigurableJoint& j);
    void Changed(ConfigurableJoint& j);

    std::unique_ptr<Impl> impl;
    Runtime* runtime = nullptr;
};

}  // namespace engine
