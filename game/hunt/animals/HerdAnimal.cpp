/*
 * Adds herd behaviour to the base animal. Waking gathers animals of the same type and takes the
 * first as leader; later target updates pull stragglers toward it. Entering a chase with a target
 * passes both to the living members.
 */
#include "game/hunt/animals/HerdAnimal.h"

#include "engine/core/Runtime.h"
#include "game/hunt/animals/AnimalZone.h"

namespace hunt {

void HerdAnimal::Awake() {
    Animal::Awake();
    leader = false;
    std::vector<HerdAnimal*> candidates;
    if (auto* zone = Zone())
        candidates = zone->GetComponentsInChildren<HerdAnimal>(false);
    else
        candidates = engine::FindObjectsOfType<HerdAnimal>();
    herd.clear();
    bool listed = false;
    for (auto* other : candidates) {
        if (other != this && other->animalType != animalType) continue;   // a dead member counts too
        herd.emplace_back(other);
        listed = listed || other == this;
    }
    // Added last, so an unlisted animal leads only when no other was found.
    if (!listed) herd.emplace_back(this);   // the list always holds the animal itself
    herdLeaderRef = herd.front();
    leader = herdLeaderRef == this;
}

void HerdAnimal::UpdateTargetPosition() {
    auto* head = herdLeaderRef.Get();
    // With a radius of 200, an animal 250 away heads for the leader; at exactly 200 it picks its
    // target as usual.
    if (!leader && head && engine::Vec::Distance(head->transform().position(), myTransform->position()) > herdRadius) {
        targetPosition = head->transform().position();
        return;
    }
    Animal::UpdateTargetPosition();
}

void HerdAnimal::ChangeStage(AnimalStage newStage) {
    Animal::ChangeStage(newStage);
    if (newStage != AnimalStage::ATTACK_RUN || IsDead() || !Target()) return;
    for (auto& entry : herd) {
        auto* member = entry.Get();
        // A dead member is a carcass, not a hunter.
        if (!member || member->IsDead() || member->Stage() == AnimalStage::ATTACK_RUN) continue;
        if (!Target()) break;
        member->SetTarget(Target());
        // This call spreads the chase from the member in turn; skipping those already in
        // ATTACK_RUN stops it going round.
        member->ChangeStage(AnimalStage::ATTACK_RUN);
    }
}

}  // namespace hunt
