#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace hunt {

// An older creature that runs from one random point to the next.
class Enemy : public engine::Behaviour {
    ENGINE_TYPE(Enemy, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> Myself;   // the object with the animation
    float Speed = 3;
    engine::Vector3 targetPosition{0, 0, 0};
    int timethink = 0;   // frames until a new target

    static void Describe(engine::FieldTable<Enemy>& t) {
        t.Field("Myself", &Enemy::Myself).Field("Speed", &Enemy::Speed);
        t.Field("targetPosition", &Enemy::targetPosition).Field("timethink", &Enemy::timethink);
    }

protected:
    void Start() override { Run(); }
    void Update() override { Run(); }

private:
    void Run();
};

}  // namespace hunt
