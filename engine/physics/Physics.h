#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// The nearest hit of a ray.
struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};   // unit length, facing the ray
    float distance = 0;        // from the ray's origin
    Ref<Collider> collider;

    Rigidbody* rigidbody() const;   // the collider's body, or null
    Transform* transform() const;   // the body's transform when there is one, else the collider's
};

// Queries and settings of the current runtime's physics world.
//
// Ray casts: the nearest collider along the ray within `maxDistance` (infinity allowed) whose
// object's layer is in `layerMask`; triggers are hit too; a ray never hits a collider it starts
// inside (nor the back faces of meshes and terrains); a zero or non-finite direction hits nothing.
// Overlaps: every collider whose shape touches the sphere, in creation order.
class Physics {
public:
    static constexpr int AllLayers = ~0;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hitInfo,
                        float maxDistance = Math::Infinity, int layerMask = AllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Math::Infinity,
                        int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = Math::Infinity,
                        int layerMask = AllLayers);
    // Every collider along the ray, nearest first (one hit each).
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Math::Infinity, int layerMask = AllLayers);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = AllLayers);

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void gravity(const Vector3& value);

    // Applies transform writes to the bodies and colliders now instead of at the next step.
    static void SyncTransforms();
};

}  // namespace engine
