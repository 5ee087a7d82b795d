/*
 * Runs a hunt scene by connecting its parts, the global events and the HUD's button calls.
 * OnEnable finds the parts before it subscribes and refreshes the display, since the handlers and
 * the display code read them; OnDisable drops the subscriptions. Getting in or out of the car and
 * picking up an animal raise global events, and this controller reacts to them through its own
 * subscriptions like other listeners. Parts are checked at each use, so a scene without one loses
 * that function and the rest goes on.
 */
#include "game/hunt/controller/GameController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/kits/VehicleControls.h"
#include "engine/math/Saturate.h"
#include "game/hunt/animals/Animal.h"
#include "game/hunt/catalogues/ZavuravGunsSettings.h"
#include "game/hunt/guns/GunHanddle.h"
#include "game/hunt/player/PlayerController.h"
#include "game/hunt/prefs/PlayerInfo.h"
#include "game/hunt/prefs/PlayerMoney.h"
#include "game/hunt/traps/TrapPlacer.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/hunt/vehicles/CarTrunkController.h"
#include "game/hunt/vehicles/UnloadPlace.h"
#include "game/interface/hud/CarCanvas.h"
#include "game/interface/hud/FPSCanvas.h"
#include "game/interface/hud/GameUIHolder.h"
#include "game/interface/mobile/BackButton.h"
#include "game/interface/panels/PauseController.h"
#include "game/services/ads/AdsController.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {

namespace {

template <class T>
void FindPart(engine::Ref<T>& ref, const char* name) {
    // Overwritten even when nothing is found, so enabling again leaves no part from an earlier
    // search.
    ref = engine::FindObjectOfType<T>();
    if (!ref) engine::Log::Warning(std::string(GameController::MISSING_PART) + name);
}

}  // namespace

void GameController::FindParts() {
    FindPart(globalEvents, "GlobalEvents");
    FindPart(fpsCanvas, "FPSCanvas");
    FindPart(carCanvas, "CarCanvas");
    FindPart(spawnPoint, "CarSpawnPoint");
    FindPart(trunk, "CarTrunkController");
    FindPart(unloadPlace, "UnloadPlace");
    FindPart(money, "PlayerMoney");
    FindPart(uiHolder, "GameUIHolder");
    FindPart(player, "PlayerController");
    FindPart(trapPlacer, "TrapPlacer");
    // The flashlight is optional: hunts without one simply have none to fade.
    flashLight = player ? player->gameObject().GetComponentInChildren<engine::Light>(true) : nullptr;
}

void GameController::OnEnable() {
    FindParts();
    engine::kits::VehicleControls::controlMode = engine::kits::VehicleControls::ControlMode::Touch;
    // Starting from an empty list keeps a single handler for each event; a second one for the
    // trunk would pay for the same load twice.
    subscriptions.clear();
    subscriptions.push_back(GlobalEvents::onAnimalPickedUp.Subscribe([](Animal&) {
        if (auto* ads = AdsController::Instance()) ads->ShowCompleteAds();
    }));
    subscriptions.push_back(GlobalEvents::onPlayerHit.Subscribe([this](Animal*, int damage) { OnPlayerHit(damage); }));
    subscriptions.push_back(GlobalEvents::onPlayerInCar.Subscribe([this](bool inCar) { OnPlayerInCar(inCar); }));
    subscriptions.push_back(GlobalEvents::onPlayerUnloadTrunk.Subscribe([this](int cost) {
        if (auto* wallet = money.Get()) wallet->AddMoney(cost, true);
    }));
    subscriptions.push_back(GlobalEvents::onTrailerSpawned.Subscribe(
        [this](const TrailerState& trailer, engine::GameObject&) { OnTrailerSpawned(trailer); }));
    ShowDamage(false);
    RefreshTraps();
    BackButton::IsActive = true;
    SendChoices();
}

void GameController::OnDisable() {
    subscriptions.clear();
    // Leaving the hunt from the pause menu must not take a frozen, silent game into the next scene.
    PauseController::Apply(false);
}

void GameController::Start() {
    // Covers the tonnage known at the start; a trailer that spawns later updates the slider
    // through OnTrailerSpawned.
    if (auto* point = spawnPoint.Get()) ShowTonnage(point->Tonnage());
}

