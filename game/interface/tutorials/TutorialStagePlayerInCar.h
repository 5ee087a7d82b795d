/*
 * Declares a stage that waits for an event instead of polling.
 */
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/kits/CarController.h"
#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

// Completes once the player gets into the spawned car.
class TutorialStagePlayerInCar : public TutorialStage {
    ENGINE_TYPE(TutorialStagePlayerInCar, TutorialStage)
public:
    std::string textId;
    // Filled from the spawn point at each activation and not described as a field, unlike textId.
    engine::Ref<engine::kits::CarController> car;

    void Activate() override;
    void Complete() override;

    static void Describe(engine::FieldTable<TutorialStagePlayerInCar>& t) {
        t.Field("textId", &TutorialStagePlayerInCar::textId);
    }

private:
    // Its handler captures this stage; Complete resets it.
    engine::Subscription inCar;
};

}  // namespace hunt
