#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace hunt {

// An older hit-point holder: plays its death animation once its points run out.
class Status2 : public engine::Behaviour {
    ENGINE_TYPE(Status2, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Myself;   // the object with the animation
    int hp = 100;

    void ApplyDamage(int damage, engine::Vector3 velocity);

    static void Describe(engine::FieldTable<Status2>& t) {
        t.Field("Myself", &Status2::Myself).Field("hp", &Status2::hp);
    }
};

}  // namespace hunt
