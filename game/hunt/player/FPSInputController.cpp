/*
 * Translates joystick moves, drags and gun switches into calls on the movement kit and the gun
 * holder, both looked up on the same object in Awake. A component that was not found is skipped.
 * Move input and run boost are kept by the kit, so OnDisable resets both there.
 */
#include "game/hunt/player/FPSInputController.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace hunt {

void FPSInputController::Awake() {
    FPSmotor = GetComponent<engine::kits::FirstPersonController>();
    gunHanddle = GetComponent<GunHanddle>();
    joistick = engine::FindObjectOfType<VirtualJoistick>();
}

void FPSInputController::OnEnable() {
    if (auto* j = joistick.Get()) j->SetEnabled(true);
}

void FPSInputController::OnDisable() {
    if (auto* m = FPSmotor.Get()) {
        m->SetMoveInput(engine::Vec::Zero);
        m->runBoost = 1;
    }
    if (auto* j = joistick.Get()) j->SetEnabled(false);
}

void FPSInputController::OnMove(engine::Vector3 direction) {
    // The joystick speaks in the screen plane; the kit walks on the ground.
    if (direction.z == 0 && direction.y != 0) direction = {direction.x, 0, direction.y};
    auto* m = FPSmotor.Get();
    if (m) m->SetMoveInput(direction);
    // Time builds up while the push is mostly forward: x 0.2 with z 0.9 counts, while x 0.6 sets
    // the timer back to zero.
    if (direction.x > -0.5f && direction.x < 0.5f && direction.z > 0.5f)
        timer += engine::Time::deltaTime();
    else
        timer = 0;
    if (timer > timeToAutosprint && m) m->runBoost = RUN_BOOST;
}

void FPSInputController::OnDrag(const engine::ui::PointerEventData& data) {
    auto* m = FPSmotor.Get();
    if (!m) return;
    float zoom = gunHanddle ? gunHanddle->CurrentZoomFactor() : 1.f;
    // The negated test also catches NaN, so the division below gets a positive, finite zoom.
    if (!(zoom > 0) || !std::isfinite(zoom)) zoom = 1;
    // With the default multipliers and zoom 4, a drag of 100 adds 100 * 0.05 / 4 = 1.25.
    const float k = zoomFactorSensMult / zoom;
    m->AddAimInput({data.delta.x * TouchSensMult * k, data.delta.y * TouchSensMult * k});
}

void FPSInputController::UpdateAimPosition() {
    auto* m = FPSmotor.Get();
    auto* area = touchAim.Get();
    if (!m || !area) return;
    const engine::Vector2 d = area->GetDragDirection();
    m->AddAimInput({d.x * TouchSensMult, -d.y * TouchSensMult});
}

void FPSInputController::SwitchGun() {
    if (auto* h = gunHanddle.Get()) h->SwitchGun();
}

}  // namespace hunt
