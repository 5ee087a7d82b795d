/*
 * Turns a number or a pointer position into the slider's value. A press or drag becomes a fraction
 * of the rectangle's width, then a value between the limits, and ends in Set, which clamps it and
 * tells listeners if it changed.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

float Slider::Lowest() const { return std::min(minValue, maxValue); }
float Slider::Highest() const { return std::max(minValue, maxValue); }

float Slider::Clamped(float v) const {
    // NaN would pass through the clamp and never compare equal to the current value.
    if (std::isnan(v)) v = minValue;
    v = Math::Clamp(v, Lowest(), Highest());
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamped(v);
    if (next == current) return;
    current = next;
    if (notify) onValueChanged.Invoke(current);
}

float Slider::normalizedValue() const {
    const float span = maxValue - minValue;
    // Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 2.5 gives
    // -7.5 / -10 = 0.75.
    if (span == 0 || !std::isfinite(span)) return 0;
    return Math::Clamp01((current - minValue) / span);
}

void Slider::normalizedValue(float v) { value(minValue + (maxValue - minValue) * (std::isnan(v) ? 0.f : Math::Clamp01(v))); }

void Slider::MoveTo(const PointerEventData& data) {
    if (!IsInteractable()) return;
    auto* rect = GetComponent<RectTransform>();
    Vector2 local;
    if (!rect || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position, data.pressEventCamera, local))
        return;
    const Rect r = rect->rect();
    if (r.width <= 0) return;
    // With the left edge at -50 and a width of 200, a local x of 0 gives 0.25.
    normalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& data) { MoveTo(data); }
void Slider::OnDrag(PointerEventData& data) { MoveTo(data); }

}  // namespace engine::ui
