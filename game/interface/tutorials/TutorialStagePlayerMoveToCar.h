/*
 * Swaps the inherited distance test for the player controller's own check of whether the car is
 * near, so distanceTreshold has no effect here; target still places the marker.
 */
#pragma once
#include "game/hunt/player/PlayerController.h"
#include "game/interface/tutorials/TutorialStagePlayerMove.h"

namespace hunt {

// Completes once the player stands near the car.
class TutorialStagePlayerMoveToCar : public TutorialStagePlayerMove {
    ENGINE_TYPE(TutorialStagePlayerMoveToCar, TutorialStagePlayerMove)
public:
    static void Describe(engine::FieldTable<TutorialStagePlayerMoveToCar>&) {}

protected:
    bool Reached() const override {
        const PlayerController* player = fps();
        return player && player->IsPlayerCarNear();
    }
};

}  // namespace hunt