void GameController::Update() {
    auto* light = flashLight.Get();
    if (!light) return;
    const float target = PlayerFlashLightEnabled ? FLASHLIGHT_ON : 0.f;
    // The share of the remaining way covered in this frame. At 0.016 s it is 0.32, so the light
    // climbs from 0 to 2.56 and then to about 4.3 of 8. Frames longer than 0.05 s would give more
    // than 1 and overshoot without the clamp.
    const float t = engine::Math::Clamp01(FLASHLIGHT_FADE * engine::Time::deltaTime());
    light->intensity += (target - light->intensity) * t;
}

void GameController::SendChoices() {
    SendAnalyticsEvent(AnalyticsEvent::USE_CAR, {{"car", PlayerInfo::CurrentCar()}});
    const GunState* gun = nullptr;
    if (auto* guns = ZavuravGunsSettings::Instance()) {
        gun = guns->FindById(PlayerInfo::CurrentGun());
        // A saved id that the catalogue does not have is reported as the first gun.
        if (!gun && !guns->guns.empty()) gun = &guns->guns.front();
    }
    if (gun) SendAnalyticsEvent(AnalyticsEvent::USE_GUN, {{"gun", gun->id}});
    else engine::Log::Warning(NO_GUNS);
    SendAnalyticsEvent(AnalyticsEvent::USE_TRAILER, {{"trailer", PlayerInfo::CurrentTrailer()}});
    // Only the skin depends on the gun, so the trailer above is reported even without one.
    if (!gun) return;
    std::string skin = "none";
    // Index 0 is reported as "none". Another index joins the gun's id and the texture's name, as
    // in "colt : camo"; the name stays empty when the skin has no texture.
    if (gun->CurrentSkinIndex() != 0) {
        const GunSkin* chosen = gun->CurrentSkin();
        const engine::Texture* texture = chosen ? chosen->texture.Get() : nullptr;
        skin = gun->id + " : " + (texture ? texture->name : std::string());
    }
    SendAnalyticsEvent(AnalyticsEvent::USE_SKIN, {{"skin", skin}});
}

// Takes at most one object, in the order of the focus list. Anything that is not an animal is
// taken at once; an animal that is too heavy is passed over, so a lighter one further on can still
// be picked up.
void GameController::InteractWithFocusedObjects() {
    auto* bus = globalEvents.Get();
    if (!bus || bus->focusedObjects.empty()) return;
    const CarTrunkController* t = trunk.Get();
    // Held as long long so that adding an animal's weight below cannot overflow an int.
    const long long loaded = t ? t->TotalWeight() : 0;
    const long long tonnage = spawnPoint ? spawnPoint->Tonnage() : 0;
    engine::Ref<InteractiveObject> taken;
    for (size_t i = 0; i < bus->focusedObjects.size(); ++i) {
        InteractiveObject* obj = bus->focusedObjects[i].Get();
        if (!obj) break;
        auto* animal = dynamic_cast<Animal*>(obj);
        if (!animal) {
            taken = obj;
            break;
        }
        // Filling the car exactly is allowed: with 150 loaded and a tonnage of 200, an animal of
        // 50 fits and one of 51 is refused. Without a spawn point the tonnage is 0.
        if (loaded + animal->weight > tonnage) {
            if (auto* ui = uiHolder.Get()) ui->HighlightTonnageGUI();
            if (auto* place = unloadPlace.Get()) place->SetHighlited(true);
            continue;
        }
        taken = obj;
        GlobalEvents::OnAnimalPickedUp(*animal);
        break;
    }
    // Read again through the reference, because a handler of the pickup event may have destroyed
    // the object. The bus is looked up again after Interact for the same reason.
    InteractiveObject* obj = taken.Get();
    if (!obj) return;
    obj->Interact();
    if (auto* live = globalEvents.Get()) live->Unfocus(obj);
}

bool GameController::IsPlayerInCar() const {
    const PlayerController* p = player.Get();
    const auto* seat = engine::kits::VehicleEnterExit::Occupied();
    // An occupied seat is not enough: its occupant must be this scene's player object.
    return p && seat && seat->Player() == &p->gameObject();
}

