#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::kits {

// The bullet-camera kit's bullet: flies straight at `speed`, and on the first collider its path
// meets tells every BulletHitReceiver there, then destroys itself.
class KitBullet : public Behaviour {
    ENGINE_TYPE(KitBullet, Behaviour)
public:
    int damage = 20;
    int hitForce = 5;
    float speed = 300;
    float lifeTime = 10;
    int hitMask = ~0;
    Ref<GameObject> hitSound;   // played where it hits, by whoever handles the hit

    Vector3 forward() const { return transform().forward(); }

    static void Describe(FieldTable<KitBullet>& t) {
        t.Field("damage", &KitBullet::damage);
        t.Field("hitForce", &KitBullet::hitForce);
        t.Field("speed", &KitBullet::speed);
        t.Field("lifeTime", &KitBullet::lifeTime);
        t.Field("hitMask", &KitBullet::hitMask);
        t.Field("hitSound", &KitBullet::hitSound);
    }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool done = false;
};

}  // namespace engine::kits
