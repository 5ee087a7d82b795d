/*
 * Builds a player whose parts refer to each other, and records what the global bus reports about
 * shots and blows. MakePlayer wires the whole rig on an inactive object and switches it on last,
 * so awake and enable code finds its references in place. HandGun and HoldFire then work on that
 * rig through its gun handler. The rig holds plain pointers into the scene, so copying it does not
 * copy the player.
 */
#include "tests/support/PlayerWorld.h"

#include "engine/data/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hunt/events/GlobalEvents.h"
#include "game/hunt/guns/IdleCamera.h"
#include "game/hunt/guns/Scope.h"
#include "game/hunt/player/RegisterPlayer.h"
#include "game/interface/RegisterInterface.h"
#include "tests/support/PhysicsScene.h"

namespace test {

PlayerWorld::PlayerWorld() {
    hunt::RegisterInterfaceTypes();
    hunt::RegisterPlayerTypes();
    // A static setting, put back to a known value because an earlier test may have changed it.
    engine::kits::FirstPersonController::aimSensitivity = 1;
    bus = &engine::GameObject::Create("Bus");
    bus->AddComponent<hunt::GlobalEvents>();
    // The clip is read while the event runs, so it shows the count at that moment, not after the
    // frame. A gun that is not a GunV2 is recorded with -1.
    recorders.push_back(hunt::GlobalEvents::onShoot.Subscribe([this](hunt::GunBehaviour& g, engine::Vector3 at) {
        auto* gun = dynamic_cast<hunt::GunV2*>(&g);
        shots.push_back({gun ? gun->clip : -1, at});
    }));
    recorders.push_back(hunt::GlobalEvents::onPlayerHit.Subscribe(
        [this](hunt::Animal* a, int damage) { playerHits.emplace_back(a, damage); }));
}

// The recorders write to this world's vectors through `this`, so they are dropped before those
// vectors and the base worlds go.
PlayerWorld::~PlayerWorld() { recorders.clear(); }

PlayerRig PlayerWorld::MakePlayer(engine::Vector3 position, std::function<void(PlayerRig&)> setup, bool withGun) {
    PlayerRig rig;
    auto& scopeObject = engine::GameObject::Create("Scope");
    rig.scope = &scopeObject.AddComponent<hunt::Scope>();
    rig.scope->scopeImage = &engine::GameObject::Create("ScopeImage", &scopeObject.transform()).AddComponent<engine::ui::Image>();
    rig.scope->distanceText = &engine::GameObject::Create("Distance", &scopeObject.transform()).AddComponent<engine::ui::Text>();

    auto& go = HuntWorld::Inactive("Player");
    go.layer(PlayerLayer);
    go.transform().position(position);
    rig.root = &go;
    AddSphere(go, 0.5f);
    // Kinematic and without gravity, so the body neither falls nor is pushed about by contacts.
    AddBody(go, 80, true, false);
    auto& view = engine::GameObject::Create("View", &go.transform());
    view.transform().localPosition({0, 1.6f, 0});
    rig.camera = &view.AddComponent<engine::Camera>();
    view.AddComponent<hunt::IdleCamera>();
    rig.gunCamera = &engine::GameObject::Create("GunCamera", &view.transform());
    auto& guns = engine::GameObject::Create("Guns", &view.transform());

    rig.kit = &go.AddComponent<engine::kits::FirstPersonController>();
    rig.kit->mainView = &view;
    rig.kit->gunViewCamera = rig.gunCamera;
    rig.kit->scopeView = &scopeObject;
    rig.handdle = &go.AddComponent<hunt::GunHanddle>();
    rig.handdle->FPScamera = rig.camera;
    rig.handdle->zoomScope = rig.scope;
    rig.handdle->gunContainer = &guns;
    // Done while the object is still inactive, so the handler's enable code does not run when the
    // player is switched on.
    if (!withGun) rig.handdle->SetEnabled(false);
    rig.controller = &go.AddComponent<hunt::PlayerController>();
    // Layer masks, not layer numbers: layer 10 becomes 1024 and, below, layer 11 becomes 2048.
    rig.controller->interactiveLayers = 1 << InteractiveLayer;
    rig.controller->carLayer = 1 << CarLayer;
    rig.entity = &go.AddComponent<hunt::PlayerAttackEntity>();
    rig.input = &go.AddComponent<hunt::FPSInputController>();
    // Every field of the rig is filled by now, so setup can change any part before it wakes.
    if (setup) setup(rig);
    go.SetActive(true);
    return rig;
}

hunt::GunV2& PlayerWorld::HandGun(PlayerRig& player, std::function<void(hunt::GunV2&)> setup) {
    auto& container = player.handdle->gunContainer->transform();
    auto& go = engine::GameObject::Create("HandGun", &container);
    // Switched off before the gun is added, so its fields, and those set by `setup`, are in place
    // when it wakes.
    go.SetActive(false);
    auto& gun = go.AddComponent<hunt::GunV2>();
    engine::GameObject::Create("Model", &go.transform()).AddComponent<engine::Animator>();
    auto& audio = engine::GameObject::Create("AudioTemplate", &go.transform());
    gun.templateAudio = &audio.AddComponent<engine::AudioSource>();
    gun.templateAudio->playOnAwake = false;
    gun.bulletTemplate = engine::Resources::Load<engine::GameObject>("Bullets/Bullet");
    gun.fireAnimTime = 0;
    gun.fireRate = 60;
    if (setup) setup(gun);
    go.SetActive(true);
    // Assigned after setup and activation, so the rig's scope replaces one chosen in setup.
    gun.scope(player.scope);
    player.handdle->CurrentGun = &gun;
    return gun;
}

hunt::SliderTimer& PlayerWorld::Timer(float seconds) {
    auto& go = HuntWorld::Inactive("PlaceTimer");
    auto& timer = go.AddComponent<hunt::SliderTimer>();
    timer.seconds = seconds;
    return timer;
}

// With frames = 3 the flag is sent six times over three steps. Nothing releases it at the end:
// call again with false to let go of the trigger.
void PlayerWorld::HoldFire(PlayerRig& player, bool pressed, int frames) {
    // Between frames, as the interface events of the frame before would: twice, as the HUD polls.
    for (int i = 0; i < frames; ++i) {
        player.handdle->Fire(pressed);
        player.handdle->Fire(pressed);
        Step();
    }
}

}  // namespace test
