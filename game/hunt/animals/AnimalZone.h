#pragma once
#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"

namespace hunt {

// The area an animal wanders in: animals under it take their random points from it.
class AnimalZone : public engine::Behaviour {
    ENGINE_TYPE(AnimalZone, engine::Behaviour)
public:
    engine::Ref<engine::Transform> center;   // the zone's own transform when none is set
    float radius = 200;

    virtual engine::Vector3 RandomPosition();
    bool IsOutOfZone(const engine::Transform& t) const;

    static void Describe(engine::FieldTable<AnimalZone>& t) {
        t.Field("center", &AnimalZone::center);
        t.Field("radius", &AnimalZone::radius);
    }

protected:
    engine::Vector3 CenterPosition() const;
};

}  // namespace hunt
