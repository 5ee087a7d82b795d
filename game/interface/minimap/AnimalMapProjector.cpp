#include "game/interface/minimap/AnimalMapProjector.h"

#include "game/hunt/animals/Animal.h"

namespace hunt {

void AnimalMapProjector::OnEnable() {
    MapProjectable::OnEnable();
    animalRef = GetComponent<Animal>();
    // Quest targets are marked once the quests catalogue is part of the game.
    isQuestTarget = false;
}

void AnimalMapProjector::OnDisable() {
    MapProjectable::OnDisable();
    animalRef = nullptr;
}

void AnimalMapProjector::FixedUpdate() {
    auto* a = animalRef.Get();
    auto* icon = image();
    if (!a || !icon) return;
    icon->color = (isQuestTarget ? questTargetColor : color).Evaluate(a->HealthFraction());
    holdInMap = a->IsDead();
}

}  // namespace hunt
