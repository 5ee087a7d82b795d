/*
 * Moves a player between walking and driving. Enter switches off the walking controls, makes the
 * body kinematic and enables the car, LateUpdate keeps the player on the seat, and Exit undoes
 * this. The static `occupied` lets other code find the seat in use without a reference to it.
 */
#include "engine/kits/VehicleEnterExit.h"

#include "engine/kits/FirstPersonController.h"
#include "engine/physics/Rigidbody.h"

namespace engine::kits {

namespace {

constexpr float DOOR_SIDE = 2.5f;   // units left of the car's centre when no exit point is set

}  // namespace

void VehicleEnterExit::Awake() {
    if (!car) car = GetComponentInParent<CarController>();
}

void VehicleEnterExit::Enter(GameObject& who) {
    if (player) return;
    player = &who;
    occupied = this;
    if (auto* fpc = who.GetComponent<FirstPersonController>()) {
        // The controller keeps its last move input, so it is cleared here, or the player would
        // walk off on getting out.
        fpc->SetMoveInput({0, 0, 0});
        fpc->SetEnabled(false);
    }
    if (auto* rb = who.GetComponent<Rigidbody>()) {
        // Saved before the change, so that Exit can restore a body that was already kinematic.
        playerWasKinematic = rb->isKinematic();
        rb->isKinematic(true);
    }
    HoldOnSeat();
    if (auto* c = car.Get()) c->CanControl(true);
}

void VehicleEnterExit::Exit() {
    auto* who = player.Get();
    // The seat and the car are released before the null test below, so a player destroyed while
    // seated does not leave the car occupied.
    player = nullptr;
    if (occupied.Get() == this) occupied = nullptr;
    if (auto* c = car.Get()) {
        c->throttleInput(0);
        c->steerInput(0);
        c->CanControl(false);
    }
    if (!who) return;
    const Transform& t = transform();
    // The offset turns with the car: at a yaw of 90 degrees its left side points to +z, so the
    // player lands 2.5 units that way.
    const Vector3 out = exitPoint ? exitPoint->transform().position()
                                  : t.position() + t.rotation() * Vector3{-DOOR_SIDE, 0, 0};
    who->transform().position(out);
    if (auto* rb = who->GetComponent<Rigidbody>()) {
        rb->isKinematic(playerWasKinematic);
        rb->velocity({0, 0, 0});
    }
    if (auto* fpc = who->GetComponent<FirstPersonController>()) fpc->SetEnabled(true);
}

void VehicleEnterExit::HoldOnSeat() {
    auto* who = player.Get();
    if (!who) return;
    const Transform& at = seat ? seat->transform() : transform();
    who->transform().position(at.position());
}

void VehicleEnterExit::LateUpdate() {
    HoldOnSeat();
}

void VehicleEnterExit::OnDestroy() {
    // Gives a seated player the controls back when this component is destroyed.
    if (player.Get()) Exit();
}

}  // namespace engine::kits
