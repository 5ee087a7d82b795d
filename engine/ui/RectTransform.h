#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/math/Math.h"

namespace engine::ui {

class RectTransform;

// A rectangle in a frame: x, y of its lower-left corner, width and height.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Lower edges included, upper edges excluded.
    bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// The data field "anchoredPosition": read through its rectangle so that the object's local
// position stays the one place the position lives. Copies need nothing: the position is copied
// with the transform.
struct AnchoredPositionField {
    RectTransform* owner = nullptr;
};

// The rectangle of a UI object inside its parent's rectangle. Anchors (fractions of the parent's
// rectangle), the pivot (a fraction of its own), the size delta and the anchored position are
// views of one state: the object's local position and these fields. Setting any of them, or the
// offsets, keeps the others consistent. The object's x and y local position is the pivot's place
// in the parent's frame.
class RectTransform final : public Component {
    ENGINE_TYPE(RectTransform, Component)
public:
    RectTransform() : anchoredPositionField{this} {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // Its own rectangle, in its own frame (the pivot at the origin).
    Rect rect() const;
    Vector2 size() const;   // sizeDelta plus the anchors' share of the parent's size

    Vector2 anchoredPosition() const;
    void anchoredPosition(const Vector2& p);
    // Lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    void offsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void offsetMax(const Vector2& v);
    // Keeps the anchors and the pivot's place; changes sizeDelta to give this size.
    void SetSize(const Vector2& wanted);

    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    // The rectangle of the parent object, or null at the top of a canvas.
    RectTransform* parentRect() const;

    static void Describe(FieldTable<RectTransform>& t) {
        t.Field("anchorMin", &RectTransform::anchorMin).Field("anchorMax", &RectTransform::anchorMax);
        t.Field("pivot", &RectTransform::pivot).Field("sizeDelta", &RectTransform::sizeDelta);
        t.Field("anchoredPosition", &RectTransform::anchoredPositionField);   // last: uses the fields above
    }

private:
    Vector2 AnchorReference() const;   // where the pivot sits for an anchored position of zero
    AnchoredPositionField anchoredPositionField;
};

}  // namespace engine::ui

namespace engine {

template <>
struct Codec<ui::AnchoredPositionField> {
    static bool Check(const Json& j) { return FloatArrayCodec<2>::Check(j); }
    static void Read(const Json& j, ui::AnchoredPositionField& m, const LoadContext&) {
        if (m.owner) m.owner->anchoredPosition({j[0].get<float>(), j[1].get<float>()});
    }
    static void Copy(const ui::AnchoredPositionField&, ui::AnchoredPositionField&, const CopyContext&) {}
};

}  // namespace engine
