/*
 * Turns stored driver inputs into the velocity and heading of a Rigidbody at each physics step.
 * FixedUpdate splits the velocity into a forward and a sideways part, applies thrust, brakes and
 * grip in that order, writes it back and derives the turn from the new forward speed.
 */
#include "engine/kits/CarController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine::kits {

namespace {

// Infinity gives 0 as well, not the nearer bound.
float Clamp(float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.f; }

// A tuning value from data: not below `least`, and `least` when it is not a number.
float AtLeast(float v, float least) { return std::isfinite(v) ? std::max(v, least) : least; }

Vector3 FlatForward(const Transform& t) {
    Vector3 f = t.rotation() * Vector3{0, 0, 1};
    f.y = 0;
    const float len = glm::length(f);
    // A car pointing straight up or down has no flat heading; the fallback avoids dividing by
    // almost zero.
    return len > 1e-4f ? f / len : Vector3{0, 0, 1};
}

}  // namespace

void CarController::throttleInput(float value) { throttle = Clamp(value, -1, 1); }
void CarController::brakeInput(float value) { brake = Clamp(value, 0, 1); }
void CarController::steerInput(float value) { steer = Clamp(value, -1, 1); }

void CarController::LowBeamLight(bool on) {
    lowBeamOn = on;
    if (auto* beams = lowBeams.Get()) beams->SetActive(on);
}

void CarController::Awake() {
    // Applies a state set before Awake.
    if (auto* beams = lowBeams.Get()) beams->SetActive(lowBeamOn);
    // Contacts and the hitch never turn the car: its heading is the steering's alone.
    if (auto* rb = Body()) rb->constraints(rb->constraints() | RigidbodyConstraints::FreezeRotation);
}

float CarController::ForwardSpeed() const {
    auto* rb = Body();
    return rb ? glm::dot(rb->velocity(), FlatForward(transform())) : 0.f;
}

void CarController::FixedUpdate() {
    auto* rb = Body();
    if (!rb || rb->isKinematic()) return;
    const float dt = Time::fixedDeltaTime();
    const float mass = AtLeast(rb->mass(), 1e-3f);
    const Vector3 fwd = FlatForward(transform());
    const Vector3 right = glm::cross(Vector3{0, 1, 0}, fwd);
    const Vector3 v = rb->velocity();
    float along = glm::dot(v, fwd);
    float side = glm::dot(v, right);

    const float t = canControl ? throttle : 0.f;
    const float b = canControl ? brake : 1.f;   // parked: hand brake
    // Thrust never drives past the top speed of its direction, nor takes speed away above it.
    const float top = AtLeast(maxSpeed, 0);
    const float next = along + t * AtLeast(motorForce, 0) / mass * dt;
    // With a top of 25, a car at 24.95 stops gaining at 25, while one already at 30 keeps its 30.
    if (t > 0) along = std::max(along, std::min(next, top));
    else if (t < 0) along = std::min(along, std::max(next, -top / 3));
    const float slow = b * AtLeast(brakeForce, 0) / mass * dt;
    // Brakes stop the car but never reverse it: 0.2 with a `slow` of 0.3 becomes 0.
    along = std::abs(along) <= slow ? 0.f : along - std::copysign(slow, along);
    side *= 1 - Clamp(sideGrip, 0, 1);
    // The vertical speed is passed through, so falling is left to the physics.
    rb->velocity(fwd * along + right * side + Vector3{0, v.y, 0});

    const float angle = (canControl ? steer : 0.f) * Clamp(maxSteerAngle, 0, 80) * Math::Deg2Rad;
    // `along` is signed, so the same steering turns the car the other way in reverse.
    float yawRate = along * std::tan(angle) / AtLeast(wheelBase, 0.1f);
    const float speed = std::abs(along);
    if (speed > 1e-3f) {
        // Sideways acceleration is speed times yaw rate: at speed 10 a maximum of 8 allows 0.8
        // radians a second. The speed test keeps this from dividing by zero.
        const float limit = AtLeast(maxSideAcceleration, 0) / speed;
        yawRate = std::clamp(yawRate, -limit, limit);
    }
    if (yawRate != 0) rb->rotation(Quat::AngleAxis(yawRate * dt * Math::Rad2Deg, Vector3{0, 1, 0}) * rb->rotation());
}

}  // namespace engine::kits
