#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace hunt {

// A trigger that takes away animals straying into it; their spawner replaces them later.
class AnimalBlockZone : public engine::Behaviour {
    ENGINE_TYPE(AnimalBlockZone, engine::Behaviour)
public:
    int32_t mask = 0;
    bool logCollisions = false;

    static void Describe(engine::FieldTable<AnimalBlockZone>& t) {
        t.Field("mask", &AnimalBlockZone::mask);
        t.Field("logCollisions", &AnimalBlockZone::logCollisions);
    }

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace hunt
