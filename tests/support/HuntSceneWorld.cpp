/*
 * Assembles a hunt scene in code and keeps a text log of what happens in it. A test can first add
 * cars and trailers to the shared catalogue; Build then stores the player's choices, makes the
 * scene's parts under a switched-off root and switches that root on last. Handles to the parts go
 * into the world's one scene record, which the pickup recorder also reads. The recorders append to
 * one list, so a test can check the order of events of different kinds.
 */
#include "tests/support/HuntSceneWorld.h"

#include <algorithm>

#include "engine/core/Type.h"
#include "engine/data/Prefs.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/kits/CarController.h"
#include "engine/kits/VehicleControls.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "engine/physics/ConfigurableJoint.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/vehicles/RegisterVehicles.h"
#include "game/hunt/vehicles/TrailerSpawner.h"
#include "game/services/ads/PerformanceManager.h"
#include "tests/support/PhysicsScene.h"

namespace test {

engine::GameObject* HuntScene::Car() const {
    auto* car = spawnPoint ? spawnPoint->Car() : nullptr;
    return car ? &car->gameObject() : nullptr;
}

HuntSceneWorld::HuntSceneWorld() {
    // The player agreed to data use: the hunt's analytics are sent.
    engine::Prefs::Current().SetInt(hunt::AnalyticsConsent::PRIVACY_KEY, 1);
    engine::kits::VehicleControls::Reset();   // the kit's switches are process-wide
    engine::TypeRegistry::Add<UseCounter>();
    huntRecorders.push_back(hunt::GlobalEvents::onTrailerSpawned.Subscribe(
        [this](const hunt::TrailerState& t, engine::GameObject&) { hunt.push_back("trailer " + t.id); }));
    huntRecorders.push_back(hunt::GlobalEvents::onCarSpawned.Subscribe(
        [this](const hunt::CarState& c, engine::GameObject&) { hunt.push_back("car " + c.id); }));
    // The line holds the state at the moment of the event: whether the animal is still active,
    // still in the focus list, and what the trunk weighs by then. Before a trunk is built the load
    // reads -1, which keeps "no trunk" apart from an empty one at 0.
    huntRecorders.push_back(hunt::GlobalEvents::onAnimalPickedUp.Subscribe([this](hunt::Animal& a) {
        const auto& list = Focused();
        const bool focused = std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &a; });
        const int load = scene.trunk ? scene.trunk->TotalWeight() : -1;
        hunt.push_back("picked " + a.name() + " visible=" + std::to_string(a.gameObject().activeSelf()) +
                       " focused=" + std::to_string(focused) + " trunk=" + std::to_string(load));
    }));
    huntRecorders.push_back(hunt::GlobalEvents::onPlayerInCar.Subscribe(
        [this](bool in) { hunt.push_back("in car " + std::to_string(in)); }));
    huntRecorders.push_back(hunt::GlobalEvents::onPlayerUnloadTrunk.Subscribe(
        [this](int reward) { hunt.push_back("unload " + std::to_string(reward)); }));
}

// The recorders write into this object, so they are dropped before any member is destroyed,
// whatever order the members are declared in.
HuntSceneWorld::~HuntSceneWorld() { huntRecorders.clear(); }

// This is the game's own list, not a copy: what a test adds or removes here is what the game's
// code sees.
std::vector<engine::Ref<hunt::InteractiveObject>>& HuntSceneWorld::Focused() {
    return hunt::GlobalEvents::Instance()->focusedObjects;
}

void HuntSceneWorld::Focus(hunt::InteractiveObject* object) { Focused().emplace_back(object); }

// Weight and reward are set in the setup callback, before the animal is switched on; the name
// follows, in time for the "picked" line. The animal is then brought down by one hit of 10000 and
// put in focus, ready to be picked up. Carcasses are all made at the same place.
hunt::Animal& HuntSceneWorld::Carcass(const std::string& name, int weight, int reward) {
    auto& animal = MakeAnimal<hunt::Animal>({1, 0, 1}, [&](hunt::Animal& a) {
        a.weight = weight;
        a.reward.rewardMoney = reward;
    });
    animal.gameObject().name = name;
    animal.ApplyDamage(10000, {0, 0, 0});
    Focus(&animal);
    return animal;
}

