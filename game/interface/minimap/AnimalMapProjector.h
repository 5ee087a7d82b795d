#pragma once
#include "engine/math/Gradient.h"
#include "game/interface/minimap/MapProjectable.h"

namespace hunt {

class Animal;

// An animal's minimap icon, coloured by its health (in the quest colours while it is the active
// quest's target) and kept on the map's rim once it is dead.
class AnimalMapProjector : public MapProjectable {
    ENGINE_TYPE(AnimalMapProjector, MapProjectable)
public:
    engine::Gradient questTargetColor;
    bool isQuestTarget = false;

    Animal* animal() const { return animalRef.Get(); }

    static void Describe(engine::FieldTable<AnimalMapProjector>& t) {
        t.Field("questTargetColor", &AnimalMapProjector::questTargetColor);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    engine::Ref<Animal> animalRef;
};

}  // namespace hunt
