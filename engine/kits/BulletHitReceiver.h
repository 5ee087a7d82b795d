#pragma once
#include "engine/core/Behaviour.h"
#include "engine/physics/Physics.h"

namespace engine::kits {

class KitBullet;

// A collider's component that the bullet-camera kit's bullets report their hits to.
class BulletHitReceiver : public Behaviour {
    ENGINE_TYPE(BulletHitReceiver, Behaviour)
public:
    virtual void OnHit(const RaycastHit& hit, KitBullet& bullet) = 0;
};

}  // namespace engine::kits
