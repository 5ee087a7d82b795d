/*
 * Gathers look, kick and offset between frames and spends them in Update, which keeps yaw and
 * pitch as its own angles and writes them out as rotations. Yaw goes to the object and pitch to
 * the main view, so walking follows the heading but not the tilt. Move input stays until it is set
 * again, while look input is used once and cleared.
 */
#include "engine/kits/FirstPersonController.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine::kits {

float FirstPersonController::aimSensitivity = 1;

namespace {

// Euler pitch in (-180, 180], so a view looking up reads as negative.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

bool Finite(const Vector2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void FirstPersonController::Awake() {
    yaw = transform().localEulerAngles().y;
    // A stored 350 degrees must become -10 here, or the clamp in Update would throw the view to
    // `maxPitch`.
    if (auto* view = mainView.Get()) pitch = SignedAngle(view->transform().localEulerAngles().x);
}

void FirstPersonController::CameraKick(float vertical, float horizontal) {
    kick.y += vertical;
    kick.x += Random::Range(-std::fabs(horizontal), std::fabs(horizontal));
}

void FirstPersonController::SetGunView(bool visible) {
    if (visible) {
        if (auto* cam = gunViewCamera.Get()) cam->SetActive(true);
    } else if (auto* scope = scopeView.Get()) {
        scope->SetActive(true);
    }
}

void FirstPersonController::Update() {
    const float dt = Time::deltaTime();
    runBoost += (1 - runBoost) * dt;
    // The clamp keeps a long frame from overshooting the target; at 0.02 s a tenth of the gap
    // closes.
    breath += (breathHoldTarget - breath) * Math::Clamp01(5 * dt);

    // A bad input (not a number) is dropped rather than poisoning the view for good.
    if (!Finite(lookInput)) lookInput = {0, 0};
    if (!Finite(kick)) kick = {0, 0};
    // With recovery 10 and a 0.02 s frame the share is 0.2, so a pending kick of 5 turns the view
    // by 1 and leaves 4.
    const float share = Math::Clamp01(kickRecovery * dt);
    const Vector2 spent = kick * share;
    kick -= spent;
    yaw += lookInput.x + spent.x;
    pitch = Math::Clamp(pitch - lookInput.y - spent.y, -maxPitch, maxPitch);
    lookInput = {0, 0};

    float sway = 0;
    if (aimNoise) sway = std::sin(Time::time() * 1.3f) * noiseAmplitude * breath;
    transform().localRotation(Quat::Euler(0, yaw, 0));
    if (!std::isfinite(Vec::SqrMagnitude(cameraRotationOffset))) cameraRotationOffset = Vec::Zero;
    // Unlike the kick, the offset and the sway are never added to `yaw` or `pitch`, so the aim
    // returns once they fade.
    const Vector3 offset = cameraRotationOffset;
    cameraRotationOffset -= offset * share;
    if (auto* view = mainView.Get())
        view->transform().localRotation(Quat::Euler(pitch + sway + offset.x, sway * 0.5f + offset.y, offset.z));

    Vector3 move = moveInput;
    if (Vec::SqrMagnitude(move) > Math::Epsilon && std::isfinite(Vec::SqrMagnitude(move))) {
        // Normalising drops the input's length, so a diagonal is no faster than a straight walk.
        move = Quat::Euler(0, yaw, 0) * Vec::Normalized(move);
        transform().Translate(move * walkSpeed * runBoost * dt);
    }
}

}  // namespace engine::kits
