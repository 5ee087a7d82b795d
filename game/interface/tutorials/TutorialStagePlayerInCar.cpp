/*
 * Marks the spawned car and completes when the global in-car event reports the player as seated;
 * the same event with false, for not seated, is ignored.
 */
#include "game/interface/tutorials/TutorialStagePlayerInCar.h"

#include "game/hunt/events/GlobalEvents.h"

namespace hunt {

void TutorialStagePlayerInCar::Activate() {
    TutorialStage::Activate();
    car = SpawnedCar();
    if (engine::kits::CarController* c = car.Get()) AddMarker(&c->gameObject(), textId);
    inCar = GlobalEvents::onPlayerInCar.Subscribe([this](bool seated) {
        if (seated) Complete();
    });
}

void TutorialStagePlayerInCar::Complete() {
    if (!IsActive()) return;
    TutorialStage::Complete();
    RemoveMarker();
    inCar.Reset();
}

}  // namespace hunt
