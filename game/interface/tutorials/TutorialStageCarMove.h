#pragma once
#include <string>

#include "engine/kits/CarController.h"
#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

// Completes once the spawned car is driven closer than `distanceTreshold` to `target`, checked on
// physics steps.
class TutorialStageCarMove : public TutorialStage {
    ENGINE_TYPE(TutorialStageCarMove, TutorialStage)
public:
    engine::Ref<engine::GameObject> target;
    std::string textId;
    float distanceTreshold = 1;
    engine::Ref<engine::kits::CarController> car;

    void Activate() override;
    void Complete() override;

    static void Describe(engine::FieldTable<TutorialStageCarMove>& t) {
        t.Field("target", &TutorialStageCarMove::target).Field("textId", &TutorialStageCarMove::textId);
        t.Field("distanceTreshold", &TutorialStageCarMove::distanceTreshold);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace hunt
