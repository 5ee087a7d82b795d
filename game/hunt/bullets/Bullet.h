#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {
class Rigidbody;
}

namespace hunt {

class AnimalHit;
class GunBehaviour;

// A fired bullet: looks one ray ahead each physics step; a hit zone gets its damage, anything
// else is a miss; either way it leaves an impact effect and destroys itself.
class Bullet : public engine::Behaviour {
    ENGINE_TYPE(Bullet, engine::Behaviour)
public:
    float lifeTime = 60;
    int32_t damage = 0;
    float penetrationValue = 1;
    float forwardRayWidth = 30;
    int32_t collisionMask = 0;
    engine::Ref<engine::GameObject> groundHitParticle;
    engine::Ref<engine::GameObject> hitParticle;

    void SetOwner(GunBehaviour* gun);
    GunBehaviour* owner() const;
    // Its own damage plus its gun's while the gun is alive.
    int Damage() const;

    bool wasHit() const { return hitDone; }
    AnimalHit* bulletHit() const { return zone.Get(); }
    const engine::RaycastHit& hit() const { return lastHit; }

    static void Describe(engine::FieldTable<Bullet>& t) {
        t.Field("lifeTime", &Bullet::lifeTime);
        t.Field("damage", &Bullet::damage);
        t.Field("penetrationValue", &Bullet::penetrationValue);
        t.Field("forwardRayWidth", &Bullet::forwardRayWidth);
        t.Field("collisionMask", &Bullet::collisionMask);
        t.Field("groundHitParticle", &Bullet::groundHitParticle);
        t.Field("hitParticle", &Bullet::hitParticle);
    }

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    void SpawnEffect(const engine::Ref<engine::GameObject>& effect, const char* which);

    engine::Ref<AnimalHit> zone;
    engine::RaycastHit lastHit;
    bool hitDone = false;
    engine::Ref<GunBehaviour> ownerGun;
    engine::Ref<engine::Rigidbody> body;
};

}  // namespace hunt