// Without a car nearby nothing happens and no event is raised. Otherwise the seat, the gun view
// and the beams are dealt with before the event, so its listeners run last.
void GameController::EnterCar() {
    auto* p = player.Get();
    auto* seat = p && p->IsPlayerCarNear() ? p->carNear() : nullptr;
    if (!seat) return;
    seat->Enter(p->gameObject());
    GunV2* gun = p->Handdle() ? p->Handdle()->CurrentGun.Get() : nullptr;
    if (gun) {
        // The zoom is left by the gun handler on the event below, factor and all.
        if (auto* motor = gun->FPSmotor()) motor->SetGunView(true);
    } else {
        engine::Log::Warning(NO_CURRENT_GUN);
    }
    SetLowBeams(enableFlashLights);
    GlobalEvents::OnPlayerInCar(true);
}

// The player must still count as near the car; if not, the beams and canvases stay as they are.
void GameController::ExitCar() {
    auto* p = player.Get();
    auto* seat = p && p->IsPlayerCarNear() ? p->carNear() : nullptr;
    if (!seat) return;
    seat->Exit();
    SetLowBeams(false);
    GlobalEvents::OnPlayerInCar(false);
}

void GameController::SetLowBeams(bool on) {
    auto* car = spawnPoint ? spawnPoint->Car() : nullptr;
    if (car) car->LowBeamLight(on);
}

void GameController::SpawnTrap() {
    auto* placer = trapPlacer.Get();
    if (PlayerInfo::TrapsCount() <= 0 || !placer) return;
    // A press during a countdown starts that placement over; the placer then reports only once.
    engine::Ref<GameController> self = this;
    // The trap is taken only when the placer reports success, so a failed placement costs nothing.
    // The callback may outlive this controller, hence the reference instead of this: the trap is
    // still counted off, and only the display refresh is skipped.
    placer->Place([self](bool placed) {
        if (!placed) return;
        TrapPlacer::TakeOneTrap();
        if (auto* controller = self.Get()) controller->RefreshTraps();
    });
}

void GameController::UnloadTrunk() {
    // No money is added here; the payment comes through the onPlayerUnloadTrunk handler.
    if (auto* t = trunk.Get()) t->Unload();
    if (auto* place = unloadPlace.Get()) place->SetHighlited(false);
}

void GameController::OnPlayerHit(int damage) {
    ShowDamage(true);
    auto* p = player.Get();
    if (!p) return;
    // Must be read before the subtraction, to catch the step from above 0: at 30 health a blow of
    // 50 invokes the list, and a further blow finds this false.
    const bool wasAlive = p->health > 0;
    p->health = engine::SaturatingSub(p->health, damage);
    // One death, one run of the list: later blows to the fallen player do not die again.
    if (wasAlive && p->health <= 0) onPlayerDead.Invoke();
}

void GameController::OnPlayerInCar(bool inCar) {
    if (auto* canvas = fpsCanvas.Get()) canvas->gameObject().SetActive(!inCar);
    if (auto* canvas = carCanvas.Get()) canvas->gameObject().SetActive(inCar);
}

void GameController::OnTrailerSpawned(const TrailerState& trailer) {
    // From the event's own record: the spawn point may hear of the trailer only after us.
    const CarState* car = spawnPoint ? spawnPoint->CarState() : nullptr;
    ShowTonnage(CarSpawnPoint::TonnageOf(car, &trailer));
}

void GameController::ShowTonnage(int tonnage) {
    auto* ui = uiHolder.Get();
    // Sets only the upper end of the slider; its current value is not touched here.
    if (auto* slider = ui ? ui->tonnageSlider.Get() : nullptr) slider->maxValue = static_cast<float>(tonnage);
}

void GameController::ShowDamage(bool visible) {
    auto* ui = uiHolder.Get();
    if (!ui) return;
    // The two elements are checked separately, so a HUD with just one of them still shows it.
    if (auto* r = ui->damageUI.Get()) r->gameObject().SetActive(visible);
    if (auto* r = ui->damageImage.Get()) r->gameObject().SetActive(visible);
}

void GameController::RefreshTraps() {
    if (auto* canvas = fpsCanvas.Get()) canvas->UpdateTrapsUI();
}

}  // namespace hunt
