#include "game/interface/widgets/SliderTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"

namespace hunt {

void SliderTimer::StartTimer(float duration) {
    seconds = duration;
    StartTimer();
}

// The count returns to 0 in OnEnable, which the activation brings about.
void SliderTimer::StartTimer() { gameObject().SetActive(true); }

void SliderTimer::StopTimer() {
    timer = 0;
    gameObject().SetActive(false);
}

void SliderTimer::OnEnable() {
    timer = 0;
    slider = GetComponentInChildren<engine::ui::Slider>();
}

void SliderTimer::Update() {
    timer += engine::Time::deltaTime();
    const float done = seconds > 0 ? timer / seconds : 1.f;   // a timer of no length is done at once
    if (auto* s = slider.Get()) s->value(inverse ? 1 - done : done);
    // Time is never shown below zero: a negative length or the last frame past it shows 00:00.
    const float shown = std::max(0.f, inverseTimer ? seconds - timer : timer);
    if (auto* text = timerText.Get())
        text->text = engine::FormatText("{0:00}:{1:00}", {engine::Math::TruncToInt(shown / 60.f),
                                                          engine::Math::TruncToInt(std::fmod(shown, 60.f))});
    if (timer > seconds || std::isnan(seconds)) {
        onFinished.Invoke();
        StopTimer();
    }
}

}  // namespace hunt
