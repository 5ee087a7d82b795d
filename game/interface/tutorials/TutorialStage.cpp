/*
 * Carries the part of a tutorial step that the concrete stages share. Awake looks up the owner,
 * the on-foot input and the car spawn point; Activate announces the step and takes control;
 * Complete gives control back and then raises onComplete. The state found at activation is stored
 * in the stage, so each taking must be paired with one return.
 */
#include "game/interface/tutorials/TutorialStage.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/kits/CarController.h"
#include "game/hunt/player/FPSInputController.h"
#include "game/hunt/vehicles/CarSpawnPoint.h"
#include "game/interface/markers/CameraTarget.h"
#include "game/interface/tutorials/TutorialBehaviour.h"

namespace hunt {
namespace {
constexpr const char* kActivate = "Activate stage ";
constexpr const char* kComplete = "Complete stage ";
}  // namespace

void TutorialStage::Awake() {
    owner = GetComponentInParent<TutorialBehaviour>();
    input = engine::FindObjectOfType<FPSInputController>();
    spawn = engine::FindObjectOfType<CarSpawnPoint>();
    events.init.Invoke();
}

engine::kits::CarController* TutorialStage::SpawnedCar() const {
    CarSpawnPoint* point = spawn.Get();
    return point ? point->Car() : nullptr;
}

void TutorialStage::Activate() {
    events.activate.Invoke();
    if (TutorialBehaviour* t = owner.Get(); t && t->logStates) engine::Log::Info(kActivate + gameObject().name);
    onActivate.Raise();
    // Set after the activation events, so a Complete called from one of their handlers is ignored.
    active = true;
    if (stopCar) HoldCar();
    // The state is saved even if the player is not stopped, because the call below also switches
    // on an input that was off. Complete then puts it back to off.
    if (FPSInputController* fps = input.Get()) {
        inputWasEnabled = fps->enabled();
        fps->SetEnabled(!stopPlayer);
    }
}

void TutorialStage::Complete() {
    if (!active) return;
    events.complete.Invoke();
    if (TutorialBehaviour* t = owner.Get(); t && t->logStates) engine::Log::Info(kComplete + gameObject().name);
    active = false;
    ReleaseCar();
    if (FPSInputController* fps = input.Get()) fps->SetEnabled(inputWasEnabled);
    // Last, so the next stage starts with the car and the input given back.
    onComplete.Raise();
}

void TutorialStage::HoldCar() {
    engine::kits::CarController* car = SpawnedCar();
    if (!car) return;
    // Kept apart from the spawn point, so that ReleaseCar acts on the car that was held even if
    // SpawnedCar would by then return another.
    heldCar = car;
    carCouldControl = car->CanControl();
    car->CanControl(false);
    car->throttleInput(0);
    car->brakeInput(1);
}

void TutorialStage::ReleaseCar() {
    engine::kits::CarController* car = heldCar.Get();
    heldCar = nullptr;
    if (!car) return;
    // Clears the full brake set by HoldCar before control is restored.
    car->throttleInput(0);
    car->brakeInput(0);
    car->CanControl(carCouldControl);
}

void TutorialStage::AddMarker(engine::GameObject* obj, const std::string& textId) {
    RemoveMarker();
    if (obj) marker = CameraTarget::AddTarget(*obj, textId, true, true);
}

void TutorialStage::RemoveMarker() {
    if (CameraTarget* mine = marker.Get()) engine::Destroy(mine);
    marker = nullptr;
}

}  // namespace hunt
