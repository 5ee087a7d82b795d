/*
 * Wraps the stage chain of TutorialBehaviour in the set-up and clean-up of the hunt scene. Start
 * looks for the launcher's flag; StartTutorial swaps the scene's objects, lends a trap and
 * switches the extras off before the first stage runs. CompleteTutorial gives everything back,
 * pays and loads the next scene, while OnDestroy gives things back if the tutorial is still active
 * by then. A helper missing from the scene skips its own step and does not stop the rest.
 */
#include "game/interface/tutorials/InGameTutorial.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/hunt/Ondri/SceneLoader.h"
#include "game/hunt/controller/GameController.h"
#include "game/hunt/core/SceneTransaction.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/guns/GunV2.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/traps/Trap.h"
#include "game/hunt/traps/TrapCameraTarget.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/interface/hud/FPSCanvas.h"
#include "game/interface/quests/QuestController.h"
#include "game/interface/tutorials/LentTraps.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"
#include "game/services/gameservices/GameServicesInstance.h"
#include "game/services/gameservices/ServiceAchievements.h"

namespace hunt {
namespace {

constexpr const char* kMissing = "Hunt tutorial: no {} in the scene, skipped";
constexpr int32_t kLentTraps = 1;

void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}

void SendEvent(const char* name) { SendAnalyticsEvent(name); }

}  // namespace

void InGameTutorial::Awake() {
    TutorialBehaviour::Awake();
    // A run killed half way kept the player's own traps aside: they come back first.
    LentTraps::GiveBack();
    controller = engine::FindObjectOfType<GameController>();
    input = engine::FindObjectOfType<FPSInputController>();
    spawn = engine::FindObjectOfType<CarSpawnPoint>();
    questTracker = engine::FindObjectOfType<QuestController>();
    achievementsCounter = engine::FindObjectOfType<ServiceAchievements>();
    Show(mainObjects.Get(), true);
    Show(tutorialObjects.Get(), false);
}

void InGameTutorial::Start() {
    if (!runOnStart) return;
    SceneTransaction& store = SceneTransaction::Instance();
    // NeedToStart() is not asked here, so a player who has finished the tutorial can play it
    // again; CompleteTutorial withholds the reward in that case.
    if (!store.Get<bool>(TUTORIAL_TRANSACTION, false)) return;
    // Taken out before starting, so that loading this scene again without a new flag does not
    // start the tutorial.
    store.Remove(TUTORIAL_TRANSACTION);
    StartTutorial();
}

engine::kits::CarController* InGameTutorial::car() const {
    CarSpawnPoint* point = spawn.Get();
    return point ? point->Car() : nullptr;
}

void InGameTutorial::StartIfNeed() {
    if (NeedToStart() && !IsActive()) StartTutorial();
}

void InGameTutorial::StartTutorial() {
    if (IsActive()) return;
    Show(mainObjects.Get(), false);
    Show(tutorialObjects.Get(), true);
    SendEvent(AnalyticsEvent::START_GAME_TUTORIAL);
    trapActivated = GlobalEvents::onTrapActivated.Subscribe([this](Trap& trap, AttackEntity&) {
        auto* marker = trap.GetComponent<TrapCameraTarget>();
        engine::Log::Info(fmt::format(TRAP_ACTIVATED, trap.gameObject().name, marker ? marker->gameObject().name : "null"));
        // Only the marker component goes, not the object it sits on. A trap without a marker is
        // just logged, with "null" as its target.
        if (marker && IsActive()) engine::Destroy(marker);
    });
    PlayerController* player = engine::FindObjectOfType<PlayerController>();
    GunHanddle* handdle = player ? player->Handdle() : nullptr;
    if (GunV2* gun = handdle ? handdle->CurrentGun.Get() : nullptr)
        gun->infinityPack = true;
    else
        engine::Log::Info(fmt::format(kMissing, "current gun"));
    // Lent before the chain starts: a chain that ends at once still gives them back.
    LendTraps();
    // This too has to come before the base call: with no stages that call runs CompleteTutorial at
    // once, which switches the extras on, and switching them off afterwards would leave them off.
    SetHuntExtrasEnabled(false);
    TutorialBehaviour::StartTutorial();
}

void InGameTutorial::CompleteTutorial() {
    // Read before the base call, which stores the viewed flag; read after it, this would be false
    // every time and the reward would never be paid.
    const bool firstTime = !IsViewed();
    // Clears active as well, so the OnDestroy that comes with the scene change does not give
    // things back a second time.
    TutorialBehaviour::CompleteTutorial();
    if (GameServicesInstance* services = GameServicesInstance::Instance())
        services->UnlockAchievement(achievementId);
    else
        engine::Log::Info(fmt::format(kMissing, "game services"));
    SendEvent(AnalyticsEvent::FINISH_GAME_TUTORIAL);
    ReturnTraps();
    if (firstTime) {
        if (PlayerMoney* wallet = engine::FindObjectOfType<PlayerMoney>())
            wallet->AddMoney(moneyReward, true);
        else
            engine::Log::Info(fmt::format(kMissing, "wallet"));
    }
    SetHuntExtrasEnabled(true);
    trapActivated.Reset();
    Ondri::SceneLoader::LoadScene(loadSceneOnComplete, true, true);
}

void InGameTutorial::OnDestroy() {
    // Left another way (another scene, the app closing): the player's own things come back.
    if (IsActive()) {
        ReturnTraps();
        SetHuntExtrasEnabled(true);
    }
    // The handler holds this object's address, so it must not stay subscribed once the object is
    // gone.
    trapActivated.Reset();
}

void InGameTutorial::LendTraps() {
    // Taken before Lend overwrites the count. With 5 traps, trapsCount and the backup both hold 5
    // while the player has 1, and ReturnTraps brings the 5 back.
    trapsCount = PlayerInfo::TrapsCount();
    LentTraps::Lend(kLentTraps);
    if (FPSCanvas* hud = engine::FindObjectOfType<FPSCanvas>())
        hud->UpdateTrapsUI();
    else
        engine::Log::Info(fmt::format(kMissing, "HUD"));
}

void InGameTutorial::ReturnTraps() {
    LentTraps::GiveBack();
    if (FPSCanvas* hud = engine::FindObjectOfType<FPSCanvas>()) hud->UpdateTrapsUI();
}

// A missing part is logged only when switching off, so one absence gives one line in a run, not a
// second one when the extras come back.
void InGameTutorial::SetHuntExtrasEnabled(bool on) {
    if (QuestController* tracker = questTracker.Get())
        tracker->gameObject().SetActive(on);
    else if (!on)
        engine::Log::Info(fmt::format(kMissing, "quest tracker"));
    if (ServiceAchievements* counter = achievementsCounter.Get())
        counter->SetEnabled(on);
    else if (!on)
        engine::Log::Info(fmt::format(kMissing, "achievements service"));
}

}  // namespace hunt
