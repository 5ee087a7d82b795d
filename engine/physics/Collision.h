#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};   // pointing away from the other collider, toward this one
    float separation = 0;       // negative while the shapes overlap
};

// A contact as one side sees it, passed to OnCollisionEnter of that side's components.
struct Collision {
    Ref<Collider> collider;        // the other collider
    Ref<Rigidbody> rigidbody;      // the body it is part of, or none
    Ref<Collider> thisCollider;    // this side's collider
    Vector3 relativeVelocity{0, 0, 0};   // this side's velocity minus the other's, as they met
    std::vector<ContactPoint> contacts;

    // The other side's object: its body's object when it has a body, else the collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
