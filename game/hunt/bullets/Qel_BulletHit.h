#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/kits/BulletHitReceiver.h"

namespace hunt {

class Bullet;

// A hit zone for the bullet-camera kit's bullets; its receiver turns the hits into damage.
class Qel_BulletHit : public engine::kits::BulletHitReceiver {
    ENGINE_TYPE(Qel_BulletHit, engine::kits::BulletHitReceiver)
public:
    enum class HitType : int32_t { BODY = 0, HEAD = 1, LEG = 2, HAND = 3, DEFAULT = 4 };
    using HitDelegate = engine::Event<Qel_BulletHit&, engine::Vector3, engine::kits::KitBullet&>;

    HitType hitType = HitType::DEFAULT;
    float damageMultiplier = 1;
    engine::Ref<engine::GameObject> ParticleHit;
    engine::Ref<engine::GameObject> DecayFX;
    float DecayDuration = 10;
    HitDelegate onHit{"Qel_BulletHit.onHit"};

    // The object of the nearest receiver above, which the kit's camera follows.
    engine::GameObject* RootObject() const;

    void OnHit(const engine::RaycastHit& hit, engine::kits::KitBullet& bullet) override;
    void OnHit(engine::Vector3 hitPoint, Bullet& bullet);   // our own bullets do not use this path

    static void Describe(engine::FieldTable<Qel_BulletHit>& t) {
        t.Field("hitType", &Qel_BulletHit::hitType);
        t.Field("damageMultiplier", &Qel_BulletHit::damageMultiplier);
        t.Field("ParticleHit", &Qel_BulletHit::ParticleHit);
        t.Field("DecayFX", &Qel_BulletHit::DecayFX);
        t.Field("DecayDuration", &Qel_BulletHit::DecayDuration);
    }
};

}  // namespace hunt
