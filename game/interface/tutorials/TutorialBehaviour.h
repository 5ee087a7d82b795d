/*
 * Steps through a list of stages by index and leaves its start and end open to subclasses.
 * NeedToStart() judges from saved flags whether the tutorial is due, StartTutorial() enters the
 * first stage, and completions lead on to CompleteTutorial(). An override of either virtual method
 * must call the base version, which keeps active, the viewed flag and the events in step.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "game/interface/tutorials/StageEvents.h"
#include "game/interface/tutorials/TutorialStage.h"

namespace hunt {

class TutorialCanvas;

// A tutorial: runs the stages placed under it one after the other and, after the last, stores
// its viewed flag under `prefsTag` so that it does not start again.
class TutorialBehaviour : public engine::Behaviour {
    ENGINE_TYPE(TutorialBehaviour, engine::Behaviour)
public:
    static constexpr int STAGE_UNDEFINED = -1;

    StageEvents events;
    std::string prefsTag = "tutorial";   // the key itself, not hashed
    bool logStates = false;
    bool runOnStart = false;
    // When set, the tutorial named by dependedTutorialId must be viewed first; this applies on top
    // of the hyerarhycal condition, not instead of it.
    bool depended = false;
    std::string dependedTutorialId;
    // When set, previous must be viewed first, and an empty previous makes NeedToStart() false.
    bool hyerarhycal = false;
    engine::Ref<TutorialBehaviour> previous;
    std::vector<engine::Ref<TutorialStage>> tutorialStages;
    // Not put back at the end: after three stages it stays at 2 and Current() still gives the last
    // stage, so ask IsActive() whether the tutorial is running.
    int currentStageIndex = STAGE_UNDEFINED;

    bool IsActive() const { return active; }
    TutorialCanvas* canvas() const;
    bool IsViewed() const;
    void IsViewed(bool viewed);
    int StagesCount() const { return static_cast<int>(tutorialStages.size()); }
    TutorialStage* Current() const;
    bool NeedToStart() const;
    static bool IsTutorialViewed(const std::string& id);

    virtual void StartTutorial();
    virtual void CompleteTutorial();

    static void Describe(engine::FieldTable<TutorialBehaviour>& t) {
        t.Field("events", &TutorialBehaviour::events).Field("prefsTag", &TutorialBehaviour::prefsTag);
        t.Field("logStates", &TutorialBehaviour::logStates).Field("runOnStart", &TutorialBehaviour::runOnStart);
        t.Field("depended", &TutorialBehaviour::depended);
        t.Field("dependedTutorialId", &TutorialBehaviour::dependedTutorialId);
        t.Field("hyerarhycal", &TutorialBehaviour::hyerarhycal).Field("previous", &TutorialBehaviour::previous);
        t.Method("StartTutorial", &TutorialBehaviour::StartTutorial);
    }

protected:
    void Awake() override;
    void Start() override;

    bool active = false;

private:
    void RunStage(int index);
    void OnStageComplete();

    engine::Ref<TutorialCanvas> overlayCanvas;
    engine::Subscription stageDone;
};

}  // namespace hunt
