/*
 * Marks the target animal and listens for global hit and pickup events, completing the stage when
 * one of them concerns that animal and its flag is set.
 */
#include "game/interface/tutorials/TutorialStageAnimal.h"

#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

void TutorialStageAnimal::Activate() {
    TutorialStage::Activate();
    if (Animal* animal = target.Get()) AddMarker(&animal->gameObject(), targetTextId);
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalHit.Subscribe([this](Animal& a, Bullet&) {
        // A hit that only wounds does not count: the target must already be dead when the event
        // arrives.
        if (kill && &a == target.Get() && a.IsDead()) Complete();
    }));
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([this](Animal& a) {
        if (grab && &a == target.Get()) Complete();
    }));
}

void TutorialStageAnimal::Complete() {
    if (!IsActive()) return;
    RemoveMarker();
    TutorialStage::Complete();
    subscriptions.clear();
}

}  // namespace hunt
