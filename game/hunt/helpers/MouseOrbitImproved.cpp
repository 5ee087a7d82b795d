/*
 * Keeps two pairs of angles: the wanted ones, moved by auto-rotation, drags and SetAngle, and the
 * current ones, which Update eases towards them. The camera is then placed from the current pair.
 * A drag pauses auto-rotation until its delay has run out.
 */
#include "game/hunt/helpers/MouseOrbitImproved.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/present/Camera.h"

namespace hunt {
namespace {
constexpr float FullTurn = 360;
constexpr float Follow = 10;   // share of the way to the wanted angle per second

// The short way round: an angle more than half a turn from the current one is brought into 0..360.
float Nearer(float current, float wanted) {
    return std::fabs(current - wanted) > FullTurn / 2 ? std::fmod(wanted + FullTurn, FullTurn) : wanted;
}
}  // namespace

void MouseOrbitImproved::Start() {
    const engine::Vector3 angles = transform().eulerAngles();
    // Yaw is the y angle and pitch the x angle. Current and wanted start equal, so easing starts
    // from the scene's own angles.
    x = targetX = angles.y;
    y = targetY = angles.x;
    if (auto* body = GetComponent<engine::Rigidbody>()) body->freezeRotation(true);
}

float MouseOrbitImproved::ClampPitch(float pitch) const {
    return engine::Math::Clamp(pitch, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
}

void MouseOrbitImproved::Update() {
    engine::Transform* around = target.Get();
    if (!around || !GetComponent<engine::Camera>()) return;
    const float dt = engine::Time::deltaTime();

    if (!isManualRotate && autoRotate) {
        targetX += speed * dt;
    } else {
        // OnDrag sets both times and this line moves the first on. A drag at 12 with a delay of 5
        // holds until startTime passes 17.
        startTime += dt;
        if (endTime < startTime) isManualRotate = false;
    }

    // Wrapping comes before clamping: with limits 10 and 80, a pitch of 380 becomes 20, where
    // clamping first would give 80.
    if (targetY < -FullTurn) targetY += FullTurn;
    if (targetY > FullTurn) targetY -= FullTurn;
    targetY = ClampPitch(targetY);

    // The clamp stops a long frame from overshooting: 0.02 s closes a fifth of the gap, while 0.2
    // s would give 2 and is held to 1.
    const float follow = engine::Math::Clamp01(Follow * dt);
    x += (targetX - x) * follow;
    y += (targetY - y) * follow;

    const engine::Quaternion rotation = engine::Quat::Euler(y, x, 0);
    transform().rotation(rotation);
    transform().position(around->position() + rotation * engine::Vector3{0, 0, -distance});
}

void MouseOrbitImproved::OnDrag(const engine::Vector2& delta) {
    const float dt = engine::Time::deltaTime();
    targetX += delta.x * dt * rotateSpeedX;
    targetY = ClampPitch(targetY - delta.y * dt * rotateSpeedY);
    isManualRotate = true;
    startTime = engine::Time::timeSinceLevelLoad();
    endTime = startTime + delay;
}

void MouseOrbitImproved::SetAngle(engine::Vector2 angle) {
    targetX = Nearer(targetX, angle.x);
    targetY = Nearer(targetY, angle.y);
}

}  // namespace hunt
