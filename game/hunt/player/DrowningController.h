/*
 * Holds two water flags set by outside callers and a drowning state that drives the timer and the
 * widgets. Setting the under-water flag starts nothing by itself: SetOverWater(false) reads it to
 * decide whether a countdown begins, so the flag has to be set first. SetDrowning can also be
 * called directly and ignores both flags.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/math/Gradient.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace hunt {

// Counts down while the player is under water and reports the drowning; surfacing saves him.
class DrowningController : public engine::Behaviour {
    ENGINE_TYPE(DrowningController, engine::Behaviour)
public:
    float drownSeconds = 10;
    engine::Ref<engine::ui::RectTransform> drownUI;
    engine::Ref<engine::ui::Image> drownIndicator;
    engine::Gradient indicatorGradient;
    // When true, the indicator shows the time left: at bias 0.3 it fills to 0.7.
    bool inverse = false;
    engine::EventList<> onDrowned;
    float timer = 0;
    float bias = 0;

    bool IsDrowning() const { return drowning; }
    bool IsUnderWater() const { return underWater; }
    void IsUnderWater(bool value) { underWater = value; }
    bool IsOverWater() const { return overWater; }

    void SetOverWater(bool value);
    void SetDrowning(bool value);
    void SetUnderWater(bool value) { underWater = value; }   // the setter, for scene bindings
    void OnDrowned();

    static void Describe(engine::FieldTable<DrowningController>& t) {
        t.Field("drownSeconds", &DrowningController::drownSeconds).Field("drownUI", &DrowningController::drownUI);
        t.Field("drownIndicator", &DrowningController::drownIndicator);
        t.Field("indicatorGradient", &DrowningController::indicatorGradient).Field("inverse", &DrowningController::inverse);
        t.Field("onDrowned", &DrowningController::onDrowned);
        t.Method("SetOverWater", &DrowningController::SetOverWater).Method("SetDrowning", &DrowningController::SetDrowning);
        t.Method("SetUnderWater", &DrowningController::SetUnderWater).Method("OnDrowned", &DrowningController::OnDrowned);
    }

protected:
    void Awake() override;
    // Restarts just the timer; the drowning flag survives a disable, so a countdown under way
    // begins again from zero.
    void OnEnable() override { timer = 0; }
    void Update() override;

private:
    bool drowning = false;
    bool underWater = false;
    bool overWater = false;
};

}  // namespace hunt
