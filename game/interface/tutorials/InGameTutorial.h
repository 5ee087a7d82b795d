#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/kits/CarController.h"
#include "game/interface/tutorials/TutorialBehaviour.h"

namespace hunt {

class CarSpawnPoint;
class FPSInputController;
class GameController;
class QuestController;
class ServiceAchievements;

// The hunt tutorial of its own scene: started by the flag the launcher leaves in the cross-scene
// store, it lends one trap and an endless pack, keeps quests and achievements out of the way,
// and on completion pays its reward (the first time only) and goes back to the menu scene.
class InGameTutorial : public TutorialBehaviour {
    ENGINE_TYPE(InGameTutorial, TutorialBehaviour)
public:
    static constexpr const char* TUTORIAL_TRANSACTION = "tutorial_transaction";
    static constexpr const char* TRAP_ACTIVATED = "Trap activated {0} - target {1}";

    engine::Ref<engine::GameObject> mainObjects;
    engine::Ref<engine::GameObject> tutorialObjects;
    int32_t moneyReward = 1000;
    int loadSceneOnComplete = 1;
    std::string achievementId = "achievement_tutorial_passed";   // configuration
    int trapsCount = 0;   // the player's own count while one trap is lent

    QuestController* questUIController() const { return questTracker.Get(); }
    ServiceAchievements* achievements() const { return achievementsCounter.Get(); }
    GameController* gameController() const { return controller.Get(); }
    FPSInputController* fpsInput() const { return input.Get(); }
    CarSpawnPoint* carSpawn() const { return spawn.Get(); }
    engine::kits::CarController* car() const;

    void StartIfNeed();
    void StartTutorial() override;
    void CompleteTutorial() override;

    static void Describe(engine::FieldTable<InGameTutorial>& t) {
        t.Field("mainObjects", &InGameTutorial::mainObjects).Field("tutorialObjects", &InGameTutorial::tutorialObjects);
        t.Field("moneyReward", &InGameTutorial::moneyReward);
        t.Field("loadSceneOnComplete", &InGameTutorial::loadSceneOnComplete);
        t.Field("achievementId", &InGameTutorial::achievementId);
        t.Method("StartIfNeed", &InGameTutorial::StartIfNeed);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LendTraps();
    void ReturnTraps();
    void SetHuntExtrasEnabled(bool on);

    engine::Ref<QuestController> questTracker;
    engine::Ref<ServiceAchievements> achievementsCounter;
    engine::Ref<GameController> controller;
    engine::Ref<FPSInputController> input;
    engine::Ref<CarSpawnPoint> spawn;
    engine::Subscription trapActivated;
};

}  // namespace hunt
