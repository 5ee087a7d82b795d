#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"

namespace engine::kits {

// The vehicle kit's car: drives the Rigidbody on its object from throttle, brake and steering
// inputs while it can be controlled. Not a tyre model: each physics step sets the flat velocity
// along the car's heading (thrust and brakes), takes the sideways slide away (grip) and turns
// the car about the up axis as a bicycle of `wheelBase` would, no tighter than
// `maxSideAcceleration` allows at its speed. A car that cannot be controlled
// holds its hand brake. The body's rotation is frozen: contacts and the hitch never turn it.
class CarController : public Behaviour {
    ENGINE_TYPE(CarController, Behaviour)
public:
    float motorForce = 9000;    // newtons at full throttle
    float brakeForce = 15000;   // newtons at full brake
    float maxSpeed = 25;        // units a second forwards; a third of it backwards
    float maxSteerAngle = 30;   // degrees at full lock
    float wheelBase = 2.6f;
    float sideGrip = 1;         // share of the sideways slide taken away each step, 0..1
    float maxSideAcceleration = 8;   // units a second squared: fast cars turn wider
    bool canControl = false;    // the seated driver's inputs count
    Ref<GameObject> lowBeams;   // shown while the low beams are on; may be none

    // Inputs, clamped: throttle -1 (reverse) .. 1, brake 0 .. 1, steer -1 (left) .. 1 (right).
    void throttleInput(float value);
    float throttleInput() const { return throttle; }
    void brakeInput(float value);
    float brakeInput() const { return brake; }
    void steerInput(float value);
    float steerInput() const { return steer; }

    bool CanControl() const { return canControl; }
    void CanControl(bool value) { canControl = value; }
    bool LowBeamLight() const { return lowBeamOn; }
    void LowBeamLight(bool on);

    Rigidbody* Body() const { return GetComponent<Rigidbody>(); }
    // Signed speed along the heading, units a second.
    float ForwardSpeed() const;

    static void Describe(FieldTable<CarController>& t) {
        t.Field("motorForce", &CarController::motorForce).Field("brakeForce", &CarController::brakeForce);
        t.Field("maxSpeed", &CarController::maxSpeed).Field("maxSteerAngle", &CarController::maxSteerAngle);
        t.Field("wheelBase", &CarController::wheelBase).Field("sideGrip", &CarController::sideGrip);
        t.Field("maxSideAcceleration", &CarController::maxSideAcceleration);
        t.Field("canControl", &CarController::canControl).Field("lowBeams", &CarController::lowBeams);
        t.Method("LowBeamLight", static_cast<void (CarController::*)(bool)>(&CarController::LowBeamLight));
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    float throttle = 0;
    float brake = 0;
    float steer = 0;
    bool lowBeamOn = false;
};

}  // namespace engine::kits
