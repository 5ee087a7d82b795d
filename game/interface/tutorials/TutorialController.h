#pragma once
#include <vector>

#include "engine/core/FieldTable.h"
#include "game/interface/tutorials/TutorialBehaviour.h"

namespace hunt {

// The garage tutorial: one step per highlighted garage button, copied onto the overlay; pressing
// the copy moves on. The back key does nothing while it runs.
class TutorialController : public TutorialBehaviour {
    ENGINE_TYPE(TutorialController, TutorialBehaviour)
public:
    struct Stage {
        engine::Ref<engine::GameObject> nextStageButton;
        engine::Ref<engine::GameObject> stageUI;

        static void Describe(engine::FieldTable<Stage>& t) {
            t.Field("nextStageButton", &Stage::nextStageButton).Field("stageUI", &Stage::stageUI);
        }
    };

    std::vector<Stage> stages;
    int currentStage = 0;

    void StartTutorial() override;
    // Without stage components the base start would end the tutorial at once: the steps end it.
    void CompleteTutorial() override {}
    // Ignored once the last step is done.
    void CompleteStage();

    static void Describe(engine::FieldTable<TutorialController>& t) {
        t.Field("stages", &TutorialController::stages).Field("currentStage", &TutorialController::currentStage);
        t.Method("CompleteStage", &TutorialController::CompleteStage);
    }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowCurrent();
    void SetStageActive(Stage& stage, bool on);
    void Finish();
    void GiveBackKey();

    bool holdsBackKey = false;
    bool backKeyWas = true;   // the back key's state when the tutorial took it
};

}  // namespace hunt
