/*
 * Tints an animal's map icon by its health on each fixed step, while MapProjectable registers and
 * releases that icon. Enabling caches the animal and the quest flag that picks the gradient.
 */
#include "game/interface/minimap/AnimalMapProjector.h"

#include "game/hunt/animals/Animal.h"
#include "game/interface/quests/Quests.h"

namespace hunt {

void AnimalMapProjector::OnEnable() {
    MapProjectable::OnEnable();
    animalRef = GetComponent<Animal>();
    // Decided once per enabling: a quest taken meanwhile shows from the next one.
    const Quests* quests = Quests::Instance();
    const Quest* active = quests ? quests->ActiveQuest() : nullptr;
    isQuestTarget = active && animalRef && active->IsTarget(animalRef->animalType);
}

void AnimalMapProjector::OnDisable() {
    MapProjectable::OnDisable();
    animalRef = nullptr;
}

void AnimalMapProjector::FixedUpdate() {
    auto* a = animalRef.Get();
    auto* icon = image();
    // The icon is null until a map takes this object on, which can be after enabling.
    if (!a || !icon) return;
    icon->color = (isQuestTarget ? questTargetColor : color).Evaluate(a->HealthFraction());
    holdInMap = a->IsDead();
}

}  // namespace hunt
