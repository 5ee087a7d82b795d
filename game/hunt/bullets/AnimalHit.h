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

    // A body that keeps touching (its contact lost for a step and found again) strikes once.
    static constexpr float SAME_TOUCH_SECONDS = 0.25f;

    static void Describe(engine::FieldTable<AnimalHit>& t) { t.Field("type", &AnimalHit::type); }

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    struct Touch {
        engine::ObjectId body;
        float lastSeen;
    };
    std::vector<Touch> touches;
};

}  // namespace hunt
