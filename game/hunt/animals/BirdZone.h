#pragma once
#include "game/hunt/animals/AnimalZone.h"

namespace hunt {

// A box of radius × height × radius around the center where birds fly.
class BirdZone : public AnimalZone {
    ENGINE_TYPE(BirdZone, AnimalZone)
public:
    float height = 10;

    engine::Vector3 RandomPosition() override;

    static void Describe(engine::FieldTable<BirdZone>& t) { t.Field("height", &BirdZone::height); }
};

}  // namespace hunt
