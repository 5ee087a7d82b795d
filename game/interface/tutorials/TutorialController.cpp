/*
 * Walks through the stages in order: the current stage's button is copied onto the overlay, a
 * press on the copy calls CompleteStage, and ShowCurrent either shows the next stage or finishes
 * once the index has left the list. StartTutorial takes the back key and remembers its earlier
 * state. Finish, OnDisable and OnDestroy all return it through GiveBackKey, so whichever comes
 * first restores it.
 */
#include "game/interface/tutorials/TutorialController.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/tutorials/TutorialButton.h"
#include "game/interface/tutorials/TutorialCanvas.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {
namespace {
constexpr const char* kNoCanvas = "Garage tutorial: no tutorial canvas in the scene, steps are not highlighted";
}  // namespace

void TutorialController::StartTutorial() {
    if (IsActive()) return;
    TutorialBehaviour::StartTutorial();
    // The old state is saved only when the key is not already held. Saving it again would record
    // the false written below, and the key would stay off after the tutorial.
    if (!holdsBackKey) {
        backKeyWas = BackButton::IsActive;
        holdsBackKey = true;
    }
    BackButton::IsActive = false;
    currentStage = 0;
    if (!canvas()) engine::Log::Warning(kNoCanvas);
    ShowCurrent();
}

void TutorialController::CompleteStage() {
    if (!IsActive()) return;
    if (currentStage >= 0 && currentStage < static_cast<int>(stages.size()))
        SetStageActive(stages[static_cast<size_t>(currentStage)], false);
    ++currentStage;
    ShowCurrent();
}

// With three stages, completing index 2 moves currentStage to 3, which is outside the list, so the
// tutorial finishes. An empty list finishes as soon as it starts.
void TutorialController::ShowCurrent() {
    if (currentStage >= 0 && currentStage < static_cast<int>(stages.size()))
        SetStageActive(stages[static_cast<size_t>(currentStage)], true);
    else
        Finish();
}

// Switching off hides only the stage's own UI; the copied button stays on the overlay until the
// next stage clears it.
void TutorialController::SetStageActive(Stage& stage, bool on) {
    if (!on) {
        if (engine::GameObject* ui = stage.stageUI.Get()) ui->SetActive(false);
        return;
    }
    if (TutorialCanvas* overlay = canvas()) {
        overlay->ClearCanvas();
        engine::GameObject* button = stage.nextStageButton.Get();
        overlay->ShowTutorialUI(button);
        GUIGroup* group = overlay->overlay.Get();
        if (button && group) {
            // Each button once, even when a tutorial marker sits on it too.
            std::unordered_set<engine::ui::Button*> wired;
            auto wire = [&](engine::ui::Button* b) {
                if (b && b->gameObject().activeInHierarchy() && wired.insert(b).second)
                    b->onClick.AddListener([this] { CompleteStage(); });
            };
            for (engine::ui::Button* b : group->gameObject().GetComponentsInChildren<engine::ui::Button>(false)) wire(b);
            for (TutorialButton* marker : group->gameObject().GetComponentsInChildren<TutorialButton>(false)) wire(marker->button());
        }
    }
    if (engine::GameObject* ui = stage.stageUI.Get()) ui->SetActive(true);
}

void TutorialController::Finish() {
    // The call must name the base class: CompleteTutorial is overridden here with an empty body,
    // so a plain call would do nothing.
    TutorialBehaviour::CompleteTutorial();
    SendAnalyticsEvent(AnalyticsEvent::FINISH_GARAGE_TUTORIAL);
    if (TutorialCanvas* overlay = canvas()) overlay->HideTutorialUI();
    GiveBackKey();
}

// Acts once per hold, so an OnDisable or OnDestroy after Finish does not overwrite a back key
// state that was set in the meantime.
void TutorialController::GiveBackKey() {
    if (!holdsBackKey) return;
    holdsBackKey = false;
    BackButton::IsActive = backKeyWas;
}

void TutorialController::OnDisable() {
    TutorialBehaviour::OnDisable();
    GiveBackKey();
}

void TutorialController::OnDestroy() {
    TutorialBehaviour::OnDestroy();
    GiveBackKey();
}

}  // namespace hunt
