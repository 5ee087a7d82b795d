#pragma once
#include "engine/core/Behaviour.h"

namespace hunt {

// Moves its object along its own forward axis while the right or left key is held.
class Move : public engine::Behaviour {
    ENGINE_TYPE(Move, engine::Behaviour)
public:
    int speed = 10;

    static void Describe(engine::FieldTable<Move>& t) { t.Field("speed", &Move::speed); }

protected:
    void Update() override;
};

}  // namespace hunt