// Builds the car in the template scene and adds a catalogue record that points to it, so the
// template must outlive the record's use. Ids are not checked: adding the same one twice leaves
// two records. A car meant for the scene has to be added before Build switches the scene on.
void HuntSceneWorld::AddCar(const std::string& id, int tonnage, const std::string& defaultTrailer) {
    auto& car = engine::CreateRootObject(runtime.TemplateScene(), id);
    AddBody(car, 1000);
    AddBox(car, {2, 1, 4});
    car.AddComponent<engine::kits::CarController>();
    auto& spawnerObject = engine::GameObject::Create("TrailerSpawner", &car.transform());
    auto& spawner = spawnerObject.AddComponent<hunt::TrailerSpawner>();
    spawner.spawn = &engine::GameObject::Create("Trailers", &car.transform());
    spawner.anchor = &engine::GameObject::Create("Hitch", &car.transform());
    // The hitch sits 3 units behind the car's origin, as a child, so it moves with the car.
    spawner.anchor->transform().localPosition({0, 0, -3});
    spawner.defaultId = defaultTrailer;
    hunt::CarState record;
    record.id = id;
    record.tonnage = tonnage;
    record.template_ = &car;
    hunt::CarsSettings::Instance()->cars.push_back(record);
}

// Works as AddCar does, with a joint on the body; its record carries tonnage that is additional,
// not a total of its own.
void HuntSceneWorld::AddTrailer(const std::string& id, int additionalTonnage) {
    auto& trailer = engine::CreateRootObject(runtime.TemplateScene(), id);
    AddBody(trailer, 300);
    AddBox(trailer, {2, 1, 3});
    trailer.AddComponent<engine::ConfigurableJoint>();
    hunt::TrailerState record;
    record.id = id;
    record.additionalTonnage = additionalTonnage;
    record.template_ = &trailer;
    hunt::CarsSettings::Instance()->trailers.push_back(record);
}

