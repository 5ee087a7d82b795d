#pragma once
// A whole hunt scene around the player of PlayerWorld: the car spawn point (the shipped car and
// trailer), the trunk, the unload place with its marker, the wallet, the on-foot and in-car HUD
// with the shared UI holder, the trap placer with its slider timer, and the hunt controller;
// the ads front on recording ads with the scene's ads controller, recording achievements and analytics; and a trace of the bus events of the hunt.
#include <string>
#include <vector>

#include "engine/present/Light.h"
#include "engine/sdk/EngineAnalytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hunt/controller/GameController.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/traps/TrapPlacer.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/hunt/vehicles/UnloadPlace.h"
#include "game/interface/hud/CarCanvas.h"
#include "game/interface/hud/FPSCanvas.h"
#include "game/interface/hud/GameUIHolder.h"
#include "engine/os/RecordingOperatingSystem.h"
#include "game/services/ads/AdsController.h"
#include "tests/support/AdsFront.h"
#include "tests/support/GameServicesFront.h"
#include "tests/support/PlayerWorld.h"

namespace test {

// Something to use that is not a carcass (a camp fire, say): counts its uses.
class UseCounter : public hunt::InteractiveObject {
    ENGINE_TYPE(UseCounter, hunt::InteractiveObject)
public:
    int uses = 0;
    bool CanInteract() override { return true; }
    void Interact() override { ++uses; }
};

struct HuntSceneOptions {
    bool controllerFirst = false;    // the controller enabled before the rest of the scene
    std::string car = "car_ranger";  // tonnage 1000
    std::string trailer{};           // none saved: the car's default (the shipped cars': the flatbed)
    int carTonnage = 0;              // above 0: a car of the test's own, towing nothing, in place of `car`
    engine::Vector3 carAt{0, 0.05f, 20};   // out of the player's reach
    bool enableFlashLights = false;
    bool withGun = true;
    int traps = 0;
};

struct HuntScene {
    PlayerRig player;
    engine::Light* flashLight = nullptr;
    hunt::CarSpawnPoint* spawnPoint = nullptr;
    hunt::CarTrunkController* trunk = nullptr;
    hunt::UnloadPlace* unloadPlace = nullptr;
    hunt::CameraTarget* unloadMarker = nullptr;
    hunt::PlayerMoney* money = nullptr;
    hunt::GameUIHolder* ui = nullptr;
    engine::ui::Slider* tonnage = nullptr;
    engine::ui::Image* tonnageFill = nullptr;
    hunt::FPSCanvas* fps = nullptr;
    hunt::CarCanvas* carCanvas = nullptr;
    engine::ui::Button* catchButton = nullptr;
    engine::ui::Button* enterButton = nullptr;
    engine::ui::Button* trapButton = nullptr;
    engine::ui::Text* trapsText = nullptr;
    engine::ui::Text* ammoText = nullptr;
    engine::kits::HoldButton* fireButton = nullptr;
    engine::ui::Slider* healthSlider = nullptr;
    hunt::TrapPlacer* placer = nullptr;
    hunt::SliderTimer* placeTimer = nullptr;
    hunt::GameController* controller = nullptr;
    hunt::AdsController* adsController = nullptr;
    std::vector<std::string> deaths;   // one line per run of the controller's death list

    engine::GameObject* Car() const;
};

class HuntSceneWorld : public PlayerWorld {
public:
    HuntSceneWorld();
    ~HuntSceneWorld();

    HuntScene& Build(HuntSceneOptions options = {});
    // A car and a trailer of the test's own in the loaded catalogue, so tonnage sums do not hang
    // on the shipped data: the car has a body and a trailer spawner falling back to
    // `defaultTrailer`; the trailer a body and a joint.
    void AddCar(const std::string& id, int tonnage, const std::string& defaultTrailer = {});
    void AddTrailer(const std::string& id, int additionalTonnage);
    // A dead animal within the player's reach, already among the bus's focused objects.
    hunt::Animal& Carcass(const std::string& name, int weight, int reward);
    // Puts `object` at the end of the focused objects, as the reach sphere would.
    void Focus(hunt::InteractiveObject* object);
    std::vector<engine::Ref<hunt::InteractiveObject>>& Focused();

    // "trailer <id>", "car <id>", "picked <name> visible=<0|1> focused=<0|1> trunk=<weight>",
    // "in car <0|1>", "unload <reward>".
    std::vector<std::string> hunt;
    engine::sdk::RecordingEngineAnalytics analytics;
    engine::os::RecordingOperatingSystem system;
    AdsFront ads{*this, true};
    GameServicesFront services;
    HuntScene scene;

private:
    std::vector<engine::Subscription> huntRecorders;
};

}  // namespace test
