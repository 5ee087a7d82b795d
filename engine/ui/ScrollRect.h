#pragma once
#include "engine/core/EventList.h"
#include "engine/core/FieldTable.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A view onto content larger than itself, scrolled by dragging. Normalised positions run from 0
// (content's left or bottom edge at the view's) to 1 (its right or top edge at the view's) and
// are kept within that range.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
    ENGINE_TYPE(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;   // its own rectangle when not set
    bool horizontal = true;
    bool vertical = true;
    EventList<> onValueChanged;

    Vector2 normalizedPosition() const;
    void normalizedPosition(const Vector2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void horizontalNormalizedPosition(float x) { normalizedPosition({x, normalizedPosition().y}); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void verticalNormalizedPosition(float y) { normalizedPosition({normalizedPosition().x, y}); }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    static void Describe(FieldTable<ScrollRect>& t) {
        t.Field("content", &ScrollRect::content).Field("viewport", &ScrollRect::viewport);
        t.Field("horizontal", &ScrollRect::horizontal).Field("vertical", &ScrollRect::vertical);
        t.Field("onValueChanged", &ScrollRect::onValueChanged);
    }

private:
    RectTransform* View() const;
    // The content's rectangle in the view's frame.
    bool ContentInView(Rect& out) const;
    void MoveContent(const Vector2& viewDelta);
    Vector2 lastLocal{0, 0};
    bool dragging = false;
};

}  // namespace engine::ui
