#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/present/Light.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/interface/mobile/MobileBehaviour.h"

namespace hunt {

class CarCanvas;
class CarSpawnPoint;
class CarTrunkController;
class FPSCanvas;
class GameUIHolder;
class PlayerController;
class PlayerMoney;
class TrapPlacer;
class UnloadPlace;

// Ties a hunt scene together: finds its parts, answers the HUD's buttons (pick up within the
// car's tonnage, get in and out, place a trap, unload, flashlight), applies the blows the player
// takes, pays for unloaded carcasses and reports the hunt's choices to analytics. Spawns nothing.
class GameController : public MobileBehaviour {
    ENGINE_TYPE(GameController, MobileBehaviour)
public:
    static constexpr const char* MISSING_PART = "GameController: the scene has no ";
    static constexpr const char* NO_GUNS = "GameController: the guns catalogue has no guns, no gun is reported";
    static constexpr const char* NO_CURRENT_GUN = "GameController: the player holds no gun, its view is left as it is";
    static constexpr float FLASHLIGHT_ON = 8;
    static constexpr float FLASHLIGHT_FADE = 20;   // share of the way a second

    bool enableFlashLights = false;
    engine::EventList<> onPlayerDead;

    bool PlayerFlashLightEnabled = false;

    void InteractWithFocusedObjects();
    void EnterCar();
    void ExitCar();
    void SpawnTrap();
    void UnloadTrunk();
    void SetFlashLightEnable(bool enabled) { PlayerFlashLightEnabled = enabled; }
    bool IsPlayerInCar() const;

    engine::Light* FlashLight() const { return flashLight.Get(); }

    static void Describe(engine::FieldTable<GameController>& t) {
        t.Field("enableFlashLights", &GameController::enableFlashLights);
        t.Field("onPlayerDead", &GameController::onPlayerDead);
        t.Method("InteractWithFocusedObjects", &GameController::InteractWithFocusedObjects);
        t.Method("EnterCar", &GameController::EnterCar).Method("ExitCar", &GameController::ExitCar);
        t.Method("SpawnTrap", &GameController::SpawnTrap).Method("UnloadTrunk", &GameController::UnloadTrunk);
        t.Method("SetFlashLightEnable", &GameController::SetFlashLightEnable);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;   // in place of the back key's: the hunt ignores it

private:
    void FindParts();
    void SendChoices();
    void OnPlayerHit(int damage);
    void OnPlayerInCar(bool inCar);
    void OnTrailerSpawned(const TrailerState& trailer);
    void ShowTonnage(int tonnage);
    void ShowDamage(bool visible);
    void RefreshTraps();
    void SetLowBeams(bool on);

    engine::Ref<GlobalEvents> globalEvents;
    engine::Ref<FPSCanvas> fpsCanvas;
    engine::Ref<CarCanvas> carCanvas;
    engine::Ref<CarSpawnPoint> spawnPoint;
    engine::Ref<CarTrunkController> trunk;
    engine::Ref<UnloadPlace> unloadPlace;
    engine::Ref<PlayerMoney> money;
    engine::Ref<GameUIHolder> uiHolder;
    engine::Ref<PlayerController> player;
    engine::Ref<TrapPlacer> trapPlacer;
    engine::Ref<engine::Light> flashLight;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace hunt
