/*
 * Fills the type registry with the collider base, its five concrete shapes, the rigid body, the
 * joint and the mesh in a single call. A physics component added later needs its own line here
 * before data can name it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/core/Type.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace engine {

void RegisterPhysicsTypes() {
    TypeRegistry::Add<Collider>();
    TypeRegistry::Add<BoxCollider>();
    TypeRegistry::Add<SphereCollider>();
    TypeRegistry::Add<CapsuleCollider>();
    TypeRegistry::Add<MeshCollider>();
    TypeRegistry::Add<TerrainCollider>();
    TypeRegistry::Add<Rigidbody>();
    TypeRegistry::Add<ConfigurableJoint>();
    TypeRegistry::Add<Mesh>();
}

}  // namespace engine
