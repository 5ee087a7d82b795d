#pragma once
#include "engine/core/Behaviour.h"

namespace engine::kits {

// The creature package's control component, as far as hits reach it: it takes damage as a float
// and handles it by its own rules (here: health, then death and removal after `removeDelay`).
class CreatureControl : public Behaviour {
    ENGINE_TYPE(CreatureControl, Behaviour)
public:
    float health = 100;
    float removeDelay = 5;

    virtual void ApplyDamage(float damage);
    bool dead() const { return health <= 0; }
    float damageTaken() const { return taken; }

    static void Describe(FieldTable<CreatureControl>& t) {
        t.Field("health", &CreatureControl::health);
        t.Field("removeDelay", &CreatureControl::removeDelay);
    }

private:
    float taken = 0;
};

}  // namespace engine::kits
