/*
 * Marks the target and measures the car's distance to it on every physics step while the stage is
 * active.
 */
#include "game/interface/tutorials/TutorialStageCarMove.h"

#include "engine/core/Transform.h"

namespace hunt {

void TutorialStageCarMove::Activate() {
    TutorialStage::Activate();
    AddMarker(target.Get(), textId);
    // Taken once per activation, so a car that is spawned later is not the one measured.
    car = SpawnedCar();
}

void TutorialStageCarMove::Complete() {
    if (!IsActive()) return;
    RemoveMarker();
    TutorialStage::Complete();
}

void TutorialStageCarMove::FixedUpdate() {
    if (!IsActive()) return;
    const engine::GameObject* point = target.Get();
    const engine::kits::CarController* driven = car.Get();
    if (point && driven && glm::distance(point->transform().position(), driven->transform().position()) < distanceTreshold)
        Complete();
}

}  // namespace hunt
