#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/kits/CarController.h"

namespace engine::kits {

// The vehicle kit's enter-and-exit component on a car, found in the parents of the car's
// colliders. Seating takes the player's own controls away, keeps the player's object on the seat
// (its body kinematic) and hands the controls to the car; unseating puts the player down at the
// exit point and gives everything back.
class VehicleEnterExit : public Behaviour {
    ENGINE_TYPE(VehicleEnterExit, Behaviour)
public:
    Ref<CarController> car;      // found on the object or its parents when none is set
    Ref<GameObject> seat;        // where the seated player is held; the car's own place without one
    Ref<GameObject> exitPoint;   // where the player gets out; beside the car's left door without one

    virtual bool IsPlayerIn() const { return static_cast<bool>(player); }
    GameObject* Player() const { return player.Get(); }
    CarController* Car() const { return car.Get(); }

    // The car the player sits in now, if any.
    static VehicleEnterExit* Occupied() { return occupied.Get(); }

    // Seats `player` unless somebody sits here already.
    void Enter(GameObject& player);
    void Exit();

    static void Describe(FieldTable<VehicleEnterExit>& t) {
        t.Field("car", &VehicleEnterExit::car).Field("seat", &VehicleEnterExit::seat);
        t.Field("exitPoint", &VehicleEnterExit::exitPoint);
    }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HoldOnSeat();

    static inline Ref<VehicleEnterExit> occupied;
    Ref<GameObject> player;
    bool playerWasKinematic = false;
};

}  // namespace engine::kits
