/*
 * Turns stage completions into a chain: RunStage subscribes to one stage and activates it, and its
 * completion calls OnStageComplete, which runs the next stage or finishes. Only the viewed flag is
 * saved, so a tutorial left half way begins again at its first stage.
 */
#include "game/interface/tutorials/TutorialBehaviour.h"

#include "engine/core/Runtime.h"
#include "engine/data/Prefs.h"
#include "game/interface/tutorials/TutorialCanvas.h"

namespace hunt {

void TutorialBehaviour::Awake() {
    overlayCanvas = engine::FindObjectOfType<TutorialCanvas>();
    tutorialStages.clear();
    for (TutorialStage* stage : GetComponentsInChildren<TutorialStage>(false)) tutorialStages.emplace_back(stage);
    events.init.Invoke();
}

void TutorialBehaviour::Start() {
    if (runOnStart && NeedToStart()) StartTutorial();
}

TutorialCanvas* TutorialBehaviour::canvas() const { return overlayCanvas.Get(); }

bool TutorialBehaviour::IsViewed() const { return IsTutorialViewed(prefsTag); }
void TutorialBehaviour::IsViewed(bool viewed) { engine::Prefs::Current().SetInt(prefsTag, viewed ? 1 : 0); }

// Only 1 counts as viewed; a key that was never saved reads as 0.
bool TutorialBehaviour::IsTutorialViewed(const std::string& id) { return engine::Prefs::Current().GetInt(id, 0) == 1; }

TutorialStage* TutorialBehaviour::Current() const {
    if (currentStageIndex < 0 || currentStageIndex >= StagesCount()) return nullptr;
    return tutorialStages[static_cast<size_t>(currentStageIndex)].Get();
}

bool TutorialBehaviour::NeedToStart() const {
    if (IsViewed()) return false;
    if (hyerarhycal) {
        const TutorialBehaviour* before = previous.Get();
        if (!before || !before->IsViewed()) return false;
    }
    return !depended || IsTutorialViewed(dependedTutorialId);
}

void TutorialBehaviour::StartTutorial() {
    active = true;
    events.activate.Invoke();
    if (tutorialStages.empty())
        CompleteTutorial();
    else
        RunStage(0);
}

void TutorialBehaviour::RunStage(int index) {
    currentStageIndex = index;
    TutorialStage* stage = Current();
    if (!stage) {   // destroyed since the tutorial collected it: go on with the next one
        OnStageComplete();
        return;
    }
    // Subscribed before activating, so a stage that completes inside Activate() is still heard.
    stageDone = stage->onComplete.Subscribe([this] { OnStageComplete(); });
    stage->Activate();
}

void TutorialBehaviour::OnStageComplete() {
    stageDone.Reset();
    // A completion that arrives once the tutorial has ended is dropped, so it cannot finish twice.
    if (!active) return;
    if (currentStageIndex + 1 < StagesCount())
        RunStage(currentStageIndex + 1);
    else
        CompleteTutorial();
}

void TutorialBehaviour::CompleteTutorial() {
    active = false;
    IsViewed(true);
    events.complete.Invoke();
}

}  // namespace hunt
