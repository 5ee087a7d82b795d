#pragma once
#include "engine/math/Math.h"
#include "game/hunt/bullets/HitType.h"
#include "game/hunt/events/InteractiveObject.h"

namespace engine {
class Rigidbody;
}

namespace hunt {

// What hit zones and gunshots need of an animal.
class AnimalBehaviour : public InteractiveObject {
    ENGINE_TYPE(AnimalBehaviour, InteractiveObject)
public:
    virtual void OnShootNear(engine::Vector3 direction) = 0;
    // Bullet damage through a hit zone.
    virtual void OnHit(HitType type, int damage, engine::Vector3 velocity) = 0;
    // A body striking a hit zone.
    virtual void OnHit(engine::Rigidbody& body) = 0;
};

}  // namespace hunt
