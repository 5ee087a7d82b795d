/*
 * Runs a timer while the player is drowning: SetDrowning starts it from zero or stops it and
 * toggles the widget to match, Update fills the indicator, and passing the limit leads to
 * OnDrowned.
 */
#include "game/hunt/player/DrowningController.h"

#include "engine/core/Time.h"
#include "game/services/analytics/AnalyticsConsent.h"
#include "game/services/analytics/AnalyticsEvent.h"

namespace hunt {

void DrowningController::Awake() {
    if (auto* ui = drownUI.Get(); ui && ui->gameObject().activeSelf() && !drowning) ui->gameObject().SetActive(false);
}

void DrowningController::SetOverWater(bool value) {
    overWater = value;
    if (value)
        SetDrowning(false);
    else
        SetDrowning(underWater);
}

void DrowningController::SetDrowning(bool value) {
    drowning = value;
    if (value) timer = 0;
    if (auto* ui = drownUI.Get()) ui->gameObject().SetActive(value);
}

void DrowningController::OnDrowned() {
    // Cleared before the listeners run, so a drowning started by one of them is not cancelled
    // here.
    SetDrowning(false);
    onDrowned.Invoke();
    SendAnalyticsEvent(AnalyticsEvent::PLAYER_DROWN);
}

void DrowningController::Update() {
    if (!drowning) return;
    if (timer <= drownSeconds) {
        // At 4 of 10 seconds bias is 0.4; a zero limit gives 1 and avoids the division.
        bias = drownSeconds > 0 ? timer / drownSeconds : 1.f;
        if (auto* image = drownIndicator.Get()) {
            image->fillAmount(inverse ? 1 - bias : bias);
            image->color = indicatorGradient.Evaluate(bias);
        }
    } else {
        OnDrowned();
    }
    timer += engine::Time::deltaTime();
}

}  // namespace hunt
