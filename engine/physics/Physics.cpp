/*
 * Gives game code a static front to the physics world and resolves the objects behind a hit or a
 * contact. Each static call fetches the current world and forwards to it, so no state is kept
 * here. Hits and contacts hold references, and their accessors return null when the collider or
 * body they need is absent.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Looked up at the time of the call, so the answer follows later changes to the hierarchy or to
// which bodies are enabled.
Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider.Get();
    return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return &rb->transform();
    Collider* c = collider.Get();
    return c ? &c->transform() : nullptr;
}

// Unlike a ray hit, this uses the body stored in the contact and does not search the parents
// again.
GameObject* Collision::gameObject() const {
    if (Rigidbody* rb = rigidbody.Get()) return &rb->gameObject();
    Collider* c = collider.Get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? &go->transform() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo, float maxDistance,
                      int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, &hitInfo);
}

// The null hit pointer asks only whether something was hit.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    return PhysicsWorld::Get().Raycast(origin, direction, maxDistance, layerMask, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, int layerMask) {
    return PhysicsWorld::Get().Raycast(ray.origin, ray.direction, maxDistance, layerMask, &hitInfo);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    return PhysicsWorld::Get().OverlapSphere(position, radius, layerMask);
}

// The setting lives in the world's layer table, so it belongs to the current world and not to this
// class.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().layers().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().layers().GetIgnoreLayerCollision(layer1, layer2);
}

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }

void Physics::gravity(const Vector3& value) { PhysicsWorld::Get().gravity(value); }

void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace engine
