#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace hunt {

// A countdown on a slider and a "mm:ss" text, running on scaled time while its object is active;
// every activation starts it from 0.
class SliderTimer : public engine::Behaviour {
    ENGINE_TYPE(SliderTimer, engine::Behaviour)
public:
    float seconds = 10;
    bool inverse = false;        // the slider runs from full to empty
    bool inverseTimer = false;   // the text counts down
    engine::Ref<engine::ui::Text> timerText;
    engine::EventList<> onFinished;

    void StartTimer(float duration);
    void StartTimer();
    void StopTimer();
    float Timer() const { return timer; }

    static void Describe(engine::FieldTable<SliderTimer>& t) {
        t.Field("seconds", &SliderTimer::seconds).Field("inverse", &SliderTimer::inverse);
        t.Field("inverseTimer", &SliderTimer::inverseTimer).Field("timerText", &SliderTimer::timerText);
        t.Field("onFinished", &SliderTimer::onFinished);
        t.Method("StartTimer", static_cast<void (SliderTimer::*)()>(&SliderTimer::StartTimer));
        t.Method("StopTimer", &SliderTimer::StopTimer);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::ui::Slider> slider;
    float timer = 0;
};

}  // namespace hunt
