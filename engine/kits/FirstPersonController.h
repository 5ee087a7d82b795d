#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::kits {

// The first-person character kit's controller: walks its object by the move input, turns the
// object (yaw) and its main view (pitch) by the aim input, spends camera kicks over the following
// frames, sways the aim while the aim-noise switch is on, and switches between the gun-view camera
// and the scope view. Disabling the component takes the controls away.
class FirstPersonController : public Behaviour {
    ENGINE_TYPE(FirstPersonController, Behaviour)
public:
    // Scales every aim input of every controller; the HUD's settings keep it within 0.3 .. 2.
    static float aimSensitivity;

    float walkSpeed = 4;        // units a second at run boost 1
    float kickRecovery = 10;    // share of the pending kick spent a second
    float noiseAmplitude = 0.5f;   // degrees of sway at full breath
    float maxPitch = 89;
    Ref<GameObject> mainView;        // turned by pitch; the dead view moves it
    Ref<GameObject> gunViewCamera;   // the camera that draws the gun
    Ref<GameObject> scopeView;       // shown instead while an optical scope is up

    // The motor's run-boost multiplier; eased back towards 1 every frame.
    float runBoost = 1;
    // What the aim sway eases towards: 0 steadies it, 1 is the full sway.
    float breathHoldTarget = 1;
    // Degrees added to the main view's turn (a gun's bolt rocks it); springs back like a kick.
    Vector3 cameraRotationOffset{0, 0, 0};

    void SetMoveInput(const Vector3& direction) { moveInput = direction; }
    Vector3 MoveInput() const { return moveInput; }
    // Added, times aimSensitivity, to the look input of the next frame.
    void AddAimInput(const Vector2& aim) { lookInput += aim * aimSensitivity; }
    Vector2 PendingLook() const { return lookInput; }
    // Vertical goes up by `vertical`, sideways by a random amount within +-`horizontal`.
    void CameraKick(float vertical, float horizontal);
    Vector2 PendingKick() const { return kick; }   // x sideways, y up
    void SetGunView(bool visible);
    void SetAimNoise(bool on) { aimNoise = on; }
    bool AimNoise() const { return aimNoise; }
    float BreathFactor() const { return breath; }
    float Yaw() const { return yaw; }
    float Pitch() const { return pitch; }

    static void Describe(FieldTable<FirstPersonController>& t) {
        t.Field("walkSpeed", &FirstPersonController::walkSpeed);
        t.Field("kickRecovery", &FirstPersonController::kickRecovery);
        t.Field("noiseAmplitude", &FirstPersonController::noiseAmplitude);
        t.Field("maxPitch", &FirstPersonController::maxPitch);
        t.Field("mainView", &FirstPersonController::mainView);
        t.Field("gunViewCamera", &FirstPersonController::gunViewCamera);
        t.Field("scopeView", &FirstPersonController::scopeView);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    Vector3 moveInput{0, 0, 0};
    Vector2 lookInput{0, 0};
    Vector2 kick{0, 0};
    bool aimNoise = false;
    float breath = 1;
    float yaw = 0;
    float pitch = 0;
};

}  // namespace engine::kits
