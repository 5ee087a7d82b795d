#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A value between a minimum and a maximum, optionally whole numbers only, set by the game or by
// dragging along its rectangle from left to right. Listeners hear only real changes.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
    ENGINE_TYPE(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList<float> onValueChanged;

    float value() const { return current; }
    void value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at the minimum, 1 at the maximum; 0 when both are the same.
    float normalizedValue() const;
    void normalizedValue(float v);

    // A minimum above the maximum is read the other way round.
    float Lowest() const;
    float Highest() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    static void Describe(FieldTable<Slider>& t) {
        t.Field("minValue", &Slider::minValue).Field("maxValue", &Slider::maxValue);
        t.Field("wholeNumbers", &Slider::wholeNumbers).Field("value", &Slider::current);
        t.Field("onValueChanged", &Slider::onValueChanged);
        t.Method("SetValue", &Slider::value);
    }

private:
    void Set(float v, bool notify);
    float Clamped(float v) const;
    void MoveTo(const PointerEventData& data);
    float current = 0;
};

}  // namespace engine::ui
