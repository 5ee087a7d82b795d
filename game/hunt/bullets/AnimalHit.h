#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/hunt/bullets/HitType.h"

namespace hunt {

class Animal;
class Bullet;

// A hit zone: a collider on an animal's body part. Bullets hand it their damage, and bodies
// that strike it deal collision damage.
class AnimalHit : public engine::Behaviour {
    ENGINE_TYPE(AnimalHit, engine::Behaviour)
public:
    using HitType = hunt::HitType;

    HitType type = HitType::BODY;

    Animal* animal() const;   // the Animal among its parents
    void OnHit(Bullet& bullet, engine::Vector3 velocity);

    static void Describe(engine::FieldTable<AnimalHit>& t) { t.Field("type", &AnimalHit::type); }

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace hunt