HuntScene& HuntSceneWorld::Build(HuntSceneOptions o) {
    HuntScene& s = scene;
    // A positive tonnage overrides the car named in the options: 500 makes and selects
    // "test_car_500". Zero or less keeps the named car, which must then be in the catalogue by
    // other means.
    if (o.carTonnage > 0) {
        o.car = "test_car_" + std::to_string(o.carTonnage);
        AddCar(o.car, o.carTonnage);
    }
    // The choices are stored before the root is switched on, so parts that read them as they are
    // enabled find this test's values.
    hunt::PlayerInfo::SetCurrentCar(o.car);
    hunt::PlayerInfo::SetCurrentTrailer(o.trailer);
    hunt::PlayerInfo::SetTrapsCount(o.traps);
    Ground();

    // The scene's parts under one root that is switched on last, so they are enabled one after
    // the other in the order of the options while each finds the others, as a scene load does.
    auto& root = HuntWorld::Inactive("Scene");
    // Parts stay dormant while the root is off, and the order of these calls becomes their order
    // among the root's children.
    auto part = [&root](const char* name) -> engine::GameObject& { return engine::GameObject::Create(name, &root.transform()); };
    auto& adsObject = part("AdsController");
    s.adsController = &adsObject.AddComponent<hunt::AdsController>();
    adsObject.AddComponent<hunt::PerformanceManager>();
    auto& controllerObject = part("GameController");
    s.controller = &controllerObject.AddComponent<hunt::GameController>();
    s.controller->enableFlashLights = o.enableFlashLights;
    // Health is read when the event is raised, so the line shows what the player had left at that
    // moment.
    s.controller->onPlayerDead.AddListener([&s] { s.deaths.push_back("dead health=" + std::to_string(s.player.controller->health)); });

    // Made before the player, because the callback below hands it to the trap placer.
    s.placeTimer = &Timer(10);
    // The callback works on the rig it is given: s.player is assigned only once MakePlayer has
    // returned.
    s.player = MakePlayer({0, 1, 0}, [&](PlayerRig& p) {
        auto& lamp = engine::GameObject::Create("FlashLight", &p.root->transform());
        lamp.SetActive(false);
        s.flashLight = &lamp.AddComponent<engine::Light>();
        s.flashLight->intensity = 0;
        s.placer = &p.root->AddComponent<hunt::TrapPlacer>();
        s.placer->placeTimer = s.placeTimer;
        // The field is a bit mask, not a layer number: ground layer 0 gives 1, where layer 9 would
        // give 512.
        s.placer->groundLayers = 1 << GroundLayer;
        s.placer->trapTemplate = hunt::ZavuravGunsSettings::Instance()->trap.template_;
    }, o.withGun);

    auto& point = part("CarSpawnPoint");
    point.transform().position(o.carAt);
    s.spawnPoint = &point.AddComponent<hunt::CarSpawnPoint>();

    auto& trunkObject = part("Trunk");
    s.trunk = &trunkObject.AddComponent<hunt::CarTrunkController>();

    auto& unload = part("UnloadPlace");
    // Thirty units from the player's start, so a test has to bring the player or the car here to
    // unload.
    unload.transform().position({-30, 0, 0});
    s.unloadMarker = &unload.AddComponent<hunt::CameraTarget>();
    s.unloadPlace = &unload.AddComponent<hunt::UnloadPlace>();

    auto& wallet = part("Wallet");
    s.money = &wallet.AddComponent<hunt::PlayerMoney>();

    auto& hud = part("HUD");
    s.ui = &hud.AddComponent<hunt::GameUIHolder>();
    auto& damage = engine::GameObject::Create("Damage", &hud.transform());
    s.ui->damageUI = &damage.AddComponent<engine::ui::RectTransform>();
    auto& damageImage = engine::GameObject::Create("DamageImage", &hud.transform());
    s.ui->damageImage = &damageImage.AddComponent<engine::ui::RectTransform>();
    auto& gauge = engine::GameObject::Create("Tonnage", &hud.transform());
    s.tonnage = &gauge.AddComponent<engine::ui::Slider>();
    auto& fillArea = engine::GameObject::Create("Fill Area", &gauge.transform());
    s.tonnageFill = &engine::GameObject::Create("Fill", &fillArea.transform()).AddComponent<engine::ui::Image>();
    s.ui->tonnageSlider = s.tonnage;
    // Two keys, green at 0 and red at 1, so a test can tell an empty gauge from a full one by the
    // fill's colour.
    s.ui->tonnageSliderGradient.colorKeys = {{{0, 1, 0, 1}, 0}, {{1, 0, 0, 1}, 1}};

    auto& fpsObject = engine::GameObject::Create("FPSCanvas", &hud.transform());
    s.fps = &fpsObject.AddComponent<hunt::FPSCanvas>();
    // Makes a button under the FPS canvas. Each result goes both to the canvas and to the scene
    // record, except Zoom, which a test reaches through the canvas.
    auto button = [&](const char* name) {
        auto& b = engine::GameObject::Create(name, &fpsObject.transform());
        b.AddComponent<engine::ui::RectTransform>();
        return &b.AddComponent<engine::ui::Button>();
    };
    s.catchButton = button("Catch");
    s.fps->catchButton = s.catchButton;
    s.enterButton = button("Enter");
    s.fps->enterButton = s.enterButton;
    s.trapButton = button("Trap");
    s.fps->trapPlaceButton = s.trapButton;
    s.fps->zoomButton = button("Zoom");
    s.fireButton = &engine::GameObject::Create("Fire", &fpsObject.transform()).AddComponent<engine::kits::HoldButton>();
    s.fps->fireButton = s.fireButton;
    s.trapsText = &engine::GameObject::Create("Traps", &fpsObject.transform()).AddComponent<engine::ui::Text>();
    s.fps->trapsCountText = s.trapsText;
    auto& info = engine::GameObject::Create("GunInfo", &fpsObject.transform());
    s.fps->gunInfo = &info.AddComponent<hunt::GunInfoHolder>();
    s.ammoText = &info.AddComponent<engine::ui::Text>();
    s.fps->gunInfo->ammoText = s.ammoText;
    auto& health = engine::GameObject::Create("Health", &fpsObject.transform());
    s.fps->playerInfo = &health.AddComponent<hunt::PlayerInfoHolder>();
    s.healthSlider = &health.AddComponent<engine::ui::Slider>();
    s.fps->playerInfo->healthSlider = s.healthSlider;

    auto& carHud = engine::GameObject::Create("CarCanvas", &hud.transform());
    s.carCanvas = &carHud.AddComponent<hunt::CarCanvas>();

    // Moves the controller from second place, after the ads, to the end, so it is enabled after
    // the HUD and the other parts. This lets a test run both orders.
    if (!o.controllerFirst) controllerObject.transform().SetAsLastSibling();
    // Everything above must be wired by now: this is where the parts come alive and start to look
    // for each other.
    root.SetActive(true);
    return s;
}

}  // namespace test
