/*
 * Turns hits on animals that are dead into achievement calls: the kind picks the group, the group
 * gives the ids, and the front sends them. A missing front, table or group ends it quietly.
 */
#include "game/services/gameservices/ServiceAchievements.h"

#include "game/hunt/animals/Animal.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/services/gameservices/GameServicesInstance.h"
#include "game/services/gameservices/KillAchievements.h"

namespace hunt {

void ServiceAchievements::OnEnable() {
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([](Animal& a, Bullet& b) { OnAnimalHit(a, b); }));
}

void ServiceAchievements::OnDisable() { subscriptions.clear(); }

void ServiceAchievements::OnAnimalHit(Animal& animal, Bullet&) {
    if (!animal.IsDead()) return;   // the bus's hit always carries its bullet: trap kills never come here
    auto* front = GameServicesInstance::Instance();
    if (!front) return;
    const auto* table = KillAchievements::Get();
    const KillGroup* group = table ? table->Find(animal.animalType) : nullptr;
    if (!group) return;
    // No kill count is kept here: ten kills send ten single steps to each of these five ids, and
    // ten unlocks of `firstKill`.
    for (const auto* id : {&group->level1, &group->level2, &group->level3, &group->level4, &group->topTier})
        front->IncrementAchievement(*id, 1);
    front->UnlockAchievement(group->firstKill);
}

}  // namespace hunt
